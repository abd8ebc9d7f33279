/*
 * Lets callers place and clear tiles by cell, and convert between cells and world points, without
 * knowing the concrete layer.
 */
#pragma once

#include <string>

#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"

namespace game {

// One layer of plain (never mirrored) tiles.
class ITilemapView {
public:
    // Virtual so that deleting through this interface runs the derived destructor.
    virtual ~ITilemapView() = default;
    virtual void SetTileAtPosition(const platform::Vector3Int& position, const std::string& tile) = 0;
    virtual void ClearTileAtPosition(const platform::Vector3Int& position) = 0;
    virtual platform::Vector3Int ConvertWorldToCellPosition(const platform::Vector3& worldPosition) const = 0;
    virtual platform::Vector3 ConvertCellToWorldPosition(const platform::Vector3Int& cellPosition) const = 0;
};

}  // namespace game
