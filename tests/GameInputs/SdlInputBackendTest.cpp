/*
 * Drives SDL events through SdlInputBackend into InputSystem and checks what an InputProvider
 * makes of them at the far end. Tests queue events, either hand-filled structs or changes to a
 * virtual joystick; Pump drains the queue into the backend and ticks the frame loop. Subscriptions
 * made in SetUp write submits, cancels and stick values into log and sticks, which the tests
 * compare with what they expect. InputSystem is shared by the whole process, so it is reset before
 * the backend is built and again after SDL has quit.
 */
#include "GameInputs/InputProvider.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/SdlInputBackend.h"
#include "support/PlatformFixture.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace game;
using namespace game::platform;
using ::testing::ElementsAre;

namespace {

// Real SDL events, headless: the event and controller subsystems need no display.
class SdlInputBackendTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InputSystem::Instance().Reset();
        // Set before SDL_Init so a video driver chosen later is the dummy one; the final 1
        // overwrites a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The game controller subsystem brings the joystick subsystem with it, which the virtual
        // pads below need.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        backend = std::make_unique<SdlInputBackend>(InputSystem::Instance());
        backend->Initialize();
        // Reset on both sides of the provider's life, here and in TearDown, so a test does not
        // start from the state of the one before.
        InputProvider::ResetForTesting();
        provider = GameObject::Create("InputProvider")->AddComponent<InputProvider>(&preferences);
        // The callbacks capture this, so they are tied to subscriptions and end when TearDown
        // disposes it, before the fixture's vectors go.
        provider->OnSubmitAsObservable().Subscribe([this] { log.push_back("submit"); }).AddTo(subscriptions);
        provider->OnCancelAsObservable().Subscribe([this] { log.push_back("cancel"); }).AddTo(subscriptions);
        provider->OnMoveTileCursorForCameraObservable()
            .Subscribe([this](const Vector2& v) { sticks.push_back(v); })
            .AddTo(subscriptions);
    }
    // Takes things down in reverse order of SetUp. Subscriptions go first so that nothing is
    // logged while the provider is destroyed, and the backend goes before SDL_Quit so that it lets
    // go of its controllers while SDL is still running.
    void TearDown() override {
        subscriptions.Dispose();
        GameObject::DestroyImmediate(&provider->GetGameObject());
        InputProvider::ResetForTesting();
        backend.reset();
        SDL_Quit();
        InputSystem::Instance().Reset();
        PlatformFixture::TearDown();
    }

    // The app's event pump, then one frame.
    void Pump() {
        // Everything queued since the last Pump is handed over in one go and meets the same first
        // tick, so a release and another key's press pushed together share a frame.
        SDL_Event event;
        while (SDL_PollEvent(&event)) backend->FeedSdlEvent(event);
        FrameLoop::Instance().Tick(1.0f / 60.0f);
        // Six ticks of 1/60 s add 0.1 s, so a press in the next Pump is not held back by the one
        // just handled.
        for (int i = 0; i < 6; ++i) FrameLoop::Instance().Tick(1.0f / 60.0f);  // past the press gate
    }
    // A virtual pad's button pressed and let go, a pump after each.
    void TapVirtual(SDL_Joystick* joystick, SDL_GameControllerButton button) {
        for (Uint8 state : {SDL_PRESSED, SDL_RELEASED}) {
            SDL_JoystickSetVirtualButton(joystick, button, state);
            // Setting a virtual button only stores its state; the update compares it with the last
            // known state and queues the event that Pump then drains.
            SDL_JoystickUpdate();
            Pump();
        }
    }
    // Only the scancode names the key; keysym.sym stays 0, so a test using this helper relies on
    // the physical key alone. SDL_PushEvent copies the event, so the local may go out of scope.
    static void PushKey(SDL_Scancode code, bool down, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = code;
        SDL_PushEvent(&event);
    }
    // which is a joystick instance id, not a device index, and must match a pad the backend
    // already knows.
    static void PushButton(SDL_JoystickID which, SDL_GameControllerButton button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = which;
        event.cbutton.button = static_cast<Uint8>(button);
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    // value is SDL's raw range, -32768 to 32767, with no dead zone applied yet.
    static void PushAxis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = which;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        SDL_PushEvent(&event);
    }

    // Held by pointer so that TearDown can destroy it at a chosen moment, ahead of SDL_Quit.
    std::unique_ptr<SdlInputBackend> backend;
    // Answers each read with the caller's default and drops each write, so the provider runs on
    // its defaults and nothing carries over between tests.
    struct NoPreferences : IInputPreferences {
        std::string GetString(std::string_view, std::string_view d) const override { return std::string(d); }
        void SetString(std::string_view, std::string_view) override {}
    } preferences;
    // Not owned: the component belongs to its game object, which TearDown destroys.
    InputProvider* provider = nullptr;
    CompositeDisposable subscriptions;
    std::vector<std::string> log;
    // One entry per value emitted, so tests look at back() for the latest stick position.
    std::vector<Vector2> sticks;
};

