/*
 * Draws the input guide strip with a software renderer at 1280 × 720, saves each frame as a PNG
 * and checks the pixels read back from it. Layout rectangles from the UI objects say where the
 * strip, its rows and its labels should be, and the light pixels in the picture show whether the
 * text was drawn there. The icons come from the shipped glyph table, loaded in the fixture's
 * setup. One test goes through the device kinds, the other stores changed key bindings and checks
 * that the icons follow them.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Game/GlyphTestSupport.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Assets/TextAsset.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Log.h"
#include "Platform/Storage/PreferenceStore.h"
#include "GameInputs/GameInputs.h"
#include "Platform/Input/InputActionAsset.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"
#include "UIParts/InputGlyph/InputGuideItemView.h"
#include "UIParts/InputGlyph/InputGuideView.h"
#include "Addressable/AddressableAssetAddressUtility.h"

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
        // Undoes the locale before the base teardown, as the service outlives the test.
        LocalizationService::Instance().SetSelectedLocale("ja");
        GlyphFixture::TearDown();
    }
    static KeyIconDataListSO LoadShippedTable() {
        // Loads the table synchronously, as setup has no frames to wait in. A missing asset gives
        // an empty table, and the text is parsed before the handle that keeps it loaded is
        // released.
        auto handle = AssetStore::Instance().LoadAssetAsync<TextAsset>(InputGlyphService::DataListAddress);
        auto text = handle.WaitForCompletion();
        KeyIconDataListSO table = text ? KeyIconDataListSO::FromJson(text->Text()) : KeyIconDataListSO();
        AssetStore::Instance().Release(handle);
        return table;
    }

    // Reads the saved file back instead of using the renderer's own pixels, so the checks see what
    // a person opening the PNG sees. An unreadable file gives default pixels, which the width
    // check in ExpectStripDrawn turns into a failure.
    ImagePixels Shoot(SdlRenderer& renderer, const std::string& name) {
        UIRenderer::Draw(renderer);
        std::filesystem::create_directories(RUVI_TEST_OUTPUT_DIR);
        const std::string path = (std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / name).string();
        EXPECT_TRUE(renderer.SaveScreenshot(path)) << path;
        return ImageFile::Load(path).value_or(ImagePixels{});
    }
    // The strip in the lower-right corner a margin in from both edges, each label inside its
    // row and inside the strip, and nothing of the strip drawn outside it.
    void ExpectStripDrawn(const ImagePixels& shot, InputGuideView& strip) {
        // A failed ASSERT leaves this helper but not the calling test, which is why the test
        // checks the widths again before it samples pixels itself.
        ASSERT_EQ(shot.width, 1280);
        const RectF bar = UIFactory::Rect(strip.GetGameObject()).ScreenRect();
        // The margin is 24 canvas units, so it is scaled to pixels before being compared with
        // screen rectangles.
        const float margin = 24.0f * Canvas::ScaleFactor();
        EXPECT_NEAR(bar.x + bar.width, 1280 - margin, 0.5f);
        EXPECT_NEAR(bar.y + bar.height, 720 - margin, 0.5f);
        EXPECT_GT(bar.width, 200.0f);
        // Looks above the strip over the full width, then to the left of it at its own height. The
        // backdrop must stay too dark to count as light, or these counts would not be zero.
        EXPECT_EQ(Pixels::CountLight(shot, {0, 0, 1280, bar.y}), 0);
        EXPECT_EQ(Pixels::CountLight(shot, {0, bar.y, bar.x, bar.height}), 0);
        const auto rows = strip.ActiveItems();
        ASSERT_FALSE(rows.empty());
        // Starting at the bar's left edge makes the first row prove that it begins inside the
        // strip; each later row is measured against the one before it.
        float previousRight = bar.x;
        for (InputGuideItemView* row : rows) {
            const RectF rowRect = UIFactory::Rect(row->GetGameObject()).ScreenRect();
            EXPECT_GE(rowRect.x, previousRight - 0.5f);  // left to right, no overlap
            previousRight = rowRect.x + rowRect.width;
            platform::Text* label = row->GetGameObject().FindChild("Label")->GetComponent<platform::Text>();
            const RectF labelRect = UIFactory::Rect(label->GetGameObject()).ScreenRect();
            EXPECT_FALSE(label->IsCut()) << label->GetText();
            // The search area is 2 pixels wider than the label on both sides, so strokes that
            // overhang the label's box are still found.
            const RectF ink = Pixels::LightBounds(shot, {labelRect.x - 2, bar.y, labelRect.width + 4, bar.height});
            // Guards against missing or partly drawn text: a label 100 pixels wide needs more than
            // 60 pixels between its outermost light pixels.
            EXPECT_GT(ink.width, labelRect.width * 0.6f) << label->GetText();
            EXPECT_GE(ink.x, bar.x);
            EXPECT_LE(ink.x + ink.width, bar.x + bar.width);
        }
        EXPECT_LE(previousRight, bar.x + bar.width);
    }
};

TEST_F(InputGuideScreenshotTest, TheBuildingGuideForKeyboardAndForAPad) {
    auto renderer = SdlRenderer::CreateSoftware(1280, 720);
    ASSERT_NE(renderer, nullptr);
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    // The backdrop is created before the strip, which has to appear over it.
    UIFactory::Rect(UIFactory::CreateImage(canvas, "Backdrop", {}, {0.33f, 0.52f, 0.56f, 1})->GetGameObject()).Stretch();
    InputGuideView* strip = InputGuideView::Create(*canvas);

    ScopedLogCapture quiet;  // the glyphs have no art yet and say so once each
    Use(InputDeviceType::KeyboardMouse);
    strip->SetGuides(InputGuidePreset::BuildingModeBuild());
    ImagePixels keyboard = Shoot(*renderer, "input_guide_keyboard.png");
    ExpectStripDrawn(keyboard, *strip);
    // The guides are not set again here, so the device change alone has to bring the new icons
    // into the second picture.
    Use(InputDeviceType::Xbox);
    ImagePixels pad = Shoot(*renderer, "input_guide_xbox.png");
    ExpectStripDrawn(pad, *strip);
    Use(InputDeviceType::PlayStation);
    strip->SetGuides(InputGuidePreset::SystemMenu());
    ExpectStripDrawn(Shoot(*renderer, "input_guide_playstation.png"), *strip);
    // The locale changes before the preset is called, because labels are looked up in that call.
    // The language of the text component is a separate setting and has to change with it.
    LocalizationService::Instance().SetSelectedLocale("ja");
    platform::Text::SetUILanguage("ja");
    Use(InputDeviceType::Switch);
    strip->SetGuides(InputGuidePreset::BuildingModeRelocationPlace());
    ExpectStripDrawn(Shoot(*renderer, "input_guide_switch_ja.png"), *strip);

    ASSERT_EQ(keyboard.width, 1280);
    ASSERT_EQ(pad.width, 1280);
    // The strip sits in the lower-right corner: its bar darkens the backdrop there, not at the left.
    const Color backdrop = keyboard.At(40, 680);
    // At a scale factor of 1 the bar ends at 1280 - 24 = 1256, so x = 1252 lies 4 pixels inside
    // it.
    const Color bar = keyboard.At(1252, 661);  // the bar's right padding
    // The backdrop's channels add up to 0.33 + 0.52 + 0.56 = 1.41, so the bar has to come out
    // below about 0.91.
    EXPECT_LT(bar.r + bar.g + bar.b, backdrop.r + backdrop.g + backdrop.b - 0.5f);
}


// The guides after the player gave W to Submit (the cursor then moves up with F) and the Xbox pad's
// confirm to the d-pad's up arm: each shows the keys and buttons in force, in English and Japanese.
TEST_F(InputGuideScreenshotTest, TheGuidesAfterARebindShowTheKeysInForce) {
    auto renderer = SdlRenderer::CreateSoftware(1280, 720);
    ASSERT_NE(renderer, nullptr);
    GameInputs rebound;
    // Finds the bindings by action and default path and swaps W and F between Submit and Navigate,
    // so that no key ends up serving both.
    for (const platform::InputBinding* binding : rebound.Asset().Bindings()) {
        if (binding->action == "Submit" && binding->path == "<Keyboard>/f") rebound.Asset().ApplyBindingOverride(binding->id, "<Keyboard>/w");
        if (binding->action == "Navigate" && binding->path == "<Keyboard>/w") rebound.Asset().ApplyBindingOverride(binding->id, "<Keyboard>/f");
        if (binding->action == "Submit" && binding->path == "<XInputController>/buttonSouth")
            rebound.Asset().ApplyBindingOverride(binding->id, "<XInputController>/dpad/up");
    }
    // The overrides are made on a separate set of inputs and reach the provider through the
    // preference store, which it reads again on reload.
    PreferenceStore::Instance().SetString(InputProvider::KeyBindingOverridesKey, rebound.Asset().SaveBindingOverridesAsJson());
    InputProvider::Instance()->ReloadKeyBindingOverrides();

    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    UIFactory::Rect(UIFactory::CreateImage(canvas, "Backdrop", {}, {0.33f, 0.52f, 0.56f, 1})->GetGameObject()).Stretch();
    InputGuideView* strip = InputGuideView::Create(*canvas);
    const auto address = [](const char* name) { return std::string(AddressableAssetAddressUtility::GetValueByName(name)); };
    // Collects the sprites of the visible slots of one row. A row that does not exist gives an
    // empty list, so the comparison fails instead of reading past the end.
    const auto icons = [&](std::size_t row) {
        std::vector<std::string> shown;
        const auto rows = strip->ActiveItems();
        if (row < rows.size())
            for (const auto& slot : rows[row]->IconImages())
                if (slot && slot->GetGameObject().ActiveSelf()) shown.push_back(slot->Sprite());
        return shown;
    };
    for (const char* locale : {"en", "ja"}) {
        SCOPED_TRACE(locale);
        LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        Use(InputDeviceType::KeyboardMouse);
        // This preset's rows are Submit, Cancel and Navigate, hence rows 0 and 2 below.
        strip->SetGuides(InputGuidePreset::SubPanelDefault());
        ExpectStripDrawn(Shoot(*renderer, std::string("input_guide_rebound_keyboard_") + locale + ".png"), *strip);
        EXPECT_EQ(icons(0), std::vector<std::string>{address("Glyph_Keyboard_W")});
        // F stands in the place W had, so the four movement keys keep their order up, left, down,
        // right.
        EXPECT_EQ(icons(2), (std::vector<std::string>{address("Glyph_Keyboard_F"), address("Glyph_Keyboard_A"),
                                                      address("Glyph_Keyboard_S"), address("Glyph_Keyboard_D")}));
        Use(InputDeviceType::Xbox);
        ExpectStripDrawn(Shoot(*renderer, std::string("input_guide_rebound_xbox_") + locale + ".png"), *strip);
        EXPECT_EQ(icons(0), std::vector<std::string>{address("Glyph_Xbox_DPadUp")});
        // The pad's Navigate row keeps the whole d-pad glyph although Submit now uses its up arm.
        EXPECT_EQ(icons(2), std::vector<std::string>{address("Glyph_Xbox_DPad")});
    }
    // Deleting the key alone would leave the provider with the changed bindings, so it is reloaded
    // as well for later tests.
    PreferenceStore::Instance().DeleteKey(InputProvider::KeyBindingOverridesKey);
    InputProvider::Instance()->ReloadKeyBindingOverrides();
}

}  // namespace
}  // namespace game::testing
