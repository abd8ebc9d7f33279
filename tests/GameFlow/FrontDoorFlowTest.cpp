/*
 * Boots the game's flow inside a test fixture and plays it through queued keyboard, pad and mouse
 * events, then checks states, focus, open panels and music. SetUp builds the canvases, devices,
 * save store and flow manager. A test then writes its saves and sound lengths, and BootToTitle
 * registers the handlers and runs frames until the title accepts input. Time moves through Frames
 * and FramesUntil, 60 frames standing for one second, so waits are frame counts. Tests that go
 * through several cases call TearDown and SetUp themselves, which makes both functions repeatable
 * parts of a round.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "GameFlow/StateHandlers/LoadingStateHandler.h"
#include "GameFlow/StateHandlers/SplashStateHandler.h"
#include "GameFlow/StateHandlers/TitleStateHandler.h"
#include "GameFlow/SubPanelHandlers/LoadPanelHandler.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Repository/Save/SaveDataRepository.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"
#include "UIParts/LoadPanel/LoadPanelView.h"
#include "UIParts/SettingPanel/SettingPanelView.h"
#include "UIParts/SettingPanel/SliderView.h"
#include "Platform/UI/Slider.h"
#include "UIParts/SplashPanel/SplashData.h"
#include "UIParts/TitleScreen/TitleScreenView.h"
#include "support/UITestSupport.h"

using namespace game;
using namespace game::platform;

namespace {

using States = std::vector<GameState>;

// Finishes without suspending, so the four start-up works that use it add no waiting to the boot.
Task<> Instant(CancellationToken) { co_return; }

// The real front door (splash, start-up, title, load screen) on the flow, driven by the devices
// the player uses, with a stand-in for the loading state that records how it was asked for.
class FrontDoorFlowTest : public game::testing::FlowFixture {
protected:
    // Runs again inside the looping tests, so it has to reset whatever a former round left in the
    // fixture. The log and the seen states are emptied here; otherwise the count of "enter
    // Loading" would add up across devices.
    void SetUp() override {
        FlowFixture::SetUp();
        log->clear();
        seen.clear();
        // A fixed output size and fixed letter widths keep the layout the same on different
        // machines. ClickOn depends on this, since it aims at rectangles worked out from the
        // layout.
        Canvas::SetOutputSize({1600, 900});
        Text::SetFontMetrics(&metrics);
        Text::SetUILanguage("en");
        for (auto* canvas : canvases) UIFactory::Rect(canvas->GetGameObject()).Stretch();
        auto& localization = LocalizationService::Instance();
        localization.WaitForInitialization();
        localization.SetSelectedLocale("en");
        auto& input = InputSystem::Instance();
        // The input system holds the devices and the fixture keeps just their addresses. A new
        // round adds new devices and overwrites these pointers, so don't keep copies across a
        // TearDown.
        keyboard = &input.AddDevice<Keyboard>();
        mouse = &input.AddDevice<Mouse>();
        pad = &input.AddDevice<Gamepad>("Xbox Controller", GamepadFamily::XInput);
        UIFactory::CreateEventSystem(InputProvider::Instance());
        MakeStore();
        StartNewGame();
        // The token comes from a source that TearDown doesn't cancel, so it is still good when a
        // test sets up a second time.
        Flow().Initialize(lifetime.Token());
    }
    void TearDown() override {
        // The subscription goes first because its callback writes into this fixture. The handlers
        // and the flow manager follow, and two frames run while the input provider and the font
        // metrics are still in place for leftover per-frame work.
        states.Dispose();
        title.reset();
        loading.reset();
        GameFlowManager::ResetInstance();
        Frames(2);
        LocalizationService::Instance().SetSelectedLocale("ja");
        // The metrics object is a member of the fixture, so the text system must let go of its
        // address before the fixture is destroyed.
        Text::SetFontMetrics(nullptr);
        InputProvider::DestroyInstance();
        InputSystem::Instance().Reset();
        FlowFixture::TearDown();
    }

    // Registers the front door's handlers; the splash shows one short logo when asked for.
    void RegisterFrontDoor(bool withSplash) {
        // StartGameAsync is called the same way in both cases; registering this handler is what
        // puts Splash in front of Initialize.
        if (withSplash) {
            SplashData data;
            SplashLogoData logo;
            logo.DisplayDuration = 0.2f;
            logo.FadeInDuration = 0.1f;
            logo.FadeOutDuration = 0.1f;
            data.Logos = {logo};
            Flow().RegisterHandler(std::make_shared<SplashStateHandler>(data));
        }
        Flow().RegisterHandler(std::make_shared<InitializeStateHandler>(
            InitializeStateHandler::Works{&Instant, &Instant, &Instant, &Instant}));
        title = std::make_shared<TitleStateHandler>();
        Flow().RegisterHandler(title);
        // Kept so that tests can read what the flow passed on entry. Its entered field stays null
        // until the loading state is entered.
        loading = Handler(GameState::Loading);
        // Subscribed before the game starts, so the recorded list begins with None, the state
        // before the boot.
        states = Flow().OnStateChanged().Subscribe([this](GameState s) { seen.push_back(s); });
    }
    // Boots to the title and waits for its first accepting frame.
    TitleScreenView* BootToTitle(bool withSplash = false) {
        // Saves and clip lengths a test needs must be in place before this call, because the title
        // reads them while it comes up.
        RegisterFrontDoor(withSplash);
        Forget(Flow().StartGameAsync(lifetime.Token()));
        // The start is not awaited; frames run until the title has a view, has stopped blocking
        // input and has a selected object. The null check comes first, as there is no view during
        // the earlier states. The limit is 60 * 30 = 1800 frames, or 30 seconds. Callers check the
        // returned view for null.
        FramesUntil([&] { return View() && !View()->IsInputBlocked() && Selected(); }, 60 * 30);
        Frames(2);
        return View();
    }
    // Null before the handlers are registered and whenever the title has no view. Ask again after
    // a state change instead of keeping the pointer, since the title's panel is removed on
    // leaving.
    TitleScreenView* View() const { return title ? title->View() : nullptr; }
    GameObject* Selected() const {
        EventSystem* events = EventSystem::Current();
        return events ? events->CurrentSelectedGameObject() : nullptr;
    }
    static GameObject* Of(CustomButtonView* button) { return &button->GetGameObject(); }

    // ---- the three ways to press a button ----
    void Key(const char* key) {
        // Press and release are queued in different frames so that the press is seen as held for
        // one frame. The six frames after the release give the interface time to react, which
        // makes a key press cost 7 frames in total.
        keyboard->QueueKey(key, true);
        Frames(1);
        keyboard->QueueKey(key, false);
        Frames(6);
    }
    void Pad(GamepadButton button) {
        pad->QueueButton(button, true);
        Frames(1);
        pad->QueueButton(button, false);
        Frames(6);
    }
    void ClickOn(GameObject& object) {
        // The layout is brought up to date first, because ScreenRect would otherwise give the
        // place the object had before the latest change.
        Canvas::ForceUpdateCanvases();
        const RectF r = UIFactory::Rect(object).ScreenRect();
        // Aims at the middle: a rectangle at (600, 400) that is 400 wide and 60 high gives (800,
        // 430). The motion gets a frame of its own so that the pointer is over the object before
        // the button goes down.
        mouse->QueueMotion({r.x + r.width / 2, r.y + r.height / 2}, {0, 0});
        Frames(1);
        mouse->QueueButton(MouseButton::Left, true);
        Frames(1);
        mouse->QueueButton(MouseButton::Left, false);
        Frames(6);
    }
    enum class Device { Keyboard, Pad, Pointer };
    static const char* NameOf(Device d) {
        return d == Device::Keyboard ? "keyboard" : d == Device::Pad ? "pad" : "pointer";
    }
    // Selects the button by moving down the title's column (keyboard, pad) or points at it.
    void Press(Device device, CustomButtonView* button, int downSteps) {
        // Keyboard and pad submit whatever is selected, so the selection is checked before the
        // submit key; without that check a wrong step count would press another button unnoticed.
        // The pointer ignores downSteps. The title starts on New Game, so New Game takes 0 steps
        // and Continue takes 1. A failed ASSERT leaves this helper but not the test that called
        // it.
        switch (device) {
            case Device::Keyboard:
                for (int i = 0; i < downSteps; ++i) Key("downArrow");
                ASSERT_EQ(Selected(), Of(button));
                Key("f");
                break;
            case Device::Pad:
                for (int i = 0; i < downSteps; ++i) Pad(GamepadButton::DpadDown);
                ASSERT_EQ(Selected(), Of(button));
                Pad(GamepadButton::South);
                break;
            case Device::Pointer:
                ClickOn(*Of(button));
                break;
        }
    }
    int Sounding(const std::string& sound) const {
        int n = 0;
        // Adds 1 for each voice playing that file, so a sound started twice gives 2 instead of
        // passing as merely present.
        for (const auto& voice : silent->Voices()) n += voice.file == "/sounds/" + sound + ".ogg";
        return n;
    }
    LoadPanelView* LoadScreen() const { return PanelManager::Instance()->GetPanel<LoadPanelView>(PanelNames::Load); }
    // Null when the confirm panel has no info, no live view or a view of another type. Tests
    // therefore use it both to reach the dialog and to wait for it to appear.
    ConfirmPanelView* Dialog() const {
        const PanelInfo* info = PanelManager::Instance()->GetPanelInfo(PanelNames::Confirm);
        return info ? dynamic_cast<ConfirmPanelView*>(info->LiveView()) : nullptr;
    }
    // Opens the load screen from the title and waits until it takes input.
    LoadPanelView* OpenLoadScreen() {
        // Needs a save stored before the boot, since Continue is disabled without one and the
        // click would open nothing.
        ClickOn(*Of(View()->ContinueButton()));
        FramesUntil([&] { return LoadScreen() && Selected() && LoadScreen()->GetGameObject().ActiveInHierarchy(); }, 120);
        // Half a second more after the panel is active and something is selected, so that the next
        // key goes to a screen that has settled.
        Frames(30);
        return LoadScreen();
    }

    CancellationTokenSource lifetime;
    // The text system keeps the address of this object from SetUp to TearDown.
    game::testing::FixedFontMetrics metrics;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Gamepad* pad = nullptr;
    std::shared_ptr<TitleStateHandler> title;
    std::shared_ptr<game::testing::RecordingHandler> loading;
    Subscription states;
    States seen;
};

TEST_F(FrontDoorFlowTest, TheGameBootsThroughTheStartUpToTheTitleWithAndWithoutTheSplash) {
    struct Case {
        bool splash;
        States expected;
    } cases[] = {
        {true, {GameState::None, GameState::Splash, GameState::Initialize, GameState::Title}},
        {false, {GameState::None, GameState::Initialize, GameState::Title}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.splash ? "with the splash" : "without the splash");
        // The test framework has already run SetUp before the body, so a round starts by taking
        // that down. The pair leaves one live setup behind, which the framework's own TearDown
        // then ends.
        TearDown();
        SetUp();
        ASSERT_NE(BootToTitle(c.splash), nullptr);
        // Compares the whole list, so a state that is entered twice or out of order fails as well.
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(Flow().CurrentState(), GameState::Title);
        EXPECT_FALSE(Flow().IsTransitioning());
        // The title replaced every screen before it.
        EXPECT_TRUE(PanelManager::Instance()->HasPanel(PanelNames::Title));
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Loading));
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Splash));
        EXPECT_EQ(Selected(), Of(View()->NewGameButton()));
        EXPECT_FALSE(View()->ContinueButton()->GetCustomButton()->Interactable());
    }
}

TEST_F(FrontDoorFlowTest, ASplashWithoutDataOrLogosGoesOnToTheStartUpAtOnce) {
    struct Case {
        const char* what;
        std::optional<SplashData> data;
    } cases[] = {{"no data", std::nullopt}, {"no logos", SplashData{}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Flow().RegisterHandler(std::make_shared<SplashStateHandler>(c.data));
        auto startUp = Handler(GameState::Initialize);
        // The task covers the onward move too: when it is done the current state is already
        // Initialize. Thirty frames, half a second, is the most it may take.
        auto start = game::testing::Start(Flow().TransitionAsync(GameState::Splash, nullptr, StateTransitionConfig::NoFade()));
        FramesUntil([&] { return start.Done(); }, 30);
        ASSERT_TRUE(start.Done());
        EXPECT_FALSE(*start.error);
        EXPECT_EQ(Flow().CurrentState(), GameState::Initialize);
        ASSERT_TRUE(startUp->entered);
        // Proves that the splash was really entered and left, not passed over.
        EXPECT_EQ(startUp->entered->PreviousState, GameState::Splash);
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Splash));
    }
}

TEST_F(FrontDoorFlowTest, TheTitleMusicPlaysItsIntroOnceThenLoopsItsSecondPartOnlyWhileTheTitleIsShown) {
    const std::string intro = "Audio/BGM/BGM_OP_InstLoop_A_Master";
    const std::string loop = "Audio/BGM/BGM_OP_InstLoop_B_Master";
    // Set before the boot, because the moment the intro ends follows from this length.
    silent->SetClipLength("/sounds/" + intro + ".ogg", 2.0f);
    RegisterFrontDoor(false);
    Forget(Flow().StartGameAsync(lifetime.Token()));
    std::vector<std::string> heard;
    FramesUntil([&] {
        const std::string now = MusicPlaying();
        // Notes a track when it differs from the last one and leaves silence out. Samples of
        // nothing, intro, intro, loop become {intro, loop}, and a repeated intro after the loop
        // would show as a further entry.
        if (!now.empty() && (heard.empty() || heard.back() != now)) heard.push_back(now);
        return now == loop;
    }, 60 * 30);
    EXPECT_EQ(heard, (std::vector<std::string>{intro, loop}));
    Frames(60 * 3);  // the loop outlasts its one-second clip
    EXPECT_EQ(MusicPlaying(), loop);

    // Left before the intro ended: the loop never starts.
    TearDown();
    SetUp();
    // Long enough for the intro to be still playing when New Game is pressed, which the check on
    // the music below confirms.
    silent->SetClipLength("/sounds/" + intro + ".ogg", 30.0f);
    ASSERT_NE(BootToTitle(), nullptr);
    ASSERT_EQ(MusicPlaying(), intro);
    ClickOn(*Of(View()->NewGameButton()));
    FramesUntil([&] { return Flow().CurrentState() == GameState::Loading; }, 120);
    ASSERT_EQ(Flow().CurrentState(), GameState::Loading);
    // 31 seconds after leaving, past the 30-second intro even if it were counted from this moment.
    // A loop still waiting for the intro's end would have started by now.
    Frames(60 * 31);
    EXPECT_EQ(MusicPlaying(), "");
}

TEST_F(FrontDoorFlowTest, ContinueTakesPartOnlyWithASave) {
    struct Case {
        const char* what;
        int slot;  // 0: none
    } cases[] = {{"no save", 0}, {"a manual save", 7}, {"only the automatic save", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Stored before the boot because the title decides about Continue as it comes up. The
        // automatic save has slot -1, so the test is for "not 0", not for "above 0".
        if (c.slot != 0) SaveSlot(c.slot);
        ASSERT_NE(BootToTitle(), nullptr);
        EXPECT_EQ(View()->ContinueButton()->GetCustomButton()->Interactable(), c.slot != 0);
        // A disabled Continue opens nothing.
        ClickOn(*Of(View()->ContinueButton()));
        Frames(10);
        EXPECT_EQ(title->IsSubPanelOpen(), c.slot != 0);
    }
}

TEST_F(FrontDoorFlowTest, NewGameByKeyboardPadOrPointerAsksForLoadingOnceWithANewGame) {
    for (Device device : {Device::Keyboard, Device::Pad, Device::Pointer}) {
        SCOPED_TRACE(NameOf(device));
        TearDown();
        SetUp();
        ASSERT_NE(BootToTitle(), nullptr);
        // The view is fetched again for the second press, since the first may already have taken
        // the title's panel away.
        Press(device, View()->NewGameButton(), 0);
        // A second press while the first is on its way starts nothing more.
        if (TitleScreenView* view = View()) Press(device, view->NewGameButton(), 0);
        FramesUntil([&] { return Flow().CurrentState() == GameState::Loading; }, 120);
        EXPECT_EQ(Flow().CurrentState(), GameState::Loading);
        // The log is emptied in SetUp, so this counts entries of the present device's round alone.
        EXPECT_EQ(std::count(log->begin(), log->end(), "enter Loading"), 1);
        ASSERT_TRUE(loading->entered);
        EXPECT_EQ(loading->entered->StartType, GameStartType::NewGame);
        EXPECT_EQ(loading->entered->PreviousState, GameState::Title);
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Title));
        EXPECT_FALSE(title->IsActive());
    }
}

TEST_F(FrontDoorFlowTest, AChosenSlotOnTheLoadScreenAsksForLoadingToContinueThatSlot) {
    for (Device device : {Device::Keyboard, Device::Pad, Device::Pointer}) {
        SCOPED_TRACE(NameOf(device));
        TearDown();
        SetUp();
        SaveSlot(2);
        ASSERT_NE(BootToTitle(), nullptr);
        Press(device, View()->ContinueButton(), 1);
        // Slot buttons count from 0 and slots from 1, so slot 2 belongs to button 1. The load
        // screen puts the selection there by itself, which lets keyboard and pad submit without
        // moving.
        FramesUntil([&] { return LoadScreen() && Selected() == Of(LoadScreen()->SlotButton(1)); }, 120);
        ASSERT_NE(LoadScreen(), nullptr);
        Frames(30);
        // New Game is refused while the load screen is open.
        EXPECT_TRUE(title->IsSubPanelOpen());
        ASSERT_EQ(Selected(), Of(LoadScreen()->SlotButton(1)));
        if (device == Device::Pointer) ClickOn(*Of(LoadScreen()->SlotButton(1)));
        else if (device == Device::Pad) Pad(GamepadButton::South);
        else Key("f");
        FramesUntil([&] { return Dialog() != nullptr; }, 120);
        ASSERT_NE(Dialog(), nullptr);
        Frames(30);
        // The dialog offers Cancel first; the player moves over to Load.
        EXPECT_EQ(Selected(), Of(Dialog()->CancelButton()));
        if (device == Device::Pointer) {
            ClickOn(*Of(Dialog()->ConfirmButton()));
        } else {
            // Confirm lies to the left of Cancel, so one step left reaches it; the next check
            // makes sure before the submit.
            if (device == Device::Pad) Pad(GamepadButton::DpadLeft);
            else Key("leftArrow");
            EXPECT_EQ(Selected(), Of(Dialog()->ConfirmButton()));
            if (device == Device::Pad) Pad(GamepadButton::South);
            else Key("f");
        }
        FramesUntil([&] { return Flow().CurrentState() == GameState::Loading; }, 180);
        EXPECT_EQ(Flow().CurrentState(), GameState::Loading);
        ASSERT_TRUE(loading->entered);
        EXPECT_EQ(loading->entered->StartType, GameStartType::Continue);
        EXPECT_EQ(loading->entered->SaveSlot, 2);
        // Gives the closing panels half a second to go before the checks that nothing of the title
        // or the load screen remains.
        Frames(30);
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Load));
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Title));
        EXPECT_EQ(title->CurrentSubHandler(), nullptr);
    }
}

TEST_F(FrontDoorFlowTest, CancelClosesTheLoadScreenOnceWithOneSoundAndTheTitleTakesInputAgain) {
    // The automatic save alone is enough to enable Continue.
    SaveSlot(-1);
    ASSERT_NE(BootToTitle(), nullptr);
    ASSERT_NE(OpenLoadScreen(), nullptr);
    Key("escape");
    Frames(10);
    EXPECT_EQ(Sounding("Audio/SE/SE_Common_Cancel"), 1);
    FramesUntil([&] { return !PanelManager::Instance()->HasPanel(PanelNames::Load); }, 120);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Load));
    EXPECT_FALSE(title->IsSubPanelOpen());
    EXPECT_EQ(title->CurrentSubHandler(), nullptr);
    // The focus returns to the button that opened the screen, not to New Game, where the title
    // starts.
    EXPECT_EQ(Selected(), Of(View()->ContinueButton()));
    EXPECT_EQ(Flow().CurrentState(), GameState::Title);
    EXPECT_EQ(loading->entered, nullptr);

    // The title answers again: the load screen opens a second time, and New Game still works.
    ASSERT_NE(OpenLoadScreen(), nullptr);
    Key("escape");
    // The click on New Game must wait for the sub-panel to close, as the title refuses it until
    // then.
    FramesUntil([&] { return !title->IsSubPanelOpen(); }, 120);
    Press(Device::Pointer, View()->NewGameButton(), 0);
    FramesUntil([&] { return Flow().CurrentState() == GameState::Loading; }, 120);
    ASSERT_TRUE(loading->entered);
    EXPECT_EQ(loading->entered->StartType, GameStartType::NewGame);
}

TEST_F(FrontDoorFlowTest, ASecondSubPanelWhileOneIsOpenIsRefusedAndDisposed) {
    SaveSlot(1);
    ASSERT_NE(BootToTitle(), nullptr);
    ASSERT_NE(OpenLoadScreen(), nullptr);
    // Records whether it was shown or disposed, and does nothing else.
    struct Probe : ISubPanelHandler {
        Task<bool> ShowAsync(CancellationToken) override {
            shown = true;
            co_return false;
        }
        void Dispose() override { disposed = true; }
        bool shown = false;
        bool disposed = false;
    };
    auto probe = std::make_shared<Probe>();
    Forget(title->ShowSubPanelAsync(probe, {}));
    // No frame runs between the request and these checks, so the refusal has to happen within the
    // call itself.
    EXPECT_FALSE(probe->shown);
    EXPECT_TRUE(probe->disposed);
    EXPECT_TRUE(PanelManager::Instance()->HasPanel(PanelNames::Load));
}

TEST_F(FrontDoorFlowTest, SettingsAndTheStaffRollOpenFromTheTitleAndGiveItBackOnCancel) {
    ASSERT_NE(BootToTitle(), nullptr);
    struct Case {
        const char* what;
        // A pointer to the view's getter, so that the table can be written once and the button
        // looked up on the live view in the loop.
        CustomButtonView* (TitleScreenView::*button)() const;
        std::string_view panel;
    } cases[] = {{"settings", &TitleScreenView::SettingsButton, PanelNames::Setting},
                 {"staff roll", &TitleScreenView::StaffButton, PanelNames::Staff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The title stays beneath the sub-panel, so this pointer is still good for the focus check
        // after closing. The second case goes on from the title the first one left, without a new
        // boot.
        CustomButtonView* button = (View()->*c.button)();
        ClickOn(*Of(button));
        FramesUntil([&] { return PanelManager::Instance()->HasPanel(c.panel) && title->IsSubPanelOpen(); }, 180);
        Frames(40);
        ASSERT_TRUE(PanelManager::Instance()->HasPanel(c.panel));
        Key("escape");
        FramesUntil([&] { return !title->IsSubPanelOpen(); }, 180);
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(c.panel));
        EXPECT_EQ(Selected(), Of(button));
        EXPECT_EQ(Flow().CurrentState(), GameState::Title);
        Frames(6);
    }
}

TEST_F(FrontDoorFlowTest, TheStaffRollSilencesTheTitlePlaysItsOwnMusicOnceAndGivesTheTitleItsMusicBack) {
    const std::string intro = "Audio/BGM/BGM_OP_InstLoop_A_Master";
    const std::string loop = "Audio/BGM/BGM_OP_InstLoop_B_Master";
    const std::string credits = "Audio/BGM/BGM_OP_Duo";
    // A one-second intro brings the loop soon, and five seconds of credits fit well inside the ten
    // seconds listened to below.
    silent->SetClipLength("/sounds/" + intro + ".ogg", 1.0f);
    silent->SetClipLength("/sounds/" + credits + ".ogg", 5.0f);
    ASSERT_NE(BootToTitle(), nullptr);
    FramesUntil([&] { return MusicPlaying() == loop; }, 60 * 5);
    ASSERT_EQ(MusicPlaying(), loop);

    std::vector<std::string> heard;
    auto listen = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            const std::string now = MusicPlaying();
            // Unlike a list of tracks alone, this one keeps silence as an empty entry, so gaps
            // between pieces can be checked. Several equal samples in a row make one entry.
            if (heard.empty() || heard.back() != now) heard.push_back(now);
            Frames(1);
        }
    };
    // ClickOn runs frames after the press, so the title music has stopped before the first sample
    // and the list begins with silence.
    ClickOn(*Of(View()->StaffButton()));
    listen(60 * 10);  // the credits music, 5 s long, ends and is not started again
    ASSERT_TRUE(PanelManager::Instance()->HasPanel(PanelNames::Staff));
    Key("escape");
    // Four seconds leave room for the panel to close, the one-second intro to play and the loop to
    // begin.
    listen(60 * 4);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::Staff));
    // Silent from the press (the title music stopped at once) until the credits music starts.
    EXPECT_EQ(heard, (std::vector<std::string>{"", credits, "", intro, loop}));
}

TEST_F(FrontDoorFlowTest, TheSettingsOverTheTitleAreWorkedByKeysAndPadWithoutTheFocusLeavingThem) {
    ASSERT_NE(BootToTitle(), nullptr);
    ClickOn(*Of(View()->SettingsButton()));
    FramesUntil([&] { return PanelManager::Instance()->HasPanel(PanelNames::Setting) && title->IsSubPanelOpen(); }, 180);
    Frames(40);
    auto* settings = PanelManager::Instance()->GetPanel<SettingPanelView>(PanelNames::Setting);
    ASSERT_NE(settings, nullptr);
    using Volume = SettingPanelView::Volume;
    Slider* master = settings->VolumeSlider(Volume::Master)->Slider();
    Slider* music = settings->VolumeSlider(Volume::Bgm)->Slider();
    Key("downArrow");
    Key("downArrow");
    ASSERT_EQ(Selected(), &master->GetGameObject());
    // Left and Right, by keys and by the pad, move the slider and keep it selected.
    Key("leftArrow");
    EXPECT_EQ(Selected(), &master->GetGameObject());
    // One press is one step: the slider goes from 100 to 99, and the pad's press then takes it to
    // 98. The same 98 reaches the audio manager as 0.98.
    EXPECT_EQ(master->Value(), 99.0f);
    Pad(GamepadButton::DpadLeft);
    EXPECT_EQ(Selected(), &master->GetGameObject());
    EXPECT_EQ(master->Value(), 98.0f);
    Key("downArrow");
    ASSERT_EQ(Selected(), &music->GetGameObject());
    const float before = music->Value();
    Key("rightArrow");
    Pad(GamepadButton::DpadRight);
    // One step by key and one by pad, measured from the value read before, so the starting volume
    // need not be known; it must just leave room for two steps upward.
    EXPECT_EQ(music->Value(), before + 2.0f);
    EXPECT_EQ(Selected(), &music->GetGameObject());
    EXPECT_FLOAT_EQ(AudioManager::Instance().MasterVolume(), 0.98f);
    // A look at the screen with its sliders moved by keys, drawn with the real fonts.
    if (game::testing::UIScreenshots shots; shots.Open()) {
        // Changing the metrics changes text sizes, so the layouts must be marked as outdated and
        // rebuilt before the picture is taken.
        Text::SetFontMetrics(nullptr);
        Canvas::MarkAllLayoutsDirty();
        Canvas::ForceUpdateCanvases();
        shots.Take("settings_over_title_moved_by_keys.png");
        shots.Close();
        Text::SetFontMetrics(&metrics);
        // The fixed metrics are back, and the next ClickOn rebuilds the layout with them before it
        // takes its aim.
        Canvas::MarkAllLayoutsDirty();
    }
    // Submit on a zero button keeps a selection on the panel.
    CustomButtonView* zero = settings->ZeroButton(Volume::Bgm);
    ASSERT_NE(zero, nullptr);
    ClickOn(zero->GetGameObject());
    Key("f");
    EXPECT_EQ(music->Value(), 0.0f);
    ASSERT_NE(Selected(), nullptr);
    // Walks up the parents until it meets the panel's own object. A selected button inside the
    // panel stops there; one on the title runs past its root and ends as null, which fails the
    // check.
    const GameObject* on = Selected();
    while (on && on != &settings->GetGameObject()) on = on->Parent();
    EXPECT_NE(on, nullptr) << "the selection left the settings for " << Selected()->Name();
    Key("escape");
    FramesUntil([&] { return !title->IsSubPanelOpen(); }, 180);
    EXPECT_EQ(Selected(), Of(View()->SettingsButton()));
}

}  // namespace

// A Continue that fails returns to the title with a notice while the title's intro plays again.
// The notice keeps the focus when the intro ends beneath it, so Submit answers the notice and
// never starts a new game; once it is gone the title takes the focus back.
TEST_F(FrontDoorFlowTest, AFailedLoadsNoticeKeepsTheFocusOverTheTitlesIntroAndThenGivesItBack) {
    // The pointer is left out because it picks its own target; keyboard and pad act on the
    // selection, which is what this test is about.
    for (Device device : {Device::Keyboard, Device::Pad}) {
        SCOPED_TRACE(NameOf(device));
        TearDown();
        SetUp();
        SaveSlot(2);
        // Must follow SaveSlot, which would otherwise write good data over it. The slot is still
        // offered on the load screen, and the load fails when its game data is read.
        StoreJson(SaveDataRepository::k_GameStorageDataSaveKeyName, SaveDataRepository::GameStorageDataPath(2),
                  "GZIP:broken", /*compressed=*/false);
        ASSERT_NE(BootToTitle(), nullptr);
        // Takes the place of the recording handler, so it has to come after BootToTitle, which
        // registers that one. The loading member records nothing in this test.
        Flow().RegisterHandler(std::make_shared<LoadingStateHandler>());
        // Presses without checking the selection, so a lost focus has its real effect: the press
        // would go to the title.
        const auto submit = [&] {
            if (device == Device::Pad) Pad(GamepadButton::South);
            else Key("f");
        };
        Press(device, View()->ContinueButton(), 1);
        FramesUntil([&] { return LoadScreen() && Selected() == Of(LoadScreen()->SlotButton(1)); }, 120);
        Frames(30);
        submit();
        FramesUntil([&] { return Dialog() != nullptr; }, 120);
        Frames(30);
        if (device == Device::Pad) Pad(GamepadButton::DpadLeft);
        else Key("leftArrow");
        submit();

        // Back on the title with the notice over its intro.
        ASSERT_TRUE(FramesUntil(
            [&] { return Flow().CurrentState() == GameState::Title && !PanelManager::Instance()->HasPanel(PanelNames::Load) && Dialog(); },
            60 * 10));
        ASSERT_NE(View(), nullptr);
        // The title still blocks input, which shows that the notice came up before the intro
        // ended. The wait that follows then covers the moment when the title could take the focus.
        ASSERT_TRUE(View()->IsInputBlocked());
        ASSERT_TRUE(FramesUntil([&] { return !View()->IsInputBlocked(); }, 60 * 10));
        Frames(30);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Selected(), Of(Dialog()->ConfirmButton()));

        submit();
        EXPECT_TRUE(FramesUntil([&] { return !PanelManager::Instance()->HasPanel(PanelNames::Confirm); }, 120));
        Frames(30);
        // Being on the title and not busy shows that the submit went to the notice and started no
        // new game.
        EXPECT_EQ(Flow().CurrentState(), GameState::Title);
        EXPECT_FALSE(title->IsBusy());
        EXPECT_EQ(Selected(), Of(View()->NewGameButton()));
        // The title answers again.
        Press(device, View()->NewGameButton(), 0);
        // Busy right after the press is proof enough that New Game was accepted; the round ends
        // here without waiting for the loading state.
        EXPECT_TRUE(title->IsBusy());
    }
}
