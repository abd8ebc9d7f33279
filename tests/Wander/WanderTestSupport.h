#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/Map.h"
#include "World/MapController.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {

inline BuildingData CategoryRow(BuildingName name, BuildingCategory category) {
    BuildingData row;
    row.BuildingName = name;
    row.Category = category;
    return row;
}

// A town drawn as text, one row per y from the top: '.' grass, '~' water, ' ' no cell, '#' road,
// 'H' house, 'A' cyber apartment, 'S' content-pack apartment, 'P' fountain plaza, 'F' cabbage field
// (a production facility), 'B' sauerkraut shop (another building). Equal letters side by side form one
// building whose anchor is its first cell in reading order.
class TextTown {
public:
    explicit TextTown(std::vector<std::string> rows) : _rows(std::move(rows)) {
        _map = std::make_shared<Map>();
        const int height = static_cast<int>(_rows.size());
        std::vector<std::vector<std::shared_ptr<Cell>>> anchors(height);
        for (int row = 0; row < height; ++row) {
            const int y = height - 1 - row;
            for (int x = 0; x < static_cast<int>(_rows[row].size()); ++x) {
                const char c = _rows[row][x];
                if (c == ' ') continue;
                const platform::Vector3Int at{x, y, 0};
                auto cell = std::make_shared<Cell>(at, c == '~' ? TerrainName::Area01_River : TerrainName::Area01_Grass, nullptr);
                _map->SetCell(at, cell);
                const BuildingName name = NameOf(c);
                if (name == BuildingName::None) continue;
                // Joins the same building on the left or above.
                std::shared_ptr<Cell> anchor;
                if (x > 0 && _rows[row][x - 1] == c) anchor = Anchor({x - 1, y, 0});
                else if (row > 0 && x < static_cast<int>(_rows[row - 1].size()) && _rows[row - 1][x] == c)
                    anchor = Anchor({x, y + 1, 0});
                if (anchor && c != '#') {
                    cell->SetParentCell(anchor);
                } else {
                    cell->SetBuilding(std::make_shared<Building>(name, Orientation::BR, ResidentKey::Resident_None));
                }
            }
        }
    }

    static BuildingName NameOf(char c) {
        switch (c) {
            case '#': return BuildingName::Building_Path;
            case 'H': return BuildingName::Building_House;
            case 'A': return BuildingName::Building_CyberApartment;
            case 'S': return BuildingName::Building_Apartment;
            case 'P': return BuildingName::Building_FountainPlaza;
            case 'F': return BuildingName::Building_CabbageField;
            case 'B': return BuildingName::Building_SauerkrautShop;
            default: return BuildingName::None;
        }
    }

    // The rows every town test needs: facilities are the cabbage fields.
    static std::vector<BuildingData> Rows() {
        return {CategoryRow(BuildingName::Building_CabbageField, BuildingCategory::EnhancementFacility),
                CategoryRow(BuildingName::Building_SauerkrautShop, BuildingCategory::BasicFacility),
                CategoryRow(BuildingName::Building_House, BuildingCategory::BasicFacility)};
    }

    const std::shared_ptr<Map>& GetMap() const { return _map; }

private:
    std::shared_ptr<Cell> Anchor(const platform::Vector3Int& at) const {
        auto cell = _map->GetCell(at);
        if (!cell) return nullptr;
        if (cell->IsParentCell()) return cell;
        return cell->ParentCell();
    }

    std::vector<std::string> _rows;
    std::shared_ptr<Map> _map;
};

}  // namespace game::testing
