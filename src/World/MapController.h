#pragma once

#include "Repository/Enums/GameEnums.h"

namespace game {

// The world's map controller.
class MapController {
public:
    // 1 to 4 for a terrain whose identifier begins with "Area01" to "Area04", else 0.
    static int GetAreaNumberFromTerrain(TerrainName terrainName);
};

}  // namespace game
