#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectPool.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupView.h"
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

}  // namespace
}  // namespace game::testing
