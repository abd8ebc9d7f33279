/*
 * Brings the game scene to life: it holds the canvases weakly, hands them to the panel manager,
 * and gives the flow its state handlers before starting it. The setters must have run before
 * Start, which reads the frame rate and the canvases once. The object's destroy token goes to the
 * flow's initialization and to its start, tying both to this object's lifetime. On destruction the
 * flow is disposed unless it is returning to the title.
 */
#include "Manager/GameManager.h"

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "GameFlow/StateHandlers/LoadingStateHandler.h"
#include "GameFlow/StateHandlers/MainStateHandler.h"
#include "GameFlow/StateHandlers/BuildingStateHandler.h"
#include "GameFlow/StateHandlers/SplashStateHandler.h"
#include "GameFlow/StateHandlers/StoryStageStateHandler.h"
#include "GameFlow/StateHandlers/StreamingStateHandler.h"
#include "GameFlow/StateHandlers/TitleStateHandler.h"
#include "GameFlow/StateHandlers/TutorialStageStateHandler.h"
#include "GameFlow/SubPanelHandlers/StoryPanelHandler.h"
#include "GameFlow/SubPanelRegistry.h"
#include "Platform/Async/Forget.h"
#include "Platform/Screen/Screen.h"
#include "Platform/UI/Canvas.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/SplashPanel/SplashPanelTemplate.h"
#include "GameFlow/SubPanelHandlers/StreamingSettingPanelHandler.h"

namespace game {

namespace {

// A null canvas becomes an empty reference, which ValidateCanvases later reports as missing.
platform::WeakRef<platform::Canvas> RefOf(platform::Canvas* canvas) {
    return canvas ? canvas->Ref<platform::Canvas>() : platform::WeakRef<platform::Canvas>();
}

}  // namespace

void GameManager::SetCanvases(platform::Canvas* mainCanvas, platform::Canvas* mainCoverCanvas,
                              platform::Canvas* popupCanvas, platform::Canvas* loadingCanvas,
                              platform::Canvas* transitionCanvas) {
    _mainCanvas = RefOf(mainCanvas);
    _mainCoverCanvas = RefOf(mainCoverCanvas);
    _popupCanvas = RefOf(popupCanvas);
    _loadingCanvas = RefOf(loadingCanvas);
    _transitionCanvas = RefOf(transitionCanvas);
}

bool GameManager::ValidateCanvases() const {
    // The references are weak, so this is false when a canvas was never set and also when one has
    // since been destroyed.
    return _mainCanvas && _mainCoverCanvas && _popupCanvas && _loadingCanvas && _transitionCanvas;
}

std::vector<std::shared_ptr<IStateHandler>> GameManager::CreateStateHandlers() {
    // StoryStage, Main, Building and Streaming join in their places here.
    StreamingSettingPanelHandler::RegisterSubPanel();
    // Every call builds new handlers, so no handler object is shared between two loads of the
    // scene.
    return {
        std::make_shared<SplashStateHandler>(SplashPanelTemplate::DefaultSplashData()),
        std::make_shared<InitializeStateHandler>(),
        std::make_shared<TitleStateHandler>(),
        std::make_shared<LoadingStateHandler>(),
        std::make_shared<StoryStageStateHandler>(),
        std::make_shared<TutorialStageStateHandler>(),
        std::make_shared<MainStateHandler>(),
        std::make_shared<StreamingStateHandler>(),
        std::make_shared<BuildingStateHandler>(),
    };
}

void GameManager::Start() {
    platform::Screen::Instance().SetTargetFrameRate(_targetFrameRate);
    // With any canvas missing the start ends here: the frame rate is set, but no manager is set up
    // and the flow does not start.
    if (!ValidateCanvases()) return;
    // The order matters: the flow is initialized first, then receives its handlers, and is started
    // last, when it can find a handler for the states it enters.
    InitializeManagers();
    RegisterStateHandlers();
    platform::Forget(StartRoutineAsync());
}

void GameManager::OnDestroy() {
    GameFlowManager* flow = GameFlowManager::ExistingInstance();
    // During a return to title the flow outlives this object, so destroying the old scene must not
    // dispose it.
    if (flow && !flow->IsReturningToTitle()) flow->Dispose();
}

void GameManager::InitializeManagers() {
    GameFlowManager::Instance().Initialize(GetCancellationTokenOnDestroy());
    // The panel manager may be absent; the flow is still set up and started then.
    if (PanelManager* panels = PanelManager::Instance())
        panels->SetupCanvases(_mainCanvas.Get(), _mainCoverCanvas.Get(), _popupCanvas.Get(), _loadingCanvas.Get(),
                              _transitionCanvas.Get());
    // Registers a factory rather than a handler, so each call of it makes a new story panel
    // handler.
    SubPanelRegistry::Instance().Register(SubPanelKind::Story, [] { return std::make_shared<StoryPanelHandler>(); });
}

void GameManager::RegisterStateHandlers() { GameFlowManager::Instance().RegisterHandlers(CreateStateHandlers()); }

platform::Task<> GameManager::StartRoutineAsync() {
    // A cancellation (this object destroyed while the flow starts) ends it quietly; any other
    // error is logged by the detached task's root.
    co_await GameFlowManager::Instance().StartGameAsync(GetCancellationTokenOnDestroy());
}

}  // namespace game
