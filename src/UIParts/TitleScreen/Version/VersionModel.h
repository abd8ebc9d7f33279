#pragma once

#include <string>

namespace game {

// The application's version as stamped on the build.
class VersionModel {
public:
    std::string GetVersion() const;
};

}  // namespace game
