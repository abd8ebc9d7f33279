#include "UIParts/GameAchievementPanel/GameAchievementPanelModel.h"

#include <algorithm>

#include "Manager/UnlockManager.h"
#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"

namespace game {

namespace {

std::vector<GameAchievementData> TableFromStore() {
    std::vector<GameAchievementData> rows;
    GameStore* store = GameStore::Instance();
    if (!store || !store->Static) return rows;
    for (const auto& [name, data] : store->Static->GameAchievementDataDictionary()) rows.push_back(data);
    return rows;
}

int AmountOf(const std::string& value) { return TextRules::TryParseInt32(value).value_or(0); }

}  // namespace

GameAchievementPanelModel::GameAchievementPanelModel() {
    GameStore* store = GameStore::Instance();
    if (store && store->Save && store->Save->CurrentGameStorage()) {
        _system = store->Save->CurrentGameStorage()->GetSystemStorage();
        _items = store->Save->CurrentGameStorage()->GetItemStorage();
    }
    _state = store && store->State ? store->State.get() : nullptr;
    _table = TableFromStore();
    RefreshAchievementDataList();
    if (_state) {
        if (auto last = _state->SelectedGameAchievementName().Value(); last && Find(*last)) _selected.SetValue(last);
    }
}

GameAchievementPanelModel::GameAchievementPanelModel(std::shared_ptr<SystemStorage> system,
                                                     std::shared_ptr<ItemStorage> items, StateStore* state,
                                                     std::vector<GameAchievementData> table)
    : _system(std::move(system)), _items(std::move(items)), _state(state), _table(std::move(table)) {
    RefreshAchievementDataList();
}

void GameAchievementPanelModel::RefreshAchievementDataList() {
    _all.clear();
    for (const GameAchievementData& data : _table) {
        AchievementData row{data, _system ? UnlockManager::StatusOf(*_system, data.GameAchievementName) : AchievementStatus::Locked};
        _all.push_back(std::move(row));
    }
}

std::vector<AchievementData> GameAchievementPanelModel::FilteredAchievements() const {
    std::vector<AchievementData> rows;
    for (const AchievementData& row : _all)
        if (_filter == AchievementStatus::None || row.Status == _filter) rows.push_back(row);
    return rows;
}

int GameAchievementPanelModel::GetCounterValue(AchievementStatus status) const {
    return static_cast<int>(std::count_if(_all.begin(), _all.end(), [&](const AchievementData& r) { return r.Status == status; }));
}

const AchievementData* GameAchievementPanelModel::Find(GameAchievementName name) const {
    for (const AchievementData& row : _all)
        if (row.Data.GameAchievementName == name) return &row;
    return nullptr;
}

void GameAchievementPanelModel::SetSelectedAchievementName(std::optional<GameAchievementName> name) {
    _selected.SetValue(name);
    if (_state) _state->SetSelectedAchievementName(name);
}

bool GameAchievementPanelModel::ClaimRewards(GameAchievementName name) {
    const AchievementData* row = Find(name);
    // Only a reached achievement whose rewards are still waiting can be claimed.
    if (!row || !_system || UnlockManager::StatusOf(*_system, name) != AchievementStatus::Completed) return false;
    const GameAchievementData data = row->Data;
    ProcessAchievementRewards(data);
    RefreshAchievementDataList();
    return true;
}

void GameAchievementPanelModel::ProcessAchievementRewards(const GameAchievementData& data) {
    if (!_system || !_system->IsClearedGameAchievement(data.GameAchievementName) ||
        _system->IsReceivedRewardGameAchievement(data.GameAchievementName))
        return;
    // Recorded first, so whatever reads received rewards already counts this one.
    _system->AddReceivedRewardGameAchievement(data.GameAchievementName);
    for (const GameAchievementClearReward& reward : data.GameAchievementClearRewardList) ProcessSingleReward(reward);
}

void GameAchievementPanelModel::ProcessSingleReward(const GameAchievementClearReward& reward) {
    using C = GameAchievementRewardCategory;
    switch (reward.Category) {
        case C::Area2Unlock:
            if (_system) _system->UnlockOfficeArea(2);
            break;
        case C::Area3Unlock:
            if (_system) _system->UnlockOfficeArea(3);
            break;
        case C::Area4Unlock:
            if (_system) _system->UnlockOfficeArea(4);
            break;
        case C::AdviceEventUnlock:
            if (!_system) break;
            if (reward.Value == "Early") _system->UnlockAdviceEventEarly();
            if (reward.Value == "Late") _system->UnlockAdviceEventLate();
            break;
        case C::StreamingPolicyUnlock:
            if (auto policy = EnumTraits<StreamingPolicy>::Index().FindValue(reward.Value, false); policy && _system)
                _system->UnlockStreamingPolicy(static_cast<StreamingPolicy>(*policy));
            break;
        case C::Item_Money:
        case C::Item_Mental:
        case C::Item_Power:
        case C::Item_Fans: {
            const int amount = AmountOf(reward.Value);
            if (amount <= 0 || !_items) break;
            const ItemName item = reward.Category == C::Item_Money    ? ItemName::Item_Money
                                  : reward.Category == C::Item_Mental ? ItemName::Item_Mental
                                  : reward.Category == C::Item_Power  ? ItemName::Item_Power
                                                                      : ItemName::Item_Fans;
            _items->AddItemCount(item, amount);
            break;
        }
        case C::Commission:
            if (_state) _state->FillCommissionSlots();
            break;
        case C::ProjectCountAddition: {
            const int amount = AmountOf(reward.Value);
            if (amount <= 0 || !_state) break;
            for (int i = 0; i < std::max(1, amount); ++i) _state->FillCommissionSlots();
            break;
        }
        default:
            break;
    }
}

}  // namespace game
