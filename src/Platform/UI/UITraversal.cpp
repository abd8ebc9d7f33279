/*
 * Walks the UI tree and hands each active object to a visitor with its frame, clip, opacity and
 * interaction flags already worked out. Walk builds a starting node per layer, and Visit recurses
 * from it, copying the parent's node and narrowing the copy, so state flows down and never back to
 * a sibling. Enter runs before the children and Leave after them.
 */
#include "Platform/UI/UITraversal.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {

void UITraversal::Walk(Visitor& visitor) {
    SizeI output = Canvas::OutputSize();
    RectF screen{0, 0, static_cast<float>(output.width), static_cast<float>(output.height)};
    int index = 0;
    for (Canvas* layer : Canvas::SortedLayers()) {
        GameObject& object = layer->GetGameObject();
        UINode start;
        start.layer = layer;
        start.layerIndex = index++;
        // Each layer starts with the whole screen, so masks above a nested layer do not cut it.
        start.clip = screen;
        // A nested layer still sits in its parents' rectangles and groups.
        if (GameObject* parent = object.Parent()) {
            if (auto* rt = RectTransform::ParentOf(object)) start.frame = rt->Frame();
            else start.frame = Canvas::RootFrame();
            start.alpha = CanvasGroup::CombinedAlpha(*parent);
            start.interactable = CanvasGroup::AllowsInteraction(*parent);
        } else {
            start.frame = Canvas::RootFrame();
        }
        Visit(visitor, object, start, object.Parent() == nullptr);
    }
}

void UITraversal::Visit(Visitor& visitor, GameObject& object, const UINode& parent, bool isLayerRoot) {
    // An inactive object takes its whole subtree with it, and gets neither Enter nor Leave.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    UINode node = parent;
    node.object = &object;
    if (auto* rt = object.GetComponent<RectTransform>())
        node.frame = isLayerRoot ? Canvas::RootFrame() : RectTransform::ChildFrame(parent.frame, *rt);
    node.screenRect = Canvas::CanvasToScreen(node.frame.CanvasRect());
    for (auto* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        // A group that ignores its parents replaces what was gathered so far; the others multiply.
        // Under a parent at 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores parents.
        if (group->IgnoreParentGroups()) {
            node.alpha = group->Alpha();
            node.blocksRaycasts = group->BlocksRaycasts();
            node.interactable = group->Interactable();
        } else {
            node.alpha *= group->Alpha();
            node.blocksRaycasts = node.blocksRaycasts && group->BlocksRaycasts();
            node.interactable = node.interactable && group->Interactable();
        }
    }
    // Needs screenRect from above. Intersecting means that a nested mask can only shrink the
    // visible area.
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled())
        node.clip = Intersect(node.clip, node.screenRect);

    if (visitor.Enter(node)) {
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            GameObject* child = object.Child(i);
            // A child canvas that sorts itself is drawn with its own layer.
            if (auto* canvas = child->GetComponent<Canvas>(); canvas && canvas->Enabled() && canvas->OverrideSorting()) continue;
            Visit(visitor, *child, node, false);
        }
    }
    visitor.Leave(node);
}

}  // namespace game::platform
