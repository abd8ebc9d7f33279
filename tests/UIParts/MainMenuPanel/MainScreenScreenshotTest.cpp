#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFlow/SubPanelHandlers/GameAchievementPanelHandler.h"
#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeManager.h"
#include "Platform/App/AssetFileResolver.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Render/ImageFile.h"
#include "Repository/Enums/EnumUtility.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/BaseFrame/HudStyle.h"
#include "UIParts/ClearPanel/ClearPanelView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "UIParts/GameAchievementPanel/AchievementItemButtonView.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/MainMenuPanel/TrendView.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"
#include "UIParts/NoticeBox/NoticeBoxView.h"
#include "Utilities/CommissionTexts.h"
#include "support/Game/CoveredControlsSupport.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;
using platform::RectF;

GameAchievementData Achievement(int number, std::vector<GameAchievementClearReward> rewards) {
    GameAchievementData data;
    char name[32];
    std::snprintf(name, sizeof name, "GameAchievement%02d", number);
    data.GameAchievementName = static_cast<GameAchievementName>(number - 1);
    data.TitleKey = std::string(name) + "_title";
    data.DescriptionKey = std::string(name) + "_description";
    data.GameAchievementClearRewardList = std::move(rewards);
    return data;
}

// The main screen and its screens drawn by the software renderer with the game's own faces, in
// each language, and checked for what they drew: every label whole, the cards apart, the colours
// that tell the state. The world under the HUD is a stand-in until the maps draw themselves.
class MainScreenScreenshotTest : public MainScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        using C = GameAchievementRewardCategory;
        data.Achievements = {Achievement(1, {{C::Item_Money, "1000"}}), Achievement(2, {{C::Area2Unlock, ""}}),
                             Achievement(21, {{C::ProjectCountAddition, "1"}}), Achievement(41, {{C::Item_Fans, "50"}}),
                             Achievement(47, {{C::AdviceEventUnlock, "Early"}}), Achievement(58, {{C::Item_Power, "3"}})};
        MainScreenFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        platform::Text::SetFontMetrics(nullptr);  // the renderer's own faces
        UseLanguage(GetParam());
    }
    void TearDown() override {
        shots.Close();
        MainScreenFixture::TearDown();
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
    }
    void UseLanguage(const char* locale) {
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
    }
    std::string Shot(const std::string& what) { return what + "_" + LocaleTestName(GetParam()) + ".png"; }
    static RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }
    // The first object of that name anywhere under the root.
    static platform::GameObject& Deep(platform::GameObject& root, const std::string& name) {
        std::vector<platform::RectTransform*> rects;
        root.GetComponentsInChildren<platform::RectTransform>(rects, true);
        for (auto* rect : rects)
            if (rect->GetGameObject().Name() == name) return rect->GetGameObject();
        ADD_FAILURE() << "no " << name;
        return root;
    }

    // A stand-in for the field: the town's grass and roads, or the office's floor boards.
    platform::GameObject* World(CameraViewType view) {
        platform::GameObject* canvas = platform::UIFactory::CreateCanvas("WorldStandIn", -100);
        platform::UIFactory::Rect(*canvas).Stretch();
        const bool town = view == CameraViewType::World;
        PanelStyle::MakeFill(canvas, "Ground", town ? platform::Color{0.33f, 0.55f, 0.33f, 1} : platform::Color{0.55f, 0.40f, 0.28f, 1});
        for (int i = 0; i < 12; ++i) {
            platform::Image* stripe = platform::UIFactory::CreateImage(
                canvas, "Stripe" + std::to_string(i), {},
                town ? platform::Color{0.50f, 0.50f, 0.52f, 1} : platform::Color{0.48f, 0.34f, 0.23f, 1});
            platform::UIFactory::Rect(stripe->GetGameObject())
                .Place({0.0f, 0.0f}, {static_cast<float>(i) * 140.0f, 0.0f}, {town ? 40.0f : 6.0f, 900.0f});
        }
        return canvas;
    }
    // Every label under the object shows its whole text on its lines.
    void ExpectWholeTexts(platform::GameObject& root) {
        std::vector<platform::Text*> texts;
        root.GetComponentsInChildren<platform::Text>(texts);
        for (platform::Text* text : texts) {
            if (text->GetText().empty()) continue;
            EXPECT_FALSE(text->IsCut()) << root.Name() << "/" << text->GetGameObject().Name() << ": " << text->GetText();
        }
    }
    // The HUD's cards and the frame's parts never lie over each other.
    void ExpectApart(const std::vector<platform::GameObject*>& parts) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                const RectF a = RectOf(*parts[i]), b = RectOf(*parts[j]);
                const bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
                EXPECT_FALSE(overlap) << parts[i]->Name() << " and " << parts[j]->Name();
            }
    }
    platform::GameObject& Part(platform::GameObject& root, const char* name) {
        platform::GameObject* found = root.FindChild(name);
        EXPECT_TRUE(found) << name;
        return found ? *found : root;
    }
    // The main screen's cards and the frame's switch and objective show their whole texts, apart.
    void ExpectHudWholeAndApart() {
        platform::GameObject& menu = Menu().GetGameObject();
        platform::GameObject& frame = FrameView().GetGameObject();
        ExpectWholeTexts(menu);
        ExpectWholeTexts(frame);
        ExpectApart({&Part(menu, "BaseStatus"), &Part(menu, "RuviCamera"), &Part(menu, "Calendar"),
                     &Part(menu, "StreamingPower"), &Part(menu, "MenuButtons"), &Part(frame, "CameraSwitcher"),
                     &Part(frame, "Objective")});
    }
    void Settle() { Frames(40); }
    // The filter chosen as the player does: the list opened, the row clicked.
    void ChooseFilter(GameAchievementPanelView& panel, std::size_t index) {
        CustomDropdown* dropdown = panel.FilterDropdown();
        ASSERT_TRUE(dropdown);
        Click(dropdown->OpenButtonView()->GetGameObject());
        Frames(5);
        ASSERT_TRUE(dropdown->IsOpen());
        ASSERT_GT(dropdown->Items().size(), index);
        Click(dropdown->Items()[index]->GetGameObject());
        Settle();
    }
    static AchievementStatus FilterStatusAt(std::size_t index) {
        return static_cast<AchievementStatus>(index);
    }

    UIScreenshots shots;
};

