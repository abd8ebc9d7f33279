/*
 * Keeps the look of controls in step with pointer, selection and interactability, and finds the
 * control that directional input leads to. Event handlers set flags, CurrentSelectionState reduces
 * them to one state, and DoStateTransition tints the target graphic for it. A move runs from
 * OnMove through FindSelectableOn and Navigate to Select, which asks the EventSystem to change the
 * selection; the control's own flag follows in OnSelect and OnDeselect. The spatial search reads
 * the shared list of enabled controls, which OnEnable and OnDisable maintain.
 */
#include "Platform/UI/Selectable.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/ModalBlocker.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UITraversal.h"

namespace game::platform {
namespace {

// Raw pointers in the order the controls were enabled. Enabling or disabling a control while
// looping over the list would upset the loop.
std::vector<Selectable*> g_selectables;

// Drawing positions of the selectables and of the topmost modal blocker.
class DepthVisitor final : public UITraversal::Visitor {
public:
    // Numbers the nodes in the order of the walk, from 1. A later live blocker overwrites an
    // earlier one, so the last one visited counts.
    bool Enter(const UINode& node) override {
        ++_depth;
        for (auto* s : node.object->GetComponents<Selectable>()) depth[s] = _depth;
        if (auto* blocker = node.object->GetComponent<ModalBlocker>(); blocker && blocker->IsActiveAndEnabled())
            topBlocker = _depth;
        return true;
    }
    std::unordered_map<const Selectable*, int> depth;
    // Below the first depth of 1, so without a blocker no control is shut out.
    int topBlocker = -1;

private:
    int _depth = 0;
};

// The sort order of the layer (outermost canvas) an object is drawn on; objects on no canvas sort
// below every layer.
int SelectableLayerOrder(const GameObject& object) {
    // The loop does not stop at the first canvas: each one farther up overwrites the order, which
    // leaves the outermost.
    int order = std::numeric_limits<int>::min();
    for (const GameObject* o = &object; o != nullptr; o = o->Parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>()) order = canvas->SortOrder();
    return order;
}

Vector2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Up: return {0, 1};
        case MoveDirection::Down: return {0, -1};
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
        default: return {0, 0};
    }
}

// Divides by the larger component, so that axis reaches the edge: for a 100 x 40 rectangle centred
// at (0, 0), direction (1, 0) gives (50, 0) and an even diagonal gives the corner (50, 20).
Vector2 PointOnRectEdge(const UIRect& rect, Vector2 dir) {
    float m = std::max(std::abs(dir.x), std::abs(dir.y));
    if (m <= 0.0f) return rect.Center();
    return rect.Center() + rect.Size() * 0.5f * (dir * (1.0f / m));
}

}  // namespace

const std::vector<Selectable*>& Selectable::AllSelectables() { return g_selectables; }

void Selectable::Awake() {
    // A graphic assigned before Awake is kept; otherwise the one on the same object is used.
    if (!_targetGraphic) {
        if (auto* graphic = GetGameObject().GetComponent<Graphic>()) _targetGraphic = graphic->Ref<Graphic>();
    }
}

void Selectable::OnEnable() {
    g_selectables.push_back(this);
    Canvas::WatchHierarchy();
    _groupsAllow = CanvasGroup::AllowsInteraction(GetGameObject());
    _groupsVersion = CanvasGroup::InteractionVersion();
    // OnDisable cleared the flag, so a control that is still the current selection has to pick it
    // up again here.
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == &GetGameObject())
        _hasSelection = true;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    std::erase(g_selectables, this);
    // Cleared so that a control hidden while pressed or hovered does not come back in that state.
    _isPointerInside = _isPointerDown = _hasSelection = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // The groups above change rarely: they are read again only when one of them, or the tree, did.
    if (_groupsVersion == CanvasGroup::InteractionVersion()) return;
    _groupsVersion = CanvasGroup::InteractionVersion();
    bool allow = CanvasGroup::AllowsInteraction(GetGameObject());
    if (allow == _groupsAllow) return;
    // Only a changed answer leads to a new tint; a version change elsewhere in the tree costs one
    // query.
    _groupsAllow = allow;
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::SetInteractable(bool value) {
    if (value != _interactable) Canvas::MarkShownChanged(GetGameObject());
    // Set before the selection is given up, so code that runs during the deselection already sees
    // the control as not interactable.
    _interactable = value;
    if (!value) {
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == &GetGameObject())
            es->SetSelectedGameObject(nullptr);
    }
    // Shown even while hidden, so a control that comes back shows its new state.
    DoStateTransition(CurrentSelectionState(), true);
}

// Asks the groups directly and does not use _groupsAllow, which is only as recent as the last
// Update that saw a new version.
bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Selectable::SetNavigationTarget(MoveDirection direction, Selectable* target) {
    // A null target clears the direction. These references are read only in Explicit mode.
    WeakRef<Selectable> ref = target ? target->Ref<Selectable>() : WeakRef<Selectable>();
    switch (direction) {
        case MoveDirection::Up: _navigation.selectOnUp = ref; break;
        case MoveDirection::Down: _navigation.selectOnDown = ref; break;
        case MoveDirection::Left: _navigation.selectOnLeft = ref; break;
        case MoveDirection::Right: _navigation.selectOnRight = ref; break;
        default: break;
    }
}

