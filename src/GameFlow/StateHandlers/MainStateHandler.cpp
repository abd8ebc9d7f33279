/*
 * Runs the main screen from entry to exit: it makes sure the world is built, prepares the base
 * frame and the menu, and binds them to the current game's reactive values. Sub-panels belong to a
 * runner that reaches back through callbacks set up in the constructor. Each entry has its own
 * cancellation source and bag of subscriptions; ReleaseEntry ends both, and it also runs at the
 * start of an entry, so a re-entry begins from nothing. The equipment and commission panels load
 * in the background and hook themselves to the shown field once ready. Sub-panels, questions and
 * tutorial messages block most input while they are up.
 */
#include "GameFlow/StateHandlers/MainStateHandler.h"

#include <exception>
#include <string>

#include "GameFlow/CalendarModel.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/StateHandlers/MainSubPanelRunner.h"
#include "GameFlow/SubPanelHandlers/ClearPanelHandler.h"
#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Reactive/FrameObservables.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/BaseFrame/ObjectiveHandler.h"
#include "UIParts/ConfirmPanel/ConfirmDialog.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"
#include "UIParts/InputGlyph/InputGuideView.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"
#include "UIParts/MainMenuPanel/RuviCameraPresenter.h"
#include "Tutorial/TutorialManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/World/SpriteRenderer.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "UIParts/ProjectInfoPanel/ProjectIconPresenter.h"
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"
#include "Camera/CameraViewController.h"
#include "Camera/CameraZoomerPresenter.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "Repository/Stores/WorldTimeHold.h"
#include "Utilities/ThumbnailCache.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

// The field switch fades the base frame out and in around the swap.
class BaseFrameFieldFade final : public IFieldFadeView, public IBaseFrameFadeView {
public:
    explicit BaseFrameFieldFade(platform::WeakRef<BaseFrameView> frame) : _frame(std::move(frame)) {}
    Task<> FadeOutAsync(float duration, CancellationToken ct) override {
        if (BaseFrameView* frame = _frame.Get()) co_await frame->FadeOutAsync(std::move(ct), duration);
    }
    Task<> FadeInAsync(float duration, CancellationToken ct) override {
        if (BaseFrameView* frame = _frame.Get()) co_await frame->FadeInAsync(std::move(ct), duration);
    }
    // The same frame as the transitions see it: they ask the field manager for it first.
    Task<> FadeOutAsync(CancellationToken ct, std::optional<float> duration) override {
        if (BaseFrameView* frame = _frame.Get()) co_await frame->FadeOutAsync(std::move(ct), duration);
    }
    Task<> FadeInAsync(CancellationToken ct, std::optional<float> duration) override {
        if (BaseFrameView* frame = _frame.Get()) co_await frame->FadeInAsync(std::move(ct), duration);
    }
    void SetFadeInImmediate() override {
        if (BaseFrameView* frame = _frame.Get()) frame->SetFadeInImmediate();
    }

private:
    // Weak, and resolved again on each call: once the frame is gone a fade ends at once without
    // doing anything, and whoever awaits it carries on.
    platform::WeakRef<BaseFrameView> _frame;
};

// Null until the world is initialized, so callers read null as having no town or office to work
// with. It is asked for at each use instead of being stored, which lets the same code run before
// and after the world is built.
FieldManager* CurrentFieldManager() {
    WorldController* world = WorldController::Instance();
    return world && world->IsInitialized() ? world->GetFieldManager() : nullptr;
}


platform::AudioManager& Audio() { return platform::AudioManager::Instance(); }

// The shared pointer keeps the storage alive while a caller works with it, even if another game
// becomes the current one meanwhile. Null without a store or without save data.
std::shared_ptr<GameStorage> CurrentGame() {
    GameStore* store = GameStore::Instance();
    return store && store->Save ? store->Save->CurrentGameStorage() : nullptr;
}

StateStore* CurrentState() {
    GameStore* store = GameStore::Instance();
    return store && store->State ? store->State.get() : nullptr;
}

std::string Name(std::string_view name) { return std::string(name); }

// A question counts as open until it is gone, whatever ended it; its owner may go first.
struct QuestionMark {
    bool& open;
    platform::LivenessToken alive;
    // Sets the flag for as long as the object lives, so a return, an exception or a cancellation
    // clears it alike. The coroutine holding the mark can outlast the handler that owns the flag;
    // the liveness token keeps the destructor from writing through a dangling reference then.
    QuestionMark(bool& flag, platform::LivenessToken owner) : open(flag), alive(std::move(owner)) { open = true; }
    ~QuestionMark() {
        if (alive) open = false;
    }
    // A copy would clear the flag as soon as the first of the two was destroyed, while the
    // question was still on screen.
    QuestionMark(const QuestionMark&) = delete;
    QuestionMark& operator=(const QuestionMark&) = delete;
};

}  // namespace

// The subscription bag starts closed and EnterAsync reopens it. The callbacks capture this
// handler, which owns the runner, and they look things up when called: the calendar, the views and
// the token belong to one entry, so a value copied here would be stale by the next.
MainStateHandler::MainStateHandler() {
    _disposables.Dispose();
    MainSubPanelRunner::Host host;
    host.isEntered = [this] { return IsEntered(); };
    // The source is linked to the transition's token, so it can be cancelled while the object
    // still exists. Both conditions are needed to tell a live entry from one that is ending.
    host.isEntryLive = [this] { return _cancellationTokenSource && !_cancellationTokenSource->IsCancellationRequested(); };
    host.entryToken = [this] { return EntryToken(); };
    host.calendar = [this] { return _calendarModel.get(); };
    host.hideCursorPanels = [this] { HideCursorPanels(); };
    host.isMenuActive = [this] { return MenuActive(); };
    host.setMenuButtonInputMode = [this](bool isMenuActive, bool isSubPanelOpen) {
        if (MainMenuPanelView* view = _mainView.Get()) view->SetMenuButtonInputMode(isMenuActive, isSubPanelOpen);
    };
    host.updateInputGuides = [this] { UpdateInputGuides(); };
    host.afterAllClosed = [this] { RefreshOfficePanelAfterSubPanel(); };
    _subPanels = std::make_unique<MainSubPanelRunner>(std::move(host));
}

// The liveness token is invalidated before anything is released. ReleaseEntry cancels the entry,
// and a coroutine resumed by that must already see the handler as gone before it touches a member.
MainStateHandler::~MainStateHandler() {
    _liveness.Invalidate();
    ReleaseEntry();
}

CancellationToken MainStateHandler::EntryToken() const {
    return _cancellationTokenSource ? _cancellationTokenSource->Token() : CancellationToken::None();
}

bool MainStateHandler::MenuActive() const {
    InputProvider* input = InputProvider::ExistingInstance();
    return input && input->IsMenuActiveObservable().Value();
}

// ---- entry and exit ----

