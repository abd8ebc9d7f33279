/*
 * Shows one piece of equipment as a clickable row and reports clicks by building name. Setup fills
 * the parts, the usage line and the chosen mark, and may run after the parts have been attached. A
 * click does not change the chosen state here: it only goes out through the subject, and the
 * listener decides and calls back SetSelected.
 */
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectItemView.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "Utilities/ColorPalette.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSlotView.h"

namespace game {

void EquipmentSelectItemView::SetParts(platform::Image* thumbnail, platform::GameObject* selectedIcon,
                                       platform::Text* name, platform::Text* description) {
    _thumbnailImage = thumbnail ? thumbnail->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
    _selectedIcon = selectedIcon ? selectedIcon->Ref() : platform::WeakRef<platform::GameObject>();
    _nameText = name ? name->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
    _skillText = description ? description->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}

void EquipmentSelectItemView::SetUsageParts(platform::GameObject* container, platform::Text* text) {
    _usageContainer = container ? container->Ref() : platform::WeakRef<platform::GameObject>();
    _usageText = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}

// The container is switched by whether there is text, while the label is written only for a
// non-empty one. Old text may therefore remain in the label, hidden along with its container.
void EquipmentSelectItemView::SetUsageText(const std::string& text, bool isLow) {
    if (platform::GameObject* container = _usageContainer.Get()) container->SetActive(!text.empty());
    if (platform::Text* label = _usageText.Get(); label && !text.empty()) {
        label->SetText(text);
        // The normal colour is set explicitly, so a row that was low before turns white again when
        // its count recovers.
        label->SetColor(isLow ? ColorPalette::HPColor::DangerColor : platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
}

void EquipmentSelectItemView::Setup(BuildingName buildingName, const EquipmentData& equipmentData, bool isSelected,
                                    const std::string& usageText, bool isUsageLow) {
    // Kept because the click event sends this name, and the panel looks up the selection by it.
    _buildingName = buildingName;
    if (platform::Text* name = _nameText.Get())
        name->SetText(LocalizationHelper::GetString("StringEquipmentNameTable", equipmentData.TitleKey));
    if (platform::Text* description = _skillText.Get())
        description->SetText(LocalizationHelper::GetString("StringEquipmentDescriptionTable", equipmentData.DescriptionKey));
    if (platform::Image* image = _thumbnailImage.Get()) {
        const std::string address = EquipmentSlotView::ThumbnailAddress(buildingName);
        image->SetSprite(address);
        // Equipment without a thumbnail address gets its image disabled instead of keeping an
        // earlier picture.
        image->SetEnabled(!address.empty());
    }
    SetUsageText(usageText, isUsageLow);
    SetSelected(isSelected);
}

void EquipmentSelectItemView::SetSelected(bool selected) {
    // The flag is stored even when the icon is missing, so the next click still toggles the right
    // way.
    _isSelected = selected;
    if (platform::GameObject* icon = _selectedIcon.Get()) icon->SetActive(selected);
}

void EquipmentSelectItemView::BindCustomEvent() {
    // The name is read at click time, not captured, so a row that is set up again reports its
    // current equipment.
    if (CustomButton* button = GetCustomButton())
        button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onItemClicked.OnNext(_buildingName); }).AddTo(Disposables());
}

void EquipmentSelectItemView::OnDestroy() {
    CustomButtonView::OnDestroy();
    // Ends the click stream, so subscribers learn that no more clicks will come from this row.
    _onItemClicked.OnCompleted();
}

}  // namespace game
