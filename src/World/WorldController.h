#pragma once

#include "Common/SceneSingleton.h"
#include "Platform/Math/Vector3Int.h"

namespace game {

// The world's facade for the rest of the game; lives with the game scene.
class WorldController : public SceneSingleton<WorldController> {
public:
    // The scene's controller, or none when no game scene with a world is loaded: never created on
    // demand, since a world only exists where the scene built one.
    static WorldController* Instance();

    // Takes the office building at the cell (or the anchor of a covered cell) off every cell of its
    // footprint.
    void RemoveOfficeBuilding(const platform::Vector3Int& position);
    // Sums the install effects of the office equipment into the item storage's equipment bonus.
    void RecalculateAndApplyEquipmentBonus();

protected:
    bool dontDestroyOnLoad() const override { return false; }
};

}  // namespace game