Task<> MainStateHandler::EnterAsync(GameStateContextPtr context, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // An entry that was never exited is dropped here. The cancellation check comes first, so a
    // transition that is already cancelled leaves the earlier entry untouched.
    ReleaseEntry();
    // ReleaseEntry has just closed the bag; it has to be open again before the bindings below add
    // to it.
    _disposables.Reopen();
    _subPanels->SetOpen(false);
    // Linked, so the entry ends either when the transition is cancelled or when ReleaseEntry
    // cancels this source.
    _cancellationTokenSource =
        std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(ct));
    // A copy is kept because ReleaseEntry may reset the source while this coroutine waits; the
    // copied token still reports the cancellation afterwards.
    const CancellationToken token = _cancellationTokenSource->Token();
    const bool keepFrame = context && context->TransitionConfig && context->TransitionConfig->KeepBaseFrame;

    // Loading builds the world; an entry without one builds it here, and a world that cannot be
    // built sends the player back to the title instead of a screen with nothing under it.
    if (!co_await EnsureWorldAsync(token)) co_return;
    PreloadEquipmentThumbnails();

    PanelManager* panels = PanelManager::Instance();
    if (!panels) co_return;
    const std::string frameName = Name(PanelNames::BaseFrame);
    const std::string menuName = Name(PanelNames::MainMenu);
    // Reuse takes both the request and a frame that still exists. In that case only the menu is
    // loaded; otherwise the frame and the menu load side by side.
    const bool frameKept = keepFrame && panels->HasPanel(frameName);
    BaseFrameView* frame = nullptr;
    MainMenuPanelView* menu = nullptr;
    // Named, so their captures live as long as the loads they start.
    const auto prepareFrame = [&]() -> Task<> {
        frame = co_await panels->PreparePanelAsync<BaseFrameView>(frameName, PanelCatalog::TemplateAddress(frameName),
                                                                  CanvasType::MainCover, token);
    };
    const auto prepareMenu = [&]() -> Task<> {
        menu = co_await panels->PreparePanelAsync<MainMenuPanelView>(menuName, PanelCatalog::TemplateAddress(menuName),
                                                                     CanvasType::Main, token);
    };
    if (frameKept) {
        frame = panels->GetPanel<BaseFrameView>(frameName);
        co_await prepareMenu();
    } else {
        co_await platform::WhenAll(prepareFrame(), prepareMenu());
    }
    // Weak references, since the panels belong to the panel manager, which can destroy them at any
    // wait. Later code resolves them at each use and skips its work when nothing comes back.
    _baseFrameView = frame ? frame->Ref<BaseFrameView>() : platform::WeakRef<BaseFrameView>();
    _mainView = menu ? menu->Ref<MainMenuPanelView>() : platform::WeakRef<MainMenuPanelView>();
    // Nothing to bind without the menu; world time stays as it was.
    if (!menu) co_return;

    if (!keepFrame)
        if (BaseFrameView* frame = _baseFrameView.Get()) frame->SetFadeInImmediate();

    // The order counts. BindTrend and the camera presenter use the calendar model that
    // BindCalendar makes, and the cursor panels started in BindViewEvents follow the view type
    // that BindCameraSwitcher sets from the saved field.
    BindStatusDisplay();
    BindCalendar();
    TutorialManager* tutorial = TutorialManager::ExistingInstance();
    // A message that came up outside (building mode) keeps world time stopped here too.
    if (tutorial && tutorial->IsShowingGuide()) tutorial->KeepWorldTimeStoppedUntilGuideEnds(PlayerTimeRunning());
    BindTrend();
    InitializeRuviCameraPresenter();
    BindCameraSwitcher();
    BindViewEvents();
    BindMentalBreakEvents();
    BindObjectiveEvent();
    UpdateEquipmentBonusFromWorld();
    // The menu is new: the tutorial's step locks it again before it is shown.
    if (tutorial) tutorial->ApplyMenuRestrictions();

    // Shown together, so the frame and the menu fade in as one.
    std::vector<Task<>> shows;
    if (!keepFrame && _baseFrameView) shows.push_back(panels->ShowPreparedPanelAsync(frameName, token));
    shows.push_back(panels->ShowPreparedPanelAsync(menuName, token));
    const std::string guideName = Name(PanelNames::TutorialGuide);
    if (panels->HasPanel(guideName)) shows.push_back(panels->ShowPreparedPanelAsync(guideName, token));
    co_await platform::WhenAll(std::move(shows));
    // An entry released during the fades stops here, before a sub-panel, the calendar or the
    // tutorial is touched on behalf of a screen that has ended.
    token.ThrowIfCancellationRequested();
    UpdateInputGuides();

    // What others set stays: the player's own pause and a tutorial message's stop.
    const bool timeRuns = PlayerTimeRunning();
    // Asked for again, because the earlier pointer dates from before the fades were awaited and
    // the manager may have come or gone since.
    tutorial = TutorialManager::ExistingInstance();
    // One branch at most decides about world time. A requested panel wins over a showing guide,
    // and the calendar is set directly only when neither is there. With the building panel
    // requested while a guide is up, for example, the panel opens and the guide branch is not
    // reached; the player's own choice travels along as timeRuns so that it is not lost.
    if (context && context->OpenBuildingPanelOnEnter) {
        OpenSubPanel(SubPanelKind::Building, timeRuns);
    } else if (context && context->OpenStreamingPanelOnEnter) {
        OpenSubPanel(SubPanelKind::StreamingSetting, timeRuns);
    } else if (tutorial && tutorial->IsShowingGuide()) {
        tutorial->KeepWorldTimeStoppedUntilGuideEnds(timeRuns);
    } else if (_calendarModel) {
        if (timeRuns)
            _calendarModel->Resume();
        else
            _calendarModel->Pause();
    }
    // These steps follow the bindings on purpose: CheckPendingMentalBreak runs after
    // BindMentalBreakEvents has subscribed, so a break it reports finds a listener. The clear
    // screen is started without being awaited, which lets the entry finish, and takes the episode
    // key by value because the context may be gone by then.
    if (context) {
        if (context->CompletedStoryEpisodeKey)
            platform::Forget(ShowClearPanelAfterFadeAsync(*context->CompletedStoryEpisodeKey, token));
        if (context->PreviousState == GameState::Streaming) RuviActionManager::Instance().CheckPendingMentalBreak();
    }
    StartOrResumeTutorial(context);
}

// Returns true when the entry can go on, which includes having no world controller at all. False
// means the entry has been released and a return to the title is on its way. A cancellation is
// passed on as an exception, so a transition that was called off does not count as a world that
// failed to build.
Task<bool> MainStateHandler::EnsureWorldAsync(CancellationToken ct) {
    WorldController* world = WorldController::Instance();
    if (!world || world->IsInitialized()) co_return true;
    std::exception_ptr error;
    try {
        co_await world->InitializeAsync(ct);
    } catch (const platform::OperationCanceledException&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    if (!error) co_return true;
    platform::Log::Error("Main screen: the world could not be built: {}", platform::DescribeError(error));
    // The entry's token is cancelled here, so the return to the title runs on the application's
    // token. The lambda below captures nothing: it is a temporary that is gone once the coroutine
    // suspends, and this handler may be gone too before the wait ends.
    ReleaseEntry();
    // After this transition has ended, so the return is a transition of its own.
    platform::Forget([]() -> Task<> {
        GameFlowManager& flow = GameFlowManager::Instance();
        const CancellationToken appToken = flow.ApplicationCancellationToken();
        co_await platform::WaitUntil([] { return !GameFlowManager::Instance().IsTransitioning(); }, appToken);
        co_await GameFlowManager::Instance().ReturnToTitleAsync(appToken);
    }());
    co_return false;
}

void MainStateHandler::StartOrResumeTutorial(const GameStateContextPtr& context) {
    TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) return;
    // Coming back from a stream is itself the CompleteStreaming action. It is reported before
    // ResumeIfNeeded, so the tutorial knows of the finished step by the time it is resumed.
    if (context && context->PreviousState == GameState::Streaming)
        tutorial->NotifyActionCompleted(TutorialActionType::CompleteStreaming);
    // Undoes ExitAsync, which hides the panel of a running tutorial when the main screen is left.
    if (tutorial->IsRunning()) tutorial->SetPanelVisible(true);
    // The tutorial outlives the main screen (it goes on in building mode and during streams).
    const CancellationToken appToken = GameFlowManager::Instance().ApplicationCancellationToken();
    tutorial->ResumeIfNeeded(FirstTutorialKey, appToken);
}

