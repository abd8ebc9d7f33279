/*
 * Holds the progress of a playthrough: the day, stories, achievements, unlocks, cameras, streams
 * and tutorials. Much of it lives twice, as a plain field that WriteJson saves and as an
 * observable twin that others follow. Where both exist, the methods change the field before the
 * twin, so an observer that reads or saves during the call finds the new value. ReadJson fills the
 * plain fields alone, so Initialize must follow it to rebuild the twins, the derived counts and
 * the trend category. Lists of names and keys take a value once, while the stream archive takes
 * every record.
 */
#include "Repository/Storage/SystemStorage.h"

#include <algorithm>
#include <limits>
#include <random>

#include "Platform/Log.h"
#include "Repository/Storage/SaveJsonTemplates.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

namespace {

// One source for the whole process, shared by every SystemStorage. Being local to the function, it
// is built on first use and so exists whenever it is asked for.
SystemStorage::RandomRange& RandomSource() {
    static SystemStorage::RandomRange source;
    return source;
}

// Draws from the lower bound up to, but not including, the upper one. The standard distribution
// includes both ends, hence the minus one: 0 and 3 draw 0, 1 or 2. An empty range returns its
// lower end first, because the distribution requires bounds in order. An installed source gets the
// arguments as they are and skips that check.
int DrawRange(int minInclusive, int maxExclusive) {
    if (const auto& source = RandomSource()) return source(minInclusive, maxExclusive);
    static std::mt19937 engine{std::random_device{}()};
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
}

// One more, held at the largest count instead of wrapping around.
int Saturated(int count) { return count == std::numeric_limits<int>::max() ? count : count + 1; }

// A linear search by ==, on which the add-once rules below rest.
template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Builds a new collection object each time, so assigning the result replaces the former one
// instead of refilling it.
template <typename T>
std::unique_ptr<platform::ReactiveCollection<T>> CollectionOf(const std::vector<T>& items) {
    return std::make_unique<platform::ReactiveCollection<T>>(items);
}

}  // namespace

// The source applies to every storage object at once. Setting an empty one brings back the
// built-in engine.
void SystemStorage::SetRandomRange(RandomRange range) { RandomSource() = std::move(range); }

// The collections and the subject are held by pointer, and the methods that add to them
// dereference without a test, so they must exist before the first call.
SystemStorage::SystemStorage()
    : _latestReadStoryNameRP(CollectionOf<StoryEpisodeKey>({})),
      _clearedCommissionNamesRP(CollectionOf<std::string>({})),
      _activatedEquipmentSkillsRP(CollectionOf<std::string>({})),
      _performedEquipmentActionsRP(CollectionOf<std::string>({})),
      _usedStreamingPoliciesRP(CollectionOf<std::string>({})),
      _streamingArchiveAdded(std::make_unique<platform::Subject<platform::Unit>>()) {}

// Delegating first builds the collections and the subject. Of the twins, the day's alone is set in
// this body; Initialize brings the others in line with the fields. An absent list of stories or
// achievements becomes empty, and an absent camera position takes its default.
SystemStorage::SystemStorage(int dateCount, bool isStoryClear, bool isGameClear,
                             std::optional<platform::Vector3> worldCameraPosition,
                             std::optional<platform::Vector3> officeCameraPosition, float worldCameraSize,
                             float officeCameraSize, std::optional<std::vector<StoryEpisodeKey>> readStoryEpisodeKeyList,
                             std::optional<std::vector<ClearedGameAchievement>> clearedGameAchievementList,
                             int yearEndAchievementCount,
                             std::optional<std::vector<StreamingCategory>> unlockedStreamingCategory)
    : SystemStorage() {
    _currentDateCount = dateCount;
    _currentDateCountRP.SetValue(dateCount);
    _isStoryClear = isStoryClear;
    _isGameClear = isGameClear;
    _worldCameraPosition = worldCameraPosition.value_or(DefaultWorldCameraPosition);
    _officeCameraPosition = officeCameraPosition.value_or(DefaultOfficeCameraPosition);
    _worldCameraSize = worldCameraSize;
    _officeCameraSize = officeCameraSize;
    _readStoryEpisodeKeyList = readStoryEpisodeKeyList.value_or(std::vector<StoryEpisodeKey>{});
    _clearedGameAchievementList = clearedGameAchievementList.value_or(std::vector<ClearedGameAchievement>{});
    _yearEndAchievementCount = yearEndAchievementCount;
    // The conditional reads the static table only when no list was given; value_or would compute
    // the default every time. A list that is given but empty stays so until Initialize fills it.
    _unlockedStreamingCategory = unlockedStreamingCategory ? *unlockedStreamingCategory : DefaultUnlockedCategories();
}

