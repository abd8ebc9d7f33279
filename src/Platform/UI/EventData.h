#pragma once

#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

class EventSystem;
class GameObject;
class Graphic;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };
enum class MoveDirection { None, Up, Down, Left, Right };

// One hit of a pointer ray, topmost first in a list of hits.
struct RaycastResult {
    WeakRef<GameObject> gameObject;
    Graphic* graphic = nullptr;
    int layerIndex = 0;
    int depth = 0;  // drawing position; higher is drawn later (on top)
    Vector2 screenPosition;
};

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void Use() { used = true; }
};

// Screen positions are output pixels, origin top-left, y down.
struct PointerEventData : BaseEventData {
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;  // wheel notches, y up
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    WeakRef<GameObject> pointerEnter;
    WeakRef<GameObject> pointerPress;
    WeakRef<GameObject> rawPointerPress;
    WeakRef<GameObject> pointerClick;
    WeakRef<GameObject> pointerDrag;
};

struct AxisEventData : BaseEventData {
    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace game::platform
