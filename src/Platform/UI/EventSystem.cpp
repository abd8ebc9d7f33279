/*
 * Turns one frame of input into UI events. Process brings the canvases up to date, casts a ray at
 * the pointer, compares the result with the hovered chain, then takes each button through press,
 * drag and release, with one set of event data kept per button. Navigation goes to the selected
 * object instead. Handlers can destroy objects, so those remembered between frames are held as
 * weak references. ProcessPointer stores the new position before it sends anything, because fresh
 * event data copies it.
 */
#include "Platform/UI/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ExecuteEvents.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/ModalBlocker.h"
#include "Platform/UI/UITraversal.h"

namespace game::platform {
namespace {

std::vector<EventSystem*> g_systems;

// Collects hits in walk order, where later nodes lie above earlier ones. _depth never goes down
// again, so it is an order number and not a nesting level.
class RaycastVisitor final : public UITraversal::Visitor {
public:
    RaycastVisitor(float x, float y) : _x(x), _y(y) {}
    bool Enter(const UINode& node) override {
        ++_depth;
        if (!node.blocksRaycasts) return false;  // the whole group lets rays through
        for (auto* graphic : node.object->GetComponents<Graphic>()) {
            if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
            if (!graphic->Raycast(_x, _y, node)) continue;
            hits.push_back({node.object->Ref(), graphic, node.layerIndex, _depth, {_x, _y}});
        }
        return true;
    }
    std::vector<RaycastResult> hits;

private:
    float _x, _y;
    int _depth = 0;
};

// Numbers nodes as RaycastVisitor does; a number stays -1 when its node is not met.
class ModalVisitor final : public UITraversal::Visitor {
public:
    explicit ModalVisitor(const GameObject& target) : _target(target) {}
    bool Enter(const UINode& node) override {
        ++_depth;
        if (node.object == &_target) targetDepth = _depth;
        if (auto* blocker = node.object->GetComponent<ModalBlocker>(); blocker && blocker->IsActiveAndEnabled())
            topBlocker = _depth;
        return true;
    }
    int targetDepth = -1;
    int topBlocker = -1;

private:
    const GameObject& _target;
    int _depth = 0;
};

// A tie goes to the vertical axis: with a dead zone of 0.5, (0.6, 0.6) gives Up, while (0.3, 0.3)
// has a squared length of 0.18, under 0.25, and gives None.
MoveDirection DirectionOf(Vector2 v, float deadZone) {
    if (v.SqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
    if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

EventSystem* EventSystem::Current() { return g_systems.empty() ? nullptr : g_systems.back(); }

void EventSystem::OnEnable() {
    // Removing first keeps a system in the list only once and moves a re-enabled one to the end.
    std::erase(g_systems, this);
    g_systems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(g_systems, this);
    UpdateHover(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // The handlers called below may try to select something themselves; the flag turns such nested
    // calls away, so one change finishes before another starts.
    if (_selecting) {
        Log::Warning("A UI object was selected while the selection was already changing; ignored");
        return;
    }
    if (object && object->IsDestroyed()) object = nullptr;
    if (object == _selected.Get()) return;
    _selecting = true;
    BaseEventData data;
    data.eventSystem = this;
    GameObject* old = _selected.Get();
    // Stored before OnDeselect runs, so that handler already sees the new selection; it is read
    // back afterwards because the handler may have destroyed the object.
    _selected = object ? object->Ref() : WeakRef<GameObject>();
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, data, &IDeselectHandler::OnDeselect);
    if (GameObject* now = _selected.Get()) ExecuteEvents::Execute<ISelectHandler>(now, data, &ISelectHandler::OnSelect);
    _selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    RaycastVisitor visitor(p.x, p.y);
    UITraversal::Walk(visitor);
    std::reverse(visitor.hits.begin(), visitor.hits.end());
    return std::move(visitor.hits);
}

bool EventSystem::IsBelowModal(const GameObject& object) {
    ModalVisitor visitor(object);
    UITraversal::Walk(visitor);
    // A target the walk never met keeps -1 and so counts as below any live blocker. The object
    // carrying the top blocker does not, since its two numbers are equal.
    return visitor.topBlocker >= 0 && visitor.targetDepth < visitor.topBlocker;
}

PointerEventData EventSystem::NewPointerData(PointerButton button) const {
    PointerEventData d;
    d.eventSystem = const_cast<EventSystem*>(this);
    d.button = button;
    d.position = _lastPointer;
    return d;
}

void EventSystem::Process() {
    if (!_input) return;
    Canvas::ForceUpdateCanvases();
    ProcessPointer();
    // ProcessMove answers true only in a frame that sends a move, so submit and cancel still work
    // while a held direction waits to repeat.
    if (_sendNavigationEvents && !ProcessMove()) ProcessSubmitCancel();
}

void EventSystem::ProcessPointer() {
    if (!_input->HasPointer()) {
        if (_hadPointer) {
            // A vanished pointer counts as a release over nothing: up and end-drag events still go
            // out, but no click can match.
            for (auto& track : _buttons)
                if (track.down) ProcessRelease(track, nullptr);
            UpdateHover(nullptr);
        }
        _hadPointer = false;
        return;
    }
    Vector2 position = _input->PointerPosition();
    Vector2 delta = _hadPointer ? position - _lastPointer : Vector2{};
    const SizeI output = Canvas::OutputSize();
    const bool resized = output.width != _lastOutputWidth || output.height != _lastOutputHeight;
    if (_hadPointer && resized) _hoverHeldSinceResize = true;
    if (delta.x != 0.0f || delta.y != 0.0f) _hoverHeldSinceResize = false;
    _lastOutputWidth = output.width;
    _lastOutputHeight = output.height;
    _lastPointer = position;
    _hadPointer = true;

    auto hits = RaycastAll(position);
    RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = top.gameObject.Get();
    // Only hover is held back after a resize; presses and the wheel still use the object under the
    // pointer.
    UpdateHover(_hoverHeldSinceResize ? nullptr : over);

    for (int b = 0; b < 3; ++b) {
        auto button = static_cast<PointerButton>(b);
        PointerButtonState state = _input->Button(button);
        ButtonTrack& track = _buttons[static_cast<std::size_t>(b)];
        // A press and release reported in the same frame pass through all the steps, so a quick
        // tap still clicks.
        if (state.pressed && !track.down) ProcessPress(button, over, top);
        if (track.down) {
            track.data.delta = delta;
            track.data.position = position;
            track.data.pointerCurrentRaycast = top;
            ProcessDrag(track);
        }
        if (track.down && (state.released || !state.held)) ProcessRelease(track, over);
    }

    Vector2 scroll = _input->ScrollDelta();
    if (over && (scroll.x != 0.0f || scroll.y != 0.0f)) {
        PointerEventData data = NewPointerData(PointerButton::Left);
        data.scrollDelta = scroll;
        data.pointerCurrentRaycast = top;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, data, &IScrollHandler::OnScroll);
    }
}

// Both chains run from the hovered object up to its root, and an object in both gets no event:
// moving between two children of one panel exits the first and enters the second, but leaves the
// panel alone. Exits run from the child up, enters from the root down.
void EventSystem::UpdateHover(GameObject* over) {
    std::vector<WeakRef<GameObject>> chain;
    for (GameObject* o = over; o; o = o->Parent()) chain.push_back(o->Ref());
    auto contains = [](const std::vector<WeakRef<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const auto& r) { return r.Get() == o; });
    };
    PointerEventData data = NewPointerData(PointerButton::Left);
    data.pointerEnter = over ? over->Ref() : WeakRef<GameObject>();
    auto old = std::move(_hovered);
    // A handler may lead back here, for instance by disabling this system, so the loops below use
    // the local lists and not _hovered.
    _hovered = chain;
    for (auto& ref : old)
        if (GameObject* o = ref.Get(); o && !contains(chain, o))
            ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* o = it->Get(); o && !contains(old, o))
            ExecuteEvents::Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
}

