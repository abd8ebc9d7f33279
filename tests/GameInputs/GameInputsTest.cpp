/*
 * Feeds simulated keyboard, mouse, pad and touch input through GameInputs and compares the names,
 * phases and values its actions report. A test changes a control through devices, the enabled
 * actions react, and the recorder attached to the same asset keeps each notification until it is
 * read. Results are read either as the set of performed action names or as one action's
 * notifications in order, with phase and value. The recorder accumulates, so a test clears it
 * before the step it wants to judge alone. Keyboard and mouse exist from the start; pads and the
 * touchscreen are added by the tests that need them.
 */
#include "GameInputs/GameInputs.h"
#include "GameInputs/InputActionTypeName.h"
#include "support/InputTestDevices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace game;
using namespace game::platform;
using game::test::ActionRecorder;
using game::test::InputTestDevices;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

namespace {

class GameInputsTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the recorder is already listening when the
    // actions are enabled.
    GameInputsTest() : keyboard(devices.AddKeyboard()), mouse(devices.AddMouse()) {
        inputs.Enable();
    }
    // Held controls cancel on the way out; the recorder must still be there to hear it.
    ~GameInputsTest() override { inputs.Disable(); }

    // Order and repeats are lost here: an action performed twice appears once. Tests that care
    // about counts or phases use recorder.Performed() or recorder.Of() instead.
    std::set<std::string> PerformedSet() const {
        const auto list = recorder.Performed();
        return {list.begin(), list.end()};
    }

    // Members are built in declaration order, and this order matters: keyboard and mouse are
    // references obtained from devices, and the recorder needs the asset inside inputs.
    // Destruction runs in reverse, so the recorder goes before inputs.
    InputTestDevices devices;
    Keyboard& keyboard;
    Mouse& mouse;
    GameInputs inputs;
    ActionRecorder recorder{inputs.Asset()};
};

TEST_F(GameInputsTest, TheDocumentHoldsEveryNamedActionInItsMap) {
    EXPECT_EQ(inputs.Asset().Name(), "GameInputs_Actions");
    ASSERT_EQ(inputs.Asset().ActionMaps().size(), 3u);
    EXPECT_EQ(inputs.Player().Get().Actions().size(), 13u);
    EXPECT_EQ(inputs.UI().Get().Actions().size(), 23u);
    EXPECT_EQ(inputs.Debug().Get().Actions().size(), 1u);
    const auto all = inputs.AllActions();
    // Must stop the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(all.size(), InputActionTypeName::All.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->Name(), InputActionTypeName::All[i]);
    EXPECT_EQ(inputs.KeyboardMouseScheme().name, "Keyboard&Mouse");
    EXPECT_EQ(inputs.GamepadScheme().devices.at(0).devicePath, "<Gamepad>");
    EXPECT_EQ(inputs.TouchScheme().bindingGroup, "Touch");
    // Ids are unique: stored overrides name bindings by them.
    std::set<std::string> ids;
    // insert() returns false in second for an id already in the set, so a duplicate fails and
    // prints its id.
    for (const InputBinding* b : inputs.Bindings()) EXPECT_TRUE(ids.insert(b->id).second) << b->id;
}

struct KeyCase {
    const char* key;
    std::set<std::string> actions;
};

TEST_F(GameInputsTest, OneKeyDrivesEveryActionBoundToIt) {
    const KeyCase cases[] = {
        {"e", {"RightRotate", "Convenience", "EquipmentAction", "RightShoulder"}},
        {"t", {"SubConvenience", "EquipmentUpgrade", "BuildingDeleteMode"}},
        {"f", {"Build", "PressForLockCell", "Submit"}},  // PressReleaseForLockCell waits for the release
        {"escape", {"Cancel", "OpenSystemMenu"}},
        {"leftShift", {"MenuActive"}},
        {"g", {"RuviAutoMode"}},
        {"x", {"StopTime"}},
        {"c", {"CameraSwitcher"}},
        {"r", {"BuildingMoveMode"}},
        {"q", {"LeftRotate", "LeftShoulder"}},
    };
    for (const auto& c : cases) {
        // Cleared before the press and again before the release, so each set holds what that one
        // edge performed.
        recorder.Clear();
        devices.Press(keyboard, c.key);
        EXPECT_EQ(PerformedSet(), c.actions) << c.key;
        recorder.Clear();
        devices.Release(keyboard, c.key);
        const std::set<std::string> onRelease = PerformedSet();
        // c.key is a char pointer; wrapping it in std::string compares the text rather than the
        // address.
        if (std::string(c.key) == "f") {
            EXPECT_EQ(onRelease, (std::set<std::string>{"PressReleaseForLockCell"}));
        } else {
            EXPECT_TRUE(onRelease.empty()) << c.key;
        }
    }
}

