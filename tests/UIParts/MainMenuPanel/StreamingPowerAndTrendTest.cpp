#include <gtest/gtest.h>

#include <string>

#include "Localization/LocalizationHelper.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/MainMenuPanel/StreamingPowerView.h"
#include "UIParts/MainMenuPanel/TrendView.h"

namespace game::testing {
namespace {

using Row = StreamingPowerView::RowIndex;

std::string PowerRankIconAddress(const char* letter) {
    return std::string("Assets/Project/UIParts/Common/Image/RankIcon/rank_") + letter + ".png";
}

// The HUD's stream powers over a new game: the planning status of the master data is 1.
class StreamingPowerViewTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
    }
    StreamingPowerView& Powers() { return *Menu().GetStreamingPowerView(); }
    // The planning status raised (or lowered) to exactly that value.
    void SetPlanning(int value) {
        const int now = Items().GetRuviStatusRP(StreamStatus::Status_Planning).Value();
        Items().AddRuviStatusCount(StreamStatus::Status_Planning, value - now);
    }
    std::string PlanningIcon() { return Powers().RankIcon(Row::Planning)->Sprite(); }
};

TEST_F(StreamingPowerViewTest, ARowShowsItsBaseItsBonusAndTheRankIconOfTheirSum) {
    SetPlanning(450);
    Items().SetEquipmentBonus(StreamStatus::Status_Planning, 60);
    Enter();
    Frames(3);
    EXPECT_EQ(Powers().BaseText(Row::Planning)->GetText(), "450");
    EXPECT_EQ(Powers().EquipmentBonusText(Row::Planning)->GetText(), "<color=#FFFFFF>(</color>+60<color=#FFFFFF>)");
    EXPECT_EQ(PlanningIcon(), PowerRankIconAddress("B"));  // 510 reaches 500
    // Every edge of the ranks, the bonus held at 0.
    Items().SetEquipmentBonus(StreamStatus::Status_Planning, 0);
    const std::pair<int, const char*> cases[] = {{99, "E"}, {100, "D"}, {299, "D"}, {300, "C"}, {500, "B"},
                                                 {699, "B"}, {700, "A"}, {899, "A"}, {900, "S"}, {5000, "S"}};
    for (const auto& [sum, letter] : cases) {
        SetPlanning(sum);
        Frames(3);
        EXPECT_EQ(PlanningIcon(), PowerRankIconAddress(letter)) << sum;
    }
    // Every shown figure takes the thousands comma.
    EXPECT_EQ(Powers().BaseText(Row::Planning)->GetText(), "5,000");
    // A bonus that takes the sum below zero still shows E.
    SetPlanning(10);
    Items().SetEquipmentBonus(StreamStatus::Status_Planning, -50);
    Frames(3);
    EXPECT_EQ(PlanningIcon(), PowerRankIconAddress("E"));
    // A signed figure shows its sign once.
    EXPECT_EQ(Powers().EquipmentBonusText(Row::Planning)->GetText(), "<color=#FFFFFF>(</color>-50<color=#FFFFFF>)");
    Items().SetEquipmentBonus(StreamStatus::Status_Planning, 1200);
    Frames(3);
    EXPECT_EQ(Powers().EquipmentBonusText(Row::Planning)->GetText(), "<color=#FFFFFF>(</color>+1,200<color=#FFFFFF>)");
}

TEST_F(StreamingPowerViewTest, RowsAskingForOneRankShareOneLoadAndTheLastChangeWins) {
    Enter();
    Frames(3);
    // All four statuses start at rank E: one load served them all.
    EXPECT_EQ(Powers().StartedLoadCount(), 1);
    for (Row row : {Row::Planning, Row::Talk, Row::Gameplay, Row::Voice})
        EXPECT_EQ(Powers().RankIcon(row)->Sprite(), PowerRankIconAddress("E")) << row;
    // Two raises in one frame: the icon ends on the rank of the second.
    SetPlanning(950);
    SetPlanning(320);
    Frames(3);
    EXPECT_EQ(PlanningIcon(), PowerRankIconAddress("C"));
    // A rank loaded once is not loaded again.
    const int loads = Powers().StartedLoadCount();
    SetPlanning(950);
    Frames(3);
    SetPlanning(320);
    Frames(3);
    EXPECT_EQ(PlanningIcon(), PowerRankIconAddress("C"));
    EXPECT_EQ(Powers().StartedLoadCount(), loads);
    // A rank still loading when a newer change shows a cached one lands late and is dropped.
    SetPlanning(750);  // A: not loaded yet
    SetPlanning(320);  // C: shown at once
    EXPECT_EQ(PlanningIcon(), PowerRankIconAddress("C"));
    Frames(3);
    EXPECT_EQ(Powers().StartedLoadCount(), loads + 1);
    EXPECT_EQ(PlanningIcon(), PowerRankIconAddress("C"));
}

