/*
 * Pairs an item name with a count for saving. A default-built record holds None and 0, and the
 * accessors hand out the pair without letting callers change it.
 */
#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// One saved item count.
class StoredItem {
public:
    StoredItem() = default;
    StoredItem(game::ItemName itemName, std::int32_t count) : _itemName(itemName), _count(count) {}

    game::ItemName ItemName() const { return _itemName; }
    std::int32_t Count() const { return _count; }

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    game::ItemName _itemName = game::ItemName::None;
    std::int32_t _count = 0;
};

}  // namespace game
