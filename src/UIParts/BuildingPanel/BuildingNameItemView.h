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

// One entry of the equipment grid: name, thumbnail and how many more may be placed. An entry with
// none left stays selectable, so its detail (and why it cannot be placed) can still be read.
class BuildingNameItemView : public CustomButtonView {
public:
    using CustomButtonView::CustomButtonView;

    static constexpr platform::Color AvailableColor{1, 1, 1, 1};
    static constexpr platform::Color ExhaustedColor{0.5f, 0.5f, 0.5f, 1};

    void SetParts(platform::Text* name, platform::Image* thumbnail, platform::Text* remaining,
                  platform::GameObject* selectionHighlight);

    // An empty thumbnail address hides the picture.
    void Initialize(const EquipmentData& record, int remainingCount, const std::string& thumbnail);
    static std::string ThumbnailAddress(BuildingName buildingName);
    void UpdateRemainingCount(int count);
    void SetSelected(bool selected);

    BuildingName GetBuildingName() const { return _equipmentData.BuildingName; }
    const EquipmentData& Record() const { return _equipmentData; }
    platform::Text* NameText() const { return _nameText.Get(); }
    platform::Text* RemainingCountText() const { return _remainingCountText.Get(); }
    bool IsHighlighted() const;
    // The last click came from Submit (keys or pad), not from a pointer press on the entry.
    bool LastClickWasSubmit() const { return _lastClickWasSubmit; }

    platform::Observable<BuildingName> OnItemClicked() const { return _onItemClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnItemSelected() const { return _onItemSelected.AsObservable(); }

protected:
    void BindCustomEvent() override;
    void OnDestroy() override;

private:
    platform::WeakRef<platform::Text> _nameText;
    platform::WeakRef<platform::Image> _thumbnailImage;
    platform::WeakRef<platform::Text> _remainingCountText;
    platform::WeakRef<platform::GameObject> _selectionHighlight;
    EquipmentData _equipmentData;
    bool _pressedByPointer = false;
    bool _lastClickWasSubmit = false;
    platform::CompositeDisposable _ownDisposables;
    platform::Subject<BuildingName> _onItemClicked;
    platform::Subject<platform::Unit> _onItemSelected;
};

}  // namespace game