// Without static data the result is empty, and a later Initialize then tries again.
std::vector<StreamingCategory> SystemStorage::DefaultUnlockedCategories() {
    std::vector<StreamingCategory> categories;
    if (const StaticDataStore* data = StoreAccess::Static()) {
        for (const auto& [category, record] : data->StreamingCategoryDataDictionary()) {
            if (record.UnlockCategory == StreamUnlockCategory::UnlockedByDefault) categories.push_back(record.Category);
        }
    }
    return categories;
}

// Rebuilds the twins from the plain fields, so it belongs after construction or ReadJson and
// before others subscribe. The collections and the archive subject become new objects, and a
// subscriber to an old one hears nothing more.
void SystemStorage::Initialize() {
    _currentDateCountRP = platform::ReactiveProperty<int>(_currentDateCount);
    _isStoryClearRP = platform::ReactiveProperty<bool>(_isStoryClear);
    _isGameClearRP = platform::ReactiveProperty<bool>(_isGameClear);
    _latestReadStoryNameRP = CollectionOf(_readStoryEpisodeKeyList);
    // This flag and the reward count below are not saved but worked out from the loaded lists, as
    // is the number of placed equipment types further down.
    _hasUnreadStoryRP = platform::ReactiveProperty<bool>(ComputeHasUnreadStory());
    _unreceivedRewardCountRP = platform::ReactiveProperty<int>(GetUnreceivedRewardGameAchievementCount());
    _unlockedOfficeAreaLevelRP = platform::ReactiveProperty<int>(_unlockedOfficeAreaLevel);
    _completedCommissionCountRP = platform::ReactiveProperty<int>(_completedCommissionCount);
    _completedStreamingCountRP = platform::ReactiveProperty<int>(_completedStreamingCount);
    _completedEquipmentActionCountRP = platform::ReactiveProperty<int>(_completedEquipmentActionCount);
    _hasAchievedCommissionBonusRP = platform::ReactiveProperty<bool>(_hasAchievedCommissionBonus);
    _hasStreamedInTrendCategoryRP = platform::ReactiveProperty<bool>(_hasStreamedInTrendCategory);
    _hasStreamedWithTrendStyleRP = platform::ReactiveProperty<bool>(_hasStreamedWithTrendStyle);
    _isAdviceEventEarlyUnlockedRP = platform::ReactiveProperty<bool>(_isAdviceEventEarlyUnlocked);
    _isAdviceEventLateUnlockedRP = platform::ReactiveProperty<bool>(_isAdviceEventLateUnlocked);
    _streamingArchiveAdded = std::make_unique<platform::Subject<platform::Unit>>();

    _placedEquipmentTypeCountRP = platform::ReactiveProperty<int>(static_cast<int>(_placedEquipmentTypes.size()));
    _clearedCommissionNamesRP = CollectionOf(_clearedCommissionNames);
    _activatedEquipmentSkillsRP = CollectionOf(_activatedEquipmentSkills);
    _performedEquipmentActionsRP = CollectionOf(_performedEquipmentActions);
    _usedStreamingPoliciesRP = CollectionOf(_usedStreamingPolicies);

    // Must come before the draw below, which picks from this list.
    if (_unlockedStreamingCategory.empty()) _unlockedStreamingCategory = DefaultUnlockedCategories();

    // The trend is not part of the save, so each Initialize draws it anew. The value set here
    // stays when the draw finds no candidate.
    _trendCategoryRP = platform::ReactiveProperty<StreamingCategory>(StreamingCategory::Planning01);
    SetTrendCategory();
}

// Moves on by one day, so 4 becomes 5. At the largest count the day stays where it is, but the
// commission step still runs.
void SystemStorage::IncreaseDateCount() {
    const int next = Saturated(_currentDateCountRP.Value());
    // Stored before the twin is set, so that an automatic save started by an observer writes the
    // new day.
    _currentDateCount = next;
    // The day's observers (calendar, resting countdown, automatic save) run inside this call,
    // before the running commission takes its day.
    _currentDateCountRP.SetValue(next);
    // Without a state store the day still advances and just the commission step is left out.
    if (StateStore* state = StoreAccess::State()) state->ProcessCommissionProgress();
}

