/*
 * Turns changes in the item, system and ranking storages into story notices, achievement records
 * and next-objective events. The constructor derives one unlock condition for each episode after
 * the first, then subscribes to the storages, and from there each change runs its check. Story
 * checks weigh the fan count, the previous episode and a typed extra condition; achievement checks
 * compare a value with fixed tables and meet in TryUnlockAchievement, which passes over those
 * already recorded. The query methods recompute their answers from the same conditions and
 * storages.
 */
#include "Manager/UnlockManager.h"

#include <algorithm>
#include <set>

#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeManager.h"
#include "Manager/NoticeText.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Storage/SystemStorage.h"

namespace game {

using platform::Unit;

// Highest first, because CalculateRank returns the first entry whose minimum is reached: 750 fails
// S (900) and matches A (700).
const std::array<std::pair<StreamingRank, int>, 6> UnlockManager::RankThresholds{{
    {StreamingRank::S, 900},
    {StreamingRank::A, 700},
    {StreamingRank::B, 500},
    {StreamingRank::C, 300},
    {StreamingRank::D, 100},
    {StreamingRank::E, 0},
}};

// Enum number of the first of five consecutive achievements per status; the position in RankOrder
// is added to it. Talk at rank B is 25 + 2 = 27.
const std::array<std::pair<StreamStatus, int>, 4> UnlockManager::StatusAchievementBaseIndex{{
    {StreamStatus::Status_Planning, 20},
    {StreamStatus::Status_Talk, 25},
    {StreamStatus::Status_Voice, 30},
    {StreamStatus::Status_Gameplay, 35},
}};

// Positions are offsets into a status's block of achievements, so the order must follow the enum.
// E is left out because it earns nothing.
const std::array<StreamingRank, 5> UnlockManager::RankOrder{StreamingRank::D, StreamingRank::C, StreamingRank::B,
                                                            StreamingRank::A, StreamingRank::S};

namespace {
// Lets the tables below count from 1 while the enum counts from 0: A(41) is enum value 40, right
// after the last status achievement, 35 + 4 = 39.
constexpr GameAchievementName A(int number) { return static_cast<GameAchievementName>(number - 1); }
}  // namespace

// Thresholds are lower bounds, and one count may reach several: 5 completed commissions match the
// entries for 1, 3 and 5.
const std::array<UnlockManager::CountCondition, 5> UnlockManager::CommissionCountAchievements{
    {{A(41), 1}, {A(42), 3}, {A(43), 5}, {A(44), 10}, {A(45), 20}}};
const std::array<UnlockManager::CountCondition, 5> UnlockManager::StreamingCountAchievements{
    {{A(47), 1}, {A(48), 3}, {A(49), 5}, {A(50), 10}, {A(51), 20}}};
const std::array<UnlockManager::CountCondition, 5> UnlockManager::EquipmentCountAchievements{
    {{A(53), 1}, {A(54), 3}, {A(55), 5}, {A(56), 10}, {A(57), 20}}};
// Thresholds here are upper bounds, since a smaller rank is better: rank 7 matches only the entry
// for 10, rank 1 matches both.
const std::array<UnlockManager::CountCondition, 2> UnlockManager::RankingAchievements{{{A(59), 10}, {A(60), 1}}};

UnlockManager::UnlockManager(std::shared_ptr<ItemStorage> itemStorage, std::shared_ptr<SystemStorage> systemStorage,
                             std::shared_ptr<StreamerRankingStorage> streamerRankingStorage,
                             std::map<GameAchievementName, std::string> achievementNameKeyMap,
                             OrderedDictionary<StoryEpisodeKey, StoryData> storyDataDictionary)
    : _itemStorage(std::move(itemStorage)),
      _systemStorage(std::move(systemStorage)),
      _streamerRankingStorage(std::move(streamerRankingStorage)),
      _achievementNameKeyMap(std::move(achievementNameKeyMap)),
      _storyDataDictionary(std::move(storyDataDictionary)) {
    BuildStoryUnlockConditions(_storyDataDictionary);
    // A slot saved before the ranking knew the fan count starts in line with the fan item.
    if (_streamerRankingStorage && _itemStorage) {
        _streamerRankingStorage->UpdatePlayerFanCount(_itemStorage->GetItemCountRP(ItemName::Item_Fans).Value());
    }
    // Comes last, so a source that emits during Subscribe already finds the conditions and the fan
    // count in place.
    BindEvents();
}

// Both the owner and the destructor may call this; only the first call acts. The flag goes up
// before the stream completes, so a check set off by a listener during the shutdown returns at
// once.
void UnlockManager::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _notifyNextObjective.OnCompleted();
    _disposables.Dispose();
}

