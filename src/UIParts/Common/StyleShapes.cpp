/*
 * Makes coloured rectangles that ignore the pointer, and builds outlines out of four of them
 * anchored to the sides of a box, so that an outline follows the box when it is resized.
 */
#include "UIParts/Common/StyleShapes.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"

namespace game {

using platform::UIFactory;
using platform::Vector2;

platform::Image* StyleShapes::Decoration(platform::GameObject* parent, const char* name, platform::Color color) {
    platform::Image* image = UIFactory::CreateImage(parent, name, {}, color);
    image->SetRaycastTarget(false);
    return image;
}

void StyleShapes::Outline(platform::GameObject* box, platform::Color color, float width) {
    struct Edge {
        const char* name;
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    // Top and bottom take the corners and the sides fit between them, so a translucent colour is
    // not laid twice. In a 26-unit box with width 2, the sides are 22 high.
    const Edge edges[] = {
        {"Top", {0, 1}, {1, 1}, {0, -width}, {0, 0}},
        {"Bottom", {0, 0}, {1, 0}, {0, 0}, {0, width}},
        {"Left", {0, 0}, {0, 1}, {0, width}, {width, -width}},
        {"Right", {1, 0}, {1, 1}, {-width, width}, {0, -width}},
    };
    for (const Edge& e : edges) {
        auto& rect = UIFactory::Rect(Decoration(box, e.name, color)->GetGameObject());
        rect.SetAnchors(e.anchorMin, e.anchorMax);
        rect.SetOffsets(e.offsetMin, e.offsetMax);
    }
}

}  // namespace game