// The first tutorial starts once the first episode has been read.
void MainStateHandler::StartFirstTutorialAfter(StoryEpisodeKey completedEpisode) {
    if (completedEpisode != StoryEpisodeKey::Ep01) return;
    TutorialManager* tutorial = TutorialManager::ExistingInstance();
    // Nothing starts while a tutorial is running or once this one is no longer due, so finishing
    // Ep01 another time does not bring it back.
    if (!tutorial || tutorial->IsRunning() || !tutorial->ShouldStartTutorial(FirstTutorialKey)) return;
    platform::Forget(tutorial->RunAsync(FirstTutorialKey, GameFlowManager::Instance().ApplicationCancellationToken()));
}

// The equipment list's pictures start loading now, not when the list is opened; a return to
// the title emptied the cache.
void MainStateHandler::PreloadEquipmentThumbnails() {
    ThumbnailCache* thumbnails = ThumbnailCache::ExistingInstance();
    const StaticDataStore* tables = StoreAccess::Static();
    if (!thumbnails || !tables) return;
    std::vector<BuildingName> names;
    for (const auto& entry : tables->EquipmentDataDictionary()) names.push_back(entry.first);
    thumbnails->PreloadThumbnails(names);
}

// The player's pause is remembered as a weak pointer to the system storage it was made in, not as
// a flag. It therefore ends with that game: if the player pauses in one slot and then loads
// another, the current storage is a different object and the answer is true. An expired pointer or
// no current game also gives true.
bool MainStateHandler::PlayerTimeRunning() const {
    const std::shared_ptr<SystemStorage> paused = _pausedByPlayerIn.lock();
    if (!paused) return true;
    const std::shared_ptr<GameStorage> game = CurrentGame();
    return !game || game->GetSystemStorage() != paused;
}

// Called from the time button after the calendar has changed, so stops made by sub-panels or
// tutorial messages are not recorded as the player's wish. A pause without a current game is
// forgotten, since there is no storage to tie it to.
void MainStateHandler::RememberPlayerPause(bool paused) {
    const std::shared_ptr<GameStorage> game = CurrentGame();
    if (paused && game)
        _pausedByPlayerIn = game->GetSystemStorage();
    else
        _pausedByPlayerIn.reset();
}

bool MainStateHandler::IsTutorialBlocking() const {
    const TutorialManager* tutorial = TutorialManager::ExistingInstance();
    return tutorial && tutorial->HoldsTheMenu();
}

Task<> MainStateHandler::ExitAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (TutorialManager* tutorial = TutorialManager::ExistingInstance(); tutorial && tutorial->IsRunning())
        tutorial->SetPanelVisible(false);
    // Both panels are moved out before ReleaseEntry, which would otherwise hand them to tasks
    // nobody waits for. Held here, their closing is awaited, and they are gone before the exit is
    // complete.
    std::unique_ptr<ProjectInfoPanelHandler> projectPanel = std::move(_projectInfoPanelHandler);
    std::unique_ptr<EquipmentPanelHandler> equipmentPanel = std::move(_equipmentPanelHandler);
    ReleaseEntry();
    if (equipmentPanel) {
        co_await equipmentPanel->CloseAsync(ct);
        equipmentPanel->Dispose();
    }
    if (projectPanel) {
        co_await projectPanel->CloseAsync(ct);
        projectPanel->Dispose();
    }
    // The menu is destroyed, while the base frame stays with the panel manager, where a later
    // entry that asks to keep it can find it.
    if (PanelManager* panels = PanelManager::ExistingInstance())
        co_await panels->DestroyPanelAsync(Name(PanelNames::MainMenu), ct);
    // Reset after ReleaseEntry, which still needs the view to unbind the calendar, the trend and
    // the status.
    _mainView.Reset();
}

void MainStateHandler::Dispose() { ReleaseEntry(); }

