/*
 * Holds the map camera's position and size as two reactive values and turns input steps into new
 * values for them. Stick steps go through SnapToTileGrid, which keeps them on cell centres inside
 * the movable range, while drags and glides write the position without that limit. SetMapBounds
 * supplies the cell limits and the largest size; until then the defaults of a 90 by 90 map apply.
 * The drag and pinch calculations need a start position set first. A generation counter lets a
 * newer glide, or Dispose, end an older one that still waits for a frame.
 */
#include "Camera/CameraZoomerModel.h"

#include <algorithm>
#include <cmath>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Reactive/FrameObservables.h"

namespace game {

namespace {
float Distance(platform::Vector2 a, platform::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

CameraZoomerModel::CameraZoomerModel(platform::Vector3 position, float size, const platform::Tilemap* tilemap)
    : _tilemap(tilemap), _currentCameraPosition(position), _currentCameraSize(size) {}

platform::Vector3Int CameraZoomerModel::CameraCellPos() const {
    return platform::Tilemap::WorldToCell(_currentCameraPosition.Value());
}

void CameraZoomerModel::SetMapBounds(const MapInfoData& mapInfo, const platform::Tilemap* tilemap) {
    if (tilemap) _tilemap = tilemap;
    _minCellPos = mapInfo.MinCellPos();
    _maxCellPos = mapInfo.MaxCellPos();
    _centerCellPos = mapInfo.CenterCellPos();
    _maxCellLengthX = mapInfo.CellCountX();
    _maxCellLengthY = mapInfo.CellCountY();
    // Summed as long long so that large cell counts cannot overflow int. The largest size is a
    // quarter of the map's diagonal: 30 by 30 cells give about 10.6, while 90 by 90 give about
    // 31.8 and are cut to 20.
    const long long squares = static_cast<long long>(_maxCellLengthX) * _maxCellLengthX +
                              static_cast<long long>(_maxCellLengthY) * _maxCellLengthY;
    _maxSize = std::clamp(std::sqrt(static_cast<float>(squares)) * 0.25f, 5.0f, 20.0f);
    if (_currentCameraSize.Value() > _maxSize) _currentCameraSize.SetValue(_maxSize);
}

void CameraZoomerModel::UpdateSize(float size) {
    _currentCameraSize.SetValue(size < MinSize ? MinSize : (size > _maxSize ? _maxSize : size));
}

// Scales by a share of the current size, so zooming in and back out does not land on the same
// value: with step 0.15, 5.0 goes to 4.25 and then to 4.8875. No limit is applied here; UpdateSize
// does that.
float CameraZoomerModel::GetNextSize(bool zoomIn, float step) const {
    return _currentCameraSize.Value() * (zoomIn ? 1.0f - step : 1.0f + step);
}

void CameraZoomerModel::UpdateWorldPosition(platform::Vector3 position) {
    _currentCameraPosition.SetValue({position.x, position.y, CameraZ});
}

void CameraZoomerModel::StartMoving(platform::Vector2 direction) {
    // Ends the running interval first, so a change of direction never leaves two of them stepping
    // the camera.
    StopMoving();
    _isMoving = true;
    _movingDisposable = platform::Interval(MoveInterval).Subscribe(
        [this, direction](std::int64_t) { UpdatePositionAndGetMovedCellDirection(direction); });
}

void CameraZoomerModel::StopMoving() {
    _isMoving = false;
    _movingDisposable.Dispose();
}

// Returns the cells really moved, not those asked for: zero when the range's edge holds the
// camera, and more than one step when a drag had left it outside and the clamp pulls it back.
platform::Vector3Int CameraZoomerModel::UpdatePositionAndGetMovedCellDirection(platform::Vector2 direction) {
    const platform::Vector3Int before = CameraCellPos();
    UpdateWorldPosition(SnapToTileGrid(_currentCameraPosition.Value(), direction));
    return CameraCellPos() - before;
}

platform::Vector3 CameraZoomerModel::SnapToTileGrid(platform::Vector3 position, platform::Vector2 direction) const {
    const platform::Vector3Int cell = platform::Tilemap::WorldToCell(position);
    const platform::Vector3Int step = InputDirectionToCellDirection(direction);
    const CellRange range = GetMovableCellRange();
    // Each axis is clamped by itself, so a diagonal step at one edge still slides along it.
    const platform::Vector3Int target{std::clamp(cell.x + step.x, range.minX, range.maxX),
                                      std::clamp(cell.y + step.y, range.minY, range.maxY), -10};
    const platform::Vector3 centre = platform::Tilemap::GetCellCenterWorld(target);
    return {centre.x, centre.y, CameraZ};
}

// Turns a screen direction into a step on the diagonal grid: straight up (0, 1) gives (1, 1), and
// up-right (1, 1) gives (1, 0). A value of exactly 0.4 still counts as centred.
platform::Vector3Int CameraZoomerModel::InputDirectionToCellDirection(platform::Vector2 d) {
    constexpr float t = 0.4f;
    if (d.x > t && d.y > t) return {1, 0, 0};
    if (d.x < -t && d.y > t) return {0, 1, 0};
    if (d.x < -t && d.y < -t) return {-1, 0, 0};
    if (d.x > t && d.y < -t) return {0, -1, 0};
    if (std::abs(d.x) <= t && d.y > t) return {1, 1, 0};
    if (std::abs(d.x) <= t && d.y < -t) return {-1, -1, 0};
    if (d.x > t && std::abs(d.y) <= t) return {1, -1, 0};
    if (d.x < -t && std::abs(d.y) <= t) return {-1, 1, 0};
    return {0, 0, 0};
}

CameraZoomerModel::CellRange CameraZoomerModel::GetMovableCellRange() const {
    // The camera may pass the map's edge by half the map's length, but by no less than 20 cells:
    // 90 cells allow 45, 30 cells allow 20 instead of 15.
    const int hx = std::max(_maxCellLengthX / 2, 20);
    const int hy = std::max(_maxCellLengthY / 2, 20);
    return {_minCellPos.x - hx, _maxCellPos.x + hx, _minCellPos.y - hy, _maxCellPos.y + hy};
}

void CameraZoomerModel::SetDragStartPos(platform::Vector2 screen, platform::Vector3 camera) {
    _dragStartPos = screen;
    _isDragMoved = false;
    _isDragging = true;
    _dragStartCameraPos = camera;
}

bool CameraZoomerModel::CheckMoving(platform::Vector2 screen) {
    // Once the threshold is passed the drag stays a drag, even if the pointer comes back to its
    // start; only SetDragStartPos resets this.
    if (_isDragMoved) return true;
    if (Distance(_dragStartPos, screen) >= DragMoveThreshold) {
        _isDragMoved = true;
        return true;
    }
    return false;
}

void CameraZoomerModel::SetPinchStartPos(platform::Vector2 p1, platform::Vector2 p2) {
    _touchPos1 = p1;
    _touchPos2 = p2;
    _isPinching = true;
}

float CameraZoomerModel::GetNextSizeByPinch(platform::Vector2 p1, platform::Vector2 p2) {
    const float d = Distance(p1, p2);
    const float d0 = Distance(_touchPos1, _touchPos2);
    // The reference touches move only when a zoom step is taken, so slow spreading adds up. From
    // 200 pixels apart, 210 changes nothing; 216 zooms in one step and becomes the new reference.
    if (std::abs(d - d0) < PinchThreshold) return _currentCameraSize.Value();
    _touchPos1 = p1;
    _touchPos2 = p2;
    return GetNextSize(d > d0, DeltaZoomAmount);
}

bool CameraZoomerModel::IsInsideCameraView(const platform::Camera2D& camera, const platform::Vector3Int& target,
                                           float margin) const {
    const platform::Vector3 c = platform::Tilemap::GetCellCenterWorld(target);
    // The visible height scaled by the margin: size 5 and margin 1 accept a cell centre up to 5
    // units above or below the camera.
    const float v = 2.0f * camera.orthographicSize * margin;
    return std::abs(c.y - camera.position.y) <= v / 2.0f && std::abs(c.x - camera.position.x) <= camera.Aspect() * v / 2.0f;
}

bool CameraZoomerModel::IsInsideArea(const platform::Camera2D& camera, float width, float height,
                                     const platform::Vector3Int& baseCell, const platform::Vector3Int& targetCell,
                                     std::optional<platform::Vector2> direction) const {
    platform::Vector2 b = camera.WorldToScreenPoint(platform::Tilemap::GetCellCenterWorld(baseCell));
    platform::Vector2 t = camera.WorldToScreenPoint(platform::Tilemap::GetCellCenterWorld(targetCell));
    // Screen rows count down; the box's lower and upper sides are read upwards.
    b.y = -b.y;
    t.y = -t.y;
    const bool left = t.x >= b.x - width / 2.0f, right = t.x <= b.x + width / 2.0f;
    const bool below = t.y >= b.y - height / 2.0f, above = t.y <= b.y + height / 2.0f;
    if (!direction) return left && right && below && above;
    // A side is skipped unless the direction points to it: (1, 0) tests only the right side, and
    // (0, 0) tests none and returns true.
    return (direction->x >= 0.0f || left) && (direction->x <= 0.0f || right) && (direction->y >= 0.0f || below) &&
           (direction->y <= 0.0f || above);
}

platform::Task<> CameraZoomerModel::MoveCamera(platform::Vector3 position, float size, float duration,
                                               platform::CancellationToken ct) {
    // Taking a new number makes each earlier glide see on its next frame that it was replaced.
    const std::uint64_t generation = ++_moveGeneration;
    const platform::Vector3 from = _currentCameraPosition.Value();
    const float fromSize = _currentCameraSize.Value();
    _moveActive = true;
    auto apply = [&](float t) {
        if (t >= 1.0f) {
            _currentCameraPosition.SetValue({position.x, position.y, CameraZ});
            _currentCameraSize.SetValue(size);
            return;
        }
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        _currentCameraPosition.SetValue(
            {from.x + (position.x - from.x) * eased, from.y + (position.y - from.y) * eased, CameraZ});
        _currentCameraSize.SetValue(fromSize + (size - fromSize) * eased);
    };
    // Jumps without waiting for a frame, and keeps a zero duration away from the division below.
    if (duration <= 0.0f) {
        apply(1.0f);
        _moveActive = false;
        co_return;
    }
    const platform::LivenessToken alive = _liveness.Token();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        try {
            co_await platform::Yield(ct);
        } catch (...) {
            // Liveness is tested first because the counter is a member of the model. The flag is
            // left alone if a newer glide now owns it.
            if (alive.IsAlive() && generation == _moveGeneration) _moveActive = false;
            throw;
        }
        // A newer move took over, or the model is gone: this one ends where it stands.
        if (!alive || generation != _moveGeneration) co_return;
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        apply(std::min(elapsed / duration, 1.0f));
    }
    _moveActive = false;
}

void CameraZoomerModel::Dispose() {
    StopMoving();
    // A waiting glide finds its number outdated and returns without writing another value.
    ++_moveGeneration;
    _moveActive = false;
}

}  // namespace game