TEST_P(MainScreenScreenshotTest, TheMainScreenOverTheTownAndTheOffice) {
    Items().AddItemCount(ItemName::Item_Money, 1233456);
    Items().AddItemCount(ItemName::Item_Fans, 4321);
    Items().AddRuviStatusCount(StreamStatus::Status_Talk, 520);
    System().AddClearedGameAchievement(GameAchievementName::GameAchievement02);
    for (CameraViewType view : {CameraViewType::World, CameraViewType::Office}) {
        SCOPED_TRACE(view == CameraViewType::World ? "town" : "office");
        System().SetCurrentFieldType(view);
        Enter();
        platform::GameObject* world = World(view);
        Settle();
        const platform::ImagePixels shot = shots.Take(Shot(view == CameraViewType::World ? "main_town" : "main_office"));
        ASSERT_EQ(shot.width, 1600);
        ExpectHudWholeAndApart();
        platform::GameObject& menu = Menu().GetGameObject();
        EXPECT_EQ(Menu().MoneyText(), "1,234,456");
        // The money in gold ink inside its card; the stream button in the accent.
        EXPECT_GT(Pixels::Count(shot, RectOf(Part(Part(menu, "BaseStatus"), "Body")), Pixels::Ink(HudStyle::Gold, 0.2f)), 40);
        const RectF stream = RectOf(ButtonOf(Button::Streaming).GetGameObject());
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, stream.x + 6, stream.y + stream.height / 2), PanelStyle::Accent, 0.08f));
        // The shown field's side of the switcher is bright; the other is dimmed.
        CameraSwitcherView* switcher = FrameView().GetCameraSwitcherView();
        const RectF shown = RectOf(switcher->Side(view)->GetGameObject());
        const RectF other = RectOf(switcher->Side(view == CameraViewType::World ? CameraViewType::Office : CameraViewType::World)->GetGameObject());
        const auto brightness = [&](const RectF& r) {
            const platform::Color c = Pixels::At(shot, r.x + 5, r.y + 5);
            return c.r + c.g + c.b;
        };
        EXPECT_GT(brightness(shown), brightness(other) + 0.05f);
        // Not only brighter: the shown side wears its lit look, the accent's pink art, the other its glass.
        const CameraViewType otherView = view == CameraViewType::World ? CameraViewType::Office : CameraViewType::World;
        EXPECT_TRUE(switcher->LooksActive(view));
        EXPECT_FALSE(switcher->LooksActive(otherView));
        const auto pinkIn = [&](const RectF& r) {
            return Pixels::Count(shot, Pixels::Inset(r, 6), [](platform::Color c) { return c.r > 0.85f && c.g < 0.6f && c.b > 0.45f; });
        };
        EXPECT_GT(pinkIn(shown), 1500);
        EXPECT_LT(pinkIn(other), 50);
        // Talk at 522 is rank B: its row shows the B icon.
        EXPECT_EQ(Menu().RankSprite(1), "Assets/Project/UIParts/Common/Image/RankIcon/rank_B.png");
        EXPECT_EQ(Menu().RankSprite(0), "Assets/Project/UIParts/Common/Image/RankIcon/rank_E.png");
        // The achievement badge is lit.
        EXPECT_TRUE(Menu().IsAchievementBadgeShown());
        // The objective names the first episode.
        EXPECT_FALSE(FrameView().ObjectiveText()->GetText().empty());
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
        platform::GameObject::DestroyImmediate(world);
    }
}

