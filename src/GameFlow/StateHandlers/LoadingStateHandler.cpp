/*
 * Takes the player from the title into a running game and undoes the attempt when it breaks off.
 * EnterAsync drives it all: it fades the music, lets LoadAsync show the panel and run the phases
 * for the start type, then has DetermineNextStateAsync open the story stage or the main screen.
 * The phases go one after another through LoadingPhaseRunner, which moves the bar. A private token
 * linked to the caller's covers the loading, while the caller's own token covers the moves to
 * another state. A failed load clears the screen and the world before the title comes back.
 */
#include "GameFlow/StateHandlers/LoadingStateHandler.h"

#include "Tutorial/TutorialManager.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

#include "GameFlow/GameBGMManager.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Async/FrameLoop.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Log.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Save/SaveDataException.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/ConfirmPanel/ConfirmDialog.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"
#include "World/WorldController.h"
#include "World/WorldManager.h"

namespace game {

namespace {

// Throws instead of returning null, so a missing store inside a phase ends up in EnterAsync's
// failure path like any other loading error.
SaveDataStore& Saves() {
    GameStore* store = GameStore::ExistingInstance();
    if (!store || !store->Save) throw std::logic_error("no save data store to load a game with");
    return *store->Save;
}

// The notice of a failed loading: one button, answered by confirm or cancel alike.
platform::Task<> ShowLoadFailedNoticeAsync(std::string message, platform::CancellationToken ct) {
    auto bag = MakePanelParameter();
    bag->Set("title", LocalizationHelper::GetString("StringUITable", LoadingStateHandler::LoadFailedTitleKey))
        .Set("message", message)
        .Set("showCancelButton", false)
        .Set("allowCancelInput", true);
    co_await AskConfirmAsync(bag, ct);
}

}  // namespace

// These strings double as lookup keys: LoadingPhaseRunner::Show passes them through
// LocalizationHelper::UiText, so rewording one here also changes the key its translation is found
// by.
const char* LoadingStateHandler::MessageOf(LoadPhase phase) {
    switch (phase) {
        case LoadPhase::Initialize: return "Initializing...";
        case LoadPhase::CreateWorld: return "Creating World...";
        case LoadPhase::LoadSaveData: return "Loading Save Data...";
        case LoadPhase::LoadMap: return "Loading Map...";
        case LoadPhase::LoadResources: return "Loading Resources...";
        case LoadPhase::Complete: return "Complete!";
    }
    return "Loading...";
}

platform::Task<> LoadingStateHandler::EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // An entry without an exit before it still holds the earlier source; cancelling it stops that
    // load before the new one starts.
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    _cts.emplace(platform::CancellationTokenSource::CreateLinked(ct));
    // Kept as a local copy because ExitAsync and Dispose reset _cts while this coroutine may be
    // suspended.
    const platform::CancellationToken token = _cts->Token();

    // C++ forbids co_await inside a catch handler, so the exception is stored here and the awaited
    // cleanup runs after the try block.
    std::exception_ptr failure;
    bool cancelled = false;
    try {
        co_await FadeOutMusicAsync(token);
        GameBGMManager::Instance().ResetCurrentBGMPath();
        co_await LoadAsync(context, token);
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Nothing may stay over the title: the panel goes, with the fade that covered the way in.
        co_await ClearScreenAsync();
        // A world built before the failure goes too: the next new game builds its own.
        if (WorldController* built = WorldController::ExistingInstance(); built && built->IsInitialized()) built->Cleanup();
        if (WorldManager* world = WorldManager::ExistingInstance()) world->UnloadWorld();
        // A cancelled load goes back to the caller as a cancellation, with the screen and world
        // already cleared but without a title transition or a notice.
        if (cancelled) std::rethrow_exception(failure);
        // The reason is for the log; the player reads the notice in the chosen language.
        platform::Log::Error("Loading the game failed: {}", platform::DescribeError(failure));
        // Waits on ct, not on token: ExitAsync cancels the private source, so leaving this state
        // would otherwise cut off its own way back to the title.
        co_await ReturnToTitleWithNoticeAsync(LocalizationHelper::UiText(LoadFailedMessageKey), ct);
        co_return;
    }