void Selectable::SetTransition(Transition transition) {
    // Later transitions no longer touch the graphic, so its last tint would stay on it without
    // this reset.
    if (_transition == Transition::ColorTint && transition != Transition::ColorTint)
        if (Graphic* g = _targetGraphic.Get()) g->SetTransitionTint(Color::White());
    _transition = transition;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic gives up its tint. The new one gets its colour at the next transition, not
    // here.
    if (Graphic* old = _targetGraphic.Get()) old->SetTransitionTint(Color::White());
    _targetGraphic = graphic ? graphic->Ref<Graphic>() : WeakRef<Graphic>();
}

// The order of the checks is the priority: a selected control under the pointer shows Selected,
// and Pressed while it is held down.
SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_isPointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool) {
    if (_transition != Transition::ColorTint) return;
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    switch (state) {
        case SelectionState::Normal: graphic->SetTransitionTint(_colors.normalColor); break;
        case SelectionState::Highlighted: graphic->SetTransitionTint(_colors.highlightedColor); break;
        case SelectionState::Pressed: graphic->SetTransitionTint(_colors.pressedColor); break;
        case SelectionState::Selected: graphic->SetTransitionTint(_colors.selectedColor); break;
        case SelectionState::Disabled: graphic->SetTransitionTint(_colors.disabledColor); break;
    }
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // The handlers have already changed their flags, so a state skipped here shows up when Update
    // or SetInteractable next applies the current one.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::Current();
    // Keeps a handler that runs during a selection change from starting another one inside it.
    if (!es || es->AlreadySelecting()) return;
    es->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // A press selects the control, so keyboard and pad carry on from where the pointer was.
    if (IsInteractable() && _navigation.mode != Navigation::Mode::None) Select();
    // Comes after Select, so the control ends up Pressed and not Selected. The flag is raised even
    // when the control is not interactable; it just does not show then.
    _isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnMove(AxisEventData& e) { Navigate(FindSelectableOn(e.moveDir)); }

void Selectable::Navigate(Selectable* target) {
    // With no usable target the selection stays where it is.
    if (target && target->IsActiveAndEnabled()) target->Select();
}

Selectable* Selectable::FindSelectableOn(MoveDirection direction) {
    using Mode = Navigation::Mode;
    bool horizontal = direction == MoveDirection::Left || direction == MoveDirection::Right;
    switch (_navigation.mode) {
        case Mode::None: return nullptr;
        case Mode::Horizontal: return horizontal ? FindSelectable(DirectionVector(direction)) : nullptr;
        // A direction that is neither horizontal nor vertical becomes a zero vector, for which
        // FindSelectable returns null.
        case Mode::Vertical: return horizontal ? nullptr : FindSelectable(DirectionVector(direction));
        case Mode::Automatic: return FindSelectable(DirectionVector(direction));
        case Mode::Explicit: break;
    }
    const WeakRef<Selectable>* target = nullptr;
    switch (direction) {
        case MoveDirection::Up: target = &_navigation.selectOnUp; break;
        case MoveDirection::Down: target = &_navigation.selectOnDown; break;
        case MoveDirection::Left: target = &_navigation.selectOnLeft; break;
        case MoveDirection::Right: target = &_navigation.selectOnRight; break;
        default: return nullptr;
    }
    // The target is returned without a check that it is active; Navigate makes that check. The
    // spatial search is used only when the reference yields nothing.
    if (Selectable* explicitTarget = target->Get()) return explicitTarget;
    return _navigation.spatialFallback ? FindSelectable(DirectionVector(direction)) : nullptr;
}

Selectable* Selectable::FindSelectable(Vector2 dir) {
    if (dir.SqrMagnitude() <= 0.0f) return nullptr;
    dir = dir * (1.0f / dir.Magnitude());
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) return nullptr;
    // Measures from the edge facing the move and not from the centre, so a wide control does not
    // add half its width to the distance.
    Vector2 from = PointOnRectEdge(rect->CanvasRect(), dir);
    DepthVisitor depths;
    UITraversal::Walk(depths);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    // The search never leaves an open pop-up for a control of a layer behind it.
    const int ownLayer = SelectableLayerOrder(GetGameObject());
    for (Selectable* candidate : g_selectables) {
        if (candidate == this || !candidate->IsInteractable() || candidate->_navigation.mode == Navigation::Mode::None)
            continue;
        // Controls on the same layer or a higher one remain candidates.
        if (SelectableLayerOrder(candidate->GetGameObject()) < ownLayer) continue;
        auto it = depths.depth.find(candidate);
        // The comparison is strict, so a control on the blocker's own object can still be reached.
        if (it == depths.depth.end() || it->second < depths.topBlocker) continue;  // not drawn, or under a modal
        auto* candidateRect = candidate->GetGameObject().GetComponent<RectTransform>();
        if (!candidateRect) continue;
        Vector2 v = candidateRect->CanvasRect().Center() - from;
        float dot = dir.Dot(v);
        // Drops what lies behind or exactly sideways. A centre right at the starting point has a
        // dot product of 0 and goes too, which keeps the division below from dividing by zero.
        if (dot <= 0.0f) continue;
        // Prefer near targets straight ahead: the score falls with distance and with the angle.
        float score = dot / v.SqrMagnitude();
        // A centre 100 straight ahead scores 100 / 10000 = 0.01 and beats one at 100 ahead and 100
        // aside, with 100 / 20000 = 0.005. On a tie the control enabled earlier wins.
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

}  // namespace game::platform
