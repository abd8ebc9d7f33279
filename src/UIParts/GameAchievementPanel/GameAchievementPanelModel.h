#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/MasterData/GameAchievementData.h"

namespace game {

class ItemStorage;
class StateStore;
class SystemStorage;

// One row of the achievement list: the record and where the player stands with it.
struct AchievementData {
    GameAchievementData Data;
    AchievementStatus Status = AchievementStatus::None;
};

// The achievement panel's state: the rows of the current filter with their status, the selection
// (kept in the state store, so the panel reopens on it) and the claim of a reached achievement.
class GameAchievementPanelModel {
public:
    // Shared, so a status change of a claim is made in place without announcing a new list.
    using AchievementList = std::shared_ptr<std::vector<AchievementData>>;

    // Without storages the game store's current ones are used.
    GameAchievementPanelModel();
    GameAchievementPanelModel(std::shared_ptr<SystemStorage> system, std::shared_ptr<ItemStorage> items, StateStore* state,
                              std::vector<GameAchievementData> table);
    ~GameAchievementPanelModel() { Dispose(); }
    GameAchievementPanelModel(const GameAchievementPanelModel&) = delete;
    GameAchievementPanelModel& operator=(const GameAchievementPanelModel&) = delete;

    platform::ReadOnlyReactiveProperty<std::optional<GameAchievementData>> SelectedAchievementData() const {
        return _selectedAchievementData;
    }
    // The rows of the current filter, in table order.
    platform::ReadOnlyReactiveProperty<AchievementList> AchievementDataList() const { return _achievementDataList; }

    void SetSelectedAchievementName(std::optional<GameAchievementName> name);
    std::optional<GameAchievementName> SelectedAchievementName() const;
    // Rebuilds the rows of that status (None: all) and clears the selection.
    void SortAchievementDataList(AchievementStatus status);
    int GetTotalAchievementCount() const { return static_cast<int>(_table.size()); }
    int GetCounterValue(AchievementStatus status) const;
    // The first row of that name in the current list takes the status; no new list is announced.
    void UpdateAchievementStatus(GameAchievementName name, AchievementStatus status);
    // The row of that name in the current list.
    const AchievementData* Find(GameAchievementName name) const;

    // Grants the rewards of a reached, unclaimed achievement once; false when there was nothing to
    // claim (not reached, or already claimed). The row takes its new status in place.
    bool ClaimRewards(GameAchievementName name);
    void ProcessAchievementRewards(const GameAchievementData& data);
    void ProcessSingleReward(const GameAchievementClearReward& reward);
    // Every row of the table with its status now, published as the list.
    void RefreshAchievementDataList();
    void Dispose();

private:
    std::vector<AchievementData> BuildRows() const;
    void RestoreLastSelection();
    AchievementStatus StatusOf(GameAchievementName name) const;

    std::shared_ptr<SystemStorage> _system;
    std::shared_ptr<ItemStorage> _items;
    StateStore* _state = nullptr;
    std::vector<GameAchievementData> _table;
    platform::ReactiveProperty<std::optional<GameAchievementData>> _selectedAchievementData{std::nullopt};
    platform::ReactiveProperty<AchievementList> _achievementDataList{std::make_shared<std::vector<AchievementData>>()};
    platform::CompositeDisposable _disposable;
};

}  // namespace game