// Takes down whatever the entry has built so far. Each part is tested or emptied as it goes, so
// the function can follow an entry that stopped half-way, or run again after an exit with nothing
// left to release.
void MainStateHandler::ReleaseEntry() {
    if (_cancellationTokenSource) {
        // Cancelled before the rest is torn down, so the entry's own tasks learn of the end before
        // the objects they use disappear.
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    _subPanels->Release();
    ReleaseProjectIcons();
    _worldViewDisposable.Dispose();
    _officeViewDisposable.Dispose();
    if (_equipmentPanelHandler) {
        // This function cannot wait, so a task carries the panel until it is closed. The panel
        // travels as a coroutine parameter, which lives in the coroutine's frame; a capture would
        // die with the temporary lambda. The close gets an empty token because the entry's is
        // already cancelled.
        std::shared_ptr<EquipmentPanelHandler> panel(std::move(_equipmentPanelHandler));
        platform::Forget([](std::shared_ptr<EquipmentPanelHandler> p) -> Task<> {
            co_await p->CloseAsync({});
            p->Dispose();
        }(panel));
    }
    if (_projectInfoPanelHandler) {
        // Left without an exit (a re-entry, the flow dropping the handler): the panel goes all the same.
        std::shared_ptr<ProjectInfoPanelHandler> panel(std::move(_projectInfoPanelHandler));
        panel->Dispose();
        platform::Forget([](std::shared_ptr<ProjectInfoPanelHandler> p) -> Task<> { co_await p->CloseAsync({}); }(panel));
    }
    // A popup's play task never outlives the screen it was asked for.
    if (auto* popups = ProductionResultPopupManager::ExistingInstance()) popups->ClearAllPopups();
    MainMenuPanelView* view = _mainView.Get();
    // The view was given a bare pointer to the calendar model, so it has to let go before the
    // model is destroyed just below.
    if (view) view->UnbindCalendar();
    if (_calendarModel) _calendarModel->Dispose();
    _calendarModel.reset();
    if (_ruviCameraPresenter) _ruviCameraPresenter->Dispose();
    _ruviCameraPresenter.reset();
    if (_objectiveHandler) _objectiveHandler->Dispose();
    _objectiveHandler.reset();
    if (view) {
        view->UnbindTrend();
        view->UnbindStatus();
    }
    _disposables.Dispose();
    _planningBonus.reset();
    _talkBonus.reset();
    _gameplayBonus.reset();
    _voiceBonus.reset();
    // The field left keeps its camera in the slot for the next entry.
    if (_cameraViewController) {
        _cameraViewController->SaveCurrentCameraPosition();
        _cameraViewController->Dispose();
        _cameraViewController.reset();
    }
    // The field manager holds a bare pointer to the fade object. It is cleared before the object
    // is destroyed, and only if it still points to this one, so a fade set by someone else stays
    // in place.
    if (FieldManager* fields = CurrentFieldManager(); fields && fields->BaseFrameView() == _fieldFade.get())
        fields->SetBaseFrameView(nullptr);
    _fieldFade.reset();
    _baseFrameView.Reset();
}

// ---- bindings ----

void MainStateHandler::BindStatusDisplay() {
    MainMenuPanelView* view = _mainView.Get();
    std::shared_ptr<GameStorage> game = CurrentGame();
    std::shared_ptr<ItemStorage> items = game ? game->GetItemStorage() : nullptr;
    if (!view || !items) return;
    // Money reaches the view through a mirror that belongs to this handler. The subscription
    // feeding it ends with the entry; the mirror then keeps its last amount and no longer follows
    // the storage.
    items->GetItemCountRP(ItemName::Item_Money)
        .Subscribe([this](int money) { _moneyMirror.SetValue(money); })
        .AddTo(_disposables);
    BaseStatus status{_moneyMirror.AsObservable(), items->GetItemCountRP(ItemName::Item_Fans).AsObservable(),
                      items->GetItemCountRP(ItemName::Item_Power).AsObservable()};
    // A status without an equipment bonus property yields nullopt, and the view is told so instead
    // of being given a made-up zero stream.
    const auto bonus = [&](StreamStatus s) -> std::optional<platform::Observable<int>> {
        auto rp = items->GetEquipmentBonusRP(s);
        if (!rp) return std::nullopt;
        return rp->AsObservable();
    };
    _planningBonus = bonus(StreamStatus::Status_Planning);
    _talkBonus = bonus(StreamStatus::Status_Talk);
    _gameplayBonus = bonus(StreamStatus::Status_Gameplay);
    _voiceBonus = bonus(StreamStatus::Status_Voice);
    StreamingPower power{items->GetRuviStatusRP(StreamStatus::Status_Planning).AsObservable(), _planningBonus,
                         items->GetRuviStatusRP(StreamStatus::Status_Talk).AsObservable(), _talkBonus,
                         items->GetRuviStatusRP(StreamStatus::Status_Gameplay).AsObservable(), _gameplayBonus,
                         items->GetRuviStatusRP(StreamStatus::Status_Voice).AsObservable(), _voiceBonus};
    view->BindStatus(status, power);
}

void MainStateHandler::BindCalendar() {
    MainMenuPanelView* view = _mainView.Get();
    std::shared_ptr<GameStorage> game = CurrentGame();
    std::shared_ptr<SystemStorage> system = game ? game->GetSystemStorage() : nullptr;
    StateStore* state = CurrentState();
    if (!view || !system || !state) return;
    // Created only when the view, the storage and the state are all there. Elsewhere the model can
    // be null, which is why each later use tests it.
    _calendarModel = std::make_unique<CalendarModel>(system, *state);
    view->BindCalendar(_calendarModel.get());
    view->SetTimeStatusPausedImmediate(_calendarModel->IsPaused().Value());
    view->OnTimeStatusToggleClicked()
        .Subscribe([this](Unit) {
            // While a sub-panel or a tutorial message is up, time is not the player's to change,
            // so the click is dropped before the sound is played.
            if (_subPanels->IsOpen() || IsTutorialBlocking() || !_calendarModel) return;
            Audio().PlaySe(CursorSound);
            if (_calendarModel->IsPaused().Value())
                _calendarModel->Resume();
            else
                _calendarModel->Pause();
            RememberPlayerPause(_calendarModel->IsPaused().Value());
        })
        .AddTo(_disposables);
    _calendarModel->IsPaused()
        .Subscribe([this](bool paused) {
            if (MainMenuPanelView* v = _mainView.Get()) v->SetTimeStatusPaused(paused);
        })
        .AddTo(_disposables);
    if (GameStore* store = GameStore::Instance(); store && store->Save && store->Save->Setting())
        store->Save->Setting()
            ->CurrentGameSpeed()
            .Subscribe([this](GameSpeed speed) {
                // High is the one speed that turns fast mode on; any other value turns it off.
                if (_calendarModel) _calendarModel->SetFastMode(speed == GameSpeed::High);
            })
            .AddTo(_disposables);
    // The calendar is fed every frame while this entry lasts.
    platform::EveryUpdate()
        .Subscribe([this](std::uint64_t) {
            if (_calendarModel) _calendarModel->Update(platform::FrameLoop::Instance().DeltaTime());
        })
        .AddTo(_disposables);
}

void MainStateHandler::BindTrend() {
    MainMenuPanelView* view = _mainView.Get();
    std::shared_ptr<GameStorage> game = CurrentGame();
    std::shared_ptr<SystemStorage> system = game ? game->GetSystemStorage() : nullptr;
    if (!view || !system) return;
    view->BindTrend(system->TrendCategoryRP().AsObservable());
    if (!_calendarModel) return;
    // Held weakly, so the subscription does not keep the storage of a replaced game alive.
    std::weak_ptr<SystemStorage> weak = system;
    _calendarModel->OnNewWeek()
        .Subscribe([this, weak](const GameDate& date) {
            if (auto s = weak.lock()) s->SetTrendCategory();
            // Each new week draws a new trend, and a week numbered 1 also starts a month. Going
            // from week 4 to week 1 therefore changes the trend and the waiting commissions, while
            // going from 1 to 2 changes the trend alone.
            if (date.Week == 1) OnMonthChanged();
        })
        .AddTo(_disposables);
}

void MainStateHandler::OnMonthChanged() {
    StateStore* state = CurrentState();
    if (!state) return;
    // The offers are reshuffled before the icons are refreshed, so the icons show the new ones.
    // With the office on screen there is no icon presenter; it is built from the current offers
    // when the town is shown again.
    state->ReshuffleWaitingCommissions();
    if (_projectIconPresenter) _projectIconPresenter->RefreshAllIcons();
}

void MainStateHandler::InitializeRuviCameraPresenter() {
    MainMenuPanelView* view = _mainView.Get();
    if (!view || !view->GetRuviCameraView()) return;
    _ruviCameraPresenter = std::make_unique<RuviCameraPresenter>(view->GetRuviCameraView());
    if (_calendarModel) _ruviCameraPresenter->SetCalendarModel(_calendarModel.get());
}

void MainStateHandler::UpdateEquipmentBonusFromWorld() {
    // The world sums what is placed, the office's equipment even before the town is built.
    if (WorldController* world = WorldController::Instance()) world->RecalculateAndApplyEquipmentBonus();
}

void MainStateHandler::BindCameraSwitcher() {
    BaseFrameView* frame = _baseFrameView.Get();
    if (!frame) return;
    std::shared_ptr<GameStorage> game = CurrentGame();
    std::shared_ptr<SystemStorage> system = game ? game->GetSystemStorage() : nullptr;
    // Starts from the field stored in the save, or from the town when there is no game to ask.
    _currentViewType.SetValue(system ? system->CurrentFieldType() : CameraViewType::World);
    frame->SetCameraViewTypeImmediate(_currentViewType.Value());
    // A click is only a request. The frame's switch is set from _currentViewType, so when
    // RequestView turns a click down, no view change follows from it.
    frame->OnCameraSwitchClicked().Subscribe([this](CameraViewType type) { RequestView(type); }).AddTo(_disposables);
    _currentViewType.Subscribe([this](CameraViewType type) {
        if (BaseFrameView* f = _baseFrameView.Get()) f->SetCameraViewTypeImmediate(type);
    }).AddTo(_disposables);
    // With a world, the field shown is the field manager's: it saves the choice and swaps the maps.
    if (FieldManager* fields = CurrentFieldManager()) {
        // The saved field shows at once, without a fade, under its own camera: where it was left, or
        // the centre of its map the first time.
        _cameraViewController = std::make_unique<CameraViewController>();
        // A switch already under way is left to finish with its own camera instead of being reset
        // to the saved position.
        if (!fields->IsSwitching()) _cameraViewController->InitializeFromSlot(true);
        _fieldFade = std::make_unique<BaseFrameFieldFade>(_baseFrameView);
        fields->SetBaseFrameView(_fieldFade.get());
        // This closes the loop of a field change: RequestView asks the camera controller, the
        // field manager's type changes, and from here _currentViewType passes it to the frame and
        // to the cursor panels. A change made elsewhere takes the same path, so the camera bounds
        // and the cursor's map follow it as well.
        fields->CurrentFieldType()
            .Subscribe([this](CameraViewType type) {
                _currentViewType.SetValue(type);
                // The camera and the tile cursor keep to the shown field's map, whichever way it came.
                if (WorldController* world = WorldController::Instance()) world->UpdateCameraMapBounds(type);
                if (CameraZoomerPresenter* zoomer = CameraZoomerPresenter::ExistingInstance())
                    if (FieldManager* shown = CurrentFieldManager()) zoomer->SetTilemapManagerForCursor(shown->CurrentTilemapManager());
            })
            .AddTo(_disposables);
    }
}

void MainStateHandler::RequestView(CameraViewType viewType) {
    // Nothing behind a question or a sub-panel acts: the answer would land on the other field.
    if (!IsEntered() || IsTutorialBlocking() || IsQuestionOpen() || _subPanels->IsOpen()) return;
    StateStore* state = CurrentState();
    if (!state) return;
    // The field may change when nothing is being built or when the building mode is merely
    // viewing; any other mode keeps the player on the field being worked on.
    const BuildingMode mode = state->CurrentBuildingMode().Value();
    if (mode != BuildingMode::None && mode != BuildingMode::View) return;
    // A switch under way takes no second request, nor its sound.
    if (_cameraViewController && CurrentFieldManager() && !_cameraViewController->CanSwitchView()) return;
    Audio().PlaySe(CursorSound);
    // Asking for the field already shown gives the click sound and nothing more.
    if (viewType == _currentViewType.Value()) return;
    if (_cameraViewController && CurrentFieldManager()) {
        _cameraViewController->SwitchView(viewType);
        return;
    }
    // Without a field manager nobody else stores the choice or announces it, so both are done here
    // by hand.
    if (std::shared_ptr<GameStorage> game = CurrentGame())
        if (auto system = game->GetSystemStorage()) system->SetCurrentFieldType(viewType);
    _currentViewType.SetValue(viewType);
}

bool MainStateHandler::IsQuestionOpen() const {
    return _askingAutoMode || (_equipmentPanelHandler && _equipmentPanelHandler->IsConfirming());
}

// The main screen's own panels under a Cancel, topmost first: a question closes itself, the office
// panel closes itself, the town's commission panel is closed here. Sub-panels handle their own.
void MainStateHandler::OnCancelOnMainScreen() {
    if (!IsEntered() || _subPanels->IsOpen() || IsTutorialBlocking()) return;
    // The frame number marks the press as used. If Cancel closes a panel in frame 500, the system
    // menu request from the same press also arrives in frame 500, finds the equal number and does
    // nothing; a press in a later frame opens the menu. For a question or the office panel only
    // the mark is set, as those close themselves.
    const std::uint64_t frame = platform::FrameLoop::Instance().FrameCount();
    if (IsQuestionOpen() || (_equipmentPanelHandler && _equipmentPanelHandler->IsShowing())) {
        _cancelTakenFrame = frame;
        return;
    }
    if (_projectInfoPanelHandler && _projectInfoPanelHandler->IsShowing()) {
        _cancelTakenFrame = frame;
        Audio().PlaySe(ProjectInfoPanelHandler::CancelSe);
        _projectInfoPanelHandler->HidePanel();
    }
}

// The common gate for the menu's buttons and the system menu key. It passes false for
// assumeTimeWasRunning, unlike EnterAsync, which opens its panel before the calendar has been set
// and so has to supply the player's choice.
void MainStateHandler::OnMenuButton(SubPanelKind kind) {
    if (_subPanels->IsOpen() || IsTutorialBlocking() || IsQuestionOpen()) return;
    Audio().PlaySe(DecideSound);
    OpenSubPanel(kind, false);
}

void MainStateHandler::BindViewEvents() {
    MainMenuPanelView* view = _mainView.Get();
    if (!view) return;
    auto& group = _disposables;
    view->OnBuildingButtonClicked().Subscribe([this](Unit) { OnMenuButton(SubPanelKind::Building); }).AddTo(group);
    view->OnStreamingButtonClicked().Subscribe([this](Unit) { OnMenuButton(SubPanelKind::StreamingSetting); }).AddTo(group);
    view->OnStoryButtonClicked().Subscribe([this](Unit) { OnMenuButton(SubPanelKind::Story); }).AddTo(group);
    view->OnAchievementButtonClicked().Subscribe([this](Unit) { OnMenuButton(SubPanelKind::Achievement); }).AddTo(group);
    view->OnSystemMenuButtonClicked().Subscribe([this](Unit) { OnMenuButton(SubPanelKind::SystemMenu); }).AddTo(group);
    view->OnAutoModeButtonClicked().Subscribe([this](Unit) { OnAutoModeRequested(true); }).AddTo(group);
    RuviAutoModeManager::Instance()
        .IsAutoMode()
        .Subscribe([this](bool on) {
            if (MainMenuPanelView* v = _mainView.Get()) v->SetAutoModeVisual(on);
        })
        .AddTo(group);
    if (std::shared_ptr<GameStorage> game = CurrentGame())
        if (auto system = game->GetSystemStorage()) {
            system->UnreceivedRewardGameAchievementCount()
                .Subscribe([this](int count) {
                    if (MainMenuPanelView* v = _mainView.Get()) v->SetAchievementNotificationBadge(count > 0);
                })
                .AddTo(group);
            system->HasUnreadStory()
                .Subscribe([this](bool unread) {
                    if (MainMenuPanelView* v = _mainView.Get()) v->SetStoryNotificationBadge(unread);
                })
                .AddTo(group);
        }
    if (InputProvider* input = InputProvider::ExistingInstance()) {
        input->OnRuviAutoModeAsObservable()
            .Subscribe([this](Unit) {
                if (!_subPanels->IsOpen()) OnAutoModeRequested(false);
            })
            .AddTo(group);
        input->IsMenuActiveObservable().Subscribe([this](bool active) { OnMenuActiveChanged(active); }).AddTo(group);
        platform::EveryUpdate()
            .Subscribe([this](std::uint64_t) {
                // Runs each frame but acts once, after the question that held back a menu change
                // has closed. The menu is updated only if it differs from what it should be now:
                // if the menu was switched on and off again while the question was up, the two
                // agree and nothing happens. Under an open sub-panel the menu should be inactive,
                // whatever the input says.
                if (!_menuChangeHeldByQuestion || IsQuestionOpen()) return;
                _menuChangeHeldByQuestion = false;
                MainMenuPanelView* view = _mainView.Get();
                if (view && view->IsMenuModeActive() != (MenuActive() && !_subPanels->IsOpen())) OnMenuActiveChanged(MenuActive());
            })
            .AddTo(group);
        // Escape is both Cancel and the system menu: the Cancel comes first, closes the panel on
        // top, and then the same press asks for no menu.
        input->OnCancelAsObservable().Subscribe([this](Unit) { OnCancelOnMainScreen(); }).AddTo(group);
        input->OnOpenSystemMenuAsObservable()
            .Subscribe([this](Unit) {
                const std::uint64_t frame = platform::FrameLoop::Instance().FrameCount();
                // Three cases in which the press already has a meaning: it has just closed a
                // sub-panel, it was taken by a panel of the main screen in this frame, or it
                // belongs to the open question.
                if (_subPanels->ClosedThisFrame() || _cancelTakenFrame == frame || IsQuestionOpen()) return;
                OnMenuButton(SubPanelKind::SystemMenu);
            })
            .AddTo(group);
    }
    if (StateStore* state = CurrentState())
        state->OnCommissionCompleted()
            .Subscribe([this](const CommissionCompletedData& data) { OnCommissionCompleted(data); })
            .AddTo(group);
    // Started without waiting, so loading these panels does not hold up the entry. Until each is
    // ready its member stays null, and the input handlers test for that. The entry's token stops
    // the loads when the screen is left.
    platform::Forget(InitializeProjectPanelAsync(EntryToken()));
    platform::Forget(InitializeEquipmentPanelAsync(EntryToken()));
}

Task<> MainStateHandler::InitializeEquipmentPanelAsync(CancellationToken ct) {
    return InitializeCursorPanelAsync(_equipmentPanelHandler, &MainStateHandler::OnFieldShownForEquipment, std::move(ct));
}

Task<> MainStateHandler::InitializeProjectPanelAsync(CancellationToken ct) {
    return InitializeCursorPanelAsync(_projectInfoPanelHandler, &MainStateHandler::OnFieldShownForProjects, std::move(ct));
}

// ---- the town's commissions ----

template <class Panel>
Task<> MainStateHandler::InitializeCursorPanelAsync(std::unique_ptr<Panel>& slot,
                                                    void (MainStateHandler::*onFieldShown)(CameraViewType),
                                                    CancellationToken ct) {
    // The panel stays local until it is fully initialized, so the cursor and cancel handlers never
    // meet a half-built one in the slot.
    auto panel = std::make_unique<Panel>();
    // Taken before the wait, since this handler may be destroyed during it. Afterwards the token
    // is tested ahead of IsEntered, and the short-circuit keeps a dead handler from being touched.
    const platform::LivenessToken alive = _liveness.Token();
    // The exception is stored because C++ does not allow co_await inside a catch block, and the
    // panel still has to be closed with one before the error is passed on.
    std::exception_ptr error;
    try {
        co_await panel->InitializeAsync(ct);
    } catch (...) {
        error = std::current_exception();
    }
    // A panel that failed half-way is released like one that came too late.
    if (error || !alive || ct.IsCancellationRequested() || !IsEntered()) {
        // Closed with an empty token: the entry's may already be cancelled, and the panel has to
        // go regardless.
        co_await panel->CloseAsync({});
        panel->Dispose();
        if (error) std::rethrow_exception(error);
        co_return;
    }
    slot = std::move(panel);
    // Subscribed after the slot is filled, because the field handlers use the panel.
    // DistinctUntilChanged drops a repeated view type, which would otherwise hook the cursor and
    // the lock input a second time.
    _currentViewType.AsObservable()
        .DistinctUntilChanged()
        .Subscribe([this, onFieldShown](CameraViewType type) { (this->*onFieldShown)(type); })
        .AddTo(_disposables);
}

// Hides both panels, whichever field is shown. Each is unlocked before it is hidden, so a lock set
// on one piece or building is not carried over to the next.
void MainStateHandler::HideCursorPanels() {
    if (_equipmentPanelHandler) {
        _equipmentPanelHandler->UnlockPanel();
        _equipmentPanelHandler->HidePanel();
    }
    if (!_projectInfoPanelHandler) return;
    _projectInfoPanelHandler->UnlockPanel();
    _projectInfoPanelHandler->HidePanel();
}

// ---- the office's equipment ----

void MainStateHandler::OnFieldShownForEquipment(CameraViewType type) {
    if (type != CameraViewType::Office) {
        if (_equipmentPanelHandler) {
            _equipmentPanelHandler->UnlockPanel();
            _equipmentPanelHandler->HidePanel();
        }
        _officeViewDisposable.Dispose();
        return;
    }
    // Leaving the office closed this bag, so it is opened again on the way in. Since the same
    // field is not reported twice in a row, the subscriptions below are not doubled.
    _officeViewDisposable.Reopen();
    FieldManager* fields = CurrentFieldManager();
    OfficeTilemapManager* office = fields ? fields->GetOfficeTilemapManager() : nullptr;
    // Skip(1) passes over the position the cursor already has when the subscription starts, so the
    // panel reacts to a move and not to the field merely being shown.
    if (TileCursorPresenter* cursor = office ? office->GetTileCursorPresenter() : nullptr)
        cursor->Model()
            .CursorPosition()
            .AsObservable()
            .Skip(1)
            .Subscribe([this](const platform::Vector3Int& cell) { OnOfficeCursorMoved(cell); })
            .AddTo(_officeViewDisposable);
    // The lock input is handled one frame later, which gives a cursor move caused by the same
    // press time to reach the panel before its lock is toggled.
    if (InputProvider* input = InputProvider::ExistingInstance())
        input->OnPressReleaseForLockCellAsObservable()
            .DelayFrame(1)
            .Subscribe([this](Unit) { OnOfficeLockInput(); })
            .AddTo(_officeViewDisposable);
}

void MainStateHandler::OnOfficeCursorMoved(const platform::Vector3Int& cell) {
    if (!_equipmentPanelHandler) return;
    // Covered or busy placing: the panel goes rather than keep showing a piece no longer pointed at.
    const StateStore* state = CurrentState();
    // Without a state store the mode counts as None. None and View both leave the office free to
    // be looked at; in the other modes the cursor belongs to the placing of pieces.
    const BuildingMode mode = state ? state->CurrentBuildingMode().Value() : BuildingMode::None;
    if (IsTownInputBlocked() || (mode != BuildingMode::None && mode != BuildingMode::View)) {
        _equipmentPanelHandler->HidePanel();
        return;
    }
    std::shared_ptr<Cell> at;
    // Without a map the cell stays null and is passed on all the same, so the panel hears that the
    // cursor moved and does not hold on to the previous piece.
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (MapStorage* maps = storage ? storage->GetMapStorage().get() : nullptr) at = maps->GetOfficeCell(cell);
    _equipmentPanelHandler->UpdateCursorCell(std::move(at));
}

void MainStateHandler::OnOfficeLockInput() {
    // The input arrives a frame after the press, so the field, the blocks and the panel are
    // checked as they are now, not as they were when the button was released.
    if (_currentViewType.Value() != CameraViewType::Office || IsTownInputBlocked() || !_equipmentPanelHandler) return;
    if (_equipmentPanelHandler->IsConfirming()) return;
    // A press over a UI element is meant for that element and not for the cell behind it.
    if (platform::EventSystem* events = platform::EventSystem::Current(); events && events->IsPointerOverGameObject()) return;
    if (_equipmentPanelHandler->IsShowing()) _equipmentPanelHandler->ToggleLock();
}

void MainStateHandler::OnFieldShownForProjects(CameraViewType type) {
    // Cleared on each change of field, before either branch, so a popup started over one field
    // does not go on playing over the other.
    if (auto* popups = ProductionResultPopupManager::ExistingInstance()) popups->ClearAllPopups();
    if (type != CameraViewType::World) {
        HideCursorPanels();
        ReleaseProjectIcons();
        _worldViewDisposable.Dispose();
        return;
    }
    // Entering the town opens the bag closed on the way out and builds the icons anew; they are
    // released each time the town is left. The icon presenter comes before the cursor hooks, since
    // the pointer target below asks it for cells.
    _worldViewDisposable.Reopen();
    InitializeProjectIconPresenter();
    FieldManager* fields = CurrentFieldManager();
    WorldTilemapManager* town = fields ? fields->GetWorldTilemapManager() : nullptr;
    if (TileCursorPresenter* cursor = town ? town->GetTileCursorPresenter() : nullptr) {
        cursor->Model()
            .CursorPosition()
            .AsObservable()
            .Skip(1)
            .Subscribe([this](const platform::Vector3Int& cell) { OnTownCursorMoved(cell); })
            .AddTo(_worldViewDisposable);
        // A commission's icon floats above its building, over other cells: pointing at the icon
        // points at its building, so clicking it opens and locks the commission.
        cursor
            ->SetPointerTarget([this](platform::Vector3 world) -> std::optional<platform::Vector3Int> {
                if (!_projectIconPresenter) return std::nullopt;
                return _projectIconPresenter->CellAtWorldPoint(world);
            })
            .AddTo(_worldViewDisposable);
    }
    if (InputProvider* input = InputProvider::ExistingInstance())
        input->OnPressReleaseForLockCellAsObservable()
            .DelayFrame(1)
            .Subscribe([this](Unit) { OnTownLockInput(); })
            .AddTo(_worldViewDisposable);
}

bool MainStateHandler::IsTownInputBlocked() const { return _subPanels->IsOpen() || IsTutorialBlocking(); }

void MainStateHandler::OnTownCursorMoved(const platform::Vector3Int& cell) {
    // While input is blocked the update is skipped and the panel keeps what it shows. The office
    // handler differs: it hides its panel when the cursor moves under a sub-panel.
    if (IsTownInputBlocked() || IsQuestionOpen() || !_projectInfoPanelHandler) return;
    // None stands for an empty cell as well as for a missing map or building. It is still sent to
    // the panel, which learns that way that the cursor has left a building.
    BuildingName building = BuildingName::None;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (MapStorage* maps = storage ? storage->GetMapStorage().get() : nullptr)
        if (std::shared_ptr<Cell> at = maps->GetCell(cell); at && at->HasBuilding())
            if (std::shared_ptr<Building> b = at->CurrentBuilding()) building = b->BuildingName();
    _projectInfoPanelHandler->UpdateCursorBuilding(building);
}

void MainStateHandler::OnTownLockInput() {
    if (_currentViewType.Value() != CameraViewType::World || IsTownInputBlocked() || IsQuestionOpen() || !_projectInfoPanelHandler)
        return;
    if (platform::EventSystem* events = platform::EventSystem::Current(); events && events->IsPointerOverGameObject()) return;
    if (_projectInfoPanelHandler->IsShowing()) _projectInfoPanelHandler->ToggleLock();
}

void MainStateHandler::ReleaseProjectIcons() {
    if (!_projectIconPresenter) return;
    _projectIconPresenter->Dispose();
    _projectIconPresenter.reset();
}

void MainStateHandler::InitializeProjectIconPresenter() {
    // The old icons go before anything else, so a second call cannot leave two sets over the town,
    // and a call that returns early leaves none.
    ReleaseProjectIcons();
    if (!IsEntered()) return;
    FieldManager* fields = CurrentFieldManager();
    WorldTilemapManager* town = fields ? fields->GetWorldTilemapManager() : nullptr;
    if (!town) return;
    WorldController* world = WorldController::Instance();
    platform::GameObject* container =
        platform::GameObject::Create("ProjectIconContainer", world ? &world->GetGameObject() : nullptr);
    _projectIconPresenter = std::make_unique<ProjectIconPresenter>(
        container, ProjectIconPresenter::DefaultIconTemplate(),
        [](platform::Vector3Int cell) -> std::optional<platform::Vector3> {
            // The town is looked up at each call instead of being captured, so the presenter gets
            // no position, rather than a dangling pointer, if the world is gone when it asks.
            FieldManager* f = CurrentFieldManager();
            WorldTilemapManager* t = f ? f->GetWorldTilemapManager() : nullptr;
            if (!t) return std::nullopt;
            return t->GetBuildingTilemapView(0).ConvertCellToWorldPosition(cell);
        });
    StateStore* state = CurrentState();
    if (!state) {
        _projectIconPresenter->Initialize();
        return;
    }
    // Asked twice: first to choose between mending the offers and drawing new ones, then to see
    // whether offers exist that no icon shows.
    const auto anyWaiting = [state] {
        for (const auto& [building, status] : state->PickCommissionStatusMap())
            if (status->Value() == CommissionStatus::Waiting) return true;
        return false;
    };
    if (anyWaiting()) {
        // Repair comes before filling. If a saved offer is no longer valid, the whole list is
        // drawn anew, and the free slots are then filled on top of a valid list.
        ValidateAndRepairWaitingCommissions();
        state->FillCommissionSlots();
    } else {
        state->SetAvailableCommissionList();
    }
    _projectIconPresenter->Initialize();
    // Offers that wait without a single icon leave the player nothing to click, for example when
    // none of them could be placed over a building. The list is then drawn once more; there is no
    // second retry, so this cannot loop.
    if (_projectIconPresenter->DisplayedIconCount() == 0 && anyWaiting()) {
        state->SetAvailableCommissionList();
        _projectIconPresenter->RefreshAllIcons();
    }
}

// A saved offer whose building left the town, or whose reward was never received, draws them all anew.
void MainStateHandler::ValidateAndRepairWaitingCommissions() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    StateStore* state = CurrentState();
    MapStorage* maps = storage ? storage->GetMapStorage().get() : nullptr;
    SystemStorage* system = storage ? storage->GetSystemStorage().get() : nullptr;
    if (!state || !maps || !system) return;
    const StaticDataStore* tables = StoreAccess::Static();
    bool invalid = false;
    for (const auto& [building, status] : state->PickCommissionStatusMap()) {
        if (status->Value() != CommissionStatus::Waiting) continue;
        const CommissionData* row = tables ? tables->CommissionDataDictionary().Find(building) : nullptr;
        // A row whose UnlockKey is Invalid has no unlock condition, and a building without a row
        // passes this test too. Otherwise the offer stands only if the reward of that achievement
        // has been received.
        if (row && row->UnlockKey != GameAchievementName::Invalid && !system->IsReceivedRewardGameAchievement(row->UnlockKey)) {
            invalid = true;
            break;
        }
        // Having cells in the list is not enough: one of them must be the parent cell. A building
        // with several listed cells and no parent among them counts as gone.
        bool anchored = false;
        for (const auto& cell : maps->GetCellListForBuildingName(building))
            if (cell && cell->IsParentCell()) anchored = true;
        if (!anchored) {
            invalid = true;
            break;
        }
    }
    // Redrawn after the loop, because doing it inside could change the status map while it is
    // being walked. One bad offer is enough to replace them all.
    if (invalid) state->SetAvailableCommissionList();
}

