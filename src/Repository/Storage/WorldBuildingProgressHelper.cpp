/*
 * Cuts the town down to what the player's story progress allows, in three passes over the map's
 * cells. The first removes buildings and records which areas still show one, the second swaps the
 * museum, and the last blanks terrain. The last pass needs the complete set of open areas, so it
 * cannot be merged into the first.
 */
#include "Repository/Storage/WorldBuildingProgressHelper.h"

#include <memory>
#include <string_view>
#include <unordered_set>

#include "Repository/Enums/EnumUtility.h"

#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

int WorldBuildingProgressHelper::GetAreaNumberFromTerrain(TerrainName terrainName) {
    const std::string_view identifier = EnumUtility::ToIdentifier(terrainName);
    constexpr std::string_view prefixes[] = {"Area01", "Area02", "Area03", "Area04"};
    for (int i = 0; i < 4; ++i) {
        if (identifier.starts_with(prefixes[i])) return i + 1;
    }
    return 0;
}

void WorldBuildingProgressHelper::ApplyStoryProgress(Map& map, const MapInfoData& mapInfoData) {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetSystemStorage()) return;
    const SystemStorage& system = *storage->GetSystemStorage();

    std::unordered_set<int> openAreas;
    const auto& cellInfos = mapInfoData.CellInfoDataDictionary();
    for (const auto& [position, cell] : map.CellsDictionary()) {
        if (!cell->HasBuilding()) continue;
        const CellInfoData* info = cellInfos.Find(position);
        // A building on a cell without master data stays, but does not open its area.
        if (!info) continue;
        if (info->AppearEpisode == StoryEpisodeKey::None || system.IsReadStoryName(info->AppearEpisode)) {
            // One shown building keeps its whole area. Area 0 may enter the set too, which has no
            // effect because the last pass skips it.
            openAreas.insert(GetAreaNumberFromTerrain(cell->TerrainName()));
        } else {
            cell->RemoveBuilding();
        }
    }

    // Comes after the removals, so a tower taken away above is not brought back here.
    if (system.IsReadStoryName(StoryEpisodeKey::Ep20)) {
        for (const auto& [position, cell] : map.CellsDictionary()) {
            if (!cell->IsParentCell()) continue;
            auto building = cell->CurrentBuilding();
            if (!building || building->BuildingName() != BuildingName::Building_DivaMuseum_None_Tower) continue;
            cell->SetBuilding(std::make_shared<Building>(BuildingName::Building_DivaMuseum_Has_Tower,
                                                         building->BuildingDirection(), ResidentKey::Resident_None));
        }
    }

    for (const auto& [position, cell] : map.CellsDictionary()) {
        const int area = GetAreaNumberFromTerrain(cell->TerrainName());
        if (area > 0 && !openAreas.contains(area)) cell->SetTerrainName(TerrainName::None);
    }
}

}  // namespace game
