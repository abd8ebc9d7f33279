/*
 * Checks drawing by its results: a test draws a small frame in software, saves it as PNG, loads
 * the file again and compares single pixels with colours worked out by hand. A screenshot is taken
 * after EndFrame, and the tests that draw from files first write those files with a renderer of
 * their own. Tests that need images install a process-wide resolver, which their fixture removes
 * afterwards. Text tests ask the font metrics first and then look for ink where those metrics
 * place it. The null renderer keeps a list of draws instead of pixels, and clip arithmetic,
 * placeholder art and UTF-8 decoding are tested directly.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/App/AssetFileResolver.h"
#include "Platform/Log.h"
#include "Platform/Render/ClipStack.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/NullRenderer.h"
#include "Platform/Render/PlaceholderArt.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Render/Utf8.h"

using namespace game::platform;

namespace {

// Creates the folder on every call, so a test can run alone or first; create_directories does
// nothing when the folder is already there.
std::string OutputPath(const std::string& name) {
    std::filesystem::create_directories(RUVI_TEST_OUTPUT_DIR);
    return (std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / name).string();
}

// The default tolerance is two steps of an 8-bit channel. A PNG cannot hold 0.1 exactly: 0.1 * 255
// is 25.5, which comes back as 25 or 26. Alpha is not compared.
void ExpectColorNear(Color actual, Color expected, float tolerance = 2.0f / 255.0f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

// Differs clearly from the red, green, blue and white the tests paint, so a pixel that was never
// touched cannot pass for a drawn one.
constexpr Color Background{0.1f, 0.1f, 0.2f, 1.0f};
constexpr Color Red{1, 0, 0, 1};

// Software frames read back through the PNG they were saved to, as a player's screenshot would be.
class SoftwareRendererTest : public ::testing::Test {
protected:
    // The resolver is static and would outlive the test. Without this, a later test would look up
    // its images through this test's callback.
    void TearDown() override { AssetFileResolver::Set(nullptr); }

    // Uses EXPECT because gtest's ASSERT macros return without a value and so need a void
    // function. If loading fails the caller gets an empty ImagePixels and the test is already
    // marked as failed.
    ImagePixels Snapshot(SdlRenderer& renderer, const std::string& name) {
        std::string path = OutputPath(name);
        EXPECT_TRUE(renderer.SaveScreenshot(path));
        auto pixels = ImageFile::Load(path);
        EXPECT_TRUE(pixels.has_value());
        return pixels.value_or(ImagePixels{});
    }
};

TEST_F(SoftwareRendererTest, WritesTheFrameAsPngWithItsSizeAndColours) {
    auto renderer = SdlRenderer::CreateSoftware(64, 48);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->OutputSize().width, 64);
    renderer->BeginFrame(Background);
    renderer->FillRect({10, 10, 20, 20}, Red);
    // Half green over the background gives 0.5 * (0, 1, 0) + 0.5 * (0.1, 0.1, 0.2) = (0.05, 0.55,
    // 0.1), the colour expected at (45, 15).
    renderer->FillRect({40, 10, 10, 10}, Color{0, 1, 0, 0.5f});  // blended over the background
    renderer->DrawRectOutline({0, 30, 20, 18}, Color::White(), 2);
    renderer->EndFrame();

    auto image = Snapshot(*renderer, "software_frame.png");
    // Fatal checks, so no pixel is read from an image of another size.
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    ExpectColorNear(image.At(15, 15), Red);
    // The rectangle starts at 10 and is 20 wide, so it covers pixels 10 to 29. Reading 29 and then
    // 30 pins down both sides of its far corner and catches a size that is off by one.
    ExpectColorNear(image.At(29, 29), Red);
    ExpectColorNear(image.At(30, 30), Background);
    // One more step of tolerance than the plain fills get, since blending rounds as well as
    // storing.
    ExpectColorNear(image.At(45, 15), Color{0.05f, 0.55f, 0.1f, 1}, 3.0f / 255.0f);
    // The outline is 2 thick and starts at x = 0, so (0, 40) lies on its left edge, while (10, 40)
    // is well inside all four edges.
    ExpectColorNear(image.At(0, 40), Color::White());
    ExpectColorNear(image.At(10, 40), Background);  // the outline's inside stays empty
}

TEST_F(SoftwareRendererTest, SavingIntoAMissingFolderFailsWithAReason) {
    auto renderer = SdlRenderer::CreateSoftware(8, 8);
    ASSERT_NE(renderer, nullptr);
    // A complete frame comes first, so the folder is the only thing that can make the save fail.
    renderer->BeginFrame(Background);
    renderer->EndFrame();
    // Capturing starts after the frame, so the error found below was logged by the save. The
    // message has to carry the path.
    ScopedLogCapture log;
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent-folder/shot.png"));
}

TEST_F(SoftwareRendererTest, ClipsNestAndAnEmptyClipDrawsNothing) {
    auto renderer = SdlRenderer::CreateSoftware(40, 40);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Background);
    renderer->PushClip({0, 0, 20, 20});
    renderer->PushClip({10, 10, 20, 20});  // cut to 10..20 by its parent
    renderer->FillRect({0, 0, 40, 40}, Red);
    renderer->PopClip();
    renderer->PushClip({30, 30, 5, 5});  // outside its parent: no area at all
    // An empty clip must not be taken for no clip. If it were, this fill would turn the whole
    // frame white, and (5, 5), (25, 25) and (32, 32) would all show it.
    renderer->FillRect({0, 0, 40, 40}, Color::White());
    renderer->PopClip();
    renderer->PopClip();
    renderer->FillRect({36, 0, 4, 4}, Red);  // every clip popped: draws anywhere
    renderer->EndFrame();

    auto image = Snapshot(*renderer, "clip_stack.png");
    ExpectColorNear(image.At(15, 15), Red);
    // Inside the outer clip but outside the inner one, so the red fill must have used the inner
    // clip.
    ExpectColorNear(image.At(5, 5), Background);
    // Inside the rectangle passed to the second PushClip, which reaches to 30, but outside its
    // parent, which ends at 20. It would be red if clips replaced each other instead of
    // intersecting.
    ExpectColorNear(image.At(25, 25), Background);
    ExpectColorNear(image.At(32, 32), Background);
    ExpectColorNear(image.At(38, 1), Red);
}

TEST_F(SoftwareRendererTest, AMissingImageIsAPlaceholderInItsOwnColour) {
    // Resolves nothing, so every address goes down the missing-image path whatever files the
    // machine has.
    AssetFileResolver::Set([](const std::string&) { return std::nullopt; });
    const std::string address = "Assets/Project/UI/Icons/Icon_Money.png";
    auto renderer = SdlRenderer::CreateSoftware(240, 120);
    ASSERT_NE(renderer, nullptr);
    ScopedLogCapture log;
    renderer->BeginFrame(Background);
    renderer->DrawImage(address, {20, 10, 200, 100}, Color::White());
    renderer->EndFrame();
    EXPECT_TRUE(log.Contains("Icon_Money"));

    auto image = Snapshot(*renderer, "placeholder.png");
    // The expected colour is asked for with the same address that was drawn, which ties the
    // renderer to PlaceholderArt without fixing the colour here.
    Color fill = PlaceholderArt::ColorFor(address);
    ExpectColorNear(image.At(35, 25), fill);    // inside, away from the label
    ExpectColorNear(image.At(20, 10), Background);  // the rounded corner leaves the corner pixel
    ExpectColorNear(image.At(10, 60), Background);  // nothing outside the box
    // The label is light text on the box.
    bool light = false;
    // Scans a band around the middle of the box, which spans x 20 to 220 and y 10 to 110. The
    // exact pixels of the label depend on the fonts installed, so one light pixel is enough, and
    // both loops stop at the first.
    for (int x = 40; x < 200 && !light; ++x)
        for (int y = 45; y < 75 && !light; ++y) light = image.At(x, y).r > 0.9f && image.At(x, y).g > 0.9f;
    EXPECT_TRUE(light);
}

TEST_F(SoftwareRendererTest, ImagesComeFromTheirResolvedFileWithTintAndFill) {
    // An image file made with the renderer itself: solid green.
    std::string file = OutputPath("green.png");
    {
        // The maker lives in its own block, so it is gone before the renderer under test is
        // created.
        auto maker = SdlRenderer::CreateSoftware(16, 16);
        ASSERT_NE(maker, nullptr);
        maker->BeginFrame(Color{0, 1, 0, 1});
        maker->EndFrame();
        ASSERT_TRUE(maker->SaveScreenshot(file));
    }
    // The path is captured by value because the callback stays installed until TearDown, when the
    // test's local variables no longer exist.
    AssetFileResolver::Set([file](const std::string& address) -> std::optional<std::string> {
        if (address == "Assets/Project/Test/Green.png") return file;
        return std::nullopt;
    });
    auto renderer = SdlRenderer::CreateSoftware(64, 32);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Background);
    ImageDrawOptions half;
    // Half of a 32 pixel wide image fills x 0 to 16, from the left. So x = 8 is green and x = 24
    // still shows the background.
    half.fillAmount = 0.5f;
    renderer->DrawImage("Assets/Project/Test/Green.png", {0, 0, 32, 32}, Color::White(), half);
    // The tint's alpha of 0.5 mixes the green image with the background in the same way as a
    // translucent fill, giving (0.05, 0.55, 0.1).
    renderer->DrawImage("Assets/Project/Test/Green.png", {32, 0, 32, 32}, Color{1, 1, 1, 0.5f});
    renderer->EndFrame();

    auto image = Snapshot(*renderer, "image_draw.png");
    ExpectColorNear(image.At(8, 16), Color{0, 1, 0, 1});
    ExpectColorNear(image.At(24, 16), Background);  // beyond the fill
    ExpectColorNear(image.At(48, 16), Color{0.05f, 0.55f, 0.1f, 1}, 3.0f / 255.0f);
}

TEST_F(SoftwareRendererTest, ASheetCellDrawsOnlyThatCellAlsoMirroredAndClampedToTheImage) {
    // A 32x16 sheet: a red cell, then a blue cell whose left half is white.
    std::string file = OutputPath("sheet.png");
    {
        auto maker = SdlRenderer::CreateSoftware(32, 16);
        ASSERT_NE(maker, nullptr);
        maker->BeginFrame(Color{1, 0, 0, 1});
        // Order matters: the blue cell covers the right half of the red frame, then white covers
        // the left half of that cell. The two different halves are what make mirroring visible.
        maker->FillRect({16, 0, 16, 16}, Color{0, 0, 1, 1});
        maker->FillRect({16, 0, 8, 16}, Color::White());
        maker->EndFrame();
        ASSERT_TRUE(maker->SaveScreenshot(file));
    }
    AssetFileResolver::Set([file](const std::string& address) -> std::optional<std::string> {
        if (address == "Assets/Project/Test/Sheet.png") return file;
        return std::nullopt;
    });
    auto renderer = SdlRenderer::CreateSoftware(96, 32);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Background);
    ImageDrawOptions cell;
    // The source is in pixels of the sheet, and the cell is drawn at twice its size. White
    // therefore lands on x 0 to 16 and blue on 16 to 32. The pixels checked sit in the middle of
    // these halves, away from edges where scaling could mix colours.
    cell.source = RectI{16, 0, 16, 16};
    renderer->DrawImage("Assets/Project/Test/Sheet.png", {0, 0, 32, 32}, Color::White(), cell);
    ImageDrawOptions mirrored = cell;
    // Mirroring swaps the halves inside the same target: blue on x 32 to 48, white on 48 to 64.
    // Red at any of these points would mean that the neighbouring cell was drawn.
    mirrored.flipX = true;
    renderer->DrawImage("Assets/Project/Test/Sheet.png", {32, 0, 32, 32}, Color::White(), mirrored);
    ImageDrawOptions outside;
    // The sheet is 32 wide and this source starts at 40, so clamping leaves no width.
    outside.source = RectI{40, 0, 16, 16};  // wholly past the sheet: nothing, not the whole image
    renderer->DrawImage("Assets/Project/Test/Sheet.png", {64, 0, 32, 32}, Color::White(), outside);
    renderer->EndFrame();

    auto image = Snapshot(*renderer, "sheet_cell_draw.png");
    ExpectColorNear(image.At(8, 16), Color::White());
    ExpectColorNear(image.At(24, 16), Color{0, 0, 1, 1});
    ExpectColorNear(image.At(40, 16), Color{0, 0, 1, 1});
    ExpectColorNear(image.At(56, 16), Color::White());
    ExpectColorNear(image.At(80, 16), Background);
}

// --- Text

struct LanguageSample {
    // Serves three purposes: it selects the font chain, names the screenshot and, without its
    // hyphen, names the test case.
    const char* language;
    const char* text;
};

// Runs its test once per language. A skip or a fatal failure in SetUp keeps gtest from running the
// body, so the body can use the renderer without checking it.
class FontChainTest : public ::testing::TestWithParam<LanguageSample> {
protected:
    void SetUp() override {
        if (FontCatalog::System().IsEmpty()) GTEST_SKIP() << "no fonts installed (fonts-noto-cjk)";
        renderer = SdlRenderer::CreateSoftware(320, 80);
        ASSERT_NE(renderer, nullptr);
    }
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_P(FontChainTest, EveryCharacterOfTheLanguageHasAGlyphAndDraws) {
    const auto& sample = GetParam();
    FontSpec font{28.0f, false, sample.language};
    IFontMetrics& fonts = renderer->Fonts();
    EXPECT_TRUE(fonts.HasGlyphs(sample.text, font)) << sample.language;
    FontSpec bold = font;
    // Bold is asked for separately because a bold request may be served by other faces, which need
    // the same coverage.
    bold.bold = true;
    EXPECT_TRUE(fonts.HasGlyphs(sample.text, bold)) << sample.language;
    // Every sample has several characters, so a measured width of no more than one font size would
    // mean that most of the text was not counted.
    EXPECT_GT(fonts.MeasureWidth(sample.text, font), 28.0f);
    EXPECT_GE(fonts.LineHeight(font), 28.0f);

    renderer->BeginFrame(Color::Black());
    renderer->DrawText(sample.text, 4, 4, font, Color::White());
    renderer->EndFrame();
    // Saves and returns the path in one expression, so the load cannot run before the file is
    // written.
    auto image = ImageFile::Load([&] {
        std::string path = OutputPath(std::string("text_") + sample.language + ".png");
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return path;
    }());
    ASSERT_TRUE(image);
    // Ink, and only where the text was set: from its origin, as wide as measured, one line high.
    const float width = fonts.MeasureWidth(sample.text, font);
    const float height = fonts.LineHeight(font);
    int lit = 0, outside = 0;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            // White text on black makes brightness the measure of ink. Faint edge pixels, up to
            // half brightness, are ignored.
            if (image->At(x, y).r <= 0.5f) continue;
            ++lit;
            // Adds 1 when the pixel is off the text box. The text starts at (4, 4) and one pixel
            // of slack is allowed on each side: x = 3 still counts as inside, x = 2 does not.
            outside += x < 4 - 1 || x > 4 + width + 1 || y < 4 - 1 || y > 4 + height + 1;
        }
    // Rules out an empty frame, which would pass the check for stray ink.
    EXPECT_GT(lit, 50) << sample.language;
    EXPECT_EQ(outside, 0) << sample.language;
}

INSTANTIATE_TEST_SUITE_P(Languages, FontChainTest,
                         ::testing::Values(LanguageSample{"ja", "ルヴィの配信生活、始まります！"},
                                           LanguageSample{"en", "Ruvi's Stream Days: 1,234 fans!"},
                                           LanguageSample{"ko", "루비의 방송 생활"},
                                           LanguageSample{"zh-CN", "鲁维的直播生活开始了"},
                                           LanguageSample{"zh-TW", "魯維的直播生活開始了"}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so "zh-CN" becomes "zhCN".
                             std::string name = info.param.language;
                             std::erase(name, '-');
                             return name;
                         });

TEST(FontChain, OneFaceServesEverySizeAndEachMeasureUsesItsOwnSize) {
    if (FontCatalog::System().IsEmpty()) GTEST_SKIP() << "no fonts installed";
    auto renderer = SdlRenderer::CreateSoftware(16, 16);
    ASSERT_NE(renderer, nullptr);
    IFontMetrics& fonts = renderer->Fonts();
    for (const char* language : {"en", "ja"}) {
        const std::string text = std::string(language) == "ja" ? "配信生活" : "Stream days";
        // Measures small, then large, then repeats the alternation for line height. If the size
        // set for one call stuck to the shared face, the next result would have the wrong scale.
        const float small = fonts.MeasureWidth(text, FontSpec{12, false, language});
        const float large = fonts.MeasureWidth(text, FontSpec{48, false, language});
        // Asked in turn, sizes must not leak into each other through the shared face.
        const float line12 = fonts.LineHeight(FontSpec{12, false, language});
        const float line48 = fonts.LineHeight(FontSpec{48, false, language});
        // 48 / 12 is 4. The tolerance accepts 3.4 to 4.6, room for widths and heights being
        // rounded at the small size.
        EXPECT_NEAR(large / small, 4.0f, 0.6f) << language;
        EXPECT_NEAR(line48 / line12, 4.0f, 0.6f) << language;
        EXPECT_GT(fonts.Ascent(FontSpec{48, false, language}), fonts.Ascent(FontSpec{12, false, language}) * 3.0f);
    }
}

TEST(FontChain, APrivateUseCharacterHasNoGlyphAndMixedScriptsFallThroughTheChain) {
    if (FontCatalog::System().IsEmpty()) GTEST_SKIP() << "no fonts installed";
    auto renderer = SdlRenderer::CreateSoftware(16, 16);
    ASSERT_NE(renderer, nullptr);
    IFontMetrics& fonts = renderer->Fonts();
    for (const char* language : {"en", "ja", "ko", "zh-CN", "zh-TW"}) {
        // The three bytes are valid UTF-8, so the answer is about a missing glyph and not about
        // broken text.
        EXPECT_FALSE(fonts.HasGlyphs("\xEE\x80\x80", FontSpec{20, false, language})) << language;  // U+E000
        // One missing character is enough to fail the whole string, even when the rest of it can
        // be drawn.
        EXPECT_FALSE(fonts.HasGlyphs("ok \xEE\x80\x80", FontSpec{20, false, language})) << language;
    }
    // Hangul inside Japanese text and kana inside English text come from the next faces.
    EXPECT_TRUE(fonts.HasGlyphs("ルヴィと루비", FontSpec{20, false, "ja"}));
    EXPECT_TRUE(fonts.HasGlyphs("Ruvi (ルヴィ)", FontSpec{20, false, "en"}));
    // Empty text has no character that could be missing, so the answer is true.
    EXPECT_TRUE(fonts.HasGlyphs("", FontSpec{20, false, "en"}));
}

TEST(FontChain, LanguageTagsPickTheirChain) {
    struct Case { const char* tag; const char* key; };
    // Tags are reduced to the key of a chain. A region is dropped where it makes no difference
    // (ja-JP gives ja), the Chinese scripts Hans and Hant map to zh-CN and zh-TW, zh-HK shares the
    // chain of zh-TW, and a language without a chain of its own, such as fr, gets en.
    for (auto c : {Case{"ja", "ja"}, Case{"ja-JP", "ja"}, Case{"ko", "ko"}, Case{"zh-CN", "zh-CN"},
                   Case{"zh-Hans", "zh-CN"}, Case{"zh-TW", "zh-TW"}, Case{"zh-Hant", "zh-TW"},
                   Case{"zh-HK", "zh-TW"}, Case{"en", "en"}, Case{"fr", "en"}, Case{"", "en"}})
        EXPECT_EQ(FontCatalog::ChainKey(c.tag), c.key) << c.tag;
}

TEST(FontChain, WithoutAnyFontTextIsDrawnAsBarsAndReportedOnce) {
    // Static, so the catalog outlives the renderer that is given it.
    static const FontCatalog empty = FontCatalog::Empty();
    auto renderer = SdlRenderer::CreateSoftware(200, 40, empty);
    ASSERT_NE(renderer, nullptr);
    FontSpec font{20, false, "ja"};
    ScopedLogCapture log;
    renderer->BeginFrame(Color::Black());
    renderer->DrawText("ルヴィ hello", 0, 0, font, Color::White());
    // A second draw without fonts, to show that the warning is not repeated for each text.
    renderer->DrawText("again", 0, 20, font, Color::White());
    renderer->EndFrame();
    int warnings = 0;
    // Adds 1 for each line that is both a warning and mentions the missing font. Other log lines
    // do not disturb the count.
    for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning && line.text.find("no font") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(renderer->Fonts().HasGlyphs("a", font));
    // Two narrow characters at half the font size each: 2 * 10 = 20, the same rule the null
    // renderer follows.
    EXPECT_FLOAT_EQ(renderer->Fonts().MeasureWidth("ab", font), 20.0f);  // the fixed metrics stand in

    auto path = OutputPath("text_bars.png");
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    auto image = ImageFile::Load(path);
    ASSERT_TRUE(image);
    // By the fixed metrics the first word is three wide characters of 20, so it covers x 0 to 60
    // and 30 is its middle. The low threshold allows a bar dimmer than the text colour.
    EXPECT_GT(image->At(30, 12).r, 0.3f);  // a bar where the first word is
}

// --- The null renderer and the shared pieces

TEST(NullRenderer, MetricsAreFixedPerCharacterKind) {
    NullRenderer renderer;
    IFontMetrics& fonts = renderer.Fonts();
    struct Case { const char* text; float size; float width; };
    // Narrow characters take half the size and wide ones all of it: "abc" at 20 is 3 * 10 = 30,
    // "ルヴィ" is 3 * 20 = 60, and "aル" at 10 is 5 + 10 = 15. A line break adds no width, so "a\nb"
    // is 20. An undecodable byte counts as one wide character.
    for (auto c : {Case{"abc", 20, 30}, Case{"ルヴィ", 20, 60}, Case{"aル", 10, 15}, Case{"", 20, 0},
                   Case{"a\nb", 20, 20}, Case{"\xFF", 20, 20}})
        EXPECT_FLOAT_EQ(fonts.MeasureWidth(c.text, FontSpec{c.size}), c.width) << c.text;
    // Line height is 1.25 times the size, 24 * 1.25 = 30, and the ascent is the size itself.
    // Layout tests can rely on these numbers on any machine.
    EXPECT_FLOAT_EQ(fonts.LineHeight(FontSpec{24}), 30.0f);
    EXPECT_FLOAT_EQ(fonts.Ascent(FontSpec{24}), 24.0f);
    EXPECT_TRUE(fonts.HasGlyphs("한국어 and 日本語", FontSpec{}));
    // Private-use characters are refused here too, so a check for missing glyphs can be tested
    // without fonts.
    EXPECT_FALSE(fonts.HasGlyphs("\xEE\x80\x80", FontSpec{}));
}

TEST(NullRenderer, RecordsEachDrawWithItsClipAndKeepsTheLastFrame) {
    NullRenderer renderer({800, 600});
    renderer.BeginFrame(Color::Black());
    renderer.PushClip({0, 0, 100, 100});
    renderer.DrawImage("Assets/Project/UI/A.png", {10, 10, 50, 50}, Color::White());
    renderer.PopClip();
    renderer.DrawText("hi", 5, 6, FontSpec{10}, Color::White());
    renderer.EndFrame();

    // Only the image and the text are listed. Pushing and popping a clip leaves no entry of its
    // own but shows up as the clip stored with a draw.
    ASSERT_EQ(renderer.Draws().size(), 2u);
    EXPECT_EQ(renderer.Draws()[0].kind, RecordedDraw::Kind::Image);
    EXPECT_EQ(renderer.Draws()[0].content, "Assets/Project/UI/A.png");
    ASSERT_TRUE(renderer.Draws()[0].clip);
    EXPECT_EQ(*renderer.Draws()[0].clip, (RectF{0, 0, 100, 100}));
    // The clip was popped before the text was drawn, so this entry has none, rather than an empty
    // rectangle.
    EXPECT_FALSE(renderer.Draws()[1].clip);
    // Text is recorded as its measured box: "hi" at size 10 is 2 * 5 = 10 wide and 10 * 1.25 =
    // 12.5 high.
    EXPECT_EQ(renderer.Draws()[1].rect, (RectF{5, 6, 10, 12.5f}));
    EXPECT_EQ(renderer.FramesFinished(), 1);
    // There are no pixels to write, so saving reports failure.
    EXPECT_FALSE(renderer.SaveScreenshot(OutputPath("null.png")));
}

TEST(NullRenderer, UnbalancedClipsAreReportedAndClearedAtTheEndOfTheFrame) {
    NullRenderer renderer;
    ScopedLogCapture log;
    renderer.BeginFrame(Color::Black());
    // Two separate mistakes in one frame: a pop with nothing pushed, then a push that is never
    // popped. Each has its own warning.
    renderer.PopClip();
    renderer.PushClip({0, 0, 1, 1});
    renderer.EndFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PopClip without"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "still pushed"));
    // The leftover clip is dropped with the frame. Otherwise it would cut everything drawn in the
    // next one.
    EXPECT_EQ(renderer.ClipDepth(), 0u);
}

TEST(ClipStackTest, IntersectsWithTheParentAndPopsBack) {
    ClipStack clips;
    EXPECT_FALSE(clips.Current());
    // Popping an empty stack is refused with false and changes nothing.
    EXPECT_FALSE(clips.Pop());
    clips.Push({0, 0, 100, 50});
    clips.Push({50, 25, 100, 100});
    // The parent spans x 0 to 100 and y 0 to 50. A child starting at (50, 25) keeps what is left
    // of that, 50 by 25.
    EXPECT_EQ(*clips.Current(), (RectF{50, 25, 50, 25}));
    clips.Push({200, 200, 10, 10});
    // IsEmpty is about the area of the current clip, not the number of clips: three are pushed at
    // this point.
    EXPECT_TRUE(clips.IsEmpty());
    // A clip without area is still a value. Having no clip at all means drawing anywhere, so the
    // two must stay distinct.
    EXPECT_EQ(clips.Current()->width, 0.0f);
    // Each push stored its own intersection, so two pops bring back the first rectangle unchanged.
    clips.Pop();
    clips.Pop();
    EXPECT_EQ(*clips.Current(), (RectF{0, 0, 100, 50}));
    clips.Push({10, 10, -5, 20});  // a negative size clips everything
    EXPECT_TRUE(clips.IsEmpty());
}

TEST(PlaceholderArtTest, ColoursAreStableDistinctAndDarkEnoughForWhiteText) {
    const char* names[] = {"Assets/Project/UI/A.png", "Assets/Project/UI/B.png", "Assets/Project/UI/C.png",
                           "Assets/Project/UI/Icon_Fans.png", "Assets/Project/UI/Icon_Money.png"};
    for (const char* name : names) {
        Color c = PlaceholderArt::ColorFor(name);
        EXPECT_EQ(c, PlaceholderArt::ColorFor(name));
        // Weighted brightness as the eye sees it, with green counting most. Below 0.6 a white
        // label stays readable, and above 0.05 the box does not vanish on black.
        float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        EXPECT_LT(luminance, 0.6f) << name;
        EXPECT_GT(luminance, 0.05f) << name;
    }
    // Compares neighbours in the list only: A with B and B with C, but not A with C.
    for (std::size_t i = 0; i + 1 < std::size(names); ++i)
        EXPECT_NE(PlaceholderArt::ColorFor(names[i]), PlaceholderArt::ColorFor(names[i + 1]));
}

TEST(PlaceholderArtTest, LabelIsTheFileNameWithoutFolderOrExtension) {
    struct Case { const char* address; const char* label; };
    // Only the last extension goes, so "x.tar.gz" gives "x.tar". A dot at the start of the file
    // name does not begin an extension, and an address ending in a slash has no file name and is
    // returned whole.
    for (auto c : {Case{"Assets/Project/UI/Icon_Money.png", "Icon_Money"}, Case{"Plain", "Plain"},
                   Case{"Folder/.hidden", ".hidden"}, Case{"a/b/", "a/b/"}, Case{"x.tar.gz", "x.tar"}})
        EXPECT_EQ(PlaceholderArt::LabelFor(c.address), c.label) << c.address;
}

TEST(Utf8ReaderTest, DecodesValidTextAndReplacesEachBadByte) {
    // Next must move forward even on bad input, or this loop would not end.
    auto decode = [](std::string_view text) {
        std::u32string out;
        for (Utf8Reader r(text); !r.AtEnd();) out += r.Next();
        return out;
    };
    // The four characters take one, two, three and four bytes, so every length of UTF-8 sequence
    // is decoded.
    EXPECT_EQ(decode("aé€😀"), U"aé€😀");
    EXPECT_EQ(decode("\xC3"), U"\uFFFD");             // cut short
    // 0xC0 cannot begin a valid character, and 0xAF cannot stand alone, so each byte yields its
    // own replacement.
    EXPECT_EQ(decode("\xC0\xAF"), U"\uFFFD\uFFFD");   // overlong
    // The bytes have the shape of a three-byte character but would encode U+D800, which UTF-8
    // forbids. The result is three replacements, not one.
    EXPECT_EQ(decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
    // Decoding resumes right after the bad byte, so the "z" is not lost.
    EXPECT_EQ(decode("a\x80z"), U"a\uFFFDz");
    std::string back;
    // Encodes the same characters again, which shows that AppendUtf8 and the reader agree for each
    // length.
    for (char32_t c : std::u32string(U"aé€😀")) AppendUtf8(back, c);
    EXPECT_EQ(back, "aé€😀");
}

}  // namespace

namespace {

// Drawing text or an image can change the blend state that later fills depend on, so the
// translucent fill comes last here. The other blending test fills before anything else has been
// drawn.
TEST(SoftwareRendererBlending, TranslucentFillsBlendAfterTextAndImagesToo) {
    using namespace game::platform;
    auto renderer = SdlRenderer::CreateSoftware(64, 32);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::White());
    renderer->DrawText("Ab", 0, 0, FontSpec{16.0f, false, "en"}, Color::Black());
    renderer->DrawImage("Assets/Project/Images/NoSuchImage.png", {0, 16, 16, 16}, Color::White());
    renderer->FillRect({32, 0, 32, 32}, Color{0, 0, 0, 0.5f});
    renderer->EndFrame();
    std::filesystem::create_directories(RUVI_TEST_OUTPUT_DIR);
    auto path = (std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "blend_after_text.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    auto image = ImageFile::Load(path);
    ASSERT_TRUE(image);
    Color c = image->At(48, 16);
    // Half black over white is 0.5. A fill drawn without blending would be 0 here, far outside the
    // tolerance.
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
}

}  // namespace
