/*
 * Draws the streaming set-up panel with the software renderer in five languages, saves the
 * pictures and checks both their pixels and the live objects behind them. SetUp builds a game with
 * known desks and archives and opens the panel through its handler, so each test starts from the
 * same shown state. A change is followed by some frames and then a shot, because pixel checks read
 * the saved picture while text and rectangle checks read the objects as they are now. The first
 * test walks from page to page and depends on its order; the other two look only at the settings
 * page.
 */
#include <gtest/gtest.h>
#include <fmt/format.h>
#include "Platform/UI/Canvas.h"
#include "Localization/LocalizationHelper.h"

#include <memory>
#include <string>

#include "Platform/Input/TextInput.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/StreamingArchiveItemView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingPageView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/StreamerRankingItemView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectItemView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSlotView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/TitleInputField.h"
#include "UIParts/StreamingSettingPanel/StreamScreenshotSupport.h"
#include "UIParts/StreamingSettingPanel/StreamSetupTestSupport.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"
#include "Localization/LocalizationHelper.h"
#include "Utilities/CommissionTexts.h"

namespace game::testing {
namespace {

// Depth-first search that tests the object itself before its children, so with duplicate names the
// first one in child order wins. It returns null when nothing matches, and the callers here
// dereference the result at once, so the names they pass must exist.
platform::GameObject* FindDeep(platform::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (platform::GameObject* found = FindDeep(*root.Child(i), name)) return found;
    return nullptr;
}

// The set-up panel of a save with two past streams and three desks, drawn page by page with the
// software renderer in every language, and what each page drew checked.
class StreamingSettingPanelScreenshotTest : public StreamScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The order matters: language and desk data are set before NewGame, and the archives are added
    // before the panel opens, so the panel finds them all when it is first shown.
    void SetUp() override {
        StreamScreenFixture::SetUp();
        // A skip here leaves SetUp at once and the test body does not run, but TearDown still
        // does, with handler still null.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        locale = GetParam();
        UseLocale(locale.c_str());
        platform::Text::SetUILanguage(locale);
        PlaceSkilledDesks(data);
        // The popup check at the end of the first test expects this 5 as "5 / 5".
        data.Equipment[0].SkillUsageMax = 5;  // the simple desk has uses to show
        NewGame();
        SystemStorage& system = *storage->GetSystemStorage();
        // Years are counted as a flat 365 days without leap days, so this is only a rough date.
        // What counts is the second stream's extra 24 hours, which make it the newest.
        const auto at = StreamingArchiveStorageData::Epoch() + std::chrono::hours(24 * 365 * 2026);
        system.AddStreamingArchive({"Ruvi's Stream #1", StreamingStyle::Talk, StreamingCategory::Talk01,
                                    StreamingPolicy::Standard, StreamingRank::C, 1234, 56, 7800, 120, 80, 40, 310, at});
        // The 123456 comes back on the archive page as "123,456G" in the top row, which proves
        // both the grouping and the newest-first order.
        system.AddStreamingArchive({"Ruvi's Stream #2", StreamingStyle::Game, StreamingCategory::Game01,
                                    StreamingPolicy::QualityPriority, StreamingRank::A, 25000, 900, 123456, 90, 60,
                                    640, 200, at + std::chrono::hours(24)});
        // The callback ignores the settings it is given, as no test here presses Start.
        handler = std::make_unique<StreamingSettingPanelHandler>([](std::shared_ptr<StreamingSettingData>) {}, &random);
        running = std::make_unique<Running<bool>>(Start(handler->ShowAsync(cts.Token())));
        // Waits at most 120 frames for the panel to become active, then gives it 30 more to
        // settle. The outcome is not asserted here; the tests check that the view is not null.
        FramesUntil([&] { return handler->IsActive(); }, 120);
        Frames(30);
    }
    // Cancelling comes first, and the frames after it let the show task wind down while the
    // handler still exists. Only then are the handler, the renderer and the base fixture taken
    // down.
    void TearDown() override {
        cts.Cancel();
        Frames(30);
        handler.reset();
        shots.Close();
        StreamScreenFixture::TearDown();
    }
    // Page "Settings" in "en" is saved as StreamingSetting_Settings_en.png, so neither pages nor
    // languages overwrite each other.
    platform::ImagePixels Shot(const std::string& page) { return shots.Take("StreamingSetting_" + page + "_" + locale + ".png"); }

