#pragma once

#include <memory>
#include <optional>
#include <string>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/ClearPanel/ClearPanelView.h"

namespace game {

// The clear screen: plays the jingle over silenced music, shows the title with the date reached,
// the fans and the money, waits for Continue and brings the music back.
class ClearPanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* StoryClearSound = "Audio/SE/SE_Common_AllStoryClear";
    static constexpr const char* GameClearSound = "Audio/SE/SE_Common_GameClear";

    explicit ClearPanelHandler(ClearType clearType) : _clearType(clearType) {}

    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    static const char* TitleOf(ClearType clearType) { return clearType == ClearType::Story ? "STORY CLEAR" : "GAME CLEAR"; }
    // The bag the screen is opened with, from the current slot.
    static PanelParameterPtr BuildParameter(ClearType clearType);

private:
    platform::Task<> CloseAsync();

    ClearType _clearType;
    platform::WeakRef<ClearPanelView> _view;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::optional<std::string> _previousBgmPath;
};

}  // namespace game
