#include <gtest/gtest.h>

#include <string>

#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeText.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/GaugeView.h"
#include "UIParts/Common/PanelStyle.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Ruvi/IRuviMover.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/MainMenuPanel/RuviCameraPresenter.h"
#include "UIParts/MainMenuPanel/RuviCameraView.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game::testing {
namespace {

constexpr BuildingName House = BuildingName::Building_House;
constexpr const char* Tick = RuviCameraPresenter::ProgressSound;
constexpr float Step = 0.1f;

// Her walks take as long as the test says: each ends when the test calls the arrival.
class HandWalkedMover : public IRuviMover {
public:
    void MoveToCommission(BuildingName) override {}
    void MoveToOffice() override {}
    void MoveToEquipment(BuildingName, const platform::Vector3Int&) override {}
    void StopMoving() override {}
};

// The camera window on the main screen while she takes a ten-day commission at the house from
// start to end, the calendar driving the days.
class RuviCameraPresenterTest : public MainScreenFixture {
protected:
    void SetUp() override {
        CommissionData house = CommissionRow(House, CommissionName::Commission03, 10, houseCost);
        house.CommentKey = "RuviCameraComment03";
        data.Commissions = {house};
        MainScreenFixture::SetUp();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        GameStore::Instance()->State->UpdateCommissionStatus(House, CommissionStatus::Waiting);
        RuviActionManager::Instance().SetMover(std::make_shared<HandWalkedMover>());
    }
    RuviCameraView& Camera() { return *Menu().GetRuviCameraView(); }
    MentalCostKey houseCost = MentalCostKey::None;
    static std::string Comment(const char* key) {
        return LocalizationHelper::GetString(RuviCameraPresenter::CommentTable, key);
    }
    // With the main screen shown, the bubble is checked on her way there.
    void StartCommission() {
        GameStore::Instance()->State->StartRuviMoveToCommission(House);
        Frame(Step);
        EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::MovingToCommission);
        if (handler->MainView() && Menu().GetRuviCameraView()) {
            EXPECT_EQ(Camera().FukidashiText(), Comment("RuviCameraComment16"));
        }
        RuviActionManager::Instance().OnArrivedAtCommissionBuilding();
        Frame(Step);
        ASSERT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::DoingCommission);
    }
    // Frames until the last day of the commission ends, bounded.
    void RunUntilCommissionEnds() {
        for (int i = 0; i < 2000 && GameStore::Instance()->State->IsCommission(); ++i) Frame(Step);
    }
    // Unpaused seconds of world time, in steps.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - Step / 2; t += Step) Frame(Step);
    }
};

TEST_F(RuviCameraPresenterTest, ACommissionFillsTheGaugeWithTheClockTicksEveryFivePercentAndIsToldWhenDone) {
    Enter();
    ASSERT_NE(Menu().GetRuviCameraView(), nullptr);
    EXPECT_FALSE(Camera().IsProgressVisible());
    EXPECT_EQ(Camera().FukidashiText(), Comment("RuviCameraComment19"));

    StartCommission();
    EXPECT_TRUE(Camera().IsProgressVisible());
    EXPECT_EQ(Camera().FukidashiText(), Comment("RuviCameraComment03"));
    EXPECT_NEAR(Camera().ProgressFill(), 0.0f, 0.01f);
    EXPECT_EQ(Camera().ProgressText(), "0/100");

    // Ten days of eight seconds: 40 % after 32 s, one tick at each of 5 %, ... 40 %.
    Run(32.0f);
    EXPECT_NEAR(Camera().ProgressFill(), 0.40f, 0.01f);
    EXPECT_EQ(Camera().ProgressText(), "40/100");
    EXPECT_EQ(PlayedCount(Tick), 8);

    // The player's pause holds the gauge where it is.
    handler->Calendar()->Pause();
    Run(8.0f);
    EXPECT_NEAR(Camera().ProgressFill(), 0.40f, 0.01f);
    handler->Calendar()->Resume();

    Run(46.0f);
    EXPECT_TRUE(GameStore::Instance()->State->IsCommission());
    RunUntilCommissionEnds();
    ASSERT_FALSE(GameStore::Instance()->State->IsCommission());
    // Nineteen ticks, none at 100 %; on her way home the window says which building's job is done.
    EXPECT_EQ(PlayedCount(Tick), 19);
    EXPECT_FALSE(Camera().IsProgressVisible());
    EXPECT_TRUE(Camera().IsFukidashiVisible());
    EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::ReturningToOffice);
    const std::string done = Comment("RuviCameraComment23");
    EXPECT_EQ(Camera().FukidashiText(), FillPlaceholder(done, RuviCameraPresenter::BuildingDisplayName(House)));
    EXPECT_EQ(Camera().FukidashiText().find("{0}"), std::string::npos);
    // The line stays while she walks home; back at the office she has her idle line again.
    Run(2.0f);
    EXPECT_EQ(Camera().FukidashiText(), FillPlaceholder(done, RuviCameraPresenter::BuildingDisplayName(House)));
    RuviActionManager::Instance().ArriveAtOffice();
    Frame(Step);
    EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_EQ(Camera().FukidashiText(), Comment("RuviCameraComment19"));
    EXPECT_EQ(PlayedCount(Tick), 19);
}

