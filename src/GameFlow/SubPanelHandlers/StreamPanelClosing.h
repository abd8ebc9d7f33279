#pragma once

#include <memory>
#include <string>

#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"

namespace game {

// The closing steps that the stream set-up and result screens share.
struct StreamPanelClosing {
    // Destroys the screen's panel when it was shown (never cancelled: a closing screen always goes
    // away), then releases the opening's subscriptions unless the handler is gone by then.
    static platform::Task<> DestroyPanelAndReleaseAsync(std::string panelName, bool panelShown, platform::LivenessToken alive,
                                                        platform::CompositeDisposable* subscriptions);
    // A failure on the way must not leave the panel covering the screen: destroyed without waiting.
    static void DestroyPanelAfterFailure(std::string panelName, bool panelShown);
};

}  // namespace game
