/*
 * Checks where the layout groups and the size fitter put their children, using exact rectangles
 * worked out by hand. A test makes one group on a fresh canvas, adds children with given sizes,
 * runs Canvas::ForceUpdateCanvases and reads the results. Rectangles are measured from the
 * lower-left corner with y pointing up, so a child at the top of the 300 tall group has its y at
 * 300 minus its height.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

// A 400 x 300 group at the canvas's lower-left corner, so canvas rectangles read directly.
class LayoutTest : public UIFixture {
protected:
    template <typename Group>
    Group* MakeGroup() {
        // The new rectangle is stored in root, which Add uses as the parent, so MakeGroup has to
        // run before any child is added.
        GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
        root = UIFactory::CreateRect(canvas, "Group");
        UIFactory::Rect(*root).Place({0, 0}, {0, 0}, {400, 300});
        return root->AddComponent<Group>();
    }
    // Axis 0 is the width and axis 1 the height. A flexible size left at -1 gives the child no
    // share of the free space, as the child named fixed shows below.
    RectTransform& Add(const char* name, float prefW, float prefH, float flexW = -1, float flexH = -1) {
        GameObject* child = UIFactory::CreateRect(root, name);
        auto* e = child->AddComponent<LayoutElement>();
        e->SetPreferred(prefW, prefH);
        e->SetFlexibleSize(0, flexW);
        e->SetFlexibleSize(1, flexH);
        return UIFactory::Rect(*child);
    }
    GameObject* root = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
    auto* group = MakeGroup<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the children start at x 10 and are 400 - 10 - 20 =
    // 370 wide.
    group->SetPadding({10, 20, 5, 0});
    group->SetSpacing(4);
    group->SetChildForceExpand(true, false);
    RectTransform& a = Add("a", 100, 50);
    RectTransform& b = Add("b", 100, 30);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(a.CanvasRect(), (UIRect{10, 245, 370, 50}));  // top padding 5: from y 295 down
    // The second child starts below the first and the gap: 245 - 4 - 30 = 211.
    EXPECT_EQ(b.CanvasRect(), (UIRect{10, 211, 370, 30}));
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 5 + 50 + 4 + 30);
}

TEST_F(LayoutTest, ChildAlignmentPlacesContentThatDoesNotFill) {
    struct Case {
        TextAnchor alignment;
        float firstX, firstTopY;
    };
    // The two children form a block 200 wide and 100 tall. Centred in 400 x 300 it starts at x
    // (400 - 200) / 2 = 100, and its top is at 100 + 100 = 200.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 300},   {TextAnchor::MiddleCenter, 100, 200},
        {TextAnchor::LowerRight, 200, 100}, {TextAnchor::UpperRight, 200, 300},
    };
    auto* group = MakeGroup<HorizontalLayoutGroup>();
    group->SetChildForceExpand(false, false);
    RectTransform& a = Add("a", 100, 100);
    Add("b", 100, 100);
    for (const auto& c : cases) {
        // The same group is reused for all cases, so each new alignment also has to cause a new
        // layout.
        group->SetChildAlignment(c.alignment);
        Canvas::ForceUpdateCanvases();
        UIRect r = a.CanvasRect();
        EXPECT_FLOAT_EQ(r.x, c.firstX) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(r.y + r.height, c.firstTopY) << static_cast<int>(c.alignment);
    }
}

TEST_F(LayoutTest, FlexibleChildrenShareTheFreeSpace) {
    auto* group = MakeGroup<HorizontalLayoutGroup>();
    // Free width goes only to children with a flexible size, while the height is forced on all of
    // them.
    group->SetChildForceExpand(false, true);
    RectTransform& fixed = Add("fixed", 100, 10);
    RectTransform& one = Add("one", 50, 10, 1);
    RectTransform& two = Add("two", 50, 10, 2);
    Canvas::ForceUpdateCanvases();
    // 200 left over: a third and two thirds.
    EXPECT_FLOAT_EQ(fixed.Size().x, 100);
    // The tolerance is there because a third of 200 has no exact float value.
    EXPECT_NEAR(one.Size().x, 50 + 200.0f / 3, 1e-3);
    EXPECT_NEAR(two.Size().x, 50 + 400.0f / 3, 1e-3);
    EXPECT_FLOAT_EQ(fixed.Size().y, 300);  // forced to expand across
    EXPECT_NEAR(two.CanvasRect().x, 100 + 50 + 200.0f / 3, 1e-3);
}

TEST_F(LayoutTest, WithoutControlTheGroupOnlyPositionsChildren) {
    auto* group = MakeGroup<VerticalLayoutGroup>();
    // The group leaves sizes alone, so the child needs no LayoutElement and keeps its own 80 x 40.
    // It is centred at x (400 - 80) / 2 = 160, with its top at 300.
    group->SetChildControlSize(false, false);
    group->SetChildForceExpand(false, false);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    GameObject* child = UIFactory::CreateRect(root, "plain");
    UIFactory::Rect(*child).SetSizeDelta({80, 40});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(UIFactory::Rect(*child).CanvasRect(), (UIRect{160, 260, 80, 40}));
}

TEST_F(LayoutTest, GridFillsRowsAndIgnoresInactiveOrIgnoredChildren) {
    auto* grid = MakeGroup<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 5});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&UIFactory::Rect(*UIFactory::CreateRect(root, "c")));
    GameObject* hidden = UIFactory::CreateRect(root, "hidden");
    hidden->SetActive(false);
    UIFactory::CreateRect(root, "ignored")->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(grid->ColumnCount(), 3);  // 3 x 100 + 2 x 10 fits in 400, 4 do not
    // Five cells in three columns take two rows. Counting the hidden and the ignored child would
    // make seven cells and three rows.
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(cells[0]->CanvasRect(), (UIRect{0, 250, 100, 50}));
    EXPECT_EQ(cells[2]->CanvasRect(), (UIRect{220, 250, 100, 50}));
    // The fourth cell starts the second row: 250 - 5 - 50 = 195.
    EXPECT_EQ(cells[3]->CanvasRect(), (UIRect{0, 195, 100, 50}));
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    Canvas::ForceUpdateCanvases();
    // With two columns the fifth cell opens a third row: 300 - 3 x 50 - 2 x 5 = 140.
    EXPECT_EQ(cells[4]->CanvasRect(), (UIRect{0, 140, 100, 50}));
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 3 * 50 + 2 * 5);
}

TEST_F(LayoutTest, AFitterSizesToWrappedTextHeightOnceTheWidthIsKnown) {
    auto* group = MakeGroup<VerticalLayoutGroup>();
    group->SetChildForceExpand(true, false);
    root->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Text* text = UIFactory::CreateText(root, "Body", "aaaa bbbb cccc dddd eeee", 20);  // 10 per letter
    Canvas::ForceUpdateCanvases();
    // The 24 characters take 240, which fits in the 400 width.
    EXPECT_EQ(text->Layout().lines.size(), 1u);
    // At 120 wide, two words take 90 and a third would need 140, so lines break after two words.
    // The height of 300 set here does not last: the fitter replaces it with three lines of 20.
    UIFactory::Rect(*root).SetSizeDelta({120, 300});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text->Layout().lines.size(), 3u);  // "aaaa bbbb" "cccc dddd" "eeee"
    EXPECT_FLOAT_EQ(UIFactory::Rect(*root).Size().y, 60);
    EXPECT_FLOAT_EQ(text->GetRectTransform()->Size().y, 60);
}

}  // namespace
}  // namespace game::testing