// Puts the day to a given value without the commission step that IncreaseDateCount takes.
void SystemStorage::SetDateCount(int dateCount) {
    _currentDateCount = dateCount;
    _currentDateCountRP.SetValue(dateCount);
}

void SystemStorage::SetStoryClear(bool value) {
    _isStoryClear = value;
    _isStoryClearRP.SetValue(value);
}

void SystemStorage::SetGameClear(bool value) {
    _isGameClear = value;
    _isGameClearRP.SetValue(value);
}

// Each view keeps its own position and size, so storing one leaves the other as it was. A type
// other than World counts as the office view, here and in GetCameraState.
void SystemStorage::SetCameraState(CameraViewType type, float x, float y, float z, float size) {
    if (type == CameraViewType::World) {
        _worldCameraPosition = {x, y, z};
        _worldCameraSize = size;
    } else {
        _officeCameraPosition = {x, y, z};
        _officeCameraSize = size;
    }
}

SystemStorage::CameraState SystemStorage::GetCameraState(CameraViewType type) const {
    if (type == CameraViewType::World) return {_worldCameraPosition, _worldCameraSize};
    return {_officeCameraPosition, _officeCameraSize};
}

// True while a story that was noticed has not been read: notices for A and B with only A read give
// true. Stories read without a notice do not count, and with no notices the result is false.
bool SystemStorage::ComputeHasUnreadStory() const {
    return std::any_of(_noticeUnlockedStoryList.begin(), _noticeUnlockedStoryList.end(),
                       [this](StoryEpisodeKey key) { return !Contains(_readStoryEpisodeKeyList, key); });
}

// A repeated key returns at once, so the collection gets no second entry for it. The flag is
// worked out after the list has grown, because it is computed from that list.
void SystemStorage::AddReadStoryName(StoryEpisodeKey key) {
    if (Contains(_readStoryEpisodeKeyList, key)) return;
    _readStoryEpisodeKeyList.push_back(key);
    _latestReadStoryNameRP->Add(key);
    _hasUnreadStoryRP.SetValue(ComputeHasUnreadStory());
}

bool SystemStorage::IsReadStoryName(StoryEpisodeKey key) const { return Contains(_readStoryEpisodeKeyList, key); }

// Works the flag out anew even for a known key. A story that was read before its notice arrives
// does not raise it.
void SystemStorage::SetRecentlyUnlockedStoryName(StoryEpisodeKey key) {
    if (!Contains(_noticeUnlockedStoryList, key)) _noticeUnlockedStoryList.push_back(key);
    _hasUnreadStoryRP.SetValue(ComputeHasUnreadStory());
}

bool SystemStorage::IsNoticeUnlockedStoryName(StoryEpisodeKey key) const {
    return Contains(_noticeUnlockedStoryList, key);
}

// A second clear returns early, which leaves the existing entry alone and keeps a reward already
// received from counting as unreceived again.
void SystemStorage::AddClearedGameAchievement(GameAchievementName name) {
    const bool known = std::any_of(_clearedGameAchievementList.begin(), _clearedGameAchievementList.end(),
                                   [name](const ClearedGameAchievement& e) { return e.GameAchievementName == name; });
    if (known) return;
    _clearedGameAchievementList.emplace_back(name, true, false);
    _unreceivedRewardCountRP.SetValue(GetUnreceivedRewardGameAchievementCount());
    // An achievement stops being pinned once it is cleared; a pin on another one stays.
    if (_currentPinningGameAchievementName == name) _currentPinningGameAchievementName = GameAchievementName::Invalid;
}

// A reward can be marked only for an achievement already in the list; other names change nothing.
// The count is worked out from the list again, so marking the same reward twice does not lower it
// twice.
void SystemStorage::AddReceivedRewardGameAchievement(GameAchievementName name) {
    auto it = std::find_if(_clearedGameAchievementList.begin(), _clearedGameAchievementList.end(),
                           [name](const ClearedGameAchievement& e) { return e.GameAchievementName == name; });
    if (it == _clearedGameAchievementList.end()) return;
    it->SetReceivedReward(true);
    _unreceivedRewardCountRP.SetValue(GetUnreceivedRewardGameAchievementCount());
}

