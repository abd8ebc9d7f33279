#pragma once

#include <map>
#include <memory>
#include <optional>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// Switches between the town and the office, each with its own camera: a view left is remembered
// (in memory and in the save slot) and found again on return; a view seen for the first time
// starts at the centre of its map.
class CameraViewController {
public:
    static constexpr float CameraZ = -10.0f;
    static constexpr float PositionTolerance = 0.01f;

    CameraViewController() = default;
    // A controller over a field already shown: a step outside the main screen (building mode's
    // entry and exit) saves and restores through the same rules, the slot holding the cameras.
    explicit CameraViewController(CameraViewType shown) : _currentViewType(shown) {}
    ~CameraViewController() { Dispose(); }

    platform::ReadOnlyReactiveProperty<CameraViewType> CurrentViewType() const { return _currentViewType; }
    bool IsSwitching() const { return *_isSwitching; }

    void InitializeWithSavedPositions(platform::Vector3 worldPosition, float worldSize,
                                      std::optional<platform::Vector3> officePosition, std::optional<float> officeSize);
    // The main state's start: the slot's cameras, unless they are the unset pair, then the saved
    // field, its camera put back when asked (a loaded game, the end of a stream, a new game's office).
    void InitializeFromSlot(bool restoreCamera = false);
    void SwitchView(CameraViewType view);
    platform::Task<> SwitchViewAsync(CameraViewType view, platform::CancellationToken ct = {});
    bool CanSwitchView() const;
    void SwitchViewImmediate(CameraViewType view, bool restoreCamera);
    void SwitchViewWithExternalFade(CameraViewType view);
    void SaveCurrentCameraPosition();
    void RestoreCameraPosition(CameraViewType view);
    platform::Vector3 GetDefaultCameraPosition(CameraViewType view) const;
    float GetDefaultCameraSize(CameraViewType view) const;
    void MoveTileCursorToCenter(CameraViewType view);
    void Dispose();

    static bool IsUnsetPosition(const platform::Vector3& position);
    static bool IsUnsetSize(float size);

private:
    platform::ReactiveProperty<CameraViewType> _currentViewType{CameraViewType::World};
    platform::CancellationTokenSource _lifetimeCts;
    std::shared_ptr<bool> _isSwitching = std::make_shared<bool>(false);
    bool _disposed = false;
    std::map<CameraViewType, platform::Vector3> _savedCameraPositions;
    std::map<CameraViewType, float> _savedCameraSizes;
    std::map<CameraViewType, float> _defaultCameraSizes{{CameraViewType::World, 5.0f}, {CameraViewType::Office, 5.0f}};
};

}  // namespace game
