#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "TileAssetsPackage/TileSetData.h"

namespace game {

// The prepared asset of all tile sets.
//
// JSON layout (missing fields take the defaults of the records):
//   { "_dataList": [ {
//       "Name": "House", "Key": "Building_House",
//       "BRTileInfoList": [ { "Tile": "<image address>", "Pos": [x, y, z], "IsTransformMatrix": false, "Layer": 0 } ],
//       "BLTileInfoList": [...], "TLTileInfoList": [...], "TRTileInfoList": [...],
//       "SingleTileInfo": { ...one tile... } or null,
//       "BRInteractionPoints": [ { "Name": "Bed", "PositionOffset": [x, y, z], "AnimationKey": "Sleep",
//                                  "AnimationDirection": "BR", "SortingLayer": 1 } ],
//       "BLInteractionPoints": [...], "TLInteractionPoints": [...], "TRInteractionPoints": [...] } ] }
class TileSetSO {
public:
    TileSetSO() = default;
    explicit TileSetSO(std::vector<TileSetData> dataList);

    static TileSetSO FromJson(std::string_view text);

    // An independent copy of the first tile set with this key (exact letter case), or none.
    std::optional<TileSetData> GetTileSet(std::string_view key) const;
    // The stored tile set itself, for readers that copy only what they need.
    const TileSetData* Find(std::string_view key) const;

    const std::vector<TileSetData>& DataList() const { return _dataList; }

private:
    std::vector<TileSetData> _dataList;
    std::unordered_map<std::string, std::size_t> _indexByKey;
};

}  // namespace game
