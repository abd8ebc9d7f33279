/*
 * Sets up the animation viewer and draws it. Open builds the canvas with its panel, then an entry
 * object whose Awake joins a new model and the panel in a presenter. Draw is static and works from
 * the active scene alone, painting the world sprites first and the UI over them.
 */
#include "ResidentAnimationTest/ResidentAnimationTestSceneEntryPoint.h"

#include "GameInputs/InputProvider.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/WorldRenderer.h"
#include "ResidentAnimationTest/ResidentAnimationTestPanelModel.h"
#include "ResidentAnimationTest/ResidentAnimationTestPanelPresenter.h"
#include "ResidentAnimationTest/ResidentAnimationTestPanelView.h"

namespace game {

ResidentAnimationTestSceneEntryPoint* ResidentAnimationTestSceneEntryPoint::Open() {
    platform::GameObject* canvas = platform::UIFactory::CreateCanvas("ResidentAnimationTestCanvas", 0);
    ResidentAnimationTestPanelView* view = ResidentAnimationTestPanelView::Build(canvas);
    platform::UIFactory::CreateEventSystem(InputProvider::Instance());
    platform::GameObject* entry = platform::GameObject::Create("ResidentAnimationTestSceneEntryPoint");
    // Awake passes the view to the presenter, so the object stays inactive until the pointer is
    // set; otherwise the presenter could be built with a null view.
    entry->SetActive(false);
    auto* point = entry->AddComponent<ResidentAnimationTestSceneEntryPoint>();
    point->_animationTestPanelView = view;
    entry->SetActive(true);
    return point;
}

void ResidentAnimationTestSceneEntryPoint::Draw(platform::IRenderer& renderer) {
    // The figure stands at the origin, shown large on the right of the panel.
    static platform::Camera2D camera;
    camera.position = {-1.0f, 0.5f, -10.0f};
    camera.orthographicSize = 0.9f;
    camera.SetScreenSize(renderer.OutputSize());
    platform::WorldScene scene;
    platform::SceneManager::Instance().ForEachObject([&scene](platform::GameObject& object) {
        // Objects waiting to be destroyed are left out, so a figure that was just replaced is not
        // drawn beside the new one.
        if (!object.IsPendingDestroy() && object.ActiveInHierarchy())
            if (auto* sprite = object.GetComponent<platform::SpriteRenderer>()) scene.sprites.push_back(sprite);
        return true;
    });
    // Static so that the buffer is reused from frame to frame.
    static std::vector<platform::WorldDrawItem> scratch;
    platform::WorldRenderer::Render(renderer, camera, scene, scratch);
    platform::UIRenderer::Draw(renderer);
}

void ResidentAnimationTestSceneEntryPoint::Awake() {
    _animationTestPanelPresenter = std::make_unique<ResidentAnimationTestPanelPresenter>(
        std::make_shared<ResidentAnimationTestPanelModel>(), _animationTestPanelView);
}

void ResidentAnimationTestSceneEntryPoint::OnDestroy() { _animationTestPanelPresenter.reset(); }

}  // namespace game
