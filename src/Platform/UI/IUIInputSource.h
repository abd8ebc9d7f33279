#pragma once

#include "Platform/UI/EventData.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

struct PointerButtonState {
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool held = false;
};

// What the event system reads each frame. The game's input provider implements it; tests feed a
// UIInputState directly.
class IUIInputSource {
public:
    virtual ~IUIInputSource() = default;
    // False when there is no pointer (a pad only, or a touch screen with no finger down).
    virtual bool HasPointer() const = 0;
    // Output pixels, origin top-left, y down.
    virtual Vector2 PointerPosition() const = 0;
    virtual PointerButtonState Button(PointerButton button) const = 0;
    // Wheel notches this frame; y > 0 scrolls up.
    virtual Vector2 ScrollDelta() const = 0;
    // The navigation direction held now (stick or keys), each axis -1..1, y up.
    virtual Vector2 NavigateVector() const = 0;
    virtual bool SubmitPressed() const = 0;
    virtual bool CancelPressed() const = 0;
};

// A plain input source whose values are set by hand; the one-frame flags clear with EndFrame.
class UIInputState : public IUIInputSource {
public:
    bool hasPointer = true;
    Vector2 pointerPosition;
    PointerButtonState buttons[3];
    Vector2 scrollDelta;
    Vector2 navigate;
    bool submit = false;
    bool cancel = false;

    bool HasPointer() const override { return hasPointer; }
    Vector2 PointerPosition() const override { return pointerPosition; }
    PointerButtonState Button(PointerButton b) const override { return buttons[static_cast<int>(b)]; }
    Vector2 ScrollDelta() const override { return scrollDelta; }
    Vector2 NavigateVector() const override { return navigate; }
    bool SubmitPressed() const override { return submit; }
    bool CancelPressed() const override { return cancel; }

    void Press(PointerButton b = PointerButton::Left) { buttons[static_cast<int>(b)] = {true, false, true}; }
    void Release(PointerButton b = PointerButton::Left) { buttons[static_cast<int>(b)] = {false, true, false}; }
    // Clears what lasts one frame: presses, releases, the wheel, submit and cancel.
    void EndFrame() {
        for (auto& b : buttons) b.pressed = b.released = false;
        scrollDelta = {};
        submit = cancel = false;
    }
};

}  // namespace game::platform
