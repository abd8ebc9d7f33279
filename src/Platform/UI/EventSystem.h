#pragma once

#include <array>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/EventData.h"
#include "Platform/UI/IUIInputSource.h"

namespace game::platform {

// Routes input to the UI once per frame: pointer rays top-down through the canvases (hover,
// press, release, click, drag, wheel), and navigate, submit and cancel to the selected object.
// The most recently enabled event system is the current one.
class EventSystem : public Component {
public:
    static EventSystem* Current();

    void SetInputSource(IUIInputSource* source) { _input = source; }
    IUIInputSource* InputSource() const { return _input; }

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    // Deselects the old object and selects the new one (none clears the selection).
    void SetSelectedGameObject(GameObject* object);
    bool AlreadySelecting() const { return _selecting; }

    float MoveRepeatDelay = 0.5f;  // seconds a held direction waits before repeating
    float MoveRepeatRate = 0.1f;   // seconds between repeats
    float DragThreshold = 10.0f;   // pixels before a press becomes a drag
    float NavigateDeadZone = 0.5f;

    // Every graphic under a screen point that takes rays, topmost first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    GameObject* PointerOverGameObject() const { return _hovered.empty() ? nullptr : _hovered.front().Get(); }
    bool IsPointerOverGameObject() const { return PointerOverGameObject() != nullptr; }
    // Whether a live modal blocker is drawn above `object`.
    static bool IsBelowModal(const GameObject& object);

    // One frame of input; Update calls it.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }

private:
    struct ButtonTrack {
        PointerEventData data;
        bool down = false;
    };
    void ProcessPointer();
    void ProcessPress(PointerButton button, GameObject* over, const RaycastResult& hit);
    void ProcessDrag(ButtonTrack& track);
    void ProcessRelease(ButtonTrack& track, GameObject* over);
    void UpdateHover(GameObject* over);
    bool ProcessMove();
    void ProcessSubmitCancel();
    PointerEventData NewPointerData(PointerButton button) const;

    IUIInputSource* _input = nullptr;
    WeakRef<GameObject> _selected;
    bool _selecting = false;
    bool _sendNavigationEvents = true;
    std::vector<WeakRef<GameObject>> _hovered;  // the hovered object and its parents
    std::array<ButtonTrack, 3> _buttons;
    Vector2 _lastPointer;
    bool _hadPointer = false;
    // The layout the last frame was raycast on; after a resize a resting pointer hovers nothing
    // until it moves, since the controls moved under it and not it over them.
    int _lastOutputWidth = 0, _lastOutputHeight = 0;
    bool _hoverHeldSinceResize = false;
    MoveDirection _heldDirection = MoveDirection::None;
    float _moveHeldTime = 0.0f;
    float _nextRepeatAt = 0.0f;
};

}  // namespace game::platform
