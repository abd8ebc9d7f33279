// Pictures of every kind the game draws, cut short or damaged: each is drawn as a placeholder, as a
// missing picture is, and said once in the log. None may reach the decoder, whose PNG reader does
// not stop at a short read and can loop for good on a file cut inside a chunk.
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/App/AssetFileResolver.h"
#include "Platform/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/PngCheck.h"
#include "Platform/Render/SdlRenderer.h"
#include "support/PngFixtures.h"

using namespace game::platform;

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::filesystem::path Output(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "damaged_pictures" / test->name();
    std::filesystem::create_directories(folder);
    return folder / name;
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// One picture of each kind, by the address the game draws it with, with the shipped file and the
// same file cut inside its transparency chunk (the cut that made the decoder loop).
struct Kind {
    const char* name;
    std::string address;
    std::filesystem::path shipped;
    std::filesystem::path cut;
};

const std::filesystem::path Assets = RUVI_ASSET_ROOT;
const std::filesystem::path Fixtures = std::filesystem::path(RUVI_FIXTURES_DIR) / "pictures";

const Kind Kinds[] = {
    {"story background", "Assets/Project/UIParts/StoryStagePanel/Background/Background_Story01.png",
     Assets / "Project/UIParts/StoryStagePanel/Background/Background_Story01.png", Fixtures / "Background_Story01_cut.png"},
    {"tile", "Office_Floor", Assets / "Tiles/World/Office_Floor.png", Fixtures / "Office_Floor_cut.png"},
    {"UI", "Assets/Project/UIParts/Common/Image/RankIcon/rank_S_lg.png",
     Assets / "Project/UIParts/Common/Image/RankIcon/rank_S_lg.png", Fixtures / "rank_S_lg_cut.png"},
};

class DamagedPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetFileResolver::Set([this](const std::string& address) -> std::optional<std::string> {
            auto it = files.find(address);
            if (it == files.end()) return std::nullopt;
            return it->second.string();
        });
    }
    void TearDown() override { AssetFileResolver::Set(nullptr); }

    // A fresh renderer (a fresh start of the game) drawing the address over a few frames; the
    // frame's pixels.
    std::string Draw(const std::string& address, int frames = 3) {
        auto renderer = SdlRenderer::CreateSoftware(32, 32);
        EXPECT_NE(renderer, nullptr);
        if (!renderer) return {};
        for (int i = 0; i < frames; ++i) {
            renderer->BeginFrame(Color{0.1f, 0.1f, 0.2f, 1.0f});
            renderer->DrawImage(address, {0, 0, 32, 32}, Color::White());
            renderer->EndFrame();
        }
        const auto shot = Output("frame.png");
        EXPECT_TRUE(renderer->SaveScreenshot(shot.string()));
        auto pixels = ImageFile::Load(shot.string());
        return pixels ? std::string(pixels->rgba.begin(), pixels->rgba.end()) : std::string();
    }

    std::map<std::string, std::filesystem::path> files;
};

TEST_F(DamagedPictureTest, ACutPictureOfEachKindIsDrawnAsAPlaceholderAndToldOnce) {
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.name);
        // What the address draws when its picture is missing.
        files.erase(kind.address);
        const std::string placeholder = Draw(kind.address);
        files[kind.address] = kind.shipped;
        EXPECT_TRUE(Draw(kind.address) != placeholder) << "the shipped picture draws as itself";

        files[kind.address] = kind.cut;
        ScopedLogCapture log;
        EXPECT_TRUE(Draw(kind.address, 10) == placeholder);
        int told = 0;
        for (const auto& line : log.Lines())
            if (line.text.find(kind.cut.filename().string()) != std::string::npos) ++told;
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "tRNS"));
        // The same file read on its own (screenshot checks, thumbnails) is refused alike.
        EXPECT_FALSE(ImageFile::Load(kind.cut.string()));
    }
}

