/*
 * Feeds simulated devices through the input provider and checks what subscribers, the UI and the
 * focus tracking see. A test adds devices, creates the provider, queues device events and runs
 * frames; queued events take effect in the next Frame(), whereas removing a device acts at once.
 * Every frame has the same fixed length, so the five-frame press gate and the 150 ms navigate
 * window can be counted exactly. The provider singleton and the cursor visibility are global, and
 * the fixture resets them around the tests.
 */
#include "Platform/BuildPaths.h"
#include "GameInputs/InputProvider.h"
#include "support/InputTestDevices.h"
#include "Platform/Input/CursorVisibility.h"
#include "Platform/Log.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/PreferenceStore.h"
#include "Platform/UI/EventSystem.h"
#include "support/PlatformFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace game;
using namespace game::platform;
using game::test::InputTestDevices;
using ::testing::ElementsAre;

namespace {

// One frame is 15.625 ms: nine make 140.625 ms and ten make 156.25 ms, with no rounding to blur
// the limit.
constexpr float kDt = 1.0f / 64.0f;  // exact in binary, so 150 ms falls between two frames

// Keeps preferences in memory. The map is public so that a test can plant stored text before the
// provider reads it and inspect what the provider saved.
class FakePreferences : public IInputPreferences {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        const auto it = values.find(std::string(key));
        return it == values.end() ? std::string(defaultValue) : it->second;
    }
    void SetString(std::string_view key, std::string_view value) override { values[std::string(key)] = value; }
    std::map<std::string, std::string> values;
};

// Read in binary so the provider gets the bytes exactly as stored, damaged ones included.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(RUVI_FIXTURES_DIR) + "/input/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class InputProviderTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The singleton is cleared both before and after a test, so a provider left registered by
        // one test cannot make the next test's provider give way as a duplicate.
        InputProvider::ResetForTesting();
        CursorVisibility::Reset();
    }
    void TearDown() override {
        // Subscribers capture locals of the test body, which has already returned by now. They
        // must be gone before the scene comes down, or a value published during teardown would
        // write into dead variables.
        subscriptions.Dispose();
        PlatformFixture::TearDown();  // destroys the provider with the scene
        InputProvider::ResetForTesting();
    }

    InputProvider& Create() {
        // The provider gets a pointer to the fixture's preferences and reads the overrides while
        // being created, so stored text has to be in place before this call.
        provider = GameObject::Create("InputProvider")->AddComponent<InputProvider>(&preferences);
        return *provider;
    }
    // Lets one test create several providers in turn. Subscriptions go first, so nothing is
    // delivered during destruction, and the object is destroyed immediately rather than at a later
    // frame, so the next Create() does not meet a living provider.
    void Destroy() {
        subscriptions.Clear();
        GameObject::DestroyImmediate(&provider->GetGameObject());
        provider = nullptr;
    }
    static void Frame() { FrameLoop::Instance().Tick(kDt); }
    // A tap takes two frames, press then release, so taps in a row have their presses two frames
    // apart. The gate arithmetic in the tests depends on that.
    void Tap(Keyboard& k, const char* key) {
        k.QueueKey(key, true);
        Frame();
        k.QueueKey(key, false);
        Frame();
    }

    InputTestDevices devices;
    FakePreferences preferences;
    // Borrowed: the scene owns the component, and the pointer is null again after Destroy().
    InputProvider* provider = nullptr;
    CompositeDisposable subscriptions;
};

