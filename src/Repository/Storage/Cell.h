#pragma once

#include <memory>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// One grid cell of a map: its ground and at most one building. A cell covered by another cell's
// multi-tile building links to that anchor cell instead of holding a building of its own.
class Cell {
public:
    Cell() = default;
    Cell(platform::Vector3Int gridPosition, game::TerrainName terrainName, std::shared_ptr<Building> building);

    // The anchor cell, when this cell is covered by a multi-tile building (never saved).
    std::shared_ptr<Cell> ParentCell() const { return _parentCell.lock(); }
    platform::Vector3Int GridPosition() const { return _gridPosition; }
    game::TerrainName TerrainName() const { return _terrainName; }
    // The anchor's building for a covered cell, else the cell's own.
    std::shared_ptr<Building> CurrentBuilding() const;
    // The cell's own building, whatever its parent holds.
    const std::shared_ptr<Building>& OwnBuilding() const { return _currentBuilding; }
    // True for an anchor or a cell on its own.
    bool IsParentCell() const { return _parentCell.expired(); }
    bool HasBuilding() const;

    void SetTerrainName(game::TerrainName name) { _terrainName = name; }
    void SetBuilding(std::shared_ptr<Building> building);
    void SetParentCell(const std::shared_ptr<Cell>& parent);
    void RemoveBuilding();

    // Same position, terrain and a copy of the own building; no parent.
    std::shared_ptr<Cell> Clone() const;
    void Initialize() {}

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    platform::Vector3Int _gridPosition;
    game::TerrainName _terrainName = game::TerrainName::None;
    std::shared_ptr<Building> _currentBuilding;
    std::weak_ptr<Cell> _parentCell;
};

}  // namespace game