    // Read only when the hand-over is cancelled. If the flow still reports Loading by then, no
    // other state has taken over and the panel and fade are removed here; otherwise they are left
    // to the new state. Other exceptions pass straight through.
    bool handedOn = true;
    try {
        co_await DetermineNextStateAsync(context, ct);
    } catch (const platform::OperationCanceledException&) {
        // Stopped before the next state took the screen over: this state still owns what covers it.
        handedOn = GameFlowManager::Instance().CurrentState() != GameState::Loading;
        failure = std::current_exception();
    }
    if (failure) {
        if (!handedOn) co_await ClearScreenAsync();
        std::rethrow_exception(failure);
    }
}

// A token that is already cancelled throws before anything is touched, so the running load and the
// panel reference stay as they were.
platform::Task<> LoadingStateHandler::ExitAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    // The panel stays: the next state or the choice of it takes it down.
    _loadingView.Reset();
    co_return;
}

void LoadingStateHandler::Dispose() {
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    _loadingView.Reset();
}

// Waits for whichever comes first, the fade's callback or a deadline. When the deadline wins, the
// method returns normally and the callback may still stop the music later.
platform::Task<> LoadingStateHandler::FadeOutMusicAsync(platform::CancellationToken ct) {
    auto& audio = platform::AudioManager::Instance();
    // With no music playing the player may never report a fade's end, so there is none to wait for.
    if (!audio.HasMusicPlayer() || !audio.IsBgmPlaying()) co_return;
    // Shared between the callback and the wait, because the callback can run after this coroutine
    // has ended by deadline or cancellation.
    auto done = std::make_shared<bool>(false);
    audio.FadeOutBgm(MusicFadeSeconds, [done] {
        auto& player = platform::AudioManager::Instance();
        if (player.HasMusicPlayer()) player.StopBgm();
        *done = true;
    });
    // Covers a fade that reports its end from within the call itself; there is nothing left to
    // wait for.
    if (*done) co_return;
    // The fade's 0.5 seconds plus a margin of 1.0: a fade begun at 10.0 is waited for until 11.5
    // at the latest.
    const double deadline = platform::FrameLoop::Instance().UnscaledTime() + MusicFadeSeconds + MusicFadeWaitMargin;
    // Named first: a capturing lambda made inside the awaited expression is not destroyed safely.
    std::function<bool()> finished = [done, deadline] {
        return *done || platform::FrameLoop::Instance().UnscaledTime() >= deadline;
    };
    bool cancelled = false;
    try {
        co_await platform::WaitUntil(std::move(finished), ct);
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
    }
    if (cancelled) {
        // Nobody waits for the fade any more, so the track is stopped outright. The exception
        // thrown next tells EnterAsync that this was a cancellation.
        if (audio.HasMusicPlayer()) audio.StopBgm();
        throw platform::OperationCanceledException();
    }
}

platform::Task<> LoadingStateHandler::LoadAsync(GameStateContextPtr context, platform::CancellationToken ct) {
    // The panel goes up before the global fade is lifted, so the player sees the panel and not the
    // bare scene.
    LoadingPanelView* view = co_await PanelManager::Instance()->ShowPanelAsync<LoadingPanelView>(
        LoadingPanelName, PanelCatalog::TemplateAddress(LoadingPanelName), CanvasType::Loading, ct);
    // Without a view the reference stays empty; the progress calls then do nothing and the loading
    // itself goes on.
    _loadingView = view ? view->Ref<LoadingPanelView>() : platform::WeakRef<LoadingPanelView>();

    if (context && context->TransitionConfig && context->TransitionConfig->FadeLayer == FadeLayer::Global)
        co_await TransitionService::Instance().FadeInAsync(context->TransitionConfig, ct);

    // A missing context counts as None. None runs no phase, and DetermineNextStateAsync then leads
    // to the main screen.
    const GameStartType startType = context ? context->StartType : GameStartType::None;
    if (startType == GameStartType::NewGame) {
        co_await LoadNewGameAsync(ct);
    } else if (startType == GameStartType::Continue) {
        co_await LoadContinueGameAsync(context->SaveSlot, ct);
    }
}

