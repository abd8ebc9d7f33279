/*
 * Switches the map camera between the world and office views and remembers where the camera stood
 * in each. A switch saves the outgoing view's position and size, changes the field, then sets the
 * map bounds and restores the incoming view's camera. Saved values live in per-view maps and in
 * the game's system storage; the maps are read first, then the storage, then the defaults.
 * SwitchView is the guarded, asynchronous way in, while the immediate variants skip its checks.
 */
#include "Camera/CameraViewController.h"

#include <cmath>
#include <limits>

#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"

namespace game {

namespace {

// Null while there is no current game storage; callers then do without saved slot values.
SystemStorage* Slot() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetSystemStorage().get() : nullptr;
}

CameraZoomerModel* CameraModel() {
    WorldController* world = WorldController::Instance();
    return world ? world->GetCameraZoomerModel() : nullptr;
}

// Any view other than Office maps to the world's manager.
ITilemapManager* ManagerOf(FieldManager* fields, CameraViewType view) {
    if (!fields) return nullptr;
    return view == CameraViewType::Office ? static_cast<ITilemapManager*>(fields->GetOfficeTilemapManager())
                                          : static_cast<ITilemapManager*>(fields->GetWorldTilemapManager());
}

}  // namespace

// A position near (0, 0, -10) stands for "nothing saved", so a camera stored exactly there is
// treated as unset when read back from the slot.
bool CameraViewController::IsUnsetPosition(const platform::Vector3& p) {
    return std::abs(p.x) < PositionTolerance && std::abs(p.y) < PositionTolerance && std::abs(p.z + 10.0f) < PositionTolerance;
}

// A size of about 5 stands for "nothing saved".
bool CameraViewController::IsUnsetSize(float size) {
    // The tolerance grows with the size but not below 0.000001 * 5 = 0.000005: 5.000001 still
    // counts as unset, 5.00001 as a real size.
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(size), 5.0f), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(size - 5.0f) <= tolerance;
}

// The incoming z is replaced by CameraZ. An office size is used only together with an office
// position; without the position both are left out.
void CameraViewController::InitializeWithSavedPositions(platform::Vector3 worldPosition, float worldSize,
                                                        std::optional<platform::Vector3> officePosition,
                                                        std::optional<float> officeSize) {
    _savedCameraPositions[CameraViewType::World] = {worldPosition.x, worldPosition.y, CameraZ};
    _savedCameraSizes[CameraViewType::World] = worldSize;
    if (!officePosition) return;
    _savedCameraPositions[CameraViewType::Office] = {officePosition->x, officePosition->y, CameraZ};
    if (officeSize) _savedCameraSizes[CameraViewType::Office] = *officeSize;
}

void CameraViewController::InitializeFromSlot(bool restoreCamera) {
    SystemStorage* slot = Slot();
    if (!slot) return;
    const auto world = slot->GetCameraState(CameraViewType::World);
    // One set value is enough to take the world state over. If both are unset the maps stay as
    // they are, and a later restore looks in the slot itself.
    if (!IsUnsetSize(world.Size) || !IsUnsetPosition(world.Position)) {
        const auto office = slot->GetCameraState(CameraViewType::Office);
        std::optional<platform::Vector3> officePosition;
        std::optional<float> officeSize;
        if (!IsUnsetPosition(office.Position)) officePosition = office.Position;
        if (!IsUnsetSize(office.Size)) officeSize = office.Size;
        InitializeWithSavedPositions(world.Position, world.Size, officePosition, officeSize);
    }
    // Comes after the maps are filled, because the restore reads them before anything else.
    SwitchViewImmediate(slot->CurrentFieldType(), restoreCamera);
}

// Refuses during a running switch, without a state store, and in any building mode other than None
// or View.
bool CameraViewController::CanSwitchView() const {
    if (*_isSwitching) return false;
    const StateStore* state = StoreAccess::State();
    if (!state) return false;
    const BuildingMode mode = state->CurrentBuildingMode().Value();
    return mode == BuildingMode::None || mode == BuildingMode::View;
}

void CameraViewController::SwitchView(CameraViewType view) {
    if (_disposed || view == _currentViewType.Value() || !CanSwitchView()) return;
    // The values are passed as parameters, not captured: the coroutine keeps its parameters, while
    // captures would vanish with the temporary lambda at its first suspension. Cancellation is an
    // expected end and is not logged.
    platform::Forget([](CameraViewController* self, CameraViewType target, platform::CancellationToken ct) -> platform::Task<> {
        try {
            co_await self->SwitchViewAsync(target, ct);
        } catch (const platform::OperationCanceledException&) {
        } catch (const std::exception& e) {
            platform::Log::Warning("Camera view: the switch failed: {}", e.what());
        }
    }(this, view, _lifetimeCts.Token()));
}

platform::Task<> CameraViewController::SwitchViewAsync(CameraViewType view, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (view == _currentViewType.Value() || *_isSwitching || !CanSwitchView()) co_return;
    *_isSwitching = true;
    // Shared, so the flag is cleared even when the switch ends after this controller is gone.
    struct Clear {
        std::shared_ptr<bool> flag;
        ~Clear() { *flag = false; }
    } clear{_isSwitching};
    // Must run before the view value changes, since the camera is filed under the current view.
    SaveCurrentCameraPosition();
    // The new view is set first, then its bounds, then its camera. The field switch receives this
    // as a callback; without a field manager it runs directly.
    auto arrive = [this, view] {
        _currentViewType.SetValue(view);
        if (WorldController* world = WorldController::Instance()) world->UpdateCameraMapBounds(view);
        RestoreCameraPosition(view);
    };
    FieldManager* fields = FieldManager::ExistingInstance();
    if (!fields) {
        arrive();
        co_return;
    }
    co_await fields->SwitchFieldAsync(view, ct, arrive);
}

