#include "Bootstrap/GameSceneRegistration.h"

#include <array>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSingletons.h"
#include "GameInputs/InputProvider.h"
#include "Manager/GameManager.h"
#include "Platform/App/Application.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIFactory.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelManager.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Ruvi/RuviFigure.h"
#include "Ruvi/RuviRenderCamera.h"
#include "World/WorldController.h"
#include "Wander/WanderResidentManager.h"

namespace game {

namespace {

// The five layers every panel is shown on, handed to the panel manager on each load.
std::array<platform::Canvas*, CanvasTypeCount> CreateGameSceneCanvases() {
    static constexpr std::array<const char*, CanvasTypeCount> names{"MainCanvas", "MainCoverCanvas", "PopUpCanvas",
                                                                      "LoadingCanvas", "TransitionCanvas"};
    std::array<platform::Canvas*, CanvasTypeCount> canvases{};
    for (int i = 0; i < CanvasTypeCount; ++i) {
        auto* object = platform::UIFactory::CreateCanvas(names[static_cast<std::size_t>(i)],
                                                         SortingOrderOf(static_cast<CanvasType>(i)));
        canvases[static_cast<std::size_t>(i)] = object->GetComponent<platform::Canvas>();
    }
    if (PanelManager* panels = PanelManager::Instance())
        panels->SetupCanvases(canvases[0], canvases[1], canvases[2], canvases[3], canvases[4]);
    return canvases;
}

void BuildGameScene() {
    // The root every object of the game scene hangs under.
    platform::GameObject::Create("Game");

    const std::array<platform::Canvas*, CanvasTypeCount> canvases = CreateGameSceneCanvases();

    // The town and the office: built once a game is loaded, drawn under every panel.
    WorldController* world = platform::GameObject::Create("World")->AddComponent<WorldController>();
    // She walks the fields the world builds.
    RuviCharacterManager::AddToWorld(*world);
    // Her figure on the fields and the camera that follows her for the camera window.
    RuviFigure::AddToWorld(*world);
    // The town's residents live in its houses and wander its streets.
    WanderResidentManager::AddToWorld(*world);
    // Pointer, keys and pads reach the UI through the input provider's actions.
    platform::UIFactory::CreateEventSystem(InputProvider::Instance());

    // The boot object starts the flow once the scene is up.
    auto* boot = platform::GameObject::Create("GameManager")->AddComponent<GameManager>();
    boot->SetCanvases(canvases[0], canvases[1], canvases[2], canvases[3], canvases[4]);
}

// The world through the main camera, then the panels over it.
void DrawGameFrame(platform::IRenderer& renderer) {
    if (WorldController* world = WorldController::Instance(); world && world->IsInitialized()) world->Render(renderer);
    // Her camera's picture, before the camera window shows it.
    RuviRenderCamera::RenderCurrent(renderer);
    platform::UIRenderer::Draw(renderer);
}

}  // namespace

void BuildScreensWithoutGameScene() {
    PanelManager* panels = PanelManager::Instance();
    if (!panels || panels->GetCanvas(CanvasType::Main)) return;
    CreateGameSceneCanvases();
    platform::UIFactory::CreateEventSystem(InputProvider::Instance());
}

void RegisterGameScene() {
    // Before the scene can start a game, the data layer must know who serves it from above.
    InstallGameServices();
    static bool templatesRegistered = false;
    if (!templatesRegistered) {
        CommonPanelTemplates::RegisterAll();
        templatesRegistered = true;
    }
    platform::SceneManager::Instance().RegisterScene(BootstrapLoader::GameSceneAddress, BuildGameScene);
    platform::Application::Instance().SetRenderCallback(DrawGameFrame);
}

}  // namespace game
