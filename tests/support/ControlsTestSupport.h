#pragma once

#include "support/Game/PanelViewTestSupport.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"

namespace game::testing {

// Controls on a real layer: the event system is fed by hand (pointer, UI navigation), the input
// provider by a keyboard (navigate, submit, cancel), and a mouse device is there for what reads
// the mouse directly.
class ControlsFixture : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        mouse = &platform::InputSystem::Instance().AddDevice<platform::Mouse>();
        layer = &canvases[2]->GetGameObject();
    }
    void TearDown() override {
        mouse = nullptr;
        PanelViewFixture::TearDown();
    }

    platform::Vector2 CentreOf(platform::GameObject& object) {
        platform::Canvas::ForceUpdateCanvases();
        const platform::RectF r = platform::UIFactory::Rect(object).ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The pointer and the mouse both over a point, then a press (and release) of the left button,
    // seen by the event system and by whatever reads the mouse.
    void MouseTo(platform::Vector2 point) {
        pointer.pointerPosition = point;
        mouse->QueueMotion(point, {});
        Frame();
    }
    void MouseDown() {
        mouse->QueueButton(platform::MouseButton::Left, true);
        pointer.Press();
        Frame();
    }
    void MouseUp() {
        mouse->QueueButton(platform::MouseButton::Left, false);
        pointer.Release();
        Frame();
    }
    void MouseClick(platform::Vector2 point) {
        MouseTo(point);
        MouseDown();
        MouseUp();
    }
    // Keys pressed through the input provider, a few frames apart so that its 5-frame and
    // 150 ms gates are open again.
    void Key(const char* key) {
        Tap(key);
        Frames(10);
    }

    platform::Mouse* mouse = nullptr;
    platform::GameObject* layer = nullptr;
};

}  // namespace game::testing