TEST_F(RuviCameraPresenterTest, EnteringDuringACommissionShowsItsDaysAtOnceAndGoesOnWithoutATick) {
    StartCommission();
    auto& commission = const_cast<Commission&>(GameStore::Instance()->State->Commission());
    commission.SetRemainingDaysCount(7);
    Enter();
    EXPECT_TRUE(Camera().IsProgressVisible());
    EXPECT_EQ(Camera().ProgressText(), "30/100");
    Run(3.0f);
    EXPECT_EQ(PlayedCount(Tick), 0);
    Run(1.5f);
    EXPECT_EQ(PlayedCount(Tick), 1);
}

// The house's work costs 300 mental over its ten days: from her 80 she breaks down on its third day.
class RuviCameraBreakTest : public RuviCameraPresenterTest {
protected:
    void SetUp() override {
        houseCost = MentalCostKey::MentalCost_01;
        data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 300, 300}};
        RuviCameraPresenterTest::SetUp();
    }
};

TEST_F(RuviCameraBreakTest, ABreakThatCancelsTheRunningCommissionTakesItsGaugeAway) {
    Enter();
    StartCommission();
    ASSERT_GT(Items().GetItemCountRP(ItemName::Item_Mental).Value(), 0);
    for (int i = 0; i < 2000 && RuviActionManager::Instance().CurrentState().Value() != RuviActionState::MentalBreak; ++i)
        Frame(Step);
    ASSERT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::MentalBreak);
    const std::string atTheBreak = Camera().ProgressText();
    EXPECT_NE(atTheBreak, "0/100");

    MentalBreakPanelView* panel = nullptr;
    for (int i = 0; i < 120 && !(panel && !panel->MoneyText().empty()); ++i) {
        Frame();
        panel = PanelManager::Instance()->GetPanel<MentalBreakPanelView>("MentalBreakPanel");
    }
    ASSERT_TRUE(panel);
    for (int i = 0; i < 30; ++i) Frame();
    Click(panel->OkButton()->GetGameObject());
    for (int i = 0; i < 120 && handler->IsSubPanelOpen(); ++i) Frame();
    ASSERT_FALSE(GameStore::Instance()->State->IsCommission());
    // Through the rest that follows, the window shows no gauge of the work she gave up.
    EXPECT_FALSE(Camera().IsProgressVisible()) << "still showing " << Camera().ProgressText() << " (" << atTheBreak << " at the break)";
    Run(20.0f);
    EXPECT_FALSE(Camera().IsProgressVisible()) << Camera().ProgressText();
}

TEST_F(RuviCameraPresenterTest, TheMentalGaugeAnimatesAChangeWithItsSignedAmount) {
    Enter();
    GaugeView& gauge = *Camera().MentalGauge();
    const int before = Items().GetItemCountRP(ItemName::Item_Mental).Value();
    Items().SubtractItemCount(ItemName::Item_Mental, 5);
    Frame();
    platform::Text* change = gauge.ChangeAmountText();
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->GetGameObject().ActiveSelf());
    EXPECT_EQ(change->GetText(), "-5");
    EXPECT_EQ(gauge.CurrentValue(), before - 5);
    // Mid-way the fill is between the two values; at the end it rests on the new one.
    Frames(6, 1.0f / 60.0f);
    const float whole = static_cast<float>(before) / static_cast<float>(gauge.MaxValue());
    const float target = static_cast<float>(before - 5) / static_cast<float>(gauge.MaxValue());
    EXPECT_LT(gauge.DisplayValue(), whole);
    EXPECT_GT(gauge.DisplayValue(), target);
    Frames(90, 1.0f / 60.0f);
    EXPECT_NEAR(gauge.DisplayValue(), target, 1e-4f);
    EXPECT_FALSE(change->GetGameObject().ActiveSelf());
}

