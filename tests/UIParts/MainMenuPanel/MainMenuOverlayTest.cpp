#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"

namespace game::testing {
namespace {

// The dimming behind the main menu while the player holds the menu key.
class MainMenuOverlayTest : public MainScreenFixture {
protected:
    platform::Image* Overlay() {
        platform::GameObject* object = Menu().GetGameObject().FindChild("MenuActiveOverlay");
        return object ? object->GetComponent<platform::Image>() : nullptr;
    }
    float Alpha() { return Overlay()->GetColor().a; }
    void Key(bool down) {
        keyboard->QueueKey("leftShift", down);
        Frame();
    }
};

TEST_F(MainMenuOverlayTest, AQuickReleaseTurnsTheDimmingBackFromWhereItIsAndAFullFadeEndsAtItsMark) {
    Enter();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Key(true);
    Frames(5);
    const float midway = Alpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, MainMenuPanelView::MenuOverlayAlpha);
    EXPECT_TRUE(Overlay()->RaycastTarget());

    // Let go before the fade ends: it falls from the alpha it reached, never first up to the mark.
    Key(false);
    EXPECT_LE(Alpha(), midway);
    EXPECT_FALSE(Overlay()->RaycastTarget());
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    Key(true);
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(), MainMenuPanelView::MenuOverlayAlpha);
    Key(false);
}

}  // namespace
}  // namespace game::testing