TEST_F(GameInputsTest, OnePadButtonDrivesEveryActionBoundToIt) {
    Gamepad& pad = devices.AddGamepad("Xbox Wireless Controller", GamepadFamily::XInput);
    // South and East are left out because what they do depends on the pad's family; the confirm
    // and cancel test covers them.
    const std::pair<GamepadButton, std::set<std::string>> cases[] = {
        {GamepadButton::Start, {"Cancel", "OpenSystemMenu"}},
        {GamepadButton::LeftShoulder, {"LeftRotate", "LeftShoulder", "MenuActive"}},
        {GamepadButton::RightShoulder, {"RightRotate", "RightShoulder", "RuviAutoMode"}},
        {GamepadButton::North, {"Convenience", "EquipmentAction", "BuildingMoveMode"}},
        {GamepadButton::West, {"SubConvenience", "EquipmentUpgrade", "BuildingDeleteMode"}},
        {GamepadButton::RightStickPress, {"StopTime"}},
        {GamepadButton::Select, {"CameraSwitcher"}},
    };
    for (const auto& [button, actions] : cases) {
        recorder.Clear();
        devices.Press(pad, button);
        EXPECT_EQ(PerformedSet(), actions) << static_cast<int>(button);
        // The release is not judged here; whatever it reports is dropped by the Clear() of the
        // next round.
        devices.Release(pad, button);
    }
}

struct FamilyCase {
    const char* name;
    GamepadFamily family;
    GamepadButton confirm;  // the button that submits; the other one cancels
};

TEST_F(GameInputsTest, ConfirmAndCancelSwapOnTheNintendoFamiliesAndAPadOfNoKnownMakeIsAnXboxPad) {
    const FamilyCase cases[] = {
        {"Nintendo Switch Pro Controller", GamepadFamily::SwitchPro, GamepadButton::East},
        {"Joy-Con (L/R)", GamepadFamily::NPad, GamepadButton::East},
        {"Xbox One Controller", GamepadFamily::XInput, GamepadButton::South},
        {"PS5 Controller", GamepadFamily::DualShock, GamepadButton::South},
        // A pad of no known make is an Xbox pad, as its guides show it.
        {"USB Gamepad", GamepadFamily::Generic, GamepadButton::South},
    };
    for (const auto& c : cases) {
        Gamepad& pad = devices.AddGamepad(c.name, c.family);
        // The cancel button is whichever of South and East does not confirm: SwitchPro confirms
        // with East, so other is South; XInput confirms with South, so other is East.
        const GamepadButton other = c.confirm == GamepadButton::East ? GamepadButton::South : GamepadButton::East;
        recorder.Clear();
        devices.Press(pad, c.confirm);
        EXPECT_EQ(PerformedSet(), (std::set<std::string>{"Build", "PressForLockCell", "Submit"})) << c.name;
        devices.Release(pad, c.confirm);
        recorder.Clear();
        devices.Press(pad, other);
        EXPECT_EQ(PerformedSet(), (std::set<std::string>{"Cancel"})) << c.name;
        devices.Release(pad, other);
        // Leaves the next case with its own pad alone. The pad reference must not be used after
        // this.
        devices.system.RemoveDevice(pad.Id());
    }
}

