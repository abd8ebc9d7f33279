#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/StateHandlers/BuildingStateHandler.h"
#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "GameFlow/StateHandlers/TitleStateHandler.h"
#include "GameFlow/SubPanelHandlers/BuildingPanelHandler.h"
#include "GameFlow/SubPanelHandlers/StoryPanelHandler.h"
#include "GameFlow/SubPanelHandlers/StreamingSettingPanelHandler.h"
#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"
#include "GameFlow/SubPanelRegistry.h"
#include "GameInputs/InputGlyphService.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelTemplate.h"
#include "UIParts/SettingPanel/SettingPanelView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"
#include "UIParts/TitleScreen/TitleScreenView.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "World/BuildingControllerPanelModel.h"
#include "World/WorldController.h"
#include "World/WorldOfficePlacement.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "support/Game/CoveredControlsSupport.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using platform::GameObject;

constexpr const char* Arrows[] = {"upArrow", "downArrow", "leftArrow", "rightArrow"};

// A control's name with its parent's, enough to find it in the panel's tree.
std::string NameOf(const GameObject& object) {
    const GameObject* parent = object.Parent();
    return (parent ? parent->Name() + "/" : std::string()) + object.Name();
}

// The shown panel's object, or nothing.
GameObject* PanelObject(std::string_view name) {
    const PanelInfo* info = PanelManager::Instance()->GetPanelInfo(name);
    return info ? info->PanelObject.Get() : nullptr;
}

bool IsUnder(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// The controls of the panel a player could use and that no arrow press from the current
// selection reaches; `keyed` names those a key of their own works instead. Breadth-first over the selection: every control reached is selected again
// (as the presses that reached it left it) and each arrow is pressed from it once.
std::vector<std::string> UnreachedByArrows(GameObject& root, const std::function<void(const char*)>& press,
                                           const std::set<std::string>& keyed = {}) {
    platform::EventSystem* events = platform::EventSystem::Current();
    if (!events || !events->CurrentSelectedGameObject()) return {"<nothing selected>"};
    GameObject* first = events->CurrentSelectedGameObject();
    std::vector<platform::WeakRef<GameObject>> order{first->Ref()};
    std::set<const GameObject*> reached{first};
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (const char* key : Arrows) {
            GameObject* from = order[i].Get();
            if (!from || !from->ActiveInHierarchy()) break;
            events->SetSelectedGameObject(from);
            press(key);
            GameObject* now = events->CurrentSelectedGameObject();
            if (now && reached.insert(now).second) order.push_back(now->Ref());
        }
    }
    if (GameObject* start = order.front().Get(); start && start->ActiveInHierarchy()) events->SetSelectedGameObject(start);
    std::vector<std::string> missing;
    platform::Canvas::ForceUpdateCanvases();
    for (const platform::Selectable* control : UsableControls()) {
        const GameObject& object = control->GetGameObject();
        if (!IsUnder(object, root) || reached.contains(&object) || keyed.contains(NameOf(object))) continue;
        // A backdrop over the whole screen takes clicks outside the panel; it is no control to select.
        const platform::RectF r = platform::RectTransform::Of(object)->ScreenRect();
        const platform::SizeI screen = platform::Canvas::OutputSize();
        if (r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(screen.width) &&
            r.y + r.height >= static_cast<float>(screen.height))
            continue;
        missing.push_back(NameOf(object));
    }
    return missing;
}

// What the arrows do not reach on the panel shown under `panel`.
std::vector<std::string> UnreachedOnPanel(std::string_view panel, const std::function<void(const char*)>& press,
                                          const std::set<std::string>& keyed) {
    GameObject* root = PanelObject(panel);
    if (!root) return {"<" + std::string(panel) + " not shown>"};
    return UnreachedByArrows(*root, press, keyed);
}

// Walks each of the panel's pages, turning to the next with the tab key E.
void WalkPages(std::string_view panel, int pages, const std::set<std::string>& keyed,
               const std::function<void(const char*)>& press, const std::function<void(int)>& frames) {
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        if (page > 0) {
            press("e");
            frames(10);
        }
        EXPECT_EQ(UnreachedOnPanel(panel, press, keyed), std::vector<std::string>{});
    }
}

// ---- the main screen over the shipped tables ----

using Button = MainMenuPanelView::Button;

