#include "Platform/BuildPaths.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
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
#include "Platform/App/Application.h"
#include "Platform/App/CommandLine.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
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
#include "Tutorial/TutorialScenarioBuilder.h"
#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/UI/Text.h"
#include "Manager/UnlockManager.h"
#include <vector>
#include <set>
#include <fstream>
#include "Ruvi/RuviAutoModeManager.h"
#include "World/WorldController.h"
#include "World/FieldManager.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/Map.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/Assets/TextAsset.h"
#include "Platform/Log.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/MasterData/StaticDataRepository.h"
#include "Repository/Stores/StaticDataAssetAddress.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"
#include <sys/stat.h>
#include <unistd.h>
#include "Repository/Stores/StateStore.h"
#include "Repository/Storage/Cell.h"
#include "World/BuildingControllerPanelModel.h"
#include "World/WorldOfficePlacement.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelView.h"
#include "UIParts/BuildingPanel/BuildingNameItemView.h"
#include "UIParts/EquipmentPanel/EquipmentPanelView.h"
#include <any>
#include "Tilemap/ITilemapManager.h"
#include "Repository/Enums/EnumUtility.h"
#include "Utilities/CompressionUtils.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Storage/StreamingArchiveStorageData.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectItemView.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/Save/SaveDataRepository.h"
#include "support/SlowDisk.h"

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

    // The game started with a fixed seed and a keyboard, a mouse and an Xbox pad plugged in.
    void Boot() {
        Random::Instance().Seed(20261227);
        keyboard = &InputSystem::Instance().AddDevice<Keyboard>();
        mouse = &InputSystem::Instance().AddDevice<Mouse>();
        pad = &InputSystem::Instance().AddDevice<Gamepad>("Xbox Controller", GamepadFamily::XInput);
        RegisterGameScene();
        GameObject::Create("Bootstrap")->AddComponent<BootstrapLoader>();
    }
    void SetUp() override {
        Reset();
        // One folder per test: the suite's tests run side by side.
        folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) /
                 (std::string("playthrough-data-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        DataFolder::SetRoot(folder);
        Boot();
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
            CheckPanelsAgainstTheCatalogue();
            if (backAtEveryMessage) {
                TutorialManager* t = TutorialManager::ExistingInstance();
                if (t && t->IsShowingGuide() && Shows("SystemMenuPanel") && !systemMenuOverMessage) {
                    systemMenuOverMessage = true;
                    ADD_FAILURE() << "the system menu is open over message " << t->CurrentStepIndex() << "; " << Stuck();
                }
            }
        }
    }
    // Every panel the game opens, by whichever opener, is registered with the layer and camera flag
    // its catalogue entry gives (the settings screen takes the layer of the screen it opens over).
    // Checked once per registration, before the main screen's menu mode may change the flag.
    void CheckPanelsAgainstTheCatalogue() {
        PanelManager* panels = PanelManager::ExistingInstance();
        if (!panels) return;
        std::set<std::string> now;
        for (const std::string& name : panels->PanelNamesInOrder()) {
            now.insert(name);
            if (registered.contains(name)) continue;
            const PanelInfo* info = panels->GetPanelInfo(name);
            const PanelCatalogEntry* entry = PanelCatalog::Find(name);
            if (!info || !entry) continue;
            EXPECT_EQ(info->AllowCameraControl, entry->allowCameraControl) << name << " opened with another camera flag; " << Stuck();
            if (name != PanelNames::Setting) {
                EXPECT_EQ(info->CanvasType, entry->layer) << name << " opened on another layer; " << Stuck();
            }
        }
        registered = std::move(now);
    }
    // Plays frames until `done` holds, for at most `seconds` of game time. Work off the frame
    // (save writes, loads on worker threads) gets as many seconds of the clock as well, so a
    // crowded machine does not fail a wait that a quiet one passes.
    bool Until(const std::function<bool()>& done, int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (int i = 0; !done(); ++i) {
            if (i >= seconds * Second) {
                if (std::chrono::steady_clock::now() >= deadline) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            Frames(1);
        }
        return true;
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
        ClickOn(*target);
        return true;
    }
    void ClickOn(GameObject& target) {
        Canvas::ForceUpdateCanvases();
        const RectF r = UIFactory::Rect(target).ScreenRect();
        mouse->QueueMotion({r.x + r.width / 2, r.y + r.height / 2}, {0, 0});
        Frames(1);
        mouse->QueueButton(MouseButton::Left, true);
        Frames(1);
        mouse->QueueButton(MouseButton::Left, false);
        Frames(6);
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

    // Opens the drop-down, walks its list with the arrow keys to the option and submits it.
    bool Choose(const char* dropdownName, int index) {
        GameObject* object = Find(dropdownName);
        CustomDropdown* dropdown = object ? object->GetComponent<CustomDropdown>() : nullptr;
        GameObject* open = object ? FindIn(object, "OpenButton") : nullptr;
        if (!dropdown || !open || index < 0 || index >= static_cast<int>(dropdown->Options().size())) return false;
        lastInput = std::string("open ") + dropdownName;
        ClickOn(*open);
        if (!Until([&] { return dropdown->IsOpen(); }, 3)) return false;
        Frames(10);
        for (int i = 0; i < 20 && dropdown->HighlightedIndex() != index; ++i)
            Key(dropdown->HighlightedIndex() < index ? "downArrow" : "upArrow");
        Key("f");
        return Until([&] { return !dropdown->IsOpen(); }, 3) && dropdown->SelectedIndex() == index;
    }
    // The index of the option that stands for the value, or -1.
    template <class T>
    int OptionOf(const char* dropdownName, T value) {
        GameObject* object = Find(dropdownName);
        CustomDropdown* dropdown = object ? object->GetComponent<CustomDropdown>() : nullptr;
        if (!dropdown) return -1;
        const auto& options = dropdown->Options();
        for (std::size_t i = 0; i < options.size(); ++i)
            if (const T* held = std::any_cast<T>(&options[i].Value); held && *held == value) return static_cast<int>(i);
        return -1;
    }
    int OptionCount(const char* dropdownName) {
        GameObject* object = Find(dropdownName);
        CustomDropdown* dropdown = object ? object->GetComponent<CustomDropdown>() : nullptr;
        return dropdown ? static_cast<int>(dropdown->Options().size()) : 0;
    }
    // One stream from the main menu: the set-up with the style, the first category and the policy
    // chosen, Start, the stream played to its end (an advice question answered with its first
    // choice) and its result closed. Answers whether she came back to the main screen with one more
    // stream in her record.
    bool Stream(int style, int policy) {
        return StreamWith([&] { return Choose("StyleDropdown", style) && Choose("CategoryDropdown", 0) && Choose("PolicyDropdown", policy); });
    }
    // A stream whose set-up picks the category (and so its style) and the policy by what they are.
    bool StreamIn(StreamingCategory category, StreamingPolicy policy) {
        return StreamWith([&] {
            const StreamingStyle style = StreamingSettingData::GetStyleFromCategory(category);
            if (!Choose("StyleDropdown", OptionOf("StyleDropdown", style))) return false;
            Frames(10);
            return Choose("CategoryDropdown", OptionOf("CategoryDropdown", category)) &&
                   Choose("PolicyDropdown", OptionOf("PolicyDropdown", policy));
        });
    }
    // In the set-up: the equipment list, the piece's row reached by the arrows and chosen by
    // Submit, the list closed.
    bool TakeEquipment(BuildingName name) {
        if (!Click("EquipmentSelectButton")) return false;
        if (!Until([] { return Shows("EquipmentSelectPanel") && !FindAllUnder("EquipmentSelectPanel", "CloseButton").empty(); }, 5))
            return false;
        Frames(30);
        EquipmentSelectItemView* row = nullptr;
        std::vector<GameObject*> rows;
        std::function<void(GameObject*)> walk = [&](GameObject* o) {
            if (!o || !o->ActiveInHierarchy()) return;
            if (auto* item = o->GetComponent<EquipmentSelectItemView>()) {
                rows.push_back(o);
                if (item->Building() == name) row = item;
            }
            for (std::size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
        };
        walk(Find("EquipmentSelectPanel"));
        if (!row) return false;
        const auto index = [&] {
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i] == Selected()) return static_cast<int>(i);
            return -1;
        };
        const int target = static_cast<int>(std::find(rows.begin(), rows.end(), &row->GetGameObject()) - rows.begin());
        for (int i = 0; i < 40 && index() >= 0 && index() != target; ++i) Key(index() < target ? "downArrow" : "upArrow");
        if (index() != target) return false;
        if (!row->IsChosen()) Key("f");
        if (!row->IsChosen()) return false;
        ClickOn(*FindAllUnder("EquipmentSelectPanel", "CloseButton").front());
        return Until([] { return !Shows("EquipmentSelectPanel"); }, 5);
    }
    bool StreamWith(const std::function<bool()>& setUp) {
        const int before = Game()->GetSystemStorage()->CompletedStreamingCount().Value();
        if (!Click("StreamingButton")) return false;
        if (!Until([] { return Find("StyleDropdown") && Find("StartButton"); }, 5)) return false;
        Frames(20);
        lastInput = "the stream's set-up";
        if (!setUp()) return false;
        Frames(10);
        if (!Click("StartButton")) return false;
        if (!Until([] { return State() == GameState::Streaming; }, 10)) return false;
        for (int i = 0; i < 600 * Second && State() != GameState::Main; i += 10) {
            if (Shows("AdviceChoicePanel") || Shows("StreamingCompletePanel")) {
                Frames(60);
                Key("f");
            }
            Frames(10);
        }
        return Until([] { return State() == GameState::Main && Shows("MainMenuPanel") && !Shows("StreamingCompletePanel"); }, 10) &&
               Game()->GetSystemStorage()->CompletedStreamingCount().Value() == before + 1;
    }

    // The objects of that name under the named panel's object, in tree order.
    static std::vector<GameObject*> FindAllUnder(const std::string& root, const std::string& name) {
        std::vector<GameObject*> found;
        std::function<void(GameObject*)> walk = [&](GameObject* o) {
            if (!o || !o->ActiveInHierarchy()) return;
            if (o->Name() == name) found.push_back(o);
            for (std::size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
        };
        walk(Find(root));
        return found;
    }
    static bool IsUnlocked(StoryEpisodeKey key) {
        UnlockManager* unlocks = GameStore::Instance()->Save->UnlockManager();
        return unlocks && unlocks->IsUnlockedStory(key);
    }
    static bool HasRead(StoryEpisodeKey key) { return Game()->GetSystemStorage()->IsReadStoryName(key); }
    // Opens the story list, picks the episode on its tab (Main: Ep01 to Ep20, Bonus: Ep21 to Ep25),
    // applies, skips its lines and any movie, and waits for the screen it leads to.
    bool ReadEpisode(StoryEpisodeKey key) {
        if (!StartEpisode(key)) return false;
        // Skips the lines; a movie inside the episode is skipped the same way.
        for (int i = 0; i < 60 && State() == GameState::StoryStage; ++i) {
            Frames(30);
            Key("e");
        }
        return HasRead(key);
    }
    // Up to the episode's stage, its lines about to be read.
    bool StartEpisode(StoryEpisodeKey key) {
        const int number = static_cast<int>(key) + 1;
        const bool bonus = number > 20;
        if (!Click("StoryButton")) return false;
        if (!Until([] { return Find("ApplyButton") && Shows("StoryPanel"); }, 5)) return false;
        Frames(20);
        if (bonus && !Click("BonusButton")) return false;
        Frames(20);
        const auto items = FindAllUnder("StoryPanel", "StoryButton");
        const std::size_t index = static_cast<std::size_t>(bonus ? number - 21 : number - 1);
        if (index >= items.size()) return false;
        // The arrows walk the list (a click could land beside an entry scrolled out of view).
        const auto at = [&]() -> int {
            const auto shown = FindAllUnder("StoryPanel", "StoryButton");
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (shown[i] == Selected()) return static_cast<int>(i);
            return -1;
        };
        if (at() < 0) ClickOn(*items[0]);
        for (int i = 0; i < 30 && at() >= 0 && at() != static_cast<int>(index); ++i)
            Key(at() < static_cast<int>(index) ? "downArrow" : "upArrow");
        if (at() != static_cast<int>(index)) return false;
        Frames(20);
        if (!Click("ApplyButton")) return false;
        return Until([] { return State() == GameState::StoryStage && Find("SkipButton"); }, 20);
    }


    // ---- the field ----
    // Where the middle of the cell is drawn on screen, if the camera shows it clear of the
    // screen's edges and of the menu along its bottom.
    static std::optional<Vector2> OnScreen(const Vector3Int& cell) {
        WorldController* world = WorldController::Instance();
        if (!world) return std::nullopt;
        Vector3 middle = Tilemap::CellToWorld(cell);
        middle.y += 0.25f;
        const Vector2 point = world->MainCamera().WorldToScreenPoint(middle);
        const SizeI screen = world->MainCamera().ViewportSize();
        if (point.x < 80 || point.y < 120 || point.x > static_cast<float>(screen.width - 80) ||
            point.y > static_cast<float>(screen.height - 160))
            return std::nullopt;
        return point;
    }
    static std::optional<Vector2> Projected(const Vector3Int& cell) {
        WorldController* world = WorldController::Instance();
        if (!world) return std::nullopt;
        Vector3 middle = Tilemap::CellToWorld(cell);
        middle.y += 0.25f;
        return world->MainCamera().WorldToScreenPoint(middle);
    }
    // Drags the map with the mouse, the way a player pans the camera.
    void Drag(Vector2 from, Vector2 to) {
        lastInput = "drag the map";
        mouse->QueueMotion(from, {0, 0});
        Frames(2);
        mouse->QueueButton(MouseButton::Left, true);
        Frames(3);
        Vector2 at = from;
        for (int k = 1; k <= 12; ++k) {
            const Vector2 next{from.x + (to.x - from.x) * k / 12.0f, from.y + (to.y - from.y) * k / 12.0f};
            mouse->QueueMotion(next, {next.x - at.x, next.y - at.y});
            at = next;
            Frames(1);
        }
        Frames(2);
        mouse->QueueButton(MouseButton::Left, false);
        Frames(6);
    }
    // Pans until the cell shows clear of the edges; answers whether it does.
    bool BringIntoView(const Vector3Int& cell) {
        for (int i = 0; i < 4 && !OnScreen(cell); ++i) {
            const std::optional<Vector2> point = Projected(cell);
            if (!point) return false;
            const Vector2 centre{800, 420};
            Vector2 by{centre.x - point->x, centre.y - point->y};
            const float length = std::sqrt(by.x * by.x + by.y * by.y);
            if (length > 350) by = {by.x * 350 / length, by.y * 350 / length};
            Drag({centre.x - by.x / 2, centre.y - by.y / 2}, {centre.x + by.x / 2, centre.y + by.y / 2});
        }
        return OnScreen(cell).has_value();
    }
    static std::optional<Vector3Int> CursorCell() {
        FieldManager* fields = FieldManager::ExistingInstance();
        ITilemapManager* tiles = fields ? fields->CurrentTilemapManager() : nullptr;
        TileCursorPresenter* cursor = tiles ? tiles->GetTileCursorPresenter() : nullptr;
        if (!cursor) return std::nullopt;
        return cursor->Model().CursorPosition().Value();
    }
    // Moves the mouse over the cell; answers whether the tile cursor followed it there.
    bool PointAt(const Vector3Int& cell) {
        if (!BringIntoView(cell)) return false;
        const std::optional<Vector2> point = OnScreen(cell);
        if (!point) return false;
        lastInput = "point at cell " + std::to_string(cell.x) + "," + std::to_string(cell.y);
        // A mouse resting on the point sends nothing, and the cursor may have been put elsewhere
        // meanwhile (coming into the office centres it): the hand comes onto the point from a pixel aside.
        mouse->QueueMotion({point->x - 1, point->y}, {-1, 0});
        Frames(1);
        mouse->QueueMotion(*point, {1, 0});
        Frames(4);
        const std::optional<Vector3Int> at = CursorCell();
        return at && at->x == cell.x && at->y == cell.y;
    }
    static CameraViewType Field() {
        FieldManager* fields = FieldManager::ExistingInstance();
        return fields ? fields->CurrentFieldType().Value() : CameraViewType::World;
    }
    // Switches between the town and the office with the camera key.
    bool ShowField(CameraViewType type) {
        for (int i = 0; i < 3 && Field() != type; ++i) {
            Key("c");
            Until([] { return !FieldManager::ExistingInstance() || !FieldManager::ExistingInstance()->IsSwitching(); }, 3);
            Frames(10);
        }
        return Field() == type;
    }
    static StateStore& Status() { return *GameStore::Instance()->State; }

    // She walks back from a trip before anything else is asked of her.
    bool BackInTheOffice() {
        lastInput = "wait for her to be back in the office";
        return Until([] { return RuviActionManager::Instance().CurrentState().Value() == RuviActionState::IdleAtOffice; }, 120);
    }

    // ---- commissions ----
    // Points at the building in the town until its commission panel shows, then presses its Start.
    bool StartCommission(BuildingName building) {
        if (!BackInTheOffice() || !ShowField(CameraViewType::World)) return false;
        // The monthly draw offers some of the open commissions; a later month offers this one. Late in
        // the game many are open, so a player may wait years of days (4 s each at the High speed).
        lastInput = "wait for the commission to be offered";
        constexpr int TenYears = 10 * 12 * 28 * 4;
        if (!Until([&] { return Status().GetCommissionStatus(building) == CommissionStatus::Waiting; }, TenYears)) return false;
        for (const auto& cell : Game()->GetMapStorage()->GetCellListForBuildingName(building)) {
            const bool pointed = PointAt(cell->GridPosition());
            if (!pointed) continue;
            auto* panel = PanelManager::Instance()->GetPanel<ProjectInfoPanelView>("ProjectInfoPanel");
            if (!Until([&] { return panel && panel->GetGameObject().ActiveInHierarchy(); }, 1)) continue;
            Frames(10);
            if (!panel->StartButton()) return false;
            lastInput = "click the commission's Start";
            ClickOn(panel->StartButton()->GetGameObject());
            return Until([&] { return Status().GetCommissionStatus(building) == CommissionStatus::Executing; }, 3);
        }
        return false;
    }
    // Waits for her to come back from the trip and closes the completion screen.
    bool FinishCommission(CommissionName commission) {
        if (!Until([] { return Shows("ProjectCompletePanel") && Find("ConfirmButton"); }, 240)) return false;
        Frames(60);
        if (!Click("ConfirmButton")) return false;
        return Until([] { return !Shows("ProjectCompletePanel"); }, 10) &&
               Game()->GetSystemStorage()->HasClearedCommission(EnumUtility::ToString(commission));
    }

    // ---- equipment ----
    static BuildingControllerPanelModel* Placement() {
        WorldController* world = WorldController::Instance();
        return world ? WorldOfficePlacement::ModelForCurrentWorld() : nullptr;
    }
    // The build button's list, the piece picked by pointer and its place button, then the office
    // cell under the mouse and the Build key; answers whether one more stands in the office.
    bool PlaceEquipment(BuildingName name) {
        if (!BackInTheOffice()) return false;
        const int before = Game()->GetMapStorage()->GetOfficeBuildingCount(name);
        if (!Click("BuildingButton")) return false;
        if (!Until([] { return !FindAllUnder("BuildingPanel", "EquipmentEntry").empty() && Find("DecideButton"); }, 5)) return false;
        Frames(30);
        GameObject* entry = nullptr;
        for (GameObject* candidate : FindAllUnder("BuildingPanel", "EquipmentEntry"))
            if (auto* item = candidate->GetComponent<BuildingNameItemView>(); item && item->GetBuildingName() == name) entry = candidate;
        if (!entry) return false;
        // The arrows walk the grid to the entry (a click could land beside an entry scrolled out
        // of view); Submit picks it and moves to the place button, Submit again places.
        if (!Selected() || !Selected()->GetComponent<BuildingNameItemView>()) ClickOn(*FindAllUnder("BuildingPanel", "EquipmentEntry").front());
        for (int i = 0; i < 40 && Selected() != entry; ++i) {
            GameObject* at = Selected();
            if (!at || !at->GetComponent<BuildingNameItemView>()) return false;
            Canvas::ForceUpdateCanvases();
            const RectF from = UIFactory::Rect(*at).ScreenRect();
            const RectF to = UIFactory::Rect(*entry).ScreenRect();
            if (to.y > from.y + from.height / 2) Key("downArrow");
            else if (to.y < from.y - from.height / 2) Key("upArrow");
            else Key(to.x > from.x ? "rightArrow" : "leftArrow");
        }
        if (Selected() != entry) return false;
        Key("f");
        if (!Until([] { return Selected() && Selected()->Name() == "DecideButton"; }, 2)) return false;
        Key("f");
        if (!Until([] { return State() == GameState::Building && Placement() && Placement()->CurrentBuildingData().Value(); }, 10))
            return false;
        Frames(30);
        BuildingControllerPanelModel* model = Placement();
        for (const auto& cell : Game()->GetMapStorage()->GetOfficeMap()->GetAllCells()) {
            if (!model->CheckCanBuild(cell, false).CanBuild) continue;
            if (!PointAt(cell->GridPosition())) continue;
            Key("f");
            if (Game()->GetMapStorage()->GetOfficeBuildingCount(name) > before) return true;
        }
        return false;
    }

    // Points at the piece in the office until its panel shows and presses the action key; answers
    // whether she carried the action out.
    bool UseEquipment(BuildingName name) {
        if (!BackInTheOffice()) return false;
        if (!ShowField(CameraViewType::Office)) return false;
        const std::string key = EnumUtility::ToString(name);
        for (const auto& cell : Game()->GetMapStorage()->GetOfficeMap()->GetAllCells()) {
            if (!cell->HasBuilding() || !cell->IsParentCell() || cell->CurrentBuilding()->BuildingName() != name) continue;
            if (!PointAt(cell->GridPosition())) continue;
            auto* panel = PanelManager::Instance()->GetPanel<EquipmentPanelView>("EquipmentPanel");
            if (!Until([&] { return panel && panel->GetGameObject().ActiveInHierarchy(); }, 1)) continue;
            // A press on the map (panning the camera ends in one) may have pinned the panel to
            // another piece: a click where the mouse is frees it, and the piece is pointed at again.
            const auto locked = [&] {
                const Image* lock = panel->LockBackground();
                const Color c = lock ? lock->GetColor() : Color{};
                const Color l = EquipmentPanelView::DefaultLockedColor;
                return lock && c.r == l.r && c.g == l.g && c.b == l.b;
            };
            if (locked()) {
                lastInput = "click to free the equipment panel";
                mouse->QueueButton(MouseButton::Left, true);
                Frames(1);
                mouse->QueueButton(MouseButton::Left, false);
                Frames(6);
                const Vector3Int next{cell->GridPosition().x + 1, cell->GridPosition().y + 1, 0};
                PointAt(next);
                if (!PointAt(cell->GridPosition()) || locked()) return false;
            }
            Frames(10);
            Key("e");
            return Until([&] { return Game()->GetSystemStorage()->HasPerformedEquipmentAction(key); }, 240);
        }
        return false;
    }

    // ---- achievements ----
    // The achievement filter's list opened and its row at that index clicked.
    bool ChooseAchievementFilter(std::size_t index) {
        const auto open = FindAllUnder("FilterDropdown", "OpenButton");
        if (open.empty()) return false;
        lastInput = "open the achievement filter";
        ClickOn(*open.front());
        Frames(10);
        const auto items = FindAllUnder("FilterDropdown", "Item");
        if (items.size() <= index) return false;
        lastInput = "choose achievement filter " + std::to_string(index);
        ClickOn(*items[index]);
        Frames(10);
        return true;
    }
    // The achievements panel: each completed achievement picked from its list and its rewards
    // claimed, then closed.
    bool ClaimRewards() {
        if (!Click("AchievementButton")) return false;
        if (!Until([] { return Shows("GameAchievementPanel") && Find("FilterDropdown"); }, 5)) return false;
        Frames(30);
        if (!ChooseAchievementFilter(2)) return false;
        for (int i = 0; i < 60; ++i) {
            const auto rows = FindAllUnder("GameAchievementPanel", "Row");
            if (rows.empty()) break;
            lastInput = "click the first completed achievement";
            ClickOn(*rows.front());
            if (!Click("ClaimButton")) return false;
            Frames(10);
            // A claimed row stays in the reached list until the filter changes: every achievement,
            // then the reached ones again, brings the next unclaimed one to the top.
            lastInput = "change the filter and back to the reached achievements";
            if (!ChooseAchievementFilter(0) || !ChooseAchievementFilter(2)) return false;
        }
        const auto close = FindAllUnder("GameAchievementPanel", "CloseButton");
        if (close.empty()) return false;
        ClickOn(*close.front());
        return Until([] { return !Shows("GameAchievementPanel") && Shows("MainMenuPanel"); }, 5);
    }
    // Cancel until the main screen is back (the building list may come up again on the way).
    bool BackToTheMainScreen() {
        for (int i = 0; i < 6; ++i) {
            if (State() == GameState::Main && Shows("MainMenuPanel") && !Shows("BuildingPanel") && !Shows("BuildingControllerPanel"))
                break;
            Key("escape");
            Frames(10);
        }
        return Until([] { return State() == GameState::Main && Shows("MainMenuPanel") && !Shows("BuildingPanel"); }, 10);
    }

    // ---- the player's habits ----
    // Presses Submit on the tutorial guide (the first press completes the typing, the next moves on)
    // until it asks for something to be done or ends.
    bool ReadTutorialUntilItAsks() {
        for (int i = 0; i < 300; ++i) {
            TutorialManager* t = Tutorial();
            if (!t || !t->IsRunning() || t->IsWaitingForAction()) return true;
            if (backAtEveryMessage && t->IsShowingGuide()) PressBackOverTheMessage();
            Key("f");
            Frames(10);
        }
        return false;
    }
    // Escape and the pad's Start over a message: neither opens the system menu the message shows
    // disabled, nor does anything else open.
    void PressBackOverTheMessage() {
        const int step = Tutorial()->CurrentStepIndex();
        Key("escape");
        Pad(GamepadButton::Start, "start");
        Frames(30);
        EXPECT_FALSE(Shows("SystemMenuPanel")) << "message " << step << "; " << Stuck();
        EXPECT_TRUE(Tutorial()->IsShowingGuide()) << "message " << step << "; " << Stuck();
        for (int i = 0; i < 3 && Shows("SystemMenuPanel"); ++i) {
            Key("escape");
            Frames(30);
        }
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
    std::set<std::string> registered;
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Gamepad* pad = nullptr;
    bool backAtEveryMessage = false;
    bool systemMenuOverMessage = false;
    std::string milestone = "boot";
    std::string lastInput = "none";
    long frame = 0;
};

#define MILESTONE(name) milestone = (name)

// ---- the shared stretches of play, each failing with where it got stuck ----
#define PLAY(step) \
    do {           \
        step;      \
        if (::testing::Test::HasFatalFailure()) return; \
    } while (false)

class PlaythroughTestSteps : public PlaythroughTest {
protected:
    void ToTheTitle() {
        MILESTONE("the title takes input");
        ASSERT_TRUE(Until([] { return State() == GameState::Title && Selected() && Find("NewGameButton"); }, 30)) << Stuck();
        Frames(30);
    }
    void SetTheHighSpeed() {
        MILESTONE("the settings screen sets the High game speed");
        ASSERT_TRUE(Click("SettingsButton")) << Stuck();
        ASSERT_TRUE(Until([] { return Find("SpeedHigh") != nullptr; }, 5)) << Stuck();
        Frames(30);
        ASSERT_TRUE(Click("SpeedHigh")) << Stuck();
        Key("escape");
        ASSERT_TRUE(Until([] { return !Shows("SettingPanel") && Selected(); }, 5)) << Stuck();
        ASSERT_EQ(GameStore::Instance()->Save->Setting()->CurrentGameSpeed().Value(), GameSpeed::High) << Stuck();
        Frames(30);
    }
    void NewGameToTheMainScreen() {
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
        EXPECT_TRUE(HasRead(StoryEpisodeKey::Ep01)) << Stuck();
    }
    // The menu's Save and the first slot, up to the slot's question.
    void AskAboutTheFirstSlot() {
        Key("escape");
        ASSERT_TRUE(Until([] { return Find("SaveButton") && Selected(); }, 5)) << Stuck();
        Frames(20);
        ASSERT_TRUE(Click("SaveButton")) << Stuck();
        ASSERT_TRUE(Until([] { return Find("SlotButton0") && Selected() && Selected()->Name() == "SlotButton0"; }, 5)) << Stuck();
        Frames(20);
        Key("f");
    }
    void SaveToTheFirstSlot() {
        MILESTONE("the game is saved to the first slot from the system menu");
        ASSERT_NO_FATAL_FAILURE(AskAboutTheFirstSlot());
        ASSERT_TRUE(Confirm()) << Stuck();
        ASSERT_TRUE(Until([] { return Selected() && Selected()->Name() == "SlotButton0"; }, 5)) << Stuck();
        MILESTONE("the first slot holds the game as it is now");
        ASSERT_TRUE(Until([&] { return SlotHoldsTheCurrentGame(); }, 10)) << Stuck();
        // The screen takes input again once both files are on the disk.
        ASSERT_TRUE(Until([] { return !TheWriterHasTheFirstSlot(); }, 10)) << Stuck();
        Frames(5);
    }
    static bool TheWriterHasTheFirstSlot() {
        SaveFileService& files = SaveFileService::Instance();
        return files.HasQueuedChange(SaveDataRepository::GameStorageDataPath(1)) ||
               files.HasQueuedChange(SaveDataRepository::SaveDisplayPath(1));
    }
    // Both files of the first slot are written: the summary and the stored game show today.
    bool SlotHoldsTheCurrentGame() const {
        const int today = Game()->GetSystemStorage()->CurrentDateCount().Value();
        const auto summary = GameStore::Instance()->Save->FetchSaveDisplayData(1);
        if (!summary || summary->DateCount() != today) return false;
        std::ifstream in(FirstSlotFile());
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (file.is_discarded() || !file.contains("GameStorageData")) return false;
        const nlohmann::json game =
            nlohmann::json::parse(CompressionUtils::DecompressJson(file["GameStorageData"].get<std::string>()), nullptr, false);
        return !game.is_discarded() && game["_systemStorage"].value("_currentDateCount", -1) == today;
    }
    void BackToTheTitleFromTheSaveScreen() {
        MILESTONE("the system menu returns to the title");
        Key("escape");
        ASSERT_TRUE(Until([] { return !Shows("SavePanel") && Find("ReturnToTitleButton"); }, 5)) << Stuck();
        Frames(20);
        ASSERT_TRUE(Click("ReturnToTitleButton")) << Stuck();
        ASSERT_TRUE(Confirm()) << Stuck();
        ASSERT_TRUE(Until([] { return State() == GameState::Title && Selected() && Find("ContinueButton"); }, 30)) << Stuck();
        Frames(30);
    }
    // A new game's first tutorial read up to its first task, saved there by input, and the title.
    void SaveAtTheFirstTutorialTaskAndGoBackToTheTitle() {
        ASSERT_TRUE(Until([] { return Tutorial() && Tutorial()->IsRunning(); }, 10)) << Stuck();
        ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
        PLAY(SaveToTheFirstSlot());
        PLAY(BackToTheTitleFromTheSaveScreen());
    }
    void ContinueFromTheFirstSlot() {
        MILESTONE("Continue loads the saved slot");
        ASSERT_TRUE(Click("ContinueButton")) << Stuck();
        ASSERT_TRUE(Until([] { return Find("SlotButton0") && Selected(); }, 5)) << Stuck();
        Frames(20);
        ASSERT_TRUE(Click("SlotButton0")) << Stuck();
        ASSERT_TRUE(Confirm()) << Stuck();
        ASSERT_TRUE(Until([] { return State() == GameState::Main; }, 30)) << Stuck();
    }

    // From the tutorial's commission step to its end: the commission by pointer, the bookshelf
    // from the build list, then her first stream.
    void FinishTheFirstTutorial() {
        MILESTONE("the tutorial's commission: the convenience store's Start sends her on the trip");
        ASSERT_TRUE(Tutorial() && Tutorial()->IsWaitingForAction()) << Stuck();
        ASSERT_EQ(Tutorial()->CurrentExpectedAction(), TutorialActionType::CompleteCommission) << Stuck();
        ASSERT_TRUE(StartCommission(BuildingName::Building_ConvenienceStore)) << Stuck();
        MILESTONE("the tutorial's commission comes back cleared");
        ASSERT_TRUE(FinishCommission(CommissionName::Commission01)) << Stuck();
        ASSERT_TRUE(Until([] { return !Tutorial()->IsWaitingForAction(); }, 10)) << Stuck();

        MILESTONE("the tutorial is read up to placing the bookshelf");
        ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
        ASSERT_TRUE(Tutorial()->IsWaitingForAction()) << Stuck();
        ASSERT_EQ(Tutorial()->CurrentExpectedAction(), TutorialActionType::PlaceEquipment) << Stuck();
        MILESTONE("the bookshelf is placed in the office from the build list");
        ASSERT_TRUE(PlaceEquipment(BuildingName::Building_Bookshelf)) << Stuck();
        MILESTONE("the message after the bookshelf holds the main screen still");
        ASSERT_TRUE(Until([] { return State() == GameState::Main && Shows("MainMenuPanel") && Tutorial()->IsShowingGuide(); }, 10))
            << Stuck();
        ExpectTheMessageHoldsTheMainScreen();
        ASSERT_TRUE(BackToTheMainScreen()) << Stuck();

        MILESTONE("the tutorial is read up to her first stream");
        ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
        ASSERT_TRUE(Tutorial()->IsWaitingForAction()) << Stuck();
        ASSERT_EQ(Tutorial()->CurrentExpectedAction(), TutorialActionType::CompleteStreaming) << Stuck();
        MILESTONE("the tutorial's stream");
        ASSERT_TRUE(Stream(0, 0)) << Stuck();
        MILESTONE("the tutorial is read to its end");
        ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
        ASSERT_TRUE(Until([] { return !Tutorial()->IsRunning(); }, 10)) << Stuck();
        EXPECT_TRUE(Game()->GetSystemStorage()->IsTutorialCompleted("Tutorial01")) << Stuck();
    }
    // While a tutorial message shows, no day passes and the menu's buttons, the system menu's
    // aside, do nothing.
    void ExpectTheMessageHoldsTheMainScreen() {
        EXPECT_FALSE(Status().IsWorldTimeRunning().Value()) << Stuck();
        const int day = Game()->GetSystemStorage()->CurrentDateCount().Value();
        Frames(60 * 10);
        EXPECT_EQ(Game()->GetSystemStorage()->CurrentDateCount().Value(), day) << "days passed under the message; " << Stuck();
        auto* menu = PanelManager::Instance()->GetPanel<MainMenuPanelView>("MainMenuPanel");
        ASSERT_NE(menu, nullptr) << Stuck();
        using B = MainMenuPanelView::Button;
        for (B which : {B::Building, B::Streaming, B::Story, B::Achievement, B::AutoMode}) {
            CustomButtonView* button = menu->GetButton(which);
            ASSERT_TRUE(button && button->GetCustomButton()) << Stuck();
            EXPECT_FALSE(button->GetCustomButton()->IsInteractable()) << static_cast<int>(which) << "; " << Stuck();
        }
        EXPECT_TRUE(Tutorial()->IsShowingGuide()) << Stuck();
    }
    // The stored game of the first slot, changed by `edit` and written back.
    void EditFirstSlot(const std::function<void(nlohmann::json&)>& edit) {
        // The writer's changes land first: this edit goes behind the game's back.
        SaveFileService::FinishInstanceWrites();
        std::ifstream in(FirstSlotFile());
        nlohmann::json file = nlohmann::json::parse(in);
        nlohmann::json game = nlohmann::json::parse(CompressionUtils::DecompressJson(file["GameStorageData"].get<std::string>()));
        edit(game);
        file["GameStorageData"] = CompressionUtils::CompressJson(game.dump());
        std::ofstream(FirstSlotFile()) << file.dump();
    }
    // The count of an item (or of a status) in a stored game.
    static void SetStored(nlohmann::json& game, const char* list, const char* key, const std::string& name, int value,
                          long long count) {
        for (auto& entry : game["_itemStorage"][list])
            if (entry[key] == name || entry[key] == value) entry["_count"] = count;
    }
    static void SetFans(nlohmann::json& game, long long fans) {
        SetStored(game, "_serializedItemDataList", "_itemName", "Item_Fans", static_cast<int>(ItemName::Item_Fans), fans);
    }
    static void SetMoney(nlohmann::json& game, long long money) {
        SetStored(game, "_serializedItemDataList", "_itemName", "Item_Money", static_cast<int>(ItemName::Item_Money), money);
    }
    static void SetPower(nlohmann::json& game, long long power) {
        SetStored(game, "_serializedItemDataList", "_itemName", "Item_Power", static_cast<int>(ItemName::Item_Power), power);
    }
    // Rested: her mental full, at a maximum that weeks of play have raised.
    static void SetRested(nlohmann::json& game, long long mental) {
        SetStored(game, "_serializedItemDataList", "_itemName", "Item_MaxMental", static_cast<int>(ItemName::Item_MaxMental), mental);
        SetStored(game, "_serializedItemDataList", "_itemName", "Item_Mental", static_cast<int>(ItemName::Item_Mental), mental);
    }
    static void SetStatuses(nlohmann::json& game, long long value) {
        for (StreamStatus status : {StreamStatus::Status_Planning, StreamStatus::Status_Talk, StreamStatus::Status_Voice,
                                    StreamStatus::Status_Gameplay})
            SetStored(game, "_serializedRuviStatusList", "_styleName", EnumUtility::ToString(status), static_cast<int>(status), value);
    }
    // The end of a chapter: the game saved by input, the title, and the same game continued by
    // input with `edit` applied to the stored save in between.
    void Checkpoint(const std::function<void(nlohmann::json&)>& edit) {
        PLAY(SaveToTheFirstSlot());
        PLAY(BackToTheTitleFromTheSaveScreen());
        EditFirstSlot(edit);
        PLAY(ContinueFromTheFirstSlot());
        ASSERT_TRUE(Until([] { return Shows("MainMenuPanel"); }, 10)) << Stuck();
        Frames(60);
    }
    // The episode is open and is read from the story list.
    void OpenAndRead(StoryEpisodeKey key) {
        milestone = "episode " + EnumUtility::ToString(key) + " opens and is read";
        ASSERT_TRUE(IsUnlocked(key)) << Stuck();
        ASSERT_TRUE(ReadEpisode(key)) << Stuck();
        ASSERT_TRUE(Until([] { return State() == GameState::Main && Shows("MainMenuPanel"); }, 30)) << Stuck();
        Frames(30);
    }
    std::filesystem::path FirstSlotFile() const {
        return folder / "SaveData" / "GameStorageData" / "GameStorageData01.sav";
    }
};

TEST_F(PlaythroughTestSteps, ANewGameIsPlayedFromTheTitleThroughItsFirstStepsAndASavedGameLoadsAsItWasSaved) {
    PLAY(ToTheTitle());
    PLAY(SetTheHighSpeed());
    PLAY(NewGameToTheMainScreen());

    MILESTONE("the first tutorial is read up to its first task");
    ASSERT_TRUE(Until([] { return Tutorial() && Tutorial()->IsRunning(); }, 10)) << Stuck();
    ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
    ASSERT_TRUE(Tutorial()->IsWaitingForAction()) << Stuck();
    EXPECT_EQ(Tutorial()->CurrentExpectedAction(), TutorialActionType::CompleteCommission) << Stuck();

    PLAY(SaveToTheFirstSlot());
    const nlohmann::json saved = Comparable(*Game());
    PLAY(BackToTheTitleFromTheSaveScreen());
    PLAY(ContinueFromTheFirstSlot());
    // The loaded game is the saved one: nothing differs (the diff names any field that does).
    EXPECT_EQ(nlohmann::json::diff(saved, Comparable(*Game())).dump(1), "[]") << Stuck();
    MILESTONE("the loaded game resumes the tutorial at its task");
    ASSERT_TRUE(Until([] { return Tutorial() && Tutorial()->IsRunning() && Tutorial()->IsWaitingForAction(); }, 10)) << Stuck();
    EXPECT_EQ(Tutorial()->CurrentExpectedAction(), TutorialActionType::CompleteCommission) << Stuck();
    PLAY(FinishTheFirstTutorial());
}

// The first tutorial read from a new game to its end with Escape and the pad's Start pressed over
// every message: the system button shows disabled there, and no key opens the system menu.
TEST_F(PlaythroughTestSteps, NoMessageOfTheFirstTutorialOpensTheSystemMenuByAKey) {
    PLAY(ToTheTitle());
    PLAY(SetTheHighSpeed());
    PLAY(NewGameToTheMainScreen());
    backAtEveryMessage = true;
    MILESTONE("the first tutorial is read up to its first task");
    // Escape pressed as the main screen comes back from the first episode, until the first message shows.
    for (int i = 0; i < 120 && !(Tutorial() && Tutorial()->IsShowingGuide()); ++i) {
        keyboard->QueueKey("escape", true);
        Frames(1);
        keyboard->QueueKey("escape", false);
        Frames(1);
    }
    Frames(60);
    ASSERT_TRUE(Until([] { return Tutorial() && Tutorial()->IsRunning(); }, 10)) << Stuck();
    ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
    PLAY(FinishTheFirstTutorial());
}

// A player's save from past the first tutorial: the game's own save of a new game, with the tutorial
// written down as done. From it she streams in every style and with every policy the set-up offers,
// her fans reach the ranking, auto mode runs her days, and the story list replays an episode.
TEST_F(PlaythroughTestSteps, AGamePastTheFirstTutorialStreamsInEveryStyleAndPolicyAndRunsItsDays) {
    PLAY(ToTheTitle());
    PLAY(SetTheHighSpeed());
    PLAY(NewGameToTheMainScreen());
    PLAY(SaveAtTheFirstTutorialTaskAndGoBackToTheTitle());
    {
        std::ifstream in(FirstSlotFile());
        nlohmann::json file = nlohmann::json::parse(in);
        nlohmann::json game = nlohmann::json::parse(CompressionUtils::DecompressJson(file["GameStorageData"].get<std::string>()));
        auto& system = game["_systemStorage"];
        system["_completedTutorialList"] = nlohmann::json::array({"Tutorial01"});
        system["_tutorialProgressKeys"] = nlohmann::json::array();
        system["_tutorialProgressValues"] = nlohmann::json::array();
        file["GameStorageData"] = CompressionUtils::CompressJson(game.dump());
        std::ofstream(FirstSlotFile()) << file.dump();
    }
    PLAY(ContinueFromTheFirstSlot());
    ASSERT_TRUE(Until([] { return Shows("MainMenuPanel"); }, 10)) << Stuck();
    Frames(60);
    ASSERT_FALSE(Tutorial() && Tutorial()->IsRunning()) << Stuck();

    MILESTONE("streams in every style with every policy");
    auto archives = [] { return Game()->GetSystemStorage()->GetStreamingArchives(); };
    std::set<StreamingStyle> styles;
    std::set<StreamingPolicy> policies;
    for (int i = 0; i < 4; ++i) {
        milestone = "stream " + std::to_string(i + 1) + " in style " + std::to_string(i);
        ASSERT_TRUE(Stream(i, i % 3)) << Stuck();
        ASSERT_FALSE(archives().empty()) << Stuck();
        styles.insert(archives().front().Style());
        policies.insert(archives().front().Policy());
        // The newest stream comes first in the archive; the ranking counts her fans as she has them.
        EXPECT_EQ(Game()->GetStreamerRankingStorage()->PlayerFanCount(),
                  Game()->GetItemStorage()->GetItemCountRP(ItemName::Item_Fans).Value()) << Stuck();
    }
    EXPECT_EQ(styles, (std::set<StreamingStyle>{StreamingStyle::Planning, StreamingStyle::Game, StreamingStyle::Talk,
                                                StreamingStyle::Voice}));
    EXPECT_EQ(policies.size(), 3u);
    EXPECT_GT(Game()->GetItemStorage()->GetItemCountRP(ItemName::Item_Fans).Value(), 0) << Stuck();

    MILESTONE("auto mode runs her days");
    const int firstDay = Game()->GetSystemStorage()->CurrentDateCount().Value();
    Key("g");
    ASSERT_TRUE(Confirm()) << Stuck();
    ASSERT_TRUE(RuviAutoModeManager::Instance().IsAutoMode().Value()) << Stuck();
    // A week at the High speed: a day lasts 4 s.
    ASSERT_TRUE(Until([&] { return Game()->GetSystemStorage()->CurrentDateCount().Value() >= firstDay + 7; }, 7 * 4 + 10))
        << Stuck();
    EXPECT_GT(Game()->GetSystemStorage()->CompletedEquipmentActionCount().Value(), 0) << Stuck();

    MILESTONE("the story list replays the first episode");
    Key("g");
    Frames(30);
    ASSERT_TRUE(ReadEpisode(StoryEpisodeKey::Ep01)) << Stuck();
    ASSERT_TRUE(Until([] { return State() == GameState::Main && Shows("MainMenuPanel"); }, 20)) << Stuck();
}



// From a new game through the first tutorial, the episodes open by their conditions, met in play:
// a commission, equipment used, a stream with a policy, a stream of a rank. Between the chapters
// the game is saved and continued by input; the fans (and the statuses a rank needs) are raised
// in the stored save, standing in for the weeks of streams that earn them.
TEST_F(PlaythroughTestSteps, TheEpisodesOpenByTheirConditionsMetInPlay) {
    PLAY(ToTheTitle());
    PLAY(SetTheHighSpeed());
    PLAY(NewGameToTheMainScreen());
    ASSERT_TRUE(Until([] { return Tutorial() && Tutorial()->IsRunning(); }, 10)) << Stuck();
    ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
    PLAY(FinishTheFirstTutorial());
    // The tutorial's commission opens the second episode.
    PLAY(OpenAndRead(StoryEpisodeKey::Ep02));

    PLAY(Checkpoint([](nlohmann::json& game) { SetFans(game, 1200); SetStatuses(game, 150); }));
    MILESTONE("she works at the desk");
    ASSERT_FALSE(IsUnlocked(StoryEpisodeKey::Ep03)) << Stuck();
    ASSERT_TRUE(UseEquipment(BuildingName::Building_SimpleDesk)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep03));
    MILESTONE("a stream with the power-saving policy");
    ASSERT_FALSE(IsUnlocked(StoryEpisodeKey::Ep04)) << Stuck();
    ASSERT_TRUE(StreamWith([&] {
        return Choose("StyleDropdown", 0) && Choose("CategoryDropdown", 0) &&
               Choose("PolicyDropdown", OptionOf("PolicyDropdown", StreamingPolicy::PowerSaving));
    })) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep04));
    PLAY(OpenAndRead(StoryEpisodeKey::Ep05));
    MILESTONE("a stream of rank D or better");
    for (int i = 0; i < 3 && !IsUnlocked(StoryEpisodeKey::Ep06); ++i) ASSERT_TRUE(Stream(0, 0)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep06));
    MILESTONE("she rests on the futon");
    ASSERT_TRUE(UseEquipment(BuildingName::Building_SimpleFuton)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep07));

    PLAY(Checkpoint([](nlohmann::json& game) {
        SetFans(game, 9000);
        SetMoney(game, 50000);
        SetPower(game, 500);
        SetStatuses(game, 300);
        SetRested(game, 200);
    }));
    MILESTONE("the first stream's achievement gives the game centre's commission");
    ASSERT_TRUE(ClaimRewards()) << Stuck();
    ASSERT_TRUE(StartCommission(BuildingName::Building_GameCenter)) << Stuck();
    ASSERT_TRUE(FinishCommission(CommissionName::Commission04)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep08));
    MILESTONE("a keyboard in the office fires its skill in a stream");
    ASSERT_TRUE(PlaceEquipment(BuildingName::Building_Keyboard)) << Stuck();
    ASSERT_TRUE(BackToTheMainScreen()) << Stuck();
    ASSERT_TRUE(StreamWith([&] {
        return Choose("StyleDropdown", 0) && Choose("CategoryDropdown", 0) && Choose("PolicyDropdown", 0) &&
               TakeEquipment(BuildingName::Building_Keyboard);
    })) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep09));
    MILESTONE("a stream in the week's trend");
    ASSERT_TRUE(StreamIn(Game()->GetSystemStorage()->TrendCategoryRP().Value(), StreamingPolicy::Standard)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep10));

    PLAY(Checkpoint([](nlohmann::json& game) {
        SetFans(game, 140000);
        SetMoney(game, 200000);
        SetPower(game, 2000);
        SetStatuses(game, 1500);
        SetRested(game, 300);
    }));
    MILESTONE("the eighth episode's achievement gives the avatar shop's commission");
    ASSERT_TRUE(ClaimRewards()) << Stuck();
    ASSERT_TRUE(StartCommission(BuildingName::Building_AvatarShop)) << Stuck();
    ASSERT_TRUE(FinishCommission(CommissionName::Commission07)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep11));
    MILESTONE("a stream of rank C or better");
    for (int i = 0; i < 3 && !IsUnlocked(StoryEpisodeKey::Ep12); ++i) ASSERT_TRUE(Stream(1, 0)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep12));
    MILESTONE("a stream with the script policy an achievement unlocked");
    ASSERT_TRUE(ClaimRewards()) << Stuck();
    ASSERT_TRUE(StreamWith([&] {
        return Choose("StyleDropdown", 0) && Choose("CategoryDropdown", 0) &&
               Choose("PolicyDropdown", OptionOf("PolicyDropdown", StreamingPolicy::Script));
    })) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep13));
    PLAY(OpenAndRead(StoryEpisodeKey::Ep14));
    MILESTONE("the voice training studio's commission");
    ASSERT_TRUE(StartCommission(BuildingName::Building_VoiceTrainingStudio)) << Stuck();
    ASSERT_TRUE(FinishCommission(CommissionName::Commission08)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep15));
    MILESTONE("a stream of rank B or better");
    for (int i = 0; i < 3 && !IsUnlocked(StoryEpisodeKey::Ep16); ++i) ASSERT_TRUE(Stream(2, 0)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep16));
    MILESTONE("a stream with the comments policy an achievement unlocked");
    ASSERT_TRUE(ClaimRewards()) << Stuck();
    ASSERT_TRUE(StreamWith([&] {
        return Choose("StyleDropdown", 0) && Choose("CategoryDropdown", 0) &&
               Choose("PolicyDropdown", OptionOf("PolicyDropdown", StreamingPolicy::Comments));
    })) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep17));
    MILESTONE("she plays the grand piano");
    ASSERT_TRUE(PlaceEquipment(BuildingName::Building_GrandPiano)) << Stuck();
    ASSERT_TRUE(BackToTheMainScreen()) << Stuck();
    ASSERT_TRUE(UseEquipment(BuildingName::Building_GrandPiano)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep18));
    MILESTONE("a stream of rank A or better");
    for (int i = 0; i < 3 && !IsUnlocked(StoryEpisodeKey::Ep19); ++i) ASSERT_TRUE(Stream(3, 0)) << Stuck();
    // The staff roll after it is skipped with the same key as the lines.
    PLAY(OpenAndRead(StoryEpisodeKey::Ep19));

    PLAY(Checkpoint([](nlohmann::json& game) {
        SetFans(game, 400000);
        SetMoney(game, 500000);
        SetPower(game, 5000);
        SetStatuses(game, 5000);
        SetRested(game, 400);
    }));
    MILESTONE("the eleventh episode's achievement gives the mysterious house's commission");
    ASSERT_TRUE(ClaimRewards()) << Stuck();
    ASSERT_TRUE(StartCommission(BuildingName::Building_MysteriousHouse)) << Stuck();
    ASSERT_TRUE(FinishCommission(CommissionName::Commission11)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep20));
    MILESTONE("the story clear screen");
    ASSERT_TRUE(Until([] { return Shows("ClearPanel") && !FindAllUnder("ClearPanel", "ContinueButton").empty(); }, 20)) << Stuck();
    EXPECT_TRUE(Game()->GetSystemStorage()->IsStoryClear().Value()) << Stuck();
    Frames(5 * Second);
    ClickOn(*FindAllUnder("ClearPanel", "ContinueButton").front());
    ASSERT_TRUE(Until([] { return !Shows("ClearPanel") && Shows("MainMenuPanel"); }, 10)) << Stuck();

    PLAY(OpenAndRead(StoryEpisodeKey::Ep21));
    MILESTONE("the second episode's achievement gives the maid cafe's commission");
    ASSERT_TRUE(ClaimRewards()) << Stuck();
    ASSERT_TRUE(StartCommission(BuildingName::Building_MaidCafe)) << Stuck();
    ASSERT_TRUE(FinishCommission(CommissionName::Commission03)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep22));
    MILESTONE("a stream of rank S");
    for (int i = 0; i < 3 && !IsUnlocked(StoryEpisodeKey::Ep23); ++i) ASSERT_TRUE(Stream(0, 1)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep23));
    MILESTONE("she looks through the telescope");
    ASSERT_TRUE(PlaceEquipment(BuildingName::Building_Telescope)) << Stuck();
    ASSERT_TRUE(BackToTheMainScreen()) << Stuck();
    ASSERT_TRUE(UseEquipment(BuildingName::Building_Telescope)) << Stuck();
    PLAY(OpenAndRead(StoryEpisodeKey::Ep24));
    PLAY(OpenAndRead(StoryEpisodeKey::Ep25));
    MILESTONE("the game clear screen");
    ASSERT_TRUE(Until([] { return Shows("ClearPanel") && !FindAllUnder("ClearPanel", "ContinueButton").empty(); }, 20)) << Stuck();
    EXPECT_TRUE(Game()->GetSystemStorage()->IsGameClear().Value()) << Stuck();
    Frames(5 * Second);
    ClickOn(*FindAllUnder("ClearPanel", "ContinueButton").front());
    ASSERT_TRUE(Until([] { return !Shows("ClearPanel") && Shows("MainMenuPanel"); }, 10)) << Stuck();

    MILESTONE("the system menu returns to the title");
    Key("escape");
    ASSERT_TRUE(Until([] { return Find("ReturnToTitleButton") && Selected(); }, 5)) << Stuck();
    Frames(20);
    ASSERT_TRUE(Click("ReturnToTitleButton")) << Stuck();
    ASSERT_TRUE(Confirm()) << Stuck();
    ASSERT_TRUE(Until([] { return State() == GameState::Title && Selected() && Find("StaffButton"); }, 30)) << Stuck();
    Frames(30);
    MILESTONE("the staff roll plays from the title and is skipped by the pad");
    ASSERT_TRUE(Click("StaffButton")) << Stuck();
    ASSERT_TRUE(Until([] { return Shows("StaffPanel"); }, 10)) << Stuck();
    Frames(3 * Second);
    Pad(GamepadButton::North, "north");
    ASSERT_TRUE(Until([] { return !Shows("StaffPanel") && State() == GameState::Title && Selected() && Find("NewGameButton"); }, 10))
        << Stuck();
}

