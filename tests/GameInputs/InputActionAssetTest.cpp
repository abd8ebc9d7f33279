/*
 * Tests how stored key overrides change the game's bindings, and how the kinds of action behave in
 * a small asset written out as JSON. Override tests apply a document or a single path, then press
 * real keys and count how often Submit performs, so they judge the effect and not just the return
 * value. Refused overrides must leave the default binding working and must not turn up in the
 * saved text. The later tests build their own asset on a device system and step its clock by hand.
 * The last one feeds in faulty documents and looks for the reason in the error message.
 */
#include "Platform/BuildPaths.h"
#include "GameInputs/GameInputs.h"
#include "support/InputTestDevices.h"
#include "Platform/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace game;
using namespace game::platform;
using game::test::ActionRecorder;
using game::test::InputTestDevices;

namespace {

// Reads the whole file in binary mode, so the bytes reach the parser unchanged. A file that cannot
// be opened gives an empty string, not an error.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(RUVI_FIXTURES_DIR) + "/input/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BindingOverrideTest : public ::testing::Test {
protected:
    BindingOverrideTest() : keyboard(devices.AddKeyboard()) { inputs.Enable(); }
    ~BindingOverrideTest() override { inputs.Disable(); }

    // Presses and releases the key once and counts the performed phases; started and cancelled
    // would otherwise inflate the number. One means the key is bound to Submit, zero that it is
    // not.
    int SubmitsFor(const char* key) {
        recorder.Clear();
        devices.Press(keyboard, key);
        devices.Release(keyboard, key);
        int n = 0;
        for (const auto& e : recorder.Of("Submit")) n += e.phase == InputActionPhase::Performed;
        return n;
    }

    // Built from top to bottom: keyboard refers into devices, and the recorder needs the asset of
    // inputs.
    InputTestDevices devices;
    Keyboard& keyboard;
    GameInputs inputs;
    ActionRecorder recorder{inputs.Asset()};
};

TEST_F(BindingOverrideTest, AnOverrideMovesABindingAndSurvivesARoundTrip) {
    // The return value is the number of entries that were applied.
    EXPECT_EQ(inputs.Asset().ApplyBindingOverridesFromJson(Fixture("KeyBindingOverrides_SubmitOnSpace.json")), 2);
    EXPECT_EQ(SubmitsFor("f"), 0);
    EXPECT_EQ(SubmitsFor("space"), 1);

    const std::string saved = inputs.Asset().SaveBindingOverridesAsJson();
    // Back to the defaults first, so that the success after reloading comes from the saved text
    // and not from overrides still in place.
    inputs.Asset().RemoveAllBindingOverrides();
    EXPECT_EQ(SubmitsFor("f"), 1);
    EXPECT_EQ(SubmitsFor("space"), 0);
    inputs.Asset().ApplyBindingOverridesFromJson(saved);
    EXPECT_EQ(SubmitsFor("space"), 1);
    // Saving again gives the same text, so loading and saving in turn does not alter the stored
    // settings.
    EXPECT_EQ(inputs.Asset().SaveBindingOverridesAsJson(), saved);
}

TEST_F(BindingOverrideTest, ADamagedDocumentChangesNothing) {
    // A good override is put in place first. The failed loads are then compared with a state that
    // differs from the defaults, which also shows that they do not reset it.
    inputs.Asset().ApplyBindingOverridesFromJson(Fixture("KeyBindingOverrides_SubmitOnSpace.json"));
    const std::string before = inputs.Asset().SaveBindingOverridesAsJson();
    for (const char* name : {"KeyBindingOverrides_Truncated.json", "KeyBindingOverrides_WrongShape.json"}) {
        EXPECT_THROW(inputs.Asset().ApplyBindingOverridesFromJson(Fixture(name)), InputBindingOverrideError) << name;
        // Compared after each failure: a document must be refused as a whole, with none of its
        // entries applied before the error.
        EXPECT_EQ(inputs.Asset().SaveBindingOverridesAsJson(), before) << name;
    }
    // Valid JSON, but the root is an array where an object with "bindings" is expected.
    EXPECT_THROW(inputs.Asset().ApplyBindingOverridesFromJson("[]"), InputBindingOverrideError);
    EXPECT_EQ(SubmitsFor("space"), 1);
}

