/*
 * Builds and animates a resident's figure from a character sheet. CreateFigure makes the object
 * and its sprite child, hands the animator the triggers the sheet can draw, and picks a first
 * cell. Later calls change the facing, the pose or the sprite's look. Update then advances the
 * animator each frame and RefreshCell turns its state, frame number and Direction value into a
 * sheet cell. The sprite pointer and the sheet may both be missing, and the code that uses them
 * checks for that.
 */
#include "Wander/WanderResidentView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "Repository/Enums/EnumUtility.h"
#include "Utilities/AnimationHelper.h"
#include "Wander/CharacterSheet.h"
#include "Wander/SoliloquyCanvasManager.h"

namespace game {

namespace {

// The facing a "Direction" blend value stands for: the nearest of the four.
UnitDirection FacingOfBlend(float blend) {
    // BottomRight is the answer when no facing lies within 10 of the blend. On a tie the facing
    // earlier in the list wins, because only a strictly smaller distance replaces the best.
    UnitDirection best = UnitDirection::BottomRight;
    float bestDistance = 10.0f;
    for (UnitDirection d : {UnitDirection::BottomLeft, UnitDirection::BottomRight, UnitDirection::TopLeft,
                            UnitDirection::TopRight}) {
        const float distance = std::abs(AnimationHelper::SetAnimationDirection(d) - blend);
        if (distance < bestDistance) {
            best = d;
            bestDistance = distance;
        }
    }
    return best;
}

// The loop runs over the enum's numeric values, so VTuberStyleDesk must stay the last one and the
// values must stay without gaps. Speed and Direction are skipped because they name animator
// parameters, not poses.
std::vector<std::string> TriggersOf(const CharacterSheet* sheet, std::string_view key) {
    std::vector<std::string> triggers;
    for (int i = 0; i <= static_cast<int>(ResidentAnimationToggle::VTuberStyleDesk); ++i) {
        const auto toggle = static_cast<ResidentAnimationToggle>(i);
        if (toggle == ResidentAnimationToggle::Speed || toggle == ResidentAnimationToggle::Direction) continue;
        const char* name = ToTriggerName(toggle);
        // Without a sheet the figure still answers the two poses every resident uses.
        const bool has = sheet ? sheet->FrameCount(key, name) > 0
                               : (toggle == ResidentAnimationToggle::Idle || toggle == ResidentAnimationToggle::Walk);
        if (has) triggers.emplace_back(name);
    }
    return triggers;
}

}  // namespace

platform::GameObject* WanderResidentView::CreateFigure(game::ResidentKey key, platform::GameObject* parent) {
    const std::string keyName(EnumUtility::ToIdentifier(key));
    platform::GameObject* object = platform::GameObject::Create(keyName, parent);
    auto* view = object->AddComponent<WanderResidentView>();
    view->Key = key;
    view->_sheet = CharacterSheet::Shared();
    platform::GameObject* spriteObject = platform::GameObject::Create("Sprite", object);
    auto* sprite = spriteObject->AddComponent<platform::SpriteRenderer>();
    sprite->sprite = CharacterSheet::ImageAddress(keyName);
    if (view->_sheet) {
        sprite->size = view->_sheet->WorldSize();
        // The child is moved down by the foot offset so that the feet, not the image's centre,
        // meet the object's position: an offset of 0.25 puts the child at y = -0.25.
        spriteObject->GetTransform().localPosition = {0.0f, -view->_sheet->FootOffset(), 0.0f};
    } else {
        sprite->size = {0.75f, 1.0f};
    }
    view->_spriteRenderer = sprite;
    view->_animator.SetTriggers(TriggersOf(view->_sheet.get(), keyName));
    // Needs the key, sheet and sprite set above; it gives the figure a cell before its first
    // Update.
    view->RefreshCell();
    return object;
}

// Resets the remembered pose to Idle without sending a trigger. The child search serves figures
// whose sprite was not set beforehand.
void WanderResidentView::Initialize(int residentId) {
    ResidentId = residentId;
    _currentAnimation = ResidentAnimationToggle::Idle;
    if (!_spriteRenderer) _spriteRenderer = GetGameObject().GetComponentInChildren<platform::SpriteRenderer>(true);
    if (_spriteRenderer) _spriteRenderer->sortingOrder = DEFAULT_SORTING_ORDER;
}

void WanderResidentView::UpdatePosition(const platform::Vector3& position) { GetGameObject().GetTransform().localPosition = position; }

void WanderResidentView::SetFacingDirection(const platform::Vector3& direction) {
    _direction = AnimationHelper::GetDirectionFromVector(direction);
    _animator.SetFloat("Direction", AnimationHelper::SetAnimationDirection(_direction));
}

// The direction is written on every call, so a facing set through SetDirection reaches the
// animator even when the pose stays the same. The trigger is sent only when the pose changes.
void WanderResidentView::PlayAnimation(ResidentAnimationToggle animation) {
    _animator.SetFloat("Direction", AnimationHelper::SetAnimationDirection(_direction));
    if (animation != _currentAnimation) {
        _animator.SetTrigger(ToTriggerName(animation));
        _currentAnimation = animation;
    }
}

void WanderResidentView::SetAlpha(float alpha) {
    if (_spriteRenderer) _spriteRenderer->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

float WanderResidentView::Alpha() const { return _spriteRenderer ? _spriteRenderer->color.a : 0.0f; }

void WanderResidentView::SetRendererVisible(bool visible) {
    if (_spriteRenderer) _spriteRenderer->SetEnabled(visible);
}

bool WanderResidentView::IsRendererVisible() const { return _spriteRenderer && _spriteRenderer->Enabled(); }

platform::Task<> WanderResidentView::ShowSoliloquyAsync(std::string soliloquyKey, std::string text) {
    SoliloquyCanvasManager* canvas = SoliloquyCanvasManager::ExistingInstance();
    if (!canvas) co_return;
    co_await canvas->ShowSoliloquyAsync(&GetGameObject(), std::move(soliloquyKey), std::move(text));
}

// The animator advances first, so the cell drawn shows this frame's state.
void WanderResidentView::Update() {
    _animator.Advance(platform::FrameLoop::Instance().DeltaTime());
    RefreshCell();
}

void WanderResidentView::RefreshCell() {
    if (!_spriteRenderer || !_sheet) return;
    const std::string_view key = EnumUtility::ToIdentifier(Key);
    const std::string& state = _animator.CurrentState();
    const int frames = _sheet->FrameCount(key, state);
    // Sheet columns are named by state and frame: state "Walk" at frame 2 gives "Walk_2".
    const std::string column = state + "_" + std::to_string(_animator.Frame(frames));
    _spriteRenderer->cell = _sheet->Cell(key, FacingOfBlend(_animator.GetFloat("Direction")), column);
}

// With the sprite pointer cleared, later calls for alpha, visibility or cells do nothing instead
// of touching a destroyed child.
void WanderResidentView::OnDestroy() {
    _spriteRenderer = nullptr;
    _sheet.reset();
}

}  // namespace game