void MainStateHandler::OnMenuActiveChanged(bool isMenuActive) {
    // A tutorial message keeps the menu idle and the camera free: the guide asks to look around.
    if (IsTutorialBlocking()) {
        if (PanelManager* panels = PanelManager::ExistingInstance())
            panels->SetIsCameraControlAllowed(PanelNames::MainMenu, true);
        if (MainMenuPanelView* view = _mainView.Get()) view->SetMenuButtonInputMode(false, _subPanels->IsOpen());
        return;
    }
    // The question on top keeps the keys and its selection; the menu catches up after the answer.
    if (IsQuestionOpen()) {
        _menuChangeHeldByQuestion = true;
        return;
    }
    // Menu and camera take turns: an active menu takes camera control away, and an idle one gives
    // it back. Under a sub-panel the guides are left alone, since they describe that panel's keys.
    if (PanelManager* panels = PanelManager::ExistingInstance())
        panels->SetIsCameraControlAllowed(PanelNames::MainMenu, !isMenuActive);
    if (MainMenuPanelView* view = _mainView.Get()) view->SetMenuButtonInputMode(isMenuActive, _subPanels->IsOpen());
    if (!_subPanels->IsOpen()) UpdateInputGuides();
}

void MainStateHandler::OnAutoModeRequested(bool withSound) {
    if (IsTutorialBlocking() || IsQuestionOpen()) return;
    if (withSound) Audio().PlaySe(DecideSound);
    RuviAutoModeManager& autoMode = RuviAutoModeManager::Instance();
    // Switching off happens at once, while switching on asks first. The same button or key
    // therefore works as a toggle, with a question in one direction only.
    if (autoMode.IsAutoMode().Value()) {
        autoMode.StopAutoMode();
        return;
    }
    platform::Forget(ShowAutoModeConfirmAsync(EntryToken()));
}

