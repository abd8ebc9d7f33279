#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Platform/Input/InputActionAsset.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIFactory.h"
#include "support/InputTestDevices.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

// Navigation as the game binds it: arrow keys through a 2D composite, the pad's d-pad and stick.
constexpr const char* kNavigationSet = R"json({
  "name": "Navigation",
  "maps": [{
    "name": "UI", "id": "ui",
    "actions": [{"name": "Navigate", "type": "PassThrough", "id": "n", "expectedControlType": "Vector2"}],
    "bindings": [
      {"id": "b1", "path": "<Gamepad>/dpad", "action": "Navigate"},
      {"id": "b2", "path": "<Gamepad>/leftStick", "action": "Navigate"},
      {"id": "b3", "name": "Keyboard", "path": "2DVector", "action": "Navigate", "isComposite": true},
      {"id": "b4", "name": "up", "path": "<Keyboard>/upArrow", "action": "Navigate", "isPartOfComposite": true},
      {"id": "b5", "name": "down", "path": "<Keyboard>/downArrow", "action": "Navigate", "isPartOfComposite": true},
      {"id": "b6", "name": "left", "path": "<Keyboard>/leftArrow", "action": "Navigate", "isPartOfComposite": true},
      {"id": "b7", "name": "right", "path": "<Keyboard>/rightArrow", "action": "Navigate", "isPartOfComposite": true}
    ]
  }]
})json";

// What the game's input hub hands the event system: the held navigation value of the action, the
// mouse as the pointer.
class ActionInput final : public IUIInputSource {
public:
    ActionInput(InputAction& navigate, Mouse& mouse) : _navigate(navigate), _mouse(mouse) {}
    bool HasPointer() const override { return true; }
    Vector2 PointerPosition() const override { return _mouse.Position(); }
    PointerButtonState Button(PointerButton) const override { return {}; }
    Vector2 ScrollDelta() const override { return {}; }
    Vector2 NavigateVector() const override { return _navigate.ReadValueVector2(); }
    bool SubmitPressed() const override { return false; }
    bool CancelPressed() const override { return false; }

private:
    InputAction& _navigate;
    Mouse& _mouse;
};

