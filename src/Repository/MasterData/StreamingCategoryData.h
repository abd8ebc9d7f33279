/*
 * Ties a category to its name key, stream status and unlock group in a plain value; the defaulted
 * comparison covers all four fields, so a new field joins it automatically.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One stream category.
struct StreamingCategoryData {
    StreamingCategory Category = StreamingCategory::None;
    std::string NameKey{};
    StreamStatus Status = StreamStatus::None;
    StreamUnlockCategory UnlockCategory = StreamUnlockCategory::UnlockedByDefault;

    StreamingCategoryData Clone() const { return *this; }
    friend bool operator==(const StreamingCategoryData&, const StreamingCategoryData&) = default;
};

}  // namespace game