    std::string locale;
    UIScreenshots shots;
    platform::CancellationTokenSource cts;
    std::unique_ptr<StreamingSettingPanelHandler> handler;
    std::unique_ptr<Running<bool>> running;
};

// One long walk over a single panel, with state carried from step to step: the two desks chosen at
// the start are what the popup counts at the end.
TEST_P(StreamingSettingPanelScreenshotTest, EachPageAndTheEquipmentPopupDrawWhatTheyHold) {
    StreamingSettingPanelView* view = handler->View();
    ASSERT_NE(view, nullptr);
    platform::GameObject& root = view->GetGameObject();
    platform::GameObject& card = *root.FindChild("CardEdge")->FindChild("Card");
    SettingsPageView* page = view->SettingsPage();

    // ---- settings: a talk stream with two desks ----
    handler->Model()->SetStyle(StreamingStyle::Talk);
    // The model is set directly, not through the dropdowns, while the picture and the desks are
    // handed to the page. No policy is set, yet its check mark is expected below, so the panel
    // must open with one already chosen.
    handler->Model()->SetCategory(StreamingCategory::Talk01);
    page->SetThumbnailForStyle(StreamingStyle::Talk);
    page->NotifyEquipmentSelectionChanged({BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk});
    Frames(10);
    platform::ImagePixels shot = Shot("Settings");
    // The pixel positions below come from screen rectangles, so a missing or differently sized
    // picture has to stop the test here.
    ASSERT_EQ(shot.width, 1600);
    ExpectShownTextsFit(root);
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, ScreenRectOf(card).x + 12, ScreenRectOf(card).y + 200), PanelStyle::Surface));
    // The default title with the next stream's number, the chosen style and category on their lists.
    EXPECT_EQ(page->TitleInput()->Text(), handler->Model()->CurrentSettings().Value()->Title);
    // Two archived streams from SetUp make the next one number 3.
    EXPECT_NE(page->TitleInput()->Text().find("#3"), std::string::npos);
    for (CustomDropdown* dropdown : {page->StyleDropdown(), page->CategoryDropdown(), page->PolicyDropdown()}) {
        ASSERT_NE(dropdown->SelectedOption(), nullptr);
        platform::Text* label = PanelStyle::LabelOf(*dropdown->OpenButtonView());
        // Falls back to the first text found under the button when the style helper knows no label
        // for it.
        if (!label) label = dropdown->OpenButtonView()->GetGameObject().GetComponentInChildren<platform::Text>();
        ASSERT_NE(label, nullptr);
        ExpectInk(shot, label);
        ExpectInside(dropdown->GetGameObject(), card);
    }
    ExpectInk(shot, page->CostMoneyText());
    // Every mental cost a policy can name is set in the size of the money and power beside it.
    platform::Text* mental = page->CostMentalText();
    ASSERT_NE(mental, nullptr);
    // The real label is kept and put back after the loop, so that later pictures do not show the
    // last trial text.
    const std::string shown = mental->GetText();
    for (int n = 1; n <= 5; ++n) {
        // The number is padded to two digits, so the keys run from MentalCost_01_title to
        // MentalCost_05_title.
        mental->SetText(LocalizationHelper::GetString("StringMentalConsumptionTable", fmt::format("MentalCost_{:02}_title", n)));
        // No frame runs between setting the text and measuring it, so the layout is forced here;
        // otherwise the checks could read the previous label's size.
        platform::Canvas::ForceUpdateCanvases();
        SCOPED_TRACE(mental->GetText());
        EXPECT_FALSE(mental->IsCut());
        // Equal sizes show that the label was not shrunk to fit its box, which a check for cut
        // text alone would miss.
        EXPECT_FLOAT_EQ(mental->LaidOutFontSize(), page->CostMoneyText()->LaidOutFontSize());
    }
    mental->SetText(shown);
    // The captions keep their own size too.
    for (const char* caption : {"MoneyCaption", "PowerCaption", "MentalCaption"}) {
        std::vector<platform::Text*> texts;
        page->GetGameObject().GetComponentsInChildren<platform::Text>(texts);
        for (platform::Text* text : texts)
            if (text->GetGameObject().Name() == caption) {
                EXPECT_FLOAT_EQ(text->LaidOutFontSize(), 20.0f) << caption;
            }
    }
    EXPECT_EQ(page->CostMoneyText()->GetText(), "100");
    // The style's picture and the two desks' pictures are there; the third slot is empty.
    EXPECT_TRUE(page->ThumbnailImage()->Enabled());
    EXPECT_EQ(page->ThumbnailImage()->Sprite(), SettingsPageView::ThumbnailAddressForStyle(StreamingStyle::Talk));
    const std::vector<EquipmentSlotView*> slots = page->EquipmentSlots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_TRUE(slots[0]->HasEquipment());
    EXPECT_TRUE(slots[1]->HasEquipment());
    EXPECT_FALSE(slots[2]->HasEquipment());
    // Every check is on: title, style, category and policy are all chosen; Start is live.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(view->CheckIcon(i)->ActiveSelf()) << i;
    EXPECT_TRUE(view->StartButton()->GetCustomButton()->Interactable());
    // The shot still dates from before the mental labels were swapped, so this reads the page as
    // it was first drawn.
    ExpectInk(shot, PanelStyle::LabelOf(*view->StartButton()), 40);
    ExpectInside(view->StartButton()->GetGameObject(), card);

    // ---- settings: a title being typed, an IME's text still in progress after it ----
    TitleInputField* title = page->TitleInput();
    Click(title->GetGameObject());
    ASSERT_TRUE(title->IsEditing());
    platform::TextInput& typing = platform::TextInput::Instance();
    // The keys are only queued, so the text and with it the loop's bound stay the same until the
    // next frames run. The size is in bytes, which for Japanese is more than the number of
    // characters; the surplus backspaces must do no harm.
    for (std::size_t i = 0; i < title->Text().size(); ++i) typing.QueueBackspace();
    // The English text ends in a space on purpose: the model is expected to keep it while typing
    // goes on. The other four languages all use the Japanese text.
    typing.QueueCommit(locale == "en" ? "Late night chat " : "深夜の雑談");
    typing.SetComposition(locale == "en" ? "" : "らいぶ");
    Frames(5);
    shot = Shot("SettingsTyping");
    platform::Text* titleText = title->GetGameObject().FindChild("Text")->GetComponent<platform::Text>();
    ExpectInk(shot, titleText);
    ExpectShownTextsFit(root);
    // Only the committed text may reach the model; the composition "らいぶ" is drawn in the field but
    // must not be part of the title.
    EXPECT_EQ(handler->Model()->CurrentSettings().Value()->Title, locale == "en" ? "Late night chat " : "深夜の雑談");
    // The composition is cleared before editing ends, so no unfinished text is left when the field
    // closes.
    typing.SetComposition({});
    title->EndEditing();
    Frames(2);

    // ---- ranking ----
    view->NextTab();
    Frames(5);
    shot = Shot("Ranking");
    ExpectShownTextsFit(root);
    RankingPageView* ranking = view->RankingPage();
    ExpectInk(shot, ranking->TrendCategoryText());
    ExpectInk(shot, ranking->TrendGenreText());
    // The loop below indexes rows 0 to 4, so at least five must exist.
    ASSERT_GE(ranking->Rows().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        StreamerRankingItemView* row = ranking->Rows()[i].Get();
        // Ranks count from 1: row 0 holds rank 1. Rows 0 to 2 carry the top-three icon, rows 3 and
        // 4 the other marker.
        EXPECT_EQ(row->Data().Rank, static_cast<int>(i) + 1);
        ExpectInk(shot, row->NameText());
        ExpectInk(shot, row->FanText());
        // The rank's crown or marker stands beside its number with room around both, off the row's corner.
        platform::GameObject* mark = i < 3 ? row->Top3Icon() : row->GetGameObject().FindChild("Under4Icon");
        ASSERT_NE(mark, nullptr);
        const platform::RectF m = ScreenRectOf(*mark);
        const platform::RectF number = ScreenRectOf(*row->GetGameObject().FindChild("Rank"));
        const platform::RectF body = ScreenRectOf(row->GetGameObject());
        EXPECT_LE(m.x + m.width, number.x) << "the mark covers the rank";
        // Screen y grows downwards, so for a row whose top is at 300 the mark may start at 304 at
        // the earliest.
        EXPECT_GE(m.y, body.y + 4);
        EXPECT_GE(m.x, body.x + 4);
    }

    // ---- archive ----
    view->NextTab();
    Frames(5);
    shot = Shot("Archive");
    ExpectShownTextsFit(root);
    ArchivePageView* archive = view->ArchivePage();
    ASSERT_EQ(archive->Rows().size(), 2u);
    EXPECT_FALSE(archive->EmptyState()->ActiveSelf());
    for (const auto& ref : archive->Rows()) {
        StreamingArchiveItemView* row = ref.Get();
        ExpectInk(shot, row->TitleText());
        EXPECT_FALSE(row->IsOpen()) << "rows start closed";
        EXPECT_EQ(row->RankIcon()->Sprite(), StreamingArchiveItemView::RankIconAddress(row->Data().Rank));
    }
    // The newest opened: its details show, and the older row moved down below them.
    StreamingArchiveItemView* newest = archive->Rows()[0].Get();
    // Must be read before the click, since opening the newest row moves this one.
    const float olderTop = ScreenRectOf(archive->Rows()[1].Get()->GetGameObject()).y;
    Click(newest->Header()->GetGameObject());
    Frames(30);
    shot = Shot("ArchiveOpen");
    ExpectShownTextsFit(root);
    EXPECT_TRUE(newest->IsOpen());
    ExpectInk(shot, newest->ViewerText());
    ExpectInk(shot, newest->MoneyText());
    EXPECT_GT(ScreenRectOf(archive->Rows()[1].Get()->GetGameObject()).y, olderTop);
    // Newest first.
    EXPECT_EQ(archive->Rows()[0].Get()->MoneyText()->GetText(), "123,456G");

    // ---- the equipment popup over the settings page ----
    view->NextTab();
    // The third NextTab has gone round from the archive, the last page, to the settings page,
    // where this button lives.
    Click(page->EquipmentSelectButton()->GetGameObject());
    FramesUntil([&] { return manager->GetPanel<EquipmentSelectPanelView>("EquipmentSelectPanel") != nullptr; }, 60);
    Frames(30);
    auto* popup = manager->GetPanel<EquipmentSelectPanelView>("EquipmentSelectPanel");
    ASSERT_NE(popup, nullptr);
    shot = Shot("Equipment");
    ExpectShownTextsFit(popup->GetGameObject());
    ASSERT_EQ(popup->Rows().size(), 3u);
    // The 2 stands for the simple and the cyber desk given to the page at the start of the test.
    EXPECT_EQ(popup->SelectedCountText()->GetText(), "2/3");
    // A pad's focus on the first row: it stands out from the rows around it, framed in the focus colour.
    popup->Rows()[0]->Select();
    Frames(10);
    shot = Shot("EquipmentFocused");
    const platform::RectF focused = ScreenRectOf(popup->Rows()[0]->GetGameObject());
    const platform::RectF other = ScreenRectOf(popup->Rows()[1]->GetGameObject());
    // A plain sum of the three channels, without weights, so the margin of 0.3 below means 0.1 per
    // channel on average.
    const auto luminance = [](platform::Color c) { return c.r + c.g + c.b; };
    // The row's own colour, between its picture and its name.
    EXPECT_GT(luminance(Pixels::At(shot, focused.x + 102, focused.y + focused.height / 2)),
              luminance(Pixels::At(shot, other.x + 102, other.y + other.height / 2)) + 0.3f);
    EXPECT_GT(Pixels::Count(shot, focused, Pixels::Ink(PanelStyle::Focus, 0.08f)), 200);
    // The neighbour must hold no pixel of the focus colour at all, so the frame may not spill over
    // into the next row.
    EXPECT_EQ(Pixels::Count(shot, other, Pixels::Ink(PanelStyle::Focus, 0.08f)), 0);
    for (EquipmentSelectItemView* row : popup->Rows()) {
        ExpectInk(shot, row->NameText());
        // The chosen mark is a drawn tick.
        EXPECT_EQ(row->SelectedIcon()->GetComponent<platform::Image>()->Sprite(),
                  "Assets/Project/UIParts/Common/Image/Mark/Mark_Tick.png");
        // The luxury desk is the only one of the three that was not chosen.
        const bool chosen = row->Building() != BuildingName::Building_LuxuryDesk;
        EXPECT_EQ(row->SelectedIcon()->ActiveSelf(), chosen);
        ExpectInk(shot, row->UsageText());
        EXPECT_EQ(row->UsageText()->GetText(), row->Building() == BuildingName::Building_SimpleDesk ? "5 / 5" : "∞");
    }
}