// The main screen over the shipped town, office and tables, every episode read, each of its
// screens opened by keys as a player opens it.
class KeysOnlyMainScreenWalkTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        UseStatics(StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource()));
        for (int e = static_cast<int>(StoryEpisodeKey::Ep01); e <= static_cast<int>(StoryEpisodeKey::Ep25); ++e)
            System().AddReadStoryName(static_cast<StoryEpisodeKey>(e));
        System().AddCompletedTutorial("Tutorial01");
        std::ifstream file(std::string(RUVI_ASSET_ROOT) + "/Project/Repository/Config/KeyIconDataListSO.json");
        std::stringstream text;
        text << file.rdbuf();
        InputGlyphService::Instance()->UseDataList(KeyIconDataListSO::FromJson(text.str()));
        world = GameObject::Create("World")->AddComponent<WorldController>();
        BuildingPanelHandler::RegisterSubPanel();
        StreamingSettingPanelHandler::RegisterSubPanel();
        SubPanelRegistry::Instance().Register(SubPanelKind::Story, [] { return std::make_shared<StoryPanelHandler>(); });
        SubPanelRegistry::Instance().Register(SubPanelKind::SystemMenu, [] { return std::make_shared<SystemMenuPanelHandler>(); });
        GameFlowManager::Instance().RegisterHandler(std::make_shared<BuildingStateHandler>());
        Enter();
        Frames(10);
        Key("x");  // a key: the keyboard is the device in use
        Key("x");
    }
    void TearDown() override {
        TutorialManager::ResetForTesting();
        if (world) world->Cleanup();
        MainScreenFixture::TearDown();
    }
    void Key(const char* key) {
        keyboard->QueueKey(key, true);
        Frame();
        keyboard->QueueKey(key, false);
        Frame();
        Frame();
    }
    void Hold(const char* key, bool down) {
        keyboard->QueueKey(key, down);
        Frame();
        Frame();
    }
    // The main menu held open by its key, the arrows down the bar to the button, Submit.
    void OpenFromTheMenu(Button which) {
        Hold("leftShift", true);
        for (int i = 0; i < 8 && !ButtonOf(which).IsSelected(); ++i) Key("downArrow");
        ASSERT_TRUE(ButtonOf(which).IsSelected());
        Key("f");
        Hold("leftShift", false);
    }
    void WalkEveryPage(std::string_view panel, int pages, const std::set<std::string>& keyed) {
        WalkPages(panel, pages, keyed, [&](const char* key) { Key(key); }, [&](int n) { Frames(n); });
    }

    WorldController* world = nullptr;
};

// Every screen the main screen opens, reached by keys: from its first selection the arrows reach
// every control it shows, and the tab keys every page.
TEST_F(KeysOnlyMainScreenWalkTest, TheArrowsAndTabKeysReachEveryControlOfEveryScreen) {
    struct Screen {
        const char* what;
        std::function<void()> open;  // by keys, from the main screen
        std::string_view panel;
        int pages;  // the tab keys' pages (1: none)
        int cancels;  // Cancel presses back to the main screen
        std::set<std::string> keyed;
    } screens[] = {
        {"story list", [&] { OpenFromTheMenu(Button::Story); }, PanelNames::Story, 2, 1, {}},
        {"stream set-up", [&] { OpenFromTheMenu(Button::Streaming); }, PanelNames::StreamingSetting, 3, 1, {}},
        // The equipment pop-up from its button on the set-up's first page; Cancel closes it alone.
        {"stream equipment pop-up",
         [&] {
             OpenFromTheMenu(Button::Streaming);
             ASSERT_TRUE(FramesUntil([] { return PanelObject(PanelNames::StreamingSetting) != nullptr; }, 120));
             Frames(40);
             auto* setUp = PanelManager::Instance()->GetPanel<StreamingSettingPanelView>(PanelNames::StreamingSetting);
             ASSERT_TRUE(setUp && setUp->SettingsPage() && setUp->SettingsPage()->EquipmentSelectButton());
             platform::EventSystem::Current()->SetSelectedGameObject(
                 &setUp->SettingsPage()->EquipmentSelectButton()->GetGameObject());
             Key("f");
         },
         PanelNames::EquipmentSelect, 1, 2, {}},
        {"achievements", [&] { OpenFromTheMenu(Button::Achievement); }, PanelNames::GameAchievement, 1, 1, {}},
        {"equipment list", [&] { OpenFromTheMenu(Button::Building); }, PanelNames::Building, 1, 1, {}},
        {"system menu", [&] { Key("escape"); }, PanelNames::SystemMenu, 1, 1, {}},
        // Save is the system menu's first entry; Left and Right turn the pages as the two arrows do.
        {"save screen",
         [&] {
             Key("escape");
             ASSERT_TRUE(FramesUntil([] { return PanelObject(PanelNames::SystemMenu) != nullptr; }, 120));
             Frames(30);
             Key("f");
         },
         PanelNames::Save, 2, 2, {"PageRow/PrevButton", "PageRow/NextButton"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.what);
        screen.open();
        ASSERT_TRUE(FramesUntil([&] { return handler->IsSubPanelOpen() && PanelObject(screen.panel); }, 120));
        Frames(40);
        WalkEveryPage(screen.panel, screen.pages, screen.keyed);
        for (int i = 0; i < screen.cancels; ++i) {
            Key("escape");
            Frames(20);
            // Each Cancel closes the topmost panel only, the screen walked first.
            if (i + 1 < screen.cancels) {
                GameObject* walked = PanelObject(screen.panel);
                EXPECT_TRUE(!walked || !walked->ActiveInHierarchy());
                EXPECT_TRUE(handler->IsSubPanelOpen());
            }
        }
        ASSERT_TRUE(FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120));
        Frames(10);
    }
    // The main menu, held open by its key.
    Hold("leftShift", true);
    GameObject* menu = PanelObject(PanelNames::MainMenu);
    ASSERT_NE(menu, nullptr);
    // The time button has its own key, as the camera and auto buttons of the frame do.
    EXPECT_EQ(UnreachedByArrows(*menu, [&](const char* key) { Key(key); }, {"Body/TimeStatusButton"}), std::vector<std::string>{});
    Hold("leftShift", false);
}

