#pragma once

namespace game::platform {

class Component;
class GameObject;
class ILayoutElement;
class RectTransform;

// Runs layout groups and size fitters: first every width, top down, then every height (heights of
// wrapped text depend on the widths), so parents size their children before the children lay
// out theirs.
class LayoutRebuilder {
public:
    static void Rebuild(GameObject& root);
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    // What the layout elements on an object ask for along an axis (0 when nothing does).
    static float MinSize(const GameObject& object, int axis);
    static float PreferredSize(const GameObject& object, int axis);  // never below the minimum
    static float FlexibleSize(const GameObject& object, int axis);

    // Live layout groups and size fitters register themselves, so a rebuild visits only them.
    static void Register(Component* component);
    static void Unregister(Component* component);
    // Live layout elements by object, so size queries need no cross-casts over every component.
    static void RegisterElement(const GameObject& object, ILayoutElement* element);
    static void UnregisterElement(const GameObject& object, ILayoutElement* element);
};

}  // namespace game::platform
