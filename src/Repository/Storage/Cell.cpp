/*
 * Holds a map cell's terrain and what stands on it, either its own building or one reached through
 * a parent cell. SetBuilding and SetParentCell each clear the other source, and CurrentBuilding
 * asks the parent first. Clone and the saved form carry only the cell's own building, so parent
 * links have to be set again afterwards.
 */
#include "Repository/Storage/Cell.h"

#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

Cell::Cell(platform::Vector3Int gridPosition, game::TerrainName terrainName, std::shared_ptr<Building> building)
    : _gridPosition(gridPosition), _terrainName(terrainName), _currentBuilding(std::move(building)) {}

std::shared_ptr<Building> Cell::CurrentBuilding() const {
    // The parent is held weakly; if it is gone or has no building, the cell's own one is used.
    // Parents are followed in turn, so links must never form a loop.
    if (auto parent = _parentCell.lock()) {
        if (auto building = parent->CurrentBuilding()) return building;
    }
    return _currentBuilding;
}

bool Cell::HasBuilding() const {
    auto building = CurrentBuilding();
    // An empty building named None counts as no building.
    return building && building->BuildingName() != BuildingName::None;
}

void Cell::SetBuilding(std::shared_ptr<Building> building) {
    // Fill the record cache now, so later reads in per-frame code cost nothing.
    if (building && building->BuildingName() != BuildingName::None) (void)building->BuildingData();
    _currentBuilding = std::move(building);
    _parentCell.reset();
}

void Cell::SetParentCell(const std::shared_ptr<Cell>& parent) {
    _parentCell = parent;
    _currentBuilding.reset();
}

void Cell::RemoveBuilding() {
    _currentBuilding.reset();
    _parentCell.reset();
}

std::shared_ptr<Cell> Cell::Clone() const {
    return std::make_shared<Cell>(_gridPosition, _terrainName, _currentBuilding ? _currentBuilding->Clone() : nullptr);
}

void Cell::WriteJson(SaveJsonValue& out) const {
    out["_gridPosition"] = SaveJson::Write(_gridPosition);
    out["_terrainName"] = SaveJson::Write(_terrainName);
    out["_currentBuilding"] = SaveJson::Write(_currentBuilding);
}

void Cell::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_gridPosition", _gridPosition);
    SaveJson::ReadField(in, "_terrainName", _terrainName);
    SaveJson::ReadField(in, "_currentBuilding", _currentBuilding);
    // Records are never none: a cell saved without a building has the empty one.
    if (!_currentBuilding) {
        _currentBuilding = std::make_shared<Building>();
        // Reading an empty object runs the counter set-up that a default-built building has not
        // had.
        _currentBuilding->ReadJson(SaveJsonValue::object());
    }
    _parentCell.reset();
}

}  // namespace game