TEST_P(MainScreenScreenshotTest, ThePowerAndTrendCardsAfterAChange) {
    // The categories with the longest names, as the shipped tables name them.
    for (StreamingCategory category : {StreamingCategory::Planning02, StreamingCategory::Planning05, StreamingCategory::Game08})
        data.Categories.push_back({category, std::string(EnumUtility::ToIdentifier(category)) + "_name", StreamStatus::Status_Planning,
                                   StreamUnlockCategory::UnlockedByDefault});
    UseStatics(data.Build());
    System().UnlockStreamingCategory(StreamingCategory::Game01);
    System().UnlockStreamingCategory(StreamingCategory::Talk01);
    Enter();
    World(CameraViewType::World);
    Settle();
    const StreamingCategory before = System().TrendCategoryRP().Value();
    // A stronger plan with a desk's bonus, and a new trend drawn as a new week does.
    Items().AddRuviStatusCount(StreamStatus::Status_Planning, 899);
    Items().SetEquipmentBonus(StreamStatus::Status_Planning, 40);
    System().SetTrendCategory();
    ASSERT_NE(System().TrendCategoryRP().Value(), before);
    Frames(20);
    const platform::ImagePixels shot = shots.Take(Shot("power_trend_after_change"));
    platform::GameObject& menu = Menu().GetGameObject();
    ExpectWholeTexts(Part(menu, "StreamingPower"));
    ExpectWholeTexts(Part(menu, "Calendar"));
    EXPECT_EQ(Menu().RankSprite(0), "Assets/Project/UIParts/Common/Image/RankIcon/rank_S.png");
    EXPECT_EQ(Menu().PowerText(0), "900");
    TrendView& trend = *Menu().GetTrendView();
    EXPECT_TRUE(trend.IsChangeEffectShown());
    EXPECT_EQ(trend.CategoryText()->GetText(), TrendView::CategoryDisplayName(System().TrendCategoryRP().Value()));
    // The highlight lights the trend's row.
    const RectF row = RectOf(trend.GetGameObject());
    EXPECT_GT(Pixels::Count(shot, row, Pixels::Ink(HudStyle::Cyan, 0.2f)), 40);
    // The longest category names of the languages, with their styles, fit the card.
    platform::ReactiveProperty<StreamingCategory> longest{StreamingCategory::None};
    trend.Bind(longest.AsObservable());
    for (StreamingCategory category : {StreamingCategory::Planning02, StreamingCategory::Planning05, StreamingCategory::Game08}) {
        longest.SetValue(category);
        Frames(2);
        EXPECT_NE(trend.CategoryText()->GetText(), "-");
        EXPECT_FALSE(trend.CategoryText()->IsCut()) << trend.CategoryText()->GetText();
        EXPECT_FALSE(trend.GenreText()->IsCut()) << trend.GenreText()->GetText();
    }
    shots.Take(Shot("trend_longest_name"));
}

