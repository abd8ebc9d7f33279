#include <gtest/gtest.h>

#include <filesystem>

#include "support/PanelViewTestSupport.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRenderer.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"

namespace game::testing {
namespace {

// Renders the framework's panels with the software renderer into PNG files to be looked at.
class PanelScreenshotTest : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        CommonPanelTemplates::RegisterAll();
        renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
        if (!renderer) GTEST_SKIP() << "no software renderer";
        std::filesystem::create_directories(OutputFolder());
        platform::LocalizationService::Instance().WaitForInitialization();
    }
    void TearDown() override {
        renderer.reset();
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        PanelViewFixture::TearDown();
    }
    static std::filesystem::path OutputFolder() { return std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "panels"; }

    void UseLanguage(const char* locale) {
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
    }
    // A stand-in for the main screen under a dialog: sky, town silhouette and a status strip.
    void MainScreenBehind() {
        platform::GameObject* main = &canvases[0]->GetGameObject();
        PanelStyle::MakeFill(main, "Sky", {0.45f, 0.62f, 0.82f, 1});
        for (int i = 0; i < 9; ++i) {
            const float h = 120.0f + static_cast<float>((i * 37) % 5) * 45.0f;
            PanelStyle::MakeRect(main, "House" + std::to_string(i), {0.30f, 0.36f, 0.52f, 1}, {0, 0},
                                 {40.0f + 180.0f * static_cast<float>(i), 0}, {150, h});
        }
        PanelStyle::MakeRect(main, "Status", {0.12f, 0.13f, 0.25f, 0.85f}, {0.5f, 1}, {0, 0}, {1600, 64});
    }
    std::string Snapshot(const std::string& name) {
        renderer->BeginFrame(platform::Color::Black());
        platform::UIRenderer::Draw(*renderer);
        renderer->EndFrame();
        const std::string path = (OutputFolder() / name).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }
    ConfirmPanelView* ShowConfirm(const std::string& title, const std::string& message) {
        auto bag = MakePanelParameter();
        bag->Set("title", title).Set("message", message);
        auto* view = Await(manager->ShowPanelAsync<ConfirmPanelView>(std::string(PanelNames::Confirm),
                                                                     PanelCatalog::TemplateAddress(PanelNames::Confirm),
                                                                     CanvasType::PopUp, {}, bag));
        FramesUntil([] { return false; }, 30);  // the fade-in and the first looks
        return view;
    }

    std::unique_ptr<platform::SdlRenderer> renderer;
};

TEST_F(PanelScreenshotTest, LoadingPanelAtFortyPercent) {
    UseLanguage("en");
    auto* view = Await(manager->ShowPanelAsync<LoadingPanelView>(std::string(PanelNames::Loading),
                                                                 PanelCatalog::TemplateAddress(PanelNames::Loading),
                                                                 CanvasType::Loading, {}));
    ASSERT_NE(view, nullptr);
    view->SetLoadingMessage("Preparing the town...");
    view->SetProgress(0.4f);
    FramesUntil([&] { return !view->IsAnimating(); }, 120);
    Frames(20);
    EXPECT_EQ(LoadingPanelView::PercentText(view->CurrentDisplayProgress()), "40%");
    Snapshot("LoadingPanel_40.png");
}

TEST_F(PanelScreenshotTest, ConfirmDialogInJapanese) {
    UseLanguage("ja");
    MainScreenBehind();
    auto* view = ShowConfirm("タイトルに戻る", "タイトル画面に戻りますか？\n保存していない進行状況は失われます。");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ConfirmButton()->Text(), "決定");
    Snapshot("ConfirmPanel_ja.png");
}

TEST_F(PanelScreenshotTest, ConfirmDialogInEnglish) {
    UseLanguage("en");
    MainScreenBehind();
    auto* view = ShowConfirm("Return to Title", "Return to the title screen?\nUnsaved progress will be lost.");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CancelButton()->Text(), "Cancel");
    Snapshot("ConfirmPanel_en.png");
}

}  // namespace
}  // namespace game::testing