// ---- closing the window ----
// The game in a window of its own (SDL's dummy video and sound drivers), run by the application's
// own frame loop until the window's close button sends its quit event; the loop ends and the game
// shuts down as it does at the end of main. A shutdown that trips over a panel still waiting ends
// the test binary, so the case that crashes is the last milestone printed.
//
// Saves run on the game's own writer, off the frame, so a save can still be on its way to the disk
// when the window closes.
class WindowCloseTest : public PlaythroughTestSteps {
protected:
    void SetUp() override {
        SaveFileService::SetDefaultWriteMode(SaveFileService::WriteMode::Background);
        PlaythroughTestSteps::SetUp();
    }
    void TearDown() override {
        // The folder goes with the test: nothing may still be writing into it.
        SaveFileService::FinishInstanceWrites();
        PlaythroughTestSteps::TearDown();
        SaveFileService::SetDefaultWriteMode(SaveFileService::WriteMode::Inline);
    }
    // `atClose` runs as the window's close is sent, after the last frame the game plays.
    int CloseTheWindow(int closeAtFrame = 2, const std::function<void()>& atClose = {}) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Application& app = Application::Instance();
        int frames = 0;
        // Nothing is drawn: the window's renderer goes with the window, and the headless frames of
        // the next case must not measure text with it.
        app.SetRenderCallback([&](IRenderer&) {
            // The player closes the window a frame or two into the windowed run.
            if (++frames == closeAtFrame) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                if (atClose) atClose();
            }
        });
        CommandLine options;
        options.dataDirectory = folder.string();
        std::fprintf(stderr, "closing the window at \"%s\"\n", milestone.c_str());
        const int code = app.Run(ApplicationConfig{"Ruvi", 1600, 900, 60}, options);
        app.SetRenderCallback(nullptr);
        EXPECT_GE(frames, closeAtFrame) << "the window never ran its frames; " << Stuck();
        EXPECT_FALSE(SceneManager::Instance().IsPlaying()) << Stuck();
        return code;
    }
    // The game is booted again on the same data folder, as the player starts it again.
    void StartAgain() {
        Reset();
        registered.clear();
        Boot();
    }
    // The menu's Save, the first slot and its question, up to Yes selected.
    void AskToSaveOverTheFirstSlot() {
        ASSERT_NO_FATAL_FAILURE(AskAboutTheFirstSlot());
        ASSERT_TRUE(Until([] { return Find("ConfirmButton") && Selected(); }, 5)) << Stuck();
        Frames(20);
        for (const char* key : {"leftArrow", "rightArrow", "upArrow", "downArrow"}) {
            if (Selected() && Selected()->Name() == "ConfirmButton") break;
            Key(key);
        }
        ASSERT_TRUE(Selected() && Selected()->Name() == "ConfirmButton") << Stuck();
    }
    // The first slot's two files agree and read back: the summary's day is the stored game's.
    int FirstSlotDay() const {
        const auto summary = GameStore::Instance()->Save->FetchSaveDisplayData(1);
        std::ifstream in(FirstSlotFile());
        const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (!summary || file.is_discarded() || !file.contains("GameStorageData")) return -1;
        const nlohmann::json game =
            nlohmann::json::parse(CompressionUtils::DecompressJson(file["GameStorageData"].get<std::string>()), nullptr, false);
        const int day = game.is_discarded() ? -2 : game["_systemStorage"].value("_currentDateCount", -3);
        return day == summary->DateCount() ? day : -4;
    }
};