// The trend card alone, over a trend it is bound to.
class TrendViewTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        root = platform::UIFactory::CreateCanvas("TrendStandIn", 0);
        category = platform::UIFactory::CreateText(root, "Category", "");
        genre = platform::UIFactory::CreateText(root, "Genre", "");
        icon = platform::UIFactory::CreateImage(root, "GenreIcon", {}, {1, 1, 1, 1});
        effect = platform::UIFactory::CreateRect(root, "Effect");
        view = root->AddComponent<TrendView>();
        view->SetParts(category, genre, icon, effect);
        view->SetStyleSprites({"planning.png", "game.png", "talk.png", "voice.png"});
    }
    void TearDown() override {
        platform::GameObject::DestroyImmediate(root);
        MainScreenFixture::TearDown();
    }
    platform::GameObject* root = nullptr;
    platform::Text* category = nullptr;
    platform::Text* genre = nullptr;
    platform::Image* icon = nullptr;
    platform::GameObject* effect = nullptr;
    TrendView* view = nullptr;
    platform::ReactiveProperty<StreamingCategory> trend{StreamingCategory::None};
};

TEST_F(TrendViewTest, NoTrendShowsDashesAndAChangeLightsTheHighlightForThreeSeconds) {
    view->Bind(trend.AsObservable());
    EXPECT_EQ(category->GetText(), "-");
    EXPECT_EQ(genre->GetText(), "-");
    EXPECT_FALSE(icon->Enabled());
    EXPECT_FALSE(view->IsChangeEffectShown());
    EXPECT_EQ(PlayedCount(CommonSounds::Load), 0);
    trend.SetValue(StreamingCategory::Game01);
    EXPECT_EQ(PlayedCount(CommonSounds::Load), 1);
    EXPECT_TRUE(view->IsChangeEffectShown());
    EXPECT_EQ(genre->GetText(), LocalizationHelper::UiText("ゲーム"));
    EXPECT_TRUE(icon->Enabled());
    EXPECT_EQ(icon->Sprite(), "game.png");
    EXPECT_NE(category->GetText(), "-");
    Frames(170);  // not yet 3 s
    EXPECT_TRUE(view->IsChangeEffectShown());
    Frames(20);
    EXPECT_FALSE(view->IsChangeEffectShown());
    // A new binding starts again: its first value is not announced.
    view->Bind(trend.AsObservable());
    EXPECT_EQ(PlayedCount(CommonSounds::Load), 1);
    trend.SetValue(StreamingCategory::Talk01);
    EXPECT_EQ(PlayedCount(CommonSounds::Load), 2);
    EXPECT_EQ(genre->GetText(), LocalizationHelper::UiText("トーク"));
    EXPECT_EQ(icon->Sprite(), "talk.png");
}

// On the main screen the weekly trend reaches the card with its style.
TEST_F(StreamingPowerViewTest, TheMenusTrendCardShowsTheDrawnTrendWithItsStyle) {
    // Two categories to draw from, so a new draw always changes the trend.
    System().UnlockStreamingCategory(StreamingCategory::Game01);
    System().UnlockStreamingCategory(StreamingCategory::Talk01);
    Enter();
    TrendView& trend = *Menu().GetTrendView();
    const int before = PlayedCount(CommonSounds::Load);
    const StreamingCategory shown = System().TrendCategoryRP().Value();
    System().SetTrendCategory();  // what a new week does
    const StreamingCategory drawn = System().TrendCategoryRP().Value();
    ASSERT_NE(drawn, StreamingCategory::None);
    ASSERT_NE(drawn, shown);
    EXPECT_EQ(trend.CategoryText()->GetText(), TrendView::CategoryDisplayName(drawn));
    EXPECT_NE(trend.GenreText()->GetText(), "-");
    EXPECT_TRUE(trend.GenreIcon()->Enabled());
    EXPECT_EQ(PlayedCount(CommonSounds::Load) - before, 1);
    EXPECT_TRUE(trend.IsChangeEffectShown());
}

}  // namespace
}  // namespace game::testing
