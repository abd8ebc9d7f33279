/*
 * Shows one piece of equipment in a slot, keeping its building name apart from its picture, so a
 * slot counts as filled even when it has no image to draw on.
 */
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSlotView.h"

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Repository/Enums/EnumUtility.h"

namespace game {

void EquipmentSlotView::SetThumbnailImage(platform::Image* image) {
    _thumbnailImage = image ? image->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
}

std::string EquipmentSlotView::ThumbnailAddress(BuildingName buildingName) {
    // The lookup key is the enum's name followed by _thumbnail.
    return std::string(AddressableAssetAddressUtility::FindValueByName(EnumUtility::ToString(buildingName) + "_thumbnail"));
}

void EquipmentSlotView::SetEquipment(BuildingName buildingName, std::string sprite) {
    _currentBuildingName = buildingName;
    if (sprite.empty()) sprite = ThumbnailAddress(buildingName);
    if (platform::Image* image = _thumbnailImage.Get()) {
        image->SetSprite(sprite);
        // When the lookup gives no address either, the image is hidden instead of being drawn
        // blank.
        image->SetEnabled(!sprite.empty());
    }
}

void EquipmentSlotView::ClearEquipment() {
    _currentBuildingName.reset();
    if (platform::Image* image = _thumbnailImage.Get()) {
        image->SetSprite({});
        image->SetEnabled(false);
    }
}

}  // namespace game