TEST_F(WindowCloseTest, ClosingTheWindowOnTheSaveLoadStaffAndKeyScreensEndsTheGameCleanly) {
    PLAY(ToTheTitle());
    MILESTONE("the window closes during the staff roll");
    ASSERT_TRUE(Click("StaffButton")) << Stuck();
    ASSERT_TRUE(Until([] { return Shows("StaffPanel"); }, 10)) << Stuck();
    Frames(2 * Second);
    EXPECT_EQ(CloseTheWindow(), 0);

    StartAgain();
    PLAY(ToTheTitle());
    MILESTONE("the window closes on the key-config screen");
    ASSERT_TRUE(Click("SettingsButton")) << Stuck();
    ASSERT_TRUE(Until([] { return Find("KeyConfigButton") != nullptr; }, 5)) << Stuck();
    Frames(30);
    ASSERT_TRUE(Click("KeyConfigButton")) << Stuck();
    ASSERT_TRUE(Until([] { return Shows("KeyConfigPanel"); }, 5)) << Stuck();
    Frames(30);
    EXPECT_EQ(CloseTheWindow(), 0);

    StartAgain();
    PLAY(ToTheTitle());
    PLAY(NewGameToTheMainScreen());
    // The first message holds the system menu: it is read up to the first task first.
    ASSERT_TRUE(Until([] { return Tutorial() && Tutorial()->IsRunning(); }, 10)) << Stuck();
    ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
    PLAY(SaveToTheFirstSlot());
    const int savedDay = FirstSlotDay();
    ASSERT_GE(savedDay, 0) << Stuck();
    MILESTONE("the window closes on the save screen");
    EXPECT_EQ(CloseTheWindow(), 0);

    StartAgain();
    PLAY(ToTheTitle());
    MILESTONE("the window closes on the load screen");
    ASSERT_TRUE(Click("ContinueButton")) << Stuck();
    ASSERT_TRUE(Until([] { return Find("SlotButton0") && Selected(); }, 5)) << Stuck();
    Frames(20);
    EXPECT_EQ(CloseTheWindow(), 0);

    StartAgain();
    PLAY(ToTheTitle());
    PLAY(ContinueFromTheFirstSlot());
    ASSERT_TRUE(Until([] { return Shows("MainMenuPanel") && Tutorial() && Tutorial()->IsRunning(); }, 10)) << Stuck();
    ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
    Frames(60);
    MILESTONE("the window closes right after a save over the first slot is confirmed");
    PLAY(AskToSaveOverTheFirstSlot());
    keyboard->QueueKey("f", true);
    Frames(1);
    keyboard->QueueKey("f", false);
    EXPECT_EQ(CloseTheWindow(), 0);

    MILESTONE("the first slot holds the old save or the new one, whole");
    StartAgain();
    PLAY(ToTheTitle());
    // Both saves are of the same day: its two files read back and agree.
    EXPECT_EQ(FirstSlotDay(), savedDay);
}

