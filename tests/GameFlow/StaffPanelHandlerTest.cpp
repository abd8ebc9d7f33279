/*
 * Steps the staff credits roll frame by frame and checks where its lines stand, which sounds it
 * plays, how dark the screen is and whether its panel is gone at the end. Play starts a handler,
 * keeps its running task in the fixture and hands back the view; a test then advances frames until
 * that task is done. Two tests prepare the panel straight from the panel manager, so that the
 * content and its timeline can be measured without a handler. The localization, transition and
 * music services are shared between tests, which is why TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Bootstrap/GameSingletons.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/StateHandlers/StoryStageHandOffs.h"
#include "GameFlow/SubPanelHandlers/StaffPanelHandler.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/CanvasGroup.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UIParts/GlobalFade/GlobalFadeView.h"
#include "UIParts/SettingPanel/OptionsTestSupport.h"
#include "UIParts/StaffPanel/StaffPanelModel.h"
#include "UIParts/StaffPanel/StaffPanelView.h"
#include "support/TestFolder.h"

namespace game::testing {
namespace {

class StaffPanelHandlerTest : public OptionsFixture {
protected:
    void TearDown() override {
        // The handler goes first, while the services it plays through still exist. Left to the
        // member destructors it would outlive the base fixture's TearDown.
        handler.reset();
        // The shipped tables back for the next test.
        if (ownTables) {
            platform::LocalizationService::Configure(std::filesystem::path(RUVI_ASSET_ROOT) / "Localization");
            platform::LocalizationService::Instance().WaitForInitialization();
            platform::LocalizationService::Instance().SetSelectedLocale("en");
        }
        TransitionService::ResetInstance();
        GameBGMManager::ResetInstance();
        OptionsFixture::TearDown();
    }
    // Returns once the handler is active, or after 240 frames if it never is, so callers assert on
    // the view before using it. The showing itself is still running then: the test has to end it
    // by a close, a cancel or enough frames.
    StaffPanelView* Play(std::unique_ptr<StaffPanelHandler> made) {
        handler = std::move(made);
        showing = Start(handler->ShowAsync(cts.Token()));
        FramesUntil([&] { return handler->IsActive(); }, 240);
        return handler->View();
    }
    // Every language's credits table made of `json`; none at all without it.
    void UseCreditsTables(const char* json) {
        // The counter does three jobs: zero means no folder exists yet, its old value names this
        // call's subfolder (0, 1, 2 and so on), and a value above zero tells TearDown to restore
        // the shipped tables. A new subfolder per call keeps one case's files out of the next.
        if (!ownTables) root = test::FreshTestFolder();
        const std::filesystem::path tables = root / std::to_string(ownTables++);
        // Made even when json is null, so that case has an existing folder with no credits table
        // in it.
        std::filesystem::create_directories(tables);
        if (json)
            for (const char* code : {"en", "ja", "ko", "zh-CN", "zh-TW"})
                test::WriteWholeFile(tables / "StringCreditsTable" / ("StringCreditsTable_" + std::string(code) + ".json"), json);
        platform::LocalizationService::Configure(tables);
        // The new tables have to be loaded before the locale is chosen and any text is read from
        // them.
        platform::LocalizationService::Instance().WaitForInitialization();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
    }
    // A missing fade view or cover reads as 0, the same as a cover that is fully clear.
    float CoverAlpha() {
        GlobalFadeView* fade = TransitionService::Instance().CurrentGlobalFadeView();
        return fade && fade->Cover() ? fade->Cover()->Alpha() : 0.0f;
    }
    // Stands before the handler and the running task because members are destroyed in reverse
    // order: the source of the token they were given goes after both.
    platform::CancellationTokenSource cts;
    std::unique_ptr<StaffPanelHandler> handler;
    Running<bool> showing;
    int ownTables = 0;
    std::filesystem::path root;
};

TEST_F(StaffPanelHandlerTest, FromTheTitleTheRollPlaysToItsEndAndTheTitleMusicComesBack) {
    StaffPanelView* view = Play(std::make_unique<StaffPanelHandler>());
    ASSERT_NE(view, nullptr);
    // The credits music by its asset name: nothing while the asset table lacks it.
    EXPECT_EQ(view->PlayedBgmPath(),
              AddressableAssetAddressUtility::IsValueExist("BGM_OP_Duo") ? "Audio/BGM/BGM_OP_Duo" : "");
    // The template has no closing content: 2 s of colour, 86 s of scroll, the thank-you fade, the hold.
    EXPECT_FLOAT_EQ(view->ScrollDuration(), 86.0f);
    // The colour change and the scroll take 2 + 86 = 88 s, which leaves 6.5 s for the thank-you
    // fade and the hold.
    EXPECT_FLOAT_EQ(view->SequenceDuration(), 94.5f);
    platform::RectTransform* target = view->ScrollTarget();
    ASSERT_NE(target, nullptr);
    ASSERT_GT(target->GetGameObject().ChildCount(), 0u);
    // In canvas rects y grows upwards: y is the bottom edge and Max().y the top edge. The sums
    // below depend on that.
    const platform::UIRect screen = platform::UIFactory::Rect(view->GetGameObject()).CanvasRect();
    platform::GameObject& firstLine = *target->GetGameObject().Child(0);
    // How far the top of the first line sits below the screen's bottom edge.
    auto firstLineBelowScreen = [&] {
        // Layout is brought up to date first, since the rects are read between frames.
        platform::Canvas::ForceUpdateCanvases();
        return screen.y - platform::UIFactory::Rect(firstLine).CanvasRect().Max().y;
    };
    // The content's top edge starts on the screen's bottom edge, the first line a top margin lower,
    // and stays there through the colour change.
    const float start = target->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(start, -screen.height);
    EXPECT_NEAR(firstLineBelowScreen(), StaffPanelView::TopMargin, 0.5f);
    // 19 frames of 0.1 s make 1.9 s, just short of the 2 s colour change, so nothing may have
    // moved yet.
    Frames(19, 0.1f);
    EXPECT_FLOAT_EQ(target->AnchoredPosition().y, start);
    EXPECT_NEAR(firstLineBelowScreen(), StaffPanelView::TopMargin, 0.5f);
    // The scroll crosses the screen and the content in 86 s at one speed: the first line comes in
    // once the top margin has passed.
    const float speed = (screen.height + view->ContentHeight()) / 86.0f;
    // The cast rounds down, and the 1.9 s already played lack 0.1 s of the colour change. After
    // this many frames the scroll is therefore at least 0.1 s short of the top margin; three
    // frames more bring it at least 0.1 s past it.
    const int enterFrame = static_cast<int>(StaffPanelView::TopMargin / speed / 0.1f);
    Frames(enterFrame, 0.1f);
    EXPECT_GT(firstLineBelowScreen(), 0.0f) << "the first line is in view before the top margin has passed";
    Frames(3, 0.1f);
    EXPECT_LT(firstLineBelowScreen(), 0.0f) << "the first line is not in view once the top margin has passed";
    // The 22 are the 19 and 3 frames stepped around enterFrame, so the total is 440 whatever the
    // content's height. Of those 44 s the first 2 are the colour change, which leaves 42 of the 86
    // s of scroll.
    Frames(440 - 22 - enterFrame, 0.1f);  // 44 s: half the scroll
    EXPECT_NEAR(target->AnchoredPosition().y, start + (view->ContentHeight() - start) * (42.0f / 86.0f), 8.0f);
    // The clock now stands at 92 s: the scroll ended at 88 s and the sequence ends at 94.5 s, so
    // the showing must still be running.
    Frames(480, 0.1f);  // past the scroll and the fade, inside the hold
    EXPECT_FALSE(showing.Done());
    EXPECT_NEAR(target->AnchoredPosition().y, view->ContentHeight(), 0.5f);
    // Every line has left the screen at the top, the last a bottom margin above it.
    platform::Canvas::ForceUpdateCanvases();
    platform::GameObject& lastLine = *target->GetGameObject().Child(target->GetGameObject().ChildCount() - 1);
    EXPECT_NEAR(platform::UIFactory::Rect(lastLine).CanvasRect().y - screen.Max().y, StaffPanelView::BottomMargin, 0.5f);
    // Cleared here so that only sounds from the closing are counted below. Nobody asked for the
    // close, so the cancel sound must be missing while the title music starts once.
    played->clear();
    WaitFor(showing, 400);
    ASSERT_TRUE(showing.Done());
    EXPECT_FALSE(showing.Value());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Staff));
    EXPECT_EQ(PlayedCount(StaffPanelHandler::CancelSound), 0);
    EXPECT_EQ(PlayedCount(StaffPanelHandler::TitleIntroBgm), 1);
}

// Opens a new roll for each way of closing it. All six ways end the showing, remove the panel and
// bring the title music back; they differ only in whether the cancel sound is heard, which the
// convenience key and the pad's convenience button leave out.
TEST_F(StaffPanelHandlerTest, TheRollIsSkippedByKeysMouseAndPad) {
    platform::Gamepad& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Xbox Controller",
                                                                                           platform::GamepadFamily::XInput);
    // Press and release each get a frame of their own, so the input system sees the button go down
    // and come up again.
    auto tapPad = [&](platform::GamepadButton button) {
        pad.QueueButton(button, true);
        Frames(1);
        pad.QueueButton(button, false);
        Frames(1);
    };
    struct Case {
        const char* way;
        int cancelSounds;
    } cases[] = {{"Cancel", 1},        {"CloseButton", 1},   {"Background", 1},
                 {"Convenience", 0},   {"PadCancel", 1},     {"PadConvenience", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        StaffPanelView* view = Play(std::make_unique<StaffPanelHandler>());
        ASSERT_NE(view, nullptr);
        Frames(30);
        // Drops what was played while the roll opened, so the counts below belong to the closing
        // alone.
        played->clear();
        const std::string way = c.way;
        if (way == "Cancel") PressCancel();
        else if (way == "CloseButton") Click(*FindDeep(view->GetGameObject(), "CloseButton"));
        else if (way == "Background") Click(*FindDeep(view->GetGameObject(), "BackgroundButton"));
        else if (way == "Convenience") Tap("e");
        else if (way == "PadCancel") tapPad(platform::GamepadButton::East);
        else tapPad(platform::GamepadButton::North);
        WaitFor(showing, 120);
        ASSERT_TRUE(showing.Done());
        EXPECT_EQ(PlayedCount(StaffPanelHandler::CancelSound), c.cancelSounds);
        EXPECT_FALSE(manager->HasPanel(PanelNames::Staff));
        // The title music is back after a skip as after the whole roll.
        EXPECT_EQ(PlayedCount(StaffPanelHandler::TitleIntroBgm), 1);
        // Each case ends with its handler gone, and the next Play starts from none.
        handler.reset();
    }
}

TEST_F(StaffPanelHandlerTest, AfterTheStoryTheScreenIsDarkBeforeAndAfterAndTheCallerClearsItsPanelOnce) {
    int calls = 0;
    float coverWhenCalled = 0;
    // Captures by reference, so both locals must live as long as the showing can call it. The
    // alpha is stored inside the call because the cover is clear again by the time the test could
    // look.
    auto onFadedOut = [&](platform::CancellationToken) -> platform::Task<> {
        ++calls;
        coverWhenCalled = CoverAlpha();
        co_return;
    };
    StaffPanelView* view = Play(std::make_unique<StaffPanelHandler>(true, onFadedOut));
    ASSERT_NE(view, nullptr);
    // Already called once when Play returns, and under a fully dark screen: the caller can take
    // its own panel away unseen before the credits appear.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(coverWhenCalled, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.0f);  // the credits are in view
    PressCancel();
    WaitFor(showing, 180);
    ASSERT_TRUE(showing.Done());
    // Still one: closing the roll darkens the screen again but does not run the callback a second
    // time.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);  // left dark for the caller's next step
    EXPECT_FALSE(manager->HasPanel(PanelNames::Staff));
    // After the story the title is not what comes next, so its music must stay silent.
    EXPECT_EQ(PlayedCount(StaffPanelHandler::TitleIntroBgm), 0);
}

// Goes through the static hand-off instead of building a handler, so the roll is followed by its
// panel name and its own task; the fixture's handler and showing stay unused.
TEST_F(StaffPanelHandlerTest, TheStoryStageReachesTheRollThroughItsHandOff) {
    InstallGameServices();
    int calls = 0;
    auto onFadedOut = [&]() -> platform::Task<> {
        ++calls;
        co_return;
    };
    Running<bool> roll = Start(StoryStageHandOffs::StaffRoll().ShowAsync(true, onFadedOut, {}));
    FramesUntil([&] { return manager->HasPanel(PanelNames::Staff); }, 240);
    // The panel being registered says only that it exists. A second's worth of frames lets the
    // opening go on before cancel is pressed.
    Frames(60);
    ASSERT_TRUE(manager->HasPanel(PanelNames::Staff));
    PressCancel();
    FramesUntil([&] { return roll.Done(); }, 240);
    ASSERT_TRUE(roll.Done());
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1.0f);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Staff));
    // The hand-offs are static and would otherwise carry over into the next test.
    StoryStageHandOffs::Reset();
}

TEST_F(StaffPanelHandlerTest, AnEndedShowingClosesTheRollLikeAnAskedClose) {
    StaffPanelView* view = Play(std::make_unique<StaffPanelHandler>());
    ASSERT_NE(view, nullptr);
    // Ends the token given to ShowAsync. The showing must still close its panel and restart the
    // title music, not just stop where it was.
    cts.Cancel();
    WaitFor(showing, 120);
    ASSERT_TRUE(showing.Done());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Staff));
    EXPECT_EQ(PlayedCount(StaffPanelHandler::TitleIntroBgm), 1);
}

// The content and its timeline, on a prepared panel given logos and other lengths.
TEST_F(StaffPanelHandlerTest, TheTimelineFollowsTheContentAndTheTargetLength) {
    struct Case {
        const char* what;
        bool withText;
        int logos;
        float total;
        float delay;
        float scroll;
        float sequence;
    } cases[] = {{"defaults", true, 0, 95, 2, 86, 94.5f},
                 {"a short target keeps ten seconds of scroll", true, 2, 15, 2, 10, 18.5f},
                 {"no colour change", false, 1, 95, 0, 88, 94.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = Await(manager->PreparePanelAsync<StaffPanelView>(
            std::string(PanelNames::Staff), PanelCatalog::TemplateAddress(PanelNames::Staff), CanvasType::PopUp, {}));
        ASSERT_NE(view, nullptr);
        // Logos and lengths are set before the content is built and the scroll started, since the
        // build lays out the logos and the start works out the timeline.
        view->SetBrandLogos(std::vector<std::string>(static_cast<std::size_t>(c.logos), "Logo"));
        view->SetTotalDurations(c.total, c.total);
        view->SetStartDelayDuration(c.delay);
        view->SetBackground(false);
        Await(view->SetCreditsContentAsync(c.withText ? StaffPanelModel().CreditsText().Value() : "", {}));
        ASSERT_TRUE(view->IsReady());
        view->StartScroll(true);
        EXPECT_FLOAT_EQ(view->ScrollDuration(), c.scroll);
        EXPECT_FLOAT_EQ(view->SequenceDuration(), c.sequence);
        platform::GameObject* text = FindDeep(view->GetGameObject(), "CreditsText");
        EXPECT_EQ(text != nullptr, c.withText);
        const float h = text ? platform::UIFactory::Rect(*text).SizeDelta().y : 0.0f;
        if (c.withText) {
            EXPECT_GT(h, 100.0f);
        }
        // Logos add a gap of 100, then 100 for each logo and 50 between neighbours: two give 100 +
        // 200 + 50 = 350, one gives 200. With the two margins of 100, the case without text comes
        // to 400.
        const float logos = c.logos == 0 ? 0.0f : 100.0f + 100.0f * c.logos + 50.0f * (c.logos - 1);
        EXPECT_FLOAT_EQ(view->ContentHeight(), 100.0f + h + logos + 100.0f);
        // Each case prepares a panel under the same name, so this one has to be gone first.
        Await(manager->DestroyPanelAsync(std::string(PanelNames::Staff), {}));
    }
}

// Building the content again starts from nothing: one of each, the first build's gone with its
// scroll target, and the roll still plays.
TEST_F(StaffPanelHandlerTest, ASecondContentBuildReplacesTheFirst) {
    auto* view = Await(manager->PreparePanelAsync<StaffPanelView>(
        std::string(PanelNames::Staff), PanelCatalog::TemplateAddress(PanelNames::Staff), CanvasType::PopUp, {}));
    ASSERT_NE(view, nullptr);
    view->SetBrandLogos({"LogoA", "LogoB"});
    Await(view->SetCreditsContentAsync("First", {}));
    // A weak reference, because the second build destroys this object and a plain pointer could
    // not be tested afterwards.
    platform::WeakRef<platform::GameObject> firstTarget = FindDeep(view->GetGameObject(), "ScrollTarget")->Ref();
    Await(view->SetCreditsContentAsync("Second", {}));
    ASSERT_TRUE(view->IsReady());
    // A std::function so that the lambda can call itself. A destroyed object counts as none,
    // though its children are still visited.
    std::function<int(platform::GameObject&, const std::string&)> count = [&](platform::GameObject& o,
                                                                               const std::string& name) {
        int n = o.IsDestroyed() ? 0 : o.Name() == name;
        for (std::size_t i = 0; i < o.ChildCount(); ++i) n += count(*o.Child(i), name);
        return n;
    };
    EXPECT_FALSE(firstTarget);
    for (const char* name : {"ScrollTarget", "CreditsText", "ThankYouContainer", "ThankYouText"})
        EXPECT_EQ(count(view->GetGameObject(), name), 1) << name;
    EXPECT_EQ(count(view->GetGameObject(), "BrandLogo"), 2);
    EXPECT_EQ(FindDeep(view->GetGameObject(), "CreditsText")->GetComponent<platform::Text>()->GetText(), "Second");
    view->StartScroll(true);
    EXPECT_FLOAT_EQ(view->SequenceDuration(), 94.5f);
    EXPECT_FLOAT_EQ(view->ScrollTarget()->AnchoredPosition().y, -platform::UIFactory::Rect(view->GetGameObject()).Rect().height);
}

TEST_F(StaffPanelHandlerTest, TheCreditsComeFromTheTableAndNameThisGamesOwnPeople) {
    const std::string credits = StaffPanelModel().CreditsText().Value();
    // A lookup that fails gives back the key itself, so a text different from the key shows that
    // the table had the row.
    EXPECT_NE(credits, StaffPanelModel::Key);
    EXPECT_NE(credits.find("Ruvi's Stream Days"), std::string::npos);
    EXPECT_NE(credits.find("The Ruvi Team"), std::string::npos);
    EXPECT_NE(StaffPanelModel::DefaultCredits().find("The Ruvi Team"), std::string::npos);
}

// The roll over credits tables that lack the text: it still plays, with what the table gives.
TEST_F(StaffPanelHandlerTest, ACreditsTableWithoutItsTextsStillRollsAndThanks) {
    struct Case {
        const char* what;
        const char* table;  // every language's credits table; null: no credits table at all
        std::string credits;
    } cases[] = {{"an empty credits text gives this game's own credits", R"({"StaffRole": ""})",
                  StaffPanelModel::DefaultCredits()},
                 {"a table with no rows shows the key", "{}", "StaffRole"},
                 {"no table shows the key", nullptr, "StaffRole"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseCreditsTables(c.table);
        StaffPanelView* view = Play(std::make_unique<StaffPanelHandler>());
        ASSERT_NE(view, nullptr);
        platform::GameObject* credits = FindDeep(view->GetGameObject(), "CreditsText");
        ASSERT_NE(credits, nullptr);
        EXPECT_EQ(credits->GetComponent<platform::Text>()->GetText(), c.credits);
        platform::GameObject* thanks = FindDeep(view->GetGameObject(), "ThankYouText");
        ASSERT_NE(thanks, nullptr);
        EXPECT_EQ(thanks->GetComponent<platform::Text>()->GetText(), StaffPanelView::ThankYouMessage);
        EXPECT_FLOAT_EQ(view->ScrollDuration(), 86.0f);
        const float h = platform::UIFactory::Rect(*credits).SizeDelta().y;
        EXPECT_GT(h, 0.0f);
        EXPECT_FLOAT_EQ(view->ContentHeight(), StaffPanelView::TopMargin + h + StaffPanelView::BottomMargin);
        // It runs to its end and closes by itself.
        FramesUntil([&] { return showing.Done(); }, 1200, 0.1f);
        EXPECT_TRUE(showing.Done());
        EXPECT_FALSE(manager->HasPanel(PanelNames::Staff));
        handler.reset();
    }
}

// A credits table thousands of lines long crosses the screen in the same time as a short one, and
// each frame draws only the lines in view, not every line of the list.
TEST_F(StaffPanelHandlerTest, AVeryLongCreditsTableRollsInItsTimeDrawingOnlyWhatIsInView) {
    std::string text;
    // Three lines per entry, the last one blank, make about 6000 lines. The doubled backslash puts
    // the two characters \n into the file, as a JSON string may not hold a raw line break.
    for (int i = 1; i <= 2000; ++i) text += "<b>Role " + std::to_string(i) + "</b>\\nName " + std::to_string(i) + "\\n\\n";
    UseCreditsTables(("{\"StaffRole\": \"" + text + "\"}").c_str());
    StaffPanelView* view = Play(std::make_unique<StaffPanelHandler>());
    ASSERT_NE(view, nullptr);
    // Over 100000 units in 86 s is more than 1160 units a second: the speed follows the content,
    // not the duration.
    EXPECT_GT(view->ContentHeight(), 100000.0f);
    EXPECT_FLOAT_EQ(view->ScrollDuration(), 86.0f);
    EXPECT_FLOAT_EQ(view->SequenceDuration(), 94.5f);
    Frames(440, 0.1f);  // 44 s: the middle of the list is in view

    platform::NullRenderer renderer;
    renderer.BeginFrame(platform::Color::Black());
    platform::UIRenderer::Draw(renderer);
    renderer.EndFrame();
    // Text has to measure with the fixture's metrics for the rest of the roll, whatever the
    // drawing above left set.
    platform::Text::SetFontMetrics(&metrics);
    int inView = 0, outOfView = 0;
    for (const platform::RecordedDraw& draw : renderer.Draws()) {
        if (draw.kind != platform::RecordedDraw::Kind::Text) continue;
        // A line counts as out of view only when it lies wholly more than 100 units outside 0 to
        // 900. One at -120 with a height of 40 ends at -80 and still counts as in view; at -150 it
        // ends at -110 and does not.
        const bool off = draw.rect.y > 900.0f + 100.0f || draw.rect.y + draw.rect.height < -100.0f;
        ++(off ? outOfView : inView);
    }
    // Without this an empty list of draws would pass the next check too.
    EXPECT_GT(inView, 10);
    EXPECT_EQ(outOfView, 0);

    FramesUntil([&] { return showing.Done(); }, 600, 0.1f);
    EXPECT_TRUE(showing.Done());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Staff));
}

}  // namespace
}  // namespace game::testing