// Both start types call this after the storage has been created or loaded. Without the static
// tables the title map is simply empty and both managers are still set up.
void LoadingStateHandler::InitializeGameWatchers() {
    SaveDataStore& saves = Saves();
    // Built afresh for every loading: the achievements' names to their titles' text keys.
    std::map<GameAchievementName, std::string> titleKeys;
    if (GameStore* store = GameStore::ExistingInstance(); store && store->Static)
        for (const auto& [name, achievement] : store->Static->GameAchievementDataDictionary())
            titleKeys[name] = achievement.TitleKey;
    saves.InitializeUnlockManager(std::move(titleKeys));
    saves.InitializeAutoSaveManager();
}

platform::Task<> LoadingStateHandler::LoadNewGameAsync(platform::CancellationToken ct) {
    // Named first: function objects made inside an awaited expression are not destroyed safely.
    Work initialize = [](platform::CancellationToken token) -> platform::Task<> {
        Saves().InitializeGameStorageData();
        InitializeGameWatchers();
        RuviActionManager& ruvi = RuviActionManager::Instance();
        ruvi.ResetState();
        ruvi.ReinitializeSubscriptions();
        co_await platform::Yield(token);
    };
    Work createWorld = [](platform::CancellationToken token) -> platform::Task<> {
        co_await WorldManager::Instance().CreateNewWorldAsync(token);
    };
    Work loadMap = [this](platform::CancellationToken token) { return InitializeWorldControllerAsync(token); };
    Work resources = [this](platform::CancellationToken token) { return PreloadTutorialAsync(token); };
    // Each share starts where the one before it ended, so the bar does not jump back. Within a
    // share it creeps by 0.01 every 0.3 seconds up to 0.01 short of the end: the map phase goes
    // from 0.4 to 0.79 in about 39 steps, near 12 seconds, and waits there if the work takes
    // longer.
    co_await RunPhaseWithProgressAsync(LoadPhase::Initialize, 0.0f, 0.2f, std::move(initialize), ct);
    co_await RunPhaseWithProgressAsync(LoadPhase::CreateWorld, 0.2f, 0.4f, std::move(createWorld), ct);
    co_await RunPhaseWithProgressAsync(LoadPhase::LoadMap, 0.4f, 0.8f, std::move(loadMap), ct);
    co_await RunPhaseWithProgressAsync(LoadPhase::LoadResources, 0.8f, 1.0f, std::move(resources), ct);
    UpdateProgress(LoadPhase::Complete, 1.0f);
    co_await platform::Delay(CompleteHold, ct);
}

platform::Task<> LoadingStateHandler::LoadContinueGameAsync(int saveSlot, platform::CancellationToken ct) {
    Work initialize = [](platform::CancellationToken token) -> platform::Task<> { co_await platform::Yield(token); };
    Work loadSave = [saveSlot](platform::CancellationToken token) -> platform::Task<> {
        const bool loaded = co_await Saves().LoadGameStorage(saveSlot, token);
        // A plain false from the store becomes an exception, which is what stops the remaining
        // phases and brings up the notice.
        if (!loaded) throw SaveDataException::FailedToLoad(saveSlot);
        InitializeGameWatchers();
        RuviActionManager& ruvi = RuviActionManager::Instance();
        // The reset comes before the restore, or it would wipe the state just read from the slot.
        // The new game has no such state and skips the restore.
        ruvi.ResetState();
        ruvi.RestoreStateFromStorage();
        ruvi.ReinitializeSubscriptions();
    };
    Work loadMap = [this](platform::CancellationToken token) { return InitializeWorldControllerAsync(token); };
    Work resources = [this](platform::CancellationToken token) { return PreloadTutorialAsync(token); };
    co_await RunPhaseWithProgressAsync(LoadPhase::Initialize, 0.0f, 0.2f, std::move(initialize), ct);
    co_await RunPhaseWithProgressAsync(LoadPhase::LoadSaveData, 0.2f, 0.4f, std::move(loadSave), ct);
    co_await RunPhaseWithProgressAsync(LoadPhase::LoadMap, 0.4f, 0.8f, std::move(loadMap), ct);
    co_await RunPhaseWithProgressAsync(LoadPhase::LoadResources, 0.8f, 1.0f, std::move(resources), ct);
    UpdateProgress(LoadPhase::Complete, 1.0f);
    co_await platform::Delay(CompleteHold, ct);
}

