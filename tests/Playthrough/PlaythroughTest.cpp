#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "Bootstrap/GameSingletons.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/GameState.h"
#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/Common/CustomButtonView.h"

using namespace game;
using namespace game::platform;

namespace {

// The shipped game, booted from its own scene with its own data and a data folder of its own,
// played only through the devices a player holds: keys, a mouse and a pad fed to the input system,
// one fixed 60 Hz frame at a time, with the game's random seeded. The test reads the game's state
// to decide what to press and to check each milestone; it never calls past a screen.
class PlaythroughTest : public ::testing::Test {
protected:
    static constexpr float Step = 1.0f / 60.0f;
    static constexpr int Second = 60;

    void SetUp() override {
        Reset();
        folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "playthrough-data";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DataFolder::SetRoot(folder);
        Random::Instance().Seed(20261227);
        keyboard = &InputSystem::Instance().AddDevice<Keyboard>();
        mouse = &InputSystem::Instance().AddDevice<Mouse>();
        pad = &InputSystem::Instance().AddDevice<Gamepad>("Xbox Controller", GamepadFamily::XInput);
        RegisterGameScene();
        GameObject::Create("Bootstrap")->AddComponent<BootstrapLoader>();
    }
    void TearDown() override {
        Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void Reset() {
        SceneManager::Instance().Reset();
        FrameLoop::Instance().Reset();
        ResetGameSingletons(SingletonReset::All);
        BootstrapLoader::ResetForTesting();
        DestroyDetachedTasks();
        InputSystem::Instance().Reset();
    }

    // ---- time ----
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            FrameLoop::Instance().Tick(Step);
            ++frame;
        }
    }
    // Plays frames until `done` holds, for at most `seconds` of game time.
    bool Until(const std::function<bool()>& done, int seconds) {
        for (int i = 0; i < seconds * Second && !done(); ++i) Frames(1);
        return done();
    }

    // ---- input ----
    void Key(const char* key) {
        lastInput = std::string("key ") + key;
        keyboard->QueueKey(key, true);
        Frames(1);
        keyboard->QueueKey(key, false);
        Frames(6);
    }
    void Pad(GamepadButton button, const char* name) {
        lastInput = std::string("pad ") + name;
        pad->QueueButton(button, true);
        Frames(1);
        pad->QueueButton(button, false);
        Frames(6);
    }
    // Points the mouse at the middle of the named object on screen and clicks it.
    bool Click(const std::string& name) {
        lastInput = "click " + name;
        GameObject* target = Find(name);
        if (!target) return false;
        Canvas::ForceUpdateCanvases();
        const RectF r = UIFactory::Rect(*target).ScreenRect();
        mouse->QueueMotion({r.x + r.width / 2, r.y + r.height / 2}, {0, 0});
        Frames(1);
        mouse->QueueButton(MouseButton::Left, true);
        Frames(1);
        mouse->QueueButton(MouseButton::Left, false);
        Frames(6);
        return true;
    }

