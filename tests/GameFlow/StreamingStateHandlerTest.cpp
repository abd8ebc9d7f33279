/*
 * Drives the streaming state through the flow manager and checks that it ends in Main every time:
 * with a result after a good stream, and without one when the settings cannot stream or the stream
 * fails. The hook that would show the result is replaced by one that records it, so the list of
 * results tells whether a result was to be shown. The handler recorded for Main keeps what it was
 * entered with, which the tests read for the previous state and the fade.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "GameFlow/StateHandlers/StreamingStateHandler.h"
#include "StreamingTestSupport.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelTemplate.h"

namespace game::testing {
namespace {

// The streaming state entered through the flow, as the set-up screen enters it.
class StreamingStateTest : public StreamingFixture {
protected:
    void SetUp() override {
        StreamingFixture::SetUp();
        StartGame();
        Flow().RegisterHandler(std::make_shared<StreamingStateHandler>());
        main = Handler(GameState::Main);
        // Set after the base SetUp, because that resets the hooks and would wipe this one.
        StreamingStageHooks::Current().ShowResultAsync =
            [this](std::shared_ptr<StreamingFinalResult> shown, platform::CancellationToken) -> platform::Task<> {
            results.push_back(shown);
            co_return;
        };
    }
    // Enters the state and steps until the flow has gone back to Main.
    bool Stream(std::shared_ptr<StreamingSettingData> settings) {
        bool finished = false;
        // The coroutine gets what it needs as parameters instead of captures. The lambda object is
        // gone at the end of this statement, while the suspended coroutine still needs the values
        // kept in its own frame.
        platform::Forget([](GameFlowManager& flow, std::shared_ptr<StreamingSettingData> s, bool& f) -> platform::Task<> {
            co_await flow.GoToStreamingAsync(std::move(s), platform::CancellationToken{});
            f = true;
        }(Flow(), std::move(settings), finished));
        return StepUntil([&] { return finished; }, 120);
    }

    std::shared_ptr<RecordingHandler> main;
    std::vector<std::shared_ptr<StreamingFinalResult>> results;
};

TEST_F(StreamingStateTest, AStreamShowsItsResultThenReturnsToMainUnderTheGlobalFade) {
    const int money = Item(ItemName::Item_Money);
    ASSERT_TRUE(Stream(Settings(StreamingStyle::Game)));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GE(results[0]->TotalTime, 30.0f);
    EXPECT_EQ(results[0]->Settings->Style, StreamingStyle::Game);
    EXPECT_EQ(Flow().CurrentState(), GameState::Main);
    ASSERT_TRUE(main->entered);
    EXPECT_EQ(main->entered->PreviousState, GameState::Streaming);
    EXPECT_EQ(main->entered->TransitionConfig->FadeLayer, FadeLayer::Global);
    // The 100 is the money cost of the one policy the fixture installs, so it also shows that a
    // stream is charged once.
    EXPECT_EQ(Item(ItemName::Item_Money), money - 100);
}

TEST_F(StreamingStateTest, SettingsThatCannotStreamGoStraightBackToMainAndCostNothing) {
    auto blank = Settings();
    blank->Title = "   ";
    auto noStyle = Settings();
    noStyle->Style = StreamingStyle::None;
    // Covers a null pointer, a title of spaces only and a style of None. The null is spelled with
    // its full type because the elements of a braced list must share one type.
    for (const auto& settings : {std::shared_ptr<StreamingSettingData>(), blank, noStyle}) {
        const int power = Item(ItemName::Item_Power);
        // Cleared in each round, so that the check after the stream proves a new entry into Main
        // and not one left from the round before.
        main->entered.reset();
        ASSERT_TRUE(Stream(settings));
        EXPECT_EQ(Flow().CurrentState(), GameState::Main);
        ASSERT_TRUE(main->entered);
        EXPECT_EQ(main->entered->PreviousState, GameState::Streaming);
        EXPECT_EQ(Item(ItemName::Item_Power), power);
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(StreamingStateTest, AFailedStreamStillReturnsToMainWithoutAResultScreen) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"panel missing",
         [] {
             // Registers a template whose builder adds nothing to the object, so the streaming
             // panel comes up without its view.
             PanelTemplate::Register(PanelCatalog::TemplateAddress(StreamingPanelHandler::PanelName), "Broken",
                                     [](platform::GameObject&) {});
         }},
        {"stage error",
         [] {
             StreamingStageHooks::Current().PlayIntroSequenceAsync = [](platform::CancellationToken) -> platform::Task<> {
                 // The co_return below is not reached, but it makes the lambda a coroutine, so the
                 // exception travels through the returned task and not out of the call itself.
                 throw std::runtime_error("no stage");
                 co_return;
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        main->entered.reset();
        ASSERT_TRUE(Stream(Settings()));
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(Flow().CurrentState(), GameState::Main);
        ASSERT_TRUE(main->entered);
        EXPECT_EQ(main->entered->TransitionConfig->FadeLayer, FadeLayer::Global);
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(StreamingPanelHandler::PanelName));
        // A failed stream must leave the world clock running, or the game would stand still back
        // in Main.
        EXPECT_TRUE(State().IsWorldTimeRunning().Value());
    }
}

}  // namespace
}  // namespace game::testing
