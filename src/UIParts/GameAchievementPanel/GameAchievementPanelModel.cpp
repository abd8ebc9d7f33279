/*
 * Joins the achievement table with the player's progress into rows, holds the selected record and
 * pays out rewards on a claim. Progress lives in the system storage: rows carry a copy of the
 * status taken when they were built, and a claim asks the storage again. The list and the
 * selection are reactive properties; a rebuild publishes a new list, while a claim edits its row
 * in place. The default constructor works on the game store and restores and records the selection
 * there, whereas the other uses just what it is given and does neither.
 */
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

// Without a store the table is empty and the panel simply has no rows. The dictionary's iteration
// order becomes the table order that the rows follow.
std::vector<GameAchievementData> TableFromStore() {
    std::vector<GameAchievementData> rows;
    GameStore* store = GameStore::Instance();
    if (!store || !store->Static) return rows;
    for (const auto& [name, data] : store->Static->GameAchievementDataDictionary()) rows.push_back(data);
    return rows;
}

// Text that does not parse counts as 0, which the reward cases treat as nothing to grant.
int AmountOf(const std::string& value) { return TextRules::TryParseInt32(value).value_or(0); }

}  // namespace

GameAchievementPanelModel::GameAchievementPanelModel() {
    GameStore* store = GameStore::Instance();
    if (store && store->Save && store->Save->CurrentGameStorage()) {
        _system = store->Save->CurrentGameStorage()->GetSystemStorage();
        _items = store->Save->CurrentGameStorage()->GetItemStorage();
    }
    // A plain pointer that is not owned, unlike the shared storages, so the state store must
    // outlive this model.
    _state = store && store->State ? store->State.get() : nullptr;
    _table = TableFromStore();
    RefreshAchievementDataList();
    // Needs the rows built just before, as Find searches them, and reads the stored name before a
    // selection made here can overwrite it.
    RestoreLastSelection();
    // Every selection is kept in the state store, so the panel reopens on it.
    if (_state)
        _selectedAchievementData.Subscribe([state = _state](const std::optional<GameAchievementData>& data) {
            // A cleared selection is stored as well, so after a filter change the panel reopens
            // with nothing selected.
            state->SetSelectedAchievementName(data ? std::optional(data->GameAchievementName) : std::nullopt);
        }).AddTo(_disposable);
}

GameAchievementPanelModel::GameAchievementPanelModel(std::shared_ptr<SystemStorage> system,
                                                     std::shared_ptr<ItemStorage> items, StateStore* state,
                                                     std::vector<GameAchievementData> table)
    : _system(std::move(system)), _items(std::move(items)), _state(state), _table(std::move(table)) {
    RefreshAchievementDataList();
}

AchievementStatus GameAchievementPanelModel::StatusOf(GameAchievementName name) const {
    // Without a storage every achievement is locked; GetCounterValue follows the same rule.
    return _system ? UnlockManager::StatusOf(*_system, name) : AchievementStatus::Locked;
}

std::vector<AchievementData> GameAchievementPanelModel::BuildRows() const {
    std::vector<AchievementData> rows;
    rows.reserve(_table.size());
    for (const GameAchievementData& data : _table) rows.push_back({data, StatusOf(data.GameAchievementName)});
    return rows;
}

void GameAchievementPanelModel::RefreshAchievementDataList() {
    // A new vector each time, so whoever still holds the previous pointer keeps the old rows.
    _achievementDataList.SetValueAndForceNotify(std::make_shared<std::vector<AchievementData>>(BuildRows()));
}

void GameAchievementPanelModel::RestoreLastSelection() {
    if (!_state) return;
    const auto last = _state->SelectedGameAchievementName().Value();
    // A stored name with no row in the list is ignored.
    if (last && Find(*last)) SetSelectedAchievementName(last);
}

// Filters by the status at this moment. A row claimed under the Completed filter stays in the list
// as Claimed until the next call drops it.
void GameAchievementPanelModel::SortAchievementDataList(AchievementStatus status) {
    std::vector<AchievementData> rows = BuildRows();
    if (status != AchievementStatus::None)
        std::erase_if(rows, [status](const AchievementData& row) { return row.Status != status; });
    _achievementDataList.SetValueAndForceNotify(std::make_shared<std::vector<AchievementData>>(std::move(rows)));
    SetSelectedAchievementName(std::nullopt);
}

