#pragma once

#include <exception>
#include <utility>
#include <vector>

#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventHandlers.h"

namespace game::platform {

// Sends one event to the live components of an object that take it.
class ExecuteEvents {
public:
    // Calls `method` on every enabled component of `object` implementing `Handler`; answers
    // whether any did. A handler may destroy objects: each component is checked before its call.
    template <typename Handler, typename Data>
    static bool Execute(GameObject* object, Data& data, void (Handler::*method)(Data&)) {
        if (!object || object->IsDestroyed()) return false;
        std::vector<std::pair<WeakRef<Component>, Handler*>> targets;
        for (const auto& c : object->Components()) {
            auto* handler = dynamic_cast<Handler*>(c.get());
            if (handler && c->IsActiveAndEnabled()) targets.emplace_back(c->Ref(), handler);
        }
        for (auto& [ref, handler] : targets) {
            if (!ref) continue;
            try {
                (handler->*method)(data);
            } catch (const std::exception& e) {
                Log::Error("UI event handler on '{}' failed: {}", object->IsDestroyed() ? "?" : object->Name(), e.what());
            }
        }
        return !targets.empty();
    }

    // Whether `object` has a live component taking `Handler`.
    template <typename Handler>
    static bool CanHandle(const GameObject* object) {
        if (!object || object->IsDestroyed()) return false;
        for (const auto& c : object->Components())
            if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }

    // The first object from `object` up its parents that takes `Handler`, or none.
    template <typename Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->Parent())
            if (CanHandle<Handler>(o)) return o;
        return nullptr;
    }

    // Sends to the first object up the parents that takes the event; answers it, or none.
    template <typename Handler, typename Data>
    static GameObject* ExecuteHierarchy(GameObject* object, Data& data, void (Handler::*method)(Data&)) {
        GameObject* target = GetEventHandler<Handler>(object);
        if (target) Execute<Handler>(target, data, method);
        return target;
    }
};

}  // namespace game::platform