// The tile cut at every length, and with bytes of each chunk changed in turn: every draw ends, and
// what is not whole is drawn without a picture of its own (a placeholder).
TEST_F(DamagedPictureTest, EveryCutAndEveryChangedChunkOfATileEndsAsAPlaceholder) {
    const std::string bytes = Bytes(Kinds[1].shipped);
    ASSERT_GT(bytes.size(), 1000u);
    auto renderer = SdlRenderer::CreateSoftware(32, 32);
    ASSERT_NE(renderer, nullptr);
    ScopedLogCapture quiet;
    int drawn = 0;
    // Each shape its own file and address, so the renderer reads each one afresh.
    const auto draw = [&](const std::string& picture) {
        const std::string address = "Tiles/Damaged/" + std::to_string(drawn++);
        files[address] = Output(std::to_string(drawn % 2) + ".png");
        Write(files[address], picture);
        renderer->BeginFrame(Color{0.1f, 0.1f, 0.2f, 1.0f});
        renderer->DrawImage(address, {0, 0, 32, 32}, Color::White());
        renderer->EndFrame();
        return renderer->IsImageLoaded(address);
    };
    ASSERT_TRUE(draw(bytes));
    for (std::size_t at = 0; at < bytes.size(); ++at) ASSERT_FALSE(draw(bytes.substr(0, at))) << "cut at " << at;
    // A changed byte (of a length, a type, the data or a CRC) breaks its chunk's CRC or the walk.
    for (std::size_t at = 8; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        ASSERT_TRUE(PngCheck::Problem(changed)) << "byte " << at;
        if (at % 5 == 0) {
            ASSERT_FALSE(draw(changed)) << "byte " << at;
        }
    }
}

// The size a picture's header gives decides before any decoder runs: up to 16384 a side and 64 MB
// decoded is read; past either, or with no size to read, the file is refused like a damaged one
// by every reader, the screenshot and thumbnail reader included.
TEST_F(DamagedPictureTest, APictureIsDecodedOnlyWhenItsHeaderGivesASizeWithinTheLimits) {
    using game::testing::PngFixtures::HeaderOnly;
    // A JPEG start, one segment before its frame header, and a frame header of that size.
    const auto jpeg = [](std::uint16_t width, std::uint16_t height) {
        std::string bytes = "\xFF\xD8\xFF\xE0";
        bytes += std::string("\x00\x04\x00\x00", 4);
        bytes += "\xFF\xC0";
        bytes += std::string("\x00\x11\x08", 3);
        for (std::uint16_t v : {height, width}) bytes += {static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
        bytes += std::string(9, '\0');
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool read;
    };
    const Case cases[] = {
        {"16384 by 1024: 64 MB", HeaderOnly(16384, 1024), true},
        {"16385 by 1", HeaderOnly(16385, 1), false},
        {"1 by 16385", HeaderOnly(1, 16385), false},
        {"4096 by 4097: past 64 MB", HeaderOnly(4096, 4097), false},
        {"60000 by 60000", HeaderOnly(60000, 60000), false},
        {"0 by 10", HeaderOnly(0, 10), false},
        {"JPEG 640 by 480", jpeg(640, 480), true},
        {"JPEG 60000 by 60000", jpeg(60000, 60000), false},
        {"JPEG 4100 by 4100", jpeg(4100, 4100), false},
        {"text", "not a picture at all", false},
    };
    std::vector<std::string> decoded;
    ImageFile::SetDecodeObserver([&](const std::string& path) { decoded.push_back(path); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageFile::ReadHeaderSize(c.bytes).size.has_value(), c.read);
        if (c.read) continue;
        const auto file = Output("refused.png");
        Write(file, c.bytes);
        decoded.clear();
        ScopedLogCapture log;
        EXPECT_FALSE(ImageFile::Load(file.string()));
        EXPECT_TRUE(decoded.empty()) << "never handed to the decoder";
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    ImageFile::SetDecodeObserver(nullptr);
}

}  // namespace
