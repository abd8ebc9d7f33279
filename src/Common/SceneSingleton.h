#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"

namespace game {

namespace detail {
// "game::GameStore" -> "GameStore": a created manager's object is named after its class.
inline std::string UnqualifiedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    auto template_start = name.find('<');
    auto scope = name.rfind("::", template_start);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}
}  // namespace detail

// The base of every manager that exists once as a component in the scene: `Instance()` is the one
// found in the scene or, failing that, one created on demand; later duplicates destroy themselves;
// it outlives scene loads unless the manager opts out; and it answers nothing once quitting began.
template <typename T>
class SceneSingleton : public platform::Component {
public:
    static T* Instance() {
        if (s_isApplicationQuitting) return nullptr;
        if (!s_instance) CreateSingletonInstanceIfNeeded();
        return s_instance.Get();
    }

    // The instance if one exists, never creating one (for resets that skip an absent service).
    static T* ExistingInstance() { return s_isApplicationQuitting ? nullptr : s_instance.Get(); }

    static void CreateSingletonInstanceIfNeeded() {
        auto& scenes = platform::SceneManager::Instance();
        if (s_isApplicationQuitting || !scenes.IsPlaying() || s_instance) return;
        if (T* found = scenes.FindObjectOfType<T>()) {
            s_instance = found->template Ref<T>();
            return;
        }
        auto* object = platform::GameObject::Create(detail::UnqualifiedTypeName(typeid(T)));
        T* created = object->template AddComponent<T>();
        s_instance = created->template Ref<T>();
        if (static_cast<SceneSingleton*>(created)->dontDestroyOnLoad()) scenes.DontDestroyOnLoad(object);
    }

    // Tests only: forget the instance and the quitting flag between cases.
    static void ResetForTesting() {
        s_instance.Reset();
        s_isApplicationQuitting = false;
    }
    static bool IsApplicationQuitting() { return s_isApplicationQuitting; }

    // Quit step.
    void OnApplicationQuit() override { s_isApplicationQuitting = true; }

protected:
    virtual bool dontDestroyOnLoad() const { return true; }

    // Creation step.
    void Awake() override {
        if (!s_instance) {
            s_instance = Ref<T>();
            auto& scenes = platform::SceneManager::Instance();
            if (dontDestroyOnLoad() && scenes.IsPlaying()) scenes.DontDestroyOnLoad(&GetGameObject());
        } else if (s_instance.Get() != static_cast<T*>(this)) {
            platform::GameObject::Destroy(&GetGameObject());
        }
    }

    // Destruction step.
    void OnDestroy() override {
        if (s_instance.Get() == static_cast<T*>(this)) s_instance.Reset();
    }

private:
    static inline platform::WeakRef<T> s_instance;
    static inline bool s_isApplicationQuitting = false;
};

}  // namespace game
