#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "TileAssetsPackage/InteractionPoint.h"
#include "TileAssetsPackage/StoreTileInfo.h"

namespace game {

// The tiles and interaction points that draw one item in each of the four orientations.
struct TileSetData {
    std::string Name;
    std::string Key;
    std::vector<StoreTileInfo> BRTileInfoList;
    std::vector<StoreTileInfo> BLTileInfoList;
    std::vector<StoreTileInfo> TLTileInfoList;
    std::vector<StoreTileInfo> TRTileInfoList;
    // The one tile of terrain and floor sets.
    std::optional<StoreTileInfo> SingleTileInfo;
    std::vector<InteractionPoint> BRInteractionPoints;
    std::vector<InteractionPoint> BLInteractionPoints;
    std::vector<InteractionPoint> TLInteractionPoints;
    std::vector<InteractionPoint> TRInteractionPoints;

    // Any value other than BL, TL or TR reads the BR list.
    const std::vector<StoreTileInfo>& GetTileInfoList(Orientation orientation) const;
    const std::vector<InteractionPoint>& GetInteractionPoints(Orientation orientation) const;

    // Every list is copied: the copy may be changed freely.
    TileSetData Clone() const { return *this; }
    friend bool operator==(const TileSetData&, const TileSetData&) = default;
};

}  // namespace game
