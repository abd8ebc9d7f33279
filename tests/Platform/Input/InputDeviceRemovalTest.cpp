/*
 * Checks what actions report when an input device is removed while its controls are held. The
 * fixture loads one action set from JSON against the test device system, enables it and records
 * the notifications. Each test queues device input, runs a frame so that the actions take it up,
 * clears the recorder and only then removes a device, so what is recorded afterwards comes from
 * the removal. One test removes the device that holds an action, the other removes pads while
 * other devices still feed the same actions.
 */
#include "support/InputTestDevices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace game::platform;
using game::test::ActionRecorder;
using game::test::InputTestDevices;
using game::test::RecordedNotification;

namespace {

// One action of each kind a pulled device may be holding.
constexpr const char* kRemovalSet = R"json({
  "name": "Removal",
  "maps": [{
    "name": "M", "id": "m",
    "actions": [
      {"name": "Move", "type": "PassThrough", "id": "a1", "expectedControlType": "Vector2"},
      {"name": "Click", "type": "PassThrough", "id": "a2", "expectedControlType": "Button"},
      {"name": "Look", "type": "Value", "id": "a3", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Menu", "type": "Button", "id": "a4"},
      {"name": "Grab", "type": "Value", "id": "a5", "expectedControlType": "Vector2", "interactions": "Press"},
      {"name": "Drop", "type": "Value", "id": "a6", "expectedControlType": "Vector2", "interactions": "Press(behavior=1)"}
    ],
    "bindings": [
      {"id": "b1", "path": "<Gamepad>/dpad", "action": "Move"},
      {"id": "b2", "path": "<Gamepad>/leftStick", "action": "Move"},
      {"id": "b3", "name": "Keyboard", "path": "2DVector", "action": "Move", "isComposite": true},
      {"id": "b4", "name": "up", "path": "<Keyboard>/w", "action": "Move", "isPartOfComposite": true},
      {"id": "b5", "name": "down", "path": "<Keyboard>/s", "action": "Move", "isPartOfComposite": true},
      {"id": "b6", "name": "left", "path": "<Keyboard>/a", "action": "Move", "isPartOfComposite": true},
      {"id": "b7", "name": "right", "path": "<Keyboard>/d", "action": "Move", "isPartOfComposite": true},
      {"id": "b8", "path": "<Mouse>/leftButton", "action": "Click"},
      {"id": "b9", "path": "<Gamepad>/rightStick", "action": "Look"},
      {"id": "b10", "path": "<Gamepad>/leftShoulder", "action": "Menu"},
      {"id": "b11", "path": "<Keyboard>/shift", "action": "Menu"},
      {"id": "b12", "path": "<Gamepad>/buttonSouth", "action": "Grab"},
      {"id": "b13", "path": "<Gamepad>/buttonSouth", "action": "Drop"}
    ]
  }]
})json";

class InputDeviceRemovalTest : public ::testing::Test {
protected:
    // The member order matters here: the asset is built on devices.system and the recorder on the
    // asset, so each must be declared after the one it uses. Destruction runs the other way round,
    // the recorder first and the devices last.
    InputDeviceRemovalTest() : asset(InputActionAsset::FromJson(kRemovalSet, devices.system)), recorder(*asset) {
        asset->Enable();
    }
    // The body runs before the members are destroyed, so the asset is disabled while the recorder
    // and the device system still exist.
    ~InputDeviceRemovalTest() override { asset->Disable(); }

    // The result is dereferenced at once, so the name has to be one of the actions in kRemovalSet.
    InputAction& Action(const char* name) { return *asset->FindAction(name, true); }

    InputTestDevices devices;
    std::unique_ptr<InputActionAsset> asset;
    ActionRecorder recorder;
};

struct Phase {
    InputActionPhase phase;
    Vector2 value;
};

std::vector<Phase> Phases(const std::vector<RecordedNotification>& notes) {
    std::vector<Phase> out;
    for (const auto& n : notes) out.push_back({n.phase, n.value});
    return out;
}

// The sizes are asserted first because the loop indexes both lists by the same i. A failed ASSERT
// leaves just this helper, and the calling test goes on with its next check.
void ExpectPhases(const std::vector<RecordedNotification>& notes, const std::vector<Phase>& expected, const char* what) {
    const auto got = Phases(notes);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].phase, expected[i].phase) << what << " #" << i;
        EXPECT_EQ(got[i].value, expected[i].value) << what << " #" << i;
    }
}

