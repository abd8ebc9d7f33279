#pragma once

#include <string>

#include "Platform/Reactive/Reactive.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}  // namespace game::platform

namespace game {

// One row of the equipment popup: a button with the equipment's picture, name and description and
// a mark while it is chosen.
class EquipmentSelectItemView : public CustomButtonView {
public:
    using CustomButtonView::CustomButtonView;

    void SetParts(platform::Image* thumbnail, platform::GameObject* selectedIcon, platform::Text* name,
                  platform::Text* description);
    void SetUsageParts(platform::GameObject* container, platform::Text* text);
    void Setup(BuildingName buildingName, const EquipmentData& equipmentData, bool isSelected,
               const std::string& usageText = {}, bool isUsageLow = false);
    // The uses left; an empty text hides the line, a low count shows in the danger colour.
    void SetUsageText(const std::string& text, bool isLow);
    void SetSelected(bool selected);

    BuildingName Building() const { return _buildingName; }
    bool IsChosen() const { return _isSelected; }
    platform::Text* NameText() const { return _nameText.Get(); }
    platform::GameObject* SelectedIcon() const { return _selectedIcon.Get(); }
    platform::GameObject* UsageContainer() const { return _usageContainer.Get(); }
    platform::Text* UsageText() const { return _usageText.Get(); }
    platform::Observable<BuildingName> OnItemClicked() const { return _onItemClicked.AsObservable(); }

protected:
    void BindCustomEvent() override;
    void OnDestroy() override;

private:
    platform::WeakRef<platform::Image> _thumbnailImage;
    platform::WeakRef<platform::GameObject> _selectedIcon;
    platform::WeakRef<platform::Text> _nameText, _skillText;
    platform::WeakRef<platform::GameObject> _usageContainer;
    platform::WeakRef<platform::Text> _usageText;
    platform::Subject<BuildingName> _onItemClicked;
    BuildingName _buildingName = BuildingName::None;
    bool _isSelected = false;
};

}  // namespace game
