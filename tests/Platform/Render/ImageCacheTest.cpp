#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Platform/App/AssetFileResolver.h"
#include "Platform/Assets/ImageAsset.h"
#include "Platform/Render/FontCatalog.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/ImagePins.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Render/SdlTextRenderer.h"

using namespace game::platform;

namespace {

// A folder of the running test's own: the test runner starts the cases as parallel processes,
// and one case rewriting an image while another reads it reads a half-written file.
std::string OutputPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "image_cache" /
                        (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("shared"));
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// A solid image file of the given colour and size, made with the renderer itself.
std::string MakeImage(const std::string& name, Color color, SizeI size) {
    const std::string file = OutputPath(name);
    auto maker = SdlRenderer::CreateSoftware(size.width, size.height);
    EXPECT_NE(maker, nullptr);
    maker->BeginFrame(color);
    maker->EndFrame();
    EXPECT_TRUE(maker->SaveScreenshot(file));
    return file;
}

constexpr Color Background{0.1f, 0.1f, 0.2f, 1.0f};
constexpr int IdleFrames = 3;
const std::string Green = "Assets/Project/Test/Green.png";
const std::string Blue = "Assets/Project/Test/Blue.png";
const std::string Red = "Assets/Project/Test/Red.png";

// Three 16x16 images (1 KiB of texture each) behind a renderer whose budget holds none of them,
// so every image that goes idle is let go at the end of the frame that finds it idle.
class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = {{Green, MakeImage("green.png", Color{0, 1, 0, 1}, {16, 16})},
                 {Blue, MakeImage("blue.png", Color{0, 0, 1, 1}, {16, 16})},
                 {Red, MakeImage("red.png", Color{1, 0, 0, 1}, {16, 16})}};
        AssetFileResolver::Set([this](const std::string& address) -> std::optional<std::string> {
            auto it = files.find(address);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
        renderer = SdlRenderer::CreateSoftware(48, 16);
        ASSERT_NE(renderer, nullptr);
        renderer->SetImageBudget(0, IdleFrames);
    }
    void TearDown() override { AssetFileResolver::Set(nullptr); }

    // Frames that draw `addresses` side by side.
    void Frames(int count, std::initializer_list<std::string> addresses) {
        for (int i = 0; i < count; ++i) {
            renderer->BeginFrame(Background);
            float x = 0;
            for (const auto& address : addresses) {
                renderer->DrawImage(address, {x, 0, 16, 16}, Color::White());
                x += 16;
            }
            renderer->EndFrame();
        }
    }

    Color Pixel(int x, int y) {
        const std::string path = OutputPath("frame.png");
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        auto pixels = ImageFile::Load(path);
        return pixels ? pixels->At(x, y) : Color::Clear();
    }

    std::map<std::string, std::string> files;
    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(ImageCacheTest, AnIdleImageIsLetGoPastTheBudgetAndReadAgainWhenDrawnAgain) {
    Frames(1, {Green, Blue});
    EXPECT_TRUE(renderer->IsImageLoaded(Green));
    EXPECT_EQ(renderer->ImageBytes(), 2u * 16 * 16 * 4);

    // Blue stays on screen; Green is off it for longer than the idle frames.
    Frames(IdleFrames, {Blue});
    EXPECT_TRUE(renderer->IsImageLoaded(Green)) << "not idle yet";
    Frames(1, {Blue});
    EXPECT_FALSE(renderer->IsImageLoaded(Green));
    EXPECT_TRUE(renderer->IsImageLoaded(Blue)) << "art drawn every frame stays whatever the budget";
    EXPECT_EQ(renderer->ImageBytes(), 16u * 16 * 4);

    Frames(1, {Green, Blue});
    EXPECT_TRUE(renderer->IsImageLoaded(Green));
    const Color shown = Pixel(8, 8);
    EXPECT_NEAR(shown.g, 1.0f, 0.01f) << "the image read again draws as before";
    EXPECT_NEAR(shown.r, 0.0f, 0.01f);
    EXPECT_EQ(renderer->ImageSize(Green)->width, 16);
}

TEST_F(ImageCacheTest, WithinTheBudgetIdleImagesStay) {
    renderer->SetImageBudget(16 * 16 * 4 * 3, IdleFrames);
    Frames(1, {Green, Blue, Red});
    Frames(IdleFrames * 3, {});
    EXPECT_TRUE(renderer->IsImageLoaded(Green));
    EXPECT_TRUE(renderer->IsImageLoaded(Blue));
    EXPECT_TRUE(renderer->IsImageLoaded(Red));

    // One image more than the budget holds: only the one undrawn longest goes.
    Frames(1, {Red});
    Frames(1, {Blue});
    renderer->SetImageBudget(16 * 16 * 4 * 2, 0);
    Frames(1, {});
    EXPECT_FALSE(renderer->IsImageLoaded(Green));
    EXPECT_TRUE(renderer->IsImageLoaded(Blue));
    EXPECT_TRUE(renderer->IsImageLoaded(Red));
}

TEST_F(ImageCacheTest, AnImageAHandleStillHoldsIsNeverLetGo) {
    Frames(1, {Green, Blue});
    {
        // What a loaded image asset does for as long as a handle keeps it.
        ImageAsset held(Green, "\x89PNG", 16, 16);
        EXPECT_TRUE(ImagePins::IsPinned(Green));
        Frames(IdleFrames * 4, {});
        EXPECT_TRUE(renderer->IsImageLoaded(Green));
        EXPECT_FALSE(renderer->IsImageLoaded(Blue));
        {
            ImageAsset second(Green, "\x89PNG", 16, 16);
        }
        EXPECT_TRUE(ImagePins::IsPinned(Green)) << "one holder going leaves the other's pin";
        Frames(1, {});
        EXPECT_TRUE(renderer->IsImageLoaded(Green));
    }
    EXPECT_FALSE(ImagePins::IsPinned(Green));
    Frames(1, {});
    EXPECT_FALSE(renderer->IsImageLoaded(Green)) << "the last holder gone, the idle texture goes";

    ImageAsset placeholder(Red, "", 0, 0);
    EXPECT_FALSE(ImagePins::IsPinned(Red)) << "a placeholder has no texture to keep";
}

TEST_F(ImageCacheTest, RenderTargetsStayAndSizingAnImageDoesNotDecodeIt) {
    renderer->BeginFrame(Background);
    ASSERT_TRUE(renderer->BeginRenderTarget("Target", {8, 8}));
    renderer->FillRect({0, 0, 8, 8}, Color{1, 1, 0, 1});
    renderer->EndRenderTarget();
    renderer->EndFrame();
    Frames(IdleFrames * 2, {});
    renderer->BeginFrame(Background);
    renderer->DrawImage("Target", {0, 0, 16, 16}, Color::White());
    renderer->EndFrame();
    const Color target = Pixel(8, 8);
    EXPECT_NEAR(target.r, 1.0f, 0.01f) << "a render target's pixels exist nowhere else: it is kept";
    EXPECT_NEAR(target.g, 1.0f, 0.01f);

    auto size = renderer->ImageSize(Red);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 16);
    EXPECT_EQ(size->height, 16);
    EXPECT_FALSE(renderer->IsImageLoaded(Red)) << "the file's header gives the size";
    EXPECT_FALSE(renderer->ImageSize("Assets/Project/Test/Missing.png").has_value());
}

TEST_F(ImageCacheTest, AStreamingPictureNoFrameDrawsIsLetGoAndUploadedAgainWhenDrawn) {
    const std::uint8_t magenta[4] = {255, 0, 255, 255};
    StreamingPicture picture{7, 1, {1, 1}, magenta};
    renderer->BeginFrame(Background);
    renderer->DrawStreamingTexture(picture, {0, 0, 16, 16}, Color::White());
    renderer->EndFrame();
    EXPECT_EQ(renderer->StreamingTextureCount(), 1u);
    Frames(40, {});
    EXPECT_EQ(renderer->StreamingTextureCount(), 0u);

    renderer->BeginFrame(Background);
    renderer->DrawStreamingTexture(picture, {0, 0, 16, 16}, Color::White());
    renderer->EndFrame();
    const Color shown = Pixel(8, 8);
    EXPECT_NEAR(shown.r, 1.0f, 0.01f) << "the same version is uploaded again into the new texture";
    EXPECT_NEAR(shown.b, 1.0f, 0.01f);
}

// Text: the fonts of the machine, or skipped without them.
class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (FontCatalog::System().IsEmpty()) GTEST_SKIP() << "no fonts installed (fonts-noto-cjk)";
    }
};

