/*
 * Tests scrolling a list just far enough to show one entry, first as plain arithmetic and then on
 * a real canvas, frame by frame. TargetNormalizedPosition decides whether and where to scroll,
 * AnimatedPosition eases toward that place, and ScrollToIndex runs the two over several frames.
 * Positions are normalized: 1 is the top of the list and 0 its end. Running scrolls are recorded
 * in a map shared by all lists, so a new request can stop the earlier one on its list, and the
 * fixture empties that map around each test.
 */
#include "Utilities/UIListHelper.h"

#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace game::platform;

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary

// Offsets from the top of a 10-row list (rows of 100 in a 300-high viewport: 700 to scroll).
float PositionAt(float offsetFromTop) { return 1.0f - offsetFromTop / 700.0f; }

TEST(UIListHelperGeometry, TheSmallestScrollBringsTheTargetIntoView) {
    // Viewport y from -150 to 150 (centred pivot), content 1000 high.
    struct Case {
        const char* name;
        float top, bottom, position;
        std::optional<float> expected;
    };
    // Y grows upward. In "just below" the target's bottom is at -250, 100 under the viewport's
    // edge, so the offset grows from 0 to 100, which is position 1 - 100 / 700 = 0.857. In "partly
    // below" only 50 stick out, so 100 becomes 150. In "far above" the target is 750 too high but
    // only 50 are left to scroll, hence the clamp to 1.
    const Case cases[] = {
        {"fully visible", 50, -50, 1.0f, std::nullopt},
        {"edges touching the viewport's", 150, -150, 0.5f, std::nullopt},
        {"just below", -150, -250, 1.0f, PositionAt(100)},
        {"partly below", -100, -200, PositionAt(100), PositionAt(150)},
        {"just above", 250, 150, PositionAt(300), PositionAt(200)},
        {"far above, clamped to the top", 900, 800, PositionAt(50), 1.0f},
        {"far below, clamped to the end", -900, -1000, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Filled by position: content height, viewport height, target top and bottom, viewport top
        // and bottom, current position.
        UIListHelper::ScrollGeometry g{1000, 300, c.top, c.bottom, 150, -150, c.position};
        std::optional<float> got = UIListHelper::TargetNormalizedPosition(g);
        // Must stop the test on a mismatch, because the expected value is dereferenced below
        // whenever a result came back.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_NEAR(*got, *c.expected, 1e-5f) << c.name;
        }
    }
    // Content no taller than its viewport never scrolls, whatever sticks out.
    EXPECT_FALSE(UIListHelper::TargetNormalizedPosition({300, 300, -150, -250, 150, -150, 1.0f}));
    // The distance to scroll is 200 - 300 = -100 here and 0 in the case above; neither can serve
    // as a divisor for a normalized position.
    EXPECT_FALSE(UIListHelper::TargetNormalizedPosition({200, 300, -150, -250, 150, -150, 1.0f}));
}

TEST(UIListHelperGeometry, TheAnimationEasesOutAndEndsExactlyOnTarget) {
    EXPECT_FLOAT_EQ(UIListHelper::AnimatedPosition(1.0f, 0.0f, 0.0f), 1.0f);
    // Half of the 0.1 s duration gives 1 - (1 - 0.5)^2 = 0.75 of the distance, so going from 1 to
    // 0 leaves 0.25. Times past the duration count as its end, as the last check shows.
    EXPECT_FLOAT_EQ(UIListHelper::AnimatedPosition(1.0f, 0.0f, 0.05f), 0.25f);  // 3/4 of the way at half time
    EXPECT_FLOAT_EQ(UIListHelper::AnimatedPosition(0.2f, 0.6f, 0.1f), 0.6f);
    EXPECT_FLOAT_EQ(UIListHelper::AnimatedPosition(0.2f, 0.6f, 3.0f), 0.6f);
}

class UIListHelperTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The map is static and outlives a test, so entries of earlier lists are dropped first.
        UIListHelper::ClearScrollCtsMap();
        canvas = UIFactory::CreateCanvas("Canvas", 0);
    }
    void TearDown() override {
        // Stops scrolls that are still running before the base fixture takes the scene down.
        UIListHelper::ClearScrollCtsMap();
        UIFixture::TearDown();
    }
    // A 400 x 300 list of `rows` rows, 100 high each.
    ScrollRect* List(int rows) {
        ScrollRect* scroll = UIFactory::CreateScrollView(canvas, "List");
        GameObject& content = scroll->Content()->GetGameObject();
        // Rows stretch to the full width but not in height; otherwise they would not stay 100
        // high.
        content.AddComponent<VerticalLayoutGroup>()->SetChildForceExpand(true, false);
        // Makes the content as high as its rows together: 10 rows give 1000, which leaves 700 to
        // scroll in a viewport of 300.
        content.AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < rows; ++i)
            UIFactory::CreateImage(&content, "Row" + std::to_string(i))->GetGameObject().AddComponent<LayoutElement>()->SetPreferred(-1, 100);
        // Lays the list out now, since the callers set and read scroll positions right away and
        // these depend on the content's height.
        Canvas::ForceUpdateCanvases();
        return scroll;
    }
    // 20 frames of 1/64 s are 0.31 s, well past the 0.1 s that a scroll takes.
    void Settle() { Frames(20, kFrame); }
    GameObject* canvas = nullptr;
};

