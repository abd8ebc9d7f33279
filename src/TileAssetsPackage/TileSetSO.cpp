/*
 * Turns the JSON text of all tile sets into records and answers lookups by key. FromJson walks the
 * "_dataList" array, the Read helpers build the tiles and points of each entry, and the
 * constructor indexes the finished list. The index holds positions in the list rather than
 * pointers, so it stays right when a TileSetSO is copied or moved. No method alters the list
 * afterwards, which keeps those positions valid.
 */
#include "TileAssetsPackage/TileSetSO.h"

#include "Repository/Common/JsonAssetReader.h"

namespace game {

namespace {

StoreTileInfo ReadTile(const JsonAssetReader& reader, const nlohmann::json& json) {
    StoreTileInfo tile;
    tile.Tile = reader.String(json, "Tile");
    tile.Pos = reader.Vector3Int(json, "Pos");
    tile.IsTransformMatrix = reader.Bool(json, "IsTransformMatrix");
    tile.Layer = reader.Int(json, "Layer");
    // Layer 0, 1 and 2 pass; a value such as -1 or 3 is reported through the reader.
    if (tile.Layer < 0 || tile.Layer > 2) reader.Fail("Layer", "is not a building layer 0 to 2");
    return tile;
}

InteractionPoint ReadPoint(const JsonAssetReader& reader, const nlohmann::json& json) {
    InteractionPoint point;
    point.Name = reader.String(json, "Name");
    point.PositionOffset = reader.Vector3(json, "PositionOffset");
    point.AnimationKey = reader.String(json, "AnimationKey");
    // The fallbacks here, BR and 1 for SortingLayer, repeat the defaults declared in
    // InteractionPoint; change both places together.
    point.AnimationDirection = reader.Enum(json, "AnimationDirection", Orientation::BR);
    point.SortingLayer = reader.Int(json, "SortingLayer", 1);
    return point;
}

// Keeps the order of the JSON array. A null from the reader gives an empty list, so an orientation
// may go without tiles.
std::vector<StoreTileInfo> ReadTiles(const JsonAssetReader& reader, const nlohmann::json& json, std::string_view key) {
    std::vector<StoreTileInfo> tiles;
    if (const nlohmann::json* list = reader.Array(json, key)) {
        tiles.reserve(list->size());
        for (const nlohmann::json& item : *list) tiles.push_back(ReadTile(reader, item));
    }
    return tiles;
}

std::vector<InteractionPoint> ReadPoints(const JsonAssetReader& reader, const nlohmann::json& json, std::string_view key) {
    std::vector<InteractionPoint> points;
    if (const nlohmann::json* list = reader.Array(json, key)) {
        points.reserve(list->size());
        for (const nlohmann::json& item : *list) points.push_back(ReadPoint(reader, item));
    }
    return points;
}

}  // namespace

TileSetSO::TileSetSO(std::vector<TileSetData> dataList) : _dataList(std::move(dataList)) {
    // Reads the member, not the parameter, whose contents have already been moved out. With the
    // same key at positions 0 and 3 the index keeps 0; the later set stays in DataList but Find
    // does not reach it.
    for (std::size_t i = 0; i < _dataList.size(); ++i) {
        _indexByKey.try_emplace(_dataList[i].Key, i);  // the first set with a key wins
    }
}

TileSetSO TileSetSO::FromJson(std::string_view text) {
    const JsonAssetReader reader("TileSetSO");
    const nlohmann::json document = reader.Parse(text);
    std::vector<TileSetData> dataList;
    if (const nlohmann::json* list = reader.Array(document, "_dataList")) {
        dataList.reserve(list->size());
        for (const nlohmann::json& item : *list) {
            // The reads below look fields up by name, which only an object has.
            if (!item.is_object()) reader.Fail("_dataList", "holds an entry that is not an object");
            TileSetData data;
            data.Name = reader.String(item, "Name");
            data.Key = reader.String(item, "Key");
            data.BRTileInfoList = ReadTiles(reader, item, "BRTileInfoList");
            data.BLTileInfoList = ReadTiles(reader, item, "BLTileInfoList");
            data.TLTileInfoList = ReadTiles(reader, item, "TLTileInfoList");
            data.TRTileInfoList = ReadTiles(reader, item, "TRTileInfoList");
            // Without an object here SingleTileInfo stays unset, which tells a set with no single
            // tile from one holding a default tile.
            if (const nlohmann::json* single = reader.Object(item, "SingleTileInfo")) {
                data.SingleTileInfo = ReadTile(reader, *single);
            }
            data.BRInteractionPoints = ReadPoints(reader, item, "BRInteractionPoints");
            data.BLInteractionPoints = ReadPoints(reader, item, "BLInteractionPoints");
            data.TLInteractionPoints = ReadPoints(reader, item, "TLInteractionPoints");
            data.TRInteractionPoints = ReadPoints(reader, item, "TRInteractionPoints");
            dataList.push_back(std::move(data));
        }
    }
    return TileSetSO(std::move(dataList));
}

// The pointer leads into this object's own list, so it must not outlive the TileSetSO or be kept
// across an assignment to it.
const TileSetData* TileSetSO::Find(std::string_view key) const {
    if (key.empty()) return nullptr;
    // The map is keyed by std::string and its plain find takes no string_view, hence the temporary
    // string.
    auto it = _indexByKey.find(std::string(key));
    return it == _indexByKey.end() ? nullptr : &_dataList[it->second];
}

std::optional<TileSetData> TileSetSO::GetTileSet(std::string_view key) const {
    if (const TileSetData* data = Find(key)) return data->Clone();
    return std::nullopt;
}

}  // namespace game
