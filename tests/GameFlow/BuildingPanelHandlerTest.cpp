/*
 * Drives the building list of the main screen with simulated pointer, keys and frames, and checks
 * focus, prices, sounds and what building mode is handed. The base fixture fills the master data
 * in its constructor, registers a recorder as building mode and offers helpers that look up the
 * handler and view afresh on each call. A test opens the list, acts on it, runs frames until the
 * flow reacts, then reads the recorder or the game state. A second fixture adds to the same data
 * and renders the panel once per language. The row order in the data fixes the indexes and prices
 * the tests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/GameStateContext.h"
#include "Localization/LocalizationHelper.h"
#include "GameFlow/SubPanelHandlers/BuildingPanelHandler.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/BuildingControllerPanel/BuildingModeSwitcherView.h"
#include "UIParts/BuildingPanel/BuildingNameItemView.h"
#include "UIParts/BuildingPanel/BuildingPanelModel.h"
#include "UIParts/BuildingPanel/BuildingPanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/StreamingSettingPanel/StreamScreenshotSupport.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;

constexpr const char* CancelSound = "Audio/SE/SE_Common_Cancel";
constexpr const char* CursorSound = "Audio/SE/SE_Common_Cursor";

// Building mode as the flow enters it: what it was handed is kept.
class RecordingBuildingState : public IStateHandler {
public:
    GameState State() const override { return GameState::Building; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken) override {
        // One element per entry, so the size is the number of times building mode was entered and
        // a double entry shows up as 2. A null context is recorded too.
        entries.push_back(context);
        co_return;
    }
    platform::Task<> ExitAsync(platform::CancellationToken) override { co_return; }
    void Dispose() override {}

    std::vector<GameStateContextPtr> entries;
};

// Seven listed pieces (a grid of two full rows and one piece below), one that an achievement gives
// and one that is never listed. A desk stands in the office already.
TestMasterData ListMasterData() {
    TestMasterData data;
    // The tests index by this order: 0 is the desk, 1 the sofa, 2 the bookshelf, 6 the large TV.
    // Inserting or moving a name shifts those indexes and the prices with them.
    const BuildingName listed[] = {BuildingName::Building_SimpleDesk, BuildingName::Building_Sofa,
                                   BuildingName::Building_Bookshelf,  BuildingName::Building_CyberDesk,
                                   BuildingName::Building_LuxuryDesk, BuildingName::Building_TV,
                                   BuildingName::Building_LargeTV};
    // Prices climb by 100 per row: desk 100, sofa 200, bookshelf 300, up to 700 for the large TV.
    int cost = 100;
    for (BuildingName name : listed) {
        EquipmentData row;
        row.BuildingName = name;
        row.TitleKey = EnumUtility::ToString(name) + "_name";
        row.DescriptionKey = EnumUtility::ToString(name) + "_description";
        row.IsDisplayPanel = true;
        row.IsRelocate = true;
        row.IsRemove = true;
        row.ConstructionCost = cost;
        cost += 100;
        data.Equipment.push_back(row);
        // Two of each may stand. The count shown in the list is this limit less what is already in
        // the office: 2 - 2 = 0 for the desk, 2 - 0 = 2 for the sofa.
        data.EquipmentMaxCounts.push_back({name, 2});
    }
    EquipmentData reward;
    reward.BuildingName = BuildingName::Building_GamingLED;
    reward.IsDisplayPanel = true;
    // Appended after the seven, so once unlocked it is expected as the eighth entry, index 7.
    data.Equipment.push_back(reward);
    data.EquipmentMaxCounts.push_back({reward.BuildingName, 1});
    GameAchievementData achievement;
    achievement.GameAchievementName = GameAchievementName::GameAchievement01;
    // The reward refers to the piece by its name as text, so this string has to stay in step with
    // the enum value set on the row above.
    achievement.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Equipment, "Building_GamingLED"}};
    data.Achievements = {achievement};
    // The first desk is used up: both allowed stand.
    for (int x = 0; x < 2; ++x) {
        CellInfoData cell;
        cell.Position = {x, 0, 0};
        cell.TerrainName = TerrainName::Office_Floor;
        cell.BuildingInfoData.BuildingName = BuildingName::Building_SimpleDesk;
        data.OfficeCells.push_back(cell);
    }
    return data;
}

class BuildingPanelHandlerTest : public MainScreenFixture {
protected:
    // Filled in the constructor, ahead of any SetUp, so a derived fixture can still add to the
    // data in its own constructor, as the screenshot fixture does.
    BuildingPanelHandlerTest() { data = ListMasterData(); }

    void SetUp() override {
        MainScreenFixture::SetUp();
        BuildingPanelHandler::RegisterSubPanel();
        // The fixture shares ownership of the very object it registers, so the tests can read its
        // entries while the flow uses it.
        building = std::make_shared<RecordingBuildingState>();
        GameFlowManager::Instance().RegisterHandler(building);
        System().SetCurrentFieldType(CameraViewType::Office);
    }

    // The main screen's build button, and the list it opens.
    BuildingPanelView* OpenList(bool byPointer = true) {
        Enter();
        if (byPointer) {
            ClickButton(Button::Building);
        } else {
            // The key route: the button is given the focus, a frame passes, then Submit presses
            // it, with no pointer click involved.
            Menu().SetMenuButtonInputMode(true, false);
            ButtonOf(Button::Building).Select();
            Frame();
            Submit();
        }
        // The view can be there before it has settled, so more frames run after it appears. The
        // result is null if the list never opened, which callers assert on.
        FramesUntil([&] { return List() != nullptr; }, 120);
        Frames(30);
        return List();
    }
    // The cast gives null when the current sub handler is null or of another type, and List passes
    // that null on. The waiting loops poll for exactly this change.
    BuildingPanelHandler* Handler() { return dynamic_cast<BuildingPanelHandler*>(handler->CurrentSubHandler()); }
    BuildingPanelView* List() {
        BuildingPanelHandler* h = Handler();
        return h ? h->View() : nullptr;
    }
    // Needs an open list: here and in DecideFocused the view is read through directly, so tests
    // first assert that OpenList returned one.
    std::vector<BuildingNameItemView*> Entries() { return List()->Entries(); }
    // Compares the focused object with the object of each entry. The result is -1 when the focus
    // is elsewhere, for instance on the decide button.
    int IndexOfSelected() {
        platform::GameObject* selected = events->CurrentSelectedGameObject();
        const auto entries = Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (&entries[i]->GetGameObject() == selected) return static_cast<int>(i);
        return -1;
    }
    bool DecideFocused() { return events->CurrentSelectedGameObject() == &List()->DecideButton()->GetGameObject(); }
    // The pick comes from the model, not from the focus, so tests can compare the two. Empty when
    // the model holds no record.
    std::optional<BuildingName> Selected() {
        const auto& record = Handler()->Model()->SelectedEquipment().Value();
        return record ? std::optional<BuildingName>(record->BuildingName) : std::nullopt;
    }
    // Takes away the whole present amount before adding, so the player ends with exactly the given
    // sum: from 200, SetMoney(199) goes to 0 and then to 199.
    void SetMoney(int money) {
        Items().SubtractItemCount(ItemName::Item_Money, Items().GetItemCountRP(ItemName::Item_Money).Value());
        Items().AddItemCount(ItemName::Item_Money, money);
    }
    // Only waits and reports nothing itself, so callers assert on the entries afterwards.
    void WaitForBuildingMode() { FramesUntil([&] { return !building->entries.empty(); }, 240); }

    std::shared_ptr<RecordingBuildingState> building;
};

// Covers both states of an entry: the desk has none left, so its count is coloured as exhausted
// and placing is blocked, while the sofa still has two. The list is then closed, the reward
// received and the list opened again, to show that it picks up the new piece.
TEST_F(BuildingPanelHandlerTest, TheBuildButtonOpensTheListOfUnlockedEquipmentWithWhatIsLeftOfEach) {
    BuildingPanelView* list = OpenList();
    ASSERT_NE(list, nullptr);
    const auto entries = Entries();
    // The rewarded chair stays out until its reward is received.
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0]->GetBuildingName(), BuildingName::Building_SimpleDesk);
    EXPECT_EQ(entries[0]->RemainingCountText()->GetText(), "0");
    EXPECT_EQ(entries[0]->RemainingCountText()->GetColor(), BuildingNameItemView::ExhaustedColor);
    EXPECT_EQ(entries[1]->RemainingCountText()->GetText(), "2");
    EXPECT_EQ(entries[1]->RemainingCountText()->GetColor(), BuildingNameItemView::AvailableColor);
    // Nothing was remembered: the first entry takes the focus and is described.
    EXPECT_EQ(IndexOfSelected(), 0);
    EXPECT_EQ(Selected(), BuildingName::Building_SimpleDesk);
    EXPECT_TRUE(entries[0]->IsHighlighted());
    EXPECT_FALSE(entries[1]->IsHighlighted());
    EXPECT_EQ(list->WarningText()->GetText(), LocalizationHelper::GetString("StringUITable", "配置上限数に達しています"));
    EXPECT_FALSE(list->IsDecideButtonInteractable());
    EXPECT_FALSE(WorldTimeRunning());
    // On the main screen neither move nor remove is on.
    EXPECT_FALSE(list->ModeSwitcher()->RelocationButton()->IsToggled().Value());
    EXPECT_FALSE(list->ModeSwitcher()->RemovalButton()->IsToggled().Value());
    PressCancel();
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);

    System().AddClearedGameAchievement(GameAchievementName::GameAchievement01);
    System().AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement01);
    // The main screen is still up, so its button is clicked directly; OpenList would enter the
    // screen a second time.
    ClickButton(Button::Building);
    FramesUntil([&] { return List() != nullptr; }, 120);
    Frames(30);
    ASSERT_EQ(Entries().size(), 8u);
    EXPECT_EQ(Entries()[7]->GetBuildingName(), BuildingName::Building_GamingLED);
}

// The grid is three wide, so Down adds 3: from 3 to 6. From 4 and 5 there is no entry 7 or 8 and
// the move lands on 6, the last one; from 6 nothing changes. Right from 2 or 6 and Left from 0
// stay put.
TEST_F(BuildingPanelHandlerTest, KeysMoveOverTheGridWithoutWrappingAndLandOnTheLastEntryBelow) {
    BuildingPanelView* list = OpenList();
    ASSERT_NE(list, nullptr);
    const platform::Vector2 up{0, 1}, down{0, -1}, left{-1, 0}, right{1, 0};
    struct Case {
        int from;
        platform::Vector2 direction;
        int to;
    } cases[] = {
        {3, down, 6}, {4, down, 6}, {5, down, 6}, {6, down, 6}, {2, right, 2}, {0, left, 0},
        {4, up, 1},   {1, right, 2}, {6, right, 6}, {5, left, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // Each case sets its own starting entry, so none depends on where the one before it ended.
        Entries()[c.from]->Select();
        Frame();
        Navigate(c.direction);
        EXPECT_EQ(IndexOfSelected(), c.to);
        // The focused entry is the one described.
        EXPECT_EQ(Selected(), Entries()[c.to]->GetBuildingName());
    }
    // Up from the first line leaves the grid for the mode switcher above it, whose line ends at
    // the close button; Down comes back to the grid.
    ToggleButtonView* removal = list->ModeSwitcher()->RemovalButton();
    Entries()[2]->Select();
    Frame();
    Navigate(up);
    ASSERT_EQ(events->CurrentSelectedGameObject(), &removal->GetGameObject());
    Navigate(right);
    ASSERT_EQ(events->CurrentSelectedGameObject(), &list->CloseButton()->GetGameObject());
    Navigate(down);
    EXPECT_EQ(IndexOfSelected(), 2);
}

TEST_F(BuildingPanelHandlerTest, MoneyDecidesTheWarningAndAnEntryPickedByKeysMovesTheFocusToPlaceIt) {
    // The sofa costs 200.
    struct Case {
        int money;
        bool enough;
    } cases[] = {{200, true}, {199, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        SetMoney(c.money);
        BuildingPanelView* list = OpenList(false);
        ASSERT_NE(list, nullptr);
        Entries()[1]->Select();
        Frame();
        ASSERT_EQ(Selected(), BuildingName::Building_Sofa);
        // Having exactly the price is enough: 200 for the sofa passes, 199 does not.
        EXPECT_EQ(list->IsDecideButtonInteractable(), c.enough);
        EXPECT_EQ(list->WarningText()->GetGameObject().ActiveSelf(), !c.enough);
        if (!c.enough) {
            EXPECT_EQ(list->WarningText()->GetText(), "Not enough Funds");
        }
        // Submit on the entry: affordable, the focus goes to the decide button; otherwise it stays.
        Submit();
        EXPECT_EQ(DecideFocused(), c.enough);
        if (c.enough) {
            // Cancel gives the focus back to the entry and leaves the list open.
            PressCancel();
            EXPECT_EQ(IndexOfSelected(), 1);
            EXPECT_TRUE(handler->IsSubPanelOpen());
            Frames(6);
        }
        // With the focus on the entry, Cancel closes the list. The 200 case therefore takes two
        // cancels, the first only stepping back from the decide button, and the 199 case takes
        // one.
        PressCancel();
        FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
        EXPECT_FALSE(handler->IsSubPanelOpen());
        EXPECT_TRUE(building->entries.empty());
        // OpenList enters the main screen itself, so each case leaves for the title before the
        // next one starts.
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
    }
}

TEST_F(BuildingPanelHandlerTest, PlacingByKeysAloneEntersBuildingModeWithThePickAndAsksForTheListAgain) {
    SetMoney(5000);
    ASSERT_NE(OpenList(false), nullptr);
    // The focus starts on entry 0, so two steps right reach index 2, the bookshelf. At 300 it is
    // affordable, so the first Submit moves the focus to the decide button and the second
    // confirms.
    Navigate({1, 0});
    Navigate({1, 0});
    ASSERT_EQ(Selected(), BuildingName::Building_Bookshelf);
    Submit();
    ASSERT_TRUE(DecideFocused());
    Submit();
    WaitForBuildingMode();
    ASSERT_EQ(building->entries.size(), 1u);
    const GameStateContextPtr& entered = building->entries.front();
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->BuildingMode, BuildingMode::Building);
    ASSERT_TRUE(entered->SelectedEquipment.has_value());
    EXPECT_EQ(entered->SelectedEquipment->BuildingName, BuildingName::Building_Bookshelf);
    EXPECT_TRUE(entered->ReturnToBuildingPanel);
    // Both panels are gone once building mode is entered; the flag checked above is what carries
    // the request to show the list again.
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("BuildingPanel"));
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("MainMenuPanel"));
    // Nothing is paid for choosing.
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), 5000);
    // The pick is remembered for the next showing.
    EXPECT_EQ(GameStore::Instance()->State->SelectedBuildingName().Value(), BuildingName::Building_Bookshelf);
}

TEST_F(BuildingPanelHandlerTest, APointerPickNeverMovesTheFocusAndThePlaceButtonDecides) {
    SetMoney(5000);
    ASSERT_NE(OpenList(), nullptr);
    Tap("y");  // the keyboard and mouse are in use
    Click(Entries()[2]->GetGameObject());
    EXPECT_EQ(Selected(), BuildingName::Building_Bookshelf);
    EXPECT_FALSE(DecideFocused());
    // Picking alone must not enter building mode; only the click on the decide button below does.
    EXPECT_FALSE(building->entries.size());
    Click(List()->DecideButton()->GetGameObject());
    WaitForBuildingMode();
    ASSERT_EQ(building->entries.size(), 1u);
    EXPECT_EQ(building->entries.front()->SelectedEquipment->BuildingName, BuildingName::Building_Bookshelf);
}

// Each case presses its button or key twice and still expects a single entry, so the second press
// must have no effect. Opening the list has already picked an entry, yet the context must carry no
// equipment.
TEST_F(BuildingPanelHandlerTest, MoveAndRemoveEnterBuildingModeOnceWithoutAPick) {
    struct Case {
        const char* name;
        BuildingMode mode;
        bool byKey;
    } cases[] = {{"move button", BuildingMode::Relocation, false},
                 {"remove button", BuildingMode::Removal, false},
                 {"move key", BuildingMode::Relocation, true},
                 {"remove key", BuildingMode::Removal, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives for the whole test. Without this the second case would count the
        // first one's entry as well.
        building->entries.clear();
        played->clear();
        BuildingPanelView* list = OpenList();
        ASSERT_NE(list, nullptr);
        BuildingModeSwitcherView* switcher = list->ModeSwitcher();
        ToggleButtonView* toggle = c.mode == BuildingMode::Relocation ? switcher->RelocationButton() : switcher->RemovalButton();
        // Cleared again after opening, so the sounds of opening the list do not count.
        played->clear();
        if (c.byKey) {
            const char* key = c.mode == BuildingMode::Relocation ? "r" : "t";
            Tap(key);
            Tap(key);
        } else {
            // Hovering plays the cursor of its own; only the presses count here.
            PointAt(toggle->GetGameObject());
            Frame();
            played->clear();
            for (int press = 0; press < 2; ++press) {
                pointer.Press();
                Frame();
                pointer.Release();
                Frame();
            }
        }
        WaitForBuildingMode();
        // The wait ends at the first entry. These extra frames give a wrong second one time to
        // appear before the count is checked.
        Frames(10);
        ASSERT_EQ(building->entries.size(), 1u);
        EXPECT_EQ(building->entries.front()->BuildingMode, c.mode);
        EXPECT_FALSE(building->entries.front()->SelectedEquipment.has_value());
        EXPECT_TRUE(building->entries.front()->ReturnToBuildingPanel);
        if (!c.byKey) {
            EXPECT_EQ(PlayedCount(CursorSound), 1);
        }
        EXPECT_EQ(PlayedCount(CancelSound), 0);
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
    }
}

TEST_F(BuildingPanelHandlerTest, ClosingChangesNothingAndPlaysOneCancel) {
    BuildingPanelView* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Read while the list is open, so the later comparison holds whatever the mode happens to be.
    const BuildingMode mode = GameStore::Instance()->State->CurrentBuildingMode().Value();
    played->clear();
    Click(list->CloseButton()->GetGameObject());
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
    EXPECT_FALSE(handler->IsSubPanelOpen());
    EXPECT_EQ(PlayedCount(CancelSound), 1);
    EXPECT_TRUE(building->entries.empty());
    EXPECT_EQ(GameStore::Instance()->State->CurrentBuildingMode().Value(), mode);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("BuildingPanel"));
    EXPECT_TRUE(PanelManager::Instance()->HasPanel("MainMenuPanel"));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The list over the main screen in every language, the sofa (an action with rewards, a mental
// cost and install effects) described, drawn with the software renderer.
class BuildingPanelScreenshotTest : public BuildingPanelHandlerTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Runs after the base constructor, so the rows to amend are already there. Three rewards at
    // two a line take two lines and the mental cost a third, which gives the two line breaks the
    // test counts. The duration of 3 is the digit it looks for.
    BuildingPanelScreenshotTest() {
        EquipmentAction sofa;
        sofa.BuildingName = BuildingName::Building_Sofa;
        sofa.ActionRewardList = {{"Status_Talk", 3}, {"Item_Money", 100}, {"Status_Voice", 2}};
        sofa.InstallEffectList = {{StreamStatus::Status_Talk, 1}, {StreamStatus::Status_Voice, 2}};
        sofa.MentalCostKey = MentalCostKey::MentalCost_01;
        data.EquipmentActions = {sofa};
        data.MentalRanges = {{MentalCostKey::MentalCost_01, "MentalCost_01_title", 5, 10}};
        for (EquipmentData& row : data.Equipment)
            if (row.BuildingName == BuildingName::Building_Sofa) row.ActionDurationDay = 3;
    }
    void SetUp() override {
        BuildingPanelHandlerTest::SetUp();
        // Without a renderer the test is skipped, not failed. The language is set after this but
        // before any list is opened, so the panel is built in it.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        locale = GetParam();
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
    }
    void TearDown() override {
        // Googletest calls this after a skip in SetUp too. The locale service is shared by the
        // whole process, so English is selected again for the tests that follow.
        shots.Close();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        BuildingPanelHandlerTest::TearDown();
    }

    std::string locale;
    UIScreenshots shots;
};

TEST_P(BuildingPanelScreenshotTest, TheListShowsItsGridAndTheDetailOfThePickWhole) {
    // 50 short of the sofa's 200, so the picture holds the warning and the disabled button as well
    // as the full detail.
    SetMoney(150);
    BuildingPanelView* list = OpenList();
    ASSERT_NE(list, nullptr);
    Entries()[1]->Select();
    Frames(20);
    ASSERT_EQ(Selected(), BuildingName::Building_Sofa);
    const platform::ImagePixels shot = shots.Take("BuildingPanel_" + locale + ".png");
    ASSERT_GT(shot.width, 0);
    // Two rewards a line, the mental cost last; the money is short for the sofa.
    EXPECT_EQ(std::count(list->DetailDescription()->GetText().begin(), list->DetailDescription()->GetText().end(), '\n'), 2);
    EXPECT_TRUE(list->WarningText()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(list->IsDecideButtonInteractable());
    EXPECT_NE(list->DetailActionDuration()->GetText().find('3'), std::string::npos);

    // The visible area of the grid, found by walking down the child names. Each step is read
    // through at once, so renaming one of these objects in the panel breaks the test here.
    const platform::RectF grid =
        ScreenRectOf(*list->GetGameObject().FindChild("CardEdge")->FindChild("Card")->FindChild("EquipmentList"));
    std::vector<platform::Text*> texts;
    list->GetGameObject().GetComponentsInChildren<platform::Text>(texts);
    int shown = 0;
    for (platform::Text* text : texts) {
        if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) continue;
        SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
        ++shown;
        EXPECT_FALSE(text->IsCut());
        const std::string& name = text->GetGameObject().Name();
        // These two may wrap. The other texts have to fit on one line in each language, which
        // catches a translation that is too long for its box.
        if (name != "Description" && name != "Effect") {
            EXPECT_LE(text->Layout().lines.size(), 1u);
        }
        // Every shown text drew ink inside its box, but for the grid's rows scrolled out of view.
        const platform::RectF box = ScreenRectOf(text->GetGameObject());
        // Exempts a box that starts left of the grid's right edge and reaches below its bottom,
        // even in part. A text that starts to the right of the grid is checked however low it
        // sits.
        const bool scrolledAway = box.x < grid.x + grid.width && box.y + box.height > grid.y + grid.height;
        if (!scrolledAway) ExpectInk(shot, text, 5);
    }
    // Keeps the loop from passing on a nearly empty panel: at least 21 texts must have been
    // checked.
    EXPECT_GT(shown, 20);
}

INSTANTIATE_TEST_SUITE_P(Languages, BuildingPanelScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Googletest does not accept a hyphen in a test name, so zh-CN
                             // becomes zhCN and zh-TW becomes zhTW. The names must stay distinct
                             // after this.
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace game::testing
