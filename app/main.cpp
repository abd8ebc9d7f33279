#include <cstdio>

#include "Bootstrap/BootstrapLoader.h"
#include "Bootstrap/GameSceneRegistration.h"
#include "Constants/GameInfo.h"
#include "Platform/App/Application.h"
#include "Platform/App/CommandLine.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Screen/Screen.h"
#include "Platform/Storage/DataFolder.h"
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
    if (!parsed.options->dataDirectory.empty()) DataFolder::SetRoot(parsed.options->dataDirectory);
    game::WindowSettingApplier::ApplySavedSetting();
    config.windowWidth = Screen::Instance().Width();
    config.windowHeight = Screen::Instance().Height();
    return Application::Instance().Run(config, *parsed.options);
}
