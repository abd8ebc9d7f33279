#pragma once

#include "Repository/MasterData/MapInfoData.h"

namespace game {

class Map;

// Shows the town as far as the story has come.
class WorldBuildingProgressHelper {
public:
    // Removes buildings whose episode the current game has not read, finishes the museum once Ep20
    // is read, and clears the ground of every area left without a shown building. Does nothing
    // without a current game storage.
    static void ApplyStoryProgress(Map& map, const MapInfoData& mapInfoData);
};

}  // namespace game
