#pragma once

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/MapInfoData.h"

namespace game {

class Map;

// Shows the town as far as the story has come. Pure rules on a map and its master data, so the map
// storage applies them while it builds the town; the world's map controller shares the area rule.
class WorldBuildingProgressHelper {
public:
    // 1 to 4 for a terrain whose identifier begins with "Area01" to "Area04", else 0.
    static int GetAreaNumberFromTerrain(TerrainName terrainName);

    // Removes buildings whose episode the current game has not read, finishes the museum once Ep20
    // is read, and clears the ground of every area left without a shown building. Does nothing
    // without a current game storage.
    static void ApplyStoryProgress(Map& map, const MapInfoData& mapInfoData);
};

}  // namespace game
