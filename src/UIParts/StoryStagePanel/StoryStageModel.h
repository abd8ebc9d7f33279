#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/StageScriptData.h"

namespace game {

// The state of one episode on the story stage: its lines in playing order, the current line, who
// stands in each of the three slots, the auto switch and the story-end event. No view code.
class StoryStageModel {
public:
    static constexpr const char* StoryScriptTable = "StringStoryScriptTable";
    static constexpr const char* TutorialScriptTable = "StringTutorialScriptTable";

    StoryStageModel() = default;
    StoryStageModel(const StoryStageModel&) = delete;
    StoryStageModel& operator=(const StoryStageModel&) = delete;
    ~StoryStageModel() { Dispose(); }

    float Duration() const { return _duration; }
    float BackgroundDuration() const { return _backgroundDuration; }
    float StillDuration() const { return _stillDuration; }
    const std::string& ContentLocalizationTableName() const { return _contentLocalizationTableName; }
    StoryEpisodeKey ReadEpisodeKey() const { return _readEpisodeKey; }
    platform::Observable<platform::Unit> OnStoryEnd() const { return _onStoryEnd.AsObservable(); }
    platform::ReadOnlyReactiveProperty<std::optional<StageScriptData>> CurrentStageScriptData() const {
        return _currentStageScriptData.AsReadOnly();
    }
    platform::ReadOnlyReactiveProperty<bool> IsAutoMode() const { return _isAutoMode.AsReadOnly(); }
    AutoSpeed CurrentAutoSpeed() const { return _autoSpeed; }
    float AutoDelaySeconds() const { return _autoSpeed == AutoSpeed::Fast ? 1.0f : 2.0f; }
    int CurrentIndex() const { return _currentIndex; }
    const std::vector<StageScriptData>& Lines() const { return _stageScriptDataList; }

    void SetStageScriptDataList(StoryEpisodeKey storyEpisodeKey, std::vector<StageScriptData> stageScriptDataList);
    void ResetDisplayCharacterData();
    std::optional<StageScriptData> GetFirstStageScriptData() const;
    // Each slot's record with whether its character differs from the one last recorded there;
    // records the new characters, so asking twice reports a change only once.
    std::vector<std::pair<StageCharaData, bool>> GetDisplayCharacterData(const StageCharaData& leftCharacter,
                                                                         const StageCharaData& centerCharacter,
                                                                         const StageCharaData& rightCharacter);
    void SetFirstStageScriptData();
    void NextStageScriptData();
    void ToggleAutoMode() { _isAutoMode.SetValue(!_isAutoMode.Value()); }
    void SetAutoMode(bool enabled) { _isAutoMode.SetValue(enabled); }
    void SetAutoSpeed(AutoSpeed speed) { _autoSpeed = speed; }
    void OnSkipRequested() { _onStoryEnd.OnNext(platform::Unit{}); }
    // Records the episode as read in the running game (when there is one) and clears the line.
    void EndStoryStage();
    void Dispose();

private:
    float _duration = 0.2f;
    float _backgroundDuration = 0.5f;
    float _stillDuration = 1.0f;
    std::string _contentLocalizationTableName;
    StoryEpisodeKey _readEpisodeKey = StoryEpisodeKey::Ep01;
    std::vector<StageScriptData> _stageScriptDataList;
    int _currentIndex = -1;
    std::array<StoryCharaKey, 3> _displayCharacterData{StoryCharaKey::Chara_None, StoryCharaKey::Chara_None,
                                                       StoryCharaKey::Chara_None};
    platform::Subject<platform::Unit> _onStoryEnd;
    platform::ReactiveProperty<std::optional<StageScriptData>> _currentStageScriptData;
    platform::ReactiveProperty<bool> _isAutoMode{false};
    AutoSpeed _autoSpeed = AutoSpeed::Normal;
    bool _disposed = false;
};

}  // namespace game
