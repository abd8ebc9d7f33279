#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Tutorial/TutorialStep.h"

namespace game {

// The tutorial scenarios live in code: a key gives its ordered steps, built fresh on every call.
class TutorialScenarioBuilder {
public:
    static constexpr std::string_view Tutorial01 = "Tutorial01";

    // Any key but "Tutorial01" gives no steps.
    static std::vector<TutorialStep> Build(std::string_view tutorialKey);

private:
    // Movies in Japanese for a Japanese player or before the settings exist, else in English.
    static std::vector<TutorialStep> BuildTutorial01();
};

}  // namespace game
