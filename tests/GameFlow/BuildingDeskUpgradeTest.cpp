/*
 * Places desks in a small fake office and upgrades them through DeskUpgradeRules, then compares
 * the cells, the money and the desk's remaining charges with what they were. Check only answers
 * whether an upgrade may go ahead; ExecuteUpgrade answers the same way and also carries it out,
 * charging the cost and swapping the desk. The tests cover an upgrade that succeeds, the refusals
 * that must leave everything untouched, and a world that fails halfway.
 */
#include "GameFlow/BuildingTestSupport.h"
#include "World/DeskUpgradeRules.h"

namespace game::testing {
namespace {

constexpr BuildingName Cyber = BuildingName::Building_CyberDesk;
constexpr BuildingName Luxury = BuildingName::Building_LuxuryDesk;
constexpr int CyberCost = 300;

// The desk path: the simple desk one cell, the cyber desk two cells wide, the luxury desk two.
class BuildingDeskUpgradeTest : public BuildingOfficeFixture {
protected:
    // Sets the cyber desk's footprint and its cost of 300 in the existing row, and appends a
    // luxury desk row costing 500, so the path has a third step to offer.
    void Tables(TestMasterData& data) override {
        for (auto& row : data.Equipment)
            if (row.BuildingName == Cyber) {
                row.TileSetKey = "Long";
                row.ConstructionCost = CyberCost;
            }
        data.Equipment.push_back(EquipmentRow(Luxury, "Long", 500));
    }
    std::shared_ptr<Cell> CellAt(int x, int y) { return FakeOfficeWorld::Office()->GetCell({x, y, 0}); }
    std::shared_ptr<Building> BuildingAt(int x, int y) { return CellAt(x, y)->CurrentBuilding(); }
};

TEST_F(BuildingDeskUpgradeTest, TheNextDeskTakesTheSameAnchorAndFacingWithFullCharges) {
    SetMoney(DeskCost);
    model->LeftRotate();  // TR: the long desk reaches down the column
    ASSERT_TRUE(PlaceAt(Desk, 0, 0).CanBuild);
    // A charge is spent first; otherwise the full count checked after the upgrade could simply be
    // the old desk's.
    BuildingAt(0, 0)->ConsumeActionUsage();
    SetMoney(CyberCost);
    EXPECT_EQ(DeskUpgradeRules::Check(CellAt(0, 0), false), DeskUpgradeRefusal::None);
    EXPECT_EQ(DeskUpgradeRules::ExecuteUpgrade(CellAt(0, 0), world, false), DeskUpgradeRefusal::None);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(At(0, 0), Cyber);
    EXPECT_EQ(At(0, 1), Cyber);
    EXPECT_EQ(BuildingAt(0, 0)->BuildingDirection(), Orientation::TR);
    EXPECT_EQ(BuildingAt(0, 0)->ActionUsageRemaining(), Building(Cyber, Orientation::BR, ResidentKey::Resident_None).ActionUsageRemaining());
    // Two, not one: the replaced desk's type still counts beside the cyber desk's.
    EXPECT_EQ(System().PlacedEquipmentTypeCount().Value(), 2);
    // Chosen through its second cell, the cyber desk offers the luxury desk, which offers nothing.
    ASSERT_TRUE(DeskUpgradeRules::UpgradeOf(CellAt(0, 1)).has_value());
    EXPECT_EQ(DeskUpgradeRules::UpgradeOf(CellAt(0, 1))->BuildingName, Luxury);
    EXPECT_FALSE(DeskUpgradeRules::NextDesk(Luxury).has_value());
    EXPECT_FALSE(DeskUpgradeRules::NextDesk(Sofa).has_value());
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingDeskUpgradeTest, AnUpgradeThatCannotGoAheadTakesNoMoney) {
    SetMoney(10 * DeskCost);
    ASSERT_TRUE(PlaceAt(Desk, 3, 0).CanBuild);   // BR: the cyber desk would reach onto the grass
    ASSERT_TRUE(PlaceAt(Desk, 0, 2).CanBuild);
    struct Case {
        const char* what;
        int x, y;
        bool acting;
        int money;
        DeskUpgradeRefusal refusal;
    };
    // The first four refusals after the footprint case change one thing at a time. The desk at (0,
    // 2) has room for two cells, so only the acting flag or the money, 299 against 300, can refuse
    // it there.
    const Case cases[] = {
        {"its footprint does not fit", 3, 0, false, 1000, DeskUpgradeRefusal::DoesNotFit},
        {"she is acting at it", 0, 2, true, 1000, DeskUpgradeRefusal::DeskInUse},
        {"one short of the cost", 0, 2, false, CyberCost - 1, DeskUpgradeRefusal::NotEnoughMoney},
        {"no desk there", 2, 2, false, 1000, DeskUpgradeRefusal::NotADesk},
        {"the box stack", 3, 2, false, 1000, DeskUpgradeRefusal::NotADesk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMoney(c.money);
        // Taken after the money is set and before the attempt, so a refusal that disturbed the map
        // would show up as a difference.
        const auto before = Snapshot(*FakeOfficeWorld::Office());
        EXPECT_EQ(DeskUpgradeRules::ExecuteUpgrade(CellAt(c.x, c.y), world, c.acting), c.refusal);
        EXPECT_EQ(Money(), c.money);
        EXPECT_EQ(Snapshot(*FakeOfficeWorld::Office()), before);
    }
    // A desk beside another: the next desk's second cell is taken.
    SetMoney(10 * DeskCost);
    // Placed after the loop because the sofa covers (1, 2) and (2, 2), and the "no desk there"
    // case needs (2, 2) empty.
    ASSERT_TRUE(PlaceAt(Sofa, 1, 2).CanBuild);
    EXPECT_EQ(DeskUpgradeRules::Check(CellAt(0, 2), false), DeskUpgradeRefusal::DoesNotFit);
    ExpectOfficeSurvivesSave();
}

TEST_F(BuildingDeskUpgradeTest, AnUpgradeTheWorldFailsPutsTheOldDeskBackAndRefunds) {
    SetMoney(DeskCost);
    ASSERT_TRUE(PlaceAt(Desk, 1, 0).CanBuild);
    BuildingAt(1, 0)->ConsumeActionUsage();
    // Read after the spent charge: the desk put back must carry this lower count, not a full one.
    const int charges = BuildingAt(1, 0)->ActionUsageRemaining();
    for (auto fault : {FakeOfficeWorld::Fault::Refuse, FakeOfficeWorld::Fault::ThrowAfterPlacing}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SetMoney(CyberCost);
        world.fault = fault;
        // Set again in each round, so one placement fails per upgrade and the old desk can still
        // be put back.
        world.faultyPlacements = 1;
        EXPECT_EQ(DeskUpgradeRules::ExecuteUpgrade(CellAt(1, 0), world, false), DeskUpgradeRefusal::WorldFailed);
        EXPECT_EQ(Money(), CyberCost);
        EXPECT_EQ(At(1, 0), Desk);
        // The cyber desk facing BR would cover (1, 0) and (2, 0); its second cell must be empty
        // again even when the world threw after placing.
        EXPECT_EQ(At(2, 0), BuildingName::None);
        EXPECT_EQ(BuildingAt(1, 0)->ActionUsageRemaining(), charges);
        ExpectOfficeSurvivesSave();
    }
}

}  // namespace
}  // namespace game::testing