TEST_F(InputProviderTest, PressStreamsGateEachSubscriberForFiveFrames) {
    Keyboard& keyboard = devices.AddKeyboard();
    InputProvider& input = Create();
    int first = 0, second = 0;
    input.OnSubmitAsObservable().Subscribe([&] { ++first; }).AddTo(subscriptions);
    Tap(keyboard, "f");  // frame 0: passes
    EXPECT_EQ(first, 1);
    // Joins after the first press has passed, so its gate can only start with the press at frame
    // 2.
    input.OnSubmitAsObservable().Subscribe([&] { ++second; }).AddTo(subscriptions);
    Tap(keyboard, "f");  // 2 frames later: dropped for the first, the second's own first press
    Tap(keyboard, "f");  // 4 frames later: dropped for both
    EXPECT_EQ(first, 1);
    // One gate shared by both subscribers would leave this at 0, because frames 2 and 4 both lie
    // within five frames of the press at frame 0.
    EXPECT_EQ(second, 1);
    Tap(keyboard, "f");  // 6 frames later: the first's gate is open, the second's (4 frames) is not
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(InputProviderTest, NavigatePassesOneValuePer150Milliseconds) {
    Keyboard& keyboard = devices.AddKeyboard();
    InputProvider& input = Create();
    std::vector<Vector2> values;
    input.OnNavigateAsObservable().Subscribe([&](const Vector2& v) { values.push_back(v); }).AddTo(subscriptions);
    keyboard.QueueKey("w", true);
    Frame();  // t0: (0, 1) passes
    keyboard.QueueKey("w", false);
    Frame();  // (0, 0) dropped
    // Frames 2 to 8, which puts the next press on frame 9, the last frame inside the window.
    for (int i = 0; i < 7; ++i) Frame();
    keyboard.QueueKey("d", true);
    Frame();  // t0 + 9 frames = 140.6 ms: dropped
    EXPECT_EQ(input.CurrentNavigateValue(), (Vector2{1.0f, 0.0f}));  // the live value is never throttled
    keyboard.QueueKey("d", false);
    Frame();  // t0 + 10 frames = 156.3 ms: (0, 0) passes
    // (1, 0) is missing although it was the live value at frame 9: a dropped value is not
    // delivered late. The first value after the window passes instead, here the zero of the
    // release.
    EXPECT_THAT(values, ElementsAre(Vector2{0.0f, 1.0f}, Vector2{0.0f, 0.0f}));
}

TEST_F(InputProviderTest, ConvenienceReportsPressedThenEventThenReleased) {
    Keyboard& keyboard = devices.AddKeyboard();
    InputProvider& input = Create();
    // Both streams write into one list, so the order between them shows, not just the order within
    // each.
    std::vector<std::string> order;
    input.OnConveniencePressedObservable().Subscribe([&](bool b) { order.push_back(b ? "pressed" : "released"); }).AddTo(subscriptions);
    input.OnConvenienceObservable().Subscribe([&] { order.push_back("event"); }).AddTo(subscriptions);
    Tap(keyboard, "e");
    // No leading "released" appears, so this stream does not hand its current state to a new
    // subscriber, unlike the menu flag in the next test.
    EXPECT_THAT(order, ElementsAre("pressed", "event", "released"));
}

TEST_F(InputProviderTest, StickReleaseEndsWithZeroAndHeldFlagsFollowTheControl) {
    Keyboard& keyboard = devices.AddKeyboard();
    Gamepad& pad = devices.AddGamepad("Xbox Controller", GamepadFamily::XInput);
    InputProvider& input = Create();
    std::vector<Vector2> camera;
    input.OnCameraMoveObservable().Subscribe([&](const Vector2& v) { camera.push_back(v); }).AddTo(subscriptions);
    pad.QueueStick(GamepadStick::Right, {0.0f, 0.8f});
    Frame();
    // Centring the stick has to publish a zero. A subscriber acts on the last value it got and
    // would otherwise go on with (0, 0.8).
    pad.QueueStick(GamepadStick::Right, {0.0f, 0.0f});
    Frame();
    ASSERT_FALSE(camera.empty());
    EXPECT_EQ(camera.back(), (Vector2{0.0f, 0.0f}));

    keyboard.QueueKey("leftShift", true);
    Frame();
    EXPECT_TRUE(input.IsMenuActiveObservable().Value());
    // Subscribed while shift is already down: the current true arrives at once, without any new
    // event, and later changes follow.
    std::vector<bool> late;
    input.IsMenuActiveObservable().Subscribe([&](bool b) { late.push_back(b); }).AddTo(subscriptions);
    EXPECT_THAT(late, ElementsAre(true));
    keyboard.QueueKey("leftShift", false);
    Frame();
    EXPECT_THAT(late, ElementsAre(true, false));
}

TEST_F(InputProviderTest, HoldFollowsTheMouseWhenThereIsOneAndTouchesOtherwise) {
    Touchscreen& touch = devices.AddTouchscreen();
    InputProvider& input = Create();
    EXPECT_EQ(input.PrimaryTouchPosition(), (Vector2{}));
    // The touch that began first is the primary one and the next is the second, which the
    // different positions make visible.
    touch.QueueTouch(1, TouchPhase::Began, {40, 30});
    touch.QueueTouch(2, TouchPhase::Began, {80, 60});
    Frame();
    EXPECT_TRUE(input.OnHoldObservable().Value());
    EXPECT_TRUE(input.IsHoldSecondTouchObservable().Value());
    EXPECT_EQ(input.SecondTouchPosition(), (Vector2{80, 60}));
    std::vector<Vector2> primary;
    input.OnPrimaryTouchObservable().Subscribe([&](const Touch& t) { primary.push_back(t.position); }).AddTo(subscriptions);
    // No touch event is queued for this frame. A finger that is merely resting is still published,
    // so someone who subscribes late gets its position.
    Frame();
    EXPECT_THAT(primary, ElementsAre(Vector2{40, 30}));

    Mouse& mouse = devices.AddMouse();
    // Both fingers are still down here. Adding the mouse alone changes where the hold is read
    // from, and its button is up, so the hold ends.
    Frame();
    EXPECT_FALSE(input.OnHoldObservable().Value());  // touches do not hold while a mouse is there
    mouse.QueueButton(MouseButton::Left, true);
    Frame();
    EXPECT_TRUE(input.OnHoldObservable().Value());
}

// One round of the detection test: act queues the events of a single frame on a full set of
// devices, expected is the kind detected after it, and what labels a failure.
struct DetectionCase {
    const char* what;
    std::function<void(InputTestDevices&)> act;
    InputDeviceType expected;
};

// Touch is also the kind a new provider starts with, as the first case shows. Where weak input is
// expected to give Touch, it means that no rule matched and the kind stayed as it was.
TEST_F(InputProviderTest, DeviceDetectionTakesTheFirstMatchingRule) {
    const DetectionCase cases[] = {
        {"nothing happens", [](InputTestDevices&) {}, InputDeviceType::Touch},
        {"touch and click in one frame",
         [](InputTestDevices& d) {
             // The click alone would switch to KeyboardMouse; the touch rule comes first and keeps
             // it from counting.
             d.system.CurrentTouchscreen()->QueueTouch(1, TouchPhase::Began, {1, 1});
             d.system.CurrentMouse()->QueueButton(MouseButton::Left, true);
         },
         InputDeviceType::Touch},
        {"mouse moves exactly one pixel",
         [](InputTestDevices& d) { d.system.CurrentMouse()->QueueMotion({1, 0}, {1, 0}); }, InputDeviceType::Touch},
        {"mouse moves a bit more",
         [](InputTestDevices& d) { d.system.CurrentMouse()->QueueMotion({1, 1}, {1, 0.5f}); }, InputDeviceType::KeyboardMouse},
        {"middle click", [](InputTestDevices& d) { d.system.CurrentMouse()->QueueButton(MouseButton::Middle, true); },
         InputDeviceType::KeyboardMouse},
        {"pad button and key in one frame",
         [](InputTestDevices& d) {
             // Either event would match a rule on its own. The pad is asked before the keyboard,
             // so the result is PlayStation.
             d.system.CurrentGamepad()->QueueButton(GamepadButton::South, true);
             d.system.CurrentKeyboard()->QueueKey("a", true);
         },
         InputDeviceType::PlayStation},
        {"left stick at half deflection",
         [](InputTestDevices& d) { d.system.CurrentGamepad()->QueueStick(GamepadStick::Left, {0.5f, 0.0f}); },
         InputDeviceType::Touch},
        {"left stick past half",
         [](InputTestDevices& d) { d.system.CurrentGamepad()->QueueStick(GamepadStick::Left, {0.0f, -0.6f}); },
         InputDeviceType::PlayStation},
        {"right stick and its press",
         [](InputTestDevices& d) {
             // Neither the right stick, even at full deflection, nor its press counts as a sign
             // that the pad is in use.
             d.system.CurrentGamepad()->QueueStick(GamepadStick::Right, {1.0f, 0.0f});
             d.system.CurrentGamepad()->QueueButton(GamepadButton::RightStickPress, true);
         },
         InputDeviceType::Touch},
        {"trigger", [](InputTestDevices& d) { d.system.CurrentGamepad()->QueueTrigger(GamepadTrigger::Left, 1.0f); },
         InputDeviceType::PlayStation},
        {"key", [](InputTestDevices& d) { d.system.CurrentKeyboard()->QueueKey("space", true); }, InputDeviceType::KeyboardMouse},
    };
    // Each case gets fresh devices and a fresh provider, since a kind detected in one round would
    // otherwise be the starting point of the next and hide a rule that failed to match.
    for (const auto& c : cases) {
        devices.system.Reset();
        CursorVisibility::Reset();
        devices.AddKeyboard();
        devices.AddMouse();
        devices.AddTouchscreen();
        devices.AddGamepad("DualSense Wireless Controller", GamepadFamily::DualShock);
        InputProvider& input = Create();
        // Checked before acting, so a cursor visible further down was made visible by this frame's
        // detection.
        EXPECT_FALSE(CursorVisibility::IsVisible());
        c.act(devices);
        Frame();
        EXPECT_EQ(input.CurrentDeviceType().Value(), c.expected) << c.what;
        // The cursor follows the detected kind: shown for KeyboardMouse and hidden for the others.
        EXPECT_EQ(CursorVisibility::IsVisible(), c.expected == InputDeviceType::KeyboardMouse) << c.what;
        // Without this the next round's provider would be the second one in the scene and would
        // give way to this one.
        Destroy();
    }
}

TEST_F(InputProviderTest, PadKindFromNameThenFamily) {
    // Names win over families and Switch names win over Xbox ones: "Pro Controller (Xbox layout)"
    // is Switch although its name says Xbox and its family is XInput. The family decides only when
    // the name tells nothing, and a pad with neither clue, such as "USB Gamepad", counts as Xbox.
    const std::tuple<const char*, GamepadFamily, InputDeviceType> cases[] = {
        {"Xbox Wireless Controller", GamepadFamily::XInput, InputDeviceType::Xbox},
        {"XInput Controller", GamepadFamily::Generic, InputDeviceType::Xbox},
        {"Sony DualSense", GamepadFamily::Generic, InputDeviceType::PlayStation},
        {"PS4 Controller", GamepadFamily::DualShock, InputDeviceType::PlayStation},
        {"Wireless Controller", GamepadFamily::DualShock, InputDeviceType::PlayStation},  // by family alone
        {"Pro Controller (Xbox layout)", GamepadFamily::XInput, InputDeviceType::Switch},
        {"Joy-Con (L)", GamepadFamily::NPad, InputDeviceType::Switch},
        {"Nintendo Switch Pro Controller", GamepadFamily::SwitchPro, InputDeviceType::Switch},
        {"USB Gamepad", GamepadFamily::Generic, InputDeviceType::Xbox},
        // A Nintendo pad by family alone: its layout has A in the east, so must its guides.
        {"Wireless Gamepad", GamepadFamily::SwitchPro, InputDeviceType::Switch},
        {"Wireless Gamepad", GamepadFamily::NPad, InputDeviceType::Switch},
    };
    for (const auto& [name, family, expected] : cases) {
        // Classification is static and looks only at the pad, so no provider and no frame are
        // needed.
        Gamepad pad(devices.system, name, family);
        EXPECT_EQ(InputProvider::ClassifyGamepad(pad), expected) << name;
    }
}

TEST_F(InputProviderTest, AnotherPadOfTheSameKindPublishesNothing) {
    Gamepad& first = devices.AddGamepad("Xbox One", GamepadFamily::XInput);
    // A different name and family from the first pad, yet it is classified as Xbox too.
    Gamepad& second = devices.AddGamepad("USB Gamepad", GamepadFamily::Generic);
    InputProvider& input = Create();
    std::vector<InputDeviceType> kinds;
    input.CurrentDeviceType().Subscribe([&](InputDeviceType t) { kinds.push_back(t); }).AddTo(subscriptions);
    first.QueueButton(GamepadButton::North, true);
    Frame();
    second.QueueButton(GamepadButton::North, true);
    Frame();
    // Touch is the current value, delivered on subscribing. The second pad's press adds nothing,
    // because only a change of kind is published, not a change of device.
    EXPECT_THAT(kinds, ElementsAre(InputDeviceType::Touch, InputDeviceType::Xbox));
}

TEST_F(InputProviderTest, FocusIsSavedPerPanelAndRestoredOnlyWhenStillUsable) {
    InputProvider& input = Create();
    input.PushFocusState("NoEvents");  // without an event system: an entry with no object
    EXPECT_TRUE(input.HasFocusState("NoEvents"));
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");

    input.PopFocusState("Never");  // nothing pushed: nothing happens
    input.SetSelected(a);
    input.PushFocusState("Panel");
    input.SetSelected(b);
    input.PushFocusState("Panel");  // the second push wins
    // Moves the selection away from b, so that finding b selected after the pop can only come from
    // the saved entry. An entry from the first push would have given a.
    input.SetSelected(a);
    input.PopFocusState("Panel");
    EXPECT_EQ(events->CurrentSelectedGameObject(), b);
    EXPECT_EQ(input.LastSelected(), b);
    EXPECT_FALSE(input.HasFocusState("Panel"));

    input.PushFocusState("Dialog");  // saves b
    input.SetSelected(a);
    b->SetActive(false);
    input.PopFocusState("Dialog");
    EXPECT_EQ(events->CurrentSelectedGameObject(), a);  // an inactive saved object is not selected
    // The entry is used up even though its object could not be selected; a pop does not keep it
    // for another try.
    EXPECT_FALSE(input.HasFocusState("Dialog"));

    // The entry pushed at the very start is still there, so this shows that clearing empties what
    // no pop has touched. It also forgets the last selected object.
    input.ClearFocusStack();
    EXPECT_FALSE(input.HasFocusState("NoEvents"));
    EXPECT_EQ(input.LastSelected(), nullptr);
}

TEST_F(InputProviderTest, PadOrKeyInputReselectsALostSelectionButPointersDoNot) {
    Keyboard& keyboard = devices.AddKeyboard();
    Mouse& mouse = devices.AddMouse();
    Gamepad& pad = devices.AddGamepad("Xbox", GamepadFamily::XInput);
    InputProvider& input = Create();
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* button = GameObject::Create("Button");
    // Selected through the event system and not through the provider, which therefore has to
    // notice the selection by itself during the next frame.
    events->SetSelectedGameObject(button);
    Frame();  // tracked as the last selected; the provider becomes the event system's input
    EXPECT_EQ(events->InputSource(), &input);
    mouse.QueueMotion({300, 200}, {0, 0});
    mouse.QueueButton(MouseButton::Left, true);
    Frame();  // the event system drops the selection: a click on empty space
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    mouse.QueueButton(MouseButton::Left, false);
    Frame();
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);  // pointers never reselect
    // The button is still alive and remembered as the last selection, so the first pad press
    // brings it back instead of leaving the player without a focus.
    pad.QueueButton(GamepadButton::DpadDown, true);
    Frame();
    EXPECT_EQ(events->CurrentSelectedGameObject(), button);

    // Now the remembered object itself goes away. The key press asks for a reselection as the pad
    // did, but there is nothing left to select.
    events->SetSelectedGameObject(nullptr);
    GameObject::DestroyImmediate(button);
    keyboard.QueueKey("downArrow", true);
    Frame();
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(input.LastSelected(), nullptr);  // a destroyed object counts as nothing and is forgotten
}