// Chains the episodes by Num: each requires its predecessor, while the fan count and second
// condition come from its own row. Rows numbered 1, 2 and 3 give two entries, 2 requiring 1 and 3
// requiring 2.
void UnlockManager::BuildStoryUnlockConditions(const OrderedDictionary<StoryEpisodeKey, StoryData>& stories) {
    std::vector<const StoryData*> ordered;
    for (const auto& entry : stories) ordered.push_back(&entry.second);
    // Stable, so rows with an equal Num keep their dictionary order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const StoryData* a, const StoryData* b) { return a->Num < b->Num; });
    // Starts at 1 since the first episode has no predecessor. Find answers null for it, and the
    // queries then treat it as unlocked.
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        StoryUnlockCondition condition;
        condition.requiredKey = ordered[i - 1]->StoryEpisodeKey;
        condition.fanCount = ordered[i]->RequiredFans;
        condition.condition2Type = ordered[i]->Condition2Type;
        condition.condition2Param = ordered[i]->Condition2Param;
        _storyUnlockConditions.emplace_back(ordered[i]->StoryEpisodeKey, std::move(condition));
    }
}

const UnlockManager::StoryUnlockCondition* UnlockManager::Find(StoryEpisodeKey key) const {
    for (const auto& [episode, condition] : _storyUnlockConditions)
        if (episode == key) return &condition;
    return nullptr;
}

// Counts as 0 without an item storage, so an episode that asks for fans stays locked.
int UnlockManager::FanCount() const {
    return _itemStorage ? _itemStorage->GetItemCountRP(ItemName::Item_Fans).Value() : 0;
}

void UnlockManager::BindEvents() {
    // The Bind methods below use the system storage unchecked, so this guard must stay ahead of
    // them.
    if (!_systemStorage) return;
    BindStoryUnlock();
    BindStoryAchievements();
    BindStatusRankAchievements();
    BindCountAchievements();
    BindRankingAchievements();
}

// Merges the changes that can turn a condition true, so one subscription serves them all. A new
// condition type needs its own source here, or its episode would be announced only when some other
// source fires.
void UnlockManager::BindStoryUnlock() {
    SystemStorage& system = *_systemStorage;
    std::vector<platform::Observable<Unit>> sources;
    if (_itemStorage) sources.push_back(_itemStorage->GetItemCountRP(ItemName::Item_Fans).AsObservable().AsUnitObservable());
    sources.push_back(system.LatestReadStoryNameRP().ObserveAdd().AsUnitObservable());
    sources.push_back(system.ClearedCommissionNamesRP().ObserveAdd().AsUnitObservable());
    sources.push_back(system.ActivatedEquipmentSkillsRP().ObserveAdd().AsUnitObservable());
    sources.push_back(system.PerformedEquipmentActionsRP().ObserveAdd().AsUnitObservable());
    sources.push_back(system.UsedStreamingPoliciesRP().ObserveAdd().AsUnitObservable());
    // Only the switch to true matters: losing the trend flag cannot fulfil a condition.
    sources.push_back(system.HasStreamedWithTrendStyle().AsObservable().Where([](const bool& on) { return on; }).AsUnitObservable());
    sources.push_back(system.StreamingArchiveAdded());
    platform::Observable<Unit>::Merge(std::move(sources)).Subscribe([this](Unit) { CheckStoryUnlock(); }).AddTo(_disposables);
    // A newly read episode always moves the objective, also past the last one, where no check
    // above concerns it any more.
    system.LatestReadStoryNameRP().ObserveAdd().Subscribe([this](const auto&) { _notifyNextObjective.OnNext(Unit{}); }).AddTo(_disposables);
}

