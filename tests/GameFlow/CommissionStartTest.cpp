/*
 * Checks the start of a commission from the project info panel: the record of costs and rewards it
 * shows, the reasons it refuses, and the run from the click to the rewards. Open offers a
 * building's commission and makes the panel build its record, a snapshot of the stock at that
 * moment, while CanStart also looks at the live stock and at what Ruvi is doing. After a click the
 * tests play the world's part themselves, reporting the arrival and passing the days. The game,
 * the panel and the item counts are shared through the fixture, so a test begins with Start.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Localization/LocalizationHelper.h"
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"
#include "Utilities/CommissionTexts.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

constexpr BuildingName Store = BuildingName::Building_ConvenienceStore;
constexpr BuildingName Cafe = BuildingName::Building_MaidCafe;
constexpr BuildingName Kitchen = BuildingName::Building_FullCourseKitchen;

// Expected lines are read from the string tables, so rewording a text does not break a test.
std::string Comment(const char* key) { return LocalizationHelper::GetString("StringRuviCameraCommentTable", key); }
std::string Ui(const char* key) { return LocalizationHelper::GetString("StringUITable", key); }

// The cafe costs 1,000 money and 2 power, takes two days, pays talk and fans, and doubles its pay
// at 500 fans or more; the kitchen costs nothing and pays nothing; the store is the tutorial's.
CommissionMasterData Town() {
    CommissionMasterData data;
    data.TownBuildings = {Store, Cafe, Kitchen};
    CommissionData cafe = CommissionRow(Cafe, CommissionName::Commission02, 2, MentalCostKey::MentalCost_01,
                                        {{CommissionRewardCategory::Status, "Status_Talk", 3},
                                         {CommissionRewardCategory::Item, "Item_Fans", 5}});
    cafe.TitleKey = "Commission02_title";
    // Two entries probe the edges: None names no item and is left out of the record, while a cost
    // of 0 stays in it.
    cafe.ConsumeItemList = {{ItemName::Item_Money, 1000}, {ItemName::None, 50}, {ItemName::Item_Power, 2},
                            {ItemName::Item_Fans, 0}};
    // From 500 fans the rewards are multiplied by 1.5; the run to the rewards tries it with 1,000
    // and with 400 fans.
    cafe.BonusData = {ItemCategory::Item, "Item_Fans", 500, 1.5f, true};
    data.Commissions = {CommissionRow(Store, CommissionName::Commission01, 1), cafe,
                        CommissionRow(Kitchen, CommissionName::Commission03, 1)};
    // Both ends of the range are 10, so the mental cost is a fixed 10.
    data.MentalRanges = {{MentalCostKey::MentalCost_01, "MentalCost_01_title", 10, 10}};
    return data;
}

class CommissionStartTest : public GameTestFixture {
protected:
    // Offers the commission and shows it in the panel. When the ASSERT_EQ fails it leaves this
    // helper, not the test that called it.
    void Open(BuildingName building) {
        State().UpdateCommissionStatus(building, CommissionStatus::Waiting);
        panel.ShowPanelInternal(building);
        ASSERT_EQ(panel.CurrentBuildingName(), building);
    }
    const CommissionData& Row(BuildingName building) {
        return *GameStore::Instance()->Static->CommissionDataDictionary().Find(building);
    }
    // The refusal line for the building now in the panel, worded after asking CanStart afresh; it
    // is empty when the start is allowed.
    std::string Reason() {
        const bool canStart = panel.Model().CanStart();
        return panel.InsufficientText(Row(panel.CurrentBuildingName()), canStart);
    }
    // Takes the whole stock away before adding, so the count ends at the value itself, whatever
    // was there.
    void SetPower(int value) {
        Items().SubtractItemCount(ItemName::Item_Power, Items().GetItemCountRP(ItemName::Item_Power).Value());
        Items().AddItemCount(ItemName::Item_Power, value);
    }

    ProjectInfoPanelHandler panel;
};

TEST_F(CommissionStartTest, TheRecordListsItemCostsThenMentalAndEveryReward) {
    Start(Town());
    SetPower(5);
    Open(Cafe);
    const ProjectData& project = *panel.Model().CurrentProject();
    EXPECT_EQ(project.Id, "Commission02");
    EXPECT_EQ(project.Name, LocalizationHelper::GetString("StringProjectTitleTable", "Commission02_title"));
    EXPECT_EQ(project.Duration, 2);
    EXPECT_EQ(project.Status, ProjectStatus::NotStarted);
    EXPECT_EQ(project.CommissionBuildingName, Cafe);
    ASSERT_EQ(project.Costs.size(), 4u);  // None skipped, 0 kept
    EXPECT_EQ(project.Costs[0].Name, "Item_Money");
    EXPECT_EQ(project.Costs[0].Required, 1000);
    EXPECT_EQ(project.Costs[0].Current, 12345);
    EXPECT_EQ(project.Costs[1].Name, "Item_Power");
    EXPECT_EQ(project.Costs[2].Name, "Item_Fans");
    EXPECT_EQ(project.Costs[2].Required, 0);
    // Mental follows the item costs, with the 100 at hand as its current value.
    EXPECT_EQ(project.Costs[3].Type, "Mental");
    EXPECT_EQ(project.Costs[3].Required, 10);
    EXPECT_EQ(project.Costs[3].Current, 100);
    ASSERT_EQ(project.Rewards.size(), 2u);
    EXPECT_EQ(project.Rewards[0].Type, "Status");
    EXPECT_EQ(project.Rewards[0].Name, "Status_Talk");
    EXPECT_EQ(project.Rewards[1].Amount, 5);

    Open(Kitchen);
    // With no costs there is nothing for either check to fail on, so an empty list counts as
    // satisfied.
    EXPECT_TRUE(panel.Model().CurrentProject()->Costs.empty());
    EXPECT_TRUE(panel.Model().AreAllCostsSatisfied());
    EXPECT_TRUE(panel.Model().AreCommissionCostsSatisfied());
    EXPECT_TRUE(panel.Model().CanStart());
}

TEST_F(CommissionStartTest, EachRefusalHasItsReasonLine) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing money",
         [this] {
             // Leaves 900 of the 1,000 needed. Power is at 5, so money is the one item the line
             // can name.
             Items().SubtractItemCount(ItemName::Item_Money, 12345 - 900);
         },
         CommissionTexts::FillPositional(Ui("Xが不足しています"), {Ui("資金")})},
        {"missing power after money", [this] { SetPower(1); },
         CommissionTexts::FillPositional(Ui("Xが不足しています"), {Ui("パワー")})},
        {"walking to another commission",
         [this] {
             State().UpdateCommissionStatus(Kitchen, CommissionStatus::Waiting);
             // The trip begins but no arrival is reported, so Ruvi is still on the way.
             State().StartRuviMoveToCommission(Kitchen);
         },
         Comment("RuviCameraComment16")},
        {"doing another commission", [this] { WalkTo(Kitchen); }, Ui("他の案件を実行中")},
        {"walking home",
         [this] {
             WalkTo(Kitchen);
             // The kitchen's commission takes one day, so the next day ends it and the way home
             // begins.
             NextDay();
         },
         Comment("RuviCameraComment17")},
        {"mental break",
         [this] { Items().SubtractItemCount(ItemName::Item_Mental, 500); },
         Comment("RuviCameraComment01")},
        {"resting after a break",
         [this] {
             Items().SubtractItemCount(ItemName::Item_Mental, 500);
             // Closing the panel of the break is the step that turns the break into days of rest.
             Ruvi().OnMentalBreakPanelClosed();
         },
         ""},  // filled below: it names the days left
    };
    for (const Case& c : cases) {
        // A new game for the case, so spent items and a running trip do not carry over from the
        // one before.
        Start(Town());
        CompleteFirstTutorial();
        SetPower(5);
        // The obstacle is arranged before the panel is shown, so the record is made with it
        // already in place.
        c.arrange();
        State().UpdateCommissionStatus(Cafe, CommissionStatus::Waiting);
        panel.ShowPanelInternal(Cafe);
        ASSERT_EQ(panel.CurrentBuildingName(), Cafe) << c.name;
        EXPECT_FALSE(panel.Model().CanStart()) << c.name;
        std::string expected = c.reason;
        // An empty reason marks the resting case. Its line holds the number of days left, which is
        // known once the rest has begun, so it is built here.
        if (expected.empty()) {
            ASSERT_TRUE(Ruvi().IsResting()) << c.name;
            ASSERT_GT(Ruvi().RestingDaysRemaining(), 0);
            expected = CommissionTexts::FillPositional(Comment("RuviCameraComment18"),
                                                       {std::to_string(Ruvi().RestingDaysRemaining())});
        }
        EXPECT_EQ(Reason(), expected) << c.name;
        const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
        // A refused click must change nothing: money is compared with the count from just before,
        // and the offer stays open.
        EXPECT_FALSE(panel.OnStartClicked()) << c.name;
        EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money) << c.name;
        EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Waiting) << c.name;
    }
}

TEST_F(CommissionStartTest, MentalShortfallNeverBlocksAndAnEquipmentActionDoesNot) {
    Start(Town());
    CompleteFirstTutorial();
    SetPower(5);
    Items().SubtractItemCount(ItemName::Item_Mental, 95);  // 5 left, the cost needs 10
    // Using equipment keeps Ruvi occupied, yet unlike a trip or another commission it is no reason
    // to refuse.
    Ruvi().StartEquipmentAction(BuildingName::Building_SimpleDesk, {0, 0, 0}, 30.0f, EquipmentCharaAnimation{},
                                Orientation::BR, std::nullopt);
    ASSERT_EQ(Ruvi().CurrentState().Value(), RuviActionState::DoingEquipmentAction);
    Open(Cafe);
    EXPECT_TRUE(panel.Model().CanStart());
    EXPECT_EQ(Reason(), "");
}

TEST_F(CommissionStartTest, ItemsSpentAfterTheRecordWasMadeStopTheStart) {
    Start(Town());
    CompleteFirstTutorial();
    SetPower(5);
    Open(Cafe);
    ASSERT_TRUE(panel.Model().CanStart());
    SetPower(1);
    // The checks read different sources: this one the counts copied into the record, the next one
    // the present stock, where 1 power stands against a cost of 2. CanStart has to heed the
    // second, or a start could spend items that are gone.
    EXPECT_TRUE(panel.Model().AreAllCostsSatisfied());  // the snapshot still has 5
    EXPECT_FALSE(panel.Model().AreCommissionCostsSatisfied());
    EXPECT_FALSE(panel.Model().CanStart());
    EXPECT_FALSE(panel.OnStartClicked());
}

TEST_F(CommissionStartTest, ARecordStartsOnceAndIsAnnounced) {
    Start(Town());
    CompleteFirstTutorial();
    SetPower(5);
    Open(Cafe);
    std::vector<std::string> started;
    auto sub = panel.Model().OnProjectStarted().Subscribe([&](const std::shared_ptr<ProjectData>& p) {
        started.push_back(p->Id);
    });
    // Taken before the start, so the status change is seen on the very record the panel was
    // showing.
    auto project = panel.Model().CurrentProject();
    EXPECT_TRUE(panel.Model().StartProject());
    EXPECT_EQ(project->Status, ProjectStatus::InProgress);
    EXPECT_TRUE(panel.Model().CanCancel());
    // The record is already in progress, so a second start is refused and must not announce it
    // again; the list below would then hold two entries.
    EXPECT_FALSE(panel.Model().StartProject());
    EXPECT_EQ(started, std::vector<std::string>{"Commission02"});
}

// Through the panel, walked to, worked day by day and completed; the bonus when fans reach 500.
TEST_F(CommissionStartTest, AStartedCommissionRunsToItsRewards) {
    for (const bool bonus : {false, true}) {
        Start(Town());
        CompleteFirstTutorial();
        SetPower(5);
        if (!bonus) Items().SubtractItemCount(ItemName::Item_Fans, 600);  // 400 left
        // Both counts are taken after the fans are reduced and before the start, as the base the
        // rewards are added to.
        const int fans = Items().GetItemCountRP(ItemName::Item_Fans).Value();
        const int talk = Items().GetRuviStatusRP(StreamStatus::Status_Talk).Value();
        Open(Cafe);
        std::vector<CommissionCompletedData> completed;
        // Subscribed before the start, so a completion that came too early would show up in the
        // check after the first day.
        auto sub = State().OnCommissionCompleted().Subscribe([&](const CommissionCompletedData& d) { completed.push_back(d); });

        ASSERT_TRUE(panel.OnStartClicked()) << bonus;
        EXPECT_EQ(panel.CurrentBuildingName(), BuildingName::None);
        EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), 12345 - 1000);
        EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Power).Value(), 3);
        EXPECT_EQ(Mental(), 100);  // mental is paid by the days, not at the start
        // The status turns to Executing with the start, although Ruvi is still walking there.
        EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Executing);
        EXPECT_TRUE(State().IsRuviMovingToCommission().Value());
        EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::MovingToCommission);

        Ruvi().OnArrivedAtCommissionBuilding();
        EXPECT_TRUE(State().IsCommission());
        EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::DoingCommission);
        NextDay();
        // The mental cost of 10 is spread over the two days, 5 a day: 100, 95, 90.
        EXPECT_EQ(Mental(), 95);
        EXPECT_TRUE(completed.empty());
        NextDay();
        EXPECT_EQ(Mental(), 90);
        ASSERT_EQ(completed.size(), 1u) << bonus;
        EXPECT_EQ(completed[0].IsBonusApplied(), bonus);
        // With the bonus, 3 x 1.5 = 4.5 pays 4 talk and 5 x 1.5 = 7.5 pays 8 fans, so a half goes
        // to the even neighbour. Cutting off would pay 7 fans and rounding halves up would pay 5
        // talk.
        EXPECT_EQ(Items().GetRuviStatusRP(StreamStatus::Status_Talk).Value(), talk + (bonus ? 4 : 3));
        EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Fans).Value(), fans + (bonus ? 8 : 5));
        // The text is worked out again from the base reward and the multiplier, and has to agree
        // with the amount granted.
        EXPECT_EQ(CommissionTexts::CompletedRewardValueText(completed[0].Rewards[1], completed[0].BonusMultiplier),
                  bonus ? "+8" : "+5");
        EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::ReturningToOffice);
    }
}

TEST_F(CommissionStartTest, AMentalBreakCancelsTheStartedCommission) {
    Start(Town());
    CompleteFirstTutorial();
    SetPower(5);
    Open(Cafe);
    ASSERT_TRUE(panel.OnStartClicked());
    Ruvi().OnArrivedAtCommissionBuilding();
    int completed = 0;
    auto sub = State().OnCommissionCompleted().Subscribe([&](const CommissionCompletedData&) { ++completed; });
    // 500 is more than the 100 at hand, so mental runs out and the break begins in the middle of
    // the commission.
    Items().SubtractItemCount(ItemName::Item_Mental, 500);
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::MentalBreak);
    Ruvi().OnMentalBreakPanelClosed();
    EXPECT_FALSE(State().IsCommission());
    EXPECT_NE(StatusOf(Cafe), CommissionStatus::Executing);
    // Two days are the commission's full length, so if it were still running it would complete
    // here and raise the counter.
    NextDay();
    NextDay();
    EXPECT_EQ(completed, 0);
}

TEST_F(CommissionStartTest, ARefusedTripChargesNothing) {
    Start(Town());
    CompleteFirstTutorial();
    SetPower(5);
    Open(Cafe);
    ASSERT_TRUE(panel.Model().CanStart());
    // Nobody to make the trip: the offer stays and nothing is paid.
    CommissionSlots::SetTripHandlerSource(nullptr);
    // The costs are covered, so what stops this start is the trip itself; money and power must
    // read as they did before the click.
    panel.OnStartClicked();
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), 12345);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Power).Value(), 5);
    EXPECT_EQ(StatusOf(Cafe), CommissionStatus::Waiting);
}

}  // namespace
}  // namespace game::testing
