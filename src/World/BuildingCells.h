#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Repository/Storage/Map.h"

namespace game {

// The cells a building stands on: its anchor, the cells of its footprint that the map has, and
// every cell linked to the anchor. Removing a building takes all of them, so a building whose
// tiles cannot be drawn (a missing tile set) still goes whole.
class BuildingCells {
public:
    static std::vector<std::shared_ptr<Cell>> Of(const Map& map, const std::shared_ptr<Cell>& anchor,
                                                 const std::optional<std::vector<StoreTileInfo>>& footprint);
};

}  // namespace game