TEST_P(MainScreenScreenshotTest, TheAchievementPanelWithEachFilter) {
    System().AddClearedGameAchievement(GameAchievementName::GameAchievement01);
    System().AddClearedGameAchievement(GameAchievementName::GameAchievement02);
    System().AddReceivedRewardGameAchievement(GameAchievementName::GameAchievement02);
    Enter();
    World(CameraViewType::World);
    ClickButton(Button::Achievement);
    GameAchievementPanelView* panel = nullptr;
    FramesUntil([&] {
        panel = PanelManager::Instance()->GetPanel<GameAchievementPanelView>("GameAchievementPanel");
        return panel && !panel->Rows().empty();
    }, 120);
    ASSERT_TRUE(panel);
    const char* names[] = {"all", "locked", "completed", "claimed"};
    const char* keys[] = {"デフォルト", "未達成", "達成済み", "受取済み"};
    const std::size_t rows[] = {6, 4, 1, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        ChooseFilter(*panel, i);
        ASSERT_EQ(panel->Rows().size(), rows[i]);
        // Closing the filter's list put the focus on the first row, whose detail shows.
        EXPECT_TRUE(panel->Rows().front()->IsSelected());
        const platform::ImagePixels shot = shots.Take(Shot(std::string("achievements_") + names[i]));
        ExpectWholeTexts(panel->GetGameObject());
        EXPECT_EQ(panel->DetailTitle(), panel->Rows().front()->TitleText());
        EXPECT_EQ(panel->CounterText(AchievementStatus::Locked), "4/6");
        EXPECT_EQ(panel->CounterText(AchievementStatus::Completed), "1/6");
        // The filter shows its choice; its badge tells of the reward still waiting.
        EXPECT_EQ(panel->FilterDropdown()->OpenButtonView()->Text(), LocalizationHelper::UiText(keys[i]));
        EXPECT_TRUE(panel->IsFilterBadgeShown());
        for (AchievementItemButtonView* row : panel->Rows()) {
            if (i > 0) {
                EXPECT_EQ(row->ShownStatus(), FilterStatusAt(i));
            }
        }
    }
    // The money reward shows its icon and its amount.
    ChooseFilter(*panel, 2);
    EXPECT_EQ(panel->ShownRewardGroup(), "status");
    EXPECT_EQ(panel->RewardText(), "1,000");
    EXPECT_EQ(panel->StatusRewardSprite(), "Assets/Project/UIParts/Common/Image/ItemIcon/Item_Money_icon.png");
    // The claim button is live on the reached achievement and claims it once.
    Click(panel->Rows().front()->GetGameObject());
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
    // The renderer's assets are real files: a sound is recorded by the file its address names.
    const std::string rewardSound =
        platform::AssetFileResolver::Resolve(GameAchievementPanelHandler::RewardGetSound).value_or("no reward sound file");
    Click(panel->ClaimButton()->GetGameObject());
    Settle();
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money + 1000);
    EXPECT_TRUE(System().IsReceivedRewardGameAchievement(GameAchievementName::GameAchievement01));
    EXPECT_EQ(PlayedCount(rewardSound), 1);
    // Under "reached" the claimed row stays, selected, until the filter changes.
    ASSERT_EQ(panel->Rows().size(), 1u);
    EXPECT_TRUE(panel->Rows().front()->IsSelected());
    // A second press claims nothing more.
    Click(panel->ClaimButton()->GetGameObject());
    Settle();
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money + 1000);
    EXPECT_EQ(PlayedCount(rewardSound), 1);
    ASSERT_EQ(panel->Rows().size(), 1u);
    EXPECT_EQ(panel->CounterText(AchievementStatus::Completed), "0/6");
    EXPECT_EQ(panel->CounterText(AchievementStatus::Claimed), "2/6");
    // The row shows the received mark, the button says so and is dead, the filter's badge is out.
    EXPECT_EQ(panel->Rows().front()->ShownStatus(), AchievementStatus::Claimed);
    EXPECT_EQ(panel->ClaimButton()->Text(), LocalizationHelper::UiText("報酬受け取り済み"));
    EXPECT_FALSE(panel->IsClaimButtonInteractable());
    EXPECT_FALSE(panel->IsFilterBadgeShown());
    shots.Take(Shot("achievements_after_claim"));
    ExpectWholeTexts(panel->GetGameObject());
    // Once the filter changes, the reached list is empty.
    ChooseFilter(*panel, 0);
    ChooseFilter(*panel, 2);
    EXPECT_TRUE(panel->Rows().empty());
    EXPECT_TRUE(panel->IsNoDataShown());
    EXPECT_EQ(panel->DetailTitle(), "");
}

