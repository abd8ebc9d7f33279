/*
 * Checks building mode's panel: its alert and guide banners, the mode toggles, the detail card of
 * a piece of equipment and how all of it looks when drawn. The tests open the panel with Show(),
 * call the view's methods and read the result back from the scene objects, moving time on with
 * Seconds() where a banner fades or expires. The locale and the stores in GameStore are shared by
 * the whole process, so the fixture resets the locale and the tests that install stores clear them
 * at their end. The screenshot suite runs the same panel in five languages and samples pixels of
 * the picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "Localization/LocalizationHelper.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BuildingControllerPanel/BuildingAlertView.h"
#include "UIParts/BuildingControllerPanel/BuildingControllerPanelView.h"
#include "UIParts/BuildingControllerPanel/BuildingModeSwitcherView.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

class BuildingControllerPanelTest : public GamePanelFixture {
protected:
    // Tests here switch the locale of the shared service, so it goes back to Japanese whatever the
    // test chose.
    void TearDown() override {
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        GamePanelFixture::TearDown();
    }
    // Opens the panel by its catalog name, waits until the asynchronous showing has finished and
    // lets two frames pass before handing the view over. Callers assert that the result is not
    // null before they rely on it.
    BuildingControllerPanelView* Show() {
        const std::string name(PanelNames::BuildingController);
        auto* view = Await(manager->ShowPanelAsync<BuildingControllerPanelView>(
            name, PanelCatalog::TemplateAddress(name), CanvasType::Main, {}));
        Frames(2);
        return view;
    }
    // A piece with just a name, a title and a price. The price of 12500 is above a thousand, so
    // the card has to print a separator.
    static EquipmentData Desk() {
        EquipmentData desk;
        desk.BuildingName = BuildingName::Building_SimpleDesk;
        desk.TitleKey = "Building_SimpleDesk_name";
        desk.ConstructionCost = 12500;
        return desk;
    }
    // Runs whole frames of 1/60 second. Adding 0.5 rounds to the nearest count, so 0.2 seconds
    // gives 12 frames even if the float product falls a hair below 12.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f), 1.0f / 60.0f); }
};

TEST_F(BuildingControllerPanelTest, ANewAlertReplacesTheOldOneAndStaysTwoPointSixSeconds) {
    BuildingControllerPanelView* view = Show();
    ASSERT_NE(view, nullptr);
    BuildingAlertView* alert = view->AlertBanner();
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(alert->GetGameObject().ActiveSelf());
    view->ShowAlert("first");
    Seconds(1.0f);
    EXPECT_EQ(alert->Opacity(), 1.0f);
    view->ShowAlert("second");
    Frames(1);
    EXPECT_EQ(alert->Message(), "second");
    // One frame in, the new alert is still nearly transparent: the fade starts afresh and does not
    // go on from the full opacity the first one had reached.
    EXPECT_LT(alert->Opacity(), 0.2f);
    Seconds(2.5f);
    // By now 3.5 seconds have passed since the first alert, so a banner that is still up shows
    // that the second one restarted the time.
    EXPECT_TRUE(alert->GetGameObject().ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(alert->GetGameObject().ActiveSelf());
    // An empty alert leaves the banner as it is.
    view->ShowAlert("");
    EXPECT_FALSE(alert->GetGameObject().ActiveSelf());
}

// Five seconds is well past the life of an alert, yet the guide stays at full opacity. An empty
// message hides it at once, with no frame needed, whereas an empty alert is simply ignored.
TEST_F(BuildingControllerPanelTest, TheGuideStaysUntilAnEmptyMessageHidesIt) {
    BuildingControllerPanelView* view = Show();
    BuildingAlertView* guide = view->GuideBanner();
    view->ShowGuide("choose");
    Seconds(5.0f);
    EXPECT_TRUE(guide->GetGameObject().ActiveSelf());
    EXPECT_EQ(guide->Opacity(), 1.0f);
    guide->ShowPersistent("");
    EXPECT_FALSE(guide->GetGameObject().ActiveSelf());
    EXPECT_EQ(guide->Opacity(), 0.0f);
}

TEST_F(BuildingControllerPanelTest, TheSwitcherSendsOnlyClicksOnAnotherMode) {
    BuildingControllerPanelView* view = Show();
    BuildingModeSwitcherView* switcher = view->ModeSwitcher();
    ASSERT_NE(switcher, nullptr);
    int building = 0, relocation = 0;
    auto a = view->OnBuildingModeButtonClicked().Subscribe([&](platform::Unit) { ++building; });
    auto b = view->OnRelocationModeButtonClicked().Subscribe([&](platform::Unit) { ++relocation; });
    // Setting the mode from code moves the toggle but must not count as a click: the building
    // counter is still 0 at the end.
    view->UpdateModeSelection(BuildingMode::Building);
    EXPECT_TRUE(switcher->BuildingButton()->IsToggled().Value());
    // Building is already the chosen mode, so this click sends nothing; the one on relocation
    // does.
    Click(switcher->BuildingButton()->GetGameObject());
    Click(switcher->RelocationButton()->GetGameObject());
    EXPECT_EQ(building, 0);
    EXPECT_EQ(relocation, 1);
    // Edit has no toggle of its own among the three, so all of them go off.
    view->UpdateModeSelection(BuildingMode::Edit);
    for (ToggleButtonView* toggle : {switcher->BuildingButton(), switcher->RelocationButton(), switcher->RemovalButton()})
        EXPECT_FALSE(toggle->IsToggled().Value());
}

TEST_F(BuildingControllerPanelTest, TheDetailShowsTheEquipmentAndClears) {
    BuildingControllerPanelView* view = Show();
    platform::GameObject& root = view->GetGameObject();
    platform::GameObject* edge = root.FindChild("DetailEdge");
    ASSERT_NE(edge, nullptr);
    EXPECT_FALSE(edge->ActiveSelf());
    view->UpdateDetailView(Desk(), 3, 0);
    EXPECT_TRUE(edge->ActiveSelf());
    // Looks the text up by its object name on every call, so it can also read the card after it
    // has been hidden. The named child must exist, as the result is used without a check.
    auto text = [&](const char* name) {
        return edge->FindChild("Detail")->FindChild(name)->GetComponent<platform::Text>()->GetText();
    };
    EXPECT_EQ(text("Cost"), "12,500");
    EXPECT_EQ(text("Remaining"), "3");
    // The string table's keys are the Japanese phrases themselves.
    EXPECT_EQ(text("Label"), LocalizationHelper::GetString("StringUITable", "配置効果"));
    view->UpdateCurrentMoney(1234567);
    EXPECT_EQ(root.FindChild("MoneyBox")->FindChild("Money")->GetComponent<platform::Text>()->GetText(), "1,234,567");
    view->ClearDetailView();
    EXPECT_FALSE(edge->ActiveSelf());
    // Clearing empties the texts as well as hiding the card, so no old price is left for the next
    // showing.
    EXPECT_EQ(text("Cost"), "");
    view->SetDecideButtonVisible(true);
    EXPECT_TRUE(view->DecideButton()->GetGameObject().ActiveSelf());
    // The minus sign is not counted as a digit when the thousands are grouped.
    EXPECT_EQ(BuildingControllerPanelView::FormatNumber(-1000), "-1,000");
}

// The card of every shipped piece, in every language: each text it fills in is drawn whole (no
// "…", nothing cut), inside the card and apart from the others; the cost and the count left
// carry their captions, and an action's mental cost is on it.
TEST_F(BuildingControllerPanelTest, EveryShippedPiecesCardShowsAllItFillsInInEveryLanguage) {
    // The real shipped tables are loaded here, so a new piece or a longer translation is covered
    // without any change to the test.
    std::shared_ptr<StaticDataStore> statics = StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
    GameStore::Instance()->SetStoresForTesting(statics, nullptr, nullptr);
    int mentalLines = 0;
    for (const char* locale : {"en", "ja", "ko", "zh-CN", "zh-TW"}) {
        // The locale selects the strings and the UI language is set on the text class; both are
        // switched before Show() builds the panel.
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        // Built in the player's language, as building mode builds it on entry.
        BuildingControllerPanelView* view = Show();
        ASSERT_NE(view, nullptr);
        platform::GameObject* card = view->GetGameObject().FindChild("DetailEdge")->FindChild("Detail");
        ASSERT_NE(card, nullptr);
        for (const auto& [name, equipment] : statics->EquipmentDataDictionary()) {
            SCOPED_TRACE(::testing::Message() << locale << " " << equipment.TitleKey);
            view->UpdateDetailView(equipment, 3, 0);
            // Lays the new texts out right away. Without it the rectangles read below could still
            // belong to the piece shown before, as no frame runs between two pieces.
            platform::Canvas::ForceUpdateCanvases();
            const platform::RectF cardRect = platform::UIFactory::Rect(*card).ScreenRect();
            // Holds the texts already checked on this card. Each new one is compared with those
            // before it, so every pair is tested once: four texts make six comparisons.
            std::vector<std::pair<std::string, platform::RectF>> shown;
            std::vector<platform::Text*> texts;
            card->GetComponentsInChildren<platform::Text>(texts);
            for (platform::Text* text : texts) {
                // Hidden or empty texts draw nothing and may share a place with others. Leaving
                // out the empty ones also makes the calls to back() below valid.
                if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty()) continue;
                const std::string& label = text->GetGameObject().Name();
                EXPECT_FALSE(text->IsCut()) << label << ": " << text->GetText();
                for (const auto& line : text->Layout().lines) EXPECT_FALSE(line.ellipsis) << label;
                // A text ending in a line break or a space would mean that a joined list kept its
                // last separator.
                EXPECT_NE(text->GetText().back(), '\n') << label;
                EXPECT_NE(text->GetText().back(), ' ') << label;
                const platform::RectF r = platform::UIFactory::Rect(text->GetGameObject()).ScreenRect();
                EXPECT_GE(r.x, cardRect.x) << label;
                EXPECT_LE(r.x + r.width, cardRect.x + cardRect.width) << label;
                EXPECT_LE(r.y + r.height, cardRect.y + cardRect.height) << label;
                for (const auto& [other, o] : shown) EXPECT_FALSE(platform::Overlaps(r, o)) << label << " over " << other;
                shown.emplace_back(label, r);
            }
            auto textOf = [&](const char* child) { return card->FindChild(child)->GetComponent<platform::Text>()->GetText(); };
            EXPECT_EQ(textOf("CostCaption"), LocalizationHelper::GetString("StringUITable", "建設費用"));
            EXPECT_EQ(textOf("RemainingCaption"), LocalizationHelper::GetString("StringUITable", "残り配置数"));
            EXPECT_EQ(textOf("Remaining"), "3");
            // Find() gives null for a piece without an action. An action counts only if at least
            // one of its rewards is not zero; one whose rewards are all zero is not expected to
            // show a mental cost.
            const EquipmentAction* action = statics->EquipmentActionDataDictionary().Find(name);
            const bool acts = action && std::any_of(action->ActionRewardList.begin(), action->ActionRewardList.end(),
                                                    [](const auto& reward) { return reward.Value != 0; });
            if (acts && action->MentalCostKey != MentalCostKey::None) {
                ++mentalLines;
                EXPECT_NE(textOf("Description").find(LocalizationHelper::GetString("StringUITable", "消費")), std::string::npos);
            }
        }
        // The panel has to go before the next language, so that the next Show() builds it again
        // with the new strings.
        Await(manager->DestroyPanelAsync(std::string(PanelNames::BuildingController), {}));
    }
    // The desks, the bookshelf, the TVs, the mirror, the piano...
    EXPECT_GE(mentalLines, 5 * 14);
    platform::Text::SetUILanguage("ja");
    GameStore::Instance()->SetStoresForTesting(nullptr, nullptr, nullptr);
}

// Building mode's panel over an office backdrop, drawn in each language with the guide, an
// alert, the chosen desk and the relocation toggle on.
class BuildingControllerPanelScreenshotTest : public BuildingControllerPanelTest,
                                              public ::testing::WithParamInterface<const char*> {
protected:
    // When no renderer opens, the test body is skipped but TearDown still runs.
    void SetUp() override {
        BuildingControllerPanelTest::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
    }
    void TearDown() override {
        shots.Close();
        BuildingControllerPanelTest::TearDown();
    }
    UIScreenshots shots;
};

TEST_P(BuildingControllerPanelScreenshotTest, GuideAlertDetailAndModes) {
    const std::string locale = GetParam();
    platform::LocalizationService::Instance().SetSelectedLocale(locale);
    platform::Text::SetUILanguage(locale);
    // A flat backdrop in one known colour. It is sampled again at (800, 500) to show that the
    // panel leaves the middle of the screen open.
    PanelStyle::MakeFill(&canvases[0]->GetGameObject(), "Office", {0.55f, 0.47f, 0.38f, 1});
    BuildingControllerPanelView* view = Show();
    ASSERT_NE(view, nullptr);
    view->ShowGuide(LocalizationHelper::GetString("StringUITable", "移設先を選択"));
    view->ShowAlert(LocalizationHelper::GetString("StringUITable", "この場所には設置できません"));
    // A shipped desk: its action's rewards and mental cost, its install effects.
    std::shared_ptr<StaticDataStore> statics = StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
    GameStore::Instance()->SetStoresForTesting(statics, nullptr, nullptr);
    const EquipmentData* desk = statics->EquipmentDataDictionary().Find(BuildingName::Building_SimpleDesk);
    ASSERT_NE(desk, nullptr);
    view->UpdateDetailView(*desk, 2, 0);
    view->UpdateCurrentMoney(98765);
    view->UpdateModeSelection(BuildingMode::Relocation);
    // Long enough for the alert to fade in and well short of the 2.6 seconds after which it would
    // be gone from the picture.
    Seconds(0.5f);
    const platform::ImagePixels shot = shots.Take("BuildingControllerPanel_" + locale + ".png");
    // The point sampled at (800, 500) counts on this width, so the test stops here if the picture
    // has another size.
    ASSERT_EQ(shot.width, 1600);

    platform::GameObject& root = view->GetGameObject();
    // Each banner's text on one line inside its banner, drawn in ink.
    for (const char* banner : {"GuideBanner", "AlertBanner"}) {
        SCOPED_TRACE(banner);
        platform::GameObject* object = root.FindChild(banner);
        platform::Text* text = object->FindChild("Message")->GetComponent<platform::Text>();
        const platform::RectF box = platform::UIFactory::Rect(*object).ScreenRect();
        // Must hold before the next check, which reads the first line directly.
        ASSERT_EQ(text->Layout().lines.size(), 1u);
        EXPECT_FALSE(text->Layout().lines[0].ellipsis);
        EXPECT_LE(text->Layout().width, box.width);
        // Layout alone does not prove that anything was drawn, so pixels near the text's colour
        // are counted inside the banner; more than 30 means that glyphs are there.
        EXPECT_GT(Pixels::Count(shot, box, Pixels::Ink(text->GetColor(), 0.15f)), 30);
    }
    // The detail card's surface and the chosen toggle in the accent colour.
    const platform::RectF card = platform::UIFactory::Rect(*root.FindChild("DetailEdge")->FindChild("Detail")).ScreenRect();
    // Taken 8 pixels in from the card's lower left corner, away from its very edge.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, card.x + 8, card.y + card.height - 8), PanelStyle::Surface));
    const platform::RectF toggle =
        platform::UIFactory::Rect(view->ModeSwitcher()->RelocationButton()->GetGameObject()).ScreenRect();
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, toggle.x + 6, toggle.y + 6), PanelStyle::Accent, 0.05f));
    // The office shows between the parts.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, 800, 500), {0.55f, 0.47f, 0.38f, 1}));
    // The mental cost in red on the card.
    const platform::RectF description =
        platform::UIFactory::Rect(*root.FindChild("DetailEdge")->FindChild("Detail")->FindChild("Description")).ScreenRect();
    // Counts pixels close to pure red, which only a drawn cost line should bring into the
    // description.
    EXPECT_GT(Pixels::Count(shot, description, Pixels::Ink({1, 0, 0, 1}, 0.2f)), 30);
    GameStore::Instance()->SetStoresForTesting(nullptr, nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, BuildingControllerPanelScreenshotTest,
                         ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
