#pragma once

namespace game::platform {

class ContentSizeFitter;
class GameObject;
class ILayoutElement;
class LayoutGroup;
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
    static void Register(LayoutGroup* group);
    static void Unregister(LayoutGroup* group);
    static void Register(ContentSizeFitter* fitter);
    static void Unregister(ContentSizeFitter* fitter);
    // Live layout elements by object, so size queries need no cross-casts over every component.
    static void RegisterElement(const GameObject& object, ILayoutElement* element);
    static void UnregisterElement(const GameObject& object, ILayoutElement* element);

    // Asks for a new layout of every canvas that holds `object` (done by the next
    // Canvas::ForceUpdateCanvases): something about its rectangle, its children or a group or
    // fitter on it changed.
    static void MarkLayoutForRebuild(const GameObject& object);
    // The same for a change of what a layout element on `object` asks for; nothing is asked when no
    // group or fitter reads it.
    static void MarkElementChanged(const GameObject& object);
    // Whether a layout group places `object`, so that a position set by hand does not last.
    static bool IsPlacedByLayout(const GameObject& object);
};

}  // namespace game::platform
