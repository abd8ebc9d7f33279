/*
 * Works out the colour a graphic is drawn with and whether a point hits it.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = Multiply(_color, _tint);
    c.a *= groupAlpha;
    return c;
}

// The clip counts too, so a part cut off by it takes no hits.
bool Graphic::Raycast(float x, float y, const UINode& node) const {
    return node.screenRect.Contains(x, y) && node.clip.Contains(x, y);
}

}  // namespace game::platform
