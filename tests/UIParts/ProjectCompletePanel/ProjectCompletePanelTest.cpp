/*
 * Drives the completion panel from start to end: a handler is given the completion data, shown as
 * an async task and stepped frame by frame until its view exists. The tests then read the view's
 * texts, click confirm or cancel the token, and step on until the task ends. World time sits in a
 * StateStore that the fixture keeps, so the flag can be compared while the panel is up and after
 * it closes. A derived fixture adds screenshots and checks the drawn pixels in five languages.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFlow/SubPanelRegistry.h"
#include "Platform/Async/Cancellation.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StateStore.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CustomButtonView.h"
#include "GameFlow/SubPanelHandlers/ProjectCompletePanelHandler.h"
#include "UIParts/ProjectCompletePanel/ProjectCompletePanelView.h"
#include "UIParts/ProjectCompletePanel/ProjectCompleteRewardItemView.h"
#include "support/Game/GameTestFixture.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

// The one building with master data rows here; a test that needs the fallback texts passes another
// building.
constexpr BuildingName Cafe = BuildingName::Building_MaidCafe;

CommissionReward Reward(CommissionRewardCategory category, std::string sub, int count) {
    return {category, std::move(sub), count};
}

// The completion panel on real layers, with a state store for world time and the cafe's rows.
class ProjectCompletePanelTest : public GamePanelFixture {
protected:
    // The base SetUp runs first, then the stores are swapped. The commission row belongs to the
    // cafe and Commission03 together, which is the pair Completed() uses by default.
    void SetUp() override {
        GamePanelFixture::SetUp();
        TestMasterData data;
        BuildingData cafe;
        cafe.BuildingName = Cafe;
        cafe.NameKey = "Building_MaidCafe_name";
        data.Buildings = {cafe};
        CommissionData row = CommissionRow(Cafe, CommissionName::Commission03, 2);
        row.TitleKey = "Commission03_title";
        data.Commissions = {row};
        state = std::make_shared<StateStore>();
        GameStore::Instance()->SetStoresForTesting(data.Build(), nullptr, state);
    }

    // Keeps the handler beside its running task, because the tests reach the view through the
    // handler while the task is still waiting for a confirm.
    struct Shown {
        std::shared_ptr<ProjectCompletePanelHandler> handler;
        Running<bool> running;
    };
    // The data has to be set before ShowAsync starts. The view may still be null on return, so
    // callers assert it before use.
    Shown Show(CommissionCompletedData data, platform::CancellationToken ct = {}) {
        auto handler = std::make_shared<ProjectCompletePanelHandler>();
        handler->SetCompletedData(std::move(data));
        Running<bool> running = Start(handler->ShowAsync(ct));
        // Also stops when the task ends early, so a show that never builds a view does not use up
        // all 120 frames.
        FramesUntil([&] { return handler->View() != nullptr || running.Done(); }, 120);
        Frames(30);  // the fade-in
        return {handler, std::move(running)};
    }
    static CommissionCompletedData Completed(std::vector<CommissionReward> rewards, float multiplier,
                                             BuildingName building = Cafe) {
        return CommissionCompletedData(building, CommissionName::Commission03, std::move(rewards), multiplier);
    }
    // Joins each line as name, space, value, in display order, so one vector comparison covers
    // texts, order and count.
    static std::vector<std::string> Values(ProjectCompletePanelView& view) {
        std::vector<std::string> values;
        for (auto* line : view.RewardLines()) values.push_back(line->NameText() + " " + line->ValueText());
        return values;
    }
    void Confirm(ProjectCompletePanelView& view) { Click(view.ConfirmButton()->GetGameObject()); }

    std::shared_ptr<StateStore> state;
};

TEST_F(ProjectCompletePanelTest, TheBonusPicksItsTemplateAndShowsGrantedAmounts) {
    struct Case {
        float multiplier;
        bool bonusBanner;
        std::vector<std::string> lines;
    };
    // With 1.5 the counts 5, 3 and 10 become 7.5, 4.5 and 15, and halves go to the even number: 8,
    // 4 and 15. The reward of category None gets no line in either case, and full recovery shows
    // words instead of its count of 0.
    const std::vector<Case> cases = {
        {1.5f, true, {"Fans +8", "Talk +4", "Max Mental +15", "Mental Full recovery"}},
        {1.0f, false, {"Fans +5", "Talk +3", "Max Mental +10", "Mental Full recovery"}},
    };
    for (const Case& c : cases) {
        auto shown = Show(Completed({Reward(CommissionRewardCategory::Item, "Item_Fans", 5),
                                     Reward(CommissionRewardCategory::None, "Item_Money", 99),
                                     Reward(CommissionRewardCategory::Status, "Status_Talk", 3),
                                     Reward(CommissionRewardCategory::IncreaseMentalMax, "", 10),
                                     Reward(CommissionRewardCategory::FullMentalRecovery, "", 0)},
                                    c.multiplier));
        ProjectCompletePanelView* view = shown.handler->View();
        ASSERT_NE(view, nullptr) << c.multiplier;
        std::vector<platform::Text*> texts;
        view->GetGameObject().GetComponentsInChildren(texts, true);
        // The bonus template is recognised by the name of a text object, so renaming that object
        // in the template makes the first case fail.
        bool banner = false;
        for (auto* t : texts) banner = banner || t->GetGameObject().Name() == "BonusText";
        EXPECT_EQ(banner, c.bonusBanner) << c.multiplier;
        EXPECT_EQ(Values(*view), c.lines) << c.multiplier;
        EXPECT_EQ(view->FromValue(), "Maid Café") << c.multiplier;
        EXPECT_EQ(view->SubjectValue(), "Café Poster Girl") << c.multiplier;
        Confirm(*view);
        // The panel has to be gone before the next case shows its own, so the loop waits for the
        // task and then checks that the name is free.
        FramesUntil([&] { return shown.running.Done(); }, 60);
        EXPECT_TRUE(shown.running.Done());
        EXPECT_FALSE(manager->HasPanel(std::string(PanelNames::ProjectComplete)));
    }
}

TEST_F(ProjectCompletePanelTest, WorldTimeStopsWhileUpAndComesBackAsItWas) {
    // Starting from false as well catches a panel that simply switches world time on when it
    // closes, instead of putting back the value it found.
    for (const bool running : {true, false}) {
        state->SetIsWorldTimeRunning(running);
        auto shown = Show(Completed({}, 1.0f));
        ASSERT_NE(shown.handler->View(), nullptr);
        EXPECT_FALSE(state->IsWorldTimeRunning().Value()) << running;
        EXPECT_TRUE(shown.handler->View()->RewardLines().empty());
        Confirm(*shown.handler->View());
        FramesUntil([&] { return shown.running.Done(); }, 60);
        EXPECT_EQ(state->IsWorldTimeRunning().Value(), running);
    }
}

TEST_F(ProjectCompletePanelTest, TwoQuickConfirmsDecideOnceAndCloseOnce) {
    auto shown = Show(Completed({}, 1.0f));
    ProjectCompletePanelView* view = shown.handler->View();
    ASSERT_NE(view, nullptr);
    PointAt(view->ConfirmButton()->GetGameObject());
    Frame();
    pointer.Press();
    Frame();
    // No frame runs between this release and the next press, so the second click begins before the
    // panel has had a frame to react to the first. Both sounds must still play exactly once.
    pointer.Release();
    pointer.Press();
    Frame();
    pointer.Release();
    Frame();
    FramesUntil([&] { return shown.running.Done(); }, 60);
    EXPECT_TRUE(shown.running.Done());
    EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Decide"), 1);
    EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_ProjectComplete"), 1);
}

TEST_F(ProjectCompletePanelTest, ACancelledTokenClosesItQuietlyAndGivesTimeBack) {
    platform::CancellationTokenSource source;
    auto shown = Show(Completed({Reward(CommissionRewardCategory::Item, "Item_Fans", 5)}, 1.0f), source.Token());
    ASSERT_NE(shown.handler->View(), nullptr);
    // Cancelling ends the task without a click, which is why the decide sound must stay at zero
    // while the panel is still removed.
    source.Cancel();
    FramesUntil([&] { return shown.running.Done(); }, 60);
    EXPECT_TRUE(shown.running.Done());
    EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Decide"), 0);
    // The flag is never set in this test, so this relies on a new StateStore starting with world
    // time running.
    EXPECT_TRUE(state->IsWorldTimeRunning().Value());
    EXPECT_FALSE(manager->HasPanel(std::string(PanelNames::ProjectComplete)));
}

TEST_F(ProjectCompletePanelTest, ABuildingWithoutRowsShowsItsNames) {
    // Commission03 does have a titled row, but only for the cafe. Expecting the bare name here
    // shows that the title is looked up by building and commission together, and that both texts
    // fall back to the enum names.
    auto shown = Show(Completed({}, 1.0f, BuildingName::Building_FullCourseKitchen));
    ASSERT_NE(shown.handler->View(), nullptr);
    EXPECT_EQ(shown.handler->View()->FromValue(), "Building_FullCourseKitchen");
    EXPECT_EQ(shown.handler->View()->SubjectValue(), "Commission03");
    Confirm(*shown.handler->View());
    FramesUntil([&] { return shown.running.Done(); }, 60);
    EXPECT_TRUE(shown.running.Done());
}

TEST_F(ProjectCompletePanelTest, TheMainScreenFindsItAsItsCompletionScreen) {
    auto handler = SubPanelRegistry::Instance().CreateCommissionComplete(Completed({}, 1.0f));
    // The cast gives null both for an empty result and for a handler of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<ProjectCompletePanelHandler*>(handler.get()), nullptr);
}

// Adds a renderer to the panel fixture. A skip in SetUp leaves out the test body, but TearDown
// still runs, so Close() is also reached when Open() returned false.
class ProjectCompletePanelScreenshotTest : public ProjectCompletePanelTest {
protected:
    void SetUp() override {
        ProjectCompletePanelTest::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
    }
    void TearDown() override {
        shots.Close();
        // The localization service is shared by the whole process, so the last locale of the loop
        // would otherwise carry over into later tests.
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        ProjectCompletePanelTest::TearDown();
    }
    UIScreenshots shots;
};

TEST_F(ProjectCompletePanelScreenshotTest, WithABonusInEveryLanguage) {
    for (const char* locale : {"en", "ja", "ko", "zh-CN", "zh-TW"}) {
        // The string tables and the text component hold their language separately, and both are
        // set before the panel is built.
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        auto shown = Show(Completed({Reward(CommissionRewardCategory::Item, "Item_Money", 12000),
                                     Reward(CommissionRewardCategory::Status, "Status_Talk", 3),
                                     Reward(CommissionRewardCategory::IncreaseMentalMax, "", 10)},
                                    1.5f));
        ProjectCompletePanelView* view = shown.handler->View();
        ASSERT_NE(view, nullptr) << locale;
        const platform::ImagePixels shot = shots.Take(std::string("ProjectCompletePanel_Bonus_") + LocaleTestName(locale) + ".png");
        // The boxes below are used directly as pixel coordinates of this image, so its size is
        // checked first.
        ASSERT_EQ(shot.width, 1600);
        // Every line's amount is drawn in cyan inside its own box, and nothing cyan lies right of it.
        platform::Canvas::ForceUpdateCanvases();
        // Uses ranges rather than the exact colour, so blended edge pixels count too: (0.3, 0.8,
        // 0.8) passes, while white fails on its red.
        const auto cyan = [](platform::Color c) { return c.r < 0.4f && c.g > 0.7f && c.b > 0.7f; };
        for (auto* line : view->RewardLines()) {
            platform::GameObject* value = line->GetGameObject().FindChild("Value");
            ASSERT_NE(value, nullptr);
            const platform::RectF box = platform::UIFactory::Rect(*value).ScreenRect();
            EXPECT_GT(Pixels::Count(shot, box, cyan), 30) << locale;
            // Looks at a strip 60 wide that starts at the box's right edge, where an amount too
            // long for its box would spill over.
            EXPECT_EQ(Pixels::Count(shot, {box.x + box.width, box.y, 60.0f, box.height}, cyan), 0) << locale;
        }
        EXPECT_EQ(view->RewardLines().size(), 3u);
        // The count of 12000 times 1.5, grouped by thousands.
        EXPECT_EQ(view->RewardLines()[0]->ValueText(), "+18,000");
        Confirm(*view);
        FramesUntil([&] { return shown.running.Done(); }, 60);
    }
}

}  // namespace
}  // namespace game::testing