platform::Task<> LoadingStateHandler::RunPhaseWithProgressAsync(LoadPhase phase, float startProgress, float endProgress, Work work,
                                              platform::CancellationToken ct) {
    // The runner takes the view reference and the message by value, so a phase under way does not
    // depend on _loadingView after ExitAsync resets it.
    return LoadingPhaseRunner::RunAsync(_loadingView, MessageOf(phase), startProgress, endProgress, std::move(work), ct);
}

void LoadingStateHandler::UpdateProgress(LoadPhase phase, float progress) {
    LoadingPhaseRunner::Show(_loadingView, MessageOf(phase), progress);
}

platform::Task<> LoadingStateHandler::InitializeWorldControllerAsync(platform::CancellationToken ct) {
    if (_works.InitializeWorldController) {
        // A local copy keeps the function object alive in this coroutine's frame for the whole
        // await.
        Work work = _works.InitializeWorldController;
        co_await work(ct);
        co_return;
    }
    // A scene without a world (tests of the flow alone) loads without one.
    if (WorldController* world = WorldController::Instance()) co_await world->InitializeAsync(ct);
}

platform::Task<> LoadingStateHandler::PreloadTutorialAsync(platform::CancellationToken ct) {
    if (_works.PreloadTutorial) {
        Work work = _works.PreloadTutorial;
        co_await work(ct);
        co_return;
    }
    // Without a tutorial manager the phase ends at once and the bar still reaches its end.
    if (TutorialManager* tutorial = TutorialManager::Instance()) co_await tutorial->PreloadAsync(FirstTutorialKey, ct);
}

platform::Task<> LoadingStateHandler::DetermineNextStateAsync(GameStateContextPtr context,
                                                             platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    GameFlowManager& flow = GameFlowManager::Instance();
    if (context && context->StartType == GameStartType::NewGame) {
        // The story stage takes the loading panel down itself, once its own screen is ready.
        co_await flow.ShowStoryStageAsync(StoryEpisodeKey::Ep01, ct);
        co_return;
    }
    // On this path the panel is taken down before the main screen is asked for.
    co_await PanelManager::Instance()->DestroyPanelAsync(LoadingPanelName, ct);
    co_await flow.GoToMainAsync(false, nullptr, ct);
}

platform::Task<> LoadingStateHandler::ClearScreenAsync() {
    _loadingView.Reset();
    try {
        PanelManager* panels = PanelManager::ExistingInstance();
        // The empty token lets the removal run after the load's token was cancelled. An error is
        // logged and swallowed, so the fade is still uncovered below and the caller's original
        // failure is not replaced.
        if (panels && panels->HasPanel(LoadingPanelName)) co_await panels->DestroyPanelAsync(LoadingPanelName, {});
    } catch (...) {
        platform::Log::Error("Loading: the loading panel could not be removed: {}",
                             platform::DescribeError(std::current_exception()));
    }
    if (TransitionService* fades = TransitionService::ExistingInstance()) fades->UncoverImmediately(FadeLayer::Global);
}

platform::Task<> LoadingStateHandler::ReturnToTitleWithNoticeAsync(std::string message,
                                                                  platform::CancellationToken ct) {
    // The notice gets the application's token because it outlives this state's entry, which the
    // transition to the title brings to an end.
    GameFlowManager& flow = GameFlowManager::Instance();
    co_await flow.TransitionAsync(GameState::Title, nullptr, nullptr, ct);
    // Shown over the title and not waited for: the title takes input again as soon as it closes.
    platform::Forget(ShowLoadFailedNoticeAsync(std::move(message), flow.ApplicationCancellationToken()));
}

}  // namespace game
