#pragma once

#include <vector>

#include "UI/PanelSystem/PanelParameter.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"

namespace game {

// What the equipment popup opens with: the equipment on offer and the selection to start from.
class EquipmentSelectPanelParameter : public PanelParameter {
public:
    EquipmentSelectPanelParameter(std::vector<AvailableEquipment> equipmentList, std::vector<BuildingName> selected)
        : EquipmentList(std::move(equipmentList)), SelectedEquipments(std::move(selected)) {}

    std::vector<AvailableEquipment> EquipmentList;
    std::vector<BuildingName> SelectedEquipments;
};

}  // namespace game