// The dear policy chosen before anything else: the line under Go Live already names what is short.
// The cost row reads as three figures, each after its caption with a gap, the money grouped, and
// each shortfall mark beside its own figure, well before the next caption.
TEST_P(StreamingSettingPanelScreenshotTest, TheCostRowSetsEachFigureAndItsMarkApartFromTheNext) {
    StreamingSettingPanelView* view = handler->View();
    ASSERT_NE(view, nullptr);
    SettingsPageView* page = view->SettingsPage();
    StreamingCost cost;
    cost.Money = 1200;
    cost.Power = 40;
    cost.MentalLabel = LocalizationHelper::GetString("StringMentalConsumptionTable", "MentalCost_05_title");
    // The figures go straight to the page, past the model, to get a four-digit sum. The two true
    // flags raise the money and power marks measured below.
    page->SetCost(&cost, true, true, false);
    Frames(3);
    Shot("CostRow");
    EXPECT_EQ(page->CostMoneyText()->GetText(), "1,200");
    EXPECT_EQ(page->CostPowerText()->GetText(), "40");
    // The later lookups search only below this row, so equal names elsewhere on the page cannot be
    // picked up.
    platform::GameObject& row = *FindDeep(page->GetGameObject(), "Cost");
    auto text = [&](const std::string& name) { return FindDeep(row, name)->GetComponent<platform::Text>(); };
    // Where a left-aligned one-line label's letters end.
    auto inkRight = [](platform::Text* t) { return ScreenRectOf(t->GetGameObject()).x + t->Layout().width; };
    // Listed from left to right, as names[i + 1] is taken to be the next caption. Each name is
    // joined with "Caption" or "Value" to find its object.
    const char* names[] = {"Money", "Power", "Mental"};
    platform::Image* marks[] = {page->CostMoneyAlertIcon(), page->CostPowerAlertIcon()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        platform::Text* caption = text(std::string(names[i]) + "Caption");
        platform::Text* value = text(std::string(names[i]) + "Value");
        EXPECT_FALSE(caption->IsCut());
        EXPECT_FALSE(value->IsCut());
        EXPECT_GE(ScreenRectOf(value->GetGameObject()).x - inkRight(caption), 6.0f) << "the caption runs into its figure";
        // The last figure has no next caption, and marks holds only two entries, so the loop has
        // to leave before indexing it. Its letters need only end inside the row.
        if (i == 2) {
            EXPECT_LE(inkRight(value), ScreenRectOf(row).x + ScreenRectOf(row).width);
            continue;
        }
        const platform::RectF mark = ScreenRectOf(marks[i]->GetGameObject());
        EXPECT_TRUE(marks[i]->Enabled());
        const float afterFigure = mark.x - inkRight(value);
        const float beforeNext = ScreenRectOf(text(std::string(names[i + 1]) + "Caption")->GetGameObject()).x - (mark.x + mark.width);
        EXPECT_GE(afterFigure, 2.0f);
        EXPECT_LE(afterFigure, 12.0f) << "the mark sits beside its own figure";
        // With a figure ending at 200, a mark from 206 to 222 and the next caption at 250, the
        // gaps are 6 and 28, which passes: 28 is at least 18 and at least 20. A gap of 12 before
        // the mark would call for 36 after it.
        EXPECT_GE(beforeNext, 3.0f * afterFigure) << "the mark reads as the next figure's";
        EXPECT_GE(beforeNext, 20.0f);
    }
}

