/*
 * Stages a stream on the town map: it moves the camera, hides residents and cursors, and plays an
 * intro and an outro around the figure, her desk, the summon effect and the venue's two looks.
 * InstallHooks hands these steps out as callbacks. What is in place sits in one shared StageState:
 * the intro fills it, and the outro and RestoreStage undo the staging by what it records. World
 * objects are looked up through helpers that may return null, and a missing one shortens the
 * staging instead of stopping it.
 */
#include "Streaming/LiveVenueStage.h"

#include <algorithm>

#include "Camera/CameraZoomerPresenter.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/RuviActionManager.h"
#include "Addressable/AddressableWrapper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Log.h"
#include "Platform/Scene/ObjectPool.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Reactive/FrameObservables.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Streaming/LiveVenueStageEffect.h"
#include "Streaming/StreamingAudienceManager.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "Wander/CharacterSheet.h"
#include "Wander/WanderResidentManager.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"

namespace game {

namespace {

// A world that exists but has not finished initializing counts as no world, so callers need a
// single null check before using its managers.
WorldController* BuiltWorld() {
    WorldController* world = WorldController::Instance();
    return world && world->IsInitialized() ? world : nullptr;
}

// What of the staging is in place now. One stream stages at a time.
struct StageState {
    // Weak, because the scene may destroy the effect while a stream is still running; readers go
    // through Get and check for null.
    platform::WeakRef<platform::GameObject> _summonEffectInstance;
    // Held from the moment loading starts until CleanupSummonEffect, which releases it. Empty
    // means there is nothing to release.
    std::optional<platform::AssetHandle<PanelTemplate>> _summonEffectHandle;
    // Cells of the desk and chair tiles set on the streaming layer, in the order set.
    std::vector<platform::Vector3Int> _placedDeskTilePositions;
    // Written by SwapLiveVenueTile once the tiles are really set, so RestoreStage can tell whether
    // the venue has to be darkened again.
    bool _isLiveVenueActivated = false;
    // The pool the effect is taken from, building from the template loaded now.
    platform::WeakRef<platform::GameObject> effectPool;
    // Shared with the pool's builder, which reads it when it builds. Cleanup drops it after each
    // play, so a later play loads it again.
    std::shared_ptr<PanelTemplate> effectTemplate;
};

// A function-local static: it is built on first use and the same object serves the intro, the
// outro and RestoreStage.
StageState& Stage() {
    static StageState state;
    return state;
}

void PlaySound(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

// Null without a field manager or a town tilemap. The desk is set on and cleared from this layer,
// and the effect's draw order is taken from it.
BuildingTilemapView* StreamingLayer() {
    FieldManager* fields = FieldManager::ExistingInstance();
    WorldTilemapManager* town = fields ? fields->GetWorldTilemapManager() : nullptr;
    return town ? &town->StreamingTilemapView() : nullptr;
}

// The venue's anchor cell, from which the seat, the desk and the venue's tiles are all offset. It
// is empty without a built world or when the crowd's map scan found no venue.
std::optional<platform::Vector3Int> VenueCell() {
    const auto audience = LiveVenueStage::CurrentAudience();
    return audience ? audience->LiveVenuePosition() : std::nullopt;
}

// Her figure, when the world has one.
RuviCharacterManager* StageCharacter() { return RuviCharacterManager::InWorld(); }

// Returns the pool made earlier as long as its object lives, and makes a new one when that object
// is gone, for example with its scene.
platform::ObjectPool* EffectPool() {
    StageState& stage = Stage();
    if (platform::GameObject* object = stage.effectPool.Get())
        if (auto* pool = object->GetComponent<platform::ObjectPool>()) return pool;
    platform::ObjectPool* pool = platform::ObjectPool::Create("AppearanceEffectPool", [](platform::GameObject* parent) {
        // The template is read from the shared state at build time instead of being captured,
        // since the pool outlives the template of a single play.
        const auto& made = Stage().effectTemplate;
        return made ? made->Instantiate(parent) : nullptr;
    });
    stage.effectPool = pool->GetGameObject().Ref();
    return pool;
}

// Takes the effect from its pool at the stage and starts it; none when the template builds nothing.
LiveVenueStageEffect* TakeSummonEffect(const platform::Vector3Int& stageCell) {
    // Depends on LoadSummonEffectAsync having stored a template; without one the pool has nothing
    // to build a new instance from.
    StageState& stage = Stage();
    platform::GameObject* instance = EffectPool()->Get(nullptr, LiveVenueStage::SummonEffectPosition(stageCell));
    if (!instance) return nullptr;
    // Recorded before the components are looked up, so CleanupSummonEffect can hand the object
    // back even if it carries no effect component.
    stage._summonEffectInstance = instance->Ref();
    auto* effect = instance->GetComponent<LiveVenueStageEffect>();
    // Two above the streaming layer, so the light is drawn over the desk and chair tiles set
    // there. Without that layer the sprite keeps the order it has.
    if (auto* sprite = instance->GetComponent<platform::SpriteRenderer>())
        if (BuildingTilemapView* layer = StreamingLayer()) sprite->sortingOrder = layer->Tilemap().sortingOrder + 2;
    // Enabling a pooled effect resets it to unlit, so it has to be triggered on each take. A
    // caller that wants it mirrored must likewise set that after this call.
    if (effect) effect->SetTrigger(LiveVenueStageEffect::AppearanceTrigger);
    return effect;
}

// Loads the effect's template; false when it cannot be had.
platform::Task<bool> LoadSummonEffectAsync(platform::CancellationToken ct) {
    StageState& stage = Stage();
    // The handle is stored before the wait. If the wait is cancelled or throws, the caller's
    // cleanup still finds it and releases it.
    stage._summonEffectHandle = AddressableWrapper::LoadAssetAsync<PanelTemplate>(LiveVenueStageEffect::TemplateAddress);
    std::shared_ptr<PanelTemplate> made = co_await stage._summonEffectHandle->Task(ct);
    if (!made) {
        platform::Log::Warning("the stage's summon effect could not be loaded: {}", stage._summonEffectHandle->Error());
        co_return false;
    }
    stage.effectTemplate = std::move(made);
    co_return true;
}

// Shows or hides her at once, without waiting.
void ShowAtOnce(RuviCharacterManager* character, bool shown) {
    // The fade gets zero duration and an empty token, so cancelling the stream does not cut it
    // short and she is not left half shown.
    if (!character) return;
    if (shown) {
        platform::Forget(character->FadeInRuvi(0.0f, {}));
    } else {
        platform::Forget(character->FadeOutRuvi(0.0f, {}));
    }
}

// Wraps the delay as a Task so that it can stand in the same list as the fade and the desk for
// WhenAll.
platform::Task<> StageWaitAsync(double seconds, platform::CancellationToken ct) { co_await platform::Delay(seconds, ct); }

// Without a figure this finishes at once. The callers run StageWaitAsync beside it, which keeps
// the length of the beat the same either way.
platform::Task<> FadeOrNothing(RuviCharacterManager* character, bool in, float duration, platform::CancellationToken ct) {
    if (!character) co_return;
    if (in) {
        co_await character->FadeInRuvi(duration, ct);
    } else {
        co_await character->FadeOutRuvi(duration, ct);
    }
}


}  // namespace

// Returns a shared pointer, so the manager stays alive for as long as the caller holds the result,
// even if the world lets go of it.
std::shared_ptr<StreamingAudienceManager> LiveVenueStage::CurrentAudience() {
    WorldController* world = BuiltWorld();
    return world ? world->GetStreamingAudienceManager() : nullptr;
}

// Shifts the weighted centre from StageViewCentre by the fixed offsets. A centre at (2, 5) gives a
// camera at (2, 5.35, -10).
std::optional<platform::Vector3> LiveVenueStage::StreamingCameraPosition() {
    const auto audience = CurrentAudience();
    if (!audience) return std::nullopt;
    auto centre = audience->StageViewCentre();
    if (!centre) return std::nullopt;
    return platform::Vector3{centre->x + StreamingCameraPositionX, centre->y + StreamingCameraPositionY,
                             StreamingCameraPositionZ};
}

platform::Task<> LiveVenueStage::FocusCameraOnLiveVenueAsync(platform::CancellationToken ct) {
    FieldManager* fields = FieldManager::ExistingInstance();
    // The field is switched before the world is asked for, so the town is shown even when no built
    // world exists to move a camera in.
    if (fields) fields->SwitchFieldImmediate(CameraViewType::World);
    // The main screen's frame follows the field, so it reads the town when the stream ends.
    if (PanelManager* panels = PanelManager::Instance())
        if (BaseFrameView* frame = panels->GetPanel<BaseFrameView>(std::string(PanelNames::BaseFrame)))
            frame->SetCameraViewTypeImmediate(CameraViewType::World);
    WorldController* world = BuiltWorld();
    if (!world) co_return;
    // Bounds and cursor tilemap are set to the town before the glide starts, so the camera and its
    // presenter no longer work with the field that was left.
    world->UpdateCameraMapBounds(CameraViewType::World);
    if (CameraZoomerPresenter* presenter = CameraZoomerPresenter::ExistingInstance())
        presenter->SetTilemapManagerForCursor(fields ? fields->CurrentTilemapManager() : nullptr);
    // Without a venue there is no target, and the step ends with the town shown and the camera
    // where it was.
    const auto target = StreamingCameraPosition();
    if (CameraZoomerModel* camera = world->GetCameraZoomerModel(); camera && target)
        co_await camera->MoveCamera(*target, StreamingCameraZoom, CameraMoveDuration, ct);
}

void LiveVenueStage::SetWorldExtrasVisible(bool visible) {
    // The town's residents step aside for the crowd while she is on stage.
    if (WanderResidentManager* residents = WanderResidentManager::InWorld()) residents->SetAllResidentsVisible(visible);
    FieldManager* fields = FieldManager::ExistingInstance();
    if (!fields) return;
    // Cursors already drawn are cleared first; then the cursor layers of both town and office are
    // switched, whichever field is showing.
    fields->ClearAllCursors();
    if (WorldTilemapManager* town = fields->GetWorldTilemapManager()) town->GetTileCursorTilemapView().SetVisible(visible);
    if (OfficeTilemapManager* office = fields->GetOfficeTilemapManager())
        office->GetTileCursorTilemapView().SetVisible(visible);
}

// A figure that exists in the world is not enough: she must have been moved to the streaming stage
// and not yet have returned.
bool LiveVenueStage::HasCharacter() {
    const RuviCharacterManager* character = StageCharacter();
    return character && character->IsOnStreamingStage();
}

// Looks the figure up on each call, so it can be used after a wait without holding a pointer;
// without a figure nothing happens.
void LiveVenueStage::PlayStreamingAnimation(const std::string& trigger) {
    if (RuviCharacterManager* character = StageCharacter()) character->PlayStreamingAnimation(trigger);
}

bool LiveVenueStage::IsLiveVenueActivated() { return Stage()._isLiveVenueActivated; }

const std::vector<platform::Vector3Int>& LiveVenueStage::PlacedDeskTilePositions() { return Stage()._placedDeskTilePositions; }

platform::GameObject* LiveVenueStage::SummonEffect() { return Stage()._summonEffectInstance.Get(); }

// The point is the seat's cell, raised half a cell to its middle and lowered by the ring's height
// in the picture, 24 / 128 = 0.1875. With a cell height of 0.5 the lift would be 0.25 - 0.1875 =
// 0.0625.
platform::Vector3 LiveVenueStage::SummonEffectPosition(const platform::Vector3Int& stageCell) {
    // The ring's middle on the middle of her seat's cell, where her feet are.
    return platform::Tilemap::CellToWorld(stageCell + ChairOffset) +
           platform::Vector3{0.0f, platform::Tilemap::CellHeight * 0.5f - LiveVenueStageEffect::RingHeight, 0.0f};
}

// Runs at the end of both effect sequences and again from RestoreStage. Each part is emptied once
// handled, so a repeated call finds nothing to do.
void LiveVenueStage::CleanupSummonEffect() {
    StageState& stage = Stage();
    if (platform::GameObject* instance = stage._summonEffectInstance.Get()) {
        platform::GameObject* poolObject = stage.effectPool.Get();
        auto* pool = poolObject ? poolObject->GetComponent<platform::ObjectPool>() : nullptr;
        // When the pool is gone or does not take the object back, it is destroyed here, so the
        // effect does not stay standing on the stage.
        if (!pool || !pool->Release(instance)) platform::GameObject::Destroy(instance);
    }
    stage._summonEffectInstance = {};
    if (stage._summonEffectHandle) {
        // An invalid handle is forgotten without a release call.
        if (stage._summonEffectHandle->IsValid()) AddressableWrapper::Release(*stage._summonEffectHandle);
        stage._summonEffectHandle.reset();
    }
    stage.effectTemplate.reset();
}

platform::Task<> LiveVenueStage::PlaceStreamingDeskAsync(platform::Vector3Int stageCell) {
    StageState& stage = Stage();
    // Removal goes by this list alone, so a desk standing on other cells must be removed before
    // this call. Setting the desk twice for one stage cell records the same cells again.
    stage._placedDeskTilePositions.clear();
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics || !statics->TileSetSO()) co_return;
    std::string deskKey = DefaultDeskTileSet;
    std::string chairKey = DefaultChairTileSet;
    if (const auto desk = RuviCharacterManager::FindDeskBuildingName()) {
        if (const EquipmentData* row = statics->EquipmentDataDictionary().Find(*desk); row && row->HasTileSetKey()) {
            // The two suffixes differ in case and must match the tile sets' names exactly. The key
            // "Equipment_SimpleDesk" gives "Equipment_SimpleDesk_x1" and
            // "Equipment_SimpleDesk_chair_X1", the same pair as the defaults.
            deskKey = row->TileSetKey + "_x1";
            chairKey = row->TileSetKey + "_chair_X1";
        }
    }
    const TileSetData* deskSet = statics->TileSetSO()->Find(deskKey);
    const TileSetData* chairSet = statics->TileSetSO()->Find(chairKey);
    BuildingTilemapView* layer = StreamingLayer();
    // The desk's tiles are required, while a missing chair set is skipped inside place, leaving
    // the desk without a chair.
    if (!deskSet || !layer) co_return;
    auto place = [&](const TileSetData* set, const platform::Vector3Int& offset) {
        if (!set) return;
        for (const StoreTileInfo& tile : BuildingHelper::GetStoreTileInfoList(set, Orientation::TR)) {
            // The stage cell, the tile's own place in its set and the offset add up: stage cell
            // (4, 6), tile (0, 0) and desk offset (1, 2) give (5, 8).
            const platform::Vector3Int cell = stageCell + tile.Pos + offset;
            layer->SetTileAtPosition(cell, tile.IsTransformMatrix, tile.Tile);
            // Recording the cell itself lets removal work without knowing which tile set was
            // chosen.
            stage._placedDeskTilePositions.push_back(cell);
        }
    };
    place(deskSet, DeskOffset);
    place(chairSet, ChairOffset);
}

void LiveVenueStage::RemoveStreamingDesk() {
    StageState& stage = Stage();
    if (stage._placedDeskTilePositions.empty()) return;
    BuildingTilemapView* layer = StreamingLayer();
    // The list is kept when the layer cannot be reached, so a later call can still clear those
    // cells.
    if (!layer) return;
    for (const platform::Vector3Int& cell : stage._placedDeskTilePositions) layer->ClearTileAtPosition(cell);
    stage._placedDeskTilePositions.clear();
}

void LiveVenueStage::SwapLiveVenueTile(bool activate) {
    WorldController* world = BuiltWorld();
    const StaticDataStore* statics = StoreAccess::Static();
    FieldManager* fields = FieldManager::ExistingInstance();
    WorldTilemapManager* town = fields ? fields->GetWorldTilemapManager() : nullptr;
    const auto venue = VenueCell();
    // Everything needed is checked before the first tile is touched; the venue changes its look
    // completely or stays as it was, with the flag unchanged.
    if (!world || !world->GetMapController() || !statics || !statics->TileSetSO() || !venue || !town) return;
    const TileSetData* set = statics->TileSetSO()->Find(activate ? ActiveVenueTileSet : DisabledVenueTileSet);
    if (!set) return;
    const auto tiles = BuildingHelper::GetStoreTileInfoList(set, Orientation::BL);
    if (tiles.empty()) return;
    // All the cells are cleared on every building layer before any tile is set. In a single loop,
    // a tile sharing its cell with an earlier one on another layer would wipe that one out again.
    for (const StoreTileInfo& tile : tiles)
        town->ForEachBuildingTilemapView([&](BuildingTilemapView& view) { view.ClearTileAtPosition(*venue + tile.Pos); });
    for (const StoreTileInfo& tile : tiles)
        town->GetBuildingTilemapView(tile.Layer).SetTileAtPosition(*venue + tile.Pos, tile.IsTransformMatrix, tile.Tile);
    // Reached only after the tiles are set, so the flag follows what the map shows.
    Stage()._isLiveVenueActivated = activate;
}

platform::Task<> LiveVenueStage::PlayIntroSequenceAsync(platform::CancellationToken ct) {
    PlaySound(StreamStartSound);
    const auto venue = VenueCell();
    WorldController* world = BuiltWorld();
    CameraZoomerModel* camera = world ? world->GetCameraZoomerModel() : nullptr;
    // Without a venue the intro is the start sound and a two-second wait; the figure is not moved
    // and no desk is set.
    if (!venue) {
        co_await platform::Delay(NoVenueIntroSeconds, ct);
        co_return;
    }
    RuviCharacterManager* character = StageCharacter();
    if (character) {
        // Paired with EndStreaming at the close of the outro.
        RuviActionManager::Instance().StartStreaming();
        character->MoveToStreamingStage(*venue, true);
    }
    if (camera) {
        const platform::Vector3 seat = platform::Tilemap::CellToWorld(*venue + ChairOffset);
        // The close-up is complete before the summon begins, so the effect opens with the seat
        // already in view.
        co_await camera->MoveCamera({seat.x + IntroCameraPositionX, seat.y + IntroCameraPositionY, StreamingCameraPositionZ},
                                    IntroCameraZoom, IntroZoomInDuration, ct);
    }
    PlaySound(AppearSound);
    co_await PlaySummonEffectWithRuviAndDeskAsync(*venue, character, ct);
    // Looked up again after every wait: the world may have gone meanwhile.
    PlayStreamingAnimation(AnimTrigger_SittingIdol);
    co_await platform::Delay(0.5, ct);
    PlaySound(IntroGestureSound);
    PlayStreamingAnimation(AnimTrigger_Wavehand);
    // The venue lights up together with the wave, half a second after she has sat down.
    SwapLiveVenueTile(true);
    co_await platform::Delay(1.5, ct);
    PlayStreamingAnimation(AnimTrigger_SittingIdol);
    world = BuiltWorld();
    // Pulls back from the close-up to the streaming view, and ends the intro without a move if the
    // world or the venue has gone.
    if (CameraZoomerModel* model = world ? world->GetCameraZoomerModel() : nullptr)
        if (const auto view = StreamingCameraPosition()) co_await model->MoveCamera(*view, StreamingCameraZoom, IntroZoomOutDuration, ct);
}

// Brings her and the desk on stage by one of three routes: without a town, without a loadable
// effect, or with the effect. The first two wait 1.5 seconds; the third takes 1.0 for the light
// plus 0.5 for the fade, so the intro keeps its length.
platform::Task<> LiveVenueStage::PlaySummonEffectWithRuviAndDeskAsync(platform::Vector3Int stageCell,
                                                                     RuviCharacterManager* characterManager,
                                                                     platform::CancellationToken ct) {
    FieldManager* fields = FieldManager::ExistingInstance();
    if (!fields || !fields->GetWorldTilemapManager()) {
        co_await platform::Delay(NoEffectSeconds, ct);
        ShowAtOnce(characterManager, true);
        co_await PlaceStreamingDeskAsync(stageCell);
        co_return;
    }
    // A handler cannot contain co_await, so the catch block just sets this flag and the fallback
    // runs after it.
    bool absorbed = false;
    try {
        // The cleanup runs whether the body finishes, fails or is cancelled, so the effect and its
        // handle do not outlast the sequence.
        co_await platform::Finally(
            [&]() -> platform::Task<> {
                if (!co_await LoadSummonEffectAsync(ct)) {
                    ShowAtOnce(characterManager, true);
                    co_await PlaceStreamingDeskAsync(stageCell);
                    co_await platform::Delay(NoEffectSeconds, ct);
                    co_return;
                }
                TakeSummonEffect(stageCell);
                co_await platform::Delay(EffectSeconds, ct);
                // The desk is set as her fade begins.
                std::vector<platform::Task<>> together;
                together.push_back(FadeOrNothing(characterManager, true, FadeSeconds, ct));
                together.push_back(PlaceStreamingDeskAsync(stageCell));
                // Holds the group for the full half second even when there is no figure to fade.
                together.push_back(StageWaitAsync(FadeSeconds, ct));
                co_await platform::WhenAll(std::move(together));
            },
            [] { CleanupSummonEffect(); });
    } catch (const platform::OperationCanceledException&) {
        // Cancellation is passed on to the caller; treating it as a failed effect would go on
        // staging a stream that was stopped.
        throw;
    } catch (const std::exception& error) {
        platform::Log::Warning("the stage's summon failed: {}", error.what());
        absorbed = true;
    }
    if (!absorbed) co_return;
    // Whatever went wrong, she still takes the stage beside her desk.
    ShowAtOnce(characterManager, true);
    // The failure may have come after the desk was set. Setting it again for the same stage cell
    // is harmless, as the same cells are written and recorded.
    co_await PlaceStreamingDeskAsync(stageCell);
    co_await platform::Delay(NoEffectSeconds, ct);
}

platform::Task<> LiveVenueStage::PlayOutroSequenceAsync(platform::CancellationToken ct) {
    // The music is stopped before the end sound and the farewell wave begin.
    co_await GameBGMManager::Instance().StopBGMAsync(ct);
    PlaySound(StreamEndSound);
    const auto venue = VenueCell();
    PlaySound(OutroGestureSound);
    PlayStreamingAnimation(AnimTrigger_Wavehand);
    co_await platform::Delay(1.0, ct);
    if (venue) {
        // The figure is looked up here, after the one-second wave, and not at the start of the
        // outro.
        co_await PlayOutroEffectAsync(StageCharacter(), ct);
    } else {
        // Without a venue there is no place for the effect: the desk and figure go at once, and a
        // wait stands in for the light.
        RemoveStreamingDesk();
        SwapLiveVenueTile(false);
        ShowAtOnce(StageCharacter(), false);
        co_await platform::Delay(NoEffectSeconds, ct);
    }
    // She returns after the fade or the immediate hide has been started, so the move home follows
    // her leaving the stage.
    if (RuviCharacterManager* character = StageCharacter()) character->ReturnFromStreamingStage();
    RuviActionManager::Instance().EndStreaming();
}

// The mirror of the summon: light for a second, then a half-second fade. Cancellation is rethrown,
// while other failures are logged and finished by the plain removal at the end.
platform::Task<> LiveVenueStage::PlayOutroEffectAsync(RuviCharacterManager* characterManager, platform::CancellationToken ct) {
    const auto venue = VenueCell();
    bool absorbed = false;
    try {
        co_await platform::Finally(
            [&]() -> platform::Task<> {
                if (!venue || !co_await LoadSummonEffectAsync(ct)) {
                    // The venue stays lit until the stream's handler puts the stage back.
                    RemoveStreamingDesk();
                    ShowAtOnce(characterManager, false);
                    co_return;
                }
                PlaySound(AppearSound);
                // Mirrored after the take, because OnEnable clears the flip when the effect is
                // enabled.
                if (LiveVenueStageEffect* effect = TakeSummonEffect(*venue)) effect->SetMirrored(true);
                co_await platform::Delay(EffectSeconds, ct);
                std::vector<platform::Task<>> together;
                together.push_back(FadeOrNothing(characterManager, false, FadeSeconds, ct));
                together.push_back(StageWaitAsync(FadeSeconds, ct));
                co_await platform::WhenAll(std::move(together));
                // The desk and the lit look go after the fade, so she is not seen sitting on
                // nothing.
                RemoveStreamingDesk();
                SwapLiveVenueTile(false);
            },
            [] { CleanupSummonEffect(); });
    } catch (const platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        platform::Log::Warning("the stage's farewell effect failed: {}", error.what());
        absorbed = true;
    }
    if (!absorbed) co_return;
    // Repeats the removal after a failure. A desk already removed has left its list empty, so that
    // call returns at once.
    RemoveStreamingDesk();
    SwapLiveVenueTile(false);
    ShowAtOnce(characterManager, false);
}

// Safe to call at any stage of a stream: each step first checks whether its part is still in
// place.
void LiveVenueStage::RestoreStage() {
    RemoveStreamingDesk();
    // The flag spares the map a needless swap when the venue was never lit.
    if (Stage()._isLiveVenueActivated) SwapLiveVenueTile(false);
    CleanupSummonEffect();
    // A stream that stopped before its farewell still sends her home.
    if (RuviCharacterManager* character = StageCharacter(); character && character->IsOnStreamingStage())
        character->ReturnFromStreamingStage();
}

void LiveVenueStage::InstallHooks(StreamingStageHooks& hooks) {
    // The return type is spelled out so that the shared pointer converts to the interface the hook
    // expects.
    hooks.Audience = []() -> std::shared_ptr<IStreamingAudience> { return CurrentAudience(); };
    hooks.FocusCameraOnLiveVenueAsync = [](platform::CancellationToken ct) { return FocusCameraOnLiveVenueAsync(ct); };
    hooks.SetWorldExtrasVisible = [](bool visible) { SetWorldExtrasVisible(visible); };
    hooks.PlayIntroSequenceAsync = [](platform::CancellationToken ct) { return PlayIntroSequenceAsync(ct); };
    hooks.PlayOutroSequenceAsync = [](platform::CancellationToken ct) { return PlayOutroSequenceAsync(ct); };
    hooks.RestoreStage = [] { RestoreStage(); };
    // The template must be registered under its address before the intro or outro first loads it,
    // so it is done together with the hooks.
    LiveVenueStageEffect::RegisterTemplate();
    hooks.HasCharacter = [] { return HasCharacter(); };
    hooks.PlayStreamingAnimation = [](const std::string& trigger) { PlayStreamingAnimation(trigger); };
}

}  // namespace game