void EventSystem::ProcessPress(PointerButton button, GameObject* over, const RaycastResult& hit) {
    ButtonTrack& track = _buttons[static_cast<std::size_t>(button)];
    track = {};
    track.down = true;
    PointerEventData& d = track.data;
    d = NewPointerData(button);
    d.pressPosition = _lastPointer;
    d.eligibleForClick = true;
    d.pointerCurrentRaycast = hit;
    if (button == PointerButton::Left) {
        // Pressing something that cannot be selected drops the selection (as a click on empty space).
        GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
        // Pressing a different selectable also clears the selection; selecting the new one is left
        // to the handlers. Pressing inside the selected object keeps it.
        if (selectable != _selected.Get()) SetSelectedGameObject(nullptr);
    }
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // An object that takes clicks but no down event still counts as pressed, so the up event is
    // sent to it.
    if (!press) press = click;
    d.pointerPress = press ? press->Ref() : WeakRef<GameObject>();
    d.pointerClick = click ? click->Ref() : WeakRef<GameObject>();
    d.rawPointerPress = over ? over->Ref() : WeakRef<GameObject>();
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    d.pointerDrag = drag ? drag->Ref() : WeakRef<GameObject>();
    // The handler gets the track's own data, so it can change useDragThreshold before ProcessDrag
    // reads it.
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessDrag(ButtonTrack& track) {
    PointerEventData& d = track.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // With the default threshold of 10, a move of (6, 8) is exactly 10 long and starts the drag.
    // Without the threshold, any movement does.
    if (!d.dragging) {
        float moved = (d.position - d.pressPosition).Magnitude();
        if (d.useDragThreshold && moved < DragThreshold) return;
        if (!d.useDragThreshold && moved <= 0.0f && d.delta.SqrMagnitude() <= 0.0f) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
        // Dragging something other than what was pressed (a list under a button) releases the press.
        if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            // Keeps ProcessRelease from sending a second up event. When the pressed object is
            // itself the drag target, the press survives and can still click.
            d.pointerPress = {};
        }
    }
    if (d.delta.SqrMagnitude() > 0.0f || !d.useDragThreshold)
        ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

void EventSystem::ProcessRelease(ButtonTrack& track, GameObject* over) {
    PointerEventData& d = track.data;
    track.down = false;
    if (GameObject* press = d.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    // The handler is looked up again at the release point, so the pointer may wander to another
    // child of the same button and still click it.
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (d.eligibleForClick && click && click == d.pointerClick.Get())
        ExecuteEvents::Execute<IPointerClickHandler>(click, d, &IPointerClickHandler::OnPointerClick);
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    d = NewPointerData(d.button);
}

bool EventSystem::ProcessMove() {
    MoveDirection dir = DirectionOf(_input->NavigateVector(), NavigateDeadZone);
    if (dir == MoveDirection::None) {
        _heldDirection = MoveDirection::None;
        return false;
    }
    bool send = false;
    // A new direction sends at once. With the default values a held one repeats at 0.5 seconds,
    // then 0.6, 0.7 and so on. A frame sends one move at most, so after a long frame the next ones
    // catch up.
    if (dir != _heldDirection) {
        _heldDirection = dir;
        _moveHeldTime = 0.0f;
        _nextRepeatAt = MoveRepeatDelay;
        send = true;
    } else {
        _moveHeldTime += FrameLoop::Instance().UnscaledDeltaTime();
        if (_moveHeldTime >= _nextRepeatAt) {
            _nextRepeatAt += MoveRepeatRate;
            send = true;
        }
    }
    if (!send) return false;
    GameObject* selected = _selected.Get();
    if (!selected) return false;
    AxisEventData data;
    data.eventSystem = this;
    data.moveVector = _input->NavigateVector();
    data.moveDir = dir;
    ExecuteEvents::Execute<IMoveHandler>(selected, data, &IMoveHandler::OnMove);
    return true;
}

void EventSystem::ProcessSubmitCancel() {
    bool submit = _input->SubmitPressed(), cancel = _input->CancelPressed();
    if (!submit && !cancel) return;
    GameObject* selected = _selected.Get();
    if (!selected || IsBelowModal(*selected)) return;
    BaseEventData data;
    data.eventSystem = this;
    if (submit) ExecuteEvents::Execute<ISubmitHandler>(selected, data, &ISubmitHandler::OnSubmit);
    // Read again because the submit handler may have changed the selection or destroyed the
    // object.
    if (cancel && (selected = _selected.Get()) != nullptr)
        ExecuteEvents::Execute<ICancelHandler>(selected, data, &ICancelHandler::OnCancel);
}

}  // namespace game::platform