TEST_F(GameInputsTest, KeyboardCompositeGivesANormalisedDiagonalAndEitherKeyOfAPart) {
    devices.Press(keyboard, "w");
    devices.Press(keyboard, "d");
    auto navigate = recorder.Of("Navigate");
    // One notification per change of value: w gives (0, 1), then adding d makes (1, 1), whose
    // length of about 1.414 is scaled to 1, giving 0.7071 on each axis.
    ASSERT_EQ(navigate.size(), 2u);
    EXPECT_EQ(navigate[0].value, (Vector2{0.0f, 1.0f}));
    EXPECT_NEAR(navigate[1].value.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(navigate[1].value.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(navigate[1].value.Magnitude(), 1.0f, 1e-6f);
    // The second key of a part already pressed changes nothing.
    recorder.Clear();
    devices.Press(keyboard, "upArrow");
    EXPECT_TRUE(recorder.Of("Navigate").empty());
    devices.Release(keyboard, "w");  // up still held by the arrow
    EXPECT_TRUE(recorder.Of("Navigate").empty());
    devices.Release(keyboard, "upArrow");
    devices.Release(keyboard, "d");
    // A second action driven by the same keys. Nothing was cleared since before upArrow went down,
    // so exactly two entries also show that the doubled key raised nothing here: letting go of
    // upArrow leaves d alone at (1, 0), and letting go of d gives zero.
    navigate = recorder.Of("MoveTileCursorForTilemap");
    ASSERT_EQ(navigate.size(), 2u);
    EXPECT_EQ(navigate[0].value, (Vector2{1.0f, 0.0f}));
    EXPECT_EQ(navigate[1].value, (Vector2{0.0f, 0.0f}));
    // Opposite keys cancel each other out.
    recorder.Clear();
    devices.Press(keyboard, "a");
    devices.Press(keyboard, "rightArrow");
    navigate = recorder.Of("Navigate");
    ASSERT_EQ(navigate.size(), 2u);
    // Left and right sum to 0, and that change is still notified although both keys stay down.
    EXPECT_EQ(navigate[1].value, (Vector2{0.0f, 0.0f}));
}

TEST_F(GameInputsTest, ModifierCompositeNeedsTheModifierHeldFirst) {
    devices.Press(keyboard, "leftCtrl");
    devices.Press(keyboard, "rightShift");
    EXPECT_EQ(recorder.Of("OpenDebugPanel").size(), 2u);  // started, performed
    EXPECT_EQ(recorder.Of("OpenDebugPanel")[1].phase, InputActionPhase::Performed);
    devices.Release(keyboard, "rightShift");
    devices.Release(keyboard, "leftCtrl");

    recorder.Clear();
    devices.Press(keyboard, "leftShift");
    devices.Press(keyboard, "leftCtrl");  // the modifier after the key: no combination
    // Of() returns all phases, so empty means the action did not even start.
    EXPECT_TRUE(recorder.Of("OpenDebugPanel").empty());
    devices.Release(keyboard, "leftShift");
    devices.Release(keyboard, "leftCtrl");

    recorder.Clear();
    mouse.QueueButton(MouseButton::Right, true);
    devices.Frame();
    EXPECT_TRUE(recorder.Of("OpenDebugPanel").empty());
    mouse.QueueButton(MouseButton::Right, false);
    devices.Frame();

    Gamepad& pad = devices.AddGamepad("Xbox", GamepadFamily::XInput);
    recorder.Clear();
    // The trigger is the modifier on a pad; its own frame makes it held before Select goes down.
    pad.QueueTrigger(GamepadTrigger::Left, 1.0f);
    devices.Frame();
    devices.Press(pad, GamepadButton::Select);
    const auto performed = recorder.Performed();
    // Counted in the list, since PerformedSet() would hide a second perform.
    EXPECT_EQ(std::count(performed.begin(), performed.end(), "OpenDebugPanel"), 1);
}

TEST_F(GameInputsTest, PressActionsPerformOnPressAndReleaseActionsOnRelease) {
    mouse.QueueButton(MouseButton::Left, true);
    devices.Frame();
    // Click appears on both edges, unlike the PressFor and PressReleaseFor actions, which split
    // press and release between them.
    EXPECT_THAT(PerformedSet(), UnorderedElementsAreArray({"PressForBuild", "PressForLockCell", "Click"}));
    recorder.Clear();
    mouse.QueueButton(MouseButton::Left, false);
    devices.Frame();
    EXPECT_THAT(PerformedSet(), UnorderedElementsAreArray({"PressReleaseForBuild", "PressReleaseForLockCell", "Click"}));
}

TEST_F(GameInputsTest, ButtonAndStickPhasesReachTheListeners) {
    devices.Press(keyboard, "e");
    devices.Release(keyboard, "e");
    std::vector<InputActionPhase> phases;
    for (const auto& n : recorder.Of("Convenience")) phases.push_back(n.phase);
    // Letting go of a button action reports Canceled, not Performed, which is why most keys above
    // give an empty set on release.
    EXPECT_THAT(phases, ElementsAre(InputActionPhase::Started, InputActionPhase::Performed, InputActionPhase::Canceled));

    Gamepad& pad = devices.AddGamepad("Xbox", GamepadFamily::XInput);
    recorder.Clear();
    pad.QueueStick(GamepadStick::Right, {0.5f, 0.25f});
    devices.Frame();
    pad.QueueStick(GamepadStick::Right, {0.0f, 0.0f});
    devices.Frame();
    const auto camera = recorder.Of("CameraMoveRightStick");
    // Leaving the centre yields Started and a second entry carrying the stick's value unchanged;
    // returning to it yields Canceled with a zero value.
    ASSERT_EQ(camera.size(), 3u);
    EXPECT_EQ(camera[0].phase, InputActionPhase::Started);
    EXPECT_EQ(camera[1].value, (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(camera[2].phase, InputActionPhase::Canceled);
    EXPECT_EQ(camera[2].value, (Vector2{0.0f, 0.0f}));
}

TEST_F(GameInputsTest, TrackedDeviceActionsHaveNoBindings) {
    for (const InputBinding* b : inputs.Bindings()) {
        EXPECT_NE(b->action, "TrackedDevicePosition");
        EXPECT_NE(b->action, "TrackedDeviceOrientation");
    }
}

TEST_F(GameInputsTest, EveryTouchClicksAndAPulledPadCancelsWhatItHeld) {
    Touchscreen& touch = devices.AddTouchscreen();
    // Distinct touch ids in the same frame stand for two fingers down at once.
    touch.QueueTouch(7, TouchPhase::Began, {10, 10});
    touch.QueueTouch(8, TouchPhase::Began, {50, 50});
    devices.Frame();
    const auto clicks = recorder.Of("Click");
    ASSERT_EQ(clicks.size(), 2u);  // one per finger, not one for both

    Gamepad& pad = devices.AddGamepad("Xbox", GamepadFamily::XInput);
    devices.Press(pad, GamepadButton::LeftShoulder);
    recorder.Clear();
    devices.system.RemoveDevice(pad.Id());
    // Read with no frame in between: the cancel is raised during RemoveDevice() itself. The
    // earlier Clear() dropped the press, so this is the sole entry.
    const auto menu = recorder.Of("MenuActive");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].phase, InputActionPhase::Canceled);
}

TEST_F(GameInputsTest, CallbackReceiversAreAttachedOnceAndDetached) {
    struct Receiver : GameInputs::IDebugActions {
        int calls = 0;
        void OnOpenDebugPanel(const GameInputs::CallbackContext&) override { ++calls; }
    } receiver;
    inputs.Debug().AddCallbacks(&receiver);
    inputs.Debug().AddCallbacks(&receiver);  // ignored
    inputs.Debug().AddCallbacks(nullptr);
    devices.Press(keyboard, "leftCtrl");
    devices.Press(keyboard, "leftShift");
    // Had the repeated AddCallbacks() attached the receiver twice, this would be 4.
    EXPECT_EQ(receiver.calls, 2);  // started and performed, once each
    devices.Release(keyboard, "leftShift");
    EXPECT_EQ(receiver.calls, 3);  // canceled
    // The receiver is a local and dies before the fixture's destructor disables the inputs, while
    // leftCtrl and leftShift are still held. Detaching first keeps that cancel from reaching a
    // destroyed object.
    inputs.Debug().RemoveCallbacks(&receiver);
    // leftCtrl is still down, so this completes the combination again; an attached receiver would
    // reach 5.
    devices.Press(keyboard, "leftShift");
    EXPECT_EQ(receiver.calls, 3);
}

}  // namespace
