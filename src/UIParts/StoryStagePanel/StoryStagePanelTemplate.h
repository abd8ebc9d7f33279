#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The "StoryStagePanel" template and the story characters' templates, built in code.
struct StoryStagePanelTemplate {
    static constexpr std::string_view CharacterFolder = "Assets/Project/UIParts/StoryStagePanel/StoryScriptCharacter/";
    static constexpr std::string_view AutoOnSprite = "Assets/Project/UIParts/StoryStagePanel/Icon_AutoOn.png";
    static constexpr std::string_view AutoOffSprite = "Assets/Project/UIParts/StoryStagePanel/Icon_AutoOff.png";
    // The characters that stand on the stage; every other key speaks off stage.
    static constexpr std::array<StoryCharaKey, 5> StageCharacters{
        StoryCharaKey::Chara_Ruvi, StoryCharaKey::Chara_Ravurada, StoryCharaKey::Chara_Manager,
        StoryCharaKey::Chara_RivalStreamer, StoryCharaKey::Chara_Diva};

    static std::string CharacterTemplateAddress(StoryCharaKey key);
    static std::string FaceImageAddress(StoryCharaKey key, Face face, bool eyesClosed = false);
    static void Register();
};

}  // namespace game
