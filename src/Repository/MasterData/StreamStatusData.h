#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One row of the stream-status table.
struct StreamStatusData {
    StreamStatus Key = StreamStatus::None;
    std::string NameKey{};
    std::int32_t InitCount = 0;

    StreamStatusData Clone() const { return *this; }
    friend bool operator==(const StreamStatusData&, const StreamStatusData&) = default;
};

}  // namespace game
