#pragma once

#include <memory>
#include <optional>

#include "GameFlow/IStateHandler.h"
#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/TitleScreen/TitleScreenModel.h"
#include "Constants/CommonSounds.h"

namespace game {

class TitleScreenView;

// The front door: shows the title screen over the start-up's loading panel, takes that panel
// down, starts the two-part title music and the intro, and turns the buttons into actions:
// New Game starts a new game, Continue opens the load screen. Sub-panels open one at a time.
class TitleStateHandler : public IStateHandler {
public:
    static constexpr const char* MusicIntroTrack = "BGM_OP_InstLoop_A_Master";
    static constexpr const char* MusicLoopTrack = "BGM_OP_InstLoop_B_Master";
    static constexpr const char* ClickSound = CommonSounds::Decide;

    TitleStateHandler() = default;
    ~TitleStateHandler() override;
    TitleStateHandler(const TitleStateHandler&) = delete;
    TitleStateHandler& operator=(const TitleStateHandler&) = delete;

    GameState State() const override { return GameState::Title; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    // Shows one sub-panel and ends when it has closed; a request while one is open is refused
    // (and the refused handler disposed). Whatever ends the showing, the handler is disposed and
    // the title's selection comes back.
    platform::Task<> ShowSubPanelAsync(std::shared_ptr<ISubPanelHandler> handler, platform::CancellationToken ct);
    template <typename T>
    platform::Task<> ShowSubPanelAsync() {
        return ShowSubPanelAsync(std::make_shared<T>(), TitleToken());
    }

    TitleScreenView* View() const { return _view.Get(); }
    bool IsActive() const { return *_isActive; }
    bool IsBusy() const { return _isBusy; }
    bool IsSubPanelOpen() const { return _isSubPanelOpen; }
    ISubPanelHandler* CurrentSubHandler() const { return _currentSubHandler.get(); }

private:
    platform::CancellationToken TitleToken() const;
    void SetupInitialState();
    void BindViewAndModel();
    void PlayTitleBGM();
    void OnNewGameClicked();
    void OnContinueClicked();
    void PlayButtonClickSE();
    void CleanupCurrentSubHandler();
    void ReleaseEntry();
    platform::Task<> StartNewGameAsync(int entry);
    static platform::Task<> PlayIntroAnimationAsync(platform::WeakRef<TitleScreenView> view,
                                                    platform::CancellationToken ct);
    static platform::Task<> PlayTitleBGMAsync(std::shared_ptr<bool> isActive);

    platform::WeakRef<TitleScreenView> _view;
    std::optional<TitleScreenModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _cts;
    // Shared with the music's end report, which may come after the title has gone.
    std::shared_ptr<bool> _isActive = std::make_shared<bool>(false);
    bool _isBusy = false;
    bool _isSubPanelOpen = false;
    std::shared_ptr<ISubPanelHandler> _currentSubHandler;
    // Counts the entries, so a new game that was refused re-opens only the entry that asked.
    int _entry = 0;
    // The detached steps check it after each wait: the flow may drop this handler meanwhile.
    platform::Liveness _liveness;
};

}  // namespace game