TEST_F(InputProviderTest, TheUiReadsButtonsWheelSubmitAndCancelForTheirFrame) {
    Keyboard& keyboard = devices.AddKeyboard();
    Mouse& mouse = devices.AddMouse();
    InputProvider& input = Create();
    // Read through the interface the event system uses. Pressed and released are true for one
    // frame only, while held lasts as long as the button is down.
    const IUIInputSource& ui = input;
    EXPECT_TRUE(ui.HasPointer());
    mouse.QueueMotion({40, 50}, {40, 50});
    mouse.QueueButton(MouseButton::Left, true);
    mouse.QueueScroll({0, 1});
    keyboard.QueueKey("f", true);
    Frame();
    EXPECT_EQ(ui.PointerPosition(), (Vector2{40, 50}));
    EXPECT_TRUE(ui.Button(PointerButton::Left).pressed);
    EXPECT_TRUE(ui.Button(PointerButton::Left).held);
    EXPECT_FALSE(ui.Button(PointerButton::Right).held);
    EXPECT_EQ(ui.ScrollDelta(), (Vector2{0, 1}));
    EXPECT_TRUE(ui.SubmitPressed());
    EXPECT_FALSE(ui.CancelPressed());
    mouse.QueueButton(MouseButton::Left, false);
    // f is deliberately not released, so the next frame can show that a key still held does not
    // count as a second submit.
    keyboard.QueueKey("escape", true);
    keyboard.QueueKey("d", true);
    Frame();
    EXPECT_FALSE(ui.Button(PointerButton::Left).pressed);
    EXPECT_TRUE(ui.Button(PointerButton::Left).released);
    // Scrolling is a per-frame amount: with no new wheel event it falls back to zero and does not
    // repeat the last step.
    EXPECT_EQ(ui.ScrollDelta(), (Vector2{}));
    EXPECT_FALSE(ui.SubmitPressed());  // held, not pressed again
    EXPECT_TRUE(ui.CancelPressed());
    EXPECT_EQ(ui.NavigateVector(), (Vector2{1, 0}));
}

