/*
 * Checks that an incremental layout update reaches the same result as a full one, and that it does
 * no work when nothing relevant changed. Build makes a small column of children with known
 * heights. A table of changes is then applied, one per fresh tree, followed by
 * Canvas::ForceUpdateCanvases and a comparison with hand-computed rectangles.
 * LayoutRebuilder::Rebuild then lays out the whole canvas again, and no rectangle may move. The
 * opposite direction uses an element that counts how often it is asked for its size, so a needless
 * pass shows up as a raised count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

// Lines twice as tall as the usual test metrics, so a change of metrics changes text heights.
class TallFontMetrics final : public IFontMetrics {
public:
    // Widths stay those of the fixed metrics, so switching to this class changes line heights but
    // not where text wraps.
    float MeasureWidth(std::string_view utf8, const FontSpec& font) override { return _fixed.MeasureWidth(utf8, font); }
    // At size 20 a line becomes 40 tall, where the usual metrics give 20.
    float LineHeight(const FontSpec& font) override { return font.size * 2.0f; }
    float Ascent(const FontSpec& font) override { return font.size * 1.6f; }
    bool HasGlyphs(std::string_view, const FontSpec&) override { return true; }

private:
    FixedFontMetrics _fixed;
};

// A layout element that counts how often a layout asks it for its size.
class CountingElement final : public Component, public ILayoutElement {
public:
    int asked = 0;
    float MinSize(int) override { return -1.0f; }
    float PreferredSize(int) override {
        // Only questions about the preferred size are counted, for either axis. The minimum and
        // flexible sizes can be asked without raising the count.
        ++asked;
        return 20.0f;
    }
    float FlexibleSize(int) override { return -1.0f; }

protected:
    // Registration follows the enabled state, and the same pointer is passed to both calls, so a
    // disabled element is no longer registered with the rebuilder.
    void OnEnable() override { LayoutRebuilder::RegisterElement(GetGameObject(), this); }
    void OnDisable() override { LayoutRebuilder::UnregisterElement(GetGameObject(), this); }
};

// A column 400 wide (a quarter of the canvas width) and 300 tall at the canvas's lower-left
// corner, so canvas rectangles read directly; from the top: a (50 tall), b (40), a wrapping label
// (one line of 20 at this width) and c (30).
class LayoutDirtyTest : public UIFixture {
public:
    // Called at the start of a test and again for each table case, because a case alters the tree
    // for good. The output size and the font metrics are static settings that some cases change,
    // so they are set again before anything is created. The member pointers are overwritten on
    // each call, so a pointer kept from an earlier tree must not be used afterwards.
    void Build() {
        ResetPlatform();
        Canvas::SetOutputSize({1600, 900});
        Text::SetFontMetrics(&_metrics);
        canvas = UIFactory::CreateCanvas("Canvas", 0);
        column = UIFactory::CreateRect(canvas, "Column");
        RectTransform& rect = UIFactory::Rect(*column);
        rect.Place({0, 0}, {0, 0}, {0, 300});
        // The size given above has width 0, so the width comes from the anchors alone: 0.25 x 1600
        // = 400. That is why a wider output or wider anchors widen the column without its size
        // being touched.
        rect.SetAnchors({0, 0}, {0.25f, 0});
        group = column->AddComponent<VerticalLayoutGroup>();
        // Children are stretched to the column's width but keep their own heights, so a preferred
        // width of 100 still ends up as 400.
        group->SetChildForceExpand(true, false);
        a = Add("a", 50);
        b = Add("b", 40);
        label = UIFactory::CreateText(column, "Label", "aaaa bbbb cccc", 20);  // 10 per letter
        c = Add("c", 30);
        // Settles the new tree, so that whatever a test changes next is the only thing waiting for
        // a layout.
        Canvas::ForceUpdateCanvases();
    }
    // Without a parent the child goes into the column, so the column has to exist before the first
    // such call.
    RectTransform* Add(const char* name, float height, GameObject* parent = nullptr) {
        GameObject* child = UIFactory::CreateRect(parent ? parent : column, name);
        child->AddComponent<LayoutElement>()->SetPreferred(100, height);
        return &UIFactory::Rect(*child);
    }
    // Dereferences the component without a check, so it is only for rectangles made by Add, which
    // gives each one a LayoutElement.
    static LayoutElement& Element(RectTransform* rect) { return *rect->GetGameObject().GetComponent<LayoutElement>(); }

    // Every rectangle under the canvas, to compare with what a full layout makes of the same tree.
    std::vector<UIRect> Rects() const {
        std::vector<RectTransform*> rects;
        canvas->GetComponentsInChildren<RectTransform>(rects, true);
        std::vector<UIRect> out;
        // The rectangles are kept in the order of the traversal, so two results can be compared
        // entry by entry as long as the tree itself did not change between the calls.
        for (RectTransform* r : rects) out.push_back(r->CanvasRect());
        return out;
    }

    // Used by the case that swaps the font metrics; the next Build puts the usual ones back.
    TallFontMetrics _tall;
    GameObject* canvas = nullptr;
    GameObject* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    RectTransform *a = nullptr, *b = nullptr, *c = nullptr;
    Text* label = nullptr;
};

// Each case starts from c at y 160, which is 300 - 50 - 40 - 20 - 30. A case passes only if the
// change itself causes the new layout, since nothing here asks for a rebuild before the expected
// rectangle is compared.
TEST_F(LayoutDirtyTest, EveryChangeThatMovesALayoutIsLaidOutByTheNextUpdate) {
    using Change = std::function<RectTransform*(LayoutDirtyTest&)>;
    struct Case {
        const char* name;
        // The rectangle is returned by the change rather than named beforehand, because some cases
        // create the one they watch.
        Change change;  // answers the rectangle to look at
        UIRect expected;
    };
    // Most expected values follow from c's starting y of 160. Taking a out raises c by 50 to 210,
    // a spacing of 10 lowers it by three gaps to 130, and a top padding of 15 lowers it to 145.
    // When the children share the height, the spare 300 - 140 = 160 is split four ways, so c grows
    // from 30 to 70 and ends at the bottom.
    const Case cases[] = {
        // The column's own rectangle.
        {"narrower column (the label wraps to two lines)",
         [](LayoutDirtyTest& t) { UIFactory::Rect(*t.column).SetSizeDelta({-300, 300}); return t.c; },
         {0, 140, 100, 30}},
        {"lower column", [](LayoutDirtyTest& t) { UIFactory::Rect(*t.column).SetSizeDelta({0, 200}); return t.c; },
         {0, 60, 400, 30}},
        {"wider anchors",
         [](LayoutDirtyTest& t) { UIFactory::Rect(*t.column).SetAnchors({0, 0}, {0.5f, 0}); return t.c; },
         {0, 160, 800, 30}},
        {"wider output", [](LayoutDirtyTest& t) { Canvas::SetOutputSize({3200, 900}); return t.c; }, {0, 160, 800, 30}},
        // What the children are and in which order.
        {"child deactivated", [](LayoutDirtyTest& t) { t.a->GetGameObject().SetActive(false); return t.c; },
         {0, 210, 400, 30}},
        {"child activated",
         [](LayoutDirtyTest& t) {
             t.a->GetGameObject().SetActive(false);
             // Laying out in between makes the activation a change of its own. Without it,
             // switching off and on would cancel out before any layout saw it.
             Canvas::ForceUpdateCanvases();
             t.a->GetGameObject().SetActive(true);
             return t.c;
         },
         {0, 160, 400, 30}},
        {"child destroyed", [](LayoutDirtyTest& t) { GameObject::Destroy(&t.a->GetGameObject()); return t.c; },
         {0, 210, 400, 30}},
        {"child destroyed at once",
         [](LayoutDirtyTest& t) { GameObject::DestroyImmediate(&t.b->GetGameObject()); return t.c; },
         {0, 200, 400, 30}},
        {"child added", [](LayoutDirtyTest& t) { return t.Add("d", 25); }, {0, 135, 400, 25}},
        {"child moved out", [](LayoutDirtyTest& t) { t.a->GetGameObject().SetParent(t.canvas); return t.c; },
         {0, 210, 400, 30}},
        {"child moved in",
         [](LayoutDirtyTest& t) {
             RectTransform* e = t.Add("e", 25, t.canvas);
             // The child is first settled under the canvas, so the move alone has to bring it into
             // the column. It lands below c at 160 - 25 = 135 and is stretched from 100 to 400
             // wide.
             Canvas::ForceUpdateCanvases();
             e->GetGameObject().SetParent(t.column);
             return e;
         },
         {0, 135, 400, 25}},
        {"child moved first", [](LayoutDirtyTest& t) { t.c->GetGameObject().SetSiblingIndex(0); return t.c; },
         {0, 270, 400, 30}},
        // What the children ask for.
        {"taller preferred size", [](LayoutDirtyTest& t) { Element(t.a).SetPreferredSize(1, 80); return t.c; },
         {0, 130, 400, 30}},
        {"minimum above the preferred size", [](LayoutDirtyTest& t) { Element(t.a).SetMinSize(1, 70); return t.c; },
         {0, 140, 400, 30}},
        {"element ignores the layout", [](LayoutDirtyTest& t) { Element(t.a).SetIgnoreLayout(true); return t.c; },
         {0, 210, 400, 30}},
        {"element switched off", [](LayoutDirtyTest& t) { Element(t.a).SetEnabled(false); return t.c; },
         {0, 210, 400, 30}},
        {"longer text wraps", [](LayoutDirtyTest& t) { t.label->SetText(std::string(50, 'a') + " bbbb"); return t.c; },
         {0, 140, 400, 30}},
        {"larger font", [](LayoutDirtyTest& t) { t.label->SetFontSize(30); return t.c; }, {0, 150, 400, 30}},
        {"other font metrics", [](LayoutDirtyTest& t) { Text::SetFontMetrics(&t._tall); return t.c; },
         {0, 140, 400, 30}},
        // The group's own settings.
        {"spacing", [](LayoutDirtyTest& t) { t.group->SetSpacing(10); return t.c; }, {0, 130, 400, 30}},
        {"padding", [](LayoutDirtyTest& t) { t.group->SetPadding({0, 0, 15, 0}); return t.c; }, {0, 145, 400, 30}},
        {"alignment", [](LayoutDirtyTest& t) { t.group->SetChildAlignment(TextAnchor::LowerLeft); return t.c; },
         {0, 0, 400, 30}},
        {"children share the height", [](LayoutDirtyTest& t) { t.group->SetChildForceExpand(true, true); return t.c; },
         {0, 0, 400, 70}},
        {"group switched off and back",
         [](LayoutDirtyTest& t) {
             t.group->SetEnabled(false);
             Canvas::ForceUpdateCanvases();
             // The spacing changes while the group is off, so the group has to apply it once
             // enabled again: 160 - 3 x 10 = 130.
             t.group->SetSpacing(10);
             t.group->SetEnabled(true);
             return t.c;
         },
         {0, 130, 400, 30}},
        // A hand-set rectangle inside a group does not last.
        {"position set by hand", [](LayoutDirtyTest& t) { t.c->SetAnchoredPosition({50, 50}); return t.c; },
         {0, 160, 400, 30}},
        {"size set by hand", [](LayoutDirtyTest& t) { t.c->SetSizeDelta({10, 10}); return t.c; }, {0, 160, 400, 30}},
        {"pivot set by hand", [](LayoutDirtyTest& t) { t.c->SetPivot({1, 1}); return t.c; }, {0, 160, 400, 30}},
        // A size fitter and what it reads.
        {"fitter added",
         [](LayoutDirtyTest& t) {
             // The column shrinks to its content, 50 + 40 + 20 + 30 = 140. Its bottom stays at 0,
             // so a spans 90 to 140.
             t.column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
             return t.a;
         },
         {0, 90, 400, 50}},
        {"fitter input",
         [](LayoutDirtyTest& t) {
             t.column->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
             Canvas::ForceUpdateCanvases();
             // The column is already fitted to 140 here. The extra 30 must grow it to 170, which
             // leaves a at 170 - 80 = 90, the same y as before but taller.
             Element(t.a).SetPreferredSize(1, 80);
             return t.a;
         },
         {0, 90, 400, 80}},
        {"fitter mode",
         [](LayoutDirtyTest& t) {
             auto* fitter = t.column->AddComponent<ContentSizeFitter>();
             // The fitter is laid out once with its initial mode, so only the change of mode can
             // cause the later resize.
             Canvas::ForceUpdateCanvases();
             fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
             return t.a;
         },
         {0, 90, 400, 50}},
    };
    for (const auto& kase : cases) {
        Build();
        // A wrong starting layout would make the expected values meaningless, so this stops the
        // whole test rather than just the case.
        ASSERT_EQ(c->CanvasRect(), (UIRect{0, 160, 400, 30})) << kase.name;
        RectTransform* watched = kase.change(*this);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(watched->CanvasRect(), kase.expected) << kase.name;
        // Nothing is left for a full layout of the same tree to move.
        const std::vector<UIRect> updated = Rects();
        // The expected rectangle covers one child only. Comparing the whole canvas before and
        // after a full layout also catches a sibling, or the column itself, that the update left
        // stale.
        LayoutRebuilder::Rebuild(*canvas);
        EXPECT_EQ(Rects(), updated) << kase.name;
    }
}

TEST_F(LayoutDirtyTest, AGridFollowsItsCellSize) {
    Build();
    GameObject* cells = UIFactory::CreateRect(canvas, "Cells");
    UIFactory::Rect(*cells).Place({0, 0}, {500, 0}, {400, 300});
    auto* grid = cells->AddComponent<GridLayoutGroup>();
    // Four cells of 100 fit across the 400 width, so the second cell sits beside the first at x
    // 500 + 100, in the top row at y 300 - 50.
    grid->SetCellSize({100, 50});
    RectTransform& first = UIFactory::Rect(*UIFactory::CreateRect(cells, "first"));
    RectTransform& second = UIFactory::Rect(*UIFactory::CreateRect(cells, "second"));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(second.CanvasRect(), (UIRect{600, 250, 100, 50}));
    // Two cells of 250 would need 500, more than the 400 available, so the second cell drops below
    // the first: 300 - 40 = 260, then 260 - 40 = 220.
    grid->SetCellSize({250, 40});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(first.CanvasRect(), (UIRect{500, 260, 250, 40}));
    EXPECT_EQ(second.CanvasRect(), (UIRect{500, 220, 250, 40}));  // one column now
}

TEST_F(LayoutDirtyTest, NothingIsLaidOutAgainWhileNothingChanges) {
    Build();
    // The probe sits in the column, so a layout of that column asks it for its size.
    auto* probe = UIFactory::CreateRect(column, "Probe")->AddComponent<CountingElement>();
    // Another canvas with a layout of its own, and a label that no layout reads.
    GameObject* other = UIFactory::CreateCanvas("Other", 1);
    GameObject* row = UIFactory::CreateRect(other, "Row");
    auto* rowGroup = row->AddComponent<VerticalLayoutGroup>();
    rowGroup->SetChildForceExpand(false, false);
    RectTransform* inRow = Add("inRow", 20, row);
    Text* free = UIFactory::CreateText(canvas, "Free", "free", 20);
    GameObject* loose = UIFactory::CreateRect(canvas, "Loose");
    // Several updates run before the count is taken, so that work left over from building the
    // trees is not charged to the first step.
    for (int i = 0; i < 3; ++i) Canvas::ForceUpdateCanvases();
    // If the probe were never asked, the equality checks below would pass without proving
    // anything.
    ASSERT_GT(probe->asked, 0);
    const int settled = probe->asked;

    // The steps run in order on the same tree without a rebuild, so each starts from what the
    // earlier ones left behind.
    const std::function<void()> idle[] = {
        [] {},
        [] { Frames(3); },
        // The same values again.
        [&] { label->SetText("aaaa bbbb cccc"); },
        [&] { UIFactory::Rect(*column).SetSizeDelta({0, 300}); },
        [&] { group->SetSpacing(0); },
        [&] { Element(a).SetPreferred(100, 50); },
        [&] { Canvas::SetOutputSize({1600, 900}); },
        // Changes that no layout of this canvas reads.
        [&] { free->SetText("another text"); },
        [&] { UIFactory::Rect(*loose).SetAnchoredPosition({30, 40}); },
        [&] { UIFactory::Rect(*column).SetAnchoredPosition({5, 5}); },  // its parent places nothing
        [&] { rowGroup->SetSpacing(4); Element(inRow).SetPreferredSize(1, 35); },
    };
    for (std::size_t i = 0; i < std::size(idle); ++i) {
        idle[i]();
        Canvas::ForceUpdateCanvases();
        // The second update catches a step that leaves something marked for a later layout.
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(probe->asked, settled) << "step " << i;
    }
    // The other canvas was still laid out.
    EXPECT_FLOAT_EQ(inRow->Size().y, 35);
    // And a real change is.
    Element(a).SetPreferredSize(1, 60);
    Canvas::ForceUpdateCanvases();
    // Shows that the count can still rise, so the equal counts above mean that no layout ran and
    // not that the probe had dropped out.
    EXPECT_GT(probe->asked, settled);
    EXPECT_FLOAT_EQ(a->Size().y, 60);
}

}  // namespace
}  // namespace game::testing
