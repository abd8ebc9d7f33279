#pragma once

#include <memory>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Constants/CommonSounds.h"

namespace game {

class MentalBreakPanelView;

// Shows the mental-break screen with world time stopped, waits for OK, tells the protagonist's
// action manager it was closed and gives world time back as it found it.
class MentalBreakPanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* BreakSound = "Audio/SE/SE_Common_MentalBreak";
    static constexpr const char* DecideSound = CommonSounds::Decide;

    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    // The texts the screen shows for the figures of the last break.
    static std::string MoneyText(long long before, long long deducted);
    static std::string FansText(long long before, long long deducted);

private:
    platform::Task<> CloseAsync();

    platform::WeakRef<MentalBreakPanelView> _view;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
};

}  // namespace game
