#pragma once

#include <cstdint>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Camera/CameraZoomerModel.h"
#include "Camera/CameraZoomerView.h"
#include "Common/SceneSingleton.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/WorldRenderer.h"
#include "Repository/Storage/Cell.h"
#include "World/MapController.h"

namespace game {

class FieldManager;
class StreamingAudienceManager;

// The world's facade: builds the fields, the map camera, the town and the office once a game is
// loaded, keeps them in step with the story and the office's unlocked areas, and tears them down.
class WorldController : public SceneSingleton<WorldController> {
public:
    // A piece another area adds to the world (residents, the protagonist, popups): built in the
    // order added, after the town and before the office, and released by Cleanup in reverse.
    struct WorldPart {
        std::string Name;
        std::function<platform::Task<>(platform::CancellationToken)> Build;
        std::function<void()> Release;
        // Its failure is logged and the world is built without it.
        bool Optional = false;
    };

    static constexpr const char* BackdropSprite = "Assets/Project/UIParts/TitleScreen/Sky.png";
    static constexpr int BackdropSortingOrder = -10000;

    WorldController();
    ~WorldController() override;
    platform::GameObject* Backdrop() const { return _backdrop.Get(); }

    // The scene's controller, or none when no game scene with a world is loaded: never created on
    // demand, since a world only exists where the scene built one.
    static WorldController* Instance();

    // Builds once; a failure releases everything made so far and reaches the caller.
    platform::Task<> InitializeAsync(platform::CancellationToken token = {});
    void Cleanup();
    bool IsInitialized() const { return _isInitialized; }
    // Different for every build of a world, never reused: what belongs to one world (the
    // placement model) knows when a new one has taken its place, even at the same address.
    std::uint64_t BuildGeneration() const { return _buildGeneration; }

    void AddWorldPart(WorldPart part) { _parts.push_back(std::move(part)); }

    FieldManager* GetFieldManager() const;
    MapController* GetMapController() const { return _mapController.get(); }
    CameraZoomerModel* GetCameraZoomerModel() const { return _cameraZoomerModel.get(); }
    // The crowd of the live venue; none before the world is built and after clean-up.
    std::shared_ptr<StreamingAudienceManager> GetStreamingAudienceManager() const { return _streamingAudienceManager; }
    BuildingPreviewSource* BuildingControllerPanelModel() const {
        return _mapController ? _mapController->GetBuildingControllerPanelModel() : nullptr;
    }
    // The main camera the fields are seen through.
    platform::Camera2D& MainCamera() { return _mainCamera; }
    CameraZoomerView& GetCameraZoomerView() { return _cameraZoomerView; }

    platform::Task<> SetOfficeBuildingAsync(std::shared_ptr<Cell> mainCell);
    // Takes the office building at the cell (or the anchor of a covered cell) off every cell of its
    // footprint and off the office's building layers.
    void RemoveOfficeBuilding(const platform::Vector3Int& position);
    void UpdateCameraMapBounds(CameraViewType fieldType);
    EquipmentBonus GetEquipmentBonus() const;
    // Sums the install effects of the office equipment into the item storage's equipment bonus.
    void RecalculateAndApplyEquipmentBonus();

    // What the main camera may draw: both fields' layers and the scene's sprites.
    platform::WorldScene Scene() const;
    // Draws the shown field through the main camera.
    void Render(platform::IRenderer& renderer);
    // The frame's draw list without drawing (benchmarks, tests).
    void BuildDrawList(const platform::WorldRenderer::ImageSizeLookup& sizes, std::vector<platform::WorldDrawItem>& out);

    std::optional<platform::Vector3Int> FindBuildingPosition(BuildingName buildingName) const;
    static bool ShouldSkipCardboardBox(BuildingName buildingName);
    void RemoveCardboardBoxesForLevel(int unlockedLevel);

protected:
    bool dontDestroyOnLoad() const override { return false; }
    void OnDestroy() override;

private:
    platform::Task<> InitializeOfficeMapAsync();
    // Past the map's edges the camera shows this backdrop, never an empty screen.
    void EnsureBackdrop();
    // The popups that rise where residents produce and her equipment pays.
    platform::Task<> InitializeProductionResultPopupManagerAsync();
    platform::Task<> AppearBuildingsForStoryAsync(StoryEpisodeKey episodeKey);
    platform::Task<> SwapMuseumToHasTowerAsync();
    void SubscribeToOfficeAreaUnlock();
    void SubscribeToStoryProgress();
    void ReleaseAll();
    std::optional<std::vector<StoreTileInfo>> OfficeFootprint(const Building& building) const;

    platform::Camera2D _mainCamera;
    CameraZoomerView _cameraZoomerView{_mainCamera};
    std::unique_ptr<CameraZoomerModel> _cameraZoomerModel;
    std::unique_ptr<MapController> _mapController;
    std::shared_ptr<StreamingAudienceManager> _streamingAudienceManager;
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _cancellationTokenSource;
    std::vector<WorldPart> _parts;
    std::vector<std::size_t> _builtParts;
    std::vector<platform::WorldDrawItem> _drawList;
    bool _isInitialized = false;
    std::uint64_t _buildGeneration = 0;
    platform::WeakRef<platform::GameObject> _backdrop;
    std::shared_ptr<platform::CompletionSource<bool>> _building;
};

}  // namespace game