// The window closes at each of these frames after Yes, the disk holding every write: first while the
// question is still closing, later while the slot's two writes are on the writer. The game ends
// cleanly (no task of the freed save screen runs on), held writes end at the shutdown, and the slot
// reads back whole.
TEST_F(WindowCloseTest, ClosingTheWindowWhileASaveIsOnTheWriterEndsCleanlyAndTheSlotReadsBackWhole) {
    PLAY(ToTheTitle());
    PLAY(NewGameToTheMainScreen());
    PLAY(SaveAtTheFirstTutorialTaskAndGoBackToTheTitle());
    const int savedDay = FirstSlotDay();
    ASSERT_GE(savedDay, 0) << Stuck();
    std::vector<bool> heldAtClose;
    for (const int framesAfterYes : {0, 1, 2, 5, 10, 15, 20, 30}) {
        SCOPED_TRACE("closed " + std::to_string(framesAfterYes) + " frames after Yes");
        PLAY(ContinueFromTheFirstSlot());
        ASSERT_TRUE(Until([] { return Shows("MainMenuPanel") && Tutorial() && Tutorial()->IsRunning(); }, 10)) << Stuck();
        ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
        Frames(60);
        milestone = "the window closes " + std::to_string(framesAfterYes) + " frames after Yes, the disk holding every write";
        PLAY(AskToSaveOverTheFirstSlot());
        test::SlowDisk disk;
        SaveFileService::Instance().SetWriteFaultHookForTests(disk.Hook());
        keyboard->QueueKey("f", true);
        Frames(1);
        keyboard->QueueKey("f", false);
        Frames(framesAfterYes);
        EXPECT_TRUE(Shows("SavePanel")) << Stuck();
        bool held = false;
        // The disk lets the writes go only once the game has played its last frame.
        EXPECT_EQ(CloseTheWindow(1, [&] {
                      held = TheWriterHasTheFirstSlot();
                      disk.Release();
                  }),
                  0);
        SaveFileService::Instance().SetWriteFaultHookForTests({});
        heldAtClose.push_back(held);
        EXPECT_EQ(disk.Stuck(), 0) << "a write waited on the frame, or was still held at the end; " << Stuck();
        if (held) {
            const std::vector<std::string> written = disk.Files();
            EXPECT_NE(std::find(written.begin(), written.end(), "GameStorageData01.sav"), written.end()) << Stuck();
            EXPECT_NE(std::find(written.begin(), written.end(), "SaveDisplay01.sav"), written.end()) << Stuck();
        }

        milestone = "the first slot reads back whole after the close " + std::to_string(framesAfterYes) + " frames after Yes";
        StartAgain();
        PLAY(ToTheTitle());
        EXPECT_EQ(FirstSlotDay(), savedDay) << Stuck();
    }
    // The table spans the moment the writer takes the save.
    EXPECT_FALSE(heldAtClose.front());
    EXPECT_TRUE(heldAtClose.back());
}