// An achievement that is not listed counts as not cleared, and in the method below as not
// rewarded.
bool SystemStorage::IsClearedGameAchievement(GameAchievementName name) const {
    for (const auto& entry : _clearedGameAchievementList) {
        if (entry.GameAchievementName == name) return entry.IsCleared;
    }
    return false;
}

bool SystemStorage::IsReceivedRewardGameAchievement(GameAchievementName name) const {
    for (const auto& entry : _clearedGameAchievementList) {
        if (entry.GameAchievementName == name) return entry.IsReceivedReward;
    }
    return false;
}

// An entry listed but not cleared falls into neither this count nor the next. Three cleared
// achievements, one of them rewarded, give 1 here and 2 there.
int SystemStorage::GetReceivedRewardGameAchievementCount() const {
    return static_cast<int>(std::count_if(_clearedGameAchievementList.begin(), _clearedGameAchievementList.end(),
                                          [](const auto& e) { return e.IsCleared && e.IsReceivedReward; }));
}

int SystemStorage::GetUnreceivedRewardGameAchievementCount() const {
    return static_cast<int>(std::count_if(_clearedGameAchievementList.begin(), _clearedGameAchievementList.end(),
                                          [](const auto& e) { return e.IsCleared && !e.IsReceivedReward; }));
}

// The answer is not stored but worked out from the achievements whose reward has been received, by
// looking up their rewards in the static data. Clearing an achievement is not enough. Without
// static data every building reads as locked.
bool SystemStorage::IsUnlockedBuilding(BuildingName building) const {
    const StaticDataStore* data = StoreAccess::Static();
    if (!data) return false;
    for (const auto& entry : _clearedGameAchievementList) {
        if (!entry.IsReceivedReward) continue;
        const GameAchievementData* record = data->GameAchievementDataDictionary().Find(entry.GameAchievementName);
        // An achievement unknown to the static data, or without building rewards, is passed over
        // so that the search goes on to the next one.
        if (!record || !record->IsBuildingRewardList()) continue;
        if (Contains(record->GetBuildingRewardList(), building)) return true;
    }
    return false;
}

// The level can only rise here, though it may skip steps. At level 1, a call with 0 or 1 returns
// without touching the twin.
void SystemStorage::UnlockOfficeArea(int level) {
    if (level < 1 || level > MaxOfficeAreaLevel || level <= _unlockedOfficeAreaLevel) return;
    _unlockedOfficeAreaLevel = level;
    _unlockedOfficeAreaLevelRP.SetValue(level);
}

// A new category leaves the current trend as it is; it joins the draw at the next
// SetTrendCategory.
void SystemStorage::UnlockStreamingCategory(StreamingCategory category) {
    if (!Contains(_unlockedStreamingCategory, category)) _unlockedStreamingCategory.push_back(category);
}

bool SystemStorage::IsUnlockedStreamingCategory(const StreamingCategoryData& data) const {
    return Contains(_unlockedStreamingCategory, data.Category);
}

// Draws the next trend among the unlocked categories, leaving out the current one so that the
// trend changes whenever it can. With A and B unlocked and A current, B is the sole candidate.
void SystemStorage::SetTrendCategory() {
    const StreamingCategory current = _trendCategoryRP.Value();
    std::vector<StreamingCategory> candidates;
    for (StreamingCategory c : _unlockedStreamingCategory) {
        if (c != StreamingCategory::None && c != current) candidates.push_back(c);
    }
    // When the current category is the only one unlocked, this second pass lets it in again, so
    // the trend repeats.
    if (candidates.empty()) {
        for (StreamingCategory c : _unlockedStreamingCategory) {
            if (c != StreamingCategory::None) candidates.push_back(c);
        }
    }
    if (candidates.empty()) return;
    const int count = static_cast<int>(candidates.size());
    // An installed source may answer outside the range it was asked for; with 3 candidates, an
    // answer of 3 is held at index 2.
    const int index = std::clamp(DrawRange(0, count), 0, count - 1);
    _trendCategoryRP.SetValue(candidates[static_cast<std::size_t>(index)]);
}

