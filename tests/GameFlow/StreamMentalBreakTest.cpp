#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/StateHandlers/StreamingStateHandler.h"
#include "GameFlow/SubPanelHandlers/StreamingAdviceEvents.h"
#include "GameFlow/SubPanelHandlers/MentalBreakPanelHandler.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/Async/Forget.h"
#include "Streaming/StreamingStageHooks.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::testing {
namespace {

// A stream entered from the main screen whose mental runs out on the stage: the stream shows the
// break itself, the player confirms it, and the main screen is entered again. With a futon in the
// office she sleeps the rest off in it, without one she rests at once; the break costs the same.
// Her own mental is either gone as she takes the stage, or still above 0 when an advice choice
// empties the stream's own mental (12 to start, 3 of it spent by the 10 s offer).
struct BreakCase {
    bool withBed;
    bool herMentalLeft;
};

class StreamMentalBreakTest : public MainScreenFixture, public ::testing::WithParamInterface<BreakCase> {
protected:
    void SetUp() override {
        data.Items = {{ItemName::Item_Money, "", 1000}, {ItemName::Item_Mental, "", HerMentalLeft() ? 12 : 80},
                      {ItemName::Item_Power, "", 500}, {ItemName::Item_Fans, "", 50},
                      {ItemName::Item_MaxMental, "", 100}};
        if (WithBed()) {
            data.AddOfficeFuton({3, 3, 0});
        }
        // The talk stream's 10 s offer: a choice that costs the stream all the mental it has.
        data.MentalRanges.push_back({MentalCostKey::MentalCost_Advice_02, "", 12, 12});
        AdviceEventData talk = TestMasterData::TalkAdvice({{"advice02_choice2", 0, MentalCostKey::MentalCost_Advice_02, 0, 1.2f, 1.0f, 1.0f, 0.0f}}, 3);
        data.AdviceEvents = {talk};
        MainScreenFixture::SetUp();
        if (HerMentalLeft()) System().UnlockAdviceEventEarly();
        GameFlowManager::Instance().RegisterHandler(std::make_shared<StreamingStateHandler>());
        StreamingStageHooks& hooks = StreamingStageHooks::Current();
        // She takes the stage; in the first case her mental gives out there: the stream starts with none.
        hooks.PlayIntroSequenceAsync = [this](platform::CancellationToken) -> platform::Task<> {
            RuviActionManager::Instance().StartStreaming();
            if (!HerMentalLeft())
                Items().SubtractItemCount(ItemName::Item_Mental, Items().GetItemCountRP(ItemName::Item_Mental).Value());
            co_return;
        };
        hooks.ShowResultAsync = [this](std::shared_ptr<StreamingFinalResult>, platform::CancellationToken) -> platform::Task<> {
            ++results;
            co_return;
        };
    }
    static bool WithBed() { return GetParam().withBed; }
    static bool HerMentalLeft() { return GetParam().herMentalLeft; }
    // In her bed, or resting where she stands when the office has none.
    static bool Rested() {
        const RuviActionManager& ruvi = RuviActionManager::Instance();
        return WithBed() ? ruvi.CurrentState().Value() == RuviActionState::DoingEquipmentAction && ruvi.IsMentalBreakResting()
                         : ruvi.CurrentState().Value() == RuviActionState::Resting;
    }

    MentalBreakPanelView* BreakPanel() {
        return PanelManager::Instance()->GetPanel<MentalBreakPanelView>("MentalBreakPanel");
    }
    AdviceChoicePanelView* AdvicePanel() {
        return PanelManager::Instance()->GetPanel<AdviceChoicePanelView>(StreamingAdviceEvents::AdvicePanelName);
    }
    // With her mental left, the player takes the offer that empties the stream's mental.
    void TakeTheDearAdvice() {
        if (!HerMentalLeft()) return;
        FramesUntil([&] {
            AdviceChoicePanelView* panel = AdvicePanel();
            return panel && panel->ChoiceButton(0)->GetCustomButton()->IsInteractable() &&
                   !panel->ChoiceButton(0)->Text().empty();
        }, 60 * 30);
        ASSERT_NE(AdvicePanel(), nullptr) << "the offer at 10 s";
        Frames(30);
        const int before = Items().GetItemCountRP(ItemName::Item_Mental).Value();
        ASSERT_GT(before, 0);
        Click(AdvicePanel()->ChoiceButton(0)->GetGameObject());
        // Her own mental is not what the advice costs: it is still above 0 when the stream breaks.
        EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Mental).Value(), before);
    }

    // Starts a talk stream from the main screen; `streamed` turns true once the flow is back.
    static void GoLive(bool& streamed) {
        auto settings = std::make_shared<StreamingSettingData>();
        settings->Title = "Late show";
        settings->Style = StreamingStyle::Talk;
        settings->Category = StreamingCategory::Talk01;
        platform::Forget([](std::shared_ptr<StreamingSettingData> s, bool& flag) -> platform::Task<> {
            co_await GameFlowManager::Instance().GoToStreamingAsync(std::move(s), platform::CancellationToken{});
            flag = true;
        }(settings, streamed));
    }

    int results = 0;
};

