#pragma once

#include <memory>
#include <vector>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// The two tile maps of a game: the town, rebuilt from the map data and the story progress at every
// set-up and never saved, and the office, which is saved.
class MapStorage {
public:
    MapStorage() = default;
    MapStorage(std::shared_ptr<game::Map> map, std::shared_ptr<game::Map> officeMap)
        : _map(std::move(map)), _officeMap(std::move(officeMap)) {}

    const std::shared_ptr<game::Map>& GetMap() const { return _map; }
    const std::shared_ptr<game::Map>& GetOfficeMap() const { return _officeMap; }

    // Rebuilds the town and prepares the office; gives the same maps however often it runs.
    void Initialize();

    std::shared_ptr<Cell> GetCell(const platform::Vector3Int& position) const;
    std::shared_ptr<Cell> GetOfficeCell(const platform::Vector3Int& position) const;
    // Anchor cells of both maps whose building has the name (None counts empty saved cells).
    int GetBuildingCount(BuildingName buildingName) const;
    int GetOfficeBuildingCount(BuildingName buildingName) const;
    // Every town cell, covered ones included, whose building record names the building.
    std::vector<std::shared_ptr<Cell>> GetCellListForBuildingName(BuildingName buildingName) const;
    // One name per placed piece of office equipment, in the map's order.
    std::vector<BuildingName> GetEquipmentActionBuildingName() const;

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    std::shared_ptr<game::Map> _map;
    std::shared_ptr<game::Map> _officeMap;
};

}  // namespace game