// A pad or keyboard pulled mid-press must not leave an open drop-down scrolling, the cursor moving
// or the menu held: every stream it fed ends with its zero value.
TEST_F(InputProviderTest, APulledDeviceEndsWhatItHeldOnEveryStream) {
    Keyboard& keyboard = devices.AddKeyboard();
    Mouse& mouse = devices.AddMouse();
    Gamepad& pad = devices.AddGamepad("Xbox Wireless Controller", GamepadFamily::XInput);
    InputProvider& input = Create();
    // One list per stream, because each of them has to end with its own zero; one stream ending
    // properly says nothing about the others.
    std::vector<Vector2> navigate, tileCursor, cameraCursor, camera;
    input.OnNavigateAsObservable().Subscribe([&](const Vector2& v) { navigate.push_back(v); }).AddTo(subscriptions);
    input.OnMoveTileCursorForTilemapObservable().Subscribe([&](const Vector2& v) { tileCursor.push_back(v); }).AddTo(subscriptions);
    input.OnMoveTileCursorForCameraObservable().Subscribe([&](const Vector2& v) { cameraCursor.push_back(v); }).AddTo(subscriptions);
    input.OnCameraMoveObservable().Subscribe([&](const Vector2& v) { camera.push_back(v); }).AddTo(subscriptions);
    pad.QueueButton(GamepadButton::DpadDown, true);
    pad.QueueStick(GamepadStick::Left, {0.9f, 0.0f});
    pad.QueueStick(GamepadStick::Right, {0.0f, 0.8f});
    pad.QueueButton(GamepadButton::LeftShoulder, true);
    mouse.QueueButton(MouseButton::Left, true);
    Frame();
    // Twelve frames are 187.5 ms, longer than the 150 ms window.
    for (int i = 0; i < 12; ++i) Frame();  // past the navigate gate
    // These three make sure that something is really held. Without them the zeros checked after
    // the removal would prove nothing.
    ASSERT_NE(input.CurrentNavigateValue(), (Vector2{}));
    ASSERT_TRUE(input.IsMenuActiveObservable().Value());
    ASSERT_TRUE(input.Button(PointerButton::Left).held);

    // No frame is run before the checks that follow: the zeros are published by the removal
    // itself, so subscribers do not stay on a stale value until the next tick.
    devices.system.RemoveDevice(pad.Id());
    EXPECT_EQ(input.CurrentNavigateValue(), (Vector2{}));
    // Asserted before each back(), which is undefined on an empty vector.
    ASSERT_FALSE(navigate.empty());
    EXPECT_EQ(navigate.back(), (Vector2{}));
    ASSERT_FALSE(tileCursor.empty());
    EXPECT_EQ(tileCursor.back(), (Vector2{}));
    ASSERT_FALSE(cameraCursor.empty());
    EXPECT_EQ(cameraCursor.back(), (Vector2{}));
    ASSERT_FALSE(camera.empty());
    EXPECT_EQ(camera.back(), (Vector2{}));
    EXPECT_FALSE(input.IsMenuActiveObservable().Value());

    // A mouse button held as its mouse goes is released for the UI.
    devices.system.RemoveDevice(mouse.Id());
    // Again without a frame in between. The button's release event can no longer arrive, so the
    // removal has to end the hold.
    EXPECT_FALSE(input.Button(PointerButton::Left).held);

    // A key of the keyboard composite, likewise.
    for (int i = 0; i < 12; ++i) Frame();
    keyboard.QueueKey("upArrow", true);
    Frame();
    // Waits out the window opened by the key press, as with the pad above.
    for (int i = 0; i < 12; ++i) Frame();
    ASSERT_EQ(input.CurrentNavigateValue(), (Vector2{0.0f, 1.0f}));
    devices.system.RemoveDevice(keyboard.Id());
    EXPECT_EQ(input.CurrentNavigateValue(), (Vector2{}));
    EXPECT_EQ(navigate.back(), (Vector2{}));
    EXPECT_EQ(tileCursor.back(), (Vector2{}));
}

