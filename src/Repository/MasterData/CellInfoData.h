#pragma once

#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/BuildingInfoData.h"

namespace game {

// One row of a map table: a cell with its ground, building, special name and appearance episode.
struct CellInfoData {
    platform::Vector3Int Position;
    game::TerrainName TerrainName = game::TerrainName::None;
    game::BuildingInfoData BuildingInfoData;
    game::MapPositionName MapPositionName = game::MapPositionName::None;
    // From this episode on the cell's building stands in the town; None: from the start.
    StoryEpisodeKey AppearEpisode = StoryEpisodeKey::None;

    CellInfoData Clone() const { return *this; }
    friend bool operator==(const CellInfoData&, const CellInfoData&) = default;
};

}  // namespace game
