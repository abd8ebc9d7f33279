/*
 * Drives the equipment panel handler through cursor moves, locking, actions and desk upgrades in a
 * small office made in memory. The fixture's constructor puts that office into the master data
 * before the base fixture's SetUp runs, and SetUp then initializes a handler on a fake world. The
 * tests call the handler directly or click its buttons, then read back the view, the money, the
 * stored map and the played sounds. A derived fixture makes the panel again in each of five
 * languages and checks the texts in screenshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameFlow/BuildingTestSupport.h"
#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/MapStorage.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/EquipmentPanel/EquipmentPanelModel.h"
#include "UIParts/EquipmentPanel/EquipmentPanelView.h"
#include "UIParts/EquipmentPanel/EquipmentUpgradeConfirmModalView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/StreamingSettingPanel/StreamScreenshotSupport.h"

namespace game::testing {
namespace {

constexpr BuildingName SimpleDesk = BuildingName::Building_SimpleDesk;
constexpr BuildingName CyberDesk = BuildingName::Building_CyberDesk;
constexpr BuildingName Couch = BuildingName::Building_Sofa;
// The price on the cyber desk's row, also the edge the upgrade test works from: 299 is too little,
// 300 is just enough.
constexpr int CyberCost = 300;

// Rows differ in name, tile set and cost only. The shared 3 and 2 are what the cursor test reads
// back from the panel as "3 s" and "2 / 2".
EquipmentData Row(BuildingName name, std::string tileSet, int cost) {
    EquipmentData row;
    row.BuildingName = name;
    row.TileSetKey = std::move(tileSet);
    row.TitleKey = EnumUtility::ToString(name) + "_name";
    row.DescriptionKey = EnumUtility::ToString(name) + "_description";
    row.ConstructionCost = cost;
    row.ActionDurationDay = 3;
    row.ActionUsageMax = 2;
    row.SkillUsageMax = -1;
    return row;
}

// A 4 x 3 office floor with a simple desk at (0, 0) and a sofa at (3, 2). The cyber desk after it
// is two cells square.
TestMasterData OfficeMasterData() {
    TestMasterData data;
    // The keys "One" and "Two" must match those given to Row, since a row refers to its tile set
    // by key.
    data.TileSets = {SquareTileSet("One", 1), SquareTileSet("Two", 2)};
    data.Equipment = {Row(SimpleDesk, "One", 100), Row(CyberDesk, "Two", CyberCost), Row(Couch, "One", 50)};
    for (BuildingName name : {SimpleDesk, CyberDesk, Couch}) {
        EquipmentAction action;
        action.BuildingName = name;
        // Three rewards, so that the effect text has to wrap: two on one line, one on the next,
        // and the mental cost after them.
        action.ActionRewardList = {{"Status_Talk", 2}, {"Item_Money", 50}, {"Status_Voice", 1}};
        action.InstallEffectList = {{StreamStatus::Status_Talk, 1}};
        action.MentalCostKey = MentalCostKey::MentalCost_01;
        data.EquipmentActions.push_back(action);
    }
    // Each action above names this key, so the range must be present for its mental cost to have a
    // title and bounds.
    data.MentalRanges = {{MentalCostKey::MentalCost_01, "MentalCost_01_title", 5, 10}};
    // Twelve floor cells, two of them occupied. Cells (1, 0), (0, 1) and (1, 1) stay empty, which
    // is the room a two by two desk at (0, 0) needs.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            CellInfoData cell;
            cell.Position = {x, y, 0};
            cell.TerrainName = TerrainName::Office_Floor;
            if (x == 0 && y == 0) cell.BuildingInfoData.BuildingName = SimpleDesk;
            if (x == 3 && y == 2) cell.BuildingInfoData.BuildingName = Couch;
            data.OfficeCells.push_back(cell);
        }
    return data;
}

class EquipmentPanelHandlerTest : public MainScreenFixture {
protected:
    // Set in the constructor and not in SetUp, so the office is in place before
    // MainScreenFixture::SetUp runs.
    EquipmentPanelHandlerTest() { data = OfficeMasterData(); }
    void SetUp() override {
        MainScreenFixture::SetUp();
        world = std::make_shared<FakeOfficeWorld>();
        panel = std::make_unique<EquipmentPanelHandler>(world);
        Await(panel->InitializeAsync({}));
        ASSERT_NE(panel->View(), nullptr);
    }
    // GoogleTest calls this even when SetUp failed, so the panel may not exist yet. The panel is
    // closed and destroyed before the base fixture takes down what it was built on.
    void TearDown() override {
        if (panel) Await(panel->CloseAsync({}));
        panel.reset();
        MainScreenFixture::TearDown();
    }
    std::shared_ptr<Cell> CellAt(int x, int y) { return storage->GetMapStorage()->GetOfficeCell({x, y, 0}); }
    // Gives None both for a cell outside the map and for a cell with no building, so a test that
    // needs to tell them apart must use CellAt.
    BuildingName At(int x, int y) {
        auto cell = CellAt(x, y);
        return cell && cell->CurrentBuilding() ? cell->CurrentBuilding()->BuildingName() : BuildingName::None;
    }
    CustomButton& ActionButton() { return *panel->View()->ActionButton()->GetCustomButton(); }
    CustomButton& UpgradeButton() { return *panel->View()->UpgradeButton()->GetCustomButton(); }
    // Visible is not the same as pressable: several tests expect a button that is shown while
    // Interactable is false.
    bool Shown(CustomButton& button) { return button.GetGameObject().ActiveInHierarchy(); }
    int Money() { return Items().GetItemCountRP(ItemName::Item_Money).Value(); }
    // Sets an absolute amount by taking away all there is and then adding: from 299 to 300 it
    // subtracts 299 and adds 300.
    void SetMoney(int money) {
        Items().SubtractItemCount(ItemName::Item_Money, Money());
        Items().AddItemCount(ItemName::Item_Money, money);
    }
    // Opens the question without waiting for its answer.
    std::unique_ptr<Running<bool>> AskToUpgrade() {
        // The caller must hold on to the result while it answers the modal. After the 30 frames a
        // refused question is expected to be done already, while an accepted one has its modal
        // open and is still running.
        auto running = std::make_unique<Running<bool>>(Start(panel->ShowUpgradeConfirmModalAsync()));
        Frames(30);
        return running;
    }

    // Kept by the fixture as well as the handler, so a test can place buildings through it and a
    // second handler can be made on the same world.
    std::shared_ptr<FakeOfficeWorld> world;
    std::unique_ptr<EquipmentPanelHandler> panel;
};

// One panel goes through show, lock, unlock and hide in turn, so each step depends on the state
// the one before it left.
TEST_F(EquipmentPanelHandlerTest, ThePanelFollowsTheCursorOverEquipmentAndStaysWhileLocked) {
    panel->UpdateCursorCell(CellAt(3, 2));
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->View()->NameText()->GetText(), "Sofa");
    EXPECT_EQ(panel->View()->ActionUsageText()->GetText(), "2 / 2");
    EXPECT_EQ(panel->View()->ActionTimeText()->GetText(), "3 s");
    // Two rewards on the first line, the third alone, the mental cost last.
    EXPECT_EQ(std::count(panel->View()->ActionEffectText()->GetText().begin(), panel->View()->ActionEffectText()->GetText().end(), '\n'), 2);
    // The sofa is no desk: no upgrade.
    EXPECT_FALSE(Shown(UpgradeButton()));
    panel->ToggleLock();
    EXPECT_TRUE(panel->IsLocked());
    // The lock is also published in the game state, where code without access to the panel can see
    // it.
    EXPECT_TRUE(GameStore::Instance()->State->IsLockedCell().Value());
    // Cell (1, 1) is bare floor, which would hide an unlocked panel. The lock must keep both the
    // panel and the sofa's name.
    panel->UpdateCursorCell(CellAt(1, 1));
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->View()->NameText()->GetText(), "Sofa");
    panel->UnlockPanel();
    // The same bare cell is sent again after the unlock, and by then the panel must be gone.
    panel->UpdateCursorCell(CellAt(1, 1));
    EXPECT_FALSE(panel->IsShowing());
    // A lock asked for while hidden does nothing.
    played->clear();
    panel->ToggleLock();
    EXPECT_FALSE(panel->IsLocked());
    EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Lock"), 0);
}

// The three cases share one office and one sofa, so the case that spends both of its uses comes
// last.
TEST_F(EquipmentPanelHandlerTest, AnActionStartsOnlyWhileSheIsIdleAndTheEquipmentHasUsesLeft) {
    struct Case {
        const char* name;
        bool busy;
        int usesSpent;
        bool starts;
    } cases[] = {{"streaming", true, 0, false}, {"idle with uses left", false, 0, true}, {"idle, uses spent", false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is a singleton and an earlier case may have started an action, so each case
        // begins from a reset state.
        RuviActionManager::Instance().ResetState();
        auto sofa = CellAt(3, 2)->CurrentBuilding();
        for (int i = 0; i < c.usesSpent; ++i) sofa->ConsumeActionUsage();
        if (c.busy) RuviActionManager::Instance().StartStreaming();
        panel->UpdateCursorCell(CellAt(3, 2));
        ASSERT_TRUE(panel->IsShowing());
        EXPECT_TRUE(Shown(ActionButton()));
        EXPECT_EQ(ActionButton().Interactable(), c.starts);
        played->clear();
        // Called directly and not through a click, so the handler itself has to refuse even where
        // the disabled button would have stopped the player.
        panel->OnActionClicked();
        const RuviActionState after = RuviActionManager::Instance().CurrentState().Value();
        // While streaming the state is not idle anyway, so that case is forced to false here and
        // the sound count below is what shows that nothing started.
        EXPECT_EQ(after != RuviActionState::IdleAtOffice && !c.busy, c.starts);
        EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_ActionStart"), c.starts ? 1 : 0);
        // Once she has gone, the button cannot be pressed again.
        EXPECT_FALSE(ActionButton().Interactable());
        if (c.busy) RuviActionManager::Instance().EndStreaming();
        // Hidden so that the next case's cursor update has to show the panel afresh.
        panel->HidePanel();
    }
    // The manager outlives this test, so the action started above must not leak into the next one.
    RuviActionManager::Instance().ResetState();
}

TEST_F(EquipmentPanelHandlerTest, ADeskUpgradeThatWouldNotFitIsRefusedBeforeAnythingIsAskedOrPaid) {
    // Far more than the price of 300, so only the lack of room can be the reason for the refusal.
    SetMoney(1000);
    // A sofa next to the desk leaves no room for the wider desk.
    auto blocker = std::make_shared<Cell>(platform::Vector3Int{1, 0, 0}, TerrainName::Office_Floor,
                                          std::make_shared<Building>(Couch, Orientation::BR, ResidentKey::Resident_None));
    // A fatal failure inside a helper only leaves that helper. The wrapper makes it end the test
    // here, before the checks that rely on the blocker.
    ASSERT_NO_FATAL_FAILURE(Await(world->SetOfficeBuildingAsync(blocker)));
    ASSERT_EQ(At(1, 0), Couch);
    // Taken after the blocker is placed, so the comparison at the end would catch a desk that was
    // removed or moved during the refused upgrade.
    const auto before = Snapshot(*storage->GetMapStorage()->GetOfficeMap());
    panel->UpdateCursorCell(CellAt(0, 0));
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_TRUE(Shown(UpgradeButton()));
    // Shown because this desk has a successor, disabled because its second column would overlap
    // the sofa at (1, 0).
    EXPECT_FALSE(UpgradeButton().Interactable());
    auto asked = AskToUpgrade();
    // Nobody has answered anything, so being done means the question ended by itself without a
    // modal.
    EXPECT_TRUE(asked->Done());
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("EquipmentUpgradeConfirmModal"));
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(Snapshot(*storage->GetMapStorage()->GetOfficeMap()), before);
}

TEST_F(EquipmentPanelHandlerTest, AConfirmedUpgradeIsPaidOnceAndOneTooDearIsOnlyShown) {
    // One below the price, then exactly the price. The paid case must be last, because it replaces
    // the simple desk both cases start from.
    struct Case {
        int money;
        bool affordable;
    } cases[] = {{CyberCost - 1, false}, {CyberCost, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        SetMoney(c.money);
        panel->UpdateCursorCell(CellAt(0, 0));
        // Enabled even with 299: the panel's button depends on room, and the price is dealt with
        // in the modal.
        ASSERT_TRUE(UpgradeButton().Interactable());
        auto asked = AskToUpgrade();
        EquipmentUpgradeConfirmModalView* modal = panel->Modal();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->CurrentName()->GetText(), "Simple Desk");
        EXPECT_EQ(modal->UpgradeName()->GetText(), "Cyber Desk");
        EXPECT_EQ(modal->CostText()->GetText(), std::to_string(CyberCost));
        EXPECT_EQ(modal->AlertIcon()->ActiveSelf(), !c.affordable);
        // Drawn art, a coin struck through, not a plain square.
        EXPECT_EQ(modal->AlertIcon()->GetComponent<platform::Image>()->Sprite(),
                  "Assets/Project/UIParts/Common/Image/Mark/Mark_CannotAfford.png");
        EXPECT_EQ(modal->UpgradeButton()->GetCustomButton()->Interactable(), c.affordable);
        // A second question while one is open is refused.
        auto again = AskToUpgrade();
        EXPECT_TRUE(again->Done());
        // The same pointer as before shows that the first modal was neither closed nor replaced by
        // the second request.
        EXPECT_EQ(panel->Modal(), modal);
        if (c.affordable)
            Click(modal->UpgradeButton()->GetGameObject());
        else
            PressCancel();
        FramesUntil([&] { return asked->Done(); }, 120);
        ASSERT_TRUE(asked->Done());
        EXPECT_FALSE(PanelManager::Instance()->HasPanel("EquipmentUpgradeConfirmModal"));
        // Paying once takes 300 from 300 and leaves 0, while cancelling leaves the 299 untouched.
        EXPECT_EQ(Money(), c.affordable ? 0 : c.money);
        EXPECT_EQ(At(0, 0), c.affordable ? CyberDesk : SimpleDesk);
        // After an upgrade the equipment it described is gone, so the panel is hidden. After a
        // cancel it stays.
        EXPECT_EQ(panel->IsShowing(), !c.affordable);
    }
    // The new desk covers x 0 to 1 and y 0 to 1, so the far corner must belong to it too.
    EXPECT_EQ(At(1, 1), CyberDesk);
}

// The panel and the upgrade question in every language, drawn with the software renderer.
class EquipmentPanelScreenshotTest : public EquipmentPanelHandlerTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        EquipmentPanelHandlerTest::SetUp();
        // Skipping returns from SetUp at once, but TearDown still runs and has to cope with no
        // shots having been opened.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        locale = GetParam();
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        // The captions are written when the panel is made: made again in this language.
        Await(panel->CloseAsync({}));
        panel = std::make_unique<EquipmentPanelHandler>(world);
        Await(panel->InitializeAsync({}));
    }
    void TearDown() override {
        shots.Close();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        EquipmentPanelHandlerTest::TearDown();
    }
    // Checks each text twice: the layout must not have cut it, and the picture must have ink where
    // it stands. Inactive and empty texts are passed over, as they draw nothing.
    void ExpectTextsWhole(platform::GameObject& root, const platform::ImagePixels& shot) {
        std::vector<platform::Text*> texts;
        root.GetComponentsInChildren<platform::Text>(texts);
        for (platform::Text* text : texts) {
            if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) continue;
            SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
            EXPECT_FALSE(text->IsCut());
            ExpectInk(shot, text, 5);
        }
    }

    std::string locale;
    UIScreenshots shots;
};

TEST_P(EquipmentPanelScreenshotTest, TheInfoPanelAndTheUpgradeQuestionShowTheirTextsWhole) {
    // One short of the price, so the question is drawn in its cannot-afford form.
    SetMoney(CyberCost - 1);
    panel->UpdateCursorCell(CellAt(0, 0));
    Frames(5);
    const platform::ImagePixels info = shots.Take("EquipmentPanel_" + locale + ".png");
    ASSERT_GT(info.width, 0);
    ExpectTextsWhole(panel->View()->GetGameObject(), info);
    panel->ToggleLock();
    Frames(2);
    const platform::ImagePixels locked = shots.Take("EquipmentPanel_locked_" + locale + ".png");
    ExpectTextsWhole(panel->View()->GetGameObject(), locked);
    panel->ToggleLock();

    auto asked = AskToUpgrade();
    ASSERT_NE(panel->Modal(), nullptr);
    const platform::ImagePixels question = shots.Take("EquipmentUpgradeConfirm_" + locale + ".png");
    ExpectTextsWhole(panel->Modal()->GetGameObject(), question);
    // Cancelled and waited for, so the question is not left running when the fixture closes the
    // panel.
    PressCancel();
    FramesUntil([&] { return asked->Done(); }, 120);
}

INSTANTIATE_TEST_SUITE_P(Languages, EquipmentPanelScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "zh-CN" becomes "zhCN".
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace game::testing