// Kept as text, so the text ToString gives for a policy must stay the same, or an unlock in an
// existing save would no longer be recognised.
void SystemStorage::UnlockStreamingPolicy(StreamingPolicy policy) {
    const std::string name = EnumUtility::ToString(policy);
    if (!Contains(_unlockedStreamingPolicyNames, name)) _unlockedStreamingPolicyNames.push_back(name);
}

bool SystemStorage::IsStreamingPolicyUnlocked(StreamingPolicy policy) const {
    return Contains(_unlockedStreamingPolicyNames, EnumUtility::ToString(policy));
}

// A one-way switch: later calls return before touching the twin. The late switch below works the
// same way, and neither requires the other.
void SystemStorage::UnlockAdviceEventEarly() {
    if (_isAdviceEventEarlyUnlocked) return;
    _isAdviceEventEarlyUnlocked = true;
    _isAdviceEventEarlyUnlockedRP.SetValue(true);
}

void SystemStorage::UnlockAdviceEventLate() {
    if (_isAdviceEventLateUnlocked) return;
    _isAdviceEventLateUnlocked = true;
    _isAdviceEventLateUnlockedRP.SetValue(true);
}

// This counter and the two below go through Saturated, so 2147483647 stays there; adding one to it
// would overflow a signed int, which is undefined.
void SystemStorage::IncrementCommissionCount() {
    _completedCommissionCount = Saturated(_completedCommissionCount);
    _completedCommissionCountRP.SetValue(_completedCommissionCount);
}

void SystemStorage::IncrementStreamingCount() {
    _completedStreamingCount = Saturated(_completedStreamingCount);
    _completedStreamingCountRP.SetValue(_completedStreamingCount);
}

void SystemStorage::IncrementEquipmentActionCount() {
    _completedEquipmentActionCount = Saturated(_completedEquipmentActionCount);
    _completedEquipmentActionCountRP.SetValue(_completedEquipmentActionCount);
}

// The milestone is kept once reached, and a repeated call returns before the twin is set. The two
// setters below follow the same rule.
void SystemStorage::SetCommissionBonusAchieved() {
    if (_hasAchievedCommissionBonus) return;
    _hasAchievedCommissionBonus = true;
    _hasAchievedCommissionBonusRP.SetValue(true);
}

void SystemStorage::SetStreamedInTrendCategory() {
    if (_hasStreamedInTrendCategory) return;
    _hasStreamedInTrendCategory = true;
    _hasStreamedInTrendCategoryRP.SetValue(true);
}

void SystemStorage::SetStreamedWithTrendStyle() {
    if (_hasStreamedWithTrendStyle) return;
    _hasStreamedWithTrendStyle = true;
    _hasStreamedWithTrendStyleRP.SetValue(true);
}

// Counts kinds, not pieces: placing two of one building and one of another gives 2.
void SystemStorage::AddPlacedEquipmentType(BuildingName building) {
    if (Contains(_placedEquipmentTypes, building)) return;
    _placedEquipmentTypes.push_back(building);
    _placedEquipmentTypeCountRP.SetValue(static_cast<int>(_placedEquipmentTypes.size()));
}

// Adds to the list and its twin together, so both keep the same names in the same order. The list
// grows first, so an observer called by the twin already finds the name through the matching Has
// method. A caller must pass a list with its own twin; the result tells whether the name was new.
bool SystemStorage::AppendOnce(std::vector<std::string>& list, platform::ReactiveCollection<std::string>& twin,
                               const std::string& name) {
    if (Contains(list, name)) return false;
    list.push_back(name);
    twin.Add(name);
    return true;
}

void SystemStorage::AddClearedCommission(const std::string& name) {
    AppendOnce(_clearedCommissionNames, *_clearedCommissionNamesRP, name);
}
void SystemStorage::AddActivatedEquipmentSkill(const std::string& name) {
    AppendOnce(_activatedEquipmentSkills, *_activatedEquipmentSkillsRP, name);
}
void SystemStorage::AddPerformedEquipmentAction(const std::string& name) {
    AppendOnce(_performedEquipmentActions, *_performedEquipmentActionsRP, name);
}
void SystemStorage::AddUsedStreamingPolicy(const std::string& name) {
    AppendOnce(_usedStreamingPolicies, *_usedStreamingPoliciesRP, name);
}
bool SystemStorage::HasClearedCommission(const std::string& name) const { return Contains(_clearedCommissionNames, name); }
bool SystemStorage::HasActivatedEquipmentSkill(const std::string& name) const {
    return Contains(_activatedEquipmentSkills, name);
}
bool SystemStorage::HasPerformedEquipmentAction(const std::string& name) const {
    return Contains(_performedEquipmentActions, name);
}
bool SystemStorage::HasUsedStreamingPolicy(const std::string& name) const { return Contains(_usedStreamingPolicies, name); }

