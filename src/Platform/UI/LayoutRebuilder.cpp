#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {
namespace {

std::vector<Component*> g_live;  // layout groups and size fitters that are live
std::unordered_map<const GameObject*, std::vector<ILayoutElement*>> g_elements;

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

bool IsUnder(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

template <typename Get>
float Query(const GameObject& object, Get get) {
    auto it = g_elements.find(&object);
    if (it == g_elements.end()) return 0.0f;
    float value = -1.0f;
    int priority = -1000000;
    for (ILayoutElement* element : it->second) {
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

void LayoutRebuilder::Register(Component* component) { g_live.push_back(component); }

void LayoutRebuilder::Unregister(Component* component) { std::erase(g_live, component); }

void LayoutRebuilder::RegisterElement(const GameObject& object, ILayoutElement* element) {
    g_elements[&object].push_back(element);
}

void LayoutRebuilder::UnregisterElement(const GameObject& object, ILayoutElement* element) {
    auto it = g_elements.find(&object);
    if (it == g_elements.end()) return;
    std::erase(it->second, element);
    if (it->second.empty()) g_elements.erase(it);
}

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
    if (g_live.empty()) return;
    // Parents before children, and on one object the fitter before the group.
    struct Entry {
        int depth;
        int order;
        Component* component;
    };
    std::vector<Entry> entries;
    for (Component* c : g_live) {
        const GameObject& object = c->GetGameObject();
        if (!IsUnder(object, root)) continue;
        entries.push_back({Depth(object), dynamic_cast<ContentSizeFitter*>(c) ? 0 : 1, c});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (int axis = 0; axis < 2; ++axis) {
        for (const Entry& e : entries) {
            if (auto* fitter = dynamic_cast<ContentSizeFitter*>(e.component)) fitter->SetLayout(axis);
            else if (auto* group = dynamic_cast<LayoutGroup*>(e.component)) group->SetLayout(axis);
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect.GetGameObject()); }

}  // namespace game::platform
