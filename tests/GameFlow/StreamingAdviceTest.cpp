/*
 * Drives the advice offer that halts a stream: the texts of its choices, what they cost, the bonus
 * and buff they bring, and how an event is found. The fixture loads one Talk event and unlocks it,
 * and the tests step the stream until the panel can be pressed. Costs are then read from the
 * player's items and from the stream's model, and bonuses from the model's score popups. Two tests
 * need no stream: one hands an event straight to StreamingAdviceEvents, the other looks events up
 * in a plain list.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/EventData.h"
#include "Platform/UI/Text.h"
#include "StreamingTestSupport.h"
#include "GameFlow/SubPanelHandlers/StreamingFanComments.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game::testing {
namespace {

// A Talk stream whose 10 s offer is a Talk event with a dear choice (30 power, 3 to 3 mental of
// the stream's own, x1.5 at certain success), a cheap one, and one nobody can pay.
class StreamingAdviceTest : public StreamingFixture {
protected:
    void SetUp() override {
        StreamingFixture::SetUp();
        platform::LocalizationService::Instance().WaitForInitialization();
        // The tests compare English texts, so the locale is fixed once the service is ready.
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        // Lowest and highest are the same, so the cost is exact: the stream's mental goes from 80
        // to 77.
        _data.MentalRanges.push_back({MentalCostKey::MentalCost_Advice_01, "", 3, 3});
        // More than the player's mental left by 10 s, within the stream's own.
        _data.MentalRanges.push_back({MentalCostKey::MentalCost_Advice_02, "", 80, 80});
        // The tests pick choices by index: 0 costs 30 power and 3 mental, 1 costs 80 mental and no
        // power, and 2 asks for 999999, which is out of reach.
        AdviceEventData talk = TestMasterData::TalkAdvice({{"advice02_choice1", 30, MentalCostKey::MentalCost_Advice_01, 0, 1.5f, 1.0f, 0.9f, 0.0f},
                        {"advice02_choice2", 0, MentalCostKey::MentalCost_Advice_02, 0, 1.2f, 1.0f, 1.0f, 0.0f},
                        {"advice02_choice2", 0, MentalCostKey::None, 999999, 2.0f, 1.0f, 1.0f, 0.0f}}, 3);
        // The only event in the data, so a Talk stream has just this one to offer.
        _data.AdviceEvents = {talk};
        StartGame();
        // The unlock belongs to the running game, so it follows StartGame. Another StartGame drops
        // it, which one test below relies on.
        System().UnlockAdviceEventEarly();
    }
    // Null while no offer is open. The tests use this as the sign that the panel has closed, so a
    // pointer kept from before must not be used after that.
    AdviceChoicePanelView* Panel() const {
        return PanelManager::Instance()->GetPanel<AdviceChoicePanelView>(StreamingAdviceEvents::AdvicePanelName);
    }
    static void Press(CustomButtonView* button) {
        platform::BaseEventData data;
        // Submitting goes through the button itself, so a button that is not interactable refuses
        // the press just as it would for the player.
        button->GetCustomButton()->OnSubmit(data);
    }
    // Steps to the offer and answers whether the panel came up.
    bool ToTheOffer() {
        // The panel can exist before it is ready: the skip button must accept presses and the
        // first choice must have its text.
        return StepUntil([&] { return Panel() && Panel()->SkipButton()->GetCustomButton()->IsInteractable() &&
                                      !Panel()->ChoiceButton(0)->Text().empty(); }, 30);
    }
};

// Checks the two formatters directly with made-up choices; no stream is begun.
TEST_F(StreamingAdviceTest, ChoiceTextsGroupTheirFiguresAndShowEachMultiplierInFull) {
    AdviceEventData fanEvent;
    fanEvent.TargetStyle = StreamingStyle::Talk;
    const struct {
        int power;
        float success;
        const char* cost;
        const char* effect;
    } cases[] = {
        {1200, 1.5f, "1,200", "1.5"},
        {30, 1.125f, "30", "1.125"},
        {0, 2.0f, nullptr, "2"},
        {5, 1.1f, "5", "1.1"},
    };
    for (const auto& c : cases) {
        AdviceChoiceData choice{"advice02_choice1", c.power, MentalCostKey::None, 0, c.success, 1.0f, 1.0f, 0.0f};
        const std::optional<std::string> cost = StreamingAdviceEvents::FormatChoiceCost(choice);
        // No cost in the table means no text at all, not a "0": the choice asks for no power,
        // mental or money.
        if (c.cost) {
            ASSERT_TRUE(cost.has_value()) << c.power;
            // The leading space ties the match to the start of the figure, so "30" is not found at
            // the end of "1,230".
            EXPECT_NE(cost->find(std::string(" ") + c.cost), std::string::npos) << *cost;
        } else {
            EXPECT_FALSE(cost.has_value());
        }
        const std::string text = StreamingAdviceEvents::FormatChoiceDescription(choice, fanEvent, true, true);
        EXPECT_NE(text.find(c.effect), std::string::npos) << text;
        // Catches a padded multiplier: "1.5" must not turn up as "1.50".
        EXPECT_EQ(text.find(std::string(c.effect) + "0"), std::string::npos) << text;
        ASSERT_FALSE(text.empty());
        // isspace is undefined for negative values, which a char of a multi-byte text can have,
        // hence the cast. back() needs a text that is not empty, which the line above asserts.
        EXPECT_FALSE(std::isspace(static_cast<unsigned char>(text.back()))) << text;
    }
}

TEST_F(StreamingAdviceTest, AnAdviceRefusedCostsNothingAndTheStreamGoesOn) {
    Begin(Settings(StreamingStyle::Talk));
    StreamingModel& model = Started();
    // Taken before the offer, so that any power the offer itself cost would show.
    const int power = Item(ItemName::Item_Power);
    ASSERT_TRUE(ToTheOffer());
    AdviceChoicePanelView* panel = Panel();
    EXPECT_EQ(panel->ManagerText()->GetText(), "Pick up the comments and run with them.");
    // The choice nobody can pay for cannot be taken; its description says so.
    EXPECT_TRUE(panel->ChoiceButton(0)->GetCustomButton()->IsInteractable());
    // The player has less mental than the 80 this choice costs, yet it can be taken. The cost is
    // therefore held against the stream's own mental, which is exactly 80.
    EXPECT_LT(Item(ItemName::Item_Mental), 80);
    EXPECT_TRUE(panel->ChoiceButton(1)->GetCustomButton()->IsInteractable());
    EXPECT_FALSE(panel->ChoiceButton(2)->GetCustomButton()->IsInteractable());
    EXPECT_NE(panel->DescriptionText(2)->GetText().find("#FF4444"), std::string::npos);
    // Stream time stands still while the offer is open.
    const float frozen = model.StreamingTime().Value();
    Frames(120);
    // Compared without a tolerance: after 120 frames not even a rounding's worth of time may have
    // been added.
    EXPECT_EQ(model.StreamingTime().Value(), frozen);
    Press(panel->SkipButton());
    ASSERT_TRUE(StepUntil([&] { return Panel() == nullptr; }, 5));
    EXPECT_EQ(Item(ItemName::Item_Power), power);
    EXPECT_EQ(model.Mental().Value(), 80);
    EXPECT_FALSE(model.IsAdviceBuffActive());
    ASSERT_TRUE(StepToEnd());
    // The stream still delivers its result after the refusal.
    EXPECT_TRUE(result);
}

TEST_F(StreamingAdviceTest, AnAdviceTakenIsPaidOnceAndItsBonusIsTheOneShown) {
    Begin(Settings(StreamingStyle::Talk));
    StreamingModel& model = Started();
    const int power = Item(ItemName::Item_Power);
    ASSERT_TRUE(ToTheOffer());
    AdviceChoicePanelView* panel = Panel();
    Press(panel->ChoiceButton(2));  // refused: it cannot be paid for
    Frames(2);
    // Had the press been accepted, the panel would have moved on from the choice page.
    EXPECT_EQ(panel->CurrentPage(), AdviceChoicePanelView::Page::Choice);
    int applied = 0;
    // Subscribed before the choice is pressed, so no part of the bonus is missed. The subscription
    // is held until the test ends, because the bonus is summed over the rest of the stream.
    auto bonus = model.OnScorePopup().Subscribe([&](const ScorePopupData& p) {
        if (p.IsAdviceBonus && p.StatusType == StreamStatus::Status_Talk) applied += p.Value;
    });
    Press(panel->ChoiceButton(0));
    // The outcome is revealed step by step; the message comes last.
    ASSERT_TRUE(StepUntil([&] { return !panel->ResultMessageText()->GetText().empty(); }, 15));
    EXPECT_EQ(panel->CurrentPage(), AdviceChoicePanelView::Page::Result);
    // The stream's own mental paid the 3, the player's power the 30.
    EXPECT_EQ(model.Mental().Value(), 77);
    EXPECT_EQ(Item(ItemName::Item_Power), power - 30);
    // Kept as text, since the panel is gone by the time it is compared with what was added.
    const std::string shown = panel->ResultValueText()->GetText();
    // Half of the Talk score at that moment, for x1.5.
    const int expected = static_cast<int>(std::nearbyint(0.5f * static_cast<float>(model.Score().Value()->Talk)));
    // nearbyint rounds halves to the even neighbour by default: a Talk score of 101 gives 50.5 and
    // shows "+50", while 103 gives 51.5 and shows "+52".
    EXPECT_EQ(shown, "+" + std::to_string(expected));
    EXPECT_EQ(panel->ResultMessageText()->GetText(), "The chat is buzzing!");
    ASSERT_TRUE(StepUntil([&] { return Panel() == nullptr; }, 5));
    EXPECT_TRUE(model.IsAdviceBuffActive());
    EXPECT_TRUE(model.IsAdviceBuffSuccess());
    ASSERT_TRUE(StepToEnd());
    ASSERT_TRUE(result);
    // The bonus shown is the bonus added, although more points landed while the result was up.
    EXPECT_EQ(applied, std::stoi(shown.substr(1)));
}

TEST_F(StreamingAdviceTest, WhileTheBuffRunsTheCrowdsPopupsLandScaledByIt) {
    Begin(Settings(StreamingStyle::Talk));
    // The model is taken before Started(), so that the subscription below sees the popups from the
    // first one on and the sum can match the final total.
    StreamingModel& model = *handler->Model();
    // What each popup should add: x1.5 for the crowd's while the buff runs, never for a bonus.
    std::int64_t expected = 0;
    int scaled = 0;
    auto watch = model.OnScorePopup().Subscribe([&](const ScorePopupData& p) {
        const bool buffed = model.IsAdviceBuffActive() && !p.IsAdviceBonus && !p.IsFromSkillCard;
        // Each popup is rounded by itself. Two popups of 1 count 2 each and make 4, where scaling
        // their sum would make only 3.
        expected += buffed ? static_cast<std::int64_t>(std::nearbyint(1.5f * static_cast<float>(p.Value))) : p.Value;
        if (buffed && p.Value > 0) ++scaled;
    });
    Started();
    ASSERT_TRUE(ToTheOffer());
    Press(Panel()->ChoiceButton(0));
    ASSERT_TRUE(StepUntil([&] { return Panel() == nullptr; }, 15));
    ASSERT_TRUE(model.IsAdviceBuffActive());
    EXPECT_EQ(handler->Model()->AdviceBuffScoreMultiplier(), 1.5f);
    ASSERT_TRUE(StepToEnd());
    ASSERT_TRUE(result);
    // Without a popup that was really scaled, the totals would agree without saying anything about
    // the buff.
    EXPECT_GT(scaled, 0);
    EXPECT_EQ(result->FinalScore->Total(), expected);
}

TEST_F(StreamingAdviceTest, NoOfferWithoutItsUnlockOrForAStyleWithoutAnEvent) {
    // The two ways to get no offer: the game style has the unlock but no event of its own in the
    // data, while the talk style has its event but not the unlock.
    for (StreamingStyle style : {StreamingStyle::Game, StreamingStyle::Talk}) {
        StartGame();
        if (style == StreamingStyle::Game) System().UnlockAdviceEventEarly();
        // Still set from the first pass, done would end the loop below before the second stream
        // had run.
        done = false;
        Begin(Settings(style));
        Started();
        bool offered = false;
        while (!done) {
            Frames(1);
            // Looked at on every frame up to the end, since an offer could come at any time and be
            // gone again.
            offered = offered || Panel() != nullptr;
        }
        EXPECT_FALSE(offered) << EnumUtility::ToString(style);
        EXPECT_TRUE(result);
    }
}

// The load refuses an event without choices; one that is offered all the same (made here after
// the load) is passed over at once, without a panel.
TEST_F(StreamingAdviceTest, AnEventWithoutChoicesIsPassedOverWithoutAPanel) {
    StreamingFanComments comments(random);
    StreamingAdviceEvents advice(random, comments);
    // A copy of a loaded event, so only its choices differ from one that would be shown.
    AdviceEventData empty = GameStore::Instance()->Static->AdviceEventDataList().front();
    empty.Choices.clear();
    bool shown = false;
    bool over = false;
    // Run as a task so that frames can be stepped meanwhile: one that opened a panel and waited
    // for an answer would leave over false after 30 frames.
    platform::Forget([](StreamingAdviceEvents& events, AdviceEventData event, bool& finished) -> platform::Task<> {
        co_await events.ShowAdviceEventAsync(std::move(event), {});
        finished = true;
    }(advice, empty, over));
    for (int i = 0; i < 30 && !over; ++i) {
        Frames(1);
        shown = shown || Panel() != nullptr;
    }
    EXPECT_TRUE(over) << "it returned at once";
    EXPECT_FALSE(shown);
}

TEST(StreamingAdviceFinder, EventsAreFoundByTimingConditionAndStyle) {
    // The text key serves as the event's name, which lets the checks below tell which one was
    // found.
    auto event = [](AdviceEventTiming t, AdviceEventConditionType c, StreamingStyle s, const char* key) {
        AdviceEventData e;
        e.Timing = t;
        e.ConditionType = c;
        e.TargetStyle = s;
        e.ManagerTextKey = key;
        return e;
    };
    using T = AdviceEventTiming;
    using C = AdviceEventConditionType;
    const std::vector<AdviceEventData> list = {
        event(T::EarlyToMiddle, C::Normal, StreamingStyle::Voice, "voice"),
        event(T::EarlyToMiddle, C::ScriptPolicy, StreamingStyle::None, "script"),
        event(T::MiddleToLate, C::AfterEp01, StreamingStyle::None, "ep01"),
        event(T::MiddleToLate, C::AfterEp13, StreamingStyle::None, "ep13"),
        event(T::MiddleToLate, C::AfterEp17, StreamingStyle::None, "ep17"),
    };
    // The finders answer null when nothing fits; "none" stands for that here.
    auto key = [](const AdviceEventData* e) { return e ? e->ManagerTextKey : std::string("none"); };
    EXPECT_EQ(key(StreamingAdviceEvents::FindEarlyToMiddleAdviceEvent(list, StreamingStyle::Voice, false)), "voice");
    // With the script policy its event wins, although the voice event also fits the style.
    EXPECT_EQ(key(StreamingAdviceEvents::FindEarlyToMiddleAdviceEvent(list, StreamingStyle::Voice, true)), "script");
    EXPECT_EQ(key(StreamingAdviceEvents::FindEarlyToMiddleAdviceEvent(list, StreamingStyle::Game, false)), "none");
    // Ep15 has no event of its own and finds none; it does not fall back to that of Ep13.
    const std::pair<StoryEpisodeKey, const char*> late[] = {{StoryEpisodeKey::Ep01, "ep01"}, {StoryEpisodeKey::Ep13, "ep13"},
                                                           {StoryEpisodeKey::Ep15, "none"}, {StoryEpisodeKey::Ep17, "ep17"}};
    for (const auto& [episode, expected] : late)
        EXPECT_EQ(key(StreamingAdviceEvents::FindMiddleToLateAdviceEvent(list, episode)), expected);
    AdviceEventData texts;
    texts.SuccessTextKeyEp1 = "a";
    texts.SuccessTextKeyEp13 = "b";
    // Unlike the events, the texts do carry over: with keys for Ep1 and Ep13 alone, Ep15 and Ep17
    // both get the text of Ep13.
    EXPECT_EQ(StreamingAdviceEvents::GetSuccessTextKey(texts, StoryEpisodeKey::Ep01), "a");
    EXPECT_EQ(StreamingAdviceEvents::GetSuccessTextKey(texts, StoryEpisodeKey::Ep15), "b");
    EXPECT_EQ(StreamingAdviceEvents::GetSuccessTextKey(texts, StoryEpisodeKey::Ep17), "b");
}

}  // namespace
}  // namespace game::testing