// A column of three buttons, A over B over C, selected from the keyboard and the pad; the frame loop
// runs the input update and the event system as the game's loop does.
class KeyNavigationTest : public UIFixture {
public:
    void SetUp() override {
        UIFixture::SetUp();
        devices = std::make_unique<test::InputTestDevices>();
        keyboard = &devices->AddKeyboard();
        mouse = &devices->AddMouse();
        pad = &devices->AddGamepad("Xbox Controller", GamepadFamily::XInput);
        asset = InputActionAsset::FromJson(kNavigationSet, devices->system);
        asset->Enable();
        input = std::make_unique<ActionInput>(*asset->FindAction("Navigate", true), *mouse);
        system = UIFactory::CreateEventSystem(input.get());
        GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
        for (int i = 0; i < 3; ++i) {
            const std::string name(1, static_cast<char>('A' + i));
            platform::Button* b = UIFactory::CreateButton(canvas, name, name);
            UIFactory::Rect(b->GetGameObject()).SetAnchoredPosition({0.0f, (1 - i) * 150.0f});
            buttons[name] = b;
        }
        system->SetSelectedGameObject(&buttons["A"]->GetGameObject());
        Frames(2);
    }
    void TearDown() override {
        for (auto& [name, b] : buttons) GameObject::DestroyImmediate(&b->GetGameObject());
        GameObject::DestroyImmediate(&system->GetGameObject());
        asset->Disable();
        asset.reset();
        devices.reset();
        UIFixture::TearDown();
    }
    std::string Selected() const {
        GameObject* o = system->CurrentSelectedGameObject();
        return o ? o->Name() : "-";
    }
    Vector2 CentreOf(const std::string& name) {
        Canvas::ForceUpdateCanvases();
        const RectF r = UIFactory::Rect(buttons[name]->GetGameObject()).ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    std::unique_ptr<test::InputTestDevices> devices;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Gamepad* pad = nullptr;
    std::unique_ptr<InputActionAsset> asset;
    std::unique_ptr<ActionInput> input;
    EventSystem* system = nullptr;
    std::map<std::string, platform::Button*> buttons;
};

struct PressCase {
    const char* what;
    std::function<void(KeyNavigationTest&)> press;  // queues the press; the test then runs the frames
    const char* selected;                           // after the press and a few quiet frames
};

// Every press moves the selection once, however short it is against the frame: a tap whose press
// and release arrive between two frames (a quick finger, or a frame that took long) included, and
// from the very first key press after start.
TEST_F(KeyNavigationTest, EveryPressMovesTheSelectionOnceHoweverShort) {
    const PressCase cases[] = {
        {"key held over frames",
         [](KeyNavigationTest& t) {
             t.keyboard->QueueKey("downArrow", true);
             Frames(3);
             t.keyboard->QueueKey("downArrow", false);
         },
         "B"},
        {"key tapped inside one frame",
         [](KeyNavigationTest& t) {
             t.keyboard->QueueKey("downArrow", true);
             t.keyboard->QueueKey("downArrow", false);
         },
         "B"},
        {"two taps inside one frame",
         [](KeyNavigationTest& t) {
             for (int i = 0; i < 2; ++i) {
                 t.keyboard->QueueKey("downArrow", true);
                 t.keyboard->QueueKey("downArrow", false);
             }
         },
         "C"},
        {"pad d-pad tapped inside one frame",
         [](KeyNavigationTest& t) {
             t.pad->QueueButton(GamepadButton::DpadDown, true);
             t.pad->QueueButton(GamepadButton::DpadDown, false);
         },
         "B"},
        {"stick flicked inside one frame",
         [](KeyNavigationTest& t) {
             t.pad->QueueStick(GamepadStick::Left, {0.0f, -1.0f});
             t.pad->QueueStick(GamepadStick::Left, {0.0f, 0.0f});
         },
         "B"},
        {"key tapped while the pointer rests on the selected button",
         [](KeyNavigationTest& t) {
             t.mouse->QueueMotion(t.CentreOf("A"), {});
             Frames(3);
             t.keyboard->QueueKey("downArrow", true);
             Frames(2);
             t.keyboard->QueueKey("downArrow", false);
         },
         "B"},
        {"pad pressed while the pointer rests on another button",
         [](KeyNavigationTest& t) {
             t.mouse->QueueMotion(t.CentreOf("C"), {});
             Frames(3);
             t.pad->QueueButton(GamepadButton::DpadDown, true);
             t.pad->QueueButton(GamepadButton::DpadDown, false);
         },
         "B"},
    };
    for (const PressCase& c : cases) {
        system->SetSelectedGameObject(&buttons["A"]->GetGameObject());
        Frames(2);
        c.press(*this);
        Frames(5);
        EXPECT_EQ(Selected(), c.selected) << c.what;
        EXPECT_EQ(input->NavigateVector(), (Vector2{})) << c.what << ": the press was let go";
    }
}

// The devices themselves: a press and its release queued for one update are seen in two, in order,
// while a control that turns once per update is applied at once.
TEST(InputDeviceUpdates, AControlTurnsAtMostOncePerUpdate) {
    test::InputTestDevices devices;
    Keyboard& keyboard = devices.AddKeyboard();
    keyboard.QueueKey("a", true);
    keyboard.QueueKey("a", false);
    keyboard.QueueKey("a", true);
    keyboard.QueueKey("b", true);  // after the held-back turn of "a": keeps its place behind it
    devices.Frame();
    EXPECT_TRUE(keyboard.IsPressed("a"));
    EXPECT_TRUE(keyboard.WasPressedThisFrame("a"));
    EXPECT_FALSE(keyboard.IsPressed("b"));
    devices.Frame();
    EXPECT_FALSE(keyboard.IsPressed("a"));
    EXPECT_TRUE(keyboard.WasReleasedThisFrame(keyboard.FindControl("a")));
    devices.Frame();
    EXPECT_TRUE(keyboard.WasPressedThisFrame("a"));
    EXPECT_TRUE(keyboard.IsPressed("b"));
    EXPECT_EQ(devices.system.QueuedEventCount(), 0u);

    // Held keys let go at once; other keys never wait on them.
    keyboard.QueueKey("a", false);
    keyboard.QueueKey("b", false);
    keyboard.QueueKey("c", true);
    devices.Frame();
    EXPECT_FALSE(keyboard.IsPressed("a"));
    EXPECT_FALSE(keyboard.IsPressed("b"));
    EXPECT_TRUE(keyboard.IsPressed("c"));
    EXPECT_EQ(devices.system.QueuedEventCount(), 0u);
}

}  // namespace
}  // namespace game::testing