// Walks the conditions and announces each episode that now qualifies, several in one pass if need
// be. Episodes already read or marked as noticed are skipped, which keeps later changes from
// repeating the notice.
void UnlockManager::CheckStoryUnlock() {
    if (!_systemStorage || _disposed) return;
    SystemStorage& system = *_systemStorage;
    const std::vector<StoryEpisodeKey>& read = system.ReadStoryEpisodeKeyList();
    // A copy, so the tests in the loop rest on one fixed set while the loop writes to the storage.
    const std::set<StoryEpisodeKey> readSet(read.begin(), read.end());
    StoryEpisodeKey lastMain = StoryEpisodeKey::None;
    // Ends on the last main episode in list order, not the highest numbered one.
    for (StoryEpisodeKey key : read)
        if (IsMainStoryEpisode(key)) lastMain = key;
    const int fans = FanCount();
    for (const auto& [episode, condition] : _storyUnlockConditions) {
        if (readSet.contains(episode) || system.IsNoticeUnlockedStoryName(episode)) continue;
        // Fires even while the episode stays locked: it follows the last main one read, so the
        // change that led here may have moved its progress.
        if (lastMain != StoryEpisodeKey::None && condition.requiredKey == lastMain) _notifyNextObjective.OnNext(Unit{});
        const bool met = fans >= condition.fanCount && readSet.contains(condition.requiredKey) &&
                         CheckCondition2(condition.condition2Type, condition.condition2Param);
        if (!met) continue;
        NoticeStoryMessage();
        // Recorded before the event goes out, so a listener reacting to it finds the storage up to
        // date.
        system.SetRecentlyUnlockedStoryName(episode);
        _notifyNextObjective.OnNext(Unit{});
    }
}

// Types without a case, None among them, count as met; such an episode depends on fans and
// predecessor alone.
bool UnlockManager::CheckCondition2(StoryUnlockCondition2Type type, const std::string& param) const {
    if (!_systemStorage) return true;
    const SystemStorage& system = *_systemStorage;
    switch (type) {
        case StoryUnlockCondition2Type::CommissionClear:
            return system.HasClearedCommission(param);
        case StoryUnlockCondition2Type::EquipmentSkill:
            return system.HasActivatedEquipmentSkill(param);
        case StoryUnlockCondition2Type::EquipmentAction:
            return CheckEquipmentActionCondition(param);
        case StoryUnlockCondition2Type::StreamWithPolicy:
            return system.HasUsedStreamingPolicy(param);
        case StoryUnlockCondition2Type::StreamingResultRank:
            return CheckStreamingResultRankCondition(param);
        case StoryUnlockCondition2Type::StreamWithTrend:
            return system.HasStreamedWithTrendStyle().Value();
        default:
            return true;
    }
}

// "Bed" and "Desk" each stand for three buildings, and an action recorded for one of them is
// enough: Building_CyberBed satisfies "Bed". Any other parameter is looked up as written.
bool UnlockManager::CheckEquipmentActionCondition(const std::string& param) const {
    static const std::array<const char*, 3> Beds{"Building_SimpleFuton", "Building_CyberBed", "Building_LuxuryBed"};
    static const std::array<const char*, 3> Desks{"Building_SimpleDesk", "Building_CyberDesk", "Building_LuxuryDesk"};
    const SystemStorage& system = *_systemStorage;
    const std::array<const char*, 3>* group = param == "Bed" ? &Beds : (param == "Desk" ? &Desks : nullptr);
    if (!group) return system.HasPerformedEquipmentAction(param);
    return std::any_of(group->begin(), group->end(), [&](const char* name) { return system.HasPerformedEquipmentAction(name); });
}

// One archived stream is enough. Ranks are compared by enum number, so the result depends on the
// order of StreamingRank's values; an unknown rank name is never met.
bool UnlockManager::CheckStreamingResultRankCondition(const std::string& rankParam) const {
    const auto value = EnumTraits<StreamingRank>::Index().FindValue(rankParam, false);
    if (!value) return false;
    const auto& archives = _systemStorage->GetStreamingArchives();
    return std::any_of(archives.begin(), archives.end(), [&](const StreamingArchiveStorageData& archive) {
        return static_cast<int>(archive.Rank()) >= *value;
    });
}

// Tests the same three conditions as CheckStoryUnlock, but asks the storage directly instead of a
// copied set.
bool UnlockManager::IsMet(const StoryUnlockCondition& condition) const {
    return FanCount() >= condition.fanCount && _systemStorage && _systemStorage->IsReadStoryName(condition.requiredKey) &&
           CheckCondition2(condition.condition2Type, condition.condition2Param);
}

// Without a NoticeManager the message is dropped, yet CheckStoryUnlock goes on to record the
// episode.
void UnlockManager::NoticeStoryMessage() {
    if (NoticeManager* notices = NoticeManager::Instance())
        notices->Show(LocalizationHelper::GetString("StringUITable", StoryUnlockNoticeKey), NoticeType::StoryUnlock,
                      NoticeSeconds);
}