void MainStateHandler::BindMentalBreakEvents() {
    RuviActionManager::Instance().OnMentalBreak().Subscribe([this](Unit) { OnMentalBreakTriggered(); }).AddTo(_disposables);
}

void MainStateHandler::BindObjectiveEvent() {
    BaseFrameView* frame = _baseFrameView.Get();
    if (!frame || !frame->GetObjectiveView()) return;
    _objectiveHandler = std::make_unique<ObjectiveHandler>();
    _objectiveHandler->Initialize(frame->GetObjectiveView());
}

void MainStateHandler::UpdateInputGuides() {
    BaseFrameView* frame = _baseFrameView.Get();
    // Set before the guide view is tested, so the frame learns that it is covered even when it has
    // no guide to update.
    if (frame) frame->SetCoveredBySubPanel(_subPanels->IsOpen());
    InputGuideView* guide = frame ? frame->GetInputGuideView() : nullptr;
    if (!guide) return;
    if (_subPanels->IsOpen()) {
        // MentalBreak has no case of its own here, so an open sub-panel that reports no kind ends
        // up with the default guides.
        switch (_subPanels->CurrentKind().value_or(SubPanelKind::MentalBreak)) {
            case SubPanelKind::Building:
                guide->SetGuides(InputGuidePreset::BuildingPanel());
                return;
            case SubPanelKind::StreamingSetting:
                guide->SetGuides(InputGuidePreset::StreamingSettingPanel());
                return;
            case SubPanelKind::SystemMenu:
                guide->SetGuides(InputGuidePreset::SystemMenu());
                return;
            case SubPanelKind::Achievement:
                guide->SetGuides(InputGuidePreset::AchievementPanel());
                return;
            case SubPanelKind::Story:
                guide->SetGuides(InputGuidePreset::StoryPanel());
                return;
            default:
                guide->SetGuides(InputGuidePreset::SubPanelDefault());
                return;
        }
    }
    guide->SetGuides(MenuActive() ? InputGuidePreset::MainMenuActive() : InputGuidePreset::MainIdle());
}

