#pragma once

#include <string>

namespace game::platform {

// One of the game's languages: its identifier code ("zh-CN") and display name
// ("Chinese (Simplified) (zh-CN)"), which is also its asset address.
struct Locale {
    std::string Code;
    std::string Name;
    bool operator==(const Locale&) const = default;
};

}  // namespace game::platform