// A read episode stays unlocked even if its conditions no longer hold, for instance after a drop
// in fans. Unread ones are evaluated afresh on each call, and a key with no entry is open.
bool UnlockManager::IsUnlockedStory(StoryEpisodeKey key) const {
    if (_systemStorage && _systemStorage->IsReadStoryName(key)) return true;
    const StoryUnlockCondition* condition = Find(key);
    if (!condition) return true;
    return IsMet(*condition);
}

bool UnlockManager::IsCondition1Met(StoryEpisodeKey key) const {
    const StoryUnlockCondition* condition = Find(key);
    return !condition || FanCount() >= condition->fanCount;
}

bool UnlockManager::IsCondition2Met(StoryEpisodeKey key) const {
    const StoryUnlockCondition* condition = Find(key);
    return !condition || CheckCondition2(condition->condition2Type, condition->condition2Param);
}

// Condition 3 is that the predecessor has been read. Without a system storage it fails, whereas
// condition 2 then passes.
bool UnlockManager::IsCondition3Met(StoryEpisodeKey key) const {
    const StoryUnlockCondition* condition = Find(key);
    return !condition || (_systemStorage && _systemStorage->IsReadStoryName(condition->requiredKey));
}

int UnlockManager::GetStoryCondition(StoryEpisodeKey key) const {
    const StoryUnlockCondition* condition = Find(key);
    return condition ? condition->fanCount : 0;
}

StoryUnlockCondition2Type UnlockManager::GetStoryCondition2Type(StoryEpisodeKey key) const {
    const StoryUnlockCondition* condition = Find(key);
    return condition ? condition->condition2Type : StoryUnlockCondition2Type::None;
}

std::string UnlockManager::GetStoryCondition2Param(StoryEpisodeKey key) const {
    const StoryUnlockCondition* condition = Find(key);
    return condition ? condition->condition2Param : std::string();
}

// Finds the episode that requires the last main one read, whether or not its conditions are met
// yet. With no main episode read the answer is Ep01; with no successor it is None.
StoryEpisodeKey UnlockManager::GetNextEpisodeKey() const {
    StoryEpisodeKey lastMain = StoryEpisodeKey::None;
    if (_systemStorage)
        for (StoryEpisodeKey key : _systemStorage->ReadStoryEpisodeKeyList())
            if (IsMainStoryEpisode(key)) lastMain = key;
    if (lastMain == StoryEpisodeKey::None) return StoryEpisodeKey::Ep01;
    for (const auto& [episode, condition] : _storyUnlockConditions)
        if (condition.requiredKey == lastMain) return episode;
    return StoryEpisodeKey::None;
}

StreamingRank UnlockManager::CalculateRank(int value) {
    for (const auto& [rank, minValue] : RankThresholds)
        if (value >= minValue) return rank;
    // Reached only by negative values, as E's minimum is 0.
    return StreamingRank::E;
}

// The reward mark is consulted only once the achievement is cleared, so an uncleared one is Locked
// whatever that mark says.
AchievementStatus UnlockManager::StatusOf(const SystemStorage& system, GameAchievementName name) {
    if (!system.IsClearedGameAchievement(name)) return AchievementStatus::Locked;
    return system.IsReceivedRewardGameAchievement(name) ? AchievementStatus::Claimed : AchievementStatus::Completed;
}

// ---- achievements ----

void UnlockManager::BindStoryAchievements() {
    // Episode numbers 0 to 19 double as the enum numbers of their achievements: episode value 4
    // unlocks achievement value 4. Later episodes have none here.
    _systemStorage->LatestReadStoryNameRP()
        .ObserveAdd()
        .Subscribe([this](const platform::CollectionAddEvent<StoryEpisodeKey>& added) {
            const int value = static_cast<int>(added.Value);
            if (value >= 0 && value <= 19) TryUnlockAchievement(static_cast<GameAchievementName>(value));
        })
        .AddTo(_disposables);
}

void UnlockManager::BindStatusRankAchievements() {
    if (!_itemStorage) return;
    for (const auto& [status, first] : StatusAchievementBaseIndex) {
        const StreamStatus s = status;
        _itemStorage->GetTotalStatusObservable(s)
            .Subscribe([this, s](int total) {
                // Zero or less runs neither check; the lowest status achievement needs 100 anyway.
                if (total <= 0) return;
                CheckStatusRankAchievements(s, total);
                CheckStoryUnlock();
            })
            .AddTo(_disposables);
    }
}

