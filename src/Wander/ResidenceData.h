/*
 * Holds a house's place, its capacity and the ids of those living there. TryAddResident keeps the
 * list within MaxResidents, but both fields are public, so code that writes them directly must
 * keep that rule itself.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// One house of the town and who lives in it.
class ResidenceData {
public:
    ResidenceData(platform::Vector3Int position, game::BuildingName buildingName, int maxResidents, int areaNumber,
                  StoryEpisodeKey appearEpisode, bool isActive = true)
        : Position(position),
          BuildingName(buildingName),
          MaxResidents(maxResidents),
          AreaNumber(areaNumber),
          AppearEpisode(appearEpisode),
          IsActive(isActive) {}

    platform::Vector3Int Position;
    game::BuildingName BuildingName;
    int MaxResidents;
    int AreaNumber;
    StoryEpisodeKey AppearEpisode;
    std::vector<int> ResidentIds;
    bool IsActive;

    int VacantSlots() const { return MaxResidents - static_cast<int>(ResidentIds.size()); }
    // A full house refuses and stays unchanged. Ids are not compared, so adding 7 twice fills two
    // slots.
    bool TryAddResident(int residentId) {
        if (static_cast<int>(ResidentIds.size()) >= MaxResidents) return false;
        ResidentIds.push_back(residentId);
        return true;
    }
    void ClearAllResidents() { ResidentIds.clear(); }
};

}  // namespace game