    // ---- reading the screen ----
    static GameObject* FindIn(GameObject* object, const std::string& name) {
        if (!object || !object->ActiveInHierarchy()) return nullptr;
        if (object->Name() == name) return object;
        for (std::size_t i = 0; i < object->ChildCount(); ++i)
            if (GameObject* found = FindIn(object->Child(i), name)) return found;
        return nullptr;
    }
    // The shown object of that name, if any.
    static GameObject* Find(const std::string& name) {
        for (GameObject* root : SceneManager::Instance().RootObjects())
            if (GameObject* found = FindIn(root, name)) return found;
        return nullptr;
    }
    static GameState State() { return GameFlowManager::Instance().CurrentState(); }
    static bool Shows(const char* panel) {
        PanelManager* panels = PanelManager::Instance();
        return panels && panels->HasPanel(panel);
    }
    static GameObject* Selected() {
        EventSystem* events = EventSystem::Current();
        return events ? events->CurrentSelectedGameObject() : nullptr;
    }
    static std::shared_ptr<GameStorage> Game() {
        GameStore* store = GameStore::Instance();
        return store && store->Save ? store->Save->CurrentGameStorage() : nullptr;
    }
    static TutorialManager* Tutorial() { return TutorialManager::Instance(); }
    // Where the play is: the milestone, the screen, its panels and focus, the game's figures and the
    // last thing pressed.
    std::string Stuck() const {
        std::ostringstream out;
        out << "stuck at \"" << milestone << "\" after " << frame << " frames: state " << ToString(State());
        out << ", panels [";
        if (PanelManager* panels = PanelManager::Instance())
            for (const std::string& name : panels->PanelNamesInOrder()) out << ' ' << name;
        out << " ]";
        if (GameObject* selected = Selected()) out << ", selected " << selected->Name();
        if (auto game = Game()) {
            out << ", day " << game->GetSystemStorage()->CurrentDateCount().Value() << ", fans "
                << game->GetItemStorage()->GetItemCountRP(ItemName::Item_Fans).Value() << ", her state "
                << static_cast<int>(RuviActionManager::Instance().CurrentState().Value());
        }
        if (TutorialManager* t = Tutorial(); t && t->IsRunning())
            out << ", tutorial step " << t->CurrentStepIndex() << (t->IsWaitingForAction() ? " (waiting for an action)" : "");
        out << ", last input: " << lastInput;
        return out.str();
    }

    // The game as its save text, without what an empty office cell carries: the use counters of
    // no building, which a load sets up afresh and which mean nothing there.
    static nlohmann::json Comparable(GameStorage& game) {
        nlohmann::json json = nlohmann::json::parse(game.ToJson().dump());
        for (auto& entry : json["_mapStorage"]["_officeMap"]["_cells"]) {
            auto& building = entry["Cell"]["_currentBuilding"];
            if (building.value("_buildingName", 0) != 0) continue;
            for (const char* key : {"_skillUsageRemaining", "_actionUsageRemaining", "_usageCountInitialized"})
                building.erase(key);
        }
        return json;
    }

    // ---- the player's habits ----
    // Presses Submit on the tutorial guide (the first press completes the typing, the next moves on)
    // until it asks for something to be done or ends.
    bool ReadTutorialUntilItAsks() {
        for (int i = 0; i < 300; ++i) {
            TutorialManager* t = Tutorial();
            if (!t || !t->IsRunning() || t->IsWaitingForAction()) return true;
            Key("f");
            Frames(10);
        }
        return false;
    }
    // Confirms the open dialog from the keyboard: over to its Confirm button, then Submit.
    bool Confirm() {
        if (!Until([] { return Find("ConfirmButton") && Selected(); }, 5)) return false;
        Frames(20);
        for (const char* key : {"leftArrow", "rightArrow", "upArrow", "downArrow"}) {
            if (Selected() && Selected()->Name() == "ConfirmButton") break;
            Key(key);
        }
        if (!Selected() || Selected()->Name() != "ConfirmButton") return false;
        Key("f");
        bool closed = Until([] { return !Shows("ConfirmPanel"); }, 5);
        Frames(30);
        return closed;
    }

    std::filesystem::path folder;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Gamepad* pad = nullptr;
    std::string milestone = "boot";
    std::string lastInput = "none";
    long frame = 0;
};

#define MILESTONE(name) milestone = (name)

