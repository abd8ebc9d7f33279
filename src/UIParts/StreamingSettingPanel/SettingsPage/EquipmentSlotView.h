#pragma once

#include <optional>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class Image;
}

namespace game {

// One slot of the chosen equipment on the settings page.
class EquipmentSlotView : public platform::Component {
public:
    void SetThumbnailImage(platform::Image* image);
    // Without a sprite address the building's own thumbnail is shown.
    void SetEquipment(BuildingName buildingName, std::string sprite = {});
    void ClearEquipment();
    std::optional<BuildingName> CurrentBuildingName() const { return _currentBuildingName; }
    bool HasEquipment() const { return _currentBuildingName.has_value(); }

    static std::string ThumbnailAddress(BuildingName buildingName);

private:
    platform::WeakRef<platform::Image> _thumbnailImage;
    std::optional<BuildingName> _currentBuildingName;
};

}  // namespace game
