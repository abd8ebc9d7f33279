/*
 * Keeps each progress value as a plain field for saving and mirrors many of them in reactive
 * members for observers. Plain getters read the field and twin getters read the mirror, so a
 * change has to reach both or the two answers differ. The twins start at neutral values and are
 * not part of the save, so Initialize has to run once the fields are filled, whether by a
 * constructor or by ReadJson. The trend category has no saved field at all and is drawn afresh
 * there. Some values, such as the camera views and the tutorial progress, have no twin to announce
 * a change.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/ReactiveCollection.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/StreamingCategoryData.h"
#include "Repository/Storage/ClearedGameAchievement.h"
#include "Repository/Storage/SaveJson.h"
#include "Repository/Storage/StreamingArchiveStorageData.h"

namespace game {

// The progress record of one save slot: calendar, clear flags, camera views, story and achievement
// bookkeeping, unlocks, counters and name lists for the unlock conditions, the stream archive,
// tutorial progress and the protagonist's saved action state. Most fields have a reactive twin.
class SystemStorage {
public:
    // Bundles both parts of a view so that one call returns them together. A default-constructed
    // state has size 0, unlike the stored views, which start at 2.5 for the world and 5 for the
    // office.
    struct CameraState {
        platform::Vector3 Position;
        float Size = 0.0f;
    };

    // Draws a whole number in [minInclusive, maxExclusive); the trend draw goes through it.
    using RandomRange = std::function<int(int minInclusive, int maxExclusive)>;
    // Replaces the random source (nullptr restores the process default).
    static void SetRandomRange(RandomRange range);

    static constexpr platform::Vector3 DefaultWorldCameraPosition{8.8f, 7.0f, -10.0f};
    static constexpr platform::Vector3 DefaultOfficeCameraPosition{0.0f, 0.0f, -10.0f};
    // Upper end of the levels UnlockOfficeArea takes. With 2 stored, 3 and 4 are accepted, while
    // 1, 2 and 5 leave the record as it is.
    static constexpr int MaxOfficeAreaLevel = 4;
    // How far from the origin a saved camera may read; every map lies well inside.
    static constexpr float MaxCameraCoordinate = 100000.0f;

    // The empty record the save reader fills (the new-game values, no master data consulted).
    SystemStorage();
    // World comes before office in both the position pair and the size pair. The compiler cannot
    // catch a swap, as the paired parameters share a type. For the lists, std::nullopt and an
    // empty vector are different inputs: the first means no list was given, the second a list with
    // no entries.
    SystemStorage(int dateCount, bool isStoryClear, bool isGameClear,
                  std::optional<platform::Vector3> worldCameraPosition,
                  std::optional<platform::Vector3> officeCameraPosition, float worldCameraSize,
                  float officeCameraSize, std::optional<std::vector<StoryEpisodeKey>> readStoryEpisodeKeyList,
                  std::optional<std::vector<ClearedGameAchievement>> clearedGameAchievementList,
                  int yearEndAchievementCount, std::optional<std::vector<StreamingCategory>> unlockedStreamingCategory);

    // Deleting the copy also keeps the compiler from supplying a move, so a record stays at one
    // address for life and has to be passed by reference or pointer. The references handed out by
    // the getters below rely on that.
    SystemStorage(const SystemStorage&) = delete;
    SystemStorage& operator=(const SystemStorage&) = delete;

    // Rebuilds the twins from the fields and draws the trend category.
    void Initialize();

    // ---- reactive twins ----
    platform::ReadOnlyReactiveProperty<int> CurrentDateCount() const { return _currentDateCountRP; }
    platform::ReadOnlyReactiveProperty<bool> IsStoryClear() const { return _isStoryClearRP; }
    platform::ReadOnlyReactiveProperty<bool> IsGameClear() const { return _isGameClearRP; }
    // Callers get a reference to the collection itself, not to the unique_ptr that owns it, so
    // replacing the object behind the pointer would leave them with a dangling reference.
    const platform::ReactiveCollection<StoryEpisodeKey>& LatestReadStoryNameRP() const { return *_latestReadStoryNameRP; }
    platform::ReadOnlyReactiveProperty<bool> HasUnreadStory() const { return _hasUnreadStoryRP; }
    platform::ReadOnlyReactiveProperty<int> UnreceivedRewardGameAchievementCount() const { return _unreceivedRewardCountRP; }
    // Reads None until a category has been drawn. The value lives only in this twin, so a loaded
    // game does not get back the trend it was saved with, except by chance.
    platform::ReadOnlyReactiveProperty<StreamingCategory> TrendCategoryRP() const { return _trendCategoryRP; }
    platform::ReadOnlyReactiveProperty<int> UnlockedOfficeAreaLevel() const { return _unlockedOfficeAreaLevelRP; }
    platform::ReadOnlyReactiveProperty<int> CompletedCommissionCount() const { return _completedCommissionCountRP; }
    platform::ReadOnlyReactiveProperty<int> CompletedStreamingCount() const { return _completedStreamingCountRP; }
    platform::ReadOnlyReactiveProperty<int> CompletedEquipmentActionCount() const { return _completedEquipmentActionCountRP; }
    platform::ReadOnlyReactiveProperty<bool> HasAchievedCommissionBonus() const { return _hasAchievedCommissionBonusRP; }
    platform::ReadOnlyReactiveProperty<bool> HasStreamedInTrendCategory() const { return _hasStreamedInTrendCategoryRP; }
    platform::ReadOnlyReactiveProperty<bool> HasStreamedWithTrendStyle() const { return _hasStreamedWithTrendStyleRP; }
    platform::ReadOnlyReactiveProperty<int> PlacedEquipmentTypeCount() const { return _placedEquipmentTypeCountRP; }
    const platform::ReactiveCollection<std::string>& ClearedCommissionNamesRP() const { return *_clearedCommissionNamesRP; }
    const platform::ReactiveCollection<std::string>& ActivatedEquipmentSkillsRP() const { return *_activatedEquipmentSkillsRP; }
    const platform::ReactiveCollection<std::string>& PerformedEquipmentActionsRP() const { return *_performedEquipmentActionsRP; }
    const platform::ReactiveCollection<std::string>& UsedStreamingPoliciesRP() const { return *_usedStreamingPoliciesRP; }
    platform::ReadOnlyReactiveProperty<bool> IsAdviceEventEarlyUnlocked() const { return _isAdviceEventEarlyUnlockedRP; }
    platform::ReadOnlyReactiveProperty<bool> IsAdviceEventLateUnlocked() const { return _isAdviceEventLateUnlockedRP; }
    // The event carries only a Unit, so a listener has to look the new archive up through
    // GetStreamingArchives.
    platform::Observable<platform::Unit> StreamingArchiveAdded() const { return _streamingArchiveAdded->AsObservable(); }

    // ---- plain accessors ----
    platform::Vector3 WorldCameraPosition() const { return _worldCameraPosition; }
    float WorldCameraSize() const { return _worldCameraSize; }
    platform::Vector3 OfficeCameraPosition() const { return _officeCameraPosition; }
    float OfficeCameraSize() const { return _officeCameraSize; }
    CameraViewType CurrentFieldType() const { return _currentFieldType; }
    void SetCurrentFieldType(CameraViewType type) { _currentFieldType = type; }
    int RuviActionState() const { return _ruviActionState; }
    // Stores the number as given, with no range check and no event. The same goes for the resting
    // days below, where a negative count would be kept.
    void SetRuviActionState(int state) { _ruviActionState = state; }
    int RuviRestingDaysRemaining() const { return _ruviRestingDaysRemaining; }
    void SetRuviRestingDaysRemaining(int days) { _ruviRestingDaysRemaining = days; }
    bool RuviIsMentalBreakResting() const { return _ruviIsMentalBreakResting; }
    void SetRuviIsMentalBreakResting(bool flag) { _ruviIsMentalBreakResting = flag; }

    // ---- calendar and clear flags ----
    // Advances the day (its observers run first), then the running commission.
    void IncreaseDateCount();
    void SetDateCount(int dateCount);
    void SetStoryClear(bool value);
    void SetGameClear(bool value);

    // ---- cameras ----
    void SetCameraState(CameraViewType type, float x, float y, float z, float size);
    // Returns a copy, so editing the result leaves the stored view alone; SetCameraState is the
    // way to change it.
    CameraState GetCameraState(CameraViewType type) const;

    // ---- story episodes ----
    void AddReadStoryName(StoryEpisodeKey key);
    bool IsReadStoryName(StoryEpisodeKey key) const;
    void SetRecentlyUnlockedStoryName(StoryEpisodeKey key);
    bool IsNoticeUnlockedStoryName(StoryEpisodeKey key) const;
    // This is the live vector, not a snapshot. An append may reallocate it, so do not hold
    // iterators or element references across AddReadStoryName.
    const std::vector<StoryEpisodeKey>& ReadStoryEpisodeKeyList() const { return _readStoryEpisodeKeyList; }

    // ---- achievements ----
    void AddClearedGameAchievement(GameAchievementName name);
    void AddReceivedRewardGameAchievement(GameAchievementName name);
    bool IsClearedGameAchievement(GameAchievementName name) const;
    bool IsReceivedRewardGameAchievement(GameAchievementName name) const;
    int GetReceivedRewardGameAchievementCount() const;
    int GetUnreceivedRewardGameAchievementCount() const;
    // Whether a received achievement reward unlocks the equipment; an achievement the master data
    // lacks unlocks nothing.
    bool IsUnlockedBuilding(BuildingName building) const;
    // Gives write access to the entries themselves. An edit made this way does not update
    // _unreceivedRewardCountRP by itself, so observers of that count hear nothing.
    std::vector<ClearedGameAchievement>& GetClearedGameAchievementList() { return _clearedGameAchievementList; }
    const std::vector<ClearedGameAchievement>& GetClearedGameAchievementList() const { return _clearedGameAchievementList; }

    // ---- office area ----
    // Only a level from 1 to 4 above the stored one is taken.
    void UnlockOfficeArea(int level);
    int GetUnlockedOfficeAreaLevel() const { return _unlockedOfficeAreaLevel; }
    // Areas open in order, so one number stands for them all: with level 2 stored, areas 1 and 2
    // pass and 3 does not. Level 0 passes even in a new record.
    bool IsUnlockedOfficeArea(int level) const { return _unlockedOfficeAreaLevel >= level; }

    // ---- categories, trend, policies, advice ----
    void UnlockStreamingCategory(StreamingCategory category);
    bool IsUnlockedStreamingCategory(const StreamingCategoryData& data) const;
    const std::vector<StreamingCategory>& UnlockedStreamingCategories() const { return _unlockedStreamingCategory; }
    // A new trend category among the unlocked ones, another than the current one when possible.
    void SetTrendCategory();
    void UnlockStreamingPolicy(StreamingPolicy policy);
    bool IsStreamingPolicyUnlocked(StreamingPolicy policy) const;
    void UnlockAdviceEventEarly();
    void UnlockAdviceEventLate();

    // ---- progress records ----
    void IncrementCommissionCount();
    void IncrementStreamingCount();
    void IncrementEquipmentActionCount();
    void SetCommissionBonusAchieved();
    void SetStreamedInTrendCategory();
    void SetStreamedWithTrendStyle();
    void AddPlacedEquipmentType(BuildingName building);
    void AddClearedCommission(const std::string& name);
    void AddActivatedEquipmentSkill(const std::string& name);
    void AddPerformedEquipmentAction(const std::string& name);
    void AddUsedStreamingPolicy(const std::string& name);
    bool HasClearedCommission(const std::string& name) const;
    bool HasActivatedEquipmentSkill(const std::string& name) const;
    bool HasPerformedEquipmentAction(const std::string& name) const;
    bool HasUsedStreamingPolicy(const std::string& name) const;
    void AddStreamingArchive(StreamingArchiveStorageData archive);
    // Newest first.
    const std::vector<StreamingArchiveStorageData>& GetStreamingArchives() const { return _streamingArchives; }

    // ---- tutorials ----
    void SetTutorialProgress(const std::string& scenarioKey, int stepIndex);
    int GetTutorialProgress(const std::string& scenarioKey) const;
    bool IsTutorialInProgress(const std::string& scenarioKey) const;
    void AddCompletedTutorial(const std::string& scenarioKey);
    void ClearTutorialProgress(const std::string& scenarioKey);
    bool IsTutorialCompleted(const std::string& scenarioKey) const;
    bool HasShownAutoTutorial(const std::string& key) const;
    void AddShownAutoTutorial(const std::string& key);

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    static std::vector<StreamingCategory> DefaultUnlockedCategories();
    // Only works out the answer and returns it; observers hear of a change once the result is
    // written to _hasUnreadStoryRP.
    bool ComputeHasUnreadStory() const;
    // The list and the twin must be a matching pair, such as _clearedCommissionNames with
    // _clearedCommissionNamesRP. Being static, the helper sees only its arguments and cannot
    // notice a mismatch, and the types would accept any of the four name collections.
    static bool AppendOnce(std::vector<std::string>& list, platform::ReactiveCollection<std::string>& twin,
                           const std::string& name);

    // Saved fields, in the order of the save text.
    std::int32_t _currentDateCount = 0;
    bool _isStoryClear = false;
    bool _isGameClear = false;
    platform::Vector3 _worldCameraPosition = DefaultWorldCameraPosition;
    float _worldCameraSize = 2.5f;
    platform::Vector3 _officeCameraPosition = DefaultOfficeCameraPosition;
    float _officeCameraSize = 5.0f;
    CameraViewType _currentFieldType = CameraViewType::World;
    std::vector<StoryEpisodeKey> _readStoryEpisodeKeyList;
    std::vector<StoryEpisodeKey> _noticeUnlockedStoryList;
    std::vector<ClearedGameAchievement> _clearedGameAchievementList;
    GameAchievementName _currentPinningGameAchievementName = GameAchievementName::Invalid;
    std::int32_t _yearEndAchievementCount = 0;
    std::vector<StreamingCategory> _unlockedStreamingCategory;
    std::int32_t _unlockedOfficeAreaLevel = 0;
    std::int32_t _completedCommissionCount = 0;
    std::int32_t _completedStreamingCount = 0;
    bool _hasAchievedCommissionBonus = false;
    bool _hasStreamedInTrendCategory = false;
    std::int32_t _completedEquipmentActionCount = 0;
    std::vector<BuildingName> _placedEquipmentTypes;
    // Index 0 is the latest archive, so a new one has to go in at the front; push_back would break
    // the order that readers of GetStreamingArchives count on.
    std::vector<StreamingArchiveStorageData> _streamingArchives;
    std::vector<std::string> _clearedCommissionNames;
    std::vector<std::string> _activatedEquipmentSkills;
    std::vector<std::string> _performedEquipmentActions;
    std::vector<std::string> _usedStreamingPolicies;
    // Stands apart from the other trend flag because the fields follow the save text, not the
    // topic. Keep to that order when adding a field.
    bool _hasStreamedWithTrendStyle = false;
    bool _isAdviceEventEarlyUnlocked = false;
    bool _isAdviceEventLateUnlocked = false;
    // Holds names while UnlockStreamingPolicy and IsStreamingPolicyUnlocked take the enum, so a
    // policy has to be turned into the same text on both paths to be found again. Unlike
    // _usedStreamingPolicies, it has no twin.
    std::vector<std::string> _unlockedStreamingPolicyNames;
    // Paired by index with _tutorialProgressValues: keys {a, b} with values {3, 0} put a at step 3
    // and b at step 0. Both vectors have to gain and lose entries together, or later scenarios
    // read a neighbour's step.
    std::vector<std::string> _tutorialProgressKeys;
    std::vector<std::int32_t> _tutorialProgressValues;
    std::vector<std::string> _completedTutorialList;
    // Like the other tutorial lists it has no twin, so code that depends on it has to ask again
    // after a change.
    std::vector<std::string> _shownAutoTutorialList;
    std::int32_t _ruviActionState = 0;
    std::int32_t _ruviRestingDaysRemaining = 0;
    bool _ruviIsMentalBreakResting = false;

    // Twins, never saved.
    platform::ReactiveProperty<int> _currentDateCountRP{0};
    platform::ReactiveProperty<bool> _isStoryClearRP{false};
    platform::ReactiveProperty<bool> _isGameClearRP{false};
    // Starts null, as do the other collection pointers and the subject below. Their getters
    // dereference without a check, so all of them have to be created before the first getter call.
    std::unique_ptr<platform::ReactiveCollection<StoryEpisodeKey>> _latestReadStoryNameRP;
    platform::ReactiveProperty<bool> _hasUnreadStoryRP{false};
    platform::ReactiveProperty<int> _unreceivedRewardCountRP{0};
    platform::ReactiveProperty<StreamingCategory> _trendCategoryRP{StreamingCategory::None};
    platform::ReactiveProperty<int> _unlockedOfficeAreaLevelRP{0};
    platform::ReactiveProperty<int> _completedCommissionCountRP{0};
    platform::ReactiveProperty<int> _completedStreamingCountRP{0};
    platform::ReactiveProperty<int> _completedEquipmentActionCountRP{0};
    platform::ReactiveProperty<bool> _hasAchievedCommissionBonusRP{false};
    platform::ReactiveProperty<bool> _hasStreamedInTrendCategoryRP{false};
    platform::ReactiveProperty<bool> _hasStreamedWithTrendStyleRP{false};
    platform::ReactiveProperty<int> _placedEquipmentTypeCountRP{0};
    std::unique_ptr<platform::ReactiveCollection<std::string>> _clearedCommissionNamesRP;
    std::unique_ptr<platform::ReactiveCollection<std::string>> _activatedEquipmentSkillsRP;
    std::unique_ptr<platform::ReactiveCollection<std::string>> _performedEquipmentActionsRP;
    std::unique_ptr<platform::ReactiveCollection<std::string>> _usedStreamingPoliciesRP;
    platform::ReactiveProperty<bool> _isAdviceEventEarlyUnlockedRP{false};
    platform::ReactiveProperty<bool> _isAdviceEventLateUnlockedRP{false};
    std::unique_ptr<platform::Subject<platform::Unit>> _streamingArchiveAdded;
};

}  // namespace game
