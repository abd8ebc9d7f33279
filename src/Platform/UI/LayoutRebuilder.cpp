#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {
namespace {

int g_liveLayoutComponents = 0;

template <typename Get>
float Query(const GameObject& object, Get get) {
    float value = -1.0f;
    int priority = -1000000;
    for (ILayoutElement* element : object.GetComponents<ILayoutElement>()) {
        auto* component = dynamic_cast<Component*>(element);
        if (component && !component->Enabled()) continue;
        float v = get(*element);
        if (v < 0.0f) continue;
        int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return std::max(value, 0.0f);
}

}  // namespace

void LayoutRebuilder::Register(int delta) { g_liveLayoutComponents += delta; }

float LayoutRebuilder::MinSize(const GameObject& o, int axis) {
    return Query(o, [axis](ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutRebuilder::PreferredSize(const GameObject& o, int axis) {
    float preferred = Query(o, [axis](ILayoutElement& e) { return e.PreferredSize(axis); });
    return std::max(preferred, MinSize(o, axis));
}

float LayoutRebuilder::FlexibleSize(const GameObject& o, int axis) {
    return Query(o, [axis](ILayoutElement& e) { return e.FlexibleSize(axis); });
}

void LayoutRebuilder::Rebuild(GameObject& root) {
    if (g_liveLayoutComponents <= 0) return;
    Visit(root, 0);
    Visit(root, 1);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect.GetGameObject()); }

void LayoutRebuilder::Visit(GameObject& object, int axis) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->SetLayout(axis);
    if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) group->SetLayout(axis);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), axis);
}

}  // namespace game::platform
