/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle, in canvas
 * units with y up and in screen pixels with y down. Each test builds a canvas with rectangles
 * below it, sets their layout values and compares the result with numbers worked out by hand. The
 * output size belongs to Canvas as a whole, so changing it rescales rectangles that already exist.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

class RectTransformTest : public UIFixture {};

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UIRect expected;  // canvas units, y up, inside a 400 x 200 parent at (100, 50)
};

// The size is the anchor span times the parent's size, plus sizeDelta; the pivot sits at the
// anchor point plus the position. For "centred, moved" the anchor point is (300, 150), the pivot
// lands on (310, 130), and taking off half of 100 x 40 gives (260, 110).
TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 40}, {260, 110, 100, 40}},
        {"lower-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 50}, {100, 50, 50, 50}},
        {"top-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {450, 200, 50, 50}},
        {"top-left anchor, centre pivot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 20}, {90, 240, 20, 20}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretched with a 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
        {"stretched across the top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {100, 220, 400, 30}},
        {"right half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {300, 50, 200, 200}},
    };
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    GameObject* parent = UIFactory::CreateRect(canvas, "Parent");
    // The first argument acts as anchor and pivot at once, here the lower-left corner.
    UIFactory::Rect(*parent).Place({0, 0}, {100, 50}, {400, 200});
    GameObject* child = UIFactory::CreateRect(parent, "Child");
    RectTransform& rt = UIFactory::Rect(*child);
    // One child serves all the rows, so each pass sets all four inputs and nothing carries over
    // from the row before.
    for (const auto& c : cases) {
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rt.CanvasRect(), c.expected) << c.name;
    }
}

TEST_F(RectTransformTest, ScreenRectScalesTheReferenceResolutionAndFlipsY) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    GameObject* box = UIFactory::CreateRect(canvas, "Box");
    UIFactory::Rect(*box).Place({0, 1}, {10, -20}, {100, 50});  // 10 in from the left, 20 down from the top
    EXPECT_EQ(UIFactory::Rect(*box).ScreenRect(), (RectF{10, 20, 100, 50}));

    Canvas::SetOutputSize({1920, 1080});
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1.2f);
    // 1.2 has no exact float form, hence the tolerant comparison.
    EXPECT_TRUE(RectNear(UIFactory::Rect(*box).ScreenRect(), RectF{12, 24, 120, 60}));

    // A wider screen keeps the reference height and shows more canvas on the sides.
    Canvas::SetOutputSize({2400, 900});
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::CanvasSize().x, 2400.0f);
    GameObject* right = UIFactory::CreateRect(canvas, "Right");
    UIFactory::Rect(*right).Place({1, 0.5f}, {0, 0}, {100, 100});
    // The right edge sits at 2400, less the width of 100.
    EXPECT_FLOAT_EQ(UIFactory::Rect(*right).ScreenRect().x, 2300.0f);
}

TEST_F(RectTransformTest, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    GameObject* box = UIFactory::CreateRect(canvas, "Box");
    UIFactory::Rect(*box).Place({0, 0}, {100, 100}, {200, 100});
    UIFactory::Rect(*box).SetPivot({0.5f, 0.5f});
    // Makes up for the new pivot: the centre of the box is (100 + 100, 100 + 50), so the box has
    // not moved before it is scaled.
    UIFactory::Rect(*box).SetAnchoredPosition({200, 150});
    box->GetTransform().localScale = {0.5f, 0.5f, 1};
    // Half of 200 x 100 is 100 x 50, laid around the pivot (200, 150): 200 - 50 and 150 - 25.
    EXPECT_EQ(UIFactory::Rect(*box).CanvasRect(), (UIRect{150, 125, 100, 50}));
    GameObject* inner = UIFactory::CreateRect(box, "Inner");
    UIFactory::Rect(*inner).Stretch();
    EXPECT_EQ(UIFactory::Rect(*inner).CanvasRect(), (UIRect{150, 125, 100, 50}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAccountsForStretching) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    GameObject* parent = UIFactory::CreateRect(canvas, "Parent");
    UIFactory::Rect(*parent).SetSizeDelta({400, 200});
    GameObject* child = UIFactory::CreateRect(parent, "Child");
    RectTransform& rt = UIFactory::Rect(*child);
    rt.SetAnchors({0, 0}, {0.5f, 1});
    rt.SetSizeWithCurrentAnchors(0, 300);
    rt.SetSizeWithCurrentAnchors(1, 50);
    EXPECT_FLOAT_EQ(rt.Size().x, 300);
    EXPECT_FLOAT_EQ(rt.Size().y, 50);
    // The anchors span half of 400 across and all of 200 up, so the deltas are 300 - 200 and 50 -
    // 200. A negative delta means smaller than the span.
    EXPECT_FLOAT_EQ(rt.SizeDelta().x, 100);
    EXPECT_FLOAT_EQ(rt.SizeDelta().y, -150);
}

}  // namespace
}  // namespace game::testing
