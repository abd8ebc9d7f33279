#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The number forms the stream screens share: grouped digits with a comma in every language, and
// person counts through the "X人" text.
struct StreamingTextFormat {
    static std::string FormatNumber(std::int64_t value);
    static std::string FormatPersonCount(std::int64_t value);
    // The style's display name through its stream status; "-" for a value outside the four styles.
    static std::string StyleName(StreamingStyle style);
    static std::string CategoryName(StreamingCategory category);
    static std::string PolicyName(StreamingPolicy policy);
};

}  // namespace game