// Each count is compared whole with its table, not by its latest step, so a value that jumps past
// a threshold still earns it.
void UnlockManager::BindCountAchievements() {
    SystemStorage& system = *_systemStorage;
    system.CompletedCommissionCount()
        .Subscribe([this](int count) { CheckCountAchievements(count, CommissionCountAchievements); })
        .AddTo(_disposables);
    system.HasAchievedCommissionBonus()
        .Subscribe([this](bool on) {
            if (on) TryUnlockAchievement(A(46));
        })
        .AddTo(_disposables);
    system.CompletedStreamingCount()
        .Subscribe([this](int count) { CheckCountAchievements(count, StreamingCountAchievements); })
        .AddTo(_disposables);
    system.HasStreamedInTrendCategory()
        .Subscribe([this](bool on) {
            if (on) TryUnlockAchievement(A(52));
        })
        .AddTo(_disposables);
    system.PlacedEquipmentTypeCount()
        .Subscribe([this](int count) { CheckCountAchievements(count, EquipmentCountAchievements); })
        .AddTo(_disposables);
    system.CompletedEquipmentActionCount()
        .Subscribe([this](int count) {
            // Ten or more.
            if (count > 9) TryUnlockAchievement(A(58));
        })
        .AddTo(_disposables);
}

void UnlockManager::BindRankingAchievements() {
    if (!_streamerRankingStorage) return;
    _streamerRankingStorage->PlayerRank()
        .Subscribe([this](int rank) {
            // A rank of 0 or below would satisfy every upper bound in the table, so it must not
            // reach the check.
            if (rank > 0) CheckRankingAchievements(rank);
        })
        .AddTo(_disposables);
}

// Offers every rank up to the one reached: a Talk total of 520 passes 100, 300 and 500, so
// achievements 25, 26 and 27 are tried.
void UnlockManager::CheckStatusRankAchievements(StreamStatus status, int totalValue) {
    int first = -1;
    for (const auto& [s, base] : StatusAchievementBaseIndex)
        if (s == status) first = base;
    if (first < 0) return;
    for (std::size_t i = 0; i < RankOrder.size(); ++i) {
        // The result is used without an end check, so each rank in RankOrder must have an entry in
        // RankThresholds.
        const int minValue = std::find_if(RankThresholds.begin(), RankThresholds.end(), [&](const auto& pair) {
                                 return pair.first == RankOrder[i];
                             })->second;
        if (totalValue >= minValue) TryUnlockAchievement(static_cast<GameAchievementName>(first + static_cast<int>(i)));
    }
}

// The definition can stay in this source file because only members defined here call it.
template <std::size_t N>
void UnlockManager::CheckCountAchievements(int count, const std::array<CountCondition, N>& conditions) {
    for (const CountCondition& condition : conditions)
        if (count >= condition.threshold) TryUnlockAchievement(condition.name);
}

void UnlockManager::CheckRankingAchievements(int rank) {
    for (const CountCondition& condition : RankingAchievements)
        if (rank <= condition.threshold) TryUnlockAchievement(condition.name);
}

// The gate for every achievement: checks may offer the same one repeatedly, and the cleared record
// filters it out. The record is written even when no notice could be shown.
void UnlockManager::TryUnlockAchievement(GameAchievementName name) {
    if (!_systemStorage || _disposed || _systemStorage->IsClearedGameAchievement(name)) return;
    NoticeAchievementMessage(name);
    _systemStorage->AddClearedGameAchievement(name);
    // No store platform is attached to this game: nothing is forwarded.
}

void UnlockManager::NoticeAchievementMessage(GameAchievementName name) {
    const auto it = _achievementNameKeyMap.find(name);
    if (it == _achievementNameKeyMap.end()) return;
    const std::string title = LocalizationHelper::GetString("StringGameAchievementTitleTable", it->second);
    // If the text has no "{0}", its first XXX is filled: with the title T, the key text itself
    // becomes 【T】, a line break, then を達成しました.
    const std::string text = FillPlaceholder(LocalizationHelper::GetString("StringUITable", AchievementNoticeKey),
                                             "【" + title + "】\n");
    if (NoticeManager* notices = NoticeManager::Instance()) notices->Show(text, NoticeType::Achievement, NoticeSeconds);
}

}  // namespace game
