#include <gtest/gtest.h>

#include <filesystem>

#include "support/Game/GlyphTestSupport.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Assets/TextAsset.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"
#include "UIParts/InputGlyph/InputGuideView.h"

namespace game::testing {
namespace {

using namespace game::platform;

// Renders the building-mode guide over a plain backdrop, as the base frame shows it, once per
// device kind, and keeps the frames as PNG files to look at.
class InputGuideScreenshotTest : public GlyphFixture {
protected:
    void SetUp() override {
        GlyphFixture::SetUp();
        LocalizationService::Instance().WaitForInitialization();
        LocalizationService::Instance().SetSelectedLocale("en");
        Service().UseDataList(LoadShippedTable());
    }
    void TearDown() override {
        LocalizationService::Instance().SetSelectedLocale("ja");
        GlyphFixture::TearDown();
    }
    static KeyIconDataListSO LoadShippedTable() {
        auto handle = AssetStore::Instance().LoadAssetAsync<TextAsset>(InputGlyphService::DataListAddress);
        auto text = handle.WaitForCompletion();
        KeyIconDataListSO table = text ? KeyIconDataListSO::FromJson(text->Text()) : KeyIconDataListSO();
        AssetStore::Instance().Release(handle);
        return table;
    }

    ImagePixels Shoot(SdlRenderer& renderer, const std::string& name) {
        UIRenderer::Draw(renderer);
        std::filesystem::create_directories(RUVI_TEST_OUTPUT_DIR);
        const std::string path = (std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / name).string();
        EXPECT_TRUE(renderer.SaveScreenshot(path)) << path;
        return ImageFile::Load(path).value_or(ImagePixels{});
    }
};

TEST_F(InputGuideScreenshotTest, TheBuildingGuideForKeyboardAndForAPad) {
    auto renderer = SdlRenderer::CreateSoftware(1280, 720);
    ASSERT_NE(renderer, nullptr);
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    UIFactory::Rect(UIFactory::CreateImage(canvas, "Backdrop", {}, {0.33f, 0.52f, 0.56f, 1})->GetGameObject()).Stretch();
    InputGuideView* strip = InputGuideView::Create(*canvas);

    ScopedLogCapture quiet;  // the glyphs have no art yet and say so once each
    Use(InputDeviceType::KeyboardMouse);
    strip->SetGuides(InputGuidePreset::BuildingModeBuild());
    ImagePixels keyboard = Shoot(*renderer, "input_guide_keyboard.png");
    Use(InputDeviceType::Xbox);
    ImagePixels pad = Shoot(*renderer, "input_guide_xbox.png");
    Use(InputDeviceType::PlayStation);
    strip->SetGuides(InputGuidePreset::SystemMenu());
    Shoot(*renderer, "input_guide_playstation.png");
    LocalizationService::Instance().SetSelectedLocale("ja");
    Text::SetUILanguage("ja");
    Use(InputDeviceType::Switch);
    strip->SetGuides(InputGuidePreset::BuildingModeRelocationPlace());
    Shoot(*renderer, "input_guide_switch_ja.png");

    ASSERT_EQ(keyboard.width, 1280);
    ASSERT_EQ(pad.width, 1280);
    // The strip sits in the lower-right corner: its bar darkens the backdrop there, not at the left.
    const Color backdrop = keyboard.At(40, 680);
    const Color bar = keyboard.At(1252, 661);  // the bar's right padding
    EXPECT_LT(bar.r + bar.g + bar.b, backdrop.r + backdrop.g + backdrop.b - 0.5f);
}

}  // namespace
}  // namespace game::testing