// Counts from the storage and the whole table, whatever the filter. Locked is the remainder: 20
// achievements with 3 waiting and 5 claimed leave 12.
int GameAchievementPanelModel::GetCounterValue(AchievementStatus status) const {
    if (!_system) return status == AchievementStatus::Locked ? GetTotalAchievementCount() : 0;
    const int unreceived = _system->GetUnreceivedRewardGameAchievementCount();
    const int received = _system->GetReceivedRewardGameAchievementCount();
    switch (status) {
        case AchievementStatus::Locked: return GetTotalAchievementCount() - unreceived - received;
        case AchievementStatus::Completed: return unreceived;
        case AchievementStatus::Claimed: return received;
        default: return 0;
    }
}

// Touches the shown row only; the storage must be changed separately, as ClaimRewards does first.
void GameAchievementPanelModel::UpdateAchievementStatus(GameAchievementName name, AchievementStatus status) {
    const AchievementList& list = _achievementDataList.Value();
    if (!list) return;
    for (AchievementData& row : *list)
        if (row.Data.GameAchievementName == name) {
            row.Status = status;
            return;
        }
}

// The pointer leads into the current vector, so do not keep it across a rebuild of the list. An
// achievement hidden by the filter gives null.
const AchievementData* GameAchievementPanelModel::Find(GameAchievementName name) const {
    const AchievementList& list = _achievementDataList.Value();
    if (!list) return nullptr;
    for (const AchievementData& row : *list)
        if (row.Data.GameAchievementName == name) return &row;
    return nullptr;
}

// Searches the whole table, not the filtered rows, so a hidden achievement can be selected too. An
// unknown name leaves the selection unchanged.
void GameAchievementPanelModel::SetSelectedAchievementName(std::optional<GameAchievementName> name) {
    if (!name) {
        _selectedAchievementData.SetValue(std::nullopt);
        return;
    }
    for (const GameAchievementData& data : _table)
        if (data.GameAchievementName == *name) {
            _selectedAchievementData.SetValue(data);
            return;
        }
}

std::optional<GameAchievementName> GameAchievementPanelModel::SelectedAchievementName() const {
    const auto& data = _selectedAchievementData.Value();
    return data ? std::optional(data->GameAchievementName) : std::nullopt;
}

void GameAchievementPanelModel::Dispose() {
    // The link to the state store goes first, so nothing done to the properties afterwards is
    // recorded there. The destructor calls this method again after an explicit call.
    _disposable.Dispose();
    _selectedAchievementData.Dispose();
    _achievementDataList.Dispose();
}

bool GameAchievementPanelModel::ClaimRewards(GameAchievementName name) {
    const AchievementData* row = Find(name);
    // Only a reached achievement whose rewards are still waiting can be claimed.
    if (!row || !_system || UnlockManager::StatusOf(*_system, name) != AchievementStatus::Completed) return false;
    // Copied, so the record stays valid even if the list is replaced while the rewards are being
    // granted.
    const GameAchievementData data = row->Data;
    ProcessAchievementRewards(data);
    UpdateAchievementStatus(name, AchievementStatus::Claimed);
    return true;
}

void GameAchievementPanelModel::ProcessAchievementRewards(const GameAchievementData& data) {
    // Checked here as well because this method can be called directly; a second call for the same
    // achievement grants nothing.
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
            // The text must match exactly; any other value unlocks nothing.
            if (reward.Value == "Early") _system->UnlockAdviceEventEarly();
            if (reward.Value == "Late") _system->UnlockAdviceEventLate();
            break;
        case C::StreamingPolicyUnlock:
            // The value names the policy, and a name that is not found unlocks nothing.
            if (auto policy = EnumTraits<StreamingPolicy>::Index().FindValue(reward.Value, false); policy && _system)
                _system->UnlockStreamingPolicy(static_cast<StreamingPolicy>(*policy));
            break;
        case C::Item_Money:
        case C::Item_Mental:
        case C::Item_Power:
        case C::Item_Fans: {
            const int amount = AmountOf(reward.Value);
            // Zero, negative and unreadable amounts are dropped, so a reward cannot take items
            // away.
            if (amount <= 0 || !_items) break;
            // The case labels admit four categories, so the last branch can only be Item_Fans.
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
            // One fill per added project: a value of "2" calls it twice.
            for (int i = 0; i < std::max(1, amount); ++i) _state->FillCommissionSlots();
            break;
        }
        default:
            break;
    }
}

}  // namespace game
