/*
 * Holds the building mode, the list, the selection and the controller flag as reactive values that
 * callers can watch but not set directly. SelectEquipment changes the selection from the current
 * list, and DecideEquipment sends the selected record out as an event. Construction starts
 * following the state store, and Dispose stops it.
 */
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"

namespace game {

// What the equipment list shows: the records the current building mode lists, the selection
// (remembered in the state store between showings) and how many more of each may be placed.
class BuildingPanelModel {
public:
    // Replaces each row's own maximum once the story is cleared.
    static constexpr int StoryClearMaxCount = 99;

    BuildingPanelModel();
    virtual ~BuildingPanelModel();
    // Not copyable, because the subscriptions made in the constructor hold a pointer to this
    // object.
    BuildingPanelModel(const BuildingPanelModel&) = delete;
    BuildingPanelModel& operator=(const BuildingPanelModel&) = delete;

    platform::ReadOnlyReactiveProperty<bool> IsControllerClick() const { return _isControllerClick; }
    platform::ReadOnlyReactiveProperty<std::optional<EquipmentData>> SelectedEquipment() const { return _selectedEquipment; }
    platform::ReadOnlyReactiveProperty<std::vector<EquipmentData>> EquipmentList() const { return _equipmentList; }
    platform::ReadOnlyReactiveProperty<BuildingMode> CurrentBuildingMode() const { return _currentBuildingMode; }
    // Carries the whole selected record; nothing is sent while the selection is empty.
    platform::Observable<EquipmentData> OnEquipmentDecided() const { return _onEquipmentDecided.AsObservable(); }

    void SelectEquipment(BuildingName buildingName);
    void DecideEquipment();
    // Never below 0; counted over the town and the office.
    int GetRemainingCount(BuildingName buildingName) const;
    int GetCurrentPlacedCount(BuildingName buildingName) const;
    bool IsEquipmentUnlocked(BuildingName buildingName) const;
    void SetControllerClick(bool isControllerClick) { _isControllerClick.SetValue(isControllerClick); }

    // A second call does nothing, so calling it before destruction is allowed.
    virtual void Dispose();

private:
    void BuildRewardEquipmentCache();
    void RefreshEquipmentList();
    void RestoreLastSelection();

    platform::CompositeDisposable _disposables;
    platform::ReactiveProperty<bool> _isControllerClick{false};
    platform::ReactiveProperty<std::optional<EquipmentData>> _selectedEquipment;
    platform::ReactiveProperty<std::vector<EquipmentData>> _equipmentList;
    // Stays at Build when there is no state store to follow.
    platform::ReactiveProperty<BuildingMode> _currentBuildingMode{BuildingMode::Build};
    platform::Subject<EquipmentData> _onEquipmentDecided;
    // Buildings given by achievements, collected once in the constructor. Only these need an
    // unlock check.
    std::set<BuildingName> _rewardEquipmentCache;
    // Set with the first mode value, so the remembered selection is brought back once.
    bool _hasRestoredSelection = false;
    bool _isDisposed = false;
};

}  // namespace game
