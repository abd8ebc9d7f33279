/*
 * Drives a slider and a scroll view through simulated input and checks values, positions, events
 * and drawing. The slider fixture records each notified value in a list, which tests clear once
 * their setup is done. The scroll fixture fills a 300-high viewport with ten rows of 100, which
 * leaves 700 units to scroll. Tests write to an input state and run frames for the event system to
 * act on it.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutElement.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

class SliderTest : public UIFixture {
protected:
    // The event system is given a pointer to the input member, so tests steer it by changing that
    // member between frames.
    void SetUp() override {
        UIFixture::SetUp();
        system = UIFactory::CreateEventSystem(&input);
        canvas = UIFactory::CreateCanvas("Canvas", 0);
        slider = UIFactory::CreateSlider(canvas, "Volume");  // 400 wide, centred: x 600..1000
        slider->OnValueChanged().AddListener([this](float v) { changes.push_back(v); });
    }
    // The neutral frame at the end separates two moves in the same direction, which could
    // otherwise pass for one held key.
    void Move(Vector2 v) {
        input.navigate = v;
        Frames(1);
        input.navigate = {};
        Frames(1);
    }
    UIInputState input;
    EventSystem* system = nullptr;
    GameObject* canvas = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, KeyboardStepsAreOneForWholeNumbersAndATenthOtherwise) {
    slider->SetRange(0, 100);
    slider->SetWholeNumbers(true);
    slider->SetValue(50);
    slider->Select();
    // Setting the value above notified the listener too, so the record starts afresh here.
    changes.clear();
    Move({1, 0});
    Move({1, 0});
    Move({-1, 0});
    EXPECT_EQ(changes, (std::vector<float>{51, 52, 51}));

    slider->SetWholeNumbers(false);
    slider->SetRange(0, 1);
    // A tenth of the range would lead to 1.05, so the first move is cut to the maximum of 1 and
    // still counts as a change.
    slider->SetValue(0.95f);
    changes.clear();
    Move({1, 0});
    Move({1, 0});  // already at the maximum: no change, no event
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 1.0f);
}

TEST_F(SliderTest, ValuesAreClampedAndRoundedAndQuietSetsDoNotNotify) {
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // It takes both halves to pin the rule down: rounding half up would turn 2.5 into 3, and
    // rounding half down would turn 3.5 into 3.
    slider->SetValue(3.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);  // half to even
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    changes.clear();
    slider->SetValueWithoutNotify(7);
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, AnExplicitNeighbourAlongTheAxisTakesTheMoveInstead) {
    Button* next = UIFactory::CreateButton(canvas, "Next", "next");
    UIFactory::Rect(next->GetGameObject()).SetAnchoredPosition({500, 0});
    Navigation nav;
    nav.mode = Navigation::Mode::Explicit;
    slider->SetNavigation(nav);
    slider->SetNavigationTarget(MoveDirection::Right, next);
    slider->SetValue(0.5f);
    slider->Select();
    // Without the neighbour, a move to the right would step the value; here it moves the selection
    // and leaves the value alone.
    Move({1, 0});
    EXPECT_EQ(system->CurrentSelectedGameObject(), &next->GetGameObject());
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(SliderTest, PointerPressAndDragSetTheValueFromThePosition) {
    slider->SetRange(0, 1);
    // The track runs from x 600 to 1000, so (700 - 600) / 400 = 0.25.
    input.pointerPosition = {700, 450};  // a quarter along
    Frames(1);
    input.Press();
    Frames(1);
    input.EndFrame();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4f);
    // The button is still down, so this is a drag; 600 / 400 = 1.5 is clamped to 1.
    input.pointerPosition = {1200, 450};  // beyond the end
    Frames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    input.Release();
    Frames(1);
    // The fill follows the value.
    RectTransform* fill = UIFactory::Rect(*slider->GetGameObject().FindChild("Fill Area")->FindChild("Fill")).Ref<RectTransform>().Get();
    // The fill's right anchor carries the value as a fraction of the fill area, so the width
    // follows without a size being set.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.0f);
    slider->SetValue(0.5f);
    // Half of the 400 track gives a width of 200 from x 600.
    EXPECT_TRUE(RectNear(fill->ScreenRect(), RectF{600, 434, 200, 32}));
}

class ScrollTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = UIFactory::CreateCanvas("Canvas", 0);
        scroll = UIFactory::CreateScrollView(canvas, "List");  // 400 x 300 centred: screen y 300..600
        content = scroll->Content();
        auto* layout = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        // Expands the rows across but not down, so each keeps its preferred height and the fitter
        // sizes the content to 10 x 100.
        layout->SetChildForceExpand(true, false);
        content->GetGameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 10; ++i) {
            Image* row = UIFactory::CreateImage(&content->GetGameObject(), "Row" + std::to_string(i), "Row.png");
            row->GetGameObject().AddComponent<LayoutElement>()->SetPreferred(-1, 100);
        }
        // Runs the layout at once; the tests read sizes and positions before any frame has passed.
        Canvas::ForceUpdateCanvases();
    }
    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// Position 1 is the top, with the content at offset 0, and position 0 is the bottom, at 1000 - 300
// = 700. The offset is therefore (1 - position) x 700, which gives 350 at 0.5.
TEST_F(ScrollTest, NormalizedPositionRunsFromTheTopToTheBottom) {
    EXPECT_FLOAT_EQ(content->Size().y, 1000.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 700.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 350.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
    scroll->SetVerticalNormalizedPosition(7.0f);  // out of range: clamped
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, WheelAndDragMoveTheContentWithinItsRange) {
    UIInputState input;
    UIFactory::CreateEventSystem(&input);
    std::vector<Vector2> changes;
    scroll->OnValueChanged().AddListener([&](Vector2 v) { changes.push_back(v); });
    input.pointerPosition = {800, 450};
    input.scrollDelta = {0, -2};  // two notches down
    Frames(1);
    input.EndFrame();
    // Each notch moves the content by 40 units.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 80.0f);
    ASSERT_EQ(changes.size(), 1u);
    // Five notches would lead to 80 - 200 = -120, which is held at the top.
    input.scrollDelta = {0, 5};  // back up, past the top
    Frames(1);
    input.EndFrame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);

    // Dragging up by 150 pixels pulls the content up with it.
    input.Press();
    Frames(1);
    input.EndFrame();
    // The whole way from 450 to 300 counts; the drag threshold is not taken off.
    input.pointerPosition = {800, 300};
    Frames(1);
    input.Release();
    Frames(1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150.0f);
}

TEST_F(ScrollTest, DraggingAListReleasesTheButtonThatWasPressed) {
    UIInputState input;
    UIFactory::CreateEventSystem(&input);
    Button* row = UIFactory::CreateButton(&content->GetGameObject(), "ButtonRow", "row");
    row->GetGameObject().AddComponent<LayoutElement>()->SetPreferred(-1, 100);
    // Puts the button in front of the ten rows, at screen y 300..400, where the pointer will press
    // it.
    row->GetGameObject().SetSiblingIndex(0);
    int clicks = 0;
    row->OnClick().AddListener([&] { ++clicks; });
    // The new row and its new index need another layout pass before the pointer can find it there.
    Canvas::ForceUpdateCanvases();
    input.pointerPosition = {800, 350};  // on the first row
    Frames(1);
    input.Press();
    Frames(1);
    input.EndFrame();
    EXPECT_TRUE(row->IsPointerDown());
    input.pointerPosition = {800, 345};  // below the drag threshold: still a press
    Frames(1);
    EXPECT_TRUE(row->IsPointerDown());
    // 100 pixels from the press is enough to start a drag, and the list takes the pointer over
    // from the button.
    input.pointerPosition = {800, 250};
    Frames(1);
    EXPECT_FALSE(row->IsPointerDown());
    // Back over the button, so press and release share one target; the drag in between is what
    // rules out a click.
    input.pointerPosition = {800, 350};
    Frames(1);
    input.Release();
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);  // dragged down and back
}

TEST_F(ScrollTest, TheViewportClipsTheRowsItDraws) {
    // Records each draw call as a line of text, so the test can compare positions and order
    // without a screen.
    RecordingRenderer renderer;
    scroll->SetVerticalNormalizedPosition(1.0f);
    UIRenderer::Draw(renderer);
    std::vector<std::string> rows;
    bool clipped = false;
    for (const auto& call : renderer.calls) {
        // rfind with position 0 matches at the start of the string and nowhere else, which makes
        // it a prefix test.
        if (call.rfind("clip 600 300 400 300", 0) == 0) clipped = true;
        if (call.rfind("image Row.png", 0) == 0) rows.push_back(call);
    }
    EXPECT_TRUE(clipped);
    // Rows 0..2 fill the viewport; the rest lie outside it and are not drawn at all.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "image Row.png 600 300 400 100 a=1.00 fill=1.00");
    EXPECT_EQ(rows[2], "image Row.png 600 500 400 100 a=1.00 fill=1.00");
    // The clip is lifted after the last row, so it cannot cut off what is drawn next.
    EXPECT_EQ(renderer.calls.back(), "unclip");
}

}  // namespace
}  // namespace game::testing
