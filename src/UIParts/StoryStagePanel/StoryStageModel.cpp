/*
 * Holds an episode's lines and steps through them by index, publishing the current one through a
 * reactive property. SetStageScriptDataList stores the lines and the matching string table but
 * publishes nothing; SetFirstStageScriptData starts at index 0 and NextStageScriptData moves on.
 * Running out of lines, or a skip, just raises the story-end event. EndStoryStage is the separate
 * step that records the episode as read and empties the current line.
 */
#include "UIParts/StoryStagePanel/StoryStageModel.h"

#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

void StoryStageModel::SetStageScriptDataList(StoryEpisodeKey storyEpisodeKey,
                                             std::vector<StageScriptData> stageScriptDataList) {
    _stageScriptDataList = std::move(stageScriptDataList);
    _readEpisodeKey = storyEpisodeKey;
    // The string table follows from the key's text: a name starting with Tutorial uses the
    // tutorial table, and other names use the story table.
    const std::string name(EnumUtility::ToString(storyEpisodeKey));
    _contentLocalizationTableName = name.starts_with("Tutorial") ? TutorialScriptTable : StoryScriptTable;
}

void StoryStageModel::ResetDisplayCharacterData() { _displayCharacterData.fill(StoryCharaKey::Chara_None); }

std::optional<StageScriptData> StoryStageModel::GetFirstStageScriptData() const {
    if (_stageScriptDataList.empty()) return std::nullopt;
    return _stageScriptDataList.front();
}

std::vector<std::pair<StageCharaData, bool>> StoryStageModel::GetDisplayCharacterData(
    const StageCharaData& leftCharacter, const StageCharaData& centerCharacter, const StageCharaData& rightCharacter) {
    const StageCharaData* slots[] = {&leftCharacter, &centerCharacter, &rightCharacter};
    std::vector<std::pair<StageCharaData, bool>> result;
    result.reserve(3);
    for (std::size_t i = 0; i < 3; ++i) {
        const bool changed = slots[i]->CharaName != _displayCharacterData[i];
        if (changed) _displayCharacterData[i] = slots[i]->CharaName;
        result.emplace_back(*slots[i], changed);
    }
    return result;
}

void StoryStageModel::SetFirstStageScriptData() {
    if (_stageScriptDataList.empty()) return;
    _currentIndex = 0;
    _currentStageScriptData.SetValue(_stageScriptDataList.front());
}

void StoryStageModel::NextStageScriptData() {
    const int last = static_cast<int>(_stageScriptDataList.size()) - 1;
    // With three lines the index goes 0, 1, 2, and the next call raises the story end while the
    // last line stays current. A call before the first line was set, or with no lines, also goes
    // straight to the story end.
    if (_currentStageScriptData.Value().has_value() && _currentIndex >= 0 && _currentIndex < last) {
        ++_currentIndex;
        _currentStageScriptData.SetValue(_stageScriptDataList[static_cast<std::size_t>(_currentIndex)]);
        return;
    }
    _onStoryEnd.OnNext(platform::Unit{});
}

void StoryStageModel::EndStoryStage() {
    if (GameStorage* storage = StoreAccess::CurrentGameStorage())
        if (SystemStorage* system = storage->GetSystemStorage().get()) system->AddReadStoryName(_readEpisodeKey);
    _currentStageScriptData.SetValue(std::nullopt);
}

void StoryStageModel::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _onStoryEnd.Dispose();
    _currentStageScriptData.Dispose();
    _isAutoMode.Dispose();
}

}  // namespace game
