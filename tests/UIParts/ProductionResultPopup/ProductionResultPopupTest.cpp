#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "GameFlow/GameFlowManager.h"
#include "Platform/Scene/ObjectPool.h"
#include "Platform/UI/Text.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupView.h"
#include "World/FieldManager.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

// A step that adds up exactly, so 1.5 s is reached on a known frame.
constexpr float Step = 1.0f / 64.0f;

class ProductionResultPopupTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        manager = platform::GameObject::Create("ProductionResultPopupManager")->AddComponent<ProductionResultPopupManager>();
        Run(manager->InitializeAsync());
    }
    ProductionResultPopupView* Only() {
        if (manager->ActivePopups().size() != 1) return nullptr;
        platform::GameObject* popup = manager->ActivePopups()[0]._popupTransform.Get();
        return popup ? popup->GetComponent<ProductionResultPopupView>() : nullptr;
    }
    ProductionResultPopupManager* manager = nullptr;
};

TEST_F(ProductionResultPopupTest, APopupRisesFadesAndGoesBackToThePool) {
    manager->ShowPopupAtPosition({2.0f, 3.0f, 0.0f}, {ResidentProductionType::Fan, 120});
    ProductionResultPopupView* view = Only();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Text(), "+120");
    EXPECT_EQ(view->Sprite(), manager->GetSpriteForProductionType(ResidentProductionType::Fan));
    EXPECT_FLOAT_EQ(view->TextColor().g, 0.922f);
    EXPECT_FLOAT_EQ(view->GetGameObject().GetTransform().localPosition.y, 3.5f);
    EXPECT_EQ(manager->Pool()->HandedOutCount(), 1u);

    Frames(48, Step);  // 0.75 s: still opaque, half way up
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    EXPECT_NEAR(view->GetGameObject().GetTransform().localPosition.y, 3.5f + 0.375f, 0.02f);
    Frames(48, Step);  // 1.5 s
    EXPECT_EQ(manager->ActivePopups().size(), 1u);
    Frames(1, Step);  // the first frame after
    EXPECT_TRUE(manager->ActivePopups().empty());
    EXPECT_EQ(manager->Pool()->HandedOutCount(), 0u);
}

TEST_F(ProductionResultPopupTest, ATypeWithoutASpriteShowsNothing) {
    manager->SetSprite(ResidentProductionType::Voice, "");
    manager->ShowPopupAtPosition({}, {ResidentProductionType::Voice, 5});
    EXPECT_TRUE(manager->ActivePopups().empty());
    EXPECT_EQ(manager->Pool()->HandedOutCount(), 0u);
    EXPECT_EQ(manager->Pool()->IdleCount(), 0u);
}

// A popup cleared and handed out again is never moved, faded or returned by its old play task.
TEST_F(ProductionResultPopupTest, AClearedPopupsOldTaskLeavesItsReuseAlone) {
    manager->ShowPopupAtPosition({}, {ResidentProductionType::Money, 10});
    Frames(64, Step);  // 1.0 s: the first is fading
    manager->ClearAllPopups();
    EXPECT_TRUE(manager->ActivePopups().empty());
    manager->ShowPopupAtPosition({5.0f, 0.0f, 0.0f}, {ResidentProductionType::Power, 7});
    ProductionResultPopupView* second = Only();
    ASSERT_NE(second, nullptr);
    Frames(1, Step);
    EXPECT_FLOAT_EQ(second->Alpha(), 1.0f);
    EXPECT_NEAR(second->GetGameObject().GetTransform().localPosition.y, 0.5f + 0.5f * Step, 1e-4f);
    Frames(40, Step);  // past the first one's end
    EXPECT_EQ(manager->ActivePopups().size(), 1u);
    EXPECT_EQ(manager->Pool()->HandedOutCount(), 1u);
    EXPECT_EQ(second->Text(), "+7");
}

// The amount is drawn, not only kept: "+120" in the production yellow, on screen while the popup is
// out and gone with it.
TEST_F(ProductionResultPopupTest, TheAmountIsDrawnInYellowAndLeavesWithItsPopup) {
    manager->ShowPopupAtPosition({}, {ResidentProductionType::Fan, 120});
    ProductionResultPopupView* view = Only();
    ASSERT_NE(view, nullptr);
    platform::Text* label = view->Label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "+120");
    EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(label->GetGameObject().Parent(), manager->LabelCanvas());
    const platform::Color colour = label->GetColor();
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    EXPECT_FLOAT_EQ(colour.g, 0.922f);
    EXPECT_FLOAT_EQ(colour.b, 0.016f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    Frames(80, Step);  // 1.25 s: fading with the icon
    EXPECT_LT(label->GetColor().a, 0.5f);
    EXPECT_GT(label->GetColor().a, 0.0f);
    manager->ClearAllPopups();
    EXPECT_FALSE(label->GetGameObject().ActiveInHierarchy());
    // Large amounts are grouped like every other figure on screen.
    manager->ShowPopupAtPosition({}, {ResidentProductionType::Money, 1200});
    ASSERT_NE(Only(), nullptr);
    EXPECT_EQ(Only()->Label()->GetText(), "+1,200");
}

// A resident's production shows only over the town on screen and never during a stream; a popup
// at a given spot (her equipment action) shows in the office too.
TEST_F(ProductionResultPopupTest, AResidentsProductionShowsOnlyOverTheTownOutsideAStream) {
    FieldManager* fields = platform::GameObject::Create("FieldManager")->AddComponent<FieldManager>();
    fields->Initialize(CameraViewType::World);
    platform::GameObject* resident = platform::GameObject::Create("Resident");
    struct Case {
        const char* what;
        CameraViewType field;
        bool streaming;
        bool shown;
    };
    for (const Case& c : {Case{"town", CameraViewType::World, false, true}, Case{"office", CameraViewType::Office, false, false},
                          Case{"town during a stream", CameraViewType::World, true, false}}) {
        SCOPED_TRACE(c.what);
        manager->ClearAllPopups();
        fields->SwitchFieldImmediate(c.field);
        if (c.streaming)
            Run(GameFlowManager::Instance().TransitionAsync(GameState::Streaming, nullptr, StateTransitionConfig::NoFade()));
        manager->ShowPopup(resident, {ResidentProductionType::Money, 25});
        EXPECT_EQ(manager->ActivePopups().size(), c.shown ? 1u : 0u);
    }
    manager->ClearAllPopups();
    fields->SwitchFieldImmediate(CameraViewType::Office);
    manager->ShowPopupAtPosition({}, {ResidentProductionType::Money, 25});
    EXPECT_EQ(manager->ActivePopups().size(), 1u);
    manager->ShowPopup(nullptr, {ResidentProductionType::Money, 25});
    EXPECT_EQ(manager->ActivePopups().size(), 1u);
}

}  // namespace
}  // namespace game::testing
