/*
 * Turns the protagonist's view into one sprite per frame. LateUpdate advances the clocks, then
 * Refresh reads the view, picks a sheet column from the animation, equipment pose or stage
 * gesture, and sets the sprite's cell, position, alpha, render layer and sorting order. Refresh
 * also hands the same office and town flags to the render camera, so that the layer she is on and
 * the layer the camera draws agree. AddToWorld registers the building and release of both objects
 * with the world and keeps only weak references to them.
 */
#include "Ruvi/RuviFigure.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Ruvi/RuviCharacterView.h"
#include "Ruvi/RuviRenderCamera.h"
#include "Ruvi/RuviWorldTime.h"
#include "Tilemap/BuildingTilemapView.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/WorldTilemapManager.h"
#include "Wander/CharacterSheet.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"

namespace game {

namespace {

// Holds a weak reference, so it never keeps a destroyed figure alive; AddToWorld fills it on build
// and empties it on release.
platform::WeakRef<RuviFigure>& WorldFigure() {
    static platform::WeakRef<RuviFigure> figure;
    return figure;
}

// Her feet stand on the middle of her cell, not on its front corner.
constexpr float FootRaise = platform::Tilemap::CellHeight * 0.5f;
// Lying down she fills her bed from the middle of its first cell, not from its front edge, where
// the bed's interaction point puts her feet.
constexpr float LyingRaise = platform::Tilemap::CellHeight * 0.5f;

// Turns a running clock into a looping frame index. At 2 frames a second with 2 frames, a clock of
// 1.7 gives step 3 and so frame 1. Zero or one frame gives 0, which also keeps the modulo from
// dividing by zero, and a negative clock counts as 0.
int FrameOf(double clock, double framesPerSecond, int frames) {
    if (frames <= 1) return 0;
    const auto step = static_cast<long long>(std::floor(std::max(0.0, clock) * framesPerSecond));
    return static_cast<int>(step % frames);
}

// The building layer of the sorting order her view asks for: 10 walks among the furniture, 20 and
// 30 stand over the first and second raised layers of an interaction point.
int BuildingLayerOf(int sortingOrder) { return sortingOrder >= 30 ? 2 : sortingOrder >= 20 ? 1 : 0; }

}  // namespace

std::string_view RuviFigure::PoseAnimation(EquipmentCharaAnimation pose) {
    switch (pose) {
        case EquipmentCharaAnimation::Bed: return "Sleep";
        case EquipmentCharaAnimation::Desk: return "Working";
        case EquipmentCharaAnimation::Bookshelf: return "Reading";
        case EquipmentCharaAnimation::TV: return "Watching01";
        case EquipmentCharaAnimation::Piano: return "PlayingThePiano";
        case EquipmentCharaAnimation::ArcadeMachine: return "Gaming01";
        case EquipmentCharaAnimation::None: break;
    }
    return {};
}

// Lively gestures swap frames every 0.2 seconds: a clock of 0.3 truncates to step 1 and shows
// Cheer_1, while 0.5 gives step 2 and Cheer_0. Any other trigger, the empty one included, keeps
// the seated frame whatever the clock says.
std::string RuviFigure::StreamingPoseOf(const std::string& trigger, float clock) {
    const bool lively = trigger == "sitting_wavehand" || trigger == "sitting_jump" || trigger == "sitting_wink_start" ||
                        trigger == "sitting_kiran" || trigger == "sitting_nyan_heart_anim";
    if (!lively) return "Sit_0";
    return static_cast<int>(clock / 0.2f) % 2 == 0 ? "Cheer_0" : "Cheer_1";
}

void RuviFigure::SetRuviLayer(int layer) {
    // The lambda calls itself for each child, which is why it needs a named std::function instead
    // of auto.
    std::function<void(platform::GameObject&)> apply = [&](platform::GameObject& object) {
        if (auto* sprite = object.GetComponent<platform::SpriteRenderer>()) sprite->renderLayer = layer;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (platform::GameObject* child = object.Child(i)) apply(*child);
    };
    apply(GetGameObject());
}

void RuviFigure::UpdateRuviLayer(bool isRuviInOffice, bool isWorldMode) {
    // She is visible when exactly one flag is set: in the office with the office shown, or out of
    // it with the town shown. In the office while the town is shown, both are true and she goes to
    // layer 31.
    SetRuviLayer(isRuviInOffice != isWorldMode ? c_visibleLayer : c_hiddenLayer);
}

std::string RuviFigure::ColumnFor(const RuviCharacterView& view, const CharacterSheet& sheet, double clock,
                                  std::string_view equipmentAnimationKey) {
    const std::string& animation = view.Animation();
    // Walking is tested first, so an equipment pose still held by the view doesn't show while she
    // walks. A sheet without walk frames yields Walk_0.
    if (animation == RuviCharacterView::Walk) {
        return fmt::format("Walk_{}", FrameOf(clock, WalkFramesPerSecond, sheet.FrameCount(CharacterKey, "Walk")));
    }
    std::string pose;
    if (animation == RuviCharacterView::Sleep) {
        pose = "Sleep";
    } else if (view.EquipmentAnimation() != EquipmentCharaAnimation::None) {
        // The interaction's own animation first (a TV watched from the sofa), then the pose's.
        if (!equipmentAnimationKey.empty() && sheet.FrameCount(CharacterKey, equipmentAnimationKey) > 0)
            pose = std::string(equipmentAnimationKey);
        else
            pose = std::string(PoseAnimation(view.EquipmentAnimation()));
    }
    // Standing leaves the pose empty, and a pose the sheet has no frames for counts 0; both end in
    // the fallback column, so no column is named for a missing pose.
    const int frames = pose.empty() ? 0 : sheet.FrameCount(CharacterKey, pose);
    if (frames == 0) return std::string(CharacterSheet::FallbackColumn);
    return fmt::format("{}_{}", pose, FrameOf(clock, PoseFramesPerSecond, frames));
}

RuviFigure* RuviFigure::InWorld() { return WorldFigure().Get(); }

void RuviFigure::AddToWorld(WorldController& world) {
    struct Made {
        platform::WeakRef<platform::GameObject> figure;
        platform::WeakRef<platform::GameObject> camera;
    };
    // Both lambdas share this record, so the release can find what the build made. Its references
    // are weak, so an object destroyed in the meantime is simply skipped.
    auto made = std::make_shared<Made>();
    WorldController::WorldPart part;
    part.Name = "RuviFigure";
    part.Optional = true;
    part.Build = [made](platform::CancellationToken) -> platform::Task<> {
        platform::GameObject* figureObject = platform::GameObject::Create("RuviFigure");
        RuviFigure* figure = figureObject->AddComponent<RuviFigure>();
        platform::GameObject* cameraObject = platform::GameObject::Create("RuviRenderCamera");
        RuviRenderCamera* camera = cameraObject->AddComponent<RuviRenderCamera>();
        // The figure is placed before it becomes the camera's target, because SetTarget moves the
        // camera to it at once.
        figure->Refresh();
        camera->SetTarget(figureObject);
        made->figure = figureObject->Ref();
        made->camera = cameraObject->Ref();
        WorldFigure() = figure->Ref<RuviFigure>();
        co_return;
    };
    part.Release = [made] {
        if (platform::GameObject* camera = made->camera.Get()) {
            // The camera lets go of the figure before either object is destroyed.
            if (auto* component = camera->GetComponent<RuviRenderCamera>()) component->SetTarget(nullptr);
            platform::GameObject::Destroy(camera);
        }
        if (platform::GameObject* figure = made->figure.Get()) platform::GameObject::Destroy(figure);
        made->figure = {};
        made->camera = {};
        WorldFigure() = {};
    };
    world.AddWorldPart(std::move(part));
}

void RuviFigure::Awake() {
    platform::GameObject& object = GetGameObject();
    auto* sprite = object.GetComponent<platform::SpriteRenderer>();
    if (!sprite) sprite = object.AddComponent<platform::SpriteRenderer>();
    _sprite = sprite->Ref<platform::SpriteRenderer>();
    _sheet = CharacterSheet::Shared();
}

void RuviFigure::LateUpdate() {
    if (const RuviCharacterView* view = CurrentView(); view && view->IsOnStreamingStage()) {
        // The count, not the trigger's name, marks a new gesture, so the same gesture played twice
        // in a row starts again from zero.
        if (view->StreamingAnimationCount() != _stageGesture) {
            _stageGesture = view->StreamingAnimationCount();
            _stageClock = 0.0f;
        }
        _stageClock += std::max(0.0f, platform::FrameLoop::Instance().DeltaTime());
    }
    // While world time is stopped this clock holds still and she freezes on her current frame. It
    // isn't reset when the pose changes, so a new pose can begin partway through its loop.
    if (RuviWorldTime::IsRunning())
        _clock += static_cast<double>(platform::FrameLoop::Instance().DeltaTime()) * RuviWorldTime::SpeedMultiplier();
    Refresh();
}

const RuviCharacterView* RuviFigure::CurrentView() const {
    // A source that was set replaces the manager entirely: if it returns null she is hidden, with
    // no falling back to the world's own view.
    if (_viewSource) return _viewSource();
    const RuviCharacterManager* manager = RuviCharacterManager::InWorld();
    return manager ? &manager->View() : nullptr;
}

void RuviFigure::Refresh() {
    platform::SpriteRenderer* sprite = _sprite.Get();
    if (!sprite) return;
    const RuviCharacterView* view = CurrentView();
    // Leaves early, so position, layer, sorting order and the camera's flags keep their last
    // values until she is shown again.
    if (!view || !view->IsVisible()) {
        sprite->SetEnabled(false);
        return;
    }
    sprite->SetEnabled(true);

    const bool inOffice = view->IsInOffice();
    const bool onStage = view->IsOnStreamingStage();
    const float scale = view->Scale();
    if (_sheet && onStage) {
        _column = StreamingPoseOf(view->StreamingAnimation(), _stageClock);
        if (_image.empty()) _image = CharacterSheet::ImageAddress(CharacterKey);
        sprite->sprite = _image;
        sprite->cell = _sheet->Cell(CharacterKey, view->Direction(), _column);
        sprite->size = _sheet->WorldSize() * scale;
    } else if (_sheet) {
        std::string key;
        // The action manager is asked only during an equipment pose; without a manager or a key
        // the empty string makes ColumnFor use the pose's own animation.
        if (view->EquipmentAnimation() != EquipmentCharaAnimation::None)
            if (const RuviActionManager* ruvi = RuviActionManager::ExistingInstance())
                key = ruvi->EquipmentAnimationKey().value_or(std::string());
        _column = ColumnFor(*view, *_sheet, _clock, key);
        if (_image.empty()) _image = CharacterSheet::ImageAddress(CharacterKey);
        sprite->sprite = _image;
        sprite->cell = _sheet->Cell(CharacterKey, view->Direction(), _column);
        sprite->size = _sheet->WorldSize() * scale;
    } else {
        // Without a layout her sheet cannot be cut: a labelled stand-in shows where she is.
        _column.clear();
        sprite->sprite = CharacterKey;
        sprite->cell.reset();
        sprite->size = platform::Vector2{0.75f, 1.0f} * scale;
    }
    const float footOffset = _sheet ? _sheet->FootOffset() * scale : 0.0f;
    platform::Vector3 position = view->Position();
    // The foot offset is multiplied by the scale, so her feet stay on the same spot when her size
    // changes.
    position.y += FootRaise - footOffset;
    // Tests the chosen column rather than the view, so it covers both the sleep animation and the
    // bed pose, which end in the same column.
    if (_column.rfind("Sleep_", 0) == 0) position.y += LyingRaise;
    GetGameObject().GetTransform().localPosition = position;
    sprite->flipX = false;
    sprite->color.a = std::clamp(view->Alpha(), 0.0f, 1.0f);

    // Drawn only with the field she is in: on the hidden layer while the other field is shown.
    FieldManager* fields = FieldManager::ExistingInstance();
    // With no field manager the office counts as the field shown.
    const bool worldShown = fields && fields->CurrentFieldType().Value() == CameraViewType::World;
    UpdateRuviLayer(inOffice, worldShown);
    if (RuviRenderCamera* camera = RuviRenderCamera::Current()) camera->SetRuviFieldLocation(inOffice, worldShown);

    if (onStage) {
        // Seated at the stage's desk, over the streaming layer it stands on.
        WorldTilemapManager* town = fields ? fields->GetWorldTilemapManager() : nullptr;
        // One above the streaming tilemap draws her over it; without a town manager the view's own
        // order is used.
        sprite->sortingOrder = town ? town->StreamingTilemapView().Tilemap().sortingOrder + 1 : view->SortingOrder();
        return;
    }
    ITilemapManager* maps = nullptr;
    if (fields) {
        if (inOffice) maps = fields->GetOfficeTilemapManager();
        else maps = fields->GetWorldTilemapManager();
    }
    // The view's order selects a building tilemap whose sorting order she then takes: 10 selects
    // layer 0, 20 layer 1 and 30 layer 2. Without a tilemap manager the number is used directly.
    sprite->sortingOrder = maps ? maps->GetBuildingTilemapView(BuildingLayerOf(view->SortingOrder())).Tilemap().sortingOrder
                                : view->SortingOrder();
}

}  // namespace game
