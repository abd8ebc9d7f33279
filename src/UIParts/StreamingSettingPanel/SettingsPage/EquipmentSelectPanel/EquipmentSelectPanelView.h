#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/Reactive.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"

namespace game::platform {
class GameObject;
class ScrollRect;
class Text;
}  // namespace game::platform

namespace game {

class Building;

class EquipmentSelectItemView;

// The popup that picks up to three pieces of placed equipment for a stream, in the order chosen.
// Hiding it hands the final choice on once through OnSelectionCompleted.
class EquipmentSelectPanelView : public BasePanelView {
public:
    static constexpr int MaxSelectCount = 3;
    // Share of uses left at or below which the count shows as low.
    static constexpr float LowUsageThreshold = 0.25f;
    struct UsageInfo {
        std::string Text;  // "remaining / total", "∞", or empty for equipment without uses
        bool IsLow = false;
    };
    using RowTemplate = std::function<EquipmentSelectItemView*(platform::GameObject& parent)>;

    void SetList(platform::GameObject* content, platform::ScrollRect* scrollRect, platform::GameObject* emptyState,
                 platform::Text* selectedCountText, RowTemplate row);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    platform::Task<> ShowAsync(platform::CancellationToken ct) override;
    platform::Task<> HideAsync(platform::CancellationToken ct) override;

    void Setup(const std::vector<AvailableEquipment>& equipmentList, const std::vector<BuildingName>& selected);
    platform::ScrollRect* ScrollView() const { return _scrollRect.Get(); }
    // One row at the end of the list; its focus scrolls it into view.
    void AddEquipmentItem(BuildingName buildingName, const EquipmentData& equipmentData,
                          const std::optional<EquipmentSkillData>& skillData);
    std::vector<BuildingName> GetSelectedEquipments() const { return _selectedEquipments; }
    const std::vector<BuildingName>& SelectedEquipments() const { return _selectedEquipments; }
    void OnItemClicked(EquipmentSelectItemView& row);
    // The uses left of every placed copy of the equipment together.
    static UsageInfo GetUsageInfo(BuildingName buildingName);
    // Every placed copy of the piece in the office (anchors only, so a wide piece counts once).
    static std::vector<std::shared_ptr<const Building>> FindAllBuildings(BuildingName buildingName);

    platform::Observable<BuildingName> OnEquipmentSelected() const { return _onEquipmentSelected.AsObservable(); }
    platform::Observable<std::vector<BuildingName>> OnSelectionCompleted() const {
        return _onSelectionCompleted.AsObservable();
    }
    std::vector<EquipmentSelectItemView*> Rows() const;
    platform::Text* SelectedCountText() const { return _selectedCountText.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    void OnDestroy() override;

private:
    void UpdateSelectedCount();

    platform::WeakRef<platform::GameObject> _listContent, _emptyStateObject;
    platform::WeakRef<platform::ScrollRect> _scrollRect;
    platform::WeakRef<platform::Text> _selectedCountText;
    RowTemplate _rowTemplate;
    std::vector<platform::WeakRef<EquipmentSelectItemView>> _itemViews;
    std::vector<BuildingName> _selectedEquipments;
    platform::Subject<BuildingName> _onEquipmentSelected;
    platform::Subject<std::vector<BuildingName>> _onSelectionCompleted;
    platform::CompositeDisposable _itemDisposables;
};

}  // namespace game