// Does not save the outgoing camera. With restoreCamera false the camera and the tile cursor are
// left where they are.
void CameraViewController::SwitchViewImmediate(CameraViewType view, bool restoreCamera) {
    _currentViewType.SetValue(view);
    if (FieldManager* fields = FieldManager::ExistingInstance()) fields->Initialize(view);
    if (WorldController* world = WorldController::Instance()) world->UpdateCameraMapBounds(view);
    if (restoreCamera) RestoreCameraPosition(view);
}

// Switches in one go for a caller that covers the change itself. It saves the old camera first but
// does not consult CanSwitchView.
void CameraViewController::SwitchViewWithExternalFade(CameraViewType view) {
    if (view == _currentViewType.Value()) return;
    SaveCurrentCameraPosition();
    if (FieldManager* fields = FieldManager::ExistingInstance()) fields->SwitchFieldImmediate(view);
    _currentViewType.SetValue(view);
    if (WorldController* world = WorldController::Instance()) world->UpdateCameraMapBounds(view);
    RestoreCameraPosition(view);
}

// Writes to the maps and, if a game storage exists, to the slot as well. Without a camera model
// nothing is saved.
void CameraViewController::SaveCurrentCameraPosition() {
    CameraZoomerModel* model = CameraModel();
    if (!model) return;
    const platform::Vector3 p = model->CurrentCameraPosition().Value();
    const float size = model->CurrentCameraSize().Value();
    const CameraViewType view = _currentViewType.Value();
    _savedCameraPositions[view] = {p.x, p.y, CameraZ};
    _savedCameraSizes[view] = size;
    if (SystemStorage* slot = Slot()) slot->SetCameraState(view, p.x, p.y, CameraZ, size);
}

void CameraViewController::RestoreCameraPosition(CameraViewType view) {
    CameraZoomerModel* model = CameraModel();
    if (!model) return;
    float size = GetDefaultCameraSize(view);
    platform::Vector3 position;
    if (auto it = _savedCameraPositions.find(view); it != _savedCameraPositions.end()) {
        position = it->second;
        if (auto s = _savedCameraSizes.find(view); s != _savedCameraSizes.end()) size = s->second;
    } else if (SystemStorage* slot = Slot()) {
        const auto state = slot->GetCameraState(view);
        const bool positionUnset = IsUnsetPosition(state.Position);
        const bool sizeUnset = IsUnsetSize(state.Size);
        // With both unset nothing is cached, so the next restore asks the slot again. With only
        // one unset, the default fills the gap: an unset position with size 8 gives the default
        // position at size 8, and that pair is kept in the maps.
        if (positionUnset && sizeUnset) {
            position = GetDefaultCameraPosition(view);
        } else {
            position = positionUnset ? GetDefaultCameraPosition(view) : state.Position;
            _savedCameraPositions[view] = position;
            if (!sizeUnset) size = state.Size;
            _savedCameraSizes[view] = size;
        }
    } else {
        position = GetDefaultCameraPosition(view);
    }
    model->SetWorldPositionDirect({position.x, position.y, CameraZ});
    model->UpdateSize(size);
    MoveTileCursorToCenter(view);
}

// The centre cell of the view's map, in world coordinates; without static data, the centre of cell
// (0, 0).
platform::Vector3 CameraViewController::GetDefaultCameraPosition(CameraViewType view) const {
    const StaticDataStore* statics = StoreAccess::Static();
    platform::Vector3Int centre{0, 0, 0};
    if (statics) centre = (view == CameraViewType::Office ? statics->OfficeMapInfoData() : statics->WorldMapInfoData()).CenterCellPos();
    const platform::Vector3 world = platform::Tilemap::GetCellCenterWorld(centre);
    return {world.x, world.y, CameraZ};
}

float CameraViewController::GetDefaultCameraSize(CameraViewType view) const {
    auto it = _defaultCameraSizes.find(view);
    // The fallback equals the size that IsUnsetSize takes as unset.
    return it == _defaultCameraSizes.end() ? 5.0f : it->second;
}

// Derives the cell from the camera's current position, so the camera has to be moved first. Does
// nothing while the view has no tile cursor presenter.
void CameraViewController::MoveTileCursorToCenter(CameraViewType view) {
    CameraZoomerModel* model = CameraModel();
    ITilemapManager* manager = ManagerOf(FieldManager::ExistingInstance(), view);
    if (!model || !manager || !manager->GetTileCursorPresenter()) return;
    platform::Vector3Int cell = platform::Tilemap::WorldToCell(model->CurrentCameraPosition().Value());
    // Keeps the camera's depth out of the cursor's cell.
    cell.z = 0;
    TileCursorModel& cursor = manager->GetTileCursorPresenter()->Model();
    cursor.UpdateCursorPosition(cell);
    cursor.ForceNotifyCursorPosition();
}

// The flag stops SwitchView from starting anything new, and the cancelled token reaches a switch
// it already started. Further calls do nothing.
void CameraViewController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _lifetimeCts.Cancel();
}

}  // namespace game