TEST_F(BindingOverrideTest, EntriesForUnknownBindingsOrUnusablePathsAreSkippedWithAWarning) {
    // Has to exist before the calls whose warnings it is to catch.
    ScopedLogCapture log;
    // An unknown id is no error: that entry is skipped and the rest of the document still counts,
    // here one entry.
    EXPECT_EQ(inputs.Asset().ApplyBindingOverridesFromJson(Fixture("KeyBindingOverrides_UnknownBinding.json")), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "00000000-0000-0000-0000-000000000000"));
    EXPECT_EQ(SubmitsFor("f"), 1);
    // The id is that of the binding from f to Submit, so the path alone is at fault: its device is
    // written without angle brackets.
    EXPECT_EQ(inputs.Asset().ApplyBindingOverridesFromJson(
                  R"({"bindings":[{"id":"b324cdec-794b-53e6-ba3e-c81b8538ae37","path":"Keyboard/space"}]})"),
              0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Keyboard/space"));
    EXPECT_EQ(SubmitsFor("f"), 1);
}

// A path of a device family nothing answers to would switch the binding off without a word.
TEST_F(BindingOverrideTest, AnOverrideNamingAnUnknownDeviceFamilyIsIgnoredAndTheDefaultStays) {
    Gamepad& pad = devices.AddGamepad("Xbox", GamepadFamily::XInput);
    // The same count as SubmitsFor, but through the pad's South button.
    auto padSubmits = [&] {
        recorder.Clear();
        devices.Press(pad, GamepadButton::South);
        devices.Release(pad, GamepadButton::South);
        int n = 0;
        for (const auto& e : recorder.Of("Submit")) n += e.phase == InputActionPhase::Performed;
        return n;
    };
    ScopedLogCapture log;
    // One of the entries is refused and the other one is applied.
    EXPECT_EQ(inputs.Asset().ApplyBindingOverridesFromJson(Fixture("KeyBindingOverrides_UnknownDevice.json")), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "<NoSuchPad>/buttonSouth"));
    EXPECT_EQ(padSubmits(), 1);
    // A refused path must not be saved either, or it would return with the next load.
    EXPECT_EQ(inputs.Asset().SaveBindingOverridesAsJson().find("NoSuchPad"), std::string::npos);
    // The entry beside it still applies.
    recorder.Clear();
    devices.Press(keyboard, "backspace");
    devices.Release(keyboard, "backspace");
    int cancels = 0;
    for (const auto& e : recorder.Of("Cancel")) cancels += e.phase == InputActionPhase::Performed;
    EXPECT_EQ(cancels, 1);

    // The call for a single binding reports a refusal by returning false; it does not throw.
    EXPECT_FALSE(inputs.Asset().ApplyBindingOverride("a26dd10b-080f-521d-8bac-2efdfcc5c118", "<nosuchpad>/buttonSouth"));
    EXPECT_EQ(padSubmits(), 1);
    // Known families are known in any letter case, the layouts no device here has among them.
    for (const char* path : {"<xinputcontroller>/buttonSouth", "<Pen>/tip", "<Gamepad>/buttonNorth"}) {
        // A path is accepted by its family and control alone; no such device has to be connected,
        // and no pen is here.
        EXPECT_TRUE(inputs.Asset().ApplyBindingOverride("a26dd10b-080f-521d-8bac-2efdfcc5c118", path)) << path;
    }
}

// A known device with a control it does not have would switch the binding off the same way.
TEST_F(BindingOverrideTest, AnOverrideNamingAControlTheDeviceLacksIsIgnoredAndTheDefaultStays) {
    // The id of the binding that lets f submit, which makes SubmitsFor("f") the proof that the
    // default is still in force.
    const std::string submitOnF = "b324cdec-794b-53e6-ba3e-c81b8538ae37";
    ScopedLogCapture log;
    for (const char* path : {"<Keyboard>/nosuchkey", "<Gamepad>/buttonSeventh", "<Mouse>/fifthWheel"}) {
        SCOPED_TRACE(path);
        // Puts the id and the path into a document with one entry, so 0 means that this entry was
        // refused.
        EXPECT_EQ(inputs.Asset().ApplyBindingOverridesFromJson(R"({"bindings":[{"id":")" + submitOnF + R"(","path":")" +
                                                              path + R"("}]})"),
                  0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, path));
        EXPECT_EQ(SubmitsFor("f"), 1);
        // Loading a document and setting a single path must refuse the same paths.
        EXPECT_FALSE(inputs.Asset().ApplyBindingOverride(submitOnF, path));
        EXPECT_EQ(SubmitsFor("f"), 1);
    }
    EXPECT_EQ(inputs.Asset().SaveBindingOverridesAsJson().find("nosuchkey"), std::string::npos);
    // Controls the devices have, by name or alias and in any letter case, still apply.
    for (const char* path : {"<Keyboard>/Space", "<Keyboard>/return", "<Gamepad>/buttonSouth", "<Touchscreen>/touch*/press"}) {
        // All four go to the same binding, each replacing the one before. The last shows that a
        // wildcard in a control name is accepted as well.
        EXPECT_TRUE(inputs.Asset().ApplyBindingOverride(submitOnF, path)) << path;
    }
}

