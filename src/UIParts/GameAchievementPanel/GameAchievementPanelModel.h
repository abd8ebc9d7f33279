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

// The achievement panel's state: every achievement with its status, the filter, the selection
// and the claim of a reached achievement's rewards.
class GameAchievementPanelModel {
public:
    // Without storages the game store's current ones are used.
    GameAchievementPanelModel();
    GameAchievementPanelModel(std::shared_ptr<SystemStorage> system, std::shared_ptr<ItemStorage> items, StateStore* state,
                              std::vector<GameAchievementData> table);

    const std::vector<AchievementData>& AllAchievements() const { return _all; }
    // The rows the filter lets through, in table order; None lets every row through.
    std::vector<AchievementData> FilteredAchievements() const;
    AchievementStatus Filter() const { return _filter; }
    void SetFilter(AchievementStatus status) { _filter = status; }
    int GetCounterValue(AchievementStatus status) const;
    int GetTotalAchievementCount() const { return static_cast<int>(_all.size()); }
    const AchievementData* Find(GameAchievementName name) const;

    platform::ReadOnlyReactiveProperty<std::optional<GameAchievementName>> SelectedAchievementName() const {
        return _selected;
    }
    void SetSelectedAchievementName(std::optional<GameAchievementName> name);

    // Grants the rewards of a reached, unclaimed achievement once; false when there was nothing to
    // claim (not reached, or already claimed).
    bool ClaimRewards(GameAchievementName name);
    void ProcessAchievementRewards(const GameAchievementData& data);
    void ProcessSingleReward(const GameAchievementClearReward& reward);
    void RefreshAchievementDataList();

private:
    std::shared_ptr<SystemStorage> _system;
    std::shared_ptr<ItemStorage> _items;
    StateStore* _state = nullptr;
    std::vector<GameAchievementData> _table;
    std::vector<AchievementData> _all;
    AchievementStatus _filter = AchievementStatus::None;
    platform::ReactiveProperty<std::optional<GameAchievementName>> _selected{std::nullopt};
};

}  // namespace game
