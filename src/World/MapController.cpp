#include "World/MapController.h"

#include "Repository/Storage/WorldBuildingProgressHelper.h"

namespace game {

int MapController::GetAreaNumberFromTerrain(TerrainName terrainName) {
    return WorldBuildingProgressHelper::GetAreaNumberFromTerrain(terrainName);
}

}  // namespace game
