/*
 * Pins the places of the confirm dialog's and the loading panel's parts as numbers. Each test
 * shows a panel through the panel manager, runs a frame, finds parts by their object names and
 * compares their canvas rectangles with the designed ones. A deliberate change to a template's
 * layout or object names has to be made here too.
 */
#include <gtest/gtest.h>

#include "support/Game/PanelViewTestSupport.h"
#include "Platform/Localization/LocalizationService.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"

namespace game::testing {
namespace {

using platform::UIRect;

// Where the framework's panels put their parts on the 1600 x 900 reference canvas (y up from
// the lower-left corner): the layout helpers must keep the panels where they were designed.
class PanelLayoutTest : public GamePanelFixture {
protected:
    static UIRect RectOf(platform::GameObject& object) {
        // Forces the pending layout through first, so a rectangle read right after a change, such
        // as hiding Cancel, is the new one.
        platform::Canvas::ForceUpdateCanvases();
        return platform::UIFactory::Rect(object).CanvasRect();
    }
    // Walks down from the root one child name at a time. A missing name is reported and the root
    // returned, so the test carries on with a valid object instead of following a null pointer.
    static platform::GameObject& Part(platform::GameObject& root, std::initializer_list<const char*> path) {
        platform::GameObject* at = &root;
        for (const char* name : path) {
            at = at->FindChild(name);
            EXPECT_NE(at, nullptr) << name;
            if (!at) return root;
        }
        return *at;
    }
};

TEST_F(PanelLayoutTest, TheConfirmDialogKeepsItsCardTextsAndButtonsInPlace) {
    auto* view = Await(manager->ShowPanelAsync<ConfirmPanelView>(std::string(PanelNames::Confirm),
                                                                 PanelCatalog::TemplateAddress(PanelNames::Confirm),
                                                                 CanvasType::PopUp, {}, nullptr));
    ASSERT_NE(view, nullptr);
    Frame();
    platform::GameObject& root = view->GetGameObject();
    // An 800 x 400 card centred on 1600 x 900 starts at (1600 - 800) / 2 = 400 and (900 - 400) / 2
    // = 250. The outer parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(RectOf(Part(root, {"CardEdge", "Card"})), (UIRect{400, 250, 800, 400}));
    // The shadow is 15 wider than the card on each side, and its middle is at 227 + 215 = 442, 8
    // below the card's 450.
    EXPECT_EQ(RectOf(Part(root, {"Shadow3"})), (UIRect{385, 227, 830, 430}));
    EXPECT_EQ(RectOf(Part(root, {"CardEdge", "Card", "Accent"})), (UIRect{400, 644, 800, 6}));
    EXPECT_EQ(RectOf(Part(root, {"CardEdge", "Card", "Title"})), (UIRect{448, 552, 704, 72}));
    EXPECT_EQ(RectOf(Part(root, {"CardEdge", "Card", "Divider"})), (UIRect{448, 542, 704, 2}));
    EXPECT_EQ(RectOf(Part(root, {"CardEdge", "Card", "Message"})), (UIRect{456, 382, 688, 150}));
    EXPECT_EQ(RectOf(Part(root, {"CardEdge", "Card", "Icon"})), (UIRect{436, 558, 56, 56}));
    // Two 280 x 68 buttons 32 apart, centred, 30 above the card's foot.
    EXPECT_EQ(RectOf(view->ConfirmButton()->GetGameObject()), (UIRect{504, 280, 280, 68}));
    EXPECT_EQ(RectOf(view->CancelButton()->GetGameObject()), (UIRect{816, 280, 280, 68}));
    // Without Cancel, Confirm stays where it was.
    view->SetCancelButtonVisible(false);
    EXPECT_EQ(RectOf(view->ConfirmButton()->GetGameObject()), (UIRect{504, 280, 280, 68}));
}

TEST_F(PanelLayoutTest, TheLoadingPanelKeepsItsBarTextsAndDotsInPlace) {
    auto* view = Await(manager->ShowPanelAsync<LoadingPanelView>(std::string(PanelNames::Loading),
                                                                 PanelCatalog::TemplateAddress(PanelNames::Loading),
                                                                 CanvasType::Loading, {}));
    ASSERT_NE(view, nullptr);
    Frame();
    platform::GameObject& root = view->GetGameObject();
    EXPECT_EQ(RectOf(Part(root, {"ProgressBar"})), (UIRect{160, 120, 1280, 12}));
    EXPECT_EQ(RectOf(Part(root, {"Message"})), (UIRect{246, 148, 994, 50}));
    EXPECT_EQ(RectOf(Part(root, {"Percent"})), (UIRect{1200, 144, 240, 60}));
    EXPECT_EQ(RectOf(Part(root, {"Indicator"})), (UIRect{160, 162, 66, 12}));
    for (int i = 0; i < 3; ++i) {
        // The dots start at 166, 190 and 214. The last one ends at 226, the right edge of the
        // indicator (160 + 66).
        const float x = 160 + 6 + 24.0f * static_cast<float>(i);
        // The temporary name string lives until the whole expression ends, so its pointer stays
        // valid while Part walks the path.
        EXPECT_EQ(RectOf(Part(root, {"Indicator", ("Dot" + std::to_string(i)).c_str()})), (UIRect{x, 162, 12, 12})) << i;
    }
}

}  // namespace
}  // namespace game::testing
