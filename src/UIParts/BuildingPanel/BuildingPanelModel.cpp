/*
 * Keeps the equipment list and the selection in step with the building mode held in the state
 * store. Each mode value is copied and the list rebuilt from the static data; the first one also
 * brings back the remembered building, which has to be looked up in the list just built. Later
 * selection changes go back to the state store. Placement counts are not cached but worked out on
 * each call from the static limits and the current storage.
 */
#include "UIParts/BuildingPanel/BuildingPanelModel.h"

#include <algorithm>

#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

BuildingPanelModel::BuildingPanelModel() {
    // Has to come before the subscription below: the refresh asks IsEquipmentUnlocked, and with an
    // empty cache every building would pass as unlocked.
    BuildRewardEquipmentCache();
    if (StateStore* state = StoreAccess::State()) {
        state->CurrentBuildingMode()
            .Subscribe([this](BuildingMode mode) {
                _currentBuildingMode.SetValue(mode);
                RefreshEquipmentList();
                // Done for the first mode value only. Later mode changes keep the current
                // selection for as long as the new list still holds it.
                if (!_hasRestoredSelection) {
                    _hasRestoredSelection = true;
                    RestoreLastSelection();
                }
            })
            .AddTo(_disposables);
    }
    // Skip(1) drops the first value this subscription receives, so only later changes are written
    // back. Clearing the selection is written too, as nullopt.
    _selectedEquipment.AsObservable()
        .Skip(1)
        .Subscribe([](const std::optional<EquipmentData>& selected) {
            if (StateStore* state = StoreAccess::State())
                state->SetSelectedBuildingName(selected ? std::optional<BuildingName>(selected->BuildingName)
                                                        : std::nullopt);
        })
        .AddTo(_disposables);
}

// A derived part is already gone here, so this runs the class's own Dispose and not an override.
BuildingPanelModel::~BuildingPanelModel() { Dispose(); }

void BuildingPanelModel::BuildRewardEquipmentCache() {
    _rewardEquipmentCache.clear();
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return;
    for (const auto& [name, achievement] : statics->GameAchievementDataDictionary()) {
        if (!achievement.IsBuildingRewardList()) continue;
        // A building given by several achievements is kept once, since the cache is a set.
        for (BuildingName building : achievement.GetBuildingRewardList()) _rewardEquipmentCache.insert(building);
    }
}

bool BuildingPanelModel::IsEquipmentUnlocked(BuildingName buildingName) const {
    // A building that no achievement gives needs no unlocking. A reward building counts as locked
    // while there is no storage to ask.
    if (!_rewardEquipmentCache.contains(buildingName)) return true;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage && storage->GetSystemStorage() && storage->GetSystemStorage()->IsUnlockedBuilding(buildingName);
}

void BuildingPanelModel::RefreshEquipmentList() {
    const StaticDataStore* statics = StoreAccess::Static();
    std::vector<EquipmentData> listed;
    if (statics) {
        const BuildingMode mode = _currentBuildingMode.Value();
        for (const auto& [name, row] : statics->EquipmentDataDictionary()) {
            // Relocation and removal go by the row's own flag and ignore the unlock state. The
            // remaining case needs both the display flag and the unlock.
            const bool keep = mode == BuildingMode::Relocation ? row.IsRelocate
                              : mode == BuildingMode::Removal  ? row.IsRemove
                                                               : row.IsDisplayPanel && IsEquipmentUnlocked(row.BuildingName);
            if (keep) listed.push_back(row);
        }
    }
    const auto& selected = _selectedEquipment.Value();
    const bool selectionListed =
        selected && std::any_of(listed.begin(), listed.end(),
                                [&](const EquipmentData& row) { return row.BuildingName == selected->BuildingName; });
    _equipmentList.SetValueAndForceNotify(std::move(listed));
    // The selection is dropped only after the new list is out. Without static data the list is
    // empty, yet the selection is kept.
    if (statics && selected && !selectionListed) _selectedEquipment.SetValue(std::nullopt);
}

void BuildingPanelModel::RestoreLastSelection() {
    const StateStore* state = StoreAccess::State();
    if (!state) return;
    if (const auto name = state->SelectedBuildingName().Value()) SelectEquipment(*name);
}

void BuildingPanelModel::SelectEquipment(BuildingName buildingName) {
    const auto& list = _equipmentList.Value();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const EquipmentData& row) { return row.BuildingName == buildingName; });
    // A building missing from the current list leaves the selection as it was.
    if (it == list.end()) return;
    _selectedEquipment.SetValue(*it);
}

void BuildingPanelModel::DecideEquipment() {
    if (const auto& selected = _selectedEquipment.Value()) _onEquipmentDecided.OnNext(*selected);
}

int BuildingPanelModel::GetCurrentPlacedCount(BuildingName buildingName) const {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage && storage->GetMapStorage() ? storage->GetMapStorage()->GetBuildingCount(buildingName) : 0;
}

int BuildingPanelModel::GetRemainingCount(BuildingName buildingName) const {
    const StaticDataStore* statics = StoreAccess::Static();
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!statics || !storage) return 0;
    const EquipmentMaxCountData* row = statics->EquipmentMaxCountDataDictionary().Find(buildingName);
    // Tested before the story-clear limit, so a building without a row stays at 0 even after the
    // story is cleared.
    if (!row) return 0;
    const bool cleared = storage->GetSystemStorage() && storage->GetSystemStorage()->IsStoryClear().Value();
    const int limit = cleared ? StoryClearMaxCount : row->MaximumCount;
    // With a maximum of 5 and 3 placed this gives 2, or 96 once the story is cleared. With 7
    // placed against 5 it gives 0, not -2.
    return std::max(0, limit - GetCurrentPlacedCount(buildingName));
}

void BuildingPanelModel::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    // The subscriptions capture this object, so they end before the properties they write to are
    // disposed.
    _disposables.Dispose();
    _selectedEquipment.Dispose();
    _equipmentList.Dispose();
    _currentBuildingMode.Dispose();
    _onEquipmentDecided.OnCompleted();
    _isControllerClick.Dispose();
}

}  // namespace game