TEST_F(PlaythroughTest, ANewGameIsPlayedFromTheTitleThroughItsFirstStepsAndASavedGameLoadsAsItWasSaved) {
    MILESTONE("the title takes input");
    ASSERT_TRUE(Until([] { return State() == GameState::Title && Selected() && Selected()->Name() == "NewGameButton"; }, 30))
        << Stuck();
    Frames(30);

    MILESTONE("the settings screen sets the High game speed");
    ASSERT_TRUE(Click("SettingsButton")) << Stuck();
    ASSERT_TRUE(Until([] { return Find("SpeedHigh") != nullptr; }, 5)) << Stuck();
    Frames(30);
    ASSERT_TRUE(Click("SpeedHigh")) << Stuck();
    Key("escape");
    ASSERT_TRUE(Until([] { return !Shows("SettingPanel") && Selected(); }, 5)) << Stuck();
    ASSERT_EQ(GameStore::Instance()->Save->Setting()->CurrentGameSpeed().Value(), GameSpeed::High) << Stuck();
    Frames(30);

    MILESTONE("New Game starts the first episode");
    ASSERT_TRUE(Click("NewGameButton")) << Stuck();
    ASSERT_TRUE(Until([] { return State() == GameState::StoryStage && Find("SkipButton"); }, 20)) << Stuck();
    ASSERT_TRUE(Game()) << Stuck();
    Frames(60);

    MILESTONE("the first episode is skipped from the pad and its movie from the keyboard");
    Pad(GamepadButton::North, "north");
    ASSERT_TRUE(Until([] { return Shows("VideoPanel"); }, 10)) << Stuck();
    Frames(30);
    Key("e");
    ASSERT_TRUE(Until([] { return State() == GameState::Main && Shows("MainMenuPanel"); }, 20)) << Stuck();
    EXPECT_TRUE(Game()->GetSystemStorage()->IsReadStoryName(StoryEpisodeKey::Ep01)) << Stuck();

    MILESTONE("the first tutorial is read up to its first task");
    ASSERT_TRUE(Until([] { return Tutorial() && Tutorial()->IsRunning(); }, 10)) << Stuck();
    ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
    ASSERT_TRUE(Tutorial()->IsWaitingForAction()) << Stuck();
    EXPECT_EQ(Tutorial()->CurrentExpectedAction(), TutorialActionType::CompleteCommission) << Stuck();

    MILESTONE("the game is saved to the first slot from the system menu");
    Key("escape");
    ASSERT_TRUE(Until([] { return Find("SaveButton") && Selected(); }, 5)) << Stuck();
    Frames(20);
    ASSERT_TRUE(Click("SaveButton")) << Stuck();
    ASSERT_TRUE(Until([] { return Find("SlotButton0") && Selected() && Selected()->Name() == "SlotButton0"; }, 5)) << Stuck();
    Frames(20);
    Key("f");
    ASSERT_TRUE(Confirm()) << Stuck();
    ASSERT_TRUE(Until([] { return Selected() && Selected()->Name() == "SlotButton0"; }, 5)) << Stuck();
    ASSERT_TRUE(GameStore::Instance()->Save->FetchSaveDisplayData(1).has_value()) << Stuck();
    const nlohmann::json saved = Comparable(*Game());

    MILESTONE("the system menu returns to the title");
    Key("escape");
    ASSERT_TRUE(Until([] { return !Shows("SavePanel") && Find("ReturnToTitleButton"); }, 5)) << Stuck();
    Frames(20);
    ASSERT_TRUE(Click("ReturnToTitleButton")) << Stuck();
    ASSERT_TRUE(Confirm()) << Stuck();
    ASSERT_TRUE(Until([] { return State() == GameState::Title && Selected() && Find("ContinueButton"); }, 30)) << Stuck();
    Frames(30);

    MILESTONE("Continue loads the saved slot");
    ASSERT_TRUE(Click("ContinueButton")) << Stuck();
    ASSERT_TRUE(Until([] { return Find("SlotButton0") && Selected(); }, 5)) << Stuck();
    Frames(20);
    ASSERT_TRUE(Click("SlotButton0")) << Stuck();
    ASSERT_TRUE(Confirm()) << Stuck();
    ASSERT_TRUE(Until([] { return State() == GameState::Main; }, 30)) << Stuck();
    // The loaded game is the saved one: nothing differs (the diff names any field that does).
    const nlohmann::json loaded = Comparable(*Game());
    EXPECT_EQ(nlohmann::json::diff(saved, loaded).dump(1), "[]") << Stuck();
}

}  // namespace