TEST_P(StreamMentalBreakTest, ABreakOnTheStageIsChargedOnceAndShownWithItsTrueFigures) {
    Enter();
    ASSERT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Main);
    bool streamed = false;
    GoLive(streamed);
    TakeTheDearAdvice();

    FramesUntil([&] { return BreakPanel() && !BreakPanel()->MoneyText().empty(); }, 60 * 30);
    Frames(10);
    MentalBreakPanelView* panel = BreakPanel();
    ASSERT_NE(panel, nullptr) << "the stream shows the break itself";
    // Deducted before the panel showed: a tenth of 1,000 money and of 50 fans.
    EXPECT_EQ(panel->MoneyText(), MentalBreakPanelHandler::MoneyText(1000, 100));
    EXPECT_EQ(panel->FansText(), MentalBreakPanelHandler::FansText(50, 5));
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), 900);
    Click(panel->OkButton()->GetGameObject());
    // Confirmed, the break is hers: no mental left whatever she had on the stage.
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Mental).Value(), 0);

    FramesUntil([&] { return streamed && GameFlowManager::Instance().CurrentState() == GameState::Main; }, 60 * 30);
    ASSERT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Main);
    // The main screen's entry finds nothing pending: no second panel, nothing more taken.
    Frames(120);
    EXPECT_FALSE(PanelManager::Instance()->HasPanel("MentalBreakPanel"));
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), 900);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Fans).Value(), 45);
    EXPECT_EQ(results, 1);
    const RuviActionManager& ruvi = RuviActionManager::Instance();
    if (WithBed()) {
        EXPECT_EQ(ruvi.CurrentState().Value(), RuviActionState::DoingEquipmentAction);
        EXPECT_TRUE(ruvi.IsMentalBreakResting());
    } else {
        EXPECT_EQ(ruvi.CurrentState().Value(), RuviActionState::Resting);
    }
}

// A break panel that cannot be loaded must not leave her stuck: the break still ends in its rest,
// on the stage and on the main screen alike, charged once.
TEST_P(StreamMentalBreakTest, ABreakWhosePanelCannotBeLoadedStillEndsInRest) {
    platform::TemplateRegistry::Unregister(PanelCatalog::TemplateAddress("MentalBreakPanel"));
    Enter();
    ASSERT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Main);
    bool streamed = false;
    GoLive(streamed);
    TakeTheDearAdvice();
    FramesUntil([&] { return streamed && GameFlowManager::Instance().CurrentState() == GameState::Main; }, 60 * 60);
    ASSERT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Main);
    Frames(60);
    EXPECT_TRUE(Rested()) << "after a stream: " << static_cast<int>(RuviActionManager::Instance().CurrentState().Value());
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), 900) << "charged once";
}

TEST_P(StreamMentalBreakTest, ABreakOnTheMainScreenWhosePanelCannotBeLoadedStillEndsInRest) {
    platform::TemplateRegistry::Unregister(PanelCatalog::TemplateAddress("MentalBreakPanel"));
    Enter();
    ASSERT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Main);
    BreakDown();
    FramesUntil([&] { return Rested(); }, 60 * 5);
    EXPECT_TRUE(Rested()) << static_cast<int>(RuviActionManager::Instance().CurrentState().Value());
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), 900);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Mental).Value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Office, StreamMentalBreakTest,
                         ::testing::Values(BreakCase{true, false}, BreakCase{false, false}, BreakCase{true, true},
                                           BreakCase{false, true}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) {
                             return std::string(info.param.withBed ? "WithABed" : "WithoutABed") +
                                    (info.param.herMentalLeft ? "AndHerMentalLeft" : "AndHerMentalGone");
                         });

}  // namespace
}  // namespace game::testing
