#pragma once

#include <cstdint>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// One row of the item table.
struct ItemData {
    ItemName Key = ItemName::None;
    std::string NameKey{};
    std::int32_t InitCount = 0;

    ItemData Clone() const { return *this; }
    friend bool operator==(const ItemData&, const ItemData&) = default;
};

}  // namespace game
