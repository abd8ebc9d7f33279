#pragma once

#include <string>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/StageCharaData.h"

namespace game {

// One line of a story script as the story stage plays it.
struct StageScriptData {
    std::string ScriptKey;
    game::StoryEpisodeKey StoryEpisodeKey = game::StoryEpisodeKey::None;
    StageCharaData LeftChara;
    StageCharaData CenterChara;
    StageCharaData RightChara;
    BGMMode BGMPlay = BGMMode::NoChange;
    game::BGMName BGMName = game::BGMName::BGM_None;
    float BGMFadeTime = 0.0f;
    std::string SeKey;
    float SeWaitTime = 0.0f;
    std::string VoiceKey;
    float VoiceWaitTime = 0.0f;
    game::BackgroundDisplay BackgroundDisplay = game::BackgroundDisplay::NoChange;
    std::string BackgroundKey;
    game::BackgroundMotion BackgroundMotion = game::BackgroundMotion::None;
    game::StillDisplay StillDisplay = game::StillDisplay::NoChange;
    std::string StillKey;
    game::ScreenEffect ScreenEffect = game::ScreenEffect::None;
    game::TextDisplay TextDisplay = game::TextDisplay::Message;
    StoryCharaKey Speaker = StoryCharaKey::Chara_None;
    // The same text as ScriptKey: the key of the line's text in the script string table.
    std::string ContentKey;

    StageScriptData Clone() const { return *this; }
    friend bool operator==(const StageScriptData&, const StageScriptData&) = default;
};

}  // namespace game
