/*
 * Checks the devices and the input system without any action set: pad families, control paths,
 * state per frame and removal. Input is queued on a device and takes effect when a frame runs, so
 * the asserts stand between calls to devices.Frame(). The last test ticks the shared FrameLoop
 * instead, to show that the loop applies the queue without help.
 */
#include "support/InputTestDevices.h"
#include "Platform/Input/InputControlPath.h"

#include <gtest/gtest.h>

using namespace game::platform;
using game::test::InputTestDevices;

namespace {

TEST(InputDevices, PadFamilyFromItsName) {
    // A name that fits no family falls back to Generic. The last one contains "Pro" and still has
    // to come out as Generic, so that word alone must not select SwitchPro.
    const std::pair<const char*, GamepadFamily> cases[] = {
        {"Xbox Series X Controller", GamepadFamily::XInput},
        {"XInput Controller #1", GamepadFamily::XInput},
        {"PS4 Controller", GamepadFamily::DualShock},
        {"Sony DualSense Wireless Controller", GamepadFamily::DualShock},
        {"Nintendo Switch Pro Controller", GamepadFamily::SwitchPro},
        {"Joy-Con (L/R)", GamepadFamily::NPad},
        {"8BitDo SN30 Pro", GamepadFamily::Generic},
    };
    for (const auto& [name, family] : cases) EXPECT_EQ(GamepadFamilyFromName(name), family) << name;
    Gamepad pad(InputSystem::Instance(), "Pro", GamepadFamily::SwitchPro);
    // A pad answers to its own family names, compared without regard to case, and to the general
    // "Gamepad", but not to those of a sibling family such as NPad.
    EXPECT_TRUE(pad.IsOfFamily("SwitchProControllerHID"));
    EXPECT_TRUE(pad.IsOfFamily("switchprocontroller"));
    EXPECT_TRUE(pad.IsOfFamily("Gamepad"));
    EXPECT_FALSE(pad.IsOfFamily("NPad"));
}

TEST(InputDevices, ControlPathsAndWildcards) {
    ASSERT_TRUE(InputControlPath::Parse("<Touchscreen>/touch*/press"));
    EXPECT_EQ(InputControlPath::Parse("<Gamepad>/leftStick")->family, "Gamepad");
    // A path needs a family in angle brackets, a slash and a control name. Each entry breaks one
    // of these: nothing at all, no brackets, no slash, nothing after the slash, an empty family,
    // and a control that follows the bracket directly.
    for (const char* bad : {"", "Keyboard/f", "<Keyboard>", "<Keyboard>/", "<>/f", "<Keyboard>f"}) {
        EXPECT_FALSE(InputControlPath::Parse(bad)) << bad;
    }
    InputTestDevices devices;
    Touchscreen& touch = devices.AddTouchscreen();
    // The star stands for the touch number, so the pattern yields one press control for each of
    // the MaxTouches slots, while a full name yields exactly one, whatever its case.
    EXPECT_EQ(touch.MatchControls("touch*/press").size(), static_cast<std::size_t>(Touchscreen::MaxTouches));
    EXPECT_EQ(touch.MatchControls("TOUCH3/PRESS").size(), 1u);
    Gamepad& pad = devices.AddGamepad("PS5", GamepadFamily::DualShock);
    // The family's own button name leads to the same control as the positional one.
    EXPECT_EQ(pad.FindControl("crossButton"), pad.ButtonControl(GamepadButton::South));
}

TEST(InputDevices, EveryDeviceFamilyIsKnownToControlPaths) {
    InputTestDevices devices;
    std::vector<InputDevice*> all{&devices.AddKeyboard(), &devices.AddMouse(), &devices.AddTouchscreen()};
    for (GamepadFamily f : {GamepadFamily::Generic, GamepadFamily::XInput, GamepadFamily::DualShock,
                            GamepadFamily::SwitchPro, GamepadFamily::NPad}) {
        all.push_back(&devices.AddGamepad("pad", f));
    }
    for (const InputDevice* device : all) {
        // The names come from the devices themselves, so a family name added to a device but not
        // to the known names fails here.
        for (const std::string& family : device->Families()) EXPECT_TRUE(IsKnownDeviceFamily(family)) << family;
    }
    EXPECT_TRUE(IsKnownDeviceFamily("dualshockgamepad"));
    EXPECT_FALSE(IsKnownDeviceFamily("NoSuchPad"));
    EXPECT_FALSE(IsKnownDeviceFamily(""));
}

TEST(InputDevices, PressesCountForTheirOwnFrameAndDeltasResetEachFrame) {
    InputTestDevices devices;
    Keyboard& keyboard = devices.AddKeyboard();
    Mouse& mouse = devices.AddMouse();
    keyboard.QueueKey("rightShift", true);
    mouse.QueueMotion({10, 10}, {3, 0});
    // Two motions in one frame add up their deltas, 3 + 2 = 5, while the position is simply the
    // last one queued. The next frame has no motion: the delta falls to zero and the position
    // stays.
    mouse.QueueMotion({12, 10}, {2, 0});
    devices.Frame();
    EXPECT_TRUE(keyboard.WasPressedThisFrame("rightShift"));
    // The right key alone is enough for the combined "shift" control.
    EXPECT_TRUE(keyboard.IsPressed("shift"));
    EXPECT_TRUE(keyboard.AnyKeyWasPressedThisFrame());
    EXPECT_EQ(mouse.Delta(), (Vector2{5, 0}));
    EXPECT_EQ(mouse.Position(), (Vector2{12, 10}));
    devices.Frame();
    EXPECT_FALSE(keyboard.WasPressedThisFrame("rightShift"));
    EXPECT_TRUE(keyboard.IsPressed("shift"));
    EXPECT_FALSE(keyboard.AnyKeyWasPressedThisFrame());
    EXPECT_EQ(mouse.Delta(), (Vector2{}));
    EXPECT_EQ(mouse.Position(), (Vector2{12, 10}));
}

TEST(InputDevices, TouchesKeepTheirOrderAndTheOldestIsPrimary) {
    InputTestDevices devices;
    Touchscreen& touch = devices.AddTouchscreen();
    touch.QueueTouch(100, TouchPhase::Began, {1, 1});
    devices.Frame();
    EXPECT_TRUE(touch.PrimaryTouchWasPressedThisFrame());
    touch.QueueTouch(200, TouchPhase::Began, {2, 2});
    // Queued after touch 200, yet touch 100 stays at index 0 and supplies "position": the order
    // follows when a finger came down, not when it last moved.
    touch.QueueTouch(100, TouchPhase::Moved, {5, 5});
    devices.Frame();
    ASSERT_EQ(touch.ActiveTouches().size(), 2u);
    EXPECT_EQ(touch.ActiveTouches()[0].touchId, 100);
    EXPECT_EQ(touch.ReadValue(touch.FindControl("position")), (Vector2{5, 5}));
    EXPECT_FALSE(touch.PrimaryTouchWasPressedThisFrame());
    touch.QueueTouch(100, TouchPhase::Ended, {5, 5});
    // Touch 300 takes slot 0, which 100 has just left, but is listed after 200. The list is
    // ordered by age, so the slot number is no index into it.
    touch.QueueTouch(300, TouchPhase::Began, {3, 3});
    devices.Frame();
    ASSERT_EQ(touch.ActiveTouches().size(), 2u);
    EXPECT_EQ(touch.ActiveTouches()[0].touchId, 200);
    EXPECT_EQ(touch.ActiveTouches()[1].slot, 0);  // the freed slot is reused
    // The primary touch went from one finger to the next without a gap: no new press.
    EXPECT_FALSE(touch.PrimaryTouchWasPressedThisFrame());
}

TEST(InputDevices, RemovedDevicesDropTheirEventsAndHandOverCurrent) {
    InputTestDevices devices;
    Gamepad& first = devices.AddGamepad("A", GamepadFamily::XInput);
    Gamepad& second = devices.AddGamepad("B", GamepadFamily::DualShock);
    EXPECT_EQ(devices.system.CurrentGamepad(), &second);
    // The pad added last is current at first; input on the other one makes that one current once
    // the frame applies it.
    first.QueueButton(GamepadButton::South, true);
    devices.Frame();
    EXPECT_EQ(devices.system.CurrentGamepad(), &first);
    // Left in the queue on purpose: removing the pad must discard the event, or a later frame
    // would apply it to a device that is gone.
    second.QueueButton(GamepadButton::South, true);
    devices.system.RemoveDevice(second.Id());
    EXPECT_EQ(devices.system.QueuedEventCount(), 0u);
    devices.system.RemoveDevice(first.Id());
    EXPECT_EQ(devices.system.CurrentGamepad(), nullptr);
    devices.Frame();
}

}  // namespace

namespace {

// Nobody reading input yet (the title before the provider exists) must not let events pile up
// and fire long after they happened.
TEST(InputDevices, TheFrameLoopAppliesQueuedEventsWithoutAReader) {
    // The loop is one shared instance, so the test resets it both before and after use.
    FrameLoop::Instance().Reset();
    InputTestDevices devices;
    Keyboard& keyboard = devices.AddKeyboard();
    keyboard.QueueKey("escape", true);
    FrameLoop::Instance().Tick(1.0f / 60.0f);
    EXPECT_EQ(devices.system.QueuedEventCount(), 0u);
    EXPECT_TRUE(keyboard.IsPressed("escape"));
    FrameLoop::Instance().Reset();
}

}  // namespace
