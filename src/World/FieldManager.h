#pragma once

#include <functional>
#include <memory>

#include "Common/SceneSingleton.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/WorldRenderer.h"
#include "Repository/Enums/GameEnums.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/WorldTilemapManager.h"
#include "World/IFieldFadeView.h"

namespace game {

// Owns the town's and the office's tile maps and which of them is shown. The hidden field stays
// drawn on its own render layer (for the protagonist's camera), which the main camera leaves out.
class FieldManager : public SceneSingleton<FieldManager> {
public:
    static constexpr float DefaultFadeDuration = 0.3f;

    FieldManager();
    ~FieldManager() override;

    platform::ReadOnlyReactiveProperty<CameraViewType> CurrentFieldType() const { return _currentFieldType; }
    ITilemapManager* CurrentTilemapManager();
    WorldTilemapManager* GetWorldTilemapManager() { return _worldTilemapManager.get(); }
    OfficeTilemapManager* GetOfficeTilemapManager() { return _officeTilemapManager.get(); }
    bool IsSwitching() const { return _isSwitching; }
    IFieldFadeView* BaseFrameView() const { return _baseFrameView; }

    void SetBaseFrameView(IFieldFadeView* view) { _baseFrameView = view; }
    void SetMainCamera(platform::Camera2D* camera);

    void Initialize(CameraViewType initialFieldType);
    // Refused (quietly) for the shown field, while a switch runs or in an active building mode.
    platform::Task<> SwitchFieldAsync(CameraViewType target, platform::CancellationToken token,
                                      std::function<void()> onFadeOutComplete = {});
    void SwitchFieldImmediate(CameraViewType target);
    bool CanSwitchField() const;
    void ClearAllFieldTiles();
    void ClearAllCursors();

    // Both fields' layers, each on the render layer of its visibility.
    platform::WorldScene Scene();

    int HiddenLayer() const { return _hiddenLayer; }

protected:
    bool dontDestroyOnLoad() const override { return false; }
    void OnDestroy() override;

private:
    void UpdateFieldActiveState();
    void SaveFieldType(CameraViewType type);

    std::unique_ptr<WorldTilemapManager> _worldTilemapManager;
    std::unique_ptr<OfficeTilemapManager> _officeTilemapManager;
    float _fadeDuration = DefaultFadeDuration;
    int _visibleLayer = 0;
    int _hiddenLayer = 31;
    platform::Camera2D* _mainCamera = nullptr;
    platform::ReactiveProperty<CameraViewType> _currentFieldType{CameraViewType::World};
    bool _isSwitching = false;
    IFieldFadeView* _baseFrameView = nullptr;
};

}  // namespace game
