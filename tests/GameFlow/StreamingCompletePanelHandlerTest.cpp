/*
 * Takes the result panel from its reveal to the payout with a made-up stream and checks that the
 * rewards are paid once and at the right moment. Show notes the fans and money, starts ShowAsync
 * and steps until the panel is up or the run has ended. The panel has one button: pressed during
 * the reveal it skips to the final values, pressed afterwards it closes the panel and pays. The
 * archive entry is written at the start, so the tests can tell storing from paying. A panel that
 * cannot be made, a cancelled run and the next stream's set-up are covered too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFlow/GameBGMManager.h"
#include "GameFlow/SubPanelHandlers/StreamingCompletePanelHandler.h"
#include "Platform/UI/Text.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Streaming/StreamingStageHooks.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/StreamingCompletePanel/StreamingCompleteModel.h"
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelView.h"
#include "UIParts/StreamingPanel/StreamingFinalResult.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/StreamingArchiveItemView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingPageView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/StreamerRankingItemView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamSetupTestSupport.h"

namespace game::testing {
namespace {

// Counted to tell a payout the player saw, which plays it once, from one made without a panel,
// which is silent.
constexpr const char* RewardSound = "Audio/SE/SE_Common_RewardGet";

// A finished game stream of rank B: 1,200 peak viewers, two hyper chats worth 300.
StreamingFinalResult GameStream() {
    StreamingFinalResult result;
    result.Settings = std::make_shared<StreamingSettingData>();
    result.Settings->Title = "Ruvi's Stream #1";
    result.Settings->Style = StreamingStyle::Game;
    result.Settings->Category = StreamingCategory::Game01;
    result.MaxViewerCount = 1200;
    result.FinalRank = StreamingRank::B;
    // The second figure is the voice score, the third the game score and the fourth the talk
    // score. The skip test relies on 650, 400 and 200 being drawn in three different colours.
    result.FinalScore = std::make_shared<const StreamingScoreData>(StreamingScoreData{100, 200, 650, 400});
    result.HyperChatCount = 2;
    // The sum of both hyper chats, not the price of one: it adds 300 to the payout, not 600.
    result.HyperChatTotalAmount = 300;
    return result;
}

class StreamingCompletePanelHandlerTest : public StreamScreenFixture {
protected:
    void TearDown() override {
        // The running task uses the handler, so it is cancelled and given a few frames to wind up
        // before the handler is destroyed.
        cts.Cancel();
        Frames(5);
        handler.reset();
        // The hooks are static and would outlast the test along with the locals they refer to.
        StreamingCompletePanelHandler::ClearWorldHooks();
        StreamScreenFixture::TearDown();
    }
    void Show(StreamingFinalResult result = GameStream()) {
        // Noted before the handler exists, so that anything it pays, however early, shows as a
        // difference.
        fansBefore = Count(ItemName::Item_Fans);
        moneyBefore = Count(ItemName::Item_Money);
        handler = std::make_unique<StreamingCompletePanelHandler>(&random);
        running = std::make_unique<Running<bool>>(Start(handler->ShowAsync(std::move(result), cts.Token())));
        // A run that cannot prepare its panel never animates or becomes active, so its end has to
        // stop the wait as well.
        FramesUntil([&] { return handler->IsAnimating() || handler->IsActive() || running->Done(); }, 120);
    }
    StreamingCompletePanelView* View() { return handler->View(); }
    void PressClose() { Click(View()->CloseButton()->GetGameObject()); }
    std::string CloseLabel() { return View()->CloseButton()->GetGameObject().GetComponent<CustomButtonView>()->Text(); }
    bool Ended() {
        // Up to 240 frames for the close to play out; a run still going after that makes the
        // answer false.
        FramesUntil([&] { return running->Done(); }, 240);
        return running->Done();
    }
    std::size_t Archived() { return storage->GetSystemStorage()->GetStreamingArchives().size(); }
    // The fans and money the result's record says the stream earned.
    int FanGain() const { return record->FanGain; }
    // The payout has three parts. The panel shows the first two as one sum and the hyper chats
    // apart, so both have to be counted here.
    int MoneyGain() const { return record->MoneyGain + record->BonusEarnings + record->HyperChatTotalAmount; }
    // Shares ownership of the record, so the expected rewards can still be worked out after the
    // panel has closed. It needs the handler's model, hence a call after Show.
    void KeepRecord() { record = handler->Model()->Result().Value(); }

    platform::CancellationTokenSource cts;
    std::unique_ptr<StreamingCompletePanelHandler> handler;
    std::unique_ptr<Running<bool>> running;
    std::shared_ptr<const StreamingResultData> record;
    int fansBefore = 0, moneyBefore = 0;
};

TEST_F(StreamingCompletePanelHandlerTest, TheRevealRunsThenCloseAppliesTheRewardsOnceAndReturnsTheMusic) {
    NewGame();
    int residentsShown = 0, cursorsShown = 0, audienceEnded = 0;
    // The three steps in order: ending the audience, showing the residents, showing the cursors.
    // They are in place before Show starts the run.
    StreamingCompletePanelHandler::SetWorldHooks(
        {[&]() -> platform::Task<> {
             ++audienceEnded;
             co_return;
         },
         [&] { ++residentsShown; }, [&] { ++cursorsShown; }});
    Show();
    KeepRecord();
    ASSERT_NE(record, nullptr);
    // The archive entry is stored before anything is shown; the rewards wait for the close.
    EXPECT_EQ(Archived(), 1u);
    // The label tells what a press would do now: skip the reveal, not close the panel.
    EXPECT_EQ(CloseLabel(), "Skip");
    // Nothing is pressed here, so the reveal has to reach its end by itself.
    FramesUntil([&] { return !handler->IsAnimating(); }, 1200);
    ASSERT_TRUE(handler->IsActive());
    EXPECT_EQ(CloseLabel(), "Close");
    // Even with everything on show nothing has been paid; that waits for the press.
    EXPECT_EQ(Count(ItemName::Item_Fans), fansBefore);
    EXPECT_EQ(View()->GetParts().viewerCount->GetText(), "1,200");
    EXPECT_EQ(View()->GetParts().moneyGain->GetText(),
              StreamingCompletePanelView::MoneyGainText(record->MoneyGain + record->BonusEarnings, 300));

    PressClose();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(*running->error, nullptr);
    EXPECT_EQ(Count(ItemName::Item_Fans), fansBefore + FanGain());
    EXPECT_EQ(Count(ItemName::Item_Money), moneyBefore + MoneyGain());
    EXPECT_EQ(PlayedCount(RewardSound), 1);
    EXPECT_EQ(GameBGMManager::Instance().CurrentBGMPath(), std::optional<std::string>("Audio/BGM/BGM_Main"));
    // Once each, compared together; the order in which the steps ran is not checked.
    EXPECT_EQ((std::array{audienceEnded, residentsShown, cursorsShown}), (std::array{1, 1, 1}));
    EXPECT_FALSE(manager->HasPanel("StreamingCompletePanel"));
    // The close must not store the stream a second time.
    EXPECT_EQ(Archived(), 1u);
}

// The game's start-up installs the close's world steps: the crowd before the venue is sent away
// and the residents come back, through the stream's own hooks as they stand at the close.
TEST_F(StreamingCompletePanelHandlerTest, TheGamesOwnCloseSendsTheCrowdAwayAndBringsTheWorldBack) {
    // Counts only the clearing; the other calls are accepted and do nothing.
    struct Crowd : IStreamingAudience {
        int cleared = 0;
        platform::Task<> StartStreamingAsync(platform::CancellationToken) override { co_return; }
        void UpdateViewerCount(int, StreamingRank) override {}
        void ClearAllAudience() override { ++cleared; }
    };
    NewGame();
    auto crowd = std::make_shared<Crowd>();
    std::vector<bool> extras;
    StreamingStageHooks& stage = StreamingStageHooks::Current();
    // Set after NewGame, and SetWorldHooks is not called here, so the steps that run at the close
    // are the start-up's own.
    stage.Audience = [crowd] { return crowd; };
    stage.SetWorldExtrasVisible = [&](bool visible) { extras.push_back(visible); };
    Show();
    FramesUntil([&] { return handler->IsActive(); }, 1200);
    // The crowd stays while the result is being read.
    EXPECT_EQ(crowd->cleared, 0);
    PressClose();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(*running->error, nullptr);
    EXPECT_EQ(crowd->cleared, 1);
    // One call, with true: the extras are shown once and never hidden along the way.
    EXPECT_EQ(extras, std::vector<bool>{true});
    // The hooks are shared and hold a reference to extras, so they are reset before it goes out of
    // scope.
    StreamingStageHooks::Reset();
}

TEST_F(StreamingCompletePanelHandlerTest, ASkipShowsTheFinalValuesAndOnlyTheSecondPressPaysOut) {
    NewGame();
    Show();
    KeepRecord();
    Frames(10);  // inside the viewer count-up
    ASSERT_TRUE(handler->IsAnimating());
    PressClose();
    // The limit is 120 frames here against 1200 for the full reveal, so a press that skipped
    // nothing is likely to be noticed.
    FramesUntil([&] { return !handler->IsAnimating(); }, 120);
    ASSERT_TRUE(handler->IsActive());
    EXPECT_EQ(CloseLabel(), "Close");
    const StreamingCompletePanelView::Parts& parts = View()->GetParts();
    EXPECT_EQ(parts.viewerCount->GetText(), "1,200");
    EXPECT_EQ(parts.scoreGame->GetText(), "650");
    EXPECT_EQ(parts.scoreGame->GetColor(), StreamingCompletePanelView::HighColor);
    EXPECT_TRUE(parts.scoreGame->Bold());
    EXPECT_EQ(parts.scoreTalk->GetColor(), StreamingCompletePanelView::MediumColor) << "400 on the talk score";
    EXPECT_EQ(parts.scoreVoice->GetColor(), (platform::Color{1, 1, 1, 1})) << "200 on the voice score";
    // The unlocked category's notice is shown at once.
    ASSERT_TRUE(record->UnlockedContent.has_value());
    EXPECT_TRUE(parts.notice->GetGameObject().ActiveSelf());
    // The skip was a press on the same button, and it has paid nothing.
    EXPECT_EQ(Count(ItemName::Item_Fans), fansBefore);

    PressClose();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Count(ItemName::Item_Fans), fansBefore + FanGain());
    EXPECT_EQ(Count(ItemName::Item_Money), moneyBefore + MoneyGain());
    EXPECT_TRUE(handler->RewardsApplied());
}

// The player must not lose the rewards because the panel failed.
TEST_F(StreamingCompletePanelHandlerTest, AResultThatCannotBeShownStillPaysOutOnceWithItsArchiveEntry) {
    NewGame();
    // A template that makes no result view: the panel cannot be prepared.
    PanelTemplate::Register(PanelCatalog::TemplateAddress("StreamingCompletePanel"), "StreamingCompletePanel",
                            [](platform::GameObject&) {});
    Show();
    // Without a view there is nothing to press, so the run has to end and pay by itself.
    ASSERT_TRUE(Ended());
    EXPECT_EQ(*running->error, nullptr);
    EXPECT_EQ(Archived(), 1u);
    EXPECT_TRUE(handler->RewardsApplied());
    // No record is kept in this test, as there is no panel to wait on; the fans earned are read
    // from the archive entry.
    const auto& archive = storage->GetSystemStorage()->GetStreamingArchives().front();
    EXPECT_EQ(Count(ItemName::Item_Fans), fansBefore + archive.FanCount());
    EXPECT_GT(Count(ItemName::Item_Fans), fansBefore);
    EXPECT_GT(Count(ItemName::Item_Money), moneyBefore);
    EXPECT_EQ(PlayedCount(RewardSound), 0);
}

// Cancelling is not closing: unlike a panel that fails, it leaves the fans as they were.
TEST_F(StreamingCompletePanelHandlerTest, ACancelledRevealEndsCancelledAndPaysNothing) {
    NewGame();
    Show();
    Frames(5);
    cts.Cancel();
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(running->Canceled());
    EXPECT_FALSE(handler->RewardsApplied());
    EXPECT_EQ(Count(ItemName::Item_Fans), fansBefore);
    // The panel may take some frames to go away after the run has ended.
    Frames(30);
    EXPECT_FALSE(manager->HasPanel("StreamingCompletePanel"));
}

TEST_F(StreamingCompletePanelHandlerTest, TheNextSetUpShowsTheStreamInTheArchiveTheRankingAndTheNewCategory) {
    NewGame();
    Show();
    FramesUntil([&] { return handler->IsActive(); }, 1200);
    PressClose();
    ASSERT_TRUE(Ended());
    // The finished handler goes before the set-up opens, so what is shown next comes from the
    // storage and not from it.
    handler.reset();

    // The start callback does nothing, because no stream is started from this set-up.
    StreamingSettingPanelHandler setup([](std::shared_ptr<StreamingSettingData>) {}, &random);
    platform::CancellationTokenSource setupCts;
    auto open = Start(setup.ShowAsync(setupCts.Token()));
    FramesUntil([&] { return setup.IsActive(); }, 120);
    StreamingSettingPanelView* view = setup.View();
    ASSERT_NE(view, nullptr);

    // The stream is in the archive, and the next stream is number 2.
    ASSERT_EQ(view->ArchivePage()->Rows().size(), 1u);
    EXPECT_EQ(view->ArchivePage()->Rows()[0].Get()->TitleText()->GetText(), "Ruvi's Stream #1");
    // The proposed title counts on from the one archived stream.
    EXPECT_EQ(setup.Model()->CurrentSettings().Value()->Title, "Ruvi's Stream #2");
    // The player's row carries the fans she has now.
    const StreamerRankingItemView* player = nullptr;
    for (const auto& row : view->RankingPage()->Rows())
        if (row.Get() && row.Get()->Data().IsPlayer) player = row.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Data().FanCount, Count(ItemName::Item_Fans));
    // The row on the page and the stored ranking are checked separately, so a row that is right
    // only on screen does not pass.
    EXPECT_EQ(storage->GetStreamerRankingStorage()->PlayerFanCount(), Count(ItemName::Item_Fans));
    // The game category the stream unlocked is offered for the game style.
    setup.Model()->SetStyle(StreamingStyle::Game);
    // The page takes up the new style on the next frame.
    Frame();
    EXPECT_EQ(view->SettingsPage()->CategoryOptions(),
              (std::vector<StreamingCategory>{StreamingCategory::Game01, StreamingCategory::Game02}));
    // The set-up is still open; its task is cancelled and waited for, so that it does not outlive
    // the local handler it runs on.
    setupCts.Cancel();
    FramesUntil([&] { return open.Done(); }, 120);
}

}  // namespace
}  // namespace game::testing