TEST_F(UIListHelperTest, NavigatingScrollsJustEnoughToShowTheEntry) {
    struct Case {
        const char* name;
        int rows, index;
        float startOffset, expectedOffset;
    };
    // Row i covers the offsets from 100 * i to 100 * i + 100. Row 3 ends at 400, so a 300-high
    // viewport has to start at 100. Row 2 starts at 200, so a viewport at 300 moves back to 200.
    // Indexes outside the list leave the position where it was.
    const Case cases[] = {
        {"already visible", 10, 1, 0, 0},
        {"just below: its bottom meets the viewport's", 10, 3, 0, 100},
        {"just above: its top meets the viewport's", 10, 2, 300, 200},
        {"the last entry", 10, 9, 0, 700},
        {"index equal to the entry count", 10, 10, 250, 250},
        {"negative index", 10, -1, 250, 250},
    };
    for (const Case& c : cases) {
        ScrollRect* scroll = List(c.rows);
        scroll->SetVerticalNormalizedPosition(PositionAt(c.startOffset));
        UIListHelper::ScrollToIndex(c.index, scroll, nullptr);
        Settle();
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), PositionAt(c.expectedOffset), 1e-4f) << c.name;
        GameObject::DestroyImmediate(&scroll->GetGameObject());
    }
}

TEST_F(UIListHelperTest, ContentShorterThanTheViewportNeverScrolls) {
    ScrollRect* scroll = List(2);
    int changes = 0;
    // Attached after the list is laid out, so changes made while building it are not counted.
    scroll->OnValueChanged().AddListener([&](Vector2) { ++changes; });
    UIListHelper::ScrollToIndex(1, scroll, nullptr);
    Settle();
    EXPECT_EQ(changes, 0);
}

TEST_F(UIListHelperTest, TheScrollWaitsAFrameThenEasesOverATenthOfASecond) {
    ScrollRect* scroll = List(10);
    UIListHelper::ScrollToIndex(9, scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);  // nothing moves in the request's frame
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1, kFrame);
        seen.push_back(scroll->VerticalNormalizedPosition());
    }
    // The first frame after the request already moves by one frame's time. The sixth is at 6/64 =
    // 0.094 s, still short of the end.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(seen[i], UIListHelper::AnimatedPosition(1.0f, 0.0f, kFrame * (i + 1)), 1e-5f) << i;
    EXPECT_FLOAT_EQ(seen[6], 0.0f);  // 7 frames of 1/64 s pass 0.1 s
    EXPECT_FLOAT_EQ(seen[7], 0.0f);
}

TEST_F(UIListHelperTest, AFrameLongerThanTheDurationReachesTheTargetInOneStep) {
    ScrollRect* scroll = List(10);
    UIListHelper::ScrollToIndex(5, scroll, nullptr);
    // Row 5 ends at 600, so the target offset is 300, and a single frame of 0.25 s exceeds the
    // whole duration.
    Frames(1, 0.25f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), PositionAt(300), 1e-5f);
}

TEST_F(UIListHelperTest, ASecondRequestStopsTheFirstWhereItWasAndRunsFromThere) {
    ScrollRect* scroll = List(10);
    UIListHelper::ScrollToIndex(9, scroll, nullptr);
    Frames(3, kFrame);  // three steps toward the end
    // Three frames are 0.047 s, or 0.47 of the duration, which puts the list near 0.28: clearly
    // under way and not yet done.
    const float stoppedAt = scroll->VerticalNormalizedPosition();
    ASSERT_LT(stoppedAt, 1.0f);
    ASSERT_GT(stoppedAt, 0.0f);

    UIListHelper::ScrollToIndex(0, scroll, nullptr);
    // The second one's first step starts from where the first stopped, and the first takes none.
    Frames(1, kFrame);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), UIListHelper::AnimatedPosition(stoppedAt, 1.0f, kFrame), 1e-5f);
    Settle();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(UIListHelperTest, ClearingTheMapStopsEveryEarlierScroll) {
    ScrollRect* first = List(10);
    ScrollRect* second = List(10);
    UIListHelper::ScrollToIndex(9, first, nullptr);
    UIListHelper::ScrollToIndex(9, second, nullptr);
    Frames(2, kFrame);
    // Both lists are caught in mid-scroll, so any step taken after the clearing would move them
    // off these values.
    const float a = first->VerticalNormalizedPosition();
    const float b = second->VerticalNormalizedPosition();
    UIListHelper::ClearScrollCtsMap();
    Settle();
    EXPECT_FLOAT_EQ(first->VerticalNormalizedPosition(), a);
    EXPECT_FLOAT_EQ(second->VerticalNormalizedPosition(), b);
    // Requests after the clearing work as before.
    UIListHelper::ScrollToIndex(9, first, nullptr);
    Settle();
    EXPECT_FLOAT_EQ(first->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(UIListHelperTest, TheCallersTokenAndTheListsDestructionStopTheScroll) {
    ScrollRect* scroll = List(10);
    CancellationTokenSource caller;
    UIListHelper::ScrollToIndex(9, scroll, nullptr, caller.Token());
    Frames(2, kFrame);
    const float stoppedAt = scroll->VerticalNormalizedPosition();
    // Cancelling leaves the list where it is; it neither jumps to the target nor returns to the
    // start.
    caller.Cancel();
    Settle();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), stoppedAt);

    ScrollRect* doomed = List(10);
    UIListHelper::ScrollToIndex(9, doomed, nullptr);
    Frames(2, kFrame);
    // The scroll is only two frames old, so the list goes away while its animation is still
    // running.
    GameObject::Destroy(&doomed->GetGameObject());
    Settle();  // no step touches the destroyed list
    // This list's previous scroll was cancelled by its caller, so the request also shows that a
    // cancelled scroll does not block a new one.
    UIListHelper::ScrollToIndex(9, scroll, nullptr);  // prunes it from the map
    Settle();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace game::testing