TEST_P(MainScreenScreenshotTest, TheMentalBreakScreen) {
    Items().AddItemCount(ItemName::Item_Money, 98000);
    Enter();
    World(CameraViewType::Office);
    BreakDown();
    MentalBreakPanelView* panel = nullptr;
    FramesUntil([&] {
        panel = PanelManager::Instance()->GetPanel<MentalBreakPanelView>("MentalBreakPanel");
        return panel && !panel->MoneyText().empty();
    }, 120);
    ASSERT_TRUE(panel);
    Settle();
    const platform::ImagePixels shot = shots.Take(Shot("mental_break"));
    ExpectWholeTexts(panel->GetGameObject());
    EXPECT_NE(panel->MainMessage(), "");
    // The loss shows in red after the amount before it.
    const RectF money = RectOf(Deep(panel->GetGameObject(), "MoneyPenalty"));
    EXPECT_GT(Pixels::Count(shot, money, Pixels::Ink({1.0f, 0.267f, 0.267f, 1}, 0.12f)), 20);
    EXPECT_GT(Pixels::CountLight(shot, money), 20);
}

TEST_P(MainScreenScreenshotTest, BothClearScreens) {
    Items().AddItemCount(ItemName::Item_Fans, 98765);
    struct Case {
        StoryEpisodeKey episode;
        const char* file;
    };
    for (const Case& c : {Case{StoryEpisodeKey::Ep20, "clear_story"}, Case{StoryEpisodeKey::Ep25, "clear_game"}}) {
        SCOPED_TRACE(c.file);
        auto context = std::make_shared<GameStateContext>();
        context->CompletedStoryEpisodeKey = c.episode;
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
        Enter(context);
        ClearPanelView* clear = nullptr;
        FramesUntil([&] {
            clear = PanelManager::Instance()->GetPanel<ClearPanelView>("ClearPanel");
            return clear && clear->IsRevealed();
        }, 900);
        ASSERT_TRUE(clear);
        Settle();
        const platform::ImagePixels shot = shots.Take(Shot(c.file));
        ExpectWholeTexts(clear->GetGameObject());
        EXPECT_EQ(clear->FansText(), "98,777");
        const RectF title = RectOf(Deep(clear->GetGameObject(), "Title"));
        EXPECT_GT(Pixels::Count(shot, title, Pixels::Ink(HudStyle::Gold, 0.15f)), 500);
        Click(clear->ContinueButton()->GetGameObject());
        FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
    }
}

TEST_P(MainScreenScreenshotTest, ANoticeOnScreen) {
    Enter();
    World(CameraViewType::World);
    NoticeManager::Instance()->Show(LocalizationHelper::GetString("StringUITable", "新しいシナリオが解放されました"),
                                    NoticeType::StoryUnlock, 3.0f);
    Frames(40);
    NoticeBoxView* box = PanelManager::Instance()->GetPanel<NoticeBoxView>("NoticeBox");
    ASSERT_TRUE(box);
    const platform::ImagePixels shot = shots.Take(Shot("notice"));
    ExpectWholeTexts(box->GetGameObject());
    const RectF r = RectOf(box->BackgroundImage()->GetGameObject());
    EXPECT_GT(r.y, 0.0f);  // fully in view below the top edge
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, r.x + r.width - 10, r.y + 10), NoticeBoxView::StoryUnlockBackground, 0.05f));
    EXPECT_GT(Pixels::Count(shot, r, Pixels::Ink(NoticeBoxView::StoryUnlockText, 0.15f)), 50);
}

