/*
 * Checks when the equipment panel's model lets an action or an upgrade go ahead for the equipment
 * on the selected cell. The fixture adjusts the tables, places a desk at (1, 1) and selects its
 * cell. Each test then sets the money or uses up the charge, calls the model and reads back Ruvi's
 * state, the money and the building on the cell.
 */
#include "GameFlow/BuildingTestSupport.h"
#include "GameFlow/RuviActionManager.h"
#include "UIParts/EquipmentPanel/EquipmentPanelModel.h"

namespace game::testing {
namespace {

constexpr BuildingName Cyber = BuildingName::Building_CyberDesk;

// The office of the building suites, with a desk of one action charge and a ten-second action,
// and a one-cell cyber desk to upgrade to.
class EquipmentPanelModelTest : public BuildingOfficeFixture {
protected:
    void Tables(TestMasterData& data) override {
        for (auto& row : data.Equipment) {
            if (row.BuildingName == Desk) {
                row.ActionDurationDay = 10;
                // With one charge, a single ConsumeActionUsage leaves the desk empty.
                row.ActionUsageMax = 1;
            }
            if (row.BuildingName == Cyber) {
                row.TileSetKey = "One";
                // This is the upgrade price the tests work with: 199 is refused, 200 is accepted
                // and leaves 0.
                row.ConstructionCost = 200;
            }
        }
    }
    void SetUp() override {
        BuildingOfficeFixture::SetUp();
        SetMoney(DeskCost);
        ASSERT_TRUE(PlaceAt(Desk, 1, 1).CanBuild);
        panel.SelectCell(FakeOfficeWorld::Office()->GetCell({1, 1, 0}));
    }
    EquipmentPanelModel panel;
};

TEST_F(EquipmentPanelModelTest, AnActionStartsOnlyWhileSheIsIdleAndTheDeskHasACharge) {
    ASSERT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_TRUE(panel.CanExecuteEquipmentAction());
    EXPECT_TRUE(panel.StartEquipmentAction());
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::DoingEquipmentAction);
    EXPECT_EQ(Ruvi().EquipmentActionPosition(), (Vector3Int{1, 1, 0}));
    // Busy now: neither the check nor a second press starts anything.
    EXPECT_FALSE(panel.CanExecuteEquipmentAction());
    EXPECT_FALSE(panel.StartEquipmentAction());
}

TEST_F(EquipmentPanelModelTest, NoActionWithoutChargesOrDurationOrEquipment) {
    FakeOfficeWorld::Office()->GetCell({1, 1, 0})->CurrentBuilding()->ConsumeActionUsage();
    EXPECT_FALSE(panel.CanExecuteEquipmentAction());
    EXPECT_FALSE(panel.StartEquipmentAction());
    // Nothing stands on this cell yet, so the selected equipment becomes empty and no action is
    // offered.
    panel.SelectCell(FakeOfficeWorld::Office()->GetCell({0, 0, 0}));
    EXPECT_FALSE(panel.CanExecuteEquipmentAction());
    EXPECT_FALSE(panel.SelectedEquipment().Value().has_value());
    // The sofa has an unlimited charge but no action length.
    SetMoney(50);
    ASSERT_TRUE(PlaceAt(Sofa, 0, 0).CanBuild);
    // The sofa placed at (0, 0) also covers (1, 0), so selecting that cell finds it.
    panel.SelectCell(FakeOfficeWorld::Office()->GetCell({1, 0, 0}));
    // The check looks at the charge and not at the length, so it says yes here while the start
    // itself refuses.
    EXPECT_TRUE(panel.CanExecuteEquipmentAction());
    EXPECT_FALSE(panel.StartEquipmentAction());
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

TEST_F(EquipmentPanelModelTest, TheDeskIsNotUpgradedWhileSheUsesIt) {
    ASSERT_TRUE(panel.CanUpgrade().Value());
    EXPECT_EQ(panel.UpgradeCost().Value(), 200);
    SetMoney(200);
    EXPECT_TRUE(panel.CanAffordUpgrade());
    ASSERT_TRUE(panel.StartEquipmentAction());
    // The money would suffice, so the refusal comes from the running action. Neither the money nor
    // the desk may change.
    EXPECT_FALSE(panel.ExecuteUpgrade(world));
    EXPECT_EQ(Money(), 200);
    EXPECT_EQ(At(1, 1), Desk);
}

TEST_F(EquipmentPanelModelTest, AnUpgradeDescribesTheNewDeskAfterwards) {
    SetMoney(199);
    EXPECT_FALSE(panel.CanAffordUpgrade());
    EXPECT_FALSE(panel.ExecuteUpgrade(world));
    SetMoney(200);
    ASSERT_TRUE(panel.ExecuteUpgrade(world));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(At(1, 1), Cyber);
    ASSERT_TRUE(panel.SelectedEquipment().Value().has_value());
    // The model must describe the new building without the cell being selected again.
    EXPECT_EQ(panel.SelectedEquipment().Value()->BuildingName, Cyber);
    EXPECT_FALSE(panel.CanUpgrade().Value());  // no luxury desk row in these tables
    ExpectOfficeSurvivesSave();
}

}  // namespace
}  // namespace game::testing