// ---- sub-panels ----

void MainStateHandler::OpenSubPanel(SubPanelKind kind, bool assumeTimeWasRunning) {
    _subPanels->Open(kind, assumeTimeWasRunning);
}

Task<> MainStateHandler::ShowSubPanelAsync(SubPanelKind kind, bool assumeTimeWasRunning) {
    return _subPanels->ShowAsync(kind, assumeTimeWasRunning);
}

Task<> MainStateHandler::ShowProjectCompletePanelAsync(CommissionCompletedData data) {
    return _subPanels->ShowProjectCompleteAsync(std::move(data));
}

void MainStateHandler::OnMentalBreakTriggered() { _subPanels->OnMentalBreakTriggered(); }

void MainStateHandler::OnCommissionCompleted(const CommissionCompletedData& data) { _subPanels->OnCommissionCompleted(data); }

bool MainStateHandler::IsSubPanelOpen() const { return _subPanels->IsOpen(); }
bool MainStateHandler::IsMentalBreakPending() const { return _subPanels->IsMentalBreakPending(); }
ISubPanelHandler* MainStateHandler::CurrentSubHandler() const { return _subPanels->CurrentHandler(); }
std::optional<SubPanelKind> MainStateHandler::CurrentSubPanelKind() const { return _subPanels->CurrentKind(); }