TEST_F(WindowCloseTest, ClosingTheWindowDuringTheStaffRollAfterTheStoryEndsTheGameCleanly) {
    PLAY(ToTheTitle());
    PLAY(NewGameToTheMainScreen());
    PLAY(SaveAtTheFirstTutorialTaskAndGoBackToTheTitle());
    // A player past the first tutorial who has read the story up to its nineteenth episode.
    EditFirstSlot([](nlohmann::json& game) {
        auto& system = game["_systemStorage"];
        system["_completedTutorialList"] = nlohmann::json::array({"Tutorial01"});
        system["_tutorialProgressKeys"] = nlohmann::json::array();
        system["_tutorialProgressValues"] = nlohmann::json::array();
        nlohmann::json read = nlohmann::json::array();
        for (int episode = 0; episode <= static_cast<int>(StoryEpisodeKey::Ep19); ++episode) read.push_back(episode);
        system["_readStoryEpisodeKeyList"] = read;
    });
    PLAY(ContinueFromTheFirstSlot());
    ASSERT_TRUE(Until([] { return Shows("MainMenuPanel"); }, 10)) << Stuck();
    Frames(60);
    MILESTONE("the window closes during the staff roll that ends the nineteenth episode");
    ASSERT_TRUE(StartEpisode(StoryEpisodeKey::Ep19)) << Stuck();
    for (int i = 0; i < 60 && !Shows("StaffPanel"); ++i) {
        Frames(30);
        if (!Shows("StaffPanel")) Key("e");
    }
    ASSERT_TRUE(Shows("StaffPanel")) << Stuck();
    Frames(3 * Second);
    ASSERT_TRUE(Shows("StaffPanel")) << Stuck();
    EXPECT_EQ(CloseTheWindow(), 0);

    MILESTONE("the game starts again after the window closed on the staff roll");
    StartAgain();
    PLAY(ToTheTitle());
}

