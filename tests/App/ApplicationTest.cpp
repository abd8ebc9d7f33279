/*
 * Tests the program's start-up from two sides. The first tests call the command-line parser, the
 * data folder lookup, the asset resolver and the scene loader inside the test process. The later
 * ones start the built executable through a shell and judge it by exit code and by the files it
 * leaves. They share the ExecutableTest helpers: Output clears and names a path under the test
 * output folder, and Run passes such paths on the command line and hands back the exit code.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "Platform/App/AssetFileResolver.h"
#include "Platform/Assets/AssetCatalog.h"
#include "Platform/UI/Canvas.h"
#include "UI/PanelSystem/PanelManager.h"
#include "Platform/App/CommandLine.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Render/ImageFile.h"
#include "support/PlatformFixture.h"

using namespace game::platform;

namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
    auto parsed = CommandLine::Parse({"--headless", "--frames", "5", "--screenshot", "out.png", "--data-dir=/tmp/d", "--assets", "/tmp/a"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->frames, 5);
    EXPECT_EQ(parsed.options->screenshot, "out.png");
    EXPECT_EQ(parsed.options->dataDirectory, "/tmp/d");
    EXPECT_EQ(parsed.options->assetDirectory, "/tmp/a");
    EXPECT_FALSE(parsed.options->help);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).options->help);
    // Without the flag the count is 0, a value the parser refuses when given explicitly, so 0 can
    // only mean that no frame count was asked for.
    EXPECT_EQ(CommandLine::Parse({}).options->frames, 0);
}

TEST(CommandLineTest, RejectsBadInputWithAReason) {
    // The reason is a fragment the error text must contain: the offending flag or value, or the
    // word "positive". 99999999999 does not fit a 32-bit int and has to be refused like 0 and -3,
    // not wrapped to some other count.
    struct Case { std::vector<std::string> args; const char* reason; };
    for (const auto& c : {Case{{"--frames"}, "--frames"}, Case{{"--frames", "0"}, "positive"},
                          Case{{"--frames", "-3"}, "positive"}, Case{{"--frames", "5x"}, "5x"},
                          Case{{"--frames", "99999999999"}, "positive"}, Case{{"--screenshot"}, "--screenshot"},
                          Case{{"--data-dir="}, "--data-dir"}, Case{{"--fullscreen"}, "--fullscreen"}}) {
        auto parsed = CommandLine::Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.args[0];
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
    }
}

TEST(DataFolderTest, TheDefaultDataFolderFollowsXdgThenHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied into strings because the setenv calls below may invalidate the pointers getenv
    // returned. The pointers themselves are afterwards only tested for null.
    std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DataFolder::DefaultRoot().string(), "/data/xdg/ruvi");
    // The XDG rules demand absolute paths, so a relative value must give the same HOME-based
    // folder as an unset one.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(DataFolder::DefaultRoot().string(), "/home/player/.local/share/ruvi");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::DefaultRoot().string(), "/home/player/.local/share/ruvi");
    // XDG_DATA_HOME is already unset here and needs restoring only if it had a value; HOME still
    // holds the test's value, so it must be removed when there was none before.
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome) setenv("HOME", home.c_str(), 1);
    else unsetenv("HOME");
}

TEST(AssetFileResolverTest, AnswersCataloguedFilesThatExist) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(RUVI_TEST_OUTPUT_DIR) / "resolver-assets";
    // A file left by an earlier run could make the missing sound below resolve.
    fs::remove_all(root);
    fs::create_directories(root / "Project" / "UI");
    fs::create_directories(root / "Audio" / "SE");
    // The temporary stream closes at the end of the statement, so the file is on disk before
    // anything is resolved.
    std::ofstream(root / "Project" / "UI" / "Frame.png") << "x";
    std::ofstream(root / "Audio" / "SE" / "SE_Common_Decide.wav") << "x";
    // A catalogue line is an address, a tab and a path below the root; the last entry has no tab
    // and no path.
    auto catalog = AssetCatalog::Parse(std::string(AssetCatalog::Header) +
                                           "\nAssets/Project/UI/Frame.png\tProject/UI/Frame.png"
                                           "\nAudio/SE/SE_Common_Decide\tAudio/SE/SE_Common_Decide.wav"
                                           "\nAudio/SE/SE_Common_Cancel\tAudio/SE/SE_Common_Cancel.wav"
                                           "\nAssets/Project/Images/Placeholder.png\n",
                                       "test");
    auto resolve = [&](const std::string& a) { return AssetFileResolver::ResolveInCatalog(catalog, root, a); };
    EXPECT_EQ(resolve("Assets/Project/UI/Frame.png"), (root / "Project" / "UI" / "Frame.png").string());
    EXPECT_EQ(resolve("Audio/SE/SE_Common_Decide"), (root / "Audio" / "SE" / "SE_Common_Decide.wav").string());
    EXPECT_FALSE(resolve("Audio/SE/SE_Common_Cancel"));  // catalogued, but the file is gone
    EXPECT_FALSE(resolve("Assets/Project/Images/Placeholder.png"));  // virtual: drawn as a placeholder
    EXPECT_FALSE(resolve("Assets/Project/UI/Missing.png"));
    EXPECT_FALSE(resolve(""));
}

class GameSceneTest : public game::testing::PlatformFixture {
protected:
    // The loader's scene handle is read through a static call, so it is reset here to keep one
    // test's scene from showing up in the next.
    void TearDown() override {
        game::BootstrapLoader::ResetForTesting();
        PlatformFixture::TearDown();
    }
};

TEST_F(GameSceneTest, TheBootObjectLoadsTheRegisteredGameScene) {
    game::RegisterGameScene();
    GameObject::Create("Bootstrap")->AddComponent<game::BootstrapLoader>();
    Frames(3);
    ASSERT_TRUE(game::BootstrapLoader::HasSceneHandle());
    auto roots = SceneManager::Instance().RootObjects();
    auto has = [&](const std::string& name) {
        return std::any_of(roots.begin(), roots.end(), [&](GameObject* o) { return o->Name() == name; });
    };
    EXPECT_TRUE(has("Game"));
    EXPECT_TRUE(has("EventSystem"));
    // Every layer reaches the panel manager with its sort order.
    auto* panels = game::PanelManager::Instance();
    ASSERT_NE(panels, nullptr);
    for (auto layer : {game::CanvasType::Main, game::CanvasType::MainCover, game::CanvasType::PopUp,
                       game::CanvasType::Loading, game::CanvasType::Transition}) {
        auto* canvas = panels->GetCanvas(layer);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->SortOrder(), game::SortingOrderOf(layer));
    }
}

// The built game, run as a player or a build script would run it: no display, no sound device.
class ExecutableTest : public ::testing::Test {
protected:
    // The arguments go into the shell command unquoted, so the shell splits them at spaces. A
    // result of -1 means the shell itself did not exit normally, which matches none of the
    // expected codes.
    static int Run(const std::string& arguments) {
        std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none SDL_AUDIODRIVER=dummy \"") +
                              RUVI_EXECUTABLE + "\" " + arguments + " >/dev/null 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Whatever an earlier run left at the path is deleted, so a file or folder found there
    // afterwards was made by the current run.
    static std::string Output(const std::string& name) {
        std::filesystem::create_directories(RUVI_TEST_OUTPUT_DIR);
        auto path = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / name;
        std::filesystem::remove_all(path);
        return path.string();
    }
    // Each test its own folder: suites run in parallel.
    std::string dataDir = Output(std::string("cli-data-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ExecutableTest, AHeadlessRunOfSomeFramesExitsCleanly) {
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + dataDir), 0);
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
}

// A copy of the game's assets in which one master table is cut at half: the built game, run
// headless, stops as soon as its start fails, with a failing exit code and the table named.
TEST_F(ExecutableTest, AHeadlessRunWhoseStartFailsExitsWithAFailure) {
    namespace fs = std::filesystem;
    const fs::path assets = Output("cli-cut-assets");
    const fs::path cut = "Project/Repository/Params/BuildingList.csv";
    // Links to every shipped file but the folders down to the cut table, which are made afresh.
    std::function<void(const fs::path&)> mirror = [&](const fs::path& relative) {
        fs::create_directories(assets / relative);
        for (const auto& entry : fs::directory_iterator(fs::path(RUVI_ASSET_ROOT) / relative)) {
            const fs::path inner = relative / entry.path().filename();
            const std::string text = inner.generic_string();
            // The table must not be linked: writing the shortened copy through a link would
            // truncate the shipped file.
            if (inner == cut) continue;
            if (entry.is_directory() && cut.generic_string().starts_with(text + "/")) {
                mirror(inner);
            } else {
                fs::create_symlink(entry.path(), assets / inner);
            }
        }
    };
    mirror({});
    {
        std::ifstream in(fs::path(RUVI_ASSET_ROOT) / cut, std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(assets / cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    }
    const std::string err = Output("cli-cut-assets.err");
    // Run discards the error output, which this test needs to read, so the command is built here
    // with stderr sent to a file. The frame limit ends the process even if the failed start does
    // not.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none SDL_AUDIODRIVER=dummy \"") +
                          RUVI_EXECUTABLE + "\" --headless --frames 1200 --assets \"" + assets.string() + "\" --data-dir " +
                          dataDir + " >/dev/null 2>\"" + err + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("BuildingList (" + (assets / cut).lexically_normal().string() + ")"), std::string::npos) << said;
    // The same copy with the table whole starts and exits cleanly.
    fs::remove(assets / cut);
    // The link can only be made once the shortened file is gone, as create_symlink fails on an
    // existing path.
    fs::create_symlink(fs::path(RUVI_ASSET_ROOT) / cut, assets / cut);
    EXPECT_EQ(Run("--headless --frames 600 --assets \"" + assets.string() + "\" --data-dir " + dataDir), 0);
}

// Usage errors have their own code, 2, apart from the 1 of a failed start or an unwritable
// screenshot.
TEST_F(ExecutableTest, BadFlagsExitWithAUsageError) {
    EXPECT_EQ(Run("--frames 0"), 2);
    EXPECT_EQ(Run("--no-such-flag"), 2);
    EXPECT_EQ(Run("--help"), 0);
}

TEST_F(ExecutableTest, AScreenshotIsWrittenWithOrWithoutHeadless) {
    for (const char* mode : {"--headless ", ""}) {
        // The first character of the mode is '-' in the headless pass, which gives
        // cli_headless.png; each pass has its own file, so the second cannot succeed on the first
        // one's image.
        std::string shot = Output(std::string("cli_") + (*mode ? "headless" : "window") + ".png");
        ASSERT_EQ(Run(std::string(mode) + "--frames 2 --screenshot " + shot + " --data-dir " + dataDir), 0) << mode;
        auto image = ImageFile::Load(shot);
        ASSERT_TRUE(image) << mode;
        EXPECT_EQ(image->width, 1600);
        EXPECT_EQ(image->height, 900);
        Color corner = image->At(2, 2);  // the night sky of the title card, not a blank frame
        // A white frame fails the red limit, and a black or grey one fails the next check because
        // its blue equals its green.
        EXPECT_LT(corner.r, 0.2f);
        EXPECT_GT(corner.b, corner.g);
    }
}

TEST_F(ExecutableTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // No frame count is given, so the run has to end by itself after the failed write; otherwise
    // this call would never return.
    EXPECT_EQ(Run("--headless --screenshot /nonexistent-folder/x.png --data-dir " + dataDir), 1);
}

}  // namespace
