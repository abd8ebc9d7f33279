/*
 * Saves an item record under the keys _itemName and _count and reads it back from the same two, so
 * both methods must agree on them.
 */
#include "Repository/Storage/StoredItem.h"

#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

void StoredItem::WriteJson(SaveJsonValue& out) const {
    out["_itemName"] = SaveJson::Write(_itemName);
    out["_count"] = SaveJson::Write(_count);
}

void StoredItem::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_itemName", _itemName);
    SaveJson::ReadField(in, "_count", _count);
}

}  // namespace game