// A device is pulled while it holds a control: every action it fed ends, with the zero value.
TEST_F(InputDeviceRemovalTest, APulledDeviceEndsEveryActionItHeldWithTheZeroValue) {
    // The expected end depends on the action's type: the PassThrough actions Move and Click report
    // Performed with zero, the Value and Button actions report Canceled with zero.
    struct Case {
        const char* what;
        const char* action;
        // Adds the device and queues its input but runs no frame; the loop below does that. The
        // lambdas spell out the InputDevice& return type because a deduced one would be the
        // concrete device by value.
        std::function<InputDevice&(InputTestDevices&)> hold;
        // The complete list of notifications in order, so an extra one fails the case as well as a
        // missing one.
        std::vector<Phase> afterRemoval;
    };
    const Vector2 zero{};
    const Case cases[] = {
        {"d-pad", "Move",
         [](InputTestDevices& d) -> InputDevice& {
             Gamepad& pad = d.AddGamepad("Xbox", GamepadFamily::XInput);
             pad.QueueButton(GamepadButton::DpadDown, true);
             return pad;
         },
         {{InputActionPhase::Performed, zero}}},
        {"left stick", "Move",
         [](InputTestDevices& d) -> InputDevice& {
             Gamepad& pad = d.AddGamepad("Xbox", GamepadFamily::XInput);
             pad.QueueStick(GamepadStick::Left, {0.0f, -0.9f});
             return pad;
         },
         {{InputActionPhase::Performed, zero}}},
        {"key of a composite", "Move",
         [](InputTestDevices& d) -> InputDevice& {
             Keyboard& keyboard = d.AddKeyboard();
             // S is the "down" part of the 2DVector composite, so this case ends a composite
             // binding rather than a direct one.
             keyboard.QueueKey("s", true);
             return keyboard;
         },
         {{InputActionPhase::Performed, zero}}},
        {"mouse button", "Click",
         [](InputTestDevices& d) -> InputDevice& {
             Mouse& mouse = d.AddMouse();
             mouse.QueueButton(MouseButton::Left, true);
             return mouse;
         },
         {{InputActionPhase::Performed, zero}}},
        {"right stick", "Look",
         [](InputTestDevices& d) -> InputDevice& {
             Gamepad& pad = d.AddGamepad("PS5", GamepadFamily::DualShock);
             pad.QueueStick(GamepadStick::Right, {0.7f, 0.0f});
             return pad;
         },
         {{InputActionPhase::Canceled, zero}}},
        {"shoulder", "Menu",
         [](InputTestDevices& d) -> InputDevice& {
             Gamepad& pad = d.AddGamepad("Pro", GamepadFamily::SwitchPro);
             pad.QueueButton(GamepadButton::LeftShoulder, true);
             return pad;
         },
         {{InputActionPhase::Canceled, zero}}},
        {"press", "Grab",
         [](InputTestDevices& d) -> InputDevice& {
             Gamepad& pad = d.AddGamepad("Xbox", GamepadFamily::XInput);
             pad.QueueButton(GamepadButton::South, true);
             return pad;
         },
         {{InputActionPhase::Canceled, zero}}},
        // Pulling the pad is no release by the player: the release action does not perform.
        {"release", "Drop",
         [](InputTestDevices& d) -> InputDevice& {
             Gamepad& pad = d.AddGamepad("Xbox", GamepadFamily::XInput);
             pad.QueueButton(GamepadButton::South, true);
             return pad;
         },
         {{InputActionPhase::Canceled, zero}}},
    };
    for (const Case& c : cases) {
        // The cases share one fixture. Each removes its own device before the next begins, so no
        // case starts with a control still held by an earlier one.
        InputDevice& device = c.hold(devices);
        devices.Frame();
        // Guards against an empty pass: had the action never reacted to the held control, its
        // silence after the removal would prove nothing.
        ASSERT_FALSE(recorder.Of(c.action).empty()) << c.what;
        // Button actions are read as a Vector2 as well, so one comparison with zero serves every
        // case.
        EXPECT_NE(Action(c.action).ReadValueVector2(), zero) << c.what;
        recorder.Clear();
        // The id is read before the call, and device is not touched again afterwards.
        devices.system.RemoveDevice(device.Id());
        // No frame has run since the removal, so the notifications must come from within
        // RemoveDevice itself.
        ExpectPhases(recorder.Of(c.action), c.afterRemoval, c.what);
        EXPECT_EQ(Action(c.action).ReadValueVector2(), zero) << c.what;
        EXPECT_FALSE(Action(c.action).IsPressed()) << c.what;
        // Nothing more comes later, and the action answers a new device as usual.
        recorder.Clear();
        devices.Frame();
        // Looks at the events of all actions, not just the one of this case.
        EXPECT_TRUE(recorder.events.empty()) << c.what;
        if (Action(c.action).Type() != InputActionType::PassThrough) {
            EXPECT_EQ(Action(c.action).Phase(), InputActionPhase::Waiting) << c.what;
        }
    }
}

// Move goes from the keyboard's (0, 1) to the second pad's (1, 0) and, once that pad is pulled,
// back to (0, 1) with a Performed. Menu has two holders, so it ends when the second of them goes.
TEST_F(InputDeviceRemovalTest, WhatOtherDevicesStillHoldSpeaksAfterARemoval) {
    Keyboard& keyboard = devices.AddKeyboard();
    Gamepad& first = devices.AddGamepad("A", GamepadFamily::XInput);
    Gamepad& second = devices.AddGamepad("B", GamepadFamily::DualShock);
    keyboard.QueueKey("w", true);
    first.QueueButton(GamepadButton::LeftShoulder, true);
    // This frame settles W and the first shoulder before the second pad joins in, so the d-pad is
    // the later input and takes Move over in the next frame.
    devices.Frame();
    second.QueueButton(GamepadButton::DpadRight, true);
    second.QueueButton(GamepadButton::LeftShoulder, true);
    devices.Frame();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    ASSERT_EQ(Action("Move").ReadValueVector2(), (Vector2{1.0f, 0.0f}));
    recorder.Clear();

    devices.system.RemoveDevice(second.Id());
    ExpectPhases(recorder.Of("Move"), {{InputActionPhase::Performed, {0.0f, 1.0f}}}, "the keyboard's W");
    EXPECT_TRUE(recorder.Of("Menu").empty());  // the first pad still holds its shoulder
    EXPECT_TRUE(Action("Menu").IsPressed());

    // A pad that held nothing leaves the others' values alone.
    recorder.Clear();
    devices.system.RemoveDevice(first.Id());
    // The first pad held a shoulder but no control of Move, so Menu alone reacts.
    EXPECT_TRUE(recorder.Of("Move").empty());
    EXPECT_EQ(Action("Move").ReadValueVector2(), (Vector2{0.0f, 1.0f}));
    ExpectPhases(recorder.Of("Menu"), {{InputActionPhase::Canceled, {}}}, "the last shoulder");
}

}  // namespace
