/*
 * Runs a component's lifecycle callbacks and keeps the scene manager's live list in step with
 * _live. RunAwake has to come before RefreshLive can make a component live, and RunDestroy ends
 * the cycle for good.
 */
#include "Platform/Scene/Component.h"

#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"

namespace game::platform {
namespace {

// A standard exception is logged and goes no further, so one failing callback does not stop the
// caller's walk; cancellation ends the step silently.
template <typename Fn>
void Guarded(const Component& component, const char* step, Fn&& fn) {
    try {
        fn();
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        Log::Error("{} of a component on '{}' failed: {}", step, component.Name(), e.what());
    }
}

}  // namespace

Component::~Component() { _life->alive = false; }

const std::string& Component::Name() const { return _gameObject->Name(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshLive();
}

bool Component::IsActiveAndEnabled() const { return _live; }

void Component::RunAwake() {
    if (_awake || _destroyRan) return;
    // Set before the callback, so a nested call cannot run Awake twice and an Awake that throws
    // still counts as done.
    _awake = true;
    Guarded(*this, "Awake", [this] { Awake(); });
}

void Component::RefreshLive() {
    bool shouldBeLive = _awake && _enabled && !_destroyRan && _life->alive && _gameObject->ActiveInHierarchy();
    if (shouldBeLive == _live) return;
    // Updated before the callbacks: if OnEnable disables the component, the nested call sees it
    // live and runs OnDisable.
    _live = shouldBeLive;
    auto& scenes = SceneManager::Instance();
    if (shouldBeLive) {
        scenes.AddLive(this);
        Guarded(*this, "OnEnable", [this] { OnEnable(); });
    } else {
        scenes.RemoveLive(this);
        Guarded(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::RunDestroy() {
    if (_destroyRan) return;
    // Marked first, so nothing an OnDisable or OnDestroy does can bring it back to life.
    _destroyRan = true;
    if (_live) {
        _live = false;
        SceneManager::Instance().RemoveLive(this);
        Guarded(*this, "OnDisable", [this] { OnDisable(); });
    }
    if (_awake) Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
    // Cancelled even when the component never woke and so gets no OnDestroy.
    _destroyed.Cancel();
}

}  // namespace game::platform