TEST_F(BindingOverrideTest, AnEmptyOverridePathSwitchesTheBindingOff) {
    // An empty path is a valid override that means "no control", in contrast to an unusable path,
    // which is refused and leaves the default.
    ASSERT_TRUE(inputs.Asset().ApplyBindingOverride("b324cdec-794b-53e6-ba3e-c81b8538ae37", ""));
    EXPECT_EQ(SubmitsFor("f"), 0);
    EXPECT_FALSE(inputs.Asset().ApplyBindingOverride("no-such-id", "<Keyboard>/f"));
}

TEST_F(BindingOverrideTest, ABindingMaskKeepsOnlyThatScheme) {
    Gamepad& pad = devices.AddGamepad("Xbox", GamepadFamily::XInput);
    // The mask names a binding group; bindings outside it, such as those of the keyboard, stop
    // answering.
    inputs.SetBindingMask("Gamepad");
    EXPECT_EQ(SubmitsFor("f"), 0);
    recorder.Clear();
    devices.Press(pad, GamepadButton::South);
    // Started and performed; the button is not released until the next line, so there is no cancel
    // yet.
    EXPECT_EQ(recorder.Of("Submit").size(), 2u);
    devices.Release(pad, GamepadButton::South);
    // An empty optional lifts the mask, and the keyboard works again.
    inputs.SetBindingMask(std::nullopt);
    EXPECT_EQ(SubmitsFor("f"), 1);
}

// A small action set for the behaviour of the action kinds themselves.
constexpr const char* kSmallSet = R"json({
  "name": "Small",
  "maps": [{
    "name": "M", "id": "m",
    "actions": [
      {"name": "Hold", "type": "Button", "id": "a1", "interactions": "Hold(duration=0.5)"},
      {"name": "Aim", "type": "Value", "id": "a2", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Late", "type": "Value", "id": "a3", "expectedControlType": "Vector2"}
    ],
    "bindings": [
      {"id": "b1", "path": "<Keyboard>/space", "action": "Hold"},
      {"id": "b2", "path": "<Gamepad>/leftStick", "action": "Aim"},
      {"id": "b3", "path": "<Gamepad>/leftStick", "action": "Late"}
    ]
  }]
})json";

// Time is handed to Update as an absolute number of seconds, so the hold of 0.5 s can be tested
// without waiting.
TEST(InputActionKinds, HoldPerformsOnlyAfterItsDuration) {
    InputTestDevices devices;
    Keyboard& keyboard = devices.AddKeyboard();
    auto asset = InputActionAsset::FromJson(kSmallSet, devices.system);
    ActionRecorder recorder(*asset);
    asset->Enable();

    keyboard.QueueKey("space", true);
    devices.system.Update(1.0);
    // Held for 0.3 s at this point, and let go at 1.4 after 0.4 s. Both are short of 0.5 s, so the
    // action is cancelled without having performed.
    devices.system.Update(1.3);
    EXPECT_EQ(recorder.Of("Hold").size(), 1u);  // started only
    keyboard.QueueKey("space", false);
    devices.system.Update(1.4);
    ASSERT_EQ(recorder.Of("Hold").size(), 2u);
    EXPECT_EQ(recorder.Of("Hold")[1].phase, InputActionPhase::Canceled);

    recorder.Clear();
    keyboard.QueueKey("space", true);
    devices.system.Update(2.0);
    // 2.5 - 2.0 is exactly the duration, and that is already enough.
    devices.system.Update(2.5);
    ASSERT_EQ(recorder.Of("Hold").size(), 2u);
    EXPECT_EQ(recorder.Of("Hold")[1].phase, InputActionPhase::Performed);
    devices.system.Update(3.0);
    EXPECT_EQ(recorder.Of("Hold").size(), 2u);  // once per hold
    // The space key is still down, so disabling ends the hold while the recorder, which is
    // destroyed before the asset, can still hear it.
    asset->Disable();
}

