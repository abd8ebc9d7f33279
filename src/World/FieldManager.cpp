/*
 * Keeps the town and office tile maps alive side by side and shows one by moving render layers
 * instead of unloading the other. The current field type drives this: a change is followed by
 * UpdateFieldActiveState, and a switch also stores the type in the system storage.
 * SwitchFieldAsync makes the change while the frame covers the screen, with a flag that refuses
 * overlapping switches.
 */
#include "World/FieldManager.h"

#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

FieldManager::FieldManager()
    : _worldTilemapManager(std::make_unique<WorldTilemapManager>()),
      _officeTilemapManager(std::make_unique<OfficeTilemapManager>()) {
    UpdateFieldActiveState();
}

FieldManager::~FieldManager() = default;

// The managers go before the base class cleans up. The null checks in the other methods cover
// calls that come afterwards.
void FieldManager::OnDestroy() {
    _officeTilemapManager.reset();
    _worldTilemapManager.reset();
    SceneSingleton<FieldManager>::OnDestroy();
}

ITilemapManager* FieldManager::CurrentTilemapManager() {
    if (_currentFieldType.Value() == CameraViewType::Office) return _officeTilemapManager.get();
    return _worldTilemapManager.get();
}

// The mask is applied at once, since the constructor ran before a camera was known.
void FieldManager::SetMainCamera(platform::Camera2D* camera) {
    _mainCamera = camera;
    UpdateFieldActiveState();
}

// Sets the starting field without storing it, unlike the two switch methods.
void FieldManager::Initialize(CameraViewType initialFieldType) {
    _currentFieldType.SetValue(initialFieldType);
    UpdateFieldActiveState();
    ClearAllCursors();
}

// With no state store there is no building mode to protect, so switching is allowed.
bool FieldManager::CanSwitchField() const {
    if (_isSwitching) return false;
    const StateStore* state = StoreAccess::State();
    if (!state) return true;
    const BuildingMode mode = state->CurrentBuildingMode().Value();
    return mode == BuildingMode::None || mode == BuildingMode::View;
}

platform::Task<> FieldManager::SwitchFieldAsync(CameraViewType target, platform::CancellationToken token,
                                                std::function<void()> onFadeOutComplete) {
    token.ThrowIfCancellationRequested();
    if (target == _currentFieldType.Value() || !CanSwitchField()) co_return;
    _isSwitching = true;
    // The destructor lowers the flag on normal return, on an exception and when the coroutine is
    // destroyed, so later switches are not locked out.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{_isSwitching};
    // Tells the cancel handler whether the field was already covered. If so, it fades in with an
    // empty token, because the cancelled one could stop that fade too.
    bool fadedOut = false;
    try {
        if (_baseFrameView) co_await _baseFrameView->FadeOutAsync(_fadeDuration, token);
        fadedOut = true;
        ClearAllCursors();
        _currentFieldType.SetValue(target);
        UpdateFieldActiveState();
        if (onFadeOutComplete) {
            try {
                onFadeOutComplete();
            } catch (const std::exception& e) {
                platform::Log::Warning("Field switch: the faded-out step failed: {}", e.what());
            }
        }
        // Stored before the fade-in, so cancelling that fade still leaves the stored type equal to
        // the shown field.
        SaveFieldType(target);
        if (_baseFrameView) co_await _baseFrameView->FadeInAsync(_fadeDuration, token);
    } catch (const platform::OperationCanceledException&) {
        // Never leave the new field covered.
        if (fadedOut && _baseFrameView) platform::Forget(_baseFrameView->FadeInAsync(_fadeDuration, {}));
        throw;
    }
}

// Skips both the fade and CanSwitchField, so the caller decides whether the moment is right.
void FieldManager::SwitchFieldImmediate(CameraViewType target) {
    if (target == _currentFieldType.Value()) return;
    ClearAllCursors();
    _currentFieldType.SetValue(target);
    UpdateFieldActiveState();
    SaveFieldType(target);
}

void FieldManager::SaveFieldType(CameraViewType type) {
    if (GameStorage* storage = StoreAccess::CurrentGameStorage(); storage && storage->GetSystemStorage())
        storage->GetSystemStorage()->SetCurrentFieldType(type);
}

void FieldManager::ClearAllFieldTiles() {
    if (_worldTilemapManager) _worldTilemapManager->ClearAllTiles();
    if (_officeTilemapManager) _officeTilemapManager->ClearAllTiles();
}

void FieldManager::ClearAllCursors() {
    if (_worldTilemapManager) _worldTilemapManager->GetTileCursorTilemapView().ClearAllTiles();
    if (_officeTilemapManager) _officeTilemapManager->GetTileCursorTilemapView().ClearAllTiles();
}

void FieldManager::UpdateFieldActiveState() {
    const bool isWorld = _currentFieldType.Value() == CameraViewType::World;
    if (_worldTilemapManager)
        for (platform::Tilemap* map : _worldTilemapManager->Tilemaps()) map->renderLayer = isWorld ? _visibleLayer : _hiddenLayer;
    if (_officeTilemapManager)
        for (platform::Tilemap* map : _officeTilemapManager->Tilemaps()) map->renderLayer = isWorld ? _hiddenLayer : _visibleLayer;
    // Replaces the camera's whole mask. With hidden layer 31 it becomes 0x7FFFFFFF, every layer
    // but that one.
    if (_mainCamera) _mainCamera->cullingMask = ~(1u << (static_cast<unsigned>(_hiddenLayer) % 32u));
}

platform::WorldScene FieldManager::Scene() {
    platform::WorldScene scene;
    if (_worldTilemapManager)
        for (platform::Tilemap* map : _worldTilemapManager->Tilemaps()) scene.tilemaps.push_back(map);
    if (_officeTilemapManager)
        for (platform::Tilemap* map : _officeTilemapManager->Tilemaps()) scene.tilemaps.push_back(map);
    return scene;
}

}  // namespace game
