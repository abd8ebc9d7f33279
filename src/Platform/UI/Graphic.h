#pragma once

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/UITraversal.h"

namespace game::platform {

class RectTransform;

// Something the UI draws in its object's rectangle: an image or a text.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // Whether pointer rays stop here (whatever the opacity).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // The colour a selectable's state transition multiplies in; white when there is none.
    Color TransitionTint() const { return _tint; }
    void SetTransitionTint(Color tint) { _tint = tint; }

    RectTransform* GetRectTransform() const;
    // The colour as drawn: colour, transition tint and the groups' alpha.
    Color DrawColor(float groupAlpha) const;

    virtual void Render(IRenderer& renderer, const UINode& node) = 0;
    // Whether a ray at `screenPoint` hits (the rectangle, inside the clip).
    virtual bool Raycast(float screenX, float screenY, const UINode& node) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace game::platform
