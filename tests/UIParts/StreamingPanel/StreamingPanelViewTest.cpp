/*
 * Drives a live StreamingPanelView through its setters and reads back what a player would see:
 * texts, fill amounts, colours, sibling order and active flags. Every test opens its own panel
 * through the fixture's panel manager before feeding it values. Most results are read straight
 * after the call; chat lines and the rank-up effect also need frames to pass, and skill cards an
 * awaited call. The selected locale lives outside the view in a shared service, so the order of
 * locale changes and writes matters where counts are formatted.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UIParts/StreamingPanel/FanCommentItemView.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

class StreamingPanelViewTest : public GamePanelFixture {
protected:
    // Waits until the panel is shown. EXPECT is used because gtest's ASSERT macros return without
    // a value and cannot stand in a function that returns a pointer, so callers repeat the null
    // check with ASSERT before they touch the view.
    StreamingPanelView* Open() {
        const std::string name = "StreamingPanel";
        auto* view = Await(manager->ShowPanelAsync<StreamingPanelView>(name, PanelCatalog::TemplateAddress(name),
                                                                       CanvasType::Main, false, {}));
        EXPECT_NE(view, nullptr);
        return view;
    }
    // The name goes into both the slot and its equipment, so the two agree whichever the view
    // reads. Passing BuildingName::None gives a slot without equipment.
    static StreamingEquipmentSlot Slot(BuildingName name) {
        StreamingEquipmentSlot slot;
        slot.Name = name;
        slot.Equipment.BuildingName = name;
        return slot;
    }
};

// Checks the clamping at both ends: 65.7 of 30 seconds still reads 01:05 while the bar stops at 1,
// and -2 gives 00:00 with an empty bar. Seconds are cut, not rounded, so 9.99 shows 00:09.
TEST_F(StreamingPanelViewTest, TheTimerShowsWholeSecondsAndRewritesOnlyWhenTheyChange) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    struct Case {
        float time;
        const char* text;
        float bar;
    } cases[] = {{0.0f, "00:00", 0.0f}, {9.99f, "00:09", 0.333f}, {65.7f, "01:05", 1.0f}, {-2.0f, "00:00", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        view->SetTimer(c.time, 30.0f);
        EXPECT_EQ(view->TimerText()->GetText(), c.text);
        EXPECT_NEAR(view->TimerProgressBar()->Value(), c.bar, 0.001f);
    }
    // 3.1 and 3.9 are both 00:03, so the second call must leave the write counter alone, yet the
    // bar still moves on to 0.13. Skipping the whole update when the text is unchanged would make
    // the bar jump once a second.
    view->SetTimer(3.1f, 30.0f);
    const int writes = view->TimerWrites();
    view->SetTimer(3.9f, 30.0f);
    EXPECT_EQ(view->TimerWrites(), writes);
    EXPECT_NEAR(view->TimerProgressBar()->Value(), 3.9f / 30.0f, 0.001f);
}

TEST_F(StreamingPanelViewTest, PersonCountsAreGroupedAndFollowTheLanguage) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // Runs before a locale is chosen here, so it relies on the fixture starting in a language
    // without a counter suffix.
    EXPECT_EQ(StreamingPanelView::FormatPersonCount(1234), "1,234");
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
    EXPECT_EQ(StreamingPanelView::FormatPersonCount(1234), "1,234人");
    EXPECT_EQ(StreamingPanelView::FormatPersonCount(0), "0人");
    // The first write puts 1 on screen; repeating it must not count as a write. The change to 0
    // then has to get through, so zero cannot be treated as "nothing to show".
    view->SetViewerCount(1);
    const int writes = view->ViewerWrites();
    view->SetViewerCount(1);
    EXPECT_EQ(view->ViewerWrites(), writes);
    view->SetViewerCount(0);
    EXPECT_EQ(view->ViewerCountText()->GetText(), "0人");
    view->SetEstimatedFanGain(1500);
    EXPECT_EQ(view->EstimatedFanGainText()->GetText(), "+1,500人");
    // A change of language is followed by the next write.
    platform::LocalizationService::Instance().SetSelectedLocale("en");
    // The number is the same 1500 as before and only the locale differs. A check that compared
    // just the number would skip this write and leave the Japanese suffix standing.
    view->SetEstimatedFanGain(1500);
    EXPECT_EQ(view->EstimatedFanGainText()->GetText(), "+1,500");
}

TEST_F(StreamingPanelViewTest, TheMentalGaugeFillsAndTakesTheColourOfItsBand) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // Pairs on both sides of each border: 70 and up is high, 30 to 69 medium, below 30 low.
    struct Case {
        int mental;
        platform::Color color;
    } cases[] = {{100, StreamingPanelView::MentalHighColor}, {70, StreamingPanelView::MentalHighColor},
                 {69, StreamingPanelView::MentalMediumColor}, {30, StreamingPanelView::MentalMediumColor},
                 {29, StreamingPanelView::MentalLowColor},   {0, StreamingPanelView::MentalLowColor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mental);
        // The maximum is 200 so that fill and band can be told apart: 70 fills only 0.35 of the
        // gauge but still takes the high colour, because the band follows the raw value and not
        // the share of the maximum.
        view->SetMentalGaugeImmediate(c.mental, 200);
        view->UpdateMentalGaugeColor(c.mental, false);
        EXPECT_NEAR(view->MentalGaugeFill()->FillAmount(), c.mental / 200.0f, 0.001f);
        EXPECT_TRUE(Pixels::Near(view->MentalGaugeFill()->GetColor(), c.color));
    }
}

TEST_F(StreamingPanelViewTest, TheChatKeepsFiveLinesNewestOnTopAndFreesThePlaceOfAFinishedOne) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // A type and price of 0 make an ordinary comment. Ten seconds is long enough that none of
    // these lines runs out during the test; only the hyper chat further down does.
    for (int i = 1; i <= 5; ++i) view->ShowFanComment("line " + std::to_string(i), 10.0f, {}, 0, 0);
    auto comments = view->ActiveComments();
    ASSERT_EQ(comments.size(), 5u);
    view->ShowFanComment("line 6", 10.0f, {}, 0, 0);
    comments = view->ActiveComments();
    ASSERT_EQ(comments.size(), 5u);
    EXPECT_EQ(comments.front()->TextElement()->GetText(), "line 2");
    EXPECT_EQ(comments.back()->TextElement()->GetText(), "line 6");
    // The newest stands first among its siblings.
    EXPECT_EQ(&comments.back()->GetGameObject(), comments.back()->GetGameObject().Parent()->Child(0));
    // A hyper chat carries its price.
    EXPECT_FALSE(comments.back()->HyperChatSection()->ActiveSelf()) << "a normal comment shows no price";
    view->ShowFanComment("thanks", 0.5f, {}, static_cast<int>(HyperChatType::Red), 12000);
    FanCommentItemView* hyper = view->ActiveComments().back();
    EXPECT_EQ(hyper->AmountElement()->GetText(), "12,000 G");
    ASSERT_TRUE(hyper->HyperChatSection()->ActiveSelf());
    // The price tag takes its tier's colour.
    EXPECT_EQ(hyper->HyperChatSection()->GetComponent<platform::Image>()->GetColor(), hyper->_redHyperChatTextBgColor);
    EXPECT_EQ(hyper->AmountElement()->GetColor(), hyper->_redHyperChatAmountTextColor);
    Frames(60);  // the hyper chat's half second is over
    EXPECT_EQ(view->ActiveComments().size(), 4u);
    view->ShowFanComment("line 8", 10.0f, {}, 0, 0);
    EXPECT_EQ(view->ActiveComments().size(), 5u);
    EXPECT_EQ(view->ActiveComments().front()->TextElement()->GetText(), "line 3");
    // A finished line serves the next one, without the price it had.
    EXPECT_EQ(view->ActiveComments().back(), hyper);
    // The item is reused rather than made anew, so whatever the hyper chat switched on has to be
    // switched off when an ordinary comment takes it over.
    EXPECT_FALSE(hyper->HyperChatSection()->ActiveSelf());
    view->ClearAllComments();
    EXPECT_TRUE(view->ActiveComments().empty());
    // Refilling after a clear must draw on the items already in the column. Were new ones made,
    // the child count checked below would grow past five.
    for (int i = 0; i < 5; ++i) view->ShowFanComment("again", 10.0f, {}, 0, 0);
    EXPECT_EQ(view->ActiveComments().size(), 5u);
    EXPECT_EQ(hyper->GetGameObject().Parent()->ChildCount(), 5u) << "the column never holds more lines than it shows";
}

// The three rejected indices cover separate cases: -1 lies before the list, 1 is a real slot
// holding None, and 2 is one past the end of the two slots. Each call must still complete, or
// Await would not return.
TEST_F(StreamingPanelViewTest, SkillCardsAreMadeOnlyForSlotsThatNameAnEquipment) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    view->SetSkillSlots({Slot(BuildingName::Building_HardwareShop), Slot(BuildingName::None)});
    for (int index : {-1, 1, 2}) {
        Await(view->PlaySkillActivationAsync(index, {}));
        EXPECT_EQ(view->SkillCardCount(), 0u) << index;
    }
    Await(view->PlaySkillActivationAsync(0, {}));
    EXPECT_EQ(view->SkillCardCount(), 1u);
    EXPECT_NE(view->GetLastSkillItemTransform(), nullptr);
    // A new stream's slots take the old cards away.
    view->SetSkillSlots({});
    EXPECT_EQ(view->GetLastSkillItemTransform(), nullptr);
}

TEST_F(StreamingPanelViewTest, ASkillCardWithoutAShippedThumbnailStillPlays) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // No thumbnail ships for the path tile.
    view->SetSkillSlots({Slot(BuildingName::Building_Path)});
    // The call is awaited inside the macro so that an exception raised at a later stage of the
    // activation is caught too, not just one thrown at the start.
    EXPECT_NO_THROW(Await(view->PlaySkillActivationAsync(0, {})));
    EXPECT_EQ(view->SkillCardCount(), 1u);
    EXPECT_NE(view->GetLastSkillItemTransform(), nullptr);
}

TEST_F(StreamingPanelViewTest, ScorePopupsLandOnTheScoreTextsAndRankIconsFollowTheRank) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // The map must hold the very rect of each score text, compared by address, so a popup aimed at
    // it follows the text wherever the layout puts it.
    const auto targets = view->GetScoreTargetRectTransforms();
    for (StreamStatus s : {StreamStatus::Status_Planning, StreamStatus::Status_Talk, StreamStatus::Status_Voice,
                           StreamStatus::Status_Gameplay}) {
        ASSERT_TRUE(targets.contains(s));
        EXPECT_EQ(targets.at(s), &platform::UIFactory::Rect(view->ScoreText(s)->GetGameObject()));
    }
    // The value 42 is no named rank and stands for bad data: the view falls back to the E icon
    // instead of building a path to a file that does not exist.
    struct Case {
        StreamingRank rank;
        const char* icon;
    } cases[] = {{StreamingRank::E, "rank_E_lg.png"}, {StreamingRank::A, "rank_A_lg.png"},
                 {StreamingRank::S, "rank_S_lg.png"}, {static_cast<StreamingRank>(42), "rank_E_lg.png"}};
    for (const Case& c : cases) {
        view->SetRank(c.rank);
        EXPECT_EQ(view->RankImage()->Sprite(), std::string("Assets/Project/UIParts/Common/Image/RankIcon/") + c.icon);
    }
    // The rank-up effect shows for three seconds.
    view->ShowRankUpEffect();
    EXPECT_TRUE(view->RankUpEffect()->ActiveSelf());
    // At 60 frames a second, 170 frames are about 2.83 seconds and 20 more make 3.17, so the two
    // checks close in on the three-second end from either side.
    Frames(170);
    EXPECT_TRUE(view->RankUpEffect()->ActiveSelf());
    Frames(20);
    EXPECT_FALSE(view->RankUpEffect()->ActiveSelf());
}

TEST_F(StreamingPanelViewTest, TheAdviceBarShowsTheRunningEffectAndHidesWithoutOne) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->AdviceBuffBar(), nullptr);
    EXPECT_FALSE(view->AdviceBuffBar()->ActiveSelf());
    // The arguments are whether an effect runs, whether the advice succeeded, and its multiplier.
    // With the first one false the bar hides whatever the others say.
    view->SetAdviceBuff(true, true, 1.5f);
    EXPECT_TRUE(view->AdviceBuffBar()->ActiveSelf());
    const std::string success = view->AdviceBuffText()->GetText();
    EXPECT_NE(success.find("x1.5"), std::string::npos) << success;
    EXPECT_EQ(view->AdviceBuffText()->GetColor(), StreamingPanelView::AdviceSuccessColor);
    view->SetAdviceBuff(true, false, 0.8f);
    EXPECT_NE(view->AdviceBuffText()->GetText().find("x0.8"), std::string::npos);
    EXPECT_NE(view->AdviceBuffText()->GetText(), success);
    EXPECT_EQ(view->AdviceBuffText()->GetColor(), StreamingPanelView::AdviceFailureColor);
    view->SetAdviceBuff(false, false, 1.0f);
    EXPECT_FALSE(view->AdviceBuffBar()->ActiveSelf());

    struct Case {
        float value;
        const char* text;
    };
    // Trailing zeros are dropped, so 2.0 reads x2, but 1.25 keeps both decimals. 1.1 has no exact
    // float value, and the rounding must hide that remainder.
    for (const Case c : {Case{1.5f, "x1.5"}, Case{1.1f, "x1.1"}, Case{2.0f, "x2"}, Case{0.8f, "x0.8"}, Case{1.25f, "x1.25"}})
        EXPECT_EQ(StreamingPanelView::FormatMultiplier(c.value), c.text);
}

TEST_F(StreamingPanelViewTest, BrokenEquipmentIsListedByNameOncePerBreak) {
    StreamingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->BrokenEquipmentLines().empty());
    // Takes a text key, not a finished name. The keys differ, and the list was empty before, so
    // two lines are expected.
    view->AddBrokenEquipment("Building_Telescope_name");
    view->AddBrokenEquipment("Building_Piano_name");
    const auto lines = view->BrokenEquipmentLines();
    ASSERT_EQ(lines.size(), 2u);
    for (platform::Text* line : lines) {
        EXPECT_EQ(line->GetText().find('X'), std::string::npos) << line->GetText();
        EXPECT_FALSE(line->GetText().empty());
    }
}

}  // namespace
}  // namespace game::testing