// The newest record comes first: adding C to B, A gives C, B, A. The signal carries no data, so
// observers have to read the list, which already holds the new record by then. No limit on its
// length is applied here.
void SystemStorage::AddStreamingArchive(StreamingArchiveStorageData archive) {
    _streamingArchives.insert(_streamingArchives.begin(), std::move(archive));
    _streamingArchiveAdded->OnNext(platform::Unit{});
}

// A scenario's key and step share one index in two lists. The resize has to come before the push:
// with 2 keys and 1 value, a bare push would put the new step at index 1, under another scenario's
// key.
void SystemStorage::SetTutorialProgress(const std::string& scenarioKey, int stepIndex) {
    // The two lists stay the same length, whatever a damaged save held.
    _tutorialProgressValues.resize(_tutorialProgressKeys.size(), 0);
    auto it = std::find(_tutorialProgressKeys.begin(), _tutorialProgressKeys.end(), scenarioKey);
    if (it != _tutorialProgressKeys.end()) {
        _tutorialProgressValues[static_cast<std::size_t>(it - _tutorialProgressKeys.begin())] = stepIndex;
        return;
    }
    _tutorialProgressKeys.push_back(scenarioKey);
    _tutorialProgressValues.push_back(stepIndex);
}

// A result of 0 means either the first step or no entry at all; IsTutorialInProgress tells the two
// apart.
int SystemStorage::GetTutorialProgress(const std::string& scenarioKey) const {
    auto it = std::find(_tutorialProgressKeys.begin(), _tutorialProgressKeys.end(), scenarioKey);
    if (it == _tutorialProgressKeys.end()) return 0;
    const auto index = static_cast<std::size_t>(it - _tutorialProgressKeys.begin());
    // This const method cannot even out the lists, so a key whose value is missing from a short
    // list reads as the first step.
    return index < _tutorialProgressValues.size() ? _tutorialProgressValues[index] : 0;
}

bool SystemStorage::IsTutorialInProgress(const std::string& scenarioKey) const {
    return Contains(_tutorialProgressKeys, scenarioKey);
}

// Completion also ends the progress entry, so a finished tutorial no longer counts as in progress.
// The entry is cleared even when the tutorial was already listed as completed.
void SystemStorage::AddCompletedTutorial(const std::string& scenarioKey) {
    if (!Contains(_completedTutorialList, scenarioKey)) _completedTutorialList.push_back(scenarioKey);
    ClearTutorialProgress(scenarioKey);
}

