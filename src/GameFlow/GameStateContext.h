#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "GameFlow/GameState.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"

namespace game {

struct StreamingSettingData;

// What the requester of a transition hands to the state it enters; kept as the current context
// until the next transition replaces it.
struct GameStateContext {
    GameState PreviousState = GameState::None;
    GameStartType StartType = GameStartType::None;
    // -1 is also the automatic slot's number.
    int SaveSlot = -1;
    game::StoryEpisodeKey StoryEpisodeKey = static_cast<game::StoryEpisodeKey>(0);
    std::optional<std::string> TutorialKey;
    bool OpenBuildingPanelAfterTutorial = false;
    bool OpenStreamingPanelAfterTutorial = false;
    // Free value for the entered state; the building state reads a BuildingMode here.
    std::any ExtraData;
    game::BuildingMode BuildingMode = static_cast<game::BuildingMode>(0);
    std::optional<EquipmentData> SelectedEquipment;
    bool ReturnToBuildingPanel = false;
    bool OpenBuildingPanelOnEnter = false;
    bool OpenStreamingPanelOnEnter = false;
    std::optional<game::StoryEpisodeKey> CompletedStoryEpisodeKey;
    bool DestroyAllPanels = false;
    // Always written by the transition that entered the state.
    StateTransitionConfigPtr TransitionConfig;
    std::shared_ptr<StreamingSettingData> StreamingSettings;

    static std::shared_ptr<GameStateContext> NewGame() {
        auto context = std::make_shared<GameStateContext>();
        context->StartType = GameStartType::NewGame;
        return context;
    }
    static std::shared_ptr<GameStateContext> Continue(int saveSlot) {
        auto context = std::make_shared<GameStateContext>();
        context->StartType = GameStartType::Continue;
        context->SaveSlot = saveSlot;
        return context;
    }
};

using GameStateContextPtr = std::shared_ptr<GameStateContext>;

}  // namespace game
