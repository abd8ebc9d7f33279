#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "Constants/GameInfo.h"
#include "Platform/App/Application.h"
#include "Platform/App/CommandLine.h"
#include "Platform/App/StartupFailure.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/BuildPaths.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Screen/Screen.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/DataFolderLock.h"
#include "ResidentAnimationTest/ResidentAnimationTestSceneEntryPoint.h"
#include "UIParts/SettingPanel/WindowSettingApplier.h"

int main(int argc, char** argv) {
    using namespace game::platform;
    auto parsed = CommandLine::Parse(argc, argv);
    std::string program = argc > 0 ? argv[0] : "ruvi";
    if (!parsed.options) {
        std::fprintf(stderr, "ruvi: %s\n\n%s", parsed.error.c_str(), CommandLine::Usage(program).c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(CommandLine::Usage(program).c_str(), stdout);
        return 0;
    }

    // Before anything reads or writes the data folder: a second copy of the game on the same
    // folder would clean up the first one's half-written files.
    if (!parsed.options->dataDirectory.empty()) DataFolder::SetRoot(parsed.options->dataDirectory);
    const bool windowed = !parsed.options->headless;
    std::error_code folderError;
    std::filesystem::create_directories(DataFolder::Root(), folderError);
    const DataFolderLock::Result folderLock = DataFolderLock::Acquire(DataFolder::Root());
    if (folderLock.outcome == DataFolderLock::Outcome::InUse)
        return StartupFailure::Report(game::GameInfo::Title, folderLock.reason + ". Close it and start again.", windowed);
    if (folderLock.outcome == DataFolderLock::Outcome::Unavailable)
        Log::Warning("The data folder is not locked: {}", folderLock.reason);
    if (!parsed.options->assetDirectory.empty())
        AssetStore::Configure(RUVI_ASSET_CATALOG, std::filesystem::absolute(parsed.options->assetDirectory));
    // Without its catalogue the game has nothing to show: say so instead of a blank window.
    if (auto reason = StartupFailure::CheckAssetCatalogue())
        return StartupFailure::Report(game::GameInfo::Title, "The game's data cannot be read: " + *reason, windowed);

    if (parsed.options->residentAnimationTest) {
        // A developer's viewer of every resident's poses; the game itself is not started.
        game::ResidentAnimationTestSceneEntryPoint::Open();
        Application::Instance().SetRenderCallback(game::ResidentAnimationTestSceneEntryPoint::Draw);
    } else {
        game::RegisterGameScene();
        GameObject::Create("Bootstrap")->AddComponent<game::BootstrapLoader>();
    }

    ApplicationConfig config{game::GameInfo::Title, game::GameInfo::DefaultWindowWidth,
                             game::GameInfo::DefaultWindowHeight, game::GameInfo::DefaultFrameRate};
    // The window opens as the player last left it: saved mode now, saved size for the window.
    game::WindowSettingApplier::ApplySavedSetting();
    config.windowWidth = Screen::Instance().Width();
    config.windowHeight = Screen::Instance().Height();
    return Application::Instance().Run(config, *parsed.options);
}
