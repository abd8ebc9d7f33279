#pragma once

#include "Platform/Async/Liveness.h"
#include "World/IFieldFadeView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "GameFlow/IStateHandler.h"
#include "GameFlow/ISubPanelHandler.h"
#include "Repository/Stores/CommissionCompletedData.h"
#include "GameFlow/SubPanelRegistry.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Constants/CommonSounds.h"

namespace game {

class BaseFrameView;
class CameraViewController;
class CalendarModel;
class EquipmentPanelHandler;
class MainMenuPanelView;
class MainSubPanelRunner;
class ObjectiveHandler;
class ProjectIconPresenter;
class ProjectInfoPanelHandler;
class RuviCameraPresenter;
class SystemStorage;

// The main screen: the calendar runs, the HUD and the frame follow the stores, and the player
// opens one sub-panel at a time from the menu. World time stops while a sub-panel is open and
// comes back as it was; a mental break waits for the open sub-panel to close and then shows.
class MainStateHandler : public IStateHandler {
public:
    static constexpr const char* DecideSound = CommonSounds::Decide;
    static constexpr const char* CursorSound = CommonSounds::Cursor;

    MainStateHandler();
    ~MainStateHandler() override;
    MainStateHandler(const MainStateHandler&) = delete;
    MainStateHandler& operator=(const MainStateHandler&) = delete;