// The frame's camera switch and the menu's auto and time buttons are worked by their own keys
// (the README's C, G, X): each key does what a click on its button does.
TEST_F(KeysOnlyMainScreenWalkTest, TheCameraAutoAndTimeKeysDoWhatTheirButtonsDo) {
    CameraSwitcherView* switcher = FrameView().GetCameraSwitcherView();
    ASSERT_NE(switcher, nullptr);
    // What a press changes: the field shown, the auto question or mode, the calendar's clock.
    const auto state = [&] {
        const GameObject* question = PanelObject(PanelNames::Confirm);
        return std::to_string(static_cast<int>(switcher->CurrentViewType())) +
               (question && question->ActiveInHierarchy() ? " asked" : "") +
               (RuviAutoModeManager::Instance().IsAutoMode().Value() ? " auto" : "") + (WorldTimeRunning() ? " runs" : "");
    };
    struct Control {
        const char* key;
        std::function<GameObject&()> button;
        const char* undo;  // the key that puts it back
    } controls[] = {
        {"c", [&]() -> GameObject& {
             const CameraViewType other =
                 switcher->CurrentViewType() == CameraViewType::World ? CameraViewType::Office : CameraViewType::World;
             return switcher->Side(other)->GetGameObject();
         }, "c"},
        {"g", [&]() -> GameObject& { return ButtonOf(Button::AutoMode).GetGameObject(); }, "escape"},
        {"x", [&]() -> GameObject& { return ButtonOf(Button::TimeStatus).GetGameObject(); }, "x"},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.key);
        const std::string before = state();
        Key(control.key);
        Frames(40);
        const std::string byKey = state();
        EXPECT_NE(byKey, before);
        Key(control.undo);
        Frames(40);
        ASSERT_EQ(state(), before);
        Click(control.button());
        Frames(40);
        EXPECT_EQ(state(), byKey);
        Key(control.undo);
        Frames(40);
        ASSERT_EQ(state(), before);
    }
}

// ---- the title and what it opens ----