// The match on log is exact: a second "submit" caused by the repeat event would fail it just as a
// lost "cancel" would.
TEST_F(SdlInputBackendTest, KeysReachTheProviderAndRepeatsAreIgnored) {
    PushKey(SDL_SCANCODE_F, true);
    Pump();
    PushKey(SDL_SCANCODE_F, true, 1);  // held key repeating
    Pump();
    PushKey(SDL_SCANCODE_F, false);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Pump();
    EXPECT_THAT(log, ElementsAre("submit", "cancel"));
    EXPECT_EQ(provider->CurrentDeviceType().Value(), InputDeviceType::KeyboardMouse);
}

TEST_F(SdlInputBackendTest, MouseCopiesOfTouchesAreNotMouseInput) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // SDL gives this id to mouse events it makes out of touches. The backend has to tell them
    // apart, or a finger would switch the device type to mouse.
    event.motion.which = SDL_TOUCH_MOUSEID;
    event.motion.x = 100;
    event.motion.xrel = 50;
    SDL_PushEvent(&event);
    Pump();
    EXPECT_EQ(provider->CurrentDeviceType().Value(), InputDeviceType::Touch);
    // The same event is sent again with only the id changed, which shows that the id alone decides
    // between touch and mouse.
    event.motion.which = 0;
    SDL_PushEvent(&event);
    Pump();
    EXPECT_EQ(provider->CurrentDeviceType().Value(), InputDeviceType::KeyboardMouse);
    // motion.y was never filled in, so the zeroed event gives y = 0 beside x = 100.
    EXPECT_EQ(provider->CurrentPointerPosition(), (Vector2{100, 0}));
}

TEST_F(SdlInputBackendTest, SynthesisedControllerEventsReachThePadStreams) {
    constexpr SDL_JoystickID kInstance = 4242;
    // No device stands behind this id, so the pad is registered by hand; button and axis events
    // are then matched to it by instance id.
    backend->RegisterSyntheticController(kInstance, "Xbox 360 Controller", GamepadFamily::XInput);
    PushButton(kInstance, SDL_CONTROLLER_BUTTON_A, true);
    Pump();
    PushButton(kInstance, SDL_CONTROLLER_BUTTON_A, false);
    PushButton(kInstance, SDL_CONTROLLER_BUTTON_B, true);
    Pump();
    EXPECT_THAT(log, ElementsAre("submit", "cancel"));
    EXPECT_EQ(provider->CurrentDeviceType().Value(), InputDeviceType::Xbox);

    // Full left on the stick: SDL's y grows downwards, ours upwards; the dead zone keeps the rim at 1.
    PushAxis(kInstance, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Pump();
    ASSERT_FALSE(sticks.empty());
    // -32768 on SDL's y axis is fully up and arrives as about +1 after the flip; the tolerance
    // allows for float rounding.
    EXPECT_NEAR(sticks.back().y, 1.0f, 1e-5f);
    PushAxis(kInstance, SDL_CONTROLLER_AXIS_LEFTY, 2000);  // inside the dead zone
    Pump();
    // 2000 of 32767 is about 0.06 of full travel. The dead zone turns it into exactly zero and
    // that zero is emitted, so a let-go stick does not leave its last value standing.
    EXPECT_EQ(sticks.back(), (Vector2{0.0f, 0.0f}));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the instance id here, while for an added device the same field holds
    // the device index.
    removed.cdevice.which = kInstance;
    SDL_PushEvent(&removed);
    Pump();
    EXPECT_EQ(backend->FindController(kInstance), nullptr);
    EXPECT_TRUE(InputSystem::Instance().Gamepads().empty());
}

// Goes through SDL's own device handling instead of a registered id: attaching and detaching the
// virtual pad make SDL queue the added and removed events the backend must act on.
TEST_F(SdlInputBackendTest, AVirtualProControllerIsOpenedWithItsFamilyAndClosedOnRemoval) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Declaring the full set of axes and buttons makes the joystick's button numbers line up with
    // SDL_GameControllerButton, which is why those constants can be passed to
    // SDL_JoystickSetVirtualButton.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = 0x057e;   // Nintendo
    desc.product_id = 0x2009;  // Pro Controller
    desc.name = "Nintendo Switch Pro Controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // A negative index means SDL could not create a virtual pad on this platform or build, so the
    // test is skipped, not failed.
    if (index < 0) GTEST_SKIP() << "no virtual joystick here: " << SDL_GetError();
    Pump();  // SDL_CONTROLLERDEVICEADDED
    const auto pads = InputSystem::Instance().Gamepads();
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads[0]->Family(), GamepadFamily::SwitchPro);

    // The lookup finds only joysticks that are already open, so a non-null result also shows that
    // the backend opened the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    // On a Nintendo pad the east button confirms.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    SDL_JoystickUpdate();
    Pump();
    // B's release and A's press go into one update, so the provider sees them in the same frame.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickUpdate();
    Pump();
    // B was pressed first and gave "submit", the reverse of the Xbox pad in the test above.
    EXPECT_THAT(log, ElementsAre("submit", "cancel"));
    EXPECT_EQ(provider->CurrentDeviceType().Value(), InputDeviceType::Switch);

    // Detaching takes the device index, not the instance id.
    SDL_JoystickDetachVirtual(index);
    Pump();  // SDL_CONTROLLERDEVICEREMOVED
    EXPECT_TRUE(InputSystem::Instance().Gamepads().empty());
}