    GameState State() const override { return GameState::Main; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    // Opens the sub-panel behind a menu button, not awaited by its callers. A request while one
    // is open is dropped; a kind with no handler is logged and leaves the screen as it is.
    platform::Task<> ShowSubPanelAsync(SubPanelKind kind, bool assumeTimeWasRunning);
    platform::Task<> ShowProjectCompletePanelAsync(CommissionCompletedData data);
    platform::Task<> ShowAutoModeConfirmAsync(platform::CancellationToken ct);
    platform::Task<> ShowClearPanelAfterFadeAsync(StoryEpisodeKey completedEpisode, platform::CancellationToken ct);
    void StartFirstTutorialAfter(StoryEpisodeKey completedEpisode);
    platform::Task<> CheckAndShowClearPanelAsync(StoryEpisodeKey completedEpisodeKey, platform::CancellationToken ct);
    platform::Task<> ShowClearPanelAsync(ClearType clearType, platform::CancellationToken ct);
    void OnMentalBreakTriggered();
    void OnCommissionCompleted(const CommissionCompletedData& data);
    // Asks for the town or the office; passes only while no building mode runs.
    void RequestView(CameraViewType viewType);

    bool IsEntered() const { return !_disposables.IsDisposed(); }
    bool IsSubPanelOpen() const;
    bool IsMentalBreakPending() const;
    ISubPanelHandler* CurrentSubHandler() const;
    std::optional<SubPanelKind> CurrentSubPanelKind() const;
    CalendarModel* Calendar() const { return _calendarModel.get(); }
    MainMenuPanelView* MainView() const { return _mainView.Get(); }
    BaseFrameView* FrameView() const { return _baseFrameView.Get(); }
    platform::ReadOnlyReactiveProperty<CameraViewType> CurrentViewType() const { return _currentViewType; }
    const ObjectiveHandler* Objective() const { return _objectiveHandler.get(); }
    // The town's commission panel and icons; none before the panel is prepared or away from the town.
    ProjectInfoPanelHandler* ProjectPanel() const { return _projectInfoPanelHandler.get(); }
    ProjectIconPresenter* ProjectIcons() const { return _projectIconPresenter.get(); }
    // The town's and the office's cameras while Main is up; none before the world is bound.
    CameraViewController* CameraViews() const { return _cameraViewController.get(); }
    // The office's equipment panel; none before it is prepared.
    EquipmentPanelHandler* EquipmentPanel() const { return _equipmentPanelHandler.get(); }

private:
    platform::CancellationToken EntryToken() const;
    // False when the world had to be built here and could not be: the title is on its way.
    platform::Task<bool> EnsureWorldAsync(platform::CancellationToken ct);
    // While a tutorial message is up the menu, the calendar and the switcher wait.
    bool IsTutorialBlocking() const;
    void StartOrResumeTutorial(const GameStateContextPtr& context);
    static void PreloadEquipmentThumbnails();
    // Whether world time runs here when nothing covers it: false once the player paused it in this game.
    bool PlayerTimeRunning() const;
    void RememberPlayerPause(bool paused);
    static constexpr const char* FirstTutorialKey = "Tutorial01";
    void OpenSubPanel(SubPanelKind kind, bool assumeTimeWasRunning);
    void RefreshOfficePanelAfterSubPanel();
    void BindStatusDisplay();
    void BindCalendar();
    void BindTrend();
    void BindCameraSwitcher();
    void BindViewEvents();
    void BindMentalBreakEvents();
    void BindObjectiveEvent();
    void InitializeRuviCameraPresenter();
    // The four bonuses of the equipment placed in the world go to the item storage.
    void UpdateEquipmentBonusFromWorld();
    // A new month's first week: the waiting commissions are drawn anew.
    void OnMonthChanged();
    platform::Task<> InitializeEquipmentPanelAsync(platform::CancellationToken ct);
    platform::Task<> InitializeProjectPanelAsync(platform::CancellationToken ct);
    // Prepares a panel that follows a field's tile cursor and keeps it in `slot` once ready, unless
    // Main was left meanwhile; from then on it hears which field is shown.
    template <class Panel>
    platform::Task<> InitializeCursorPanelAsync(std::unique_ptr<Panel>& slot,
                                                void (MainStateHandler::*onFieldShown)(CameraViewType),
                                                platform::CancellationToken ct);
    void OnFieldShownForProjects(CameraViewType type);
    void InitializeProjectIconPresenter();
    void ReleaseProjectIcons();
    static void ValidateAndRepairWaitingCommissions();
    void OnTownCursorMoved(const platform::Vector3Int& cell);
    void OnTownLockInput();
    void OnFieldShownForEquipment(CameraViewType type);
    void OnOfficeCursorMoved(const platform::Vector3Int& cell);
    void OnOfficeLockInput();
    bool IsTownInputBlocked() const;
    // The desk upgrade's or the auto mode's question is on screen.
    bool IsQuestionOpen() const;
    void OnCancelOnMainScreen();
    void HideCursorPanels();
    void OnMenuButton(SubPanelKind kind);
    void OnAutoModeRequested(bool withSound);
    void UpdateInputGuides();
    void OnMenuActiveChanged(bool isMenuActive);
    void ReleaseEntry();
    bool MenuActive() const;

    platform::WeakRef<MainMenuPanelView> _mainView;
    platform::WeakRef<BaseFrameView> _baseFrameView;
    // Open while the state is entered (closed before the first entry); a subscription added after
    // the exit is released at once.
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _cancellationTokenSource;
    std::unique_ptr<MainSubPanelRunner> _subPanels;
    std::unique_ptr<CalendarModel> _calendarModel;
    std::unique_ptr<RuviCameraPresenter> _ruviCameraPresenter;
    std::unique_ptr<ObjectiveHandler> _objectiveHandler;
    std::unique_ptr<ProjectInfoPanelHandler> _projectInfoPanelHandler;
    std::unique_ptr<ProjectIconPresenter> _projectIconPresenter;
    std::unique_ptr<EquipmentPanelHandler> _equipmentPanelHandler;
    // The office cursor's subscriptions, while the office is shown.
    platform::CompositeDisposable _officeViewDisposable;
    // The town cursor's subscriptions, while the town is shown.
    platform::CompositeDisposable _worldViewDisposable;
    // The base frame's fade, as the field switch asks for it; handed to the field manager while Main is up.
    std::unique_ptr<IFieldFadeView> _fieldFade;
    std::unique_ptr<CameraViewController> _cameraViewController;
    platform::ReactiveProperty<std::int64_t> _moneyMirror{0};
    // The item storage's equipment bonus per stream status; none when it keeps none.
    std::optional<platform::Observable<int>> _planningBonus, _talkBonus, _gameplayBonus, _voiceBonus;
    // The game whose player paused world time; kept across exits, so building mode, an episode or
    // a stream gives the pause back.
    std::weak_ptr<SystemStorage> _pausedByPlayerIn;
    platform::ReactiveProperty<CameraViewType> _currentViewType{CameraViewType::World};
    // The frame whose Cancel closed one of the main screen's own panels.
    std::uint64_t _cancelTakenFrame = 0;
    bool _askingAutoMode = false;
    // A hold or release of the menu key came while a question was open.
    bool _menuChangeHeldByQuestion = false;
    // Detached steps check it after each wait: the flow may drop this handler meanwhile.
    platform::Liveness _liveness;
};

}  // namespace game
