/*
 * Checks where layout presets, rows, columns and fitted text end up, using a parent of known size
 * so that the expected rectangles can be worked out by hand. A test creates children under that
 * parent, applies a preset or layout and reads the result through RectOf, which brings the
 * canvases up to date first. Rectangles are x, y, width and height, with y counted upwards from
 * the bottom. The text tests read the finished text layout instead of a rectangle.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

// A 400 x 300 parent at the canvas's lower-left corner, so canvas rectangles read directly.
class UILayoutTest : public UIFixture {
protected:
    // The base set-up runs first, before a canvas is created. Anchor and position are both zero,
    // so the parent's own offset adds nothing to its children's canvas rectangles.
    void SetUp() override {
        UIFixture::SetUp();
        GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
        parent = UIFactory::CreateRect(canvas, "Parent");
        UIFactory::Rect(*parent).Place({0, 0}, {0, 0}, {400, 300});
    }
    GameObject& Child(const char* name) { return *UIFactory::CreateRect(parent, name); }
    // Layout has to be forced before reading, since no frame runs between placing an object and
    // asking for its rectangle.
    static UIRect RectOf(GameObject& object) {
        Canvas::ForceUpdateCanvases();
        return UIFactory::Rect(object).CanvasRect();
    }
    GameObject* parent = nullptr;
};

TEST_F(UILayoutTest, AnchorPresetsPlaceByIntentAndFollowTheParent) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*place)(GameObject&);
        UIRect expected;
    };
    // Insets read left, right, top, bottom: {10, 20, 30, 40} leaves 400 - 10 - 20 = 370 by 300 -
    // 30 - 40 = 230 at (10, 40). Corner offsets point inwards: the top right box starts at 400 -
    // 40 - 5 = 355 and 300 - 30 - 6 = 264.
    const Case cases[] = {
        {"fill", [](GameObject& o) { UILayout::Fill(o); }, {0, 0, 400, 300}},
        {"fill inset", [](GameObject& o) { UILayout::Fill(o, {10, 20, 30, 40}); }, {10, 40, 370, 230}},
        {"top strip", [](GameObject& o) { UILayout::TopStrip(o, 50, {8, 12, 6, 0}); }, {8, 244, 380, 50}},
        {"bottom strip", [](GameObject& o) { UILayout::BottomStrip(o, 20, {0, 0, 0, 30}); }, {0, 30, 400, 20}},
        {"centre box", [](GameObject& o) { UILayout::CentreBox(o, {100, 60}); }, {150, 120, 100, 60}},
        {"centre box moved", [](GameObject& o) { UILayout::CentreBox(o, {100, 60}, {10, -8}); }, {160, 112, 100, 60}},
        {"top left", [](GameObject& o) { UILayout::AtCorner(o, Corner::TopLeft, {40, 30}, {5, 6}); }, {5, 264, 40, 30}},
        {"top right", [](GameObject& o) { UILayout::AtCorner(o, Corner::TopRight, {40, 30}, {5, 6}); }, {355, 264, 40, 30}},
        {"bottom left", [](GameObject& o) { UILayout::AtCorner(o, Corner::BottomLeft, {40, 30}, {5, 6}); }, {5, 6, 40, 30}},
        {"bottom right", [](GameObject& o) { UILayout::AtCorner(o, Corner::BottomRight, {40, 30}, {5, 6}); }, {355, 6, 40, 30}},
    };
    for (const auto& c : cases) {
        GameObject& child = Child(c.name);
        c.place(child);
        EXPECT_EQ(RectOf(child), c.expected) << c.name;
    }
    // Presets are anchored, not hand-placed: a resized parent carries them along.
    GameObject& strip = Child("strip");
    UILayout::TopStrip(strip, 50);
    // The strip keeps its height of 50 and takes the new width, with its lower edge at 400 - 50 =
    // 350.
    UIFactory::Rect(*parent).SetSizeDelta({600, 400});
    EXPECT_EQ(RectOf(strip), (UIRect{0, 350, 600, 50}));
}

TEST_F(UILayoutTest, RowsAndColumnsKeepTheirChildrenAtTheirOwnSize) {
    GameObject& row = Child("Row");
    UILayout::Fill(row);
    UILayout::Row(row, 20);
    GameObject& a = *UIFactory::CreateRect(&row, "a");
    GameObject& b = *UIFactory::CreateRect(&row, "b");
    UILayout::FixedSize(a, {100, 40});
    UILayout::FixedSize(b, {60, 40});
    // Centred as a whole: 180 wide in 400.
    EXPECT_EQ(RectOf(a), (UIRect{110, 130, 100, 40}));
    // The second child starts after the first and the spacing: 110 + 100 + 20 = 230. Both are
    // centred in height at (300 - 40) / 2 = 130.
    EXPECT_EQ(RectOf(b), (UIRect{230, 130, 60, 40}));

    GameObject& column = Child("Column");
    UILayout::Fill(column);
    UILayout::Column(column, 10, TextAnchor::UpperLeft, {5, 0, 15, 0});
    GameObject& c = *UIFactory::CreateRect(&column, "c");
    GameObject& d = *UIFactory::CreateRect(&column, "d");
    UILayout::FixedSize(c, {50, 30});
    UILayout::FixedSize(d, {70, 20});
    // Padding is 5 on the left and 15 on top, so the first child sits at 300 - 15 - 30 = 255. The
    // next is 10 + 20 lower, at 225.
    EXPECT_EQ(RectOf(c), (UIRect{5, 255, 50, 30}));
    EXPECT_EQ(RectOf(d), (UIRect{5, 225, 70, 20}));

    // The spacing left out is the style's.
    UIStyle style;
    style.spacing = 7;
    UIStyle::Set(style);
    GameObject& styled = Child("Styled");
    EXPECT_FLOAT_EQ(UILayout::Row(styled).Spacing(), 7.0f);
    // The style is shared, so the default goes back for later tests. The check above is an EXPECT,
    // which lets this line run even when it fails.
    UIStyle::Set(UIStyle{});
}

// Best fit and the ellipsis on a text element (fixed faces: a Latin character is half its size wide).
TEST_F(UILayoutTest, ALongOneLineLabelShrinksThenEndsWithTheMark) {
    GameObject& box = Child("Label");
    UILayout::CentreBox(box, {100, 40});
    auto* label = box.AddComponent<Text>();
    label->SetFontSize(24);
    label->SetText("abcdefghijkl");  // 144 wide at 24
    // The argument is the smallest size allowed. At 17 the twelve letters would need 102, so 16 is
    // the first whole size within the 100 wide box.
    label->FitOneLine(10);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(label->LaidOutFontSize(), 16.0f);  // 96 wide: the largest whole size that fits
    EXPECT_FALSE(label->IsCut());
    EXPECT_FLOAT_EQ(label->PreferredSize(0), 144.0f);  // layouts still see the set size

    // Nine letters take 90 at size 20, leaving 10 for the mark; a tenth letter would use up the
    // whole width. The getters below show the new setting without another forced update.
    label->SetBestFit(true, 20);  // 120 wide at the floor: cut
    EXPECT_FLOAT_EQ(label->LaidOutFontSize(), 20.0f);
    EXPECT_TRUE(label->IsCut());
    EXPECT_EQ(label->Layout().lines.at(0).text, "abcdefghi…");
    EXPECT_LE(label->Layout().width, 100.0f);

    label->SetText("abc");  // short again: the set size
    EXPECT_FLOAT_EQ(label->LaidOutFontSize(), 24.0f);
    EXPECT_FALSE(label->IsCut());

    // A colour change (a button's hover) keeps the fitted size.
    label->SetText("abcdefghijkl");
    label->SetBestFit(true, 10);
    EXPECT_FLOAT_EQ(label->LaidOutFontSize(), 16.0f);
    label->SetColor({1, 0, 0, 1});
    EXPECT_FLOAT_EQ(label->LaidOutFontSize(), 16.0f);
    EXPECT_EQ(label->Layout().runs.at(0).color, (Color{1, 0, 0, 1}));
}

TEST_F(UILayoutTest, AWrappedMessageEndsItsLastVisibleLineWithTheMark) {
    GameObject& box = Child("Message");
    UILayout::CentreBox(box, {100, 40});
    auto* message = box.AddComponent<Text>();
    message->SetFontSize(20);
    message->SetText("one two three four five six seven eight");
    message->SetEllipsis(true);
    Canvas::ForceUpdateCanvases();
    const TextLayoutResult& layout = message->Layout();
    // Stops the test here if there are fewer lines, because the checks below index the second one.
    // At size 20 a line holds ten characters, so "one two" fits and "three" must wrap.
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "one two");
    EXPECT_TRUE(layout.lines[1].text.ends_with(TextLayout::Ellipsis)) << layout.lines[1].text;
    EXPECT_TRUE(layout.cut);

    message->SetEllipsis(false);  // as before: cut without a mark
    EXPECT_FALSE(message->Layout().lines[1].text.ends_with(TextLayout::Ellipsis));
}

}  // namespace
}  // namespace game::testing
