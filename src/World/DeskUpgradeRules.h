#pragma once

#include <array>
#include <memory>
#include <optional>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"
#include "Repository/Storage/Cell.h"
#include "World/IOfficePlacementWorld.h"

namespace game {

// Why a desk upgrade was not made.
enum class DeskUpgradeRefusal {
    None,
    NotADesk,        // no cell, no building, or the last desk of the path
    DoesNotFit,      // the next desk's footprint reaches cells the old desk does not hold
    NotEnoughMoney,
    DeskInUse,       // she is acting at the desk
    WorldFailed,     // the world could not place the new desk; everything was put back
};

// What a desk may become: the one upgrade path, its next step and cost, and the swap itself. The
// next desk must fit where the old one stands before anything is paid, and the swap is one step:
// a world that fails it gets the old desk back and the money is returned.
class DeskUpgradeRules {
public:
    static constexpr std::array<BuildingName, 3> DeskUpgradePath{
        BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk, BuildingName::Building_LuxuryDesk};

    // The next desk's row, none for anything else or the last desk.
    static std::optional<EquipmentData> NextDesk(BuildingName name);
    // The next desk of the building on the cell (through its anchor), when there is one.
    static std::optional<EquipmentData> UpgradeOf(const std::shared_ptr<Cell>& cell);
    // Whether the next desk's footprint, facing as the old one does, lies on office floor that is
    // free or the old desk's own.
    static bool NextDeskFits(const std::shared_ptr<Cell>& cell);
    // The checks of an upgrade without making it; None when it may go ahead.
    static DeskUpgradeRefusal Check(const std::shared_ptr<Cell>& cell, bool isActingAtDesk);
    // Pays, removes the old desk and places the next one on its anchor with its facing.
    static DeskUpgradeRefusal ExecuteUpgrade(const std::shared_ptr<Cell>& cell, IOfficePlacementWorld& world,
                                             bool isActingAtDesk);
};

}  // namespace game