TEST_F(InputProviderTest, StoredOverridesApplyAndADamagedTextLeavesTheDefaults) {
    Keyboard& keyboard = devices.AddKeyboard();
    // A text cut off midway, stored before Create() because the overrides are read at creation.
    // The log capture has to be open by then too, or the warning would be missed.
    preferences.values["KeyBindingOverrides"] = Fixture("KeyBindingOverrides_Truncated.json");
    ScopedLogCapture log;
    InputProvider& input = Create();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "key-binding overrides ignored"));
    int submits = 0;
    input.OnSubmitAsObservable().Subscribe([&] { ++submits; }).AddTo(subscriptions);
    // The default key still submits, so the damaged text was dropped without disturbing the
    // bindings.
    Tap(keyboard, "f");
    EXPECT_EQ(submits, 1);

    preferences.values["KeyBindingOverrides"] = Fixture("KeyBindingOverrides_SubmitOnSpace.json");
    input.ReloadKeyBindingOverrides();
    // Six frames reopen the five-frame submit gate. Otherwise a missing submit could be the gate's
    // doing and would not show that f has lost its binding.
    for (int i = 0; i < 6; ++i) Frame();
    Tap(keyboard, "f");
    EXPECT_EQ(submits, 1);
    for (int i = 0; i < 6; ++i) Frame();
    Tap(keyboard, "space");
    EXPECT_EQ(submits, 2);

    // Writes the overrides in force back under the key they were read from, so the stored text
    // must name the space key.
    input.SaveKeyBindingOverrides();
    EXPECT_NE(preferences.values["KeyBindingOverrides"].find("<Keyboard>/space"), std::string::npos);
    preferences.values["KeyBindingOverrides"] = "";
    input.ReloadKeyBindingOverrides();  // empty: back to the defaults
    for (int i = 0; i < 6; ++i) Frame();
    Tap(keyboard, "f");
    EXPECT_EQ(submits, 3);
}

