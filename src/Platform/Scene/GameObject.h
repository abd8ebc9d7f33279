#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Math/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {

struct Transform {
    Vector3 localPosition;
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees about the view axis
};

// A node of the scene tree. Parents own their children; the scene owns the roots. Destroy is
// deferred to the end of the frame; a WeakRef tells whether the object still exists.
class GameObject {
public:
    // A new active object, a root of the active scene unless a parent is given.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the current frame (at once when called outside a frame and no frame follows).
    static void Destroy(GameObject* object);
    static void DestroyImmediate(GameObject* object);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    void SetParent(GameObject* parent);
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* Child(std::size_t index) const { return _children[index].get(); }
    GameObject* FindChild(const std::string& name) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Vector3 WorldPosition() const;

    bool IsPendingDestroy() const { return _pendingDestroy; }
    bool IsDestroyed() const { return !_life->alive; }
    bool IsPersistent() const;  // marked to outlive scene loads
    WeakRef<GameObject> Ref() { return WeakRef<GameObject>(this, _life); }

    template <typename T, typename... Args>
        requires std::is_base_of_v<Component, T>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        // Most components (transforms, images, texts) never run per frame; keeping them off the
        // scene's per-frame walk is most of that walk's cost.
        component->_framed = !HasNoFrameSteps<T>;
        Attach(std::move(component));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
        return found;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : _children) child->template GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Told when an object's place in the tree changes (a new parent, another sibling order, a destroy
    // queued), before and after the change, so that the UI redoes its layout only when it must.
    using HierarchyListener = void (*)(GameObject& object);
    static void SetHierarchyListener(HierarchyListener listener);

    // True only when T provably keeps the base class's empty Start, Update and LateUpdate. An
    // override that is not public cannot be named from here, and then T counts as having steps.
    template <typename T>
    static constexpr bool HasNoFrameSteps = requires {
        requires std::is_same_v<decltype(&T::Start), void (Component::*)()>;
        requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    };

private:
    friend class SceneManager;
    friend class Component;
    explicit GameObject(std::string name);

    void Attach(std::unique_ptr<Component> component);
    void RefreshLiveTree();
    void CollectDepthFirst(std::vector<GameObject*>& out);
    void RunDestroyTree();
    void NotifyHierarchy();

    std::string _name;
    bool _activeSelf = true;
    bool _pendingDestroy = false;
    bool _destroying = false;  // its destroy walk has begun
    int _sceneId = 0;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Transform _transform;
    std::shared_ptr<ObjectLife> _life = std::make_shared<ObjectLife>();
};

// A weak handle to a game object that may be absent: an empty handle for none.
inline WeakRef<GameObject> RefOf(GameObject* object) { return object ? object->Ref() : WeakRef<GameObject>(); }

}  // namespace game::platform