TEST_F(TextCacheTest, AChainOpensAFaceOnlyWhenItsTextNeedsOne) {
    const auto& chain = FontCatalog::System().Chain("ja", false);
    if (chain.size() < 2) GTEST_SKIP() << "one face only";
    const FontCatalog catalog = FontCatalog::FromChains({{"en", chain}}, {{"en", chain}});
    SdlTextRenderer text(nullptr, catalog);
    EXPECT_EQ(text.OpenFaceCount(), 0u);
    EXPECT_GT(text.MeasureWidth("Ruvi", FontSpec{20, false, "en"}), 0.0f);
    EXPECT_GT(text.LineHeight(FontSpec{32, false, "en"}), 0.0f);
    EXPECT_TRUE(text.HasGlyphs("ルヴィ", FontSpec{20, false, "en"}));
    EXPECT_EQ(text.OpenFaceCount(), 1u) << "the first face has all of it";
    // A character no face has is looked for through the whole chain.
    EXPECT_FALSE(text.HasGlyphs("\xEE\x80\x80", FontSpec{20, false, "en"}));
    EXPECT_EQ(text.OpenFaceCount(), chain.size());
}

TEST_F(TextCacheTest, RenderedRunsStayWithinTheirBudgetButNeverDropWhatTheFrameDraws) {
    auto renderer = SdlRenderer::CreateSoftware(64, 64);
    ASSERT_NE(renderer, nullptr);
    SdlTextRenderer& text = renderer->Text();
    const FontSpec large{160, false, "en"};
    auto draw = [&](int first, int count) {
        renderer->BeginFrame(Background);
        for (int i = first; i < first + count; ++i)
            renderer->DrawText("Line " + std::to_string(i), 0, 0, large, Color::White());
        renderer->EndFrame();
    };
    // Runs this large hold a few hundred KiB each: 60 of them, one a frame, pass the budget.
    std::size_t most = 0;
    for (int i = 0; i < 60; ++i) {
        draw(i, 1);
        most = std::max(most, text.CachedRunBytes());
    }
    EXPECT_LT(text.CachedRunCount(), 60u) << "older runs made room";
    EXPECT_LE(most, std::size_t{8} << 20);

    // One frame that draws more than the budget keeps all of it: nothing is rasterised twice.
    draw(100, 60);
    EXPECT_GT(text.CachedRunBytes(), std::size_t{8} << 20);
    const std::size_t runs = text.CachedRunCount();
    EXPECT_GE(runs, 60u);
    draw(100, 60);
    EXPECT_EQ(text.CachedRunCount(), runs) << "the same frame again rasterises nothing new";
}

}  // namespace