TEST_F(InputProviderTest, AnInactiveProviderPublishesNothing) {
    Keyboard& keyboard = devices.AddKeyboard();
    InputProvider& input = Create();
    int cancels = 0;
    input.OnCancelAsObservable().Subscribe([&] { ++cancels; }).AddTo(subscriptions);
    input.SetActive(false);
    Tap(keyboard, "escape");
    EXPECT_EQ(cancels, 0);
    // The press made while inactive is neither delivered now nor does it start the gate: the next
    // tap comes two frames after it and still passes, giving 1 and not 0 or 2.
    input.SetActive(true);
    Tap(keyboard, "escape");
    EXPECT_EQ(cancels, 1);
}

}  // namespace

namespace {

// The provider a scene gets on demand reads its overrides from the game's own preference store.
TEST_F(InputProviderTest, TheOnDemandProviderReadsTheGamesPreferenceStore) {
    const std::filesystem::path folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "input-preferences";
    // Clears what an earlier run may have left, so the store holds just what this test writes.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Remembers the data folder when it is created and puts it back when the test ends, also when
    // an ASSERT returns early. It must therefore exist before SetRoot is called.
    struct RootGuard {
        std::filesystem::path previous = DataFolder::Root();
        ~RootGuard() { DataFolder::SetRoot(previous); }
    } guard;
    DataFolder::SetRoot(folder);
    // Must happen before the first Instance() call, since that call creates the provider, which
    // reads the overrides at once.
    PreferenceStore::Instance().SetString("KeyBindingOverrides", Fixture("KeyBindingOverrides_SubmitOnSpace.json"));

    Keyboard& keyboard = devices.AddKeyboard();
    InputProvider* input = InputProvider::Instance();
    ASSERT_NE(input, nullptr);
    // The first call created the provider; a repeated one must find it and not create another.
    EXPECT_EQ(InputProvider::Instance(), input);
    EXPECT_TRUE(input->GetGameObject().IsPersistent());
    int submits = 0;
    input->OnSubmitAsObservable().Subscribe([&] { ++submits; }).AddTo(subscriptions);
    Tap(keyboard, "space");
    EXPECT_EQ(submits, 1);

    // A second provider in the scene gives way to the first.
    auto* duplicate = GameObject::Create("Another")->AddComponent<InputProvider>(&preferences);
    // A checked reference, because the object is destroyed during the next frame: it then reads as
    // false, where a plain pointer would dangle.
    auto duplicateObject = duplicate->GetGameObject().Ref();
    Frame();
    EXPECT_FALSE(duplicateObject);
    // Lets the submit gate open again, so a count that fails to rise cannot be blamed on it.
    for (int i = 0; i < 6; ++i) Frame();
    Tap(keyboard, "space");
    EXPECT_EQ(submits, 2);  // still one provider publishing once
}

}  // namespace
