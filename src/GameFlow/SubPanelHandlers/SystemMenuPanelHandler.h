#pragma once

#include <memory>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Constants/CommonSounds.h"

namespace game {

class SavePanelHandler;
class SettingPanelHandler;
class SystemMenuPanelView;

// The in-game menu: Save opens the save screen, Settings the settings screen above the menu,
// Return to title asks first and then hands over to the game flow. One entry at a time; the
// Cancel press that closes an entry's screen never closes the menu as well.
class SystemMenuPanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* DecideSound = CommonSounds::Decide;
    static constexpr const char* CancelSound = CommonSounds::Cancel;

    SystemMenuPanelHandler();
    ~SystemMenuPanelHandler() override;

    // True when the player confirmed the return to title. Ends after the menu panel is gone.
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    SystemMenuPanelView* View() const { return _view.Get(); }
    bool IsSubPanelOpen() const { return _isSubPanelOpen; }

private:
    void BindEvents();
    platform::Task<> ShowSavePanelAsync(platform::CancellationToken ct);
    platform::Task<> ShowSettingPanelAsync(platform::CancellationToken ct);
    platform::Task<> ShowReturnToTitleConfirmAsync(platform::CancellationToken ct);
    platform::Task<> CloseAsync();
    void Reselect();

    platform::WeakRef<SystemMenuPanelView> _view;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    platform::CancellationToken _token;
    platform::CompletionSource<> _closeTcs;
    std::unique_ptr<SavePanelHandler> _savePanelHandler;
    std::unique_ptr<SettingPanelHandler> _settingPanelHandler;
    bool _isSubPanelOpen = false;
    bool _isClosing = false;
    bool _shouldReturnToTitle = false;
    platform::Liveness _liveness;
};

}  // namespace game