// A pad SDL knows no type of (a plain "USB Gamepad") is laid out as an Xbox pad: A confirms,
// B cancels, as its guides show.
TEST_F(SdlInputBackendTest, APadOfNoKnownTypeConfirmsAndCancelsAsAnXboxPad) {
    // vendor_id and product_id stay 0, leaving the name as the only clue to the pad's make.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "USB Gamepad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) GTEST_SKIP() << "no virtual joystick here: " << SDL_GetError();
    Pump();
    const auto pads = InputSystem::Instance().Gamepads();
    ASSERT_EQ(pads.size(), 1u);
    // The family stays Generic although the provider reports Xbox below: the unknown type is kept
    // on the pad, and the Xbox layout is chosen from it further on.
    EXPECT_EQ(pads[0]->Family(), GamepadFamily::Generic);

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    for (SDL_GameControllerButton button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) TapVirtual(joystick, button);
    EXPECT_THAT(log, ElementsAre("submit", "cancel"));
    EXPECT_EQ(provider->CurrentDeviceType().Value(), InputDeviceType::Xbox);
    SDL_JoystickDetachVirtual(index);
    Pump();
}


// Whatever SDL calls a pad and whatever type it gives it, its face buttons confirm and cancel as its
// guides show: a Nintendo pad's guides show A (east) to confirm and B (south) to cancel, the other
// pads' guides the south button to confirm and the east one to cancel.
TEST_F(SdlInputBackendTest, EveryPadConfirmsAndCancelsWithTheButtonsItsGuidesShow) {
    // kind is both the device type expected and what decides which button should confirm.
    struct Case {
        const char* name;
        Uint16 vendor, product;
        InputDeviceType kind;
    } cases[] = {
        // A Nintendo-type pad whose name says nothing of its make.
        {"Wireless Gamepad", 0x057e, 0x2009, InputDeviceType::Switch},
        // A name that says Nintendo on a pad SDL types as an Xbox 360 pad.
        {"Controller for Nintendo Switch", 0x045e, 0x028e, InputDeviceType::Switch},
        // A pad whose driver knows no type, named for the Nintendo handheld's pads.
        {"NPad Wireless", 0, 0, InputDeviceType::Switch},
        {"Xbox One Controller", 0x045e, 0x02ea, InputDeviceType::Xbox},
        {"Wireless Controller", 0x054c, 0x09cc, InputDeviceType::PlayStation},
        {"USB Gamepad", 0, 0, InputDeviceType::Xbox},
    };
    // The provider and backend live through the whole loop, so each case must leave no pad behind
    // and start with an empty log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = c.vendor;
        desc.product_id = c.product;
        desc.name = c.name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) GTEST_SKIP() << "no virtual joystick here: " << SDL_GetError();
        Pump();
        ASSERT_EQ(InputSystem::Instance().Gamepads().size(), 1u);
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(joystick, nullptr);
        const bool nintendo = c.kind == InputDeviceType::Switch;
        // SDL's A is the south button, B the east one (positions, not labels).
        const SDL_GameControllerButton confirm = nintendo ? SDL_CONTROLLER_BUTTON_B : SDL_CONTROLLER_BUTTON_A;
        const SDL_GameControllerButton back = nintendo ? SDL_CONTROLLER_BUTTON_A : SDL_CONTROLLER_BUTTON_B;
        log.clear();
        // Confirm goes first, so the expected log is "submit", "cancel" for each make although the
        // buttons tapped differ.
        for (SDL_GameControllerButton button : {confirm, back}) TapVirtual(joystick, button);
        EXPECT_THAT(log, ElementsAre("submit", "cancel"));
        EXPECT_EQ(provider->CurrentDeviceType().Value(), c.kind);
        SDL_JoystickDetachVirtual(index);
        Pump();
        // Fatal on purpose: a pad left over here would break the count of one in the next case.
        ASSERT_TRUE(InputSystem::Instance().Gamepads().empty());
    }
}

}  // namespace