void SystemStorage::ClearTutorialProgress(const std::string& scenarioKey) {
    auto it = std::find(_tutorialProgressKeys.begin(), _tutorialProgressKeys.end(), scenarioKey);
    if (it == _tutorialProgressKeys.end()) return;
    // The index is taken before the erase, which invalidates the iterator. Dropping the same index
    // from both lists keeps the later pairs matched: keys a, b, c with steps 1, 2, 3 become a, c
    // with 1, 3.
    const auto index = static_cast<std::size_t>(it - _tutorialProgressKeys.begin());
    _tutorialProgressKeys.erase(it);
    if (index < _tutorialProgressValues.size()) {
        _tutorialProgressValues.erase(_tutorialProgressValues.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

bool SystemStorage::IsTutorialCompleted(const std::string& scenarioKey) const {
    return Contains(_completedTutorialList, scenarioKey);
}

bool SystemStorage::HasShownAutoTutorial(const std::string& key) const { return Contains(_shownAutoTutorialList, key); }

void SystemStorage::AddShownAutoTutorial(const std::string& key) {
    if (!Contains(_shownAutoTutorialList, key)) _shownAutoTutorialList.push_back(key);
}

// Writes the plain fields, not the twins, and each key needs its counterpart in ReadJson. The
// trend category, the unread flag and the count of unreceived rewards are left out, because
// Initialize works them out again.
void SystemStorage::WriteJson(SaveJsonValue& out) const {
    out["_currentDateCount"] = _currentDateCount;
    out["_isStoryClear"] = _isStoryClear;
    out["_isGameClear"] = _isGameClear;
    out["_worldCameraPosition"] = SaveJson::Write(_worldCameraPosition);
    out["_worldCameraSize"] = _worldCameraSize;
    out["_officeCameraPosition"] = SaveJson::Write(_officeCameraPosition);
    out["_officeCameraSize"] = _officeCameraSize;
    out["_currentFieldType"] = SaveJson::Write(_currentFieldType);
    out["_readStoryEpisodeKeyList"] = SaveJson::Write(_readStoryEpisodeKeyList);
    out["_noticeUnlockedStoryList"] = SaveJson::Write(_noticeUnlockedStoryList);
    out["_clearedGameAchievementList"] = SaveJson::Write(_clearedGameAchievementList);
    out["_currentPinningGameAchievementName"] = SaveJson::Write(_currentPinningGameAchievementName);
    out["_yearEndAchievementCount"] = _yearEndAchievementCount;
    out["_unlockedStreamingCategory"] = SaveJson::Write(_unlockedStreamingCategory);
    out["_unlockedOfficeAreaLevel"] = _unlockedOfficeAreaLevel;
    out["_completedCommissionCount"] = _completedCommissionCount;
    out["_completedStreamingCount"] = _completedStreamingCount;
    out["_hasAchievedCommissionBonus"] = _hasAchievedCommissionBonus;
    out["_hasStreamedInTrendCategory"] = _hasStreamedInTrendCategory;
    out["_completedEquipmentActionCount"] = _completedEquipmentActionCount;
    out["_placedEquipmentTypes"] = SaveJson::Write(_placedEquipmentTypes);
    out["_streamingArchives"] = SaveJson::Write(_streamingArchives);
    out["_clearedCommissionNames"] = SaveJson::Write(_clearedCommissionNames);
    out["_activatedEquipmentSkills"] = SaveJson::Write(_activatedEquipmentSkills);
    out["_performedEquipmentActions"] = SaveJson::Write(_performedEquipmentActions);
    out["_usedStreamingPolicies"] = SaveJson::Write(_usedStreamingPolicies);
    out["_hasStreamedWithTrendStyle"] = _hasStreamedWithTrendStyle;
    out["_isAdviceEventEarlyUnlocked"] = _isAdviceEventEarlyUnlocked;
    out["_isAdviceEventLateUnlocked"] = _isAdviceEventLateUnlocked;
    out["_unlockedStreamingPolicyNames"] = SaveJson::Write(_unlockedStreamingPolicyNames);
    out["_tutorialProgressKeys"] = SaveJson::Write(_tutorialProgressKeys);
    out["_tutorialProgressValues"] = SaveJson::Write(_tutorialProgressValues);
    out["_completedTutorialList"] = SaveJson::Write(_completedTutorialList);
    out["_shownAutoTutorialList"] = SaveJson::Write(_shownAutoTutorialList);
    out["_ruviActionState"] = _ruviActionState;
    out["_ruviRestingDaysRemaining"] = _ruviRestingDaysRemaining;
    out["_ruviIsMentalBreakResting"] = _ruviIsMentalBreakResting;
}

// Loads the plain fields and leaves the twins at their former values until Initialize runs. Ranges
// are enforced here because the later methods use the fields as they stand.
void SystemStorage::ReadJson(const SaveJsonValue& in) {
    // Day counts and counters never go below zero; a huge one is held at the largest count.
    constexpr std::int32_t MaxCount = std::numeric_limits<std::int32_t>::max();
    SaveJson::ReadClamped(in, "_currentDateCount", _currentDateCount, 0, MaxCount);
    SaveJson::ReadField(in, "_isStoryClear", _isStoryClear);
    SaveJson::ReadField(in, "_isGameClear", _isGameClear);
    SaveJson::ReadField(in, "_worldCameraPosition", _worldCameraPosition);
    SaveJson::ReadField(in, "_worldCameraSize", _worldCameraSize);
    SaveJson::ReadField(in, "_officeCameraPosition", _officeCameraPosition);
    SaveJson::ReadField(in, "_officeCameraSize", _officeCameraSize);
    // A camera far off any map would later be turned into cells past the integer range.
    for (platform::Vector3* position : {&_worldCameraPosition, &_officeCameraPosition}) {
        // Each axis is held by itself, so one stray number does not move the other two.
        for (float* axis : {&position->x, &position->y, &position->z}) {
            const float held = std::clamp(*axis, -MaxCameraCoordinate, MaxCameraCoordinate);
            if (held != *axis) platform::Log::Warning("Save data: a camera position is out of range; it reads as {}", held);
            *axis = held;
        }
    }
    SaveJson::ReadField(in, "_currentFieldType", _currentFieldType);
    SaveJson::ReadField(in, "_readStoryEpisodeKeyList", _readStoryEpisodeKeyList);
    SaveJson::ReadField(in, "_noticeUnlockedStoryList", _noticeUnlockedStoryList);
    SaveJson::ReadField(in, "_clearedGameAchievementList", _clearedGameAchievementList);
    SaveJson::ReadField(in, "_currentPinningGameAchievementName", _currentPinningGameAchievementName);
    SaveJson::ReadClamped(in, "_yearEndAchievementCount", _yearEndAchievementCount, 0, MaxCount);
    // A list that ends up empty is filled with the default categories by Initialize.
    SaveJson::ReadField(in, "_unlockedStreamingCategory", _unlockedStreamingCategory);
    // Zero stands for no area unlocked yet, as UnlockOfficeArea accepts levels from 1.
    SaveJson::ReadClamped(in, "_unlockedOfficeAreaLevel", _unlockedOfficeAreaLevel, 0, MaxOfficeAreaLevel);
    SaveJson::ReadClamped(in, "_completedCommissionCount", _completedCommissionCount, 0, MaxCount);
    SaveJson::ReadClamped(in, "_completedStreamingCount", _completedStreamingCount, 0, MaxCount);
    SaveJson::ReadField(in, "_hasAchievedCommissionBonus", _hasAchievedCommissionBonus);
    SaveJson::ReadField(in, "_hasStreamedInTrendCategory", _hasStreamedInTrendCategory);
    SaveJson::ReadClamped(in, "_completedEquipmentActionCount", _completedEquipmentActionCount, 0, MaxCount);
    SaveJson::ReadField(in, "_placedEquipmentTypes", _placedEquipmentTypes);
    SaveJson::ReadField(in, "_streamingArchives", _streamingArchives);
    SaveJson::ReadField(in, "_clearedCommissionNames", _clearedCommissionNames);
    SaveJson::ReadField(in, "_activatedEquipmentSkills", _activatedEquipmentSkills);
    SaveJson::ReadField(in, "_performedEquipmentActions", _performedEquipmentActions);
    SaveJson::ReadField(in, "_usedStreamingPolicies", _usedStreamingPolicies);
    SaveJson::ReadField(in, "_hasStreamedWithTrendStyle", _hasStreamedWithTrendStyle);
    SaveJson::ReadField(in, "_isAdviceEventEarlyUnlocked", _isAdviceEventEarlyUnlocked);
    SaveJson::ReadField(in, "_isAdviceEventLateUnlocked", _isAdviceEventLateUnlocked);
    SaveJson::ReadField(in, "_unlockedStreamingPolicyNames", _unlockedStreamingPolicyNames);
    SaveJson::ReadField(in, "_tutorialProgressKeys", _tutorialProgressKeys);
    // The values may differ in number from the keys at this point; GetTutorialProgress copes with
    // a short list, and SetTutorialProgress evens the two out at its next call.
    SaveJson::ReadField(in, "_tutorialProgressValues", _tutorialProgressValues);
    // A step is an index into its scenario: none lies below the first. Past the last step is left
    // for the tutorial, which alone knows its length.
    for (int& step : _tutorialProgressValues) {
        if (step >= 0) continue;
        // Logged before the reset, since the message shows the step as it was saved.
        platform::Log::Warning("Save data: a tutorial step of {} reads as the first step", step);
        step = 0;
    }
    SaveJson::ReadField(in, "_completedTutorialList", _completedTutorialList);
    SaveJson::ReadField(in, "_shownAutoTutorialList", _shownAutoTutorialList);
    SaveJson::ReadField(in, "_ruviActionState", _ruviActionState);
    SaveJson::ReadClamped(in, "_ruviRestingDaysRemaining", _ruviRestingDaysRemaining, 0, MaxCount);
    SaveJson::ReadField(in, "_ruviIsMentalBreakResting", _ruviIsMentalBreakResting);
}

}  // namespace game