TEST(InputActionKinds, OnlyTheInitialStateCheckReportsAStickAlreadyHeld) {
    InputTestDevices devices;
    Gamepad& pad = devices.AddGamepad("Xbox", GamepadFamily::XInput);
    // The stick is tilted and its frame has passed before the asset exists, so no later event
    // tells the actions about it.
    pad.QueueStick(GamepadStick::Left, {0.0f, 1.0f});
    devices.Frame();
    auto asset = InputActionAsset::FromJson(kSmallSet, devices.system);
    ActionRecorder recorder(*asset);
    asset->Enable();
    // Started and performed arrive from within Enable(), with no frame in between. Late is bound
    // to the same stick but lacks initialStateCheck, so it stays silent.
    EXPECT_EQ(recorder.Of("Aim").size(), 2u);
    EXPECT_TRUE(recorder.Of("Late").empty());
    EXPECT_EQ(asset->FindAction("M/Aim")->ReadValueVector2(), (Vector2{0.0f, 1.0f}));
    recorder.Clear();
    asset->Disable();
    ASSERT_EQ(recorder.Of("Aim").size(), 1u);
    // Disabling cancels an action whose control is still held, so listeners are not left believing
    // that it goes on.
    EXPECT_EQ(recorder.Of("Aim")[0].phase, InputActionPhase::Canceled);
    EXPECT_EQ(asset->FindAction("Aim")->Phase(), InputActionPhase::Disabled);
}

TEST(InputActionKinds, AListenerMayPullTheDeviceThatDroveIt) {
    InputTestDevices devices;
    Keyboard& keyboard = devices.AddKeyboard();
    Gamepad& pad = devices.AddGamepad("Xbox", GamepadFamily::XInput);
    auto asset = InputActionAsset::FromJson(kSmallSet, devices.system);
    int started = 0;
    // The listener removes the keyboard while that keyboard's own event is being delivered, the
    // hardest moment for the system to lose a device.
    asset->FindAction("Hold")->Started().Add([&](const InputAction::CallbackContext&) {
        ++started;
        devices.system.RemoveDevice(keyboard.Id());
    });
    asset->Enable();
    keyboard.QueueKey("space", true);
    keyboard.QueueKey("space", false);  // dropped with its device
    // Queued behind the keyboard's events in the same frame, to show that delivery goes on after
    // the removal.
    pad.QueueStick(GamepadStick::Left, {0.0f, 1.0f});
    devices.Frame();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(asset->FindAction("Aim")->ReadValueVector2(), (Vector2{0.0f, 1.0f}));  // later events still arrive
    asset->Disable();
}

TEST(InputActionAssetDocument, FaultsAreReportedWithTheirPlace) {
    InputTestDevices devices;
    // Each faulty document stands next to a piece of text that its error message must contain.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Trigger"}]}]})", "unknown action type"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button","interactions":"Tap"}]}]})", "unknown interaction"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],"bindings":[{"path":"3DVector","action":"A","isComposite":true}]}]})", "unknown composite"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],"bindings":[{"path":"<Keyboard>/a","action":"B"}]}]})", "unknown action"},
        {R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],"bindings":[{"path":"<Keyboard>/a","action":"A","isPartOfComposite":true}]}]})", "without a composite"},
    };
    for (const auto& [json, fragment] : cases) {
        // Written as try and catch because the message has to be inspected. Reaching ADD_FAILURE
        // means that the document was accepted.
        try {
            InputActionAsset::FromJson(json, devices.system);
            ADD_FAILURE() << json;
        } catch (const InputActionAssetError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
    auto asset = InputActionAsset::FromJson(kSmallSet, devices.system);
    // With true as the second argument a missing action throws; the lookups below leave it out.
    EXPECT_THROW(asset->FindAction("Nothing", true), std::out_of_range);
    // An action can be found by its id as well as by map and name, and both lead to the same
    // object.
    EXPECT_EQ(asset->FindAction("a2"), asset->FindAction("M/Aim"));
    InputAction* action = nullptr;
    InputBinding mask;
    // A mask with just a path matches any binding on that control. Both b2 and b3 have this one;
    // the first wins, at index 1 counted from zero, so the action is Aim and not Late.
    mask.path = "<Gamepad>/leftStick";
    EXPECT_EQ(asset->FindBinding(mask, &action), 1);
    EXPECT_EQ(action, asset->FindAction("Aim"));
}

}  // namespace
