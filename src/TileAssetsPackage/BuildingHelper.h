#pragma once

#include <vector>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/BuildingData.h"
#include "Repository/MasterData/EquipmentData.h"
#include "TileAssetsPackage/TileSetData.h"
#include "TileAssetsPackage/TileSetSO.h"

namespace game {

// Footprints and interaction points of buildings and equipment. The lists handed out are the
// caller's own; a record without a known tile set gets empty lists, never none.
class BuildingHelper {
public:
    static std::vector<StoreTileInfo> GetStoreTileInfoList(const TileSetData* tileSetData, Orientation orientation);
    static std::vector<StoreTileInfo> GetStoreTileInfoList(const BuildingData& buildingData, const TileSetSO* tileSetSO,
                                                           Orientation direction);
    static std::vector<StoreTileInfo> GetStoreTileInfoList(const EquipmentData& equipmentData, const TileSetSO* tileSetSO,
                                                           Orientation direction);

    // The largest x and y offsets of the footprint (not cell counts): a 2 x 2 footprint gives (1, 1, 0).
    static platform::Vector3Int GetStoreTileInfoListSize(const TileSetData* tileSetData, Orientation orientation);

    static std::vector<InteractionPoint> GetInteractionPoints(const EquipmentData& equipmentData,
                                                              const TileSetSO* tileSetSO, Orientation direction);
};

}  // namespace game