// The camera window drawn by the software renderer at 0 %, 40 % and done, and a gauge mid-change.
class RuviCameraScreenshotTest : public RuviCameraPresenterTest {
protected:
    void SetUp() override {
        RuviCameraPresenterTest::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        platform::Text::SetFontMetrics(nullptr);
        platform::Text::SetUILanguage("en");
    }
    void TearDown() override {
        shots.Close();
        RuviCameraPresenterTest::TearDown();
    }
    // Pixels of the progress fill's colour inside the progress group.
    int FillPixels(const platform::ImagePixels& shot) {
        platform::GameObject& group = Camera().ProgressGauge()->GetGameObject();
        const platform::RectF r = platform::UIFactory::Rect(group).ScreenRect();
        return Pixels::Count(shot, r, Pixels::Ink(PanelStyle::Accent, 0.1f));
    }
    UIScreenshots shots;
};

TEST_F(RuviCameraScreenshotTest, TheCameraWindowAtTheStartAtFortyPercentAndDone) {
    Enter();
    StartCommission();
    const platform::ImagePixels start = shots.Take("camera_window_0.png");
    Run(32.0f);
    const platform::ImagePixels forty = shots.Take("camera_window_40.png");
    EXPECT_GT(FillPixels(forty), 200);
    // A frame in, the fill is at most a pixel column: well under one percent of the gauge.
    EXPECT_LT(FillPixels(start), FillPixels(forty) / 40);
    RunUntilCommissionEnds();
    shots.Take("camera_window_done.png");
    EXPECT_EQ(Camera().FukidashiText(), FillPlaceholder(Comment("RuviCameraComment23"), RuviCameraPresenter::BuildingDisplayName(House)));
    EXPECT_FALSE(Camera().IsProgressVisible());
    Items().SubtractItemCount(ItemName::Item_Mental, 40);
    Frames(8, 1.0f / 60.0f);
    shots.Take("gauge_mid_change.png");
    platform::Text* change = Camera().MentalGauge()->ChangeAmountText();
    EXPECT_TRUE(change->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(change->GetText(), "-40");
    // The floating figure is drawn inside the camera window, level with the gauge it belongs to.
    const platform::RectF window = platform::UIFactory::Rect(Camera().GetGameObject()).ScreenRect();
    const platform::RectF figure = platform::UIFactory::Rect(change->GetGameObject()).ScreenRect();
    EXPECT_GE(figure.x, window.x);
    EXPECT_LE(figure.x + change->PreferredSize(0), window.x + window.width);
    EXPECT_GE(figure.y, window.y);
    EXPECT_LE(figure.y + figure.height, window.y + window.height);
}

// Her bubble through a rest, counted in each language's words: "2 more days", then "1 more day".
TEST_F(RuviCameraScreenshotTest, TheRestAfterABreakCountsItsDaysInEachLanguage) {
    Enter();
    for (const char* locale : {"en", "ja", "ko", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(locale);
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        BreakDown();
        MentalBreakPanelView* panel = nullptr;
        FramesUntil([&] {
            panel = PanelManager::Instance()->GetPanel<MentalBreakPanelView>("MentalBreakPanel");
            return panel && !panel->MoneyText().empty();
        }, 120);
        ASSERT_TRUE(panel);
        Frames(30);
        Click(panel->OkButton()->GetGameObject());
        FramesUntil([&] { return RuviActionManager::Instance().CurrentState().Value() == RuviActionState::Resting; }, 120);
        Frames(3);
        for (int days : {2, 1}) {
            // A day lasts 8 s of world time.
            ASSERT_TRUE(FramesUntil([&] { return RuviActionManager::Instance().RestingDaysRemaining() == days; }, 60 * 12));
            Frame(Step);
            shots.Take(std::string("camera_window_rest_") + std::to_string(days) + "_" + locale + ".png");
            const std::string expected = FillPlaceholder(
                LocalizationHelper::GetCountedString(RuviCameraPresenter::CommentTable, RuviCameraPresenter::RestDaysCommentKey, days),
                std::to_string(days));
            EXPECT_EQ(Camera().FukidashiText(), expected);
            if (std::string(locale) == "en") {
                EXPECT_EQ(expected, days == 1 ? "1 more day of rest..." : "2 more days of rest...");
            }
        }
        ASSERT_TRUE(FramesUntil(
            [&] { return RuviActionManager::Instance().CurrentState().Value() == RuviActionState::IdleAtOffice; }, 60 * 12));
        Items().AddItemCount(ItemName::Item_Mental, 80);
        Frames(3);
    }
    platform::LocalizationService::Instance().SetSelectedLocale("en");
}

}  // namespace
}  // namespace game::testing
