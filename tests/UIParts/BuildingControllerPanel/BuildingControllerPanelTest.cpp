#include <gtest/gtest.h>

#include <string>

#include "Localization/LocalizationHelper.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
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
    void TearDown() override {
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        GamePanelFixture::TearDown();
    }
    BuildingControllerPanelView* Show() {
        const std::string name(PanelNames::BuildingController);
        auto* view = Await(manager->ShowPanelAsync<BuildingControllerPanelView>(
            name, PanelCatalog::TemplateAddress(name), CanvasType::Main, {}));
        Frames(2);
        return view;
    }
    static EquipmentData Desk() {
        EquipmentData desk;
        desk.BuildingName = BuildingName::Building_SimpleDesk;
        desk.TitleKey = "Building_SimpleDesk_name";
        desk.ConstructionCost = 12500;
        return desk;
    }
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
    EXPECT_LT(alert->Opacity(), 0.2f);
    Seconds(2.5f);
    EXPECT_TRUE(alert->GetGameObject().ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(alert->GetGameObject().ActiveSelf());
    // An empty alert leaves the banner as it is.
    view->ShowAlert("");
    EXPECT_FALSE(alert->GetGameObject().ActiveSelf());
}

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
    view->UpdateModeSelection(BuildingMode::Building);
    EXPECT_TRUE(switcher->BuildingButton()->IsToggled().Value());
    Click(switcher->BuildingButton()->GetGameObject());
    Click(switcher->RelocationButton()->GetGameObject());
    EXPECT_EQ(building, 0);
    EXPECT_EQ(relocation, 1);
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
    auto text = [&](const char* name) {
        return edge->FindChild("Detail")->FindChild(name)->GetComponent<platform::Text>()->GetText();
    };
    EXPECT_EQ(text("Cost"), "12,500");
    EXPECT_EQ(text("Remaining"), "3");
    EXPECT_EQ(text("Label"), LocalizationHelper::GetString("StringUITable", "配置効果"));
    view->UpdateCurrentMoney(1234567);
    EXPECT_EQ(root.FindChild("MoneyBox")->FindChild("Money")->GetComponent<platform::Text>()->GetText(), "1,234,567");
    view->ClearDetailView();
    EXPECT_FALSE(edge->ActiveSelf());
    EXPECT_EQ(text("Cost"), "");
    view->SetDecideButtonVisible(true);
    EXPECT_TRUE(view->DecideButton()->GetGameObject().ActiveSelf());
    EXPECT_EQ(BuildingControllerPanelView::FormatNumber(-1000), "-1,000");
}

// Building mode's panel over an office backdrop, drawn in each language with the guide, an
// alert, the chosen desk and the relocation toggle on.
class BuildingControllerPanelScreenshotTest : public BuildingControllerPanelTest,
                                              public ::testing::WithParamInterface<const char*> {
protected:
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
    PanelStyle::MakeFill(&canvases[0]->GetGameObject(), "Office", {0.55f, 0.47f, 0.38f, 1});
    BuildingControllerPanelView* view = Show();
    ASSERT_NE(view, nullptr);
    view->ShowGuide(LocalizationHelper::GetString("StringUITable", "移設先を選択"));
    view->ShowAlert(LocalizationHelper::GetString("StringUITable", "この場所には設置できません"));
    view->UpdateDetailView(Desk(), 2, 0);
    view->UpdateCurrentMoney(98765);
    view->UpdateModeSelection(BuildingMode::Relocation);
    Seconds(0.5f);
    const platform::ImagePixels shot = shots.Take("BuildingControllerPanel_" + locale + ".png");
    ASSERT_EQ(shot.width, 1600);

    platform::GameObject& root = view->GetGameObject();
    // Each banner's text on one line inside its banner, drawn in ink.
    for (const char* banner : {"GuideBanner", "AlertBanner"}) {
        SCOPED_TRACE(banner);
        platform::GameObject* object = root.FindChild(banner);
        platform::Text* text = object->FindChild("Message")->GetComponent<platform::Text>();
        const platform::RectF box = platform::UIFactory::Rect(*object).ScreenRect();
        ASSERT_EQ(text->Layout().lines.size(), 1u);
        EXPECT_FALSE(text->Layout().lines[0].ellipsis);
        EXPECT_LE(text->Layout().width, box.width);
        EXPECT_GT(Pixels::Count(shot, box, Pixels::Ink(text->GetColor(), 0.15f)), 30);
    }
    // The detail card's surface and the chosen toggle in the accent colour.
    const platform::RectF card = platform::UIFactory::Rect(*root.FindChild("DetailEdge")->FindChild("Detail")).ScreenRect();
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, card.x + 8, card.y + card.height - 8), PanelStyle::Surface));
    const platform::RectF toggle =
        platform::UIFactory::Rect(view->ModeSwitcher()->RelocationButton()->GetGameObject()).ScreenRect();
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, toggle.x + 6, toggle.y + 6), PanelStyle::Accent, 0.05f));
    // The office shows between the parts.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, 800, 500), {0.55f, 0.47f, 0.38f, 1}));
}

INSTANTIATE_TEST_SUITE_P(Languages, BuildingControllerPanelScreenshotTest,
                         ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
