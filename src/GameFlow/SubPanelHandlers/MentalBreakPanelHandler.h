#pragma once

#include <memory>
#include <optional>
#include <string>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/CompletionSource.h"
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
    // The messages and the two penalty lines of the last break, into the shown view.
    void SetupPanelContent();
    // "label：before", or with a loss "label：<white>before</white>　<red>-loss</red>".
    static std::string FormatMoneyPenaltyText(const std::string& label, long long before, long long deducted);
    static std::string FormatFansPenaltyText(const std::string& label, long long before, long long deducted);

    platform::WeakRef<MentalBreakPanelView> _view;
    // Ends the wait for the player: OK, the token, a close or a Dispose, whichever comes first.
    std::optional<platform::CompletionSource<>> _closeTcs;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
};

}  // namespace game
