#pragma once

namespace game::platform {

class GameObject;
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

    // Live layout components, so a UI without any skips the walk.
    static void Register(int delta);

private:
    static void Visit(GameObject& object, int axis);
};

}  // namespace game::platform
