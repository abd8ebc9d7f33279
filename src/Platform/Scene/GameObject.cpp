/*
 * Builds, rearranges and tears down the tree of scene objects, and drives the lifecycle of their
 * components as it changes. Create hands a new object to its parent or to the scene manager, which
 * then owns it. Changes of activity or parent end in RefreshLiveTree, which wakes and refreshes
 * the components below. Destroy only queues an object, while DestroyImmediate runs the callbacks
 * through RunDestroyTree and then moves the object to the graveyard. Callbacks can change the
 * tree, so walks that run them work from collected lists.
 */
#include "Platform/Scene/GameObject.h"

#include <algorithm>

#include "Platform/Scene/SceneManager.h"

namespace game::platform {
namespace {

// One listener serves all objects; setting another replaces it, and null turns notification off.
GameObject::HierarchyListener g_hierarchyListener = nullptr;

}  // namespace

void GameObject::SetHierarchyListener(HierarchyListener listener) { g_hierarchyListener = listener; }

void GameObject::NotifyHierarchy() {
    if (g_hierarchyListener) g_hierarchyListener(*this);
}

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Cleared before the members go, so handles sharing this life already read the object as
    // destroyed while its children are torn down.
    _life->alive = false;
    // Children go first, then components, so nothing sees a half-destroyed parent.
    _children.clear();
    _components.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto& scenes = SceneManager::Instance();
    scenes.EnsureHooked();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->_parent = parent;
        raw->_sceneId = parent->_sceneId;
        parent->_children.push_back(std::move(object));
    } else {
        scenes.AddRoot(std::move(object));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    // RunDestroyTree sets _pendingDestroy on the whole subtree, so a request for a child of a
    // dying object is dropped here too.
    if (!object || object->_pendingDestroy || object->IsDestroyed()) return;
    SceneManager::Instance().QueueDestroy(object);
}

void GameObject::DestroyImmediate(GameObject* object) {
    // An object whose destroy has begun further up the stack is finished by that destroy.
    if (!object || object->_destroying || object->IsDestroyed()) return;
    auto& scenes = SceneManager::Instance();
    // Callbacks below may destroy anything, this object's parent included: every object taken out
    // of the tree meanwhile is kept in the graveyard and freed only once the outermost destroy is
    // done, so no walk up the stack is left holding freed memory.
    ++scenes._destroyDepth;
    // The callbacks run while the object is still attached, so they can still reach its parent and
    // siblings.
    object->RunDestroyTree();
    std::unique_ptr<GameObject> owned;
    if (object->_parent) {
        auto& siblings = object->_parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = scenes.DetachRoot(object);
    }
    if (owned) scenes._graveyard.push_back(std::move(owned));
    if (--scenes._destroyDepth == 0) scenes.FreeGraveyard();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshLiveTree();
}

void GameObject::SetParent(GameObject* parent) {
    // An object being destroyed stays in the tree its destroy walks.
    if (parent == _parent || parent == this || _destroying) return;
    // Climbs from the new parent to its root; meeting this object on the way means the new parent
    // is one of its descendants.
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // The listener receives only the object, so this call lets it see the old parent and the later
    // one the new parent.
    NotifyHierarchy();
    // Holds ownership between the two lists; erasing the old slot without it would delete this
    // object in the middle of the call.
    std::unique_ptr<GameObject> owned;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = SceneManager::Instance().DetachRoot(this);
    }
    _parent = parent;
    if (parent) {
        _sceneId = parent->_sceneId;
        parent->_children.push_back(std::move(owned));
    } else {
        SceneManager::Instance().AddRoot(std::move(owned));
    }
    NotifyHierarchy();
    // The new ancestors may differ in activity, so components below may have to wake, start or
    // stop. The local transform is untouched, so the world position can change.
    RefreshLiveTree();
}

// Looks at direct children only and returns the first match in sibling order, or null.
GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : _children)
        if (child->_name == name && !child->IsDestroyed()) return child.get();
    return nullptr;
}