// The front door on the flow (start-up, title) with a save in a slot, worked by keys.
class KeysOnlyTitleWalkTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        platform::Canvas::SetOutputSize({1600, 900});
        platform::Text::SetFontMetrics(&metrics);
        platform::Text::SetUILanguage("en");
        for (auto* canvas : canvases) platform::UIFactory::Rect(canvas->GetGameObject()).Stretch();
        auto& localization = platform::LocalizationService::Instance();
        localization.WaitForInitialization();
        localization.SetSelectedLocale("en");
        auto& devices = platform::InputSystem::Instance();
        keyboard = &devices.AddDevice<platform::Keyboard>();
        devices.AddDevice<platform::Mouse>();
        platform::UIFactory::CreateEventSystem(InputProvider::Instance());
        MakeStore();
        StartNewGame();
        SaveSlot(2);
        Flow().Initialize(lifetime.Token());
        Flow().RegisterHandler(std::make_shared<InitializeStateHandler>(
            InitializeStateHandler::Works{&Instant, &Instant, &Instant, &Instant}));
        title = std::make_shared<TitleStateHandler>();
        Flow().RegisterHandler(title);
        Handler(GameState::Loading);
        platform::Forget(Flow().StartGameAsync(lifetime.Token()));
        FramesUntil([&] { return title->View() && !title->View()->IsInputBlocked() && Selected(); }, 60 * 30);
        Frames(2);
    }
    void TearDown() override {
        title.reset();
        GameFlowManager::ResetInstance();
        Frames(2);
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        platform::Text::SetFontMetrics(nullptr);
        InputProvider::DestroyInstance();
        platform::InputSystem::Instance().Reset();
        FlowFixture::TearDown();
    }
    static platform::Task<> Instant(platform::CancellationToken) { co_return; }
    static GameObject* Selected() {
        platform::EventSystem* events = platform::EventSystem::Current();
        return events ? events->CurrentSelectedGameObject() : nullptr;
    }
    void Key(const char* key) {
        keyboard->QueueKey(key, true);
        Frames(1);
        keyboard->QueueKey(key, false);
        Frames(2);
    }
    // Along the title's column to the button, then Submit.
    void PressOnTheTitle(CustomButtonView* button) {
        for (int i = 0; i < 6 && Selected() != &button->GetGameObject(); ++i) Key("upArrow");
        for (int i = 0; i < 6 && Selected() != &button->GetGameObject(); ++i) Key("downArrow");
        ASSERT_EQ(Selected(), &button->GetGameObject());
        Key("f");
    }
    std::vector<std::string> Walk(std::string_view panel, const std::set<std::string>& keyed = {}) {
        return UnreachedOnPanel(panel, [&](const char* key) { Key(key); }, keyed);
    }
    void WalkEveryPage(std::string_view panel, int pages, const std::set<std::string>& keyed) {
        WalkPages(panel, pages, keyed, [&](const char* key) { Key(key); }, [&](int n) { Frames(n); });
    }

    platform::CancellationTokenSource lifetime;
    FixedFontMetrics metrics;
    platform::Keyboard* keyboard = nullptr;
    std::shared_ptr<TitleStateHandler> title;
};

TEST_F(KeysOnlyTitleWalkTest, TheArrowsAndPageKeysReachEveryControlOfTheTitleAndWhatItOpens) {
    TitleScreenView* view = title->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Walk(PanelNames::Title), std::vector<std::string>{});
    struct Screen {
        const char* what;
        CustomButtonView* (TitleScreenView::*button)() const;
        std::string_view panel;
        int pages;
        std::set<std::string> keyed;
    } screens[] = {
        // Left and Right turn the pages as its two arrows do.
        {"load screen", &TitleScreenView::ContinueButton, PanelNames::Load, 2, {"PageRow/PrevButton", "PageRow/NextButton"}},
        // Left and Right on a volume's slider take it down to 0 and up to 100 as its two buttons do.
        {"settings", &TitleScreenView::SettingsButton, PanelNames::Setting, 1,
         {"MasterVolumeRow/ZeroButton", "MasterVolumeRow/MaxButton", "BgmVolumeRow/ZeroButton", "BgmVolumeRow/MaxButton",
          "SeVolumeRow/ZeroButton", "SeVolumeRow/MaxButton"}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.what);
        ASSERT_TRUE(FramesUntil([&] { return !title->IsSubPanelOpen() && Selected(); }, 120));
        PressOnTheTitle((view->*screen.button)());
        ASSERT_TRUE(FramesUntil([&] { return title->IsSubPanelOpen() && PanelObject(screen.panel) && Selected(); }, 180));
        Frames(40);
        WalkEveryPage(screen.panel, screen.pages, screen.keyed);
        if (screen.panel == PanelNames::Setting) {
            // The key configuration opens from its button, which the walk above reached.
            auto* settings = PanelManager::Instance()->GetPanel<SettingPanelView>(PanelNames::Setting);
            ASSERT_NE(settings, nullptr);
            platform::EventSystem::Current()->SetSelectedGameObject(&settings->KeyConfigButton()->GetGameObject());
            Key("f");
            ASSERT_TRUE(FramesUntil([] { return PanelObject(KeyConfigPanelTemplate::PanelName) && Selected(); }, 180));
            Frames(40);
            SCOPED_TRACE("key configuration");
            EXPECT_EQ(Walk(KeyConfigPanelTemplate::PanelName), std::vector<std::string>{});
            Key("escape");
            ASSERT_TRUE(FramesUntil([] { return !PanelManager::Instance()->HasPanel(KeyConfigPanelTemplate::PanelName); }, 180));
            Frames(20);
        }
        Key("escape");
        ASSERT_TRUE(FramesUntil([&] { return !title->IsSubPanelOpen(); }, 180));
        Frames(10);
    }
}

}  // namespace
}  // namespace game::testing
