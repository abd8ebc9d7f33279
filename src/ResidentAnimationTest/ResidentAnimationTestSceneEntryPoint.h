#pragma once

#include <memory>

#include "Platform/Scene/Component.h"

namespace game::platform {
class IRenderer;
}

namespace game {

class ResidentAnimationTestPanelView;
class ResidentAnimationTestPanelPresenter;

// The animation viewer, a developer scene of its own that the game's flow never opens: it makes
// the panel's model and presenter when it starts and releases them when it ends.
class ResidentAnimationTestSceneEntryPoint : public platform::Component {
public:
    // The viewer's objects in the active scene, and its drawing: the figure, then the panel.
    static ResidentAnimationTestSceneEntryPoint* Open();
    static void Draw(platform::IRenderer& renderer);

    ResidentAnimationTestPanelView* _animationTestPanelView = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ResidentAnimationTestPanelPresenter> _animationTestPanelPresenter;
};

}  // namespace game
