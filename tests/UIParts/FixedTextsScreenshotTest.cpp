/*
 * Shows four screens through the panel manager, once per language, and checks that their labels
 * are laid out without a cut and really drawn. A test loads a panel, brings it to the state in
 * which its text is visible, lets frames pass and takes a picture; then it reads the label and
 * looks for its ink inside its box. No frame may run between the picture and that look, since both
 * must describe the same moment. The language is global state, so it is set before a panel is
 * built and put back to Japanese afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "GameFlow/StateHandlers/LoadingPhaseRunner.h"
#include "GameFlow/StateHandlers/LoadingStateHandler.h"
#include "GameFlow/SubPanelHandlers/MentalBreakPanelHandler.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"
#include "UIParts/StaffPanel/StaffPanelView.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"
#include "support/Game/PanelViewTestSupport.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

// The texts the screens write themselves, drawn in each language: the stream's rank-up, the
// loading and start-up messages, the staff roll's thanks and the break screen's figures.
class FixedTextsScreenshotTest : public GamePanelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        // GTEST_SKIP returns from SetUp, so the locale lines below do not run without a renderer.
        // TearDown still runs after a skip.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        // Text has a language setting of its own beside the service's locale, so both are set to
        // the same value.
        platform::LocalizationService::Instance().SetSelectedLocale(GetParam());
        platform::Text::SetUILanguage(GetParam());
    }
    void TearDown() override {
        shots.Close();
        // Both settings outlive the fixture: left alone, the next test in the process would start
        // in this test's language.
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        platform::Text::SetUILanguage("ja");
        PanelViewFixture::TearDown();
    }
    template <typename View>
    View* Show(std::string_view name, CanvasType layer) {
        // Await runs the showing to its end, so the caller gets the view itself. Callers assert
        // that it is not null before they use it.
        return Await(manager->ShowPanelAsync<View>(std::string(name), PanelCatalog::TemplateAddress(name), layer, {}));
    }
    // The language is part of the file name, so the runs do not overwrite each other:
    // "FixedTexts_RankUp" in English becomes "FixedTexts_RankUp_en.png".
    platform::ImagePixels Snapshot(const std::string& screen) { return shots.Take(screen + "_" + GetParam() + ".png"); }
    // Depth-first search that tests an object before its children: with duplicate names the first
    // one met wins. Null when nothing matches.
    static platform::GameObject* FindDeep(platform::GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (auto* found = FindDeep(*root.Child(i), name)) return found;
        return nullptr;
    }
    // The label is laid out whole and drawn: its own ink inside its box.
    static void ExpectDrawnWhole(const platform::ImagePixels& shot, platform::Text& text) {
        SCOPED_TRACE(text.GetGameObject().Name() + ": " + text.GetText());
        // The layout is checked apart from the pixels, because a text shortened with an ellipsis
        // would still leave enough ink to pass the count below.
        EXPECT_FALSE(text.IsCut());
        for (const auto& line : text.Layout().lines) EXPECT_FALSE(line.ellipsis);
        const platform::RectF box = platform::UIFactory::Rect(text.GetGameObject()).ScreenRect();
        // Only pixels within the label's own rectangle count, so the same colour elsewhere on the
        // screen does not help. Exactly 20 is still a failure.
        EXPECT_GT(Pixels::Count(shot, box, Pixels::Ink(text.GetColor(), 0.2f)), 20);
    }
    // Null both when no object has the name and when the object carries no Text, so one assertion
    // in the test covers both.
    platform::Text* Label(platform::Component& view, const std::string& name) {
        platform::GameObject* object = FindDeep(view.GetGameObject(), name);
        return object ? object->GetComponent<platform::Text>() : nullptr;
    }
    UIScreenshots shots;
};

TEST_P(FixedTextsScreenshotTest, TheStreamsRankUp) {
    auto* view = Show<StreamingPanelView>(PanelNames::Streaming, CanvasType::Main);
    ASSERT_NE(view, nullptr);
    view->ShowRankUpEffect();
    // These frames put the picture after the start of the effect, not on the panel as it was
    // before.
    Frames(3);
    const platform::ImagePixels shot = Snapshot("FixedTexts_RankUp");
    platform::Text* text = Label(*view, "RankUpText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), LocalizationHelper::UiText("RANK UP!"));
    ExpectDrawnWhole(shot, *text);
}

TEST_P(FixedTextsScreenshotTest, LoadingAndStartUpMessages) {
    auto* view = Show<LoadingPanelView>(PanelNames::Loading, CanvasType::Loading);
    ASSERT_NE(view, nullptr);
    // Looked up once and used for all the cases, since the same panel stays open and only its
    // message changes.
    platform::Text* message = Label(*view, "Message");
    ASSERT_NE(message, nullptr);
    struct Case {
        const char* screen;
        const char* key;
    };
    const Case cases[] = {
        {"FixedTexts_LoadingMap", LoadingStateHandler::MessageOf(LoadingStateHandler::LoadPhase::LoadMap)},
        {"FixedTexts_LoadingSaveData", LoadingStateHandler::MessageOf(LoadingStateHandler::LoadPhase::LoadSaveData)},
        {"FixedTexts_StartUpFailed", LoadingPanelView::InitializationFailedMessage},
    };
    for (const Case& c : cases) {
        LoadingPhaseRunner::Show(view->Ref<LoadingPanelView>(), c.key, 0.6f);
        // A label caught in mid-animation could miss the colour that ExpectDrawnWhole looks for,
        // so the picture waits for the end of it.
        FramesUntil([&] { return !view->IsAnimating(); }, 120);
        const platform::ImagePixels shot = Snapshot(c.screen);
        EXPECT_EQ(message->GetText(), LocalizationHelper::UiText(c.key));
        ExpectDrawnWhole(shot, *message);
    }    // A table that cannot serve the game is named with its file beneath the message.
    platform::Text* detail = Label(*view, "Detail");
    ASSERT_NE(detail, nullptr);
    view->SetDetailMessage(LocalizationHelper::GetString(
        "StringUITable", InitializeStateHandler::DamagedTableMessageKey,
        {{"{0}", "StreamingResultCommentConfig"},
         {"{1}", "/home/player/.local/share/ruvi-game/assets/Project/Repository/Params/StreamingResultCommentConfig.csv"}}));
    Frames(2);
    const platform::ImagePixels shot = Snapshot("FixedTexts_StartUpFailedOnATable");
    // The sentence around it differs by language, but the file name is the same in each, so only
    // that is searched for.
    EXPECT_NE(detail->GetText().find("StreamingResultCommentConfig.csv"), std::string::npos);
    // The loop's last message, the failed start, still stands above the detail. It is checked
    // again because the two now share the panel and both must be whole.
    ExpectDrawnWhole(shot, *message);
    ExpectDrawnWhole(shot, *detail);
}

TEST_P(FixedTextsScreenshotTest, TheStaffRollsThanks) {
    // Preparing and showing are separate steps here: the durations, the background and the credits
    // are set while the panel is prepared, and scrolling starts only once it is shown.
    auto* view = Await(manager->PreparePanelAsync<StaffPanelView>(std::string(PanelNames::Staff),
                                                                  PanelCatalog::TemplateAddress(PanelNames::Staff),
                                                                  CanvasType::PopUp, platform::CancellationToken::None()));
    ASSERT_NE(view, nullptr);
    // A short roll: its end, where the thanks show, comes within the test.
    view->SetTotalDurations(12.0f, 12.0f);
    view->SetStartDelayDuration(0.5f);
    view->SetBackground(false);
    Await(view->SetCreditsContentAsync("Ruvi's Stream Days", platform::CancellationToken::None()));
    Await(manager->ShowPreparedPanelAsync(std::string(PanelNames::Staff), {}));
    view->StartScroll(false);
    platform::GameObject* container = FindDeep(view->GetGameObject(), "ThankYouContainer");
    ASSERT_NE(container, nullptr);
    // The thanks fade in through the group's alpha; below 1.0 their colour would be mixed with the
    // background. The limit is 20 * 60 = 1200 frames.
    FramesUntil([&] { return container->GetComponent<platform::CanvasGroup>()->Alpha() >= 1.0f; }, 20 * 60);
    Frames(2);
    const platform::ImagePixels shot = Snapshot("FixedTexts_StaffRollThanks");
    platform::Text* thanks = Label(*view, "ThankYouText");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->GetText(), LocalizationHelper::GetString("StringCreditsTable", "ThankYou"));
    ExpectDrawnWhole(shot, *thanks);
    // Light letters on the dark background the roll ends on.
    EXPECT_LT(Pixels::At(shot, 40, 450).r, 0.3f);
}

TEST_P(FixedTextsScreenshotTest, TheBreakScreensFigures) {
    auto* view = Show<MentalBreakPanelView>(PanelNames::MentalBreak, CanvasType::MainCover);
    ASSERT_NE(view, nullptr);
    // The Japanese sentence is the lookup key whatever language the test runs in.
    view->SetMainMessage(LocalizationHelper::UiText("ルヴィのメンタルが崩壊しました"));
    view->SetSubMessage(LocalizationHelper::UiText("一定の時間ルヴィは活動できません"));
    // The figures are built by the handler's own formatting functions, so the labels are measured
    // with the wording those produce.
    view->SetPenaltyInfo(MentalBreakPanelHandler::MoneyText(12345, 1234), MentalBreakPanelHandler::FansText(980, 98));
    Frames(20);
    const platform::ImagePixels shot = Snapshot("FixedTexts_MentalBreak");
    for (const char* name : {"MainMessage", "SubMessage", "MoneyPenalty", "FansPenalty"}) {
        platform::Text* text = Label(*view, name);
        ASSERT_NE(text, nullptr) << name;
        ExpectDrawnWhole(shot, *text);
    }
}

// Four tests over five languages make 20 runs. The name generator is needed because GoogleTest
// does not accept a hyphen in a test name, as in "zh-CN".
INSTANTIATE_TEST_SUITE_P(Languages, FixedTextsScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
