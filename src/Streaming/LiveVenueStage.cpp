#include "Streaming/LiveVenueStage.h"

#include <algorithm>

#include "Camera/CameraZoomerPresenter.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Reactive/FrameObservables.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Streaming/StreamingAudienceManager.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "Wander/CharacterSheet.h"
#include "Wander/WanderResidentManager.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"

namespace game {

namespace {

WorldController* BuiltWorld() {
    WorldController* world = WorldController::Instance();
    return world && world->IsInitialized() ? world : nullptr;
}

constexpr const char* StageCharacterKey = "Resident_Ruvi";

// What of the staging is in place now. One stream stages at a time.
struct StageState {
    std::vector<platform::Vector3Int> placedDeskTiles;
    bool venueActivated = false;
    platform::WeakRef<platform::GameObject> figure;
    std::string trigger = LiveVenueStage::AnimTrigger_SittingIdol;
    float clock = 0.0f;
    float alpha = 0.0f;
    float fadeFrom = 0.0f;
    float fadeTo = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    platform::Subscription tick;
};

StageState& Stage() {
    static StageState state;
    return state;
}

void PlaySound(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

BuildingTilemapView* StreamingLayer() {
    FieldManager* fields = FieldManager::ExistingInstance();
    WorldTilemapManager* town = fields ? fields->GetWorldTilemapManager() : nullptr;
    return town ? &town->StreamingTilemapView() : nullptr;
}

std::optional<platform::Vector3Int> VenueCell() {
    const auto audience = LiveVenueStage::CurrentAudience();
    return audience ? audience->LiveVenuePosition() : std::nullopt;
}

void DrawFigure() {
    StageState& stage = Stage();
    platform::GameObject* object = stage.figure.Get();
    if (!object) return;
    auto* sprite = object->GetComponent<platform::SpriteRenderer>();
    if (!sprite) return;
    sprite->color.a = stage.alpha;
    if (const auto sheet = CharacterSheet::Shared())
        sprite->cell = sheet->Cell(StageCharacterKey, UnitDirection::BottomLeft, LiveVenueStage::PoseOf(stage.trigger, stage.clock));
}

void TickFigure(float dt) {
    StageState& stage = Stage();
    stage.clock += dt;
    if (stage.fadeDuration > 0.0f) {
        stage.fadeElapsed += dt;
        const float t = std::clamp(stage.fadeElapsed / stage.fadeDuration, 0.0f, 1.0f);
        stage.alpha = stage.fadeFrom + (stage.fadeTo - stage.fadeFrom) * t;
        if (t >= 1.0f) stage.fadeDuration = 0.0f;
    }
    DrawFigure();
}

// She stands at the stage's chair, transparent until the summon shows her.
void ShowFigureOnStage(const platform::Vector3Int& stageCell) {
    StageState& stage = Stage();
    platform::GameObject* object = stage.figure.Get();
    if (!object) {
        WorldController* world = BuiltWorld();
        object = platform::GameObject::Create("StreamingStageRuvi", world ? &world->GetGameObject() : nullptr);
        auto* sprite = object->AddComponent<platform::SpriteRenderer>();
        sprite->sprite = CharacterSheet::ImageAddress(StageCharacterKey);
        const auto sheet = CharacterSheet::Shared();
        sprite->size = sheet ? sheet->WorldSize() : platform::Vector2{0.75f, 1.0f};
        // Over the streaming layer, where her desk stands.
        sprite->sortingOrder = StreamingLayer() ? StreamingLayer()->Tilemap().sortingOrder + 1 : 6;
        stage.figure = object->Ref();
    }
    const auto sheet = CharacterSheet::Shared();
    const float foot = sheet ? sheet->FootOffset() : 0.0f;
    object->GetTransform().localPosition =
        platform::Tilemap::CellToWorld(stageCell + LiveVenueStage::ChairOffset) + platform::Vector3{0.0f, -foot, 0.0f};
    object->SetActive(true);
    stage.alpha = 0.0f;
    stage.fadeDuration = 0.0f;
    stage.trigger = LiveVenueStage::AnimTrigger_SittingIdol;
    stage.tick = platform::EveryUpdate().Subscribe(
        [](std::uint64_t) { TickFigure(std::max(0.0f, platform::FrameLoop::Instance().DeltaTime())); });
    DrawFigure();
}

void FadeFigure(float to, float duration) {
    StageState& stage = Stage();
    if (duration <= 0.0f) {
        stage.alpha = to;
        stage.fadeDuration = 0.0f;
        DrawFigure();
        return;
    }
    stage.fadeFrom = stage.alpha;
    stage.fadeTo = to;
    stage.fadeElapsed = 0.0f;
    stage.fadeDuration = duration;
}

void HideFigure() {
    StageState& stage = Stage();
    stage.tick.Dispose();
    stage.alpha = 0.0f;
    stage.fadeDuration = 0.0f;
    if (platform::GameObject* object = stage.figure.Get()) object->SetActive(false);
}

platform::Task<> MoveCameraAsync(platform::Vector3 position, float size, float duration, platform::CancellationToken ct) {
    WorldController* world = BuiltWorld();
    if (CameraZoomerModel* camera = world ? world->GetCameraZoomerModel() : nullptr)
        co_await camera->MoveCamera(position, size, duration, ct);
}

}  // namespace

std::shared_ptr<StreamingAudienceManager> LiveVenueStage::CurrentAudience() {
    WorldController* world = BuiltWorld();
    return world ? world->GetStreamingAudienceManager() : nullptr;
}

std::optional<platform::Vector3> LiveVenueStage::StreamingCameraPosition() {
    const auto audience = CurrentAudience();
    if (!audience) return std::nullopt;
    auto centre = audience->StageViewCentre();
    if (!centre) return std::nullopt;
    return platform::Vector3{centre->x, centre->y, CameraZ};
}

platform::Task<> LiveVenueStage::FocusCameraOnLiveVenueAsync(platform::CancellationToken ct) {
    FieldManager* fields = FieldManager::ExistingInstance();
    if (fields) fields->SwitchFieldImmediate(CameraViewType::World);
    // The main screen's frame follows the field, so it reads the town when the stream ends.
    if (PanelManager* panels = PanelManager::Instance())
        if (BaseFrameView* frame = panels->GetPanel<BaseFrameView>(std::string(PanelNames::BaseFrame)))
            frame->SetCameraViewTypeImmediate(CameraViewType::World);
    WorldController* world = BuiltWorld();
    if (!world) co_return;
    world->UpdateCameraMapBounds(CameraViewType::World);
    if (CameraZoomerPresenter* presenter = CameraZoomerPresenter::ExistingInstance())
        presenter->SetTilemapManagerForCursor(fields ? fields->CurrentTilemapManager() : nullptr);
    const auto target = StreamingCameraPosition();
    if (CameraZoomerModel* camera = world->GetCameraZoomerModel(); camera && target)
        co_await camera->MoveCamera(*target, StreamingCameraZoom, CameraMoveDuration, ct);
}

void LiveVenueStage::SetWorldExtrasVisible(bool visible) {
    // The town's residents step aside for the crowd while she is on stage.
    if (WanderResidentManager* residents = WanderResidentManager::InWorld()) residents->SetAllResidentsVisible(visible);
    FieldManager* fields = FieldManager::ExistingInstance();
    if (!fields) return;
    fields->ClearAllCursors();
    if (WorldTilemapManager* town = fields->GetWorldTilemapManager()) town->GetTileCursorTilemapView().SetVisible(visible);
    if (OfficeTilemapManager* office = fields->GetOfficeTilemapManager())
        office->GetTileCursorTilemapView().SetVisible(visible);
}

std::string LiveVenueStage::PoseOf(const std::string& trigger, float clock) {
    // A greeting or a cheer of hers moves between the sheet's two cheering frames; the rest of the
    // stream she sits at her desk.
    const bool lively = trigger == AnimTrigger_Wavehand || trigger == "sitting_jump" ||
                        trigger == "sitting_wink_start" || trigger == "sitting_kiran" ||
                        trigger == "sitting_nyan_heart_anim";
    if (!lively) return "Sit_0";
    return static_cast<int>(clock / 0.2f) % 2 == 0 ? "Cheer_0" : "Cheer_1";
}

bool LiveVenueStage::HasCharacter() {
    platform::GameObject* figure = Stage().figure.Get();
    return figure && figure->ActiveSelf();
}

void LiveVenueStage::PlayStreamingAnimation(const std::string& trigger) {
    StageState& stage = Stage();
    stage.trigger = trigger;
    stage.clock = 0.0f;
    DrawFigure();
}

bool LiveVenueStage::IsLiveVenueActivated() { return Stage().venueActivated; }

const std::vector<platform::Vector3Int>& LiveVenueStage::PlacedDeskTilePositions() { return Stage().placedDeskTiles; }

platform::GameObject* LiveVenueStage::StageFigure() { return Stage().figure.Get(); }

void LiveVenueStage::PlaceStreamingDesk(const platform::Vector3Int& stageCell) {
    StageState& stage = Stage();
    stage.placedDeskTiles.clear();
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics || !statics->TileSetSO()) return;
    std::string deskKey = DefaultDeskTileSet;
    std::string chairKey = DefaultChairTileSet;
    if (const auto desk = RuviCharacterManager::FindDeskBuildingName()) {
        if (const EquipmentData* row = statics->EquipmentDataDictionary().Find(*desk); row && row->HasTileSetKey()) {
            deskKey = row->TileSetKey + "_x1";
            chairKey = row->TileSetKey + "_chair_X1";
        }
    }
    const TileSetData* deskSet = statics->TileSetSO()->Find(deskKey);
    const TileSetData* chairSet = statics->TileSetSO()->Find(chairKey);
    BuildingTilemapView* layer = StreamingLayer();
    if (!deskSet || !layer) return;
    auto place = [&](const TileSetData* set, const platform::Vector3Int& offset) {
        if (!set) return;
        for (const StoreTileInfo& tile : BuildingHelper::GetStoreTileInfoList(set, Orientation::TR)) {
            const platform::Vector3Int cell = stageCell + tile.Pos + offset;
            layer->SetTileAtPosition(cell, tile.IsTransformMatrix, tile.Tile);
            stage.placedDeskTiles.push_back(cell);
        }
    };
    place(deskSet, DeskOffset);
    place(chairSet, ChairOffset);
}

void LiveVenueStage::RemoveStreamingDesk() {
    StageState& stage = Stage();
    if (stage.placedDeskTiles.empty()) return;
    BuildingTilemapView* layer = StreamingLayer();
    if (!layer) return;
    for (const platform::Vector3Int& cell : stage.placedDeskTiles) layer->ClearTileAtPosition(cell);
    stage.placedDeskTiles.clear();
}

void LiveVenueStage::SwapLiveVenueTile(bool activate) {
    WorldController* world = BuiltWorld();
    const StaticDataStore* statics = StoreAccess::Static();
    FieldManager* fields = FieldManager::ExistingInstance();
    WorldTilemapManager* town = fields ? fields->GetWorldTilemapManager() : nullptr;
    const auto venue = VenueCell();
    if (!world || !world->GetMapController() || !statics || !statics->TileSetSO() || !venue || !town) return;
    const TileSetData* set = statics->TileSetSO()->Find(activate ? ActiveVenueTileSet : DisabledVenueTileSet);
    if (!set) return;
    const auto tiles = BuildingHelper::GetStoreTileInfoList(set, Orientation::BL);
    if (tiles.empty()) return;
    for (const StoreTileInfo& tile : tiles)
        town->ForEachBuildingTilemapView([&](BuildingTilemapView& view) { view.ClearTileAtPosition(*venue + tile.Pos); });
    for (const StoreTileInfo& tile : tiles)
        town->GetBuildingTilemapView(tile.Layer).SetTileAtPosition(*venue + tile.Pos, tile.IsTransformMatrix, tile.Tile);
    Stage().venueActivated = activate;
}

platform::Task<> LiveVenueStage::PlayIntroSequenceAsync(platform::CancellationToken ct) {
    PlaySound(StreamStartSound);
    const auto venue = VenueCell();
    if (!venue) {
        co_await platform::Delay(2.0, ct);
        co_return;
    }
    RuviActionManager::Instance().StartStreaming();
    ShowFigureOnStage(*venue);
    const platform::Vector3 stage = platform::Tilemap::CellToWorld(*venue + ChairOffset);
    co_await MoveCameraAsync({stage.x, stage.y + 0.4f, CameraZ}, IntroCameraZoom, IntroZoomInDuration, ct);
    PlaySound(AppearSound);
    // The summon: a moment of light, then she fades in beside her new desk.
    co_await platform::Delay(EffectSeconds, ct);
    FadeFigure(1.0f, FadeSeconds);
    PlaceStreamingDesk(*venue);
    co_await platform::Delay(FadeSeconds, ct);
    FadeFigure(1.0f, 0.0f);
    PlayStreamingAnimation(AnimTrigger_SittingIdol);
    co_await platform::Delay(0.5, ct);
    PlaySound(IntroGestureSound);
    PlayStreamingAnimation(AnimTrigger_Wavehand);
    SwapLiveVenueTile(true);
    co_await platform::Delay(1.5, ct);
    PlayStreamingAnimation(AnimTrigger_SittingIdol);
    if (const auto view = StreamingCameraPosition())
        co_await MoveCameraAsync(*view, StreamingCameraZoom, IntroZoomOutDuration, ct);
}

platform::Task<> LiveVenueStage::PlayOutroSequenceAsync(platform::CancellationToken ct) {
    co_await GameBGMManager::Instance().StopBGMAsync(ct);
    PlaySound(StreamEndSound);
    PlaySound(OutroGestureSound);
    PlayStreamingAnimation(AnimTrigger_Wavehand);
    co_await platform::Delay(1.0, ct);
    if (VenueCell()) {
        PlaySound(AppearSound);
        co_await platform::Delay(EffectSeconds, ct);
        FadeFigure(0.0f, FadeSeconds);
        co_await platform::Delay(FadeSeconds, ct);
    } else {
        co_await platform::Delay(1.5, ct);
    }
    RemoveStreamingDesk();
    SwapLiveVenueTile(false);
    HideFigure();
    RuviActionManager::Instance().EndStreaming();
}

void LiveVenueStage::RestoreStage() {
    RemoveStreamingDesk();
    if (Stage().venueActivated) SwapLiveVenueTile(false);
    HideFigure();
}

void LiveVenueStage::InstallHooks(StreamingStageHooks& hooks) {
    hooks.Audience = []() -> std::shared_ptr<IStreamingAudience> { return CurrentAudience(); };
    hooks.FocusCameraOnLiveVenueAsync = [](platform::CancellationToken ct) { return FocusCameraOnLiveVenueAsync(ct); };
    hooks.SetWorldExtrasVisible = [](bool visible) { SetWorldExtrasVisible(visible); };
    hooks.PlayIntroSequenceAsync = [](platform::CancellationToken ct) { return PlayIntroSequenceAsync(ct); };
    hooks.PlayOutroSequenceAsync = [](platform::CancellationToken ct) { return PlayOutroSequenceAsync(ct); };
    hooks.RestoreStage = [] { RestoreStage(); };
    hooks.HasCharacter = [] { return HasCharacter(); };
    hooks.PlayStreamingAnimation = [](const std::string& trigger) { PlayStreamingAnimation(trigger); };
}

}  // namespace game
