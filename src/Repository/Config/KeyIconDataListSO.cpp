/*
 * Loads input action icon rows from JSON in the asset's order and finds one by a linear scan over
 * them.
 */
#include "Repository/Config/KeyIconDataListSO.h"

#include "Repository/Common/JsonAssetReader.h"

namespace game {

KeyIconDataListSO KeyIconDataListSO::FromJson(std::string_view text) {
    const JsonAssetReader reader("KeyIconDataListSO");
    const nlohmann::json document = reader.Parse(text);
    std::vector<KeyIconData> rows;
    if (const nlohmann::json* list = reader.Array(document, "Data")) {
        rows.reserve(list->size());
        for (const nlohmann::json& item : *list) {
            // The reader's String returns its fallback for a non-object, so without this check a
            // stray number would become a row of empty texts.
            if (!item.is_object()) reader.Fail("Data", "holds an entry that is not an object");
            rows.push_back({reader.String(item, "Name"), reader.String(item, "ActionType"), reader.String(item, "PCIcon"),
                            reader.String(item, "SwitchIcon"), reader.String(item, "XBoxIcon"),
                            reader.String(item, "PSIcon")});
        }
    }
    return KeyIconDataListSO(std::move(rows));
}

// Matching is exact, letter case included, and the first of several rows with the same action type
// wins. The pointer refers into Data.
const KeyIconData* KeyIconDataListSO::GetKeyIconData(std::string_view actionType) const {
    for (const KeyIconData& row : Data) {
        if (row.ActionType == actionType) return &row;
    }
    return nullptr;
}

}  // namespace game
