#pragma once

#include <memory>

#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3Int.h"
#include "Repository/Storage/Cell.h"

namespace game {

// What the placement rules need of the loaded world: the office field being shown, and the office
// map and its tiles changed for a placement or a removal. The world controller answers it in the
// game; tests give their own.
class IOfficePlacementWorld {
public:
    virtual ~IOfficePlacementWorld() = default;

    virtual bool IsOfficeFieldShown() const = 0;
    // The office map holds the building before the task first suspends; the tiles may come later.
    virtual platform::Task<> SetOfficeBuildingAsync(std::shared_ptr<Cell> mainCell) = 0;
    // Takes the whole footprint of the building covering the cell off the office map.
    virtual void RemoveOfficeBuilding(const platform::Vector3Int& position) = 0;
    virtual void RecalculateAndApplyEquipmentBonus() = 0;
};

}  // namespace game
