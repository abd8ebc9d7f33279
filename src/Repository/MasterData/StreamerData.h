#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// A rival streamer; Id is also the key of the thumbnail.
struct StreamerData {
    std::string Id{};
    std::string NameKey{};
    std::string DescriptionKey{};

    StreamerData Clone() const { return *this; }
    friend bool operator==(const StreamerData&, const StreamerData&) = default;
};

}  // namespace game
