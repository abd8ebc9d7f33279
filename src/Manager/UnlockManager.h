/*
 * Declares the watcher that decides which story episodes and achievements have been earned, with
 * the tables it decides by. Conditions are built once at construction and only read afterwards;
 * the queries combine them with the current state of the storages. Observers learn of progress
 * through a single next-objective stream, which completes on Dispose. The object shares ownership
 * of the storages, while its subscriptions point back at it, so they must end before it does.
 */
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/StoryData.h"
#include "Repository/Stores/IGameWatcher.h"

namespace game {

class ItemStorage;
class StreamerRankingStorage;
class SystemStorage;


// Watches the running game for story unlocks and achievements. One per started or loaded game;
// the save data store makes it (through the installed watcher factory) and disposes the previous one
// first. Every check runs inside the storage change that triggers it; its notices only queue.
class UnlockManager : public IGameWatcher {
public:
    // All three parts must hold: the required episode read, the fan count reached and the second
    // condition met. The defaults ask for no fans and no second condition.
    struct StoryUnlockCondition {
        StoryEpisodeKey requiredKey = StoryEpisodeKey::None;
        int fanCount = 0;
        StoryUnlockCondition2Type condition2Type = StoryUnlockCondition2Type::None;
        std::string condition2Param;
    };
    // How the threshold is read depends on the check: a minimum for counts, a maximum for the
    // ranking.
    struct CountCondition {
        GameAchievementName name;
        int threshold;
    };

    // The Japanese text is itself the lookup key in StringUITable, so rewording it here changes
    // which entry is found.
    static constexpr const char* StoryUnlockNoticeKey = "新しいシナリオが解放されました";
    // XXX marks where the bracketed title goes if the text found has no "{0}".
    static constexpr const char* AchievementNoticeKey = "XXXを達成しました";
    static constexpr float NoticeSeconds = 3.0f;
    static const std::array<std::pair<StreamingRank, int>, 6> RankThresholds;
    static const std::array<std::pair<StreamStatus, int>, 4> StatusAchievementBaseIndex;
    static const std::array<StreamingRank, 5> RankOrder;
    static const std::array<CountCondition, 5> CommissionCountAchievements;
    static const std::array<CountCondition, 5> StreamingCountAchievements;
    static const std::array<CountCondition, 5> EquipmentCountAchievements;
    static const std::array<CountCondition, 2> RankingAchievements;

    // The ranking storage may be absent; whatever needs it is then skipped.
    UnlockManager(std::shared_ptr<ItemStorage> itemStorage, std::shared_ptr<SystemStorage> systemStorage,
                  std::shared_ptr<StreamerRankingStorage> streamerRankingStorage,
                  std::map<GameAchievementName, std::string> achievementNameKeyMap,
                  OrderedDictionary<StoryEpisodeKey, StoryData> storyDataDictionary);
    // Disposing here too keeps a storage change from calling into a destroyed object when the
    // owner did not dispose it first.
    ~UnlockManager() override { Dispose(); }
    // Not copyable, because the subscriptions hold a pointer to this very object.
    UnlockManager(const UnlockManager&) = delete;
    UnlockManager& operator=(const UnlockManager&) = delete;

    // Each event: the next objective may have changed.
    platform::Observable<platform::Unit> NotifyNextObjectiveObservable() const {
        return _notifyNextObjective.AsObservable();
    }
    const std::map<GameAchievementName, std::string>& AchievementNameKeyMap() const { return _achievementNameKeyMap; }
    const OrderedDictionary<StoryEpisodeKey, StoryData>& StoryDataDictionary() const { return _storyDataDictionary; }
    bool IsDisposed() const { return _disposed; }

    bool IsUnlockedStory(StoryEpisodeKey key) const;
    bool IsCondition1Met(StoryEpisodeKey key) const;
    bool IsCondition2Met(StoryEpisodeKey key) const;
    bool IsCondition3Met(StoryEpisodeKey key) const;
    // Every stored condition names a predecessor, so having an entry is the same as having
    // condition 3.
    bool HasCondition3(StoryEpisodeKey key) const { return Find(key) != nullptr; }
    // The fans asked for, or 0 for an episode with no entry.
    int GetStoryCondition(StoryEpisodeKey key) const;
    StoryUnlockCondition2Type GetStoryCondition2Type(StoryEpisodeKey key) const;
    std::string GetStoryCondition2Param(StoryEpisodeKey key) const;
    StoryEpisodeKey GetNextEpisodeKey() const;
    static StreamingRank CalculateRank(int value);
    // Relies on the enum's numbering: 24 is still a main episode, 25 is not.
    static bool IsMainStoryEpisode(StoryEpisodeKey key) { return static_cast<int>(key) < 25; }
    // The panel's view of one achievement's saved record.
    static AchievementStatus StatusOf(const SystemStorage& system, GameAchievementName name);

    // Ends the next-objective stream and every subscription.
    void Dispose() override;

private:
    // Null for an episode with no entry. The pointer leads into the vector, which is filled only
    // during construction and so does not move afterwards.
    const StoryUnlockCondition* Find(StoryEpisodeKey key) const;
    void BuildStoryUnlockConditions(const OrderedDictionary<StoryEpisodeKey, StoryData>& stories);
    void BindEvents();
    void BindStoryUnlock();
    void BindStoryAchievements();
    void BindStatusRankAchievements();
    void BindCountAchievements();
    void BindRankingAchievements();
    void CheckStoryUnlock();
    bool CheckCondition2(StoryUnlockCondition2Type type, const std::string& param) const;
    bool CheckEquipmentActionCondition(const std::string& param) const;
    bool CheckStreamingResultRankCondition(const std::string& rankParam) const;
    bool IsMet(const StoryUnlockCondition& condition) const;
    int FanCount() const;
    void NoticeStoryMessage();
    void CheckStatusRankAchievements(StreamStatus status, int totalValue);
    template <std::size_t N>
    void CheckCountAchievements(int count, const std::array<CountCondition, N>& conditions);
    void CheckRankingAchievements(int rank);
    void TryUnlockAchievement(GameAchievementName name);
    void NoticeAchievementMessage(GameAchievementName name);

    // This one and the system storage may be null as well: the fan count then reads 0, or
    // BindEvents subscribes to nothing.
    std::shared_ptr<ItemStorage> _itemStorage;
    std::shared_ptr<SystemStorage> _systemStorage;
    std::shared_ptr<StreamerRankingStorage> _streamerRankingStorage;
    std::map<GameAchievementName, std::string> _achievementNameKeyMap;
    OrderedDictionary<StoryEpisodeKey, StoryData> _storyDataDictionary;
    // In ascending Num order of their episodes.
    std::vector<std::pair<StoryEpisodeKey, StoryUnlockCondition>> _storyUnlockConditions;
    platform::Subject<platform::Unit> _notifyNextObjective;
    // Collects the subscriptions made by the Bind methods, so that Dispose ends them together.
    platform::CompositeDisposable _disposables;
    // Once set, the story check and TryUnlockAchievement return early, even for a change still
    // being delivered.
    bool _disposed = false;
};

}  // namespace game
