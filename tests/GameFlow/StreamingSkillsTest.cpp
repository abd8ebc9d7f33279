/*
 * Checks which action reward categories of a selected equipment become a streaming score popup.
 * Each case installs master data with a single sofa, starts a new game, and runs the skills'
 * begin, apply and end calls in that order on a new model. The popups the model raised on the way
 * are then compared with the expected list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FlowTestSupport.h"
#include "GameFlow/SubPanelHandlers/StreamingSkills.h"
#include "Platform/Random.h"
#include "UIParts/StreamingPanel/StreamingModel.h"

namespace game::testing {
namespace {

class StreamingActionRewardTest : public FlowFixture {
protected:
    // One equipment whose action pays `category` `value`, selected for a stream; the popups it raises.
    std::vector<std::pair<StreamStatus, std::int32_t>> PopupsFor(const std::string& category, int value) {
        TestMasterData data;
        EquipmentData sofa;
        sofa.BuildingName = BuildingName::Building_Sofa;
        data.Equipment = {sofa};
        EquipmentAction action;
        action.BuildingName = BuildingName::Building_Sofa;
        action.ActionRewardList = {{category, value}};
        data.EquipmentActions = {action};
        Install(data);
        StartNewGame();
        auto model = std::make_shared<StreamingModel>(&random);
        std::vector<std::pair<StreamStatus, std::int32_t>> popups;
        // Subscribed before the rewards are applied, since a popup raised earlier would not be
        // collected. The callback writes into the local list by reference, so the list is declared
        // first and outlives the subscription.
        auto subscription = model->OnScorePopup().Subscribe(
            [&](const ScorePopupData& popup) { popups.emplace_back(popup.StatusType, popup.Value); });
        StreamingSkills skills;
        skills.Begin(model, {}, nullptr, StreamingSkills::GetEquipmentDataList({BuildingName::Building_Sofa}));
        skills.ApplyEquipmentActionRewards();
        skills.End();
        return popups;
    }
    platform::Random random{20261228};
};

TEST_F(StreamingActionRewardTest, AnActionRewardNamingAStatusRaisesItsScore) {
    using Popups = std::vector<std::pair<StreamStatus, std::int32_t>>;
    // The category has to match a status name exactly: "status_voice" in lower case gives nothing,
    // just like "None" or an item name. A valid status with a value of 0 raises no popup either.
    const struct {
        const char* category;
        int value;
        Popups expected;
    } cases[] = {
        {"Status_Voice", 20, {{StreamStatus::Status_Voice, 20}}},
        // All four at once: the model spreads it over every status.
        {"Status_All", 5, {{StreamStatus::Status_All, 5}}},
        {"None", 5, {}},
        {"Item_Money", 5, {}},
        {"status_voice", 5, {}},
        {"Status_Talk", 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(PopupsFor(c.category, c.value), c.expected) << c.category;
}

}  // namespace
}  // namespace game::testing
