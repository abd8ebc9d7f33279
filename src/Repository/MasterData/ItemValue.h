#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// An amount of one item: costs, consumptions, productions.
struct ItemValue {
    game::ItemName ItemName = game::ItemName::None;
    std::int32_t Value = 0;

    ItemValue Clone() const { return *this; }
    friend bool operator==(const ItemValue&, const ItemValue&) = default;
};

}  // namespace game