// Only the policy is set, with style and category left alone, to show that the shortfall line does
// not wait for them.
TEST_P(StreamingSettingPanelScreenshotTest, TheShortfallLineShowsBeforeACategoryIsChosen) {
    StreamingSettingPanelView* view = handler->View();
    ASSERT_NE(view, nullptr);
    handler->Model()->SetPolicy(StreamingPolicy::QualityPriority);
    Frames(10);
    const platform::ImagePixels shot = Shot("SettingsShortfall");
    ASSERT_EQ(shot.width, 1600);
    // Asserted before the text is read, since a hidden line could still hold the right words.
    ASSERT_TRUE(view->AlertArea()->ActiveSelf());
    // The expected sentence is built from the string tables in the current language, with the
    // money item's name filled into the template, so one check serves all five languages. The
    // Japanese string is the lookup key, not the expected text.
    EXPECT_EQ(view->AlertText()->GetText(),
              CommissionTexts::FillPositional(LocalizationHelper::GetString("StringUITable", "Xが不足しています"),
                                              {CommissionTexts::ItemDisplayName(ItemName::Item_Money)}));
    ExpectInk(shot, view->AlertText());
    ExpectShownTextsFit(view->GetGameObject());
}

// Five languages times three tests give fifteen cases. The names go through a helper because a
// test name may not contain the hyphen of "zh-CN".
INSTANTIATE_TEST_SUITE_P(Languages, StreamingSettingPanelScreenshotTest,
                         ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info); });

}  // namespace
}  // namespace game::testing