// The office panel comes back over the piece still under the cursor.
void MainStateHandler::RefreshOfficePanelAfterSubPanel() {
    // The cursor subscription reports moves only, and the cursor may not have moved while a
    // sub-panel covered the screen. The current cell is therefore fed in by hand, through the same
    // path as a move, once the runner reports that all sub-panels are closed.
    if (_currentViewType.Value() != CameraViewType::Office) return;
    FieldManager* fields = CurrentFieldManager();
    OfficeTilemapManager* office = fields ? fields->GetOfficeTilemapManager() : nullptr;
    if (TileCursorPresenter* cursor = office ? office->GetTileCursorPresenter() : nullptr)
        OnOfficeCursorMoved(cursor->Model().CursorPosition().Value());
}

Task<> MainStateHandler::ShowAutoModeConfirmAsync(CancellationToken ct) {
    // Scoped to the whole question: the hold ends with the coroutine, whether the player answers,
    // the screen is left or something throws.
    const WorldTimeHold holdWorldTime;
    // One question at a time; while it is open nothing behind it acts.
    if (_askingAutoMode) co_return;
    const QuestionMark asked{_askingAutoMode, _liveness.Token()};
    try {
        const auto text = [](std::string_view key) { return LocalizationHelper::GetString("StringUITable", key); };
        auto bag = MakePanelParameter();
        bag->Set("title", text("オートモード確認"))
            .Set("message", text("オートモード有効確認説明"))
            .Set("confirmText", text("決定"))
            .Set("cancelText", text("キャンセル"));
        const bool confirmed = co_await AskConfirmAsync(bag, ct);
        // Auto mode receives a cancellation source of its own, not one linked to this entry, so
        // leaving the main screen does not by itself cancel it.
        if (confirmed) RuviAutoModeManager::Instance().StartAutoMode(std::make_unique<platform::CancellationTokenSource>());
    } catch (const platform::OperationCanceledException&) {
    }
}

// ---- clear screens ----

Task<> MainStateHandler::ShowClearPanelAfterFadeAsync(StoryEpisodeKey completedEpisode, CancellationToken ct) {
    try {
        // One frame is left for the entry that started this to finish before a clear screen opens
        // on top of it.
        co_await platform::DelayFrame(1, ct);
        co_await CheckAndShowClearPanelAsync(completedEpisode, ct);
    } catch (const platform::OperationCanceledException&) {
        // A cancelled clear screen means the main screen is ending, so the tutorial is not started
        // either. Any other failure is logged and the tutorial still gets its turn, so a broken
        // clear screen does not keep it from starting.
        co_return;
    } catch (...) {
        platform::Log::Error("The clear screen failed: {}", platform::DescribeError(std::current_exception()));
    }
    // Only now: a tutorial message must never meet a clear screen, nor start under one.
    if (!ct.IsCancellationRequested()) StartFirstTutorialAfter(completedEpisode);
}

Task<> MainStateHandler::CheckAndShowClearPanelAsync(StoryEpisodeKey completedEpisodeKey, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    std::shared_ptr<GameStorage> game = CurrentGame();
    std::shared_ptr<SystemStorage> system = game ? game->GetSystemStorage() : nullptr;
    if (!system) co_return;
    // Each clear screen appears once per game. Finishing Ep20 sets the story flag, and reading it
    // again finds the flag set and shows nothing. Ep25 goes by the game flag alone, whatever the
    // story flag says.
    if (completedEpisodeKey == StoryEpisodeKey::Ep20 && !system->IsStoryClear().Value()) {
        // The flag is set before the screen is shown, so a clear screen cut short by an exit still
        // counts as seen.
        system->SetStoryClear(true);
        co_await ShowClearPanelAsync(ClearType::Story, ct);
    } else if (completedEpisodeKey == StoryEpisodeKey::Ep25 && !system->IsGameClear().Value()) {
        system->SetGameClear(true);
        co_await ShowClearPanelAsync(ClearType::Game, ct);
    }
}

Task<> MainStateHandler::ShowClearPanelAsync(ClearType clearType, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // The player's own pause survives the clear screen.
    co_await _subPanels->ShowUngatedAsync(std::make_shared<ClearPanelHandler>(clearType), ct);
}

}  // namespace game