// ---- damaged saves and an unusable data folder, met by a player starting the game ----

class DamagedStartTest : public PlaythroughTestSteps {
protected:
    // The game started again from its boot object on the data folder at `root`, as a new process.
    void Restart(const std::filesystem::path& root) {
        Reset();
        DataFolder::SetRoot(root);
        keyboard = &InputSystem::Instance().AddDevice<Keyboard>();
        mouse = &InputSystem::Instance().AddDevice<Mouse>();
        pad = &InputSystem::Instance().AddDevice<Gamepad>("Xbox Controller", GamepadFamily::XInput);
        RegisterGameScene();
        GameObject::Create("Bootstrap")->AddComponent<BootstrapLoader>();
        frame = 0;
    }
    // Every text shown under the named object.
    static std::string TextsUnder(const std::string& root) {
        std::string texts;
        std::function<void(GameObject*)> walk = [&](GameObject* o) {
            if (!o || !o->ActiveInHierarchy()) return;
            if (auto* text = o->GetComponent<Text>()) texts += text->GetText() + "\n";
            for (std::size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
        };
        walk(Find(root));
        return texts;
    }
};

// A data folder or settings file the game cannot use: the game still reaches its title, says once
// that nothing can be saved and where, and plays on with the settings in memory. Nothing of the
// player's is moved or written over.
TEST_F(DamagedStartTest, AnUnusableDataFolderOrSettingsPathStartsTheGameAndSaysNothingCanBeSaved) {
    namespace fs = std::filesystem;
    struct Shape {
        const char* name;
        std::function<fs::path()> make;  // the data folder; `blocked` is set to what is in the way
        fs::path blocked;
    };
    const fs::path settings = folder / "SaveData" / "SettingData.sav";
    std::vector<Shape> shapes;
    shapes.push_back({"the settings file is a link loop", [&] {
                          fs::create_directories(settings.parent_path());
                          fs::create_symlink(settings.filename(), settings);
                          return folder;
                      }, settings});
    shapes.push_back({"a file named SaveData", [&] {
                          std::ofstream(folder / "SaveData") << "mine";
                          return folder;
                      }, folder / "SaveData"});
    shapes.push_back({"the data folder is a file", [&] {
                          std::ofstream(folder / "ruvi") << "mine";
                          return folder / "ruvi";
                      }, folder / "ruvi"});
    shapes.push_back({"the data folder cannot be made", [&] {
                          std::ofstream(folder / "file") << "mine";
                          return folder / "file" / "ruvi";
                      }, folder / "file"});
    // A settings file that cannot be opened is not a damaged one: it stays as it is, not moved aside.
    shapes.push_back({"a folder in place of the settings file", [&] {
                          fs::create_directories(settings / "inside");
                          return folder;
                      }, settings});
    for (Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        milestone = shape.name;
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::create_directories(folder);
        Restart(shape.make());

        ASSERT_TRUE(Until([] { return State() == GameState::Title && Shows("ConfirmPanel"); }, 30)) << Stuck();
        Frames(Second);
        const std::string expected = LocalizationHelper::GetString(
            "StringUITable", InitializeStateHandler::NothingCanBeSavedMessageKey, {{"{0}", shape.blocked.string()}});
        EXPECT_NE(expected, InitializeStateHandler::NothingCanBeSavedMessageKey);
        EXPECT_NE(TextsUnder("ConfirmPanel").find(expected), std::string::npos) << TextsUnder("ConfirmPanel");
        ASSERT_TRUE(Confirm()) << Stuck();
        MILESTONE("the title takes input, and the notice does not come again");
        ASSERT_TRUE(Until([] { return Selected() && Find("NewGameButton"); }, 10)) << Stuck();
        Frames(2 * Second);
        EXPECT_FALSE(Shows("ConfirmPanel")) << Stuck();
        // The settings still work in memory.
        GameStore::Instance()->Save->Setting()->SetBGMVolume(42);
        EXPECT_EQ(GameStore::Instance()->Save->Setting()->CurrentBGMVolume().Value(), 42);
        // What was in the way is as it was, and nothing was moved aside.
        EXPECT_TRUE(fs::exists(fs::symlink_status(shape.blocked))) << shape.blocked;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
            EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
    }
    // Settings that can be read are used, and no notice is shown.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Restart(folder);
    PLAY(ToTheTitle());
    Frames(2 * Second);
    EXPECT_FALSE(Shows("ConfirmPanel")) << Stuck();
}

// Every master table cut short, at each of the places a copy or a download is cut: the start stops
// on its failure screen naming the table and the file to put back, says the same in the log, and
// never goes on to a game built on part of its data.
TEST_F(DamagedStartTest, ATableCutShortOrWithAWrongRowStopsTheStartNamingTheTableAndItsFile) {
    namespace fs = std::filesystem;
    struct Table {
        std::string address, name, file;
    };
    std::vector<Table> tables;
    for (const auto& entry : StaticDataAssetAddress::All) {
        if (!entry.Source.ends_with(".csv")) continue;
        const std::string_view source = entry.Source;
        const std::string_view fileName = source.substr(source.find_last_of('/') + 1);
        tables.push_back({std::string(entry.Address), std::string(fileName.substr(0, fileName.size() - 4)),
                          (fs::path(RUVI_ASSET_ROOT) / source).lexically_normal().string()});
    }
    tables.push_back({std::string(StaticDataRepository::TerrainAddress), "Terrain",
                      (fs::path(RUVI_ASSET_ROOT) / "Project/Repository/Params/Terrain.csv").lexically_normal().string()});
    ASSERT_EQ(tables.size(), 34u);

    struct Case {
        const Table* table;
        std::string cut, text;
    };
    std::vector<Case> cases;
    for (const Table& table : tables) {
        std::ifstream in(table.file, std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t headerEnd = whole.find('\n');
        ASSERT_NE(headerEnd, std::string::npos) << table.file;
        const std::size_t firstRowEnd = whole.find('\n', headerEnd + 1);
        ASSERT_NE(firstRowEnd, std::string::npos) << table.file;
        cases.push_back({&table, "cut inside its header", whole.substr(0, headerEnd / 2)});
        cases.push_back({&table, "cut after its header", whole.substr(0, headerEnd + 1)});
        cases.push_back({&table, "cut inside its first row", whole.substr(0, headerEnd + 1 + (firstRowEnd - headerEnd) / 2)});
        cases.push_back({&table, "cut at half", whole.substr(0, whole.size() / 2)});
        // Whole rows, but one with a stray comma and one short of a cell: the cells no longer
        // stand under their columns.
        if (table.name == "BuildingList" || table.name == "Map_Office") {
            std::string extra = whole;
            extra.insert(firstRowEnd, ",x");
            cases.push_back({&table, "a row with one cell too many", extra});
            std::string missing = whole;
            missing.erase(whole.find(',', headerEnd + 1), 1);
            cases.push_back({&table, "a row with one cell too few", missing});
        }
    }
    // The shipped tables start the game.
    PLAY(ToTheTitle());
    const std::string failed = LocalizationHelper::UiText(LoadingPanelView::InitializationFailedMessage);
    for (const Case& c : cases) {
        const Table& table = *c.table;
        SCOPED_TRACE(table.name + ": " + c.cut);
        milestone = table.name + ", " + c.cut;
        TemplateRegistry::Register<TextAsset>(table.address, [text = c.text] { return std::make_shared<TextAsset>(text); });
        ScopedLogCapture log;
        Restart(folder);
        const bool stopped = Until([&] { return TextsUnder("LoadingPanel").find(failed) != std::string::npos; }, 30);
        TemplateRegistry::Unregister(table.address);
        ASSERT_TRUE(stopped) << TextsUnder("LoadingPanel") << Stuck();
        const std::string named = LocalizationHelper::GetString(
            "StringUITable", InitializeStateHandler::DamagedTableMessageKey, {{"{0}", table.name}, {"{1}", table.file}});
        EXPECT_NE(named, InitializeStateHandler::DamagedTableMessageKey);
        const std::string shown = TextsUnder("LoadingPanel");
        EXPECT_NE(shown.find(failed + "\n" + named), std::string::npos) << shown;
        EXPECT_TRUE(log.Contains(LogLevel::Error, table.name + " (" + table.file + ")")) << Stuck();
        Frames(2 * Second);
        EXPECT_EQ(State(), GameState::Initialize) << Stuck();
        EXPECT_FALSE(GameStore::Instance()->IsInitialized()) << Stuck();
    }
}

// A data folder the game may read but not write: the start says so at once, as for the other
// folders that cannot be used, instead of the first save failing. The game runs on, on what it read.
TEST_F(DamagedStartTest, ADataFolderThatCanBeReadButNotWrittenIsAnnouncedAtTheStart) {
    namespace fs = std::filesystem;
    PLAY(ToTheTitle());
    GameStore::Instance()->Save->Setting()->SetBGMVolume(37);
    SceneManager::Instance().Quit();
    const fs::path saves = folder / "SaveData";
    ASSERT_TRUE(fs::exists(saves / "SettingData.sav"));

    Restart(folder);
    // The folder made read-only; the superuser writes past a folder's mode, so the storage's own
    // write path is also told to refuse, as a read-only disk refuses.
    const bool superuser = ::geteuid() == 0;
    if (!superuser) ::chmod(saves.c_str(), 0555);
    SaveFileService::Instance().SetWriteFaultHookForTests(
        [](const fs::path&) { throw std::runtime_error("Read-only file system"); });
    const bool announced = Until([] { return State() == GameState::Title && Shows("ConfirmPanel"); }, 30);
    SaveFileService::Instance().SetWriteFaultHookForTests({});
    if (!superuser) ::chmod(saves.c_str(), 0755);
    ASSERT_TRUE(announced) << Stuck();
    const std::string expected = LocalizationHelper::GetString(
        "StringUITable", InitializeStateHandler::NothingCanBeSavedMessageKey, {{"{0}", saves.lexically_normal().string()}});
    EXPECT_NE(TextsUnder("ConfirmPanel").find(expected), std::string::npos) << TextsUnder("ConfirmPanel");
    ASSERT_TRUE(Confirm()) << Stuck();
    ASSERT_TRUE(Until([] { return Selected() && Find("NewGameButton"); }, 10)) << Stuck();
    // What could be read was read: the volume the player set last time.
    EXPECT_EQ(GameStore::Instance()->Save->Setting()->CurrentBGMVolume().Value(), 37);
    Frames(2 * Second);
    EXPECT_FALSE(Shows("ConfirmPanel")) << Stuck();
    // A folder that takes writes again is not announced.
    Restart(folder);
    PLAY(ToTheTitle());
    Frames(2 * Second);
    EXPECT_FALSE(Shows("ConfirmPanel")) << Stuck();
}

// A damaged save's tutorial step is never used as an index: below the first step the tutorial
// starts from its first step; at or past its last it counts as completed.
TEST_F(DamagedStartTest, ASavedTutorialStepOutOfRangeStartsOrCompletesTheTutorial) {
    PLAY(ToTheTitle());
    PLAY(NewGameToTheMainScreen());
    PLAY(SaveAtTheFirstTutorialTaskAndGoBackToTheTitle());
    const auto steps = static_cast<long long>(TutorialScenarioBuilder::Build(TutorialScenarioBuilder::Tutorial01).size());
    ASSERT_GT(steps, 0);
    for (const long long step : {-1LL, -3LL, -2147483647LL, steps, 2147483647LL}) {
        SCOPED_TRACE(step);
        milestone = "a saved tutorial step of " + std::to_string(step);
        EditFirstSlot([&](nlohmann::json& game) {
            auto& system = game["_systemStorage"];
            system["_completedTutorialList"] = nlohmann::json::array();
            system["_tutorialProgressKeys"] = nlohmann::json::array({"Tutorial01"});
            system["_tutorialProgressValues"] = nlohmann::json::array({step});
        });
        Restart(folder);
        PLAY(ToTheTitle());
        PLAY(ContinueFromTheFirstSlot());
        ASSERT_TRUE(Until([] { return Shows("MainMenuPanel"); }, 10)) << Stuck();
        if (step < 0) {
            MILESTONE("the tutorial runs from its first step");
            ASSERT_TRUE(Until([] { return Tutorial() && Tutorial()->IsRunning() && Tutorial()->IsShowingGuide(); }, 10)) << Stuck();
            EXPECT_EQ(Tutorial()->CurrentStepIndex(), 0) << Stuck();
            EXPECT_FALSE(Game()->GetSystemStorage()->IsTutorialCompleted("Tutorial01")) << Stuck();
            ASSERT_TRUE(ReadTutorialUntilItAsks()) << Stuck();
            EXPECT_EQ(Tutorial()->CurrentExpectedAction(), TutorialActionType::CompleteCommission) << Stuck();
        } else {
            MILESTONE("the tutorial counts as completed");
            Frames(2 * Second);
            EXPECT_FALSE(Tutorial() && Tutorial()->IsRunning()) << Stuck();
            EXPECT_FALSE(Shows("TutorialGuidePanel")) << Stuck();
            EXPECT_TRUE(Game()->GetSystemStorage()->IsTutorialCompleted("Tutorial01")) << Stuck();
            EXPECT_FALSE(Game()->GetSystemStorage()->IsTutorialInProgress("Tutorial01")) << Stuck();
        }
    }
}

}  // namespace
