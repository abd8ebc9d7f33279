#pragma once

#include <memory>
#include <optional>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subscription.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/Tilemap.h"
#include "Repository/MasterData/MapInfoData.h"

namespace game {

// The map camera's position and zoom with their limits, and the state of a running drag, pinch or
// stick move. It knows no input device and no camera object.
class CameraZoomerModel {
public:
    static constexpr float CameraZ = -10.0f;
    static constexpr float DeltaZoomAmount = 0.15f;
    static constexpr float MinSize = 1.3f;
    static constexpr float DragMoveThreshold = 12.0f;
    static constexpr float DeltaZoomAmountByPinch = 0.1f;
    static constexpr float PinchThreshold = 15.0f;
    static constexpr double MoveInterval = 0.06;

    struct CellRange {
        int minX, maxX, minY, maxY;
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };

    // Position and size are taken as given; no limit applies yet.
    CameraZoomerModel(platform::Vector3 position, float size, const platform::Tilemap* tilemap);
    ~CameraZoomerModel() {
        Dispose();
        _liveness.Invalidate();
    }

    platform::ReadOnlyReactiveProperty<platform::Vector3> CurrentCameraPosition() const { return _currentCameraPosition; }
    platform::ReadOnlyReactiveProperty<float> CurrentCameraSize() const { return _currentCameraSize; }
    platform::Vector3Int CameraCellPos() const;
    platform::Vector3Int MinCellPos() const { return _minCellPos; }
    platform::Vector3Int MaxCellPos() const { return _maxCellPos; }
    float MaxSize() const { return _maxSize; }

    void SetMapBounds(const MapInfoData& mapInfo, const platform::Tilemap* tilemap);
    void UpdateSize(float size);
    float GetNextSize(bool zoomIn, float step) const;
    void UpdateWorldPosition(platform::Vector3 position);
    void SetWorldPositionDirect(platform::Vector3 position) { UpdateWorldPosition(position); }

    void StartMoving(platform::Vector2 direction);
    void StopMoving();
    bool IsMoving() const { return _isMoving; }
    platform::Vector3Int UpdatePositionAndGetMovedCellDirection(platform::Vector2 direction);
    platform::Vector3 SnapToTileGrid(platform::Vector3 position, platform::Vector2 direction) const;
    static platform::Vector3Int InputDirectionToCellDirection(platform::Vector2 direction);
    CellRange GetMovableCellRange() const;

    void SetDragStartPos(platform::Vector2 screen, platform::Vector3 camera);
    bool CheckMoving(platform::Vector2 screen);
    void ReleaseDrag() { _isDragging = false; }
    bool IsDragging() const { return _isDragging; }
    platform::Vector2 DragStartPos() const { return _dragStartPos; }
    platform::Vector3 DragStartCameraPos() const { return _dragStartCameraPos; }

    void SetPinchStartPos(platform::Vector2 p1, platform::Vector2 p2);
    float GetNextSizeByPinch(platform::Vector2 p1, platform::Vector2 p2);
    void ReleasePinch() { _isPinching = false; }
    bool IsPinching() const { return _isPinching; }

    // Glides position and size to the targets over `duration` seconds of frame time (ease-out);
    // a newer move or a cancellation stops it where it stands. The size is not limited.
    platform::Task<> MoveCamera(platform::Vector3 position, float size, float duration, platform::CancellationToken ct = {});
    bool IsMovingAnimated() const { return _moveActive; }

    bool IsInsideCameraView(const platform::Camera2D& camera, const platform::Vector3Int& target, float margin) const;
    // Whether the target cell's centre lies on screen within a box of `width` x `height` pixels
    // around the base cell's centre; with a direction, only the sides it points to are tested.
    bool IsInsideArea(const platform::Camera2D& camera, float width, float height, const platform::Vector3Int& baseCell,
                      const platform::Vector3Int& targetCell, std::optional<platform::Vector2> direction = std::nullopt) const;

    void Dispose();

private:
    const platform::Tilemap* _tilemap;
    platform::Vector3Int _minCellPos{0, 0, 0};
    platform::Vector3Int _maxCellPos{90, 90, 0};
    platform::Vector3Int _centerCellPos{45, 45, 0};
    int _maxCellLengthX = 90;
    int _maxCellLengthY = 90;
    float _maxSize = 20.0f;
    platform::ReactiveProperty<platform::Vector3> _currentCameraPosition;
    platform::ReactiveProperty<float> _currentCameraSize;
    bool _isDragMoved = false;
    bool _isDragging = false;
    platform::Vector2 _dragStartPos;
    platform::Vector3 _dragStartCameraPos;
    bool _isPinching = false;
    platform::Vector2 _touchPos1;
    platform::Vector2 _touchPos2;
    bool _isMoving = false;
    platform::Subscription _movingDisposable;
    std::uint64_t _moveGeneration = 0;
    // A glide still waiting for its next frame when the model goes must not touch it.
    platform::Liveness _liveness;
    bool _moveActive = false;
};

}  // namespace game
