/*
 * Keeps registries of the live groups, fitters and layout elements, answers size queries from them
 * and runs the layout of a subtree. Components enter when enabled and leave when disabled. Marking
 * only passes a dirty flag on to Canvas, while Rebuild sorts the controllers and runs them. The
 * registries hold raw pointers and object addresses, so each registration needs its matching
 * removal before the component or object is destroyed.
 */
#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/ILayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {
namespace {

// Layout groups and size fitters that are live, told apart once here rather than cast in every pass.
struct Controller {
    // The same component as the group or fitter below, kept as the common base for removal and for
    // finding its object; exactly one of the other two is set.
    Component* component;
    LayoutGroup* group;
    ContentSizeFitter* fitter;
};
std::vector<Controller> g_live;
// How many live groups and fitters each object holds, and how many groups alone.
struct Controls {
    int any = 0;
    int groups = 0;
};
// An entry lasts only while its object holds a live group or fitter, so its mere presence answers
// HasControl.
std::unordered_map<const GameObject*, Controls> g_controls;
std::unordered_map<const GameObject*, std::vector<ILayoutElement*>> g_elements;

void AddControl(const GameObject& object, bool group) {
    Controls& c = g_controls[&object];
    ++c.any;
    if (group) ++c.groups;
}

void RemoveControl(const GameObject& object, bool group) {
    auto it = g_controls.find(&object);
    // A removal without an entry is ignored, where operator[] would create one and count it below
    // zero.
    if (it == g_controls.end()) return;
    --it->second.any;
    if (group) --it->second.groups;
    if (it->second.any <= 0) g_controls.erase(it);
}

bool HasControl(const GameObject* object) { return object && g_controls.contains(object); }

void Remove(Component* component) {
    std::erase_if(g_live, [component](const Controller& c) { return c.component == component; });
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

// True for the root itself too, so a group on the rebuilt object is run along with those below it.
bool IsUnder(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// Asks each element on the object through `get`, skips negative answers and keeps the one of the
// highest priority; equal priorities take the larger value. Answers of 20 and 30 at priority 0 and
// 25 at priority 1 give 25. When nothing has an opinion the result is 0.
template <typename Get>
float Query(const GameObject& object, Get get) {
    auto it = g_elements.find(&object);
    if (it == g_elements.end()) return 0.0f;
    float value = -1.0f;
    // An element with a priority below this start value would never be picked.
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

void LayoutRebuilder::Register(LayoutGroup* group) {
    g_live.push_back({group, group, nullptr});
    AddControl(group->GetGameObject(), true);
    MarkLayoutForRebuild(group->GetGameObject());
}

void LayoutRebuilder::Unregister(LayoutGroup* group) {
    Remove(group);
    RemoveControl(group->GetGameObject(), true);
    MarkLayoutForRebuild(group->GetGameObject());
}

void LayoutRebuilder::Register(ContentSizeFitter* fitter) {
    g_live.push_back({fitter, nullptr, fitter});
    AddControl(fitter->GetGameObject(), false);
    MarkLayoutForRebuild(fitter->GetGameObject());
}

void LayoutRebuilder::Unregister(ContentSizeFitter* fitter) {
    Remove(fitter);
    RemoveControl(fitter->GetGameObject(), false);
    MarkLayoutForRebuild(fitter->GetGameObject());
}

void LayoutRebuilder::RegisterElement(const GameObject& object, ILayoutElement* element) {
    g_elements[&object].push_back(element);
    MarkElementChanged(object);
}

void LayoutRebuilder::UnregisterElement(const GameObject& object, ILayoutElement* element) {
    auto it = g_elements.find(&object);
    // With no elements listed for the object there is nothing to remove and no layout to ask for.
    if (it == g_elements.end()) return;
    std::erase(it->second, element);
    // An emptied list is dropped, so the map does not keep the address of an object that may be
    // destroyed later.
    if (it->second.empty()) g_elements.erase(it);
    MarkElementChanged(object);
}

void LayoutRebuilder::MarkLayoutForRebuild(const GameObject& object) { Canvas::MarkLayoutDirty(object); }

void LayoutRebuilder::MarkElementChanged(const GameObject& object) {
    // Element sizes are read only by a fitter on the object itself and by a group on its parent.
    if (HasControl(&object) || HasControl(object.Parent())) Canvas::MarkLayoutDirty(object);
}

bool LayoutRebuilder::IsPlacedByLayout(const GameObject& object) {
    const GameObject* parent = object.Parent();
    if (!parent) return false;
    auto it = g_controls.find(parent);
    // A fitter alone on the parent sizes only its own object and places no children, so the count
    // of groups decides.
    return it != g_controls.end() && it->second.groups > 0;
}

float LayoutRebuilder::MinSize(const GameObject& o, int axis) {
    return Query(o, [axis](ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutRebuilder::PreferredSize(const GameObject& o, int axis) {
    float preferred = Query(o, [axis](ILayoutElement& e) { return e.PreferredSize(axis); });
    // The two queries may be won by different elements: a preferred 50 from one and a minimum of
    // 80 from another give 80.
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
        Controller controller;
    };
    // Collected and sorted once for both axes. The passes walk this copy, so the listed components
    // must stay alive until both have ended.
    std::vector<Entry> entries;
    for (const Controller& c : g_live) {
        const GameObject& object = c.component->GetGameObject();
        if (!IsUnder(object, root)) continue;
        entries.push_back({Depth(object), c.fitter ? 0 : 1, c});
    }
    // Being stable, the sort leaves controllers of equal depth and order in the order they were
    // registered.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (int axis = 0; axis < 2; ++axis) {
        for (const Entry& e : entries) {
            if (e.controller.fitter) e.controller.fitter->SetLayout(axis);
            else e.controller.group->SetLayout(axis);
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { Rebuild(rect.GetGameObject()); }

}  // namespace game::platform
