/*
 * Checks that the rewards of Ruvi's equipment action rise over her as popups, spaced in time, and
 * that none appear once the action or her figure is gone. The fixture wires three parts together:
 * Ruvi's action state, a RuviCharacterManager that serves as her mover and follows that state, and
 * the popup manager whose active list the tests read. Frames are stepped by hand, so the spacing
 * can be checked to the exact frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectPool.h"
#include "Ruvi/RuviCharacterManager.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupView.h"
#include "RuviOfficeFixture.h"

namespace game::testing {
namespace {

// Her equipment action's rewards rise over her as popups, one after the other.
class RuviEquipmentPopupTest : public RuviOfficeFixture {
protected:
    void SetUp() override {
        RuviOfficeFixture::SetUp();
        TestMasterData data = OfficeData();
        // Three rewards in a fixed order, replaced before Begin takes the data; the expected texts
        // +50, +3, +2 follow this order.
        data.EquipmentActions[0] = ActionRow(Desk, {{"Item_Money", 50}, {"Status_Talk", 3}, {"Status_Gameplay", 2}});
        Begin(data);
        Place(Desk, {1, 1, 0});
        popups = platform::GameObject::Create("ProductionResultPopupManager")->AddComponent<ProductionResultPopupManager>();
        Run(popups->InitializeAsync());
        her = std::make_shared<RuviCharacterManager>();
        Ruvi().SetMover(her);
        her->MoveToOfficePosition({2, 2, 0});
        her->FollowActionState(Ruvi());
    }
    // An action still under way is called off through streaming, and the mover is detached before
    // the test lets go of her.
    void TearDown() override {
        if (Ruvi().CurrentState().Value() != RuviActionState::IdleAtOffice) Ruvi().StartStreaming();
        Ruvi().SetMover(nullptr);
        her.reset();
        RuviOfficeFixture::TearDown();
    }
    void Start() {
        Ruvi().StartEquipmentAction(Desk, {1, 1, 0}, 1.0f, EquipmentCharaAnimation::Desk, Orientation::TL, std::nullopt);
    }
    // The texts of the popups on screen, oldest first.
    std::vector<std::string> Shown() const {
        // A popup whose object no longer exists is left out, so the list may be shorter than the
        // active one.
        std::vector<std::string> texts;
        for (const auto& popup : popups->ActivePopups())
            if (platform::GameObject* object = popup._popupTransform.Get())
                texts.push_back(object->GetComponent<ProductionResultPopupView>()->Text());
        return texts;
    }

    ProductionResultPopupManager* popups = nullptr;
    std::shared_ptr<RuviCharacterManager> her;
};

TEST_F(RuviEquipmentPopupTest, EachRewardRisesAtHerSpotThreeTenthsOfASecondApart) {
    Start();
    ASSERT_GE(FramesTo([&] { return !popups->ActivePopups().empty(); }), 0);
    // Taken when the first popup appears; the later ones are compared with this spot.
    const platform::Vector3 spot = her->View().Position();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+50"}));
    // 0.3 s on the 60 Hz step is 18 frames: the next one comes on the 18th, not before.
    Frames(17, Step);
    EXPECT_EQ(Shown().size(), 1u);
    Frames(1, Step);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+50", "+3"}));
    Frames(17, Step);
    EXPECT_EQ(Shown().size(), 2u);
    Frames(1, Step);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+50", "+3", "+2"}));
    // All started at the same spot over her, whatever she does meanwhile.
    const auto& active = popups->ActivePopups();
    // The first popup has risen for 18 + 18 = 36 frames, or 0.6 s, from its start half a unit
    // above her.
    const float rose = popups->_riseSpeed * 36.0f * Step;
    EXPECT_NEAR(active[0]._popupTransform->GetTransform().localPosition.y, spot.y + 0.5f + rose, 0.02f);
    for (const auto& popup : active) EXPECT_FLOAT_EQ(popup._popupTransform->GetTransform().localPosition.x, spot.x);
    Frames(120, Step);
    EXPECT_TRUE(popups->ActivePopups().empty());
}

TEST_F(RuviEquipmentPopupTest, AnActionCalledOffShowsNoPopup) {
    Start();
    // Streaming interrupts the action half a second in, and the next 4 s must stay empty.
    Frames(30, Step);
    Ruvi().StartStreaming();
    Frames(240, Step);
    EXPECT_TRUE(popups->ActivePopups().empty());
    // The pool is checked too, so a popup taken out but missing from the active list is noticed.
    EXPECT_EQ(popups->Pool()->HandedOutCount(), 0u);
}

// Gone with the game she was in: the rest of a sequence never shows.
TEST_F(RuviEquipmentPopupTest, ASequenceEndsWithHerFigure) {
    Start();
    ASSERT_GE(FramesTo([&] { return !popups->ActivePopups().empty(); }), 0);
    // Clearing the first popup means that whatever shows afterwards can only come from the rest of
    // the sequence.
    popups->ClearAllPopups();
    Ruvi().SetMover(nullptr);
    her.reset();
    // The two remaining rewards would need 36 frames; 60 leave room to spare.
    Frames(60, Step);
    EXPECT_TRUE(popups->ActivePopups().empty());
}

}  // namespace
}  // namespace game::testing
