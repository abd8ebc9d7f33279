/*
 * Shows the loading panel and the confirm dialog through the real panel manager, draws them to a
 * picture and checks both the pixels and the text layouts. A test picks its language first, then
 * shows its panel, lets frames run until the fade or progress has settled, and only then takes the
 * shot. Rectangles asked of the live UI objects say where in the picture to look, so view and
 * picture must describe the same moment. The confirm dialog's tests share one set of pixel checks;
 * the parameterised ones repeat a case per language.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Game/PanelViewTestSupport.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRenderer.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"
#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "Localization/LocalizationHelper.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"

namespace game::testing {
namespace {

// Renders the framework's panels with the software renderer into PNG files to be looked at.
class PanelScreenshotTest : public GamePanelFixture {
protected:
    // GTEST_SKIP returns from SetUp at once and the test body is not run, but GoogleTest still
    // calls TearDown, so Close also runs after an Open that failed.
    void SetUp() override {
        GamePanelFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        platform::LocalizationService::Instance().WaitForInitialization();
    }
    void TearDown() override {
        shots.Close();
        // The localization service is a single shared instance that outlives the fixture, so a
        // locale left selected here would carry over into the next test.
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        PanelViewFixture::TearDown();
    }

    // Sets the locale used to look strings up and the language of the Text class together, so both
    // agree. The tests call it before they show a panel.
    void UseLanguage(const char* locale) {
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
    }
    // A stand-in for the main screen under a dialog: sky, town silhouette and a status strip.
    void MainScreenBehind() {
        platform::GameObject* main = &canvases[0]->GetGameObject();
        PanelStyle::MakeFill(main, "Sky", {0.45f, 0.62f, 0.82f, 1});
        for (int i = 0; i < 9; ++i) {
            // The heights follow from i * 37 modulo 5, which runs 0, 2, 4, 1, 3 and repeats: 120,
            // 210, 300, 165, 255. They are the same on each run, and no house is taller than 300.
            const float h = 120.0f + static_cast<float>((i * 37) % 5) * 45.0f;
            PanelStyle::MakeRect(main, "House" + std::to_string(i), {0.30f, 0.36f, 0.52f, 1}, {0, 0},
                                 {40.0f + 180.0f * static_cast<float>(i), 0}, {150, h});
        }
        PanelStyle::MakeRect(main, "Status", {0.12f, 0.13f, 0.25f, 0.85f}, {0.5f, 1}, {0, 0}, {1600, 64});
    }
    // The frame, read back from the PNG it was saved to.
    platform::ImagePixels Snapshot(const std::string& name) {
        // ASSERT macros need a void function, so the width is only an EXPECT here and a wrong size
        // does not stop the caller. Tests that read the picture themselves assert the width again.
        platform::ImagePixels shot = shots.Take(name);
        EXPECT_EQ(shot.width, 1600) << name;
        return shot;
    }
    // The result is used directly as pixel positions in a shot, with no scaling in between. That
    // holds only while the picture has the size the UI is laid out for, hence the checks for a
    // width of 1600.
    static platform::RectF ScreenRectOf(platform::GameObject& object) {
        return platform::UIFactory::Rect(object).ScreenRect();
    }
    static platform::RectF ScreenRectOf(platform::Component& part) { return ScreenRectOf(part.GetGameObject()); }

    // Walks CardEdge, Card and then the named child, using each result at once. The dialog's
    // objects must keep these names and this nesting.
    static platform::Text* CardText(ConfirmPanelView& view, const char* name) {
        platform::GameObject* card = view.GetGameObject().FindChild("CardEdge")->FindChild("Card");
        return card->FindChild(name)->GetComponent<platform::Text>();
    }
    static platform::Text* TitleOf(ConfirmPanelView& view) { return CardText(view, "Title"); }
    static platform::Text* MessageOf(ConfirmPanelView& view) { return CardText(view, "Message"); }

    // What every confirm dialog must show: the card's colour around its text, the title and
    // message inside their boxes, each button's label inside its button and nothing between them.
    void ExpectDialogDrawn(const platform::ImagePixels& shot, ConfirmPanelView& view) {
        // Needs both buttons visible, with confirm to the left of cancel, and the scene of
        // MainScreenBehind under the dialog, because the dimming limits below are chosen against
        // its sky.
        platform::GameObject& root = view.GetGameObject();
        platform::GameObject* card = root.FindChild("CardEdge")->FindChild("Card");
        ASSERT_NE(card, nullptr);
        const platform::RectF cardRect = ScreenRectOf(*card);
        // The card's surface: just inside its left edge at mid-height, and under the divider.
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, cardRect.x + 20, cardRect.y + cardRect.height / 2), PanelStyle::Surface));
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, cardRect.x + cardRect.width - 20, cardRect.y + 110), PanelStyle::Surface));
        // The accent strip along its top, and the dimmed screen outside it (darker than the sky).
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, cardRect.x + cardRect.width / 2, cardRect.y + 2), PanelStyle::Accent));
        // This point lies left of the card and above the tallest house, so it shows sky. The sky's
        // blue is 0.82: below 0.45 proves the dimming is drawn, above 0.05 proves the scene still
        // shows through.
        const platform::Color dimmed = Pixels::At(shot, 20, 450);
        EXPECT_LT(dimmed.b, 0.45f);
        EXPECT_GT(dimmed.b, 0.05f);

        const platform::RectF title = ScreenRectOf(*TitleOf(view));
        const platform::RectF message = ScreenRectOf(*MessageOf(view));
        // The light pixels are the ink of the text. The minimum catches a text that is laid out
        // but not drawn.
        EXPECT_GT(Pixels::CountLight(shot, title), 200);
        EXPECT_GT(Pixels::CountLight(shot, message), 200);
        // Centred titles: the ink's middle is the box's middle.
        const platform::RectF ink = Pixels::LightBounds(shot, title);
        EXPECT_NEAR(ink.x + ink.width / 2, title.x + title.width / 2, 6.0f);

        const platform::RectF confirm = ScreenRectOf(*view.ConfirmButton());
        const platform::RectF cancel = ScreenRectOf(*view.CancelButton());
        // The inset of 4 keeps the button's own edge out of the count, so that only the label's
        // ink can reach the minimum.
        EXPECT_GT(Pixels::CountLight(shot, Pixels::Inset(confirm, 4)), 60);
        EXPECT_GT(Pixels::CountLight(shot, Pixels::Inset(cancel, 4)), 60);
        // Each label stays inside its own button: none of it in the gap or past the outer ends.
        const platform::RectF gap{confirm.x + confirm.width, confirm.y, cancel.x - (confirm.x + confirm.width), confirm.height};
        // The next check takes 9 off each side of the gap. A gap of 18 or less would leave nothing
        // to count and pass without testing anything; more than 20 leaves a strip over 2 wide.
        EXPECT_GT(gap.width, 20.0f);
        // Past the focus ring's reach (8 units) only the card's surface shows.
        EXPECT_EQ(Pixels::Count(shot, Pixels::Inset(gap, 9), Pixels::Not(PanelStyle::Surface)), 0);
        // The strip runs from 60 to 10 left of the button, so it stops just short of the focus
        // ring's reach of 8. The one right of the cancel button mirrors it.
        EXPECT_EQ(Pixels::Count(shot, {confirm.x - 60, confirm.y, 50, confirm.height}, Pixels::Not(PanelStyle::Surface)), 0);
        EXPECT_EQ(Pixels::Count(shot, {cancel.x + cancel.width + 10, cancel.y, 50, cancel.height}, Pixels::Not(PanelStyle::Surface)), 0);
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, confirm.x + 3, confirm.y + confirm.height / 2), PanelStyle::Accent, 0.08f));
    }
    // Passes only a title and a message, so the button labels are the panel's own. Callers check
    // the result for null before using it.
    ConfirmPanelView* ShowConfirm(const std::string& title, const std::string& message) {
        auto bag = MakePanelParameter();
        bag->Set("title", title).Set("message", message);
        auto* view = Await(manager->ShowPanelAsync<ConfirmPanelView>(std::string(PanelNames::Confirm),
                                                                     PanelCatalog::TemplateAddress(PanelNames::Confirm),
                                                                     CanvasType::PopUp, {}, bag));
        // The condition is never true, so all 30 frames run.
        FramesUntil([] { return false; }, 30);  // the fade-in and the first looks
        return view;
    }

    UIScreenshots shots;
};

TEST_F(PanelScreenshotTest, LoadingPanelAtFortyPercent) {
    UseLanguage("en");
    auto* view = Await(manager->ShowPanelAsync<LoadingPanelView>(std::string(PanelNames::Loading),
                                                                 PanelCatalog::TemplateAddress(PanelNames::Loading),
                                                                 CanvasType::Loading, {}));
    ASSERT_NE(view, nullptr);
    view->SetLoadingMessage("Preparing the town...");
    view->SetProgress(0.4f);
    // The shown progress moves towards 0.4 over several frames. The wait ends when the animation
    // does, or after 120 frames at most; the percentage check below then tells an unfinished
    // animation from a drawing error.
    FramesUntil([&] { return !view->IsAnimating(); }, 120);
    Frames(20);
    EXPECT_EQ(LoadingPanelView::PercentText(view->CurrentDisplayProgress()), "40%");
    const platform::ImagePixels shot = Snapshot("LoadingPanel_40.png");
    ASSERT_EQ(shot.width, 1600);

    platform::GameObject& root = view->GetGameObject();
    // The bar: accent up to 40 % of its width, the faint track after it.
    const platform::RectF bar = ScreenRectOf(*root.FindChild("ProgressBar"));
    const float barY = bar.y + bar.height / 2;
    // A fifth of the width lies well within the filled 40 %, and the 0.7 used for the track lies
    // well past it, so neither sample touches the boundary.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, bar.x + bar.width * 0.2f, barY), PanelStyle::Accent, 0.02f));
    const platform::Color track = Pixels::At(shot, bar.x + bar.width * 0.7f, barY);
    EXPECT_LT(track.r, 0.35f);
    // The night sky: darker at the top than at the bottom.
    const platform::Color top = Pixels::At(shot, 800, 10), bottom = Pixels::At(shot, 800, 890);
    EXPECT_LT(top.b, bottom.b);
    // The percentage sits at the right of its box, the message at the left of its own, above the bar.
    const platform::RectF percent = ScreenRectOf(*root.FindChild("Percent"));
    // The bounds are those of the ink, not of the box. Right alignment shows as the ink's right
    // end meeting the box's right end, within 6 for the space around a glyph.
    const platform::RectF percentInk = Pixels::LightBounds(shot, percent);
    EXPECT_GT(percentInk.width, 40.0f);
    EXPECT_NEAR(percentInk.x + percentInk.width, percent.x + percent.width, 6.0f);
    const platform::RectF message = ScreenRectOf(*root.FindChild("Message"));
    const platform::RectF messageInk = Pixels::LightBounds(shot, message);
    EXPECT_GT(messageInk.width, 150.0f);
    EXPECT_NEAR(messageInk.x, message.x, 6.0f);
    EXPECT_LT(messageInk.y + messageInk.height, bar.y);
    EXPECT_EQ(Pixels::CountLight(shot, {0, 0, 1600, bar.y - 120}), 0);  // nothing above the text
}

TEST_F(PanelScreenshotTest, ConfirmDialogInJapanese) {
    UseLanguage("ja");
    MainScreenBehind();
    auto* view = ShowConfirm("タイトルに戻る", "タイトル画面に戻りますか？\n保存していない進行状況は失われます。");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ConfirmButton()->Text(), "決定");
    ExpectDialogDrawn(Snapshot("ConfirmPanel_ja.png"), *view);
}

TEST_F(PanelScreenshotTest, ConfirmDialogInEnglish) {
    UseLanguage("en");
    MainScreenBehind();
    auto* view = ShowConfirm("Return to Title", "Return to the title screen?\nUnsaved progress will be lost.");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CancelButton()->Text(), "Cancel");
    ExpectDialogDrawn(Snapshot("ConfirmPanel_en.png"), *view);
}

class NothingCanBeSavedNoticeTest : public PanelScreenshotTest, public ::testing::WithParamInterface<const char*> {};

// The start-up's notice that nothing can be saved, with a long data folder's path: in every
// language its whole text shows, path included, on its one button's dialog.
TEST_P(NothingCanBeSavedNoticeTest, ItsWholeTextAndThePathFitTheDialog) {
    UseLanguage(GetParam());
    MainScreenBehind();
    const std::string where = "/home/player-with-a-long-name/.local/share/ruvi/SaveData/SettingData.sav";
    const std::string message = LocalizationHelper::GetString(
        "StringUITable", InitializeStateHandler::NothingCanBeSavedMessageKey, {{"{0}", where}});
    // The parameter is a const char*, so a plain comparison would compare addresses; the
    // string_view compares the characters. Finding the Japanese word in another language would
    // mean the Japanese text was shown in its place.
    if (std::string_view(GetParam()) != "ja") {
        EXPECT_EQ(message.find("セーブ"), std::string::npos) << message;
    }
    EXPECT_NE(message.find(where), std::string::npos);
    // Builds its own parameters because ShowConfirm has no way to hide the cancel button. For the
    // same reason ExpectDialogDrawn is not used here: it measures both buttons.
    auto bag = MakePanelParameter();
    bag->Set("title", LocalizationHelper::UiText(InitializeStateHandler::NothingCanBeSavedTitleKey))
        .Set("message", message)
        .Set("showCancelButton", false);
    auto* view = Await(manager->ShowPanelAsync<ConfirmPanelView>(std::string(PanelNames::Confirm),
                                                                 PanelCatalog::TemplateAddress(PanelNames::Confirm),
                                                                 CanvasType::PopUp, {}, bag));
    ASSERT_NE(view, nullptr);
    FramesUntil([] { return false; }, 30);
    const platform::ImagePixels shot = Snapshot(std::string("NothingCanBeSaved_") + GetParam() + ".png");
    ASSERT_EQ(shot.width, 1600);
    platform::Text* text = MessageOf(*view);
    // An ellipsis would mean the text was cut, perhaps in the middle of the path. The extra 0.5
    // allows for rounding in the measured widths.
    for (const platform::TextLine& line : text->Layout().lines) {
        EXPECT_FALSE(line.ellipsis);
        EXPECT_LE(line.width, ScreenRectOf(*text).width + 0.5f);
    }
    // Top plus height of the last line is the lower end of the whole text, so this one comparison
    // covers the lines above it too.
    EXPECT_LE(text->Layout().lines.back().top + text->Layout().lines.back().height, ScreenRectOf(*text).height + 0.5f);
}

// GoogleTest accepts no hyphen in a parameter's name, so "zh-CN" cannot be used as it stands and
// LocaleTestName supplies the name.
INSTANTIATE_TEST_SUITE_P(Languages, NothingCanBeSavedNoticeTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

struct LongTexts {
    const char* locale;
    const char* title;
    const char* message;
    // GoogleTest finds this through the argument's type and prints the locale alone, which keeps
    // the long texts out of test listings and failure messages.
    friend void PrintTo(const LongTexts& texts, std::ostream* os) { *os << texts.locale; }
};

class ConfirmDialogLongTextTest : public PanelScreenshotTest, public ::testing::WithParamInterface<LongTexts> {};

// Over-long texts: the title and the buttons shrink and end with "…" inside their boxes, the
// message ends its last line with it, and nothing runs into its neighbour.
TEST_P(ConfirmDialogLongTextTest, TextsShrinkAndEndWithTheMarkInsideTheirBoxes) {
    const LongTexts& c = GetParam();
    UseLanguage(c.locale);
    MainScreenBehind();
    // The lambda accepts a cut for each text it is asked about. It is set before the dialog
    // appears, so it already applies when the long texts are first drawn.
    shots.AllowCut([](platform::Text&) { return true; });  // texts longer than any the game writes
    auto* view = ShowConfirm(c.title, c.message);
    ASSERT_NE(view, nullptr);
    // The labels are replaced before the shot, so the picture and the layouts read below both hold
    // the long ones.
    view->ConfirmButton()->SetText(c.title);
    view->CancelButton()->SetText(c.title);
    const platform::ImagePixels shot = Snapshot(std::string("ConfirmPanel_long_") + c.locale + ".png");
    ASSERT_EQ(shot.width, 1600);
    ExpectDialogDrawn(shot, *view);

    platform::Text* title = TitleOf(*view);
    // An assertion, because the next line reads the first entry. A title that wrapped to a second
    // line fails here.
    ASSERT_EQ(title->Layout().lines.size(), 1u);
    EXPECT_TRUE(title->Layout().lines[0].ellipsis);
    EXPECT_LE(title->Layout().width, ScreenRectOf(*title).width + 0.5f);
    EXPECT_LT(title->LaidOutFontSize(), title->FontSize());
    platform::Text* message = MessageOf(*view);
    // More than one line proves the message wrapped, and makes the calls to back() below valid.
    ASSERT_GT(message->Layout().lines.size(), 1u);
    EXPECT_TRUE(message->Layout().lines.back().ellipsis);
    for (const platform::TextLine& line : message->Layout().lines) EXPECT_LE(line.width, ScreenRectOf(*message).width + 0.5f);
    EXPECT_LE(message->Layout().lines.back().top + message->Layout().lines.back().height, ScreenRectOf(*message).height + 0.5f);
    for (CustomButtonView* button : {view->ConfirmButton(), view->CancelButton()}) {
        platform::Text* label = PanelStyle::LabelOf(*button);
        ASSERT_EQ(label->Layout().lines.size(), 1u);
        EXPECT_TRUE(label->Layout().lines[0].ellipsis);
        EXPECT_LE(label->Layout().width, ScreenRectOf(*label).width + 0.5f);
        // A label must have shrunk all the way to the smallest size before it is cut. The title
        // above only has to be smaller than its set size.
        EXPECT_FLOAT_EQ(label->LaidOutFontSize(), PanelStyle::Metrics().minFontSize);
    }
}

// Each title and message must be long enough to overflow in its own language even after shrinking,
// or the ellipsis checks fail. Keep that in mind when shortening a text or enlarging a box.
// Neighbouring literals join into one string.
INSTANTIATE_TEST_SUITE_P(
    Languages, ConfirmDialogLongTextTest,
    ::testing::Values(
        LongTexts{"en", "Return to the title screen without saving any of today's progress",
                  "Everything that happened since the last save will be lost: the new equipment, the fans from "
                  "today's stream, the commissions you accepted and the messages from your friends. Return anyway? "
                  "There is no way to undo this once you have confirmed it, so please think twice."},
        LongTexts{"ja", "今日の進行状況を保存せずにタイトル画面へ戻ってもよろしいですか",
                  "最後に保存してからの進行状況はすべて失われます。新しく手に入れた機材、今日の配信で増えたファン、受けた依頼、"
                  "友だちからのメッセージも元に戻せません。本当にタイトル画面に戻りますか？この操作は取り消せません。"
                  "もう一度よく確かめてから決めてください。"},
        LongTexts{"ko", "오늘의 진행 상황을 저장하지 않고 타이틀 화면으로 돌아가시겠습니까? 저장하지 않은 내용은 사라집니다",
                  "마지막으로 저장한 이후의 진행 상황은 모두 사라집니다. 새로 얻은 장비, 오늘 방송으로 늘어난 팬, 받은 의뢰, "
                  "친구에게서 온 메시지도 되돌릴 수 없습니다. 그래도 타이틀 화면으로 돌아가시겠습니까? 이 작업은 취소할 수 "
                  "없습니다. 다시 한 번 확인해 주세요."},
        LongTexts{"zh-CN", "不保存今天的进度就返回标题画面吗？未保存的内容将全部丢失，无法恢复",
                  "自上次保存以来的所有进度都将丢失。新获得的器材、今天直播增加的粉丝、接受的委托以及朋友发来的消息都无法恢复。"
                  "确定要返回标题画面吗？此操作确认后将无法撤销。请再次确认后再做决定。"
                  "如果还有未完成的委托，它们也会被取消，相关的奖励将不会发放。"},
        LongTexts{"zh-TW", "不儲存今天的進度就返回標題畫面嗎？未儲存的內容將全部遺失，無法復原",
                  "自上次儲存以來的所有進度都將遺失。新獲得的器材、今天直播增加的粉絲、接受的委託以及朋友傳來的訊息都無法復原。"
                  "確定要返回標題畫面嗎？此操作確認後將無法撤銷。請再次確認後再做決定。"
                  "如果還有未完成的委託，它們也會被取消，相關的獎勵將不會發放。"}),
    [](const auto& info) { return LocaleTestName(info.param.locale); });

}  // namespace
}  // namespace game::testing