// Each kind of notice, in the office and in the town: all its time on screen it covers no control
// (the field switch, the objective's card, the HUD's buttons), its text stands whole in the middle of
// the box with no empty line under it, and the box wears the game's own colours.
TEST_P(MainScreenScreenshotTest, EachKindOfNoticeCoversNoControlAndCentresItsText) {
    Enter();
    struct Case {
        NoticeType type;
        std::string message;
        platform::Color background;
        const char* file;
    } cases[] = {
        {NoticeType::StoryUnlock, LocalizationHelper::GetString("StringUITable", "新しいシナリオが解放されました"),
         NoticeBoxView::StoryUnlockBackground, "notice_story"},
        // Filled as the achievement's announcer fills it: the title in brackets, then a line break.
        {NoticeType::Achievement,
         CommissionTexts::FillPositional(LocalizationHelper::GetString("StringUITable", "XXXを達成しました"),
                                         {"【" + LocalizationHelper::GetString("StringGameAchievementTitleTable", "GameAchievement01_title") + "】\n"}),
         NoticeBoxView::AchievementBackground, "notice_achievement"},
        {NoticeType::EquipmentBreak,
         CommissionTexts::FillPositional(LocalizationHelper::GetString("StringUITable", "Xが壊れました"),
                                         {LocalizationHelper::GetString("StringEquipmentNameTable", "Building_SimpleDesk_name")}),
         NoticeBoxView::EquipmentBreakBackground, "notice_break"},
    };
    for (CameraViewType view : {CameraViewType::World, CameraViewType::Office}) {
        platform::GameObject* world = World(view);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            NoticeManager::Instance()->Show(c.message, c.type, 3.0f);
            NoticeBoxView* box = nullptr;
            ASSERT_TRUE(FramesUntil([&] { return (box = PanelManager::Instance()->GetPanel<NoticeBoxView>("NoticeBox")); }, 60));
            platform::GameObject& body = box->BackgroundImage()->GetGameObject();
            // From the end of its slide in to the start of its slide out.
            Frames(20);
            for (int second = 0; second < 3; ++second) {
                const std::vector<std::string> covered = ControlsCoveredBy(body);
                EXPECT_TRUE(covered.empty()) << "the notice covers " << ::testing::PrintToString(covered);
                Frames(50);
            }
            const platform::ImagePixels shot =
                shots.Take(Shot(std::string(c.file) + (view == CameraViewType::World ? "_town" : "_office")));
            ExpectWholeTexts(box->GetGameObject());
            platform::Text* text = box->MessageText();
            ASSERT_TRUE(text);
            for (const auto& line : text->Layout().lines) EXPECT_FALSE(line.text.empty()) << "an empty line";
            const RectF r = RectOf(body);
            const RectF ink = Pixels::Bounds(shot, RectOf(text->GetGameObject()), Pixels::Ink(text->GetColor(), 0.15f));
            EXPECT_GT(ink.height, 8.0f);
            EXPECT_NEAR(ink.y + ink.height / 2, r.y + r.height / 2, 8.0f) << "the text sits in the middle of its box";
            EXPECT_TRUE(Pixels::Near(Pixels::At(shot, r.x + r.width - 10, r.y + 10), c.background, 0.05f));
            NoticeManager::Instance()->ClearAllNotices();
            ASSERT_TRUE(FramesUntil([&] { return !PanelManager::Instance()->GetPanel<NoticeBoxView>("NoticeBox"); }, 60));
        }
        platform::GameObject::Destroy(world);
        Frames(2);
    }
    // Over an open panel the box keeps off the panel's own controls too.
    ClickButton(Button::Achievement);
    ASSERT_TRUE(FramesUntil([&] { return handler->IsSubPanelOpen(); }, 60));
    Frames(30);
    NoticeManager::Instance()->Show(cases[0].message, cases[0].type, 3.0f);
    NoticeBoxView* box = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (box = PanelManager::Instance()->GetPanel<NoticeBoxView>("NoticeBox")); }, 60));
    Frames(30);
    const std::vector<std::string> covered = ControlsCoveredBy(box->BackgroundImage()->GetGameObject());
    EXPECT_TRUE(covered.empty()) << "over the panel the notice covers " << ::testing::PrintToString(covered);
    shots.Take(Shot("notice_over_panel"));
    NoticeManager::Instance()->ClearAllNotices();
}