int GameObject::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    auto current = static_cast<std::size_t>(SiblingIndex());
    // Out-of-range indexes are clamped, which lets SetAsLastSibling pass the child count: with
    // three children, 3 becomes 2.
    auto target = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size()) - 1));
    if (target == current) return;
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    // The target is the index after removal: moving A to 2 in A, B, C leaves B, C and then gives
    // B, C, A.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(target), std::move(owned));
    NotifyHierarchy();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_parent ? _parent->_children.size() : 0)); }

Vector3 GameObject::WorldPosition() const {
    Vector3 position = _transform.localPosition;
    for (const GameObject* p = _parent; p; p = p->_parent) {
        const auto& t = p->_transform;
        // Each ancestor scales the position so far and then adds its own: a local x of 2 under a
        // parent at x 10 with scale 3 gives 2 * 3 + 10 = 16.
        position = Vector3{position.x * t.localScale.x, position.y * t.localScale.y, position.z * t.localScale.z} +
                   t.localPosition;
    }
    return position;
}

bool GameObject::IsPersistent() const {
    const GameObject* root = this;
    while (root->_parent) root = root->_parent;
    // Only the root's scene id decides, so a child follows its root whatever its own id says.
    return root->_sceneId == 0;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    auto& scenes = SceneManager::Instance();
    if (scenes.IsBuildingScene()) {
        // While a scene is being built the component is only listed for a later Awake, held weakly
        // in case it is destroyed first.
        scenes._awaitingAwake.push_back(raw->Ref());
        return;
    }
    // Awake comes first because RefreshLive keeps a component that has not woken out of the live
    // list. On an inactive object it stays asleep until RefreshLiveTree finds the object active.
    if (ActiveInHierarchy()) raw->RunAwake();
    raw->RefreshLive();
}

// Parents come before their children and siblings keep their order, which sets the order in which
// callbacks run.
void GameObject::CollectDepthFirst(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (auto& child : _children) child->CollectDepthFirst(out);
}

void GameObject::RefreshLiveTree() {
    std::vector<GameObject*> objects;
    CollectDepthFirst(objects);
    // Collected in full before any callback, since Awake or OnEnable may add or destroy components
    // and upset a walk over the real lists. Components added meanwhile are handled by Attach.
    std::vector<WeakRef<Component>> components;
    for (auto* o : objects)
        for (auto& c : o->_components) components.push_back(c->Ref());
    bool building = SceneManager::Instance().IsBuildingScene();
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        // Activity is read again for each component, because an earlier callback may have switched
        // its object off.
        if (!building && c->_gameObject->ActiveInHierarchy()) c->RunAwake();
        c->RefreshLive();
    }
}

void GameObject::RunDestroyTree() {
    // Collect, then run the callbacks, then look again: callbacks may add children or components
    // to the dying tree, and those go the same way. Raw pointers stay valid meanwhile (see
    // DestroyImmediate); components are reached through weak references, since a callback may
    // destroy one before its turn.
    _destroying = true;
    std::vector<GameObject*> objects;
    std::vector<WeakRef<Component>> components;
    while (true) {
        objects.clear();
        components.clear();
        CollectDepthFirst(objects);
        for (auto* o : objects) {
            // Marked again on each pass to cover children added by callbacks; from here SetParent
            // and a nested DestroyImmediate leave the object alone.
            o->_destroying = true;
            o->_pendingDestroy = true;
            for (auto& c : o->_components)
                if (!c->_destroyRan && !c->IsDestroyed()) components.push_back(c->Ref());
        }
        // Ends only when a fresh look finds no component still to destroy. If an OnDestroy adds a
        // component, the next pass collects it and runs its RunDestroy as well.
        if (components.empty()) break;
        for (auto& ref : components)
            if (Component* c = ref.Get()) c->RunDestroy();
    }
    auto& scenes = SceneManager::Instance();
    for (auto* o : objects) {
        // Lives end only after all callbacks have run, so during them handles to other objects in
        // the dying tree still resolve. The last pass left the complete tree in objects.
        o->_life->alive = false;
        for (auto& c : o->_components) {
            c->_life->alive = false;
            if (c->_live) {
                c->_live = false;
                scenes.RemoveLive(c.get());
            }
        }
    }
}

}  // namespace game::platform
