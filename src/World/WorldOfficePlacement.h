#pragma once

#include "GameFlow/StateHandlers/BuildingStateHandlerServices.h"
#include "World/BuildingControllerPanelModel.h"
#include "World/IOfficePlacementWorld.h"

namespace game {

// The placement rules' view of the loaded world: the field manager's current field and the world
// controller's office map and tiles. It also keeps the one placement model of the current world
// and copies its selection into the preview the map controller draws.
class WorldOfficePlacement : public IOfficePlacementWorld {
public:
    bool IsOfficeFieldShown() const override;
    platform::Task<> SetOfficeBuildingAsync(std::shared_ptr<Cell> mainCell) override;
    void RemoveOfficeBuilding(const platform::Vector3Int& position) override;
    void RecalculateAndApplyEquipmentBonus() override;

    // The current world's model, made the first time it is asked for; none without a world. A new
    // world gets a new model.
    static BuildingControllerPanelModel* ModelForCurrentWorld();
    // Building mode's hooks on the world: the model and the tile cursor.
    static BuildingStateHandlerServices::WorldHooks BuildingStateHooks();
};

}  // namespace game