// A notice's place holds while it shows: what opens, closes or moves under it while it rests
// (a panel, the other field, a new window shape) never ends up beneath it.
TEST_P(MainScreenScreenshotTest, ANoticeStaysClearOfControlsWhileTheScreenChangesUnderIt) {
    Enter();
    platform::GameObject* world = World(CameraViewType::World);
    NoticeManager::Instance()->Show(LocalizationHelper::GetString("StringUITable", "新しいシナリオが解放されました"),
                                    NoticeType::StoryUnlock, 30.0f);
    NoticeBoxView* box = nullptr;
    ASSERT_TRUE(FramesUntil([&] { return (box = PanelManager::Instance()->GetPanel<NoticeBoxView>("NoticeBox")); }, 60));
    platform::GameObject& body = box->BackgroundImage()->GetGameObject();
    const auto expectClear = [&](const char* after) {
        // Past any slide to a new place.
        Frames(40);
        const std::vector<std::string> covered = ControlsCoveredBy(body);
        EXPECT_TRUE(covered.empty()) << after << ", the notice covers " << ::testing::PrintToString(covered);
    };
    expectClear("on the main screen");
    ClickButton(Button::Achievement);
    ASSERT_TRUE(FramesUntil([&] { return handler->IsSubPanelOpen(); }, 60));
    expectClear("once a panel opened");
    shots.Take(Shot("notice_panel_opened"));
    keyboard->QueueKey("escape", true);
    Frame();
    keyboard->QueueKey("escape", false);
    ASSERT_TRUE(FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60));
    expectClear("once the panel closed");
    Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::Office)->GetGameObject());
    expectClear("in the other field");
    for (const platform::SizeI shape : {platform::SizeI{640, 360}, platform::SizeI{1280, 1024}, platform::SizeI{2560, 1080}}) {
        platform::Canvas::SetOutputSize(shape);
        expectClear((std::to_string(shape.width) + "x" + std::to_string(shape.height)).c_str());
    }
    platform::Canvas::SetOutputSize({1600, 900});
    expectClear("back at the first shape");
    ASSERT_TRUE(PanelManager::Instance()->GetPanel<NoticeBoxView>("NoticeBox")) << "still the same notice";
    shots.Take(Shot("notice_after_changes"));
    NoticeManager::Instance()->ClearAllNotices();
    Frames(30);
    platform::GameObject::DestroyImmediate(world);
}

// The window can be dragged to any shape (a window manager need not keep to the game's minimum): at
// each, the HUD's cards and the frame's switch and objective lie apart and show their whole texts,
// in the town and in the office.
TEST_P(MainScreenScreenshotTest, AtEveryWindowShapeTheHudsCardsLieApart) {
    const platform::SizeI shapes[] = {{300, 700}, {640, 360}, {700, 300}, {1280, 1024}, {2560, 1080}};
    for (CameraViewType view : {CameraViewType::World, CameraViewType::Office}) {
        System().SetCurrentFieldType(view);
        Enter();
        platform::GameObject* world = World(view);
        for (const platform::SizeI shape : shapes) {
            const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height);
            SCOPED_TRACE(name + (view == CameraViewType::World ? " town" : " office"));
            auto renderer = platform::SdlRenderer::CreateSoftware(shape.width, shape.height);
            ASSERT_TRUE(renderer);
            platform::Canvas::SetOutputSize(shape);
            Settle();
            renderer->BeginFrame(platform::Color::Black());
            platform::UIRenderer::Draw(*renderer);
            renderer->EndFrame();
            EXPECT_TRUE(renderer->SaveScreenshot((UIScreenshots::Folder() / Shot("main_shape_" + name)).string()));
            ExpectHudWholeAndApart();
            platform::GameObject& menu = Menu().GetGameObject();
            platform::GameObject& frame = FrameView().GetGameObject();
            // Every card stays inside the window.
            for (platform::GameObject* card : {&Part(menu, "StreamingPower"), &Part(frame, "Objective"), &Part(menu, "MenuButtons")}) {
                const RectF r = RectOf(*card);
                EXPECT_GE(r.x, 0.0f) << card->Name();
                EXPECT_GE(r.y, 0.0f) << card->Name();
                EXPECT_LE(r.x + r.width, static_cast<float>(shape.width) + 0.5f) << card->Name();
                EXPECT_LE(r.y + r.height, static_cast<float>(shape.height) + 0.5f) << card->Name();
            }
        }
        platform::Canvas::SetOutputSize({1600, 900});
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
        platform::GameObject::DestroyImmediate(world);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainScreenScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
