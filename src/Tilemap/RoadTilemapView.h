#pragma once

#include <string>

#include "Tilemap/TerrainTilemapView.h"

namespace game {

// The road layer of the town: plain tiles like the ground, but colouring a cell clears both of its locks.
class RoadTilemapView : public TerrainTilemapView {
public:
    explicit RoadTilemapView(std::string name) : TerrainTilemapView(std::move(name), false) {}
};

}  // namespace game
