#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/StateHandlers/BuildingStateHandler.h"

namespace game {

// The game's answers to building mode: the input provider, the panel manager with the base frame
// and the controller panel, the sound effects and the game flow. The world's parts (placement
// model and tile cursor) come through the hooks, which answer from the world controller and the
// field manager of the loaded world.
class BuildingStateHandlerServices : public IBuildingStateServices {
public:
    struct WorldHooks {
        std::function<BuildingControllerPanelModel*()> PlacementModel;
        std::function<std::optional<platform::Vector3Int>()> CursorCell;
        std::function<platform::Observable<platform::Vector3Int>()> CursorCellChanged;
        std::function<void()> RefreshCursor;
    };
    // The hooks every new handler's services start with.
    static WorldHooks& DefaultWorldHooks();

    BuildingStateHandlerServices() : _world(DefaultWorldHooks()) {}

    BuildingControllerPanelModel* PlacementModel() override;
    std::optional<BuildingInputs> Inputs() override;
    platform::Task<IBuildingControllerView*> ShowPanelsAsync(bool keepBaseFrame, platform::CancellationToken ct) override;
    platform::Task<> DestroyControllerPanelAsync(platform::CancellationToken ct) override;
    std::optional<platform::Vector3Int> CursorCell() override;
    platform::Observable<platform::Vector3Int> CursorCellChanged() override;
    void RefreshCursor() override;
    void SetInputGuides(const std::vector<InputGuideEntry>& entries) override;
    void ClearInputGuides() override;
    bool IsPointerOverUI(platform::Vector2 position) override;
    void PlaySe(const std::string& address) override;
    bool ReportPlacementToTutorial(BuildingName equipment) override;
    platform::Task<> GoToMainAsync(bool openBuildingPanel) override;

private:
    WorldHooks _world;
};

}  // namespace game
