#pragma once

#include "Platform/Render/IRenderer.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

class Canvas;
class GameObject;

// What the walk knows about one object of the UI tree.
struct UINode {
    GameObject* object = nullptr;
    const Canvas* layer = nullptr;
    int layerIndex = 0;      // position of the layer in drawing order
    UIFrame frame;           // the object's rectangle (its parent's when it has none of its own)
    RectF screenRect;
    RectF clip;              // screen area left visible by the masks above (and on) this object
    float alpha = 1.0f;      // combined opacity of the groups above (and on) this object
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Visits every active object of every live canvas in drawing order: layers by sort order, then
// depth first, parents before children, earlier siblings before later ones.
class UITraversal {
public:
    class Visitor {
    public:
        virtual ~Visitor() = default;
        // Answer false to skip the object's children (Leave still runs).
        virtual bool Enter(const UINode& node) = 0;
        virtual void Leave(const UINode&) {}
    };

    static void Walk(Visitor& visitor);

private:
    static void Visit(Visitor& visitor, GameObject& object, const UINode& parent, bool isLayerRoot);
};

}  // namespace game::platform
