/*
 * Keeps the object tree as two lists of owned roots, one for the active scene and one for objects
 * that outlive it, and drives loads, component updates and queued destruction from frame-loop
 * callbacks. A load is posted to the Update phase, where it destroys the scene roots, runs the
 * registered builder, wakes the components set aside meanwhile and completes the handle.
 * Components to be updated sit in `_live` and remember their index there; removal only blanks the
 * slot, and the late pass closes the gaps.
 */
#include "Platform/Scene/SceneManager.h"

#include <algorithm>

#include "Platform/Log.h"

namespace game::platform {

const std::string& SceneLoadHandle::Address() const {
    static const std::string empty;
    return _state ? _state->address : empty;
}

Task<> SceneLoadHandle::Completion(CancellationToken ct) const {
    if (!_state) return CompletedTask();
    return _state->done.Task(std::move(ct));
}

SceneManager& SceneManager::Instance() {
    static SceneManager manager;
    return manager;
}

void SceneManager::EnsureHooked() {
    // One hook answers for all three, because they are registered and disposed together; after
    // Reset the next load or queued destroy registers them again.
    if (_updateHook.IsActive()) return;
    auto& loop = FrameLoop::Instance();
    _updateHook = loop.Register(FramePhase::Update, [this] { RunUpdate(false); });
    _lateUpdateHook = loop.Register(FramePhase::LateUpdate, [this] { RunUpdate(true); });
    _endOfFrameHook = loop.Register(FramePhase::EndOfFrame, [this] { ProcessDestroys(); });
}

void SceneManager::RegisterScene(std::string address, SceneBuilder build) {
    _builders[std::move(address)] = std::move(build);
}

SceneLoadHandle SceneManager::LoadSceneAsync(std::string address) {
    EnsureHooked();
    SceneLoadHandle handle;
    handle._state = std::make_shared<SceneLoadHandle::State>();
    handle._state->address = std::move(address);
    auto state = handle._state;
    // The callback shares the state, so the load still runs and completes if the caller drops the
    // handle first.
    FrameLoop::Instance().Post(FramePhase::Update, [this, state] { PerformLoad(state); });
    return handle;
}

void SceneManager::PerformLoad(const std::shared_ptr<SceneLoadHandle::State>& state) {
    auto builder = _builders.find(state->address);
    if (builder == _builders.end()) {
        Log::Error("No scene is registered at '{}'", state->address);
        // A failed load completes normally instead of throwing, so whoever awaits it must look at
        // the status. That is set before the completion, so a continuation already sees it.
        state->status = SceneLoadStatus::Failed;
        state->done.TrySetResult();
        return;
    }
    // Single mode: the old scene goes, last created first.
    DestroyRoots(_sceneRoots);
    // The new id must be in place before the builder runs, since AddRoot stamps it on each object
    // of an added tree. The starting scene has id 1, so the first load gets 2 and the next 3; 0 is
    // kept for persistent objects.
    _activeScene = Scene{state->address, _nextSceneId++};

    _building = true;
    bool failed = false;
    try {
        builder->second();
    } catch (const std::exception& e) {
        Log::Error("Building the scene '{}' failed: {}", state->address, e.what());
        failed = true;
    }
    _building = false;
    // Awake and OnEnable in creation order, as if the scene had been loaded from a file.
    auto awaiting = std::move(_awaitingAwake);
    _awaitingAwake.clear();
    for (auto& ref : awaiting) {
        Component* c = ref.Get();
        if (!c) continue;
        // Components on inactive objects get no Awake here. One destroyed by an earlier Awake in
        // this loop has a dead reference and was skipped above.
        if (c->GetGameObject().ActiveInHierarchy()) c->RunAwake();
        c->RefreshLive();
    }
    // After a failed build, whatever the builder had already created stays and has been woken like
    // the rest; only the handle tells, with status Failed and a scene whose id is 0.
    state->status = failed ? SceneLoadStatus::Failed : SceneLoadStatus::Succeeded;
    if (!failed) state->scene = _activeScene;
    state->done.TrySetResult();
}

void SceneManager::Release(SceneLoadHandle& handle) {
    if (!handle._state) return;
    // Only the handle's shared state changes; the scene stays loaded. Copies of a handle share
    // that state, so releasing one makes the others invalid too, and a second release through
    // another copy raises the count to 2 and is logged.
    ++handle._state->releaseCount;
    if (handle._state->released) {
        Log::Warning("The scene handle of '{}' was released twice", handle._state->address);
        return;
    }
    handle._state->released = true;
}

void SceneManager::AddRoot(std::unique_ptr<GameObject> object) {
    std::vector<GameObject*> tree;
    object->CollectDepthFirst(tree);
    for (auto* o : tree) o->_sceneId = _activeScene.id;
    _sceneRoots.push_back(std::move(object));
}

std::unique_ptr<GameObject> SceneManager::DetachRoot(GameObject* object) {
    for (auto* roots : {&_sceneRoots, &_persistentRoots}) {
        auto it = std::find_if(roots->begin(), roots->end(), [&](const auto& r) { return r.get() == object; });
        if (it != roots->end()) {
            // Ownership is moved out before the slot is erased; erasing first would delete the
            // object.
            auto owned = std::move(*it);
            roots->erase(it);
            return owned;
        }
    }
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->_parent) root = root->_parent;
    // Persistence applies to the whole tree, so a child passed in takes its root and siblings
    // along. Id 0 means the tree was moved before, and a repeated call ends here.
    if (root->_sceneId == 0) return;
    auto owned = DetachRoot(root);
    if (!owned) return;
    std::vector<GameObject*> tree;
    owned->CollectDepthFirst(tree);
    for (auto* o : tree) o->_sceneId = 0;
    _persistentRoots.push_back(std::move(owned));
}

void SceneManager::AddLive(Component* component) {
    if (!component->_framed) return;
    // The stored index lets RemoveLive find the slot without a search. It stays right because
    // slots do not shift until the late pass renumbers them.
    component->_liveIndex = _live.size();
    _live.push_back(component);
}

void SceneManager::RemoveLive(Component* component) {
    // Blanking instead of erasing keeps a running RunUpdate loop on course: removing b from [a, b,
    // c] leaves [a, null, c], and c stays at index 2 until the late pass moves it to 1. The index
    // is then set to the largest size_t, which fails the range test, so a second removal does
    // nothing.
    if (component->_liveIndex < _live.size() && _live[component->_liveIndex] == component)
        _live[component->_liveIndex] = nullptr;
    component->_liveIndex = static_cast<std::size_t>(-1);
}

void SceneManager::RunUpdate(bool late) {
    // Components enabled during this pass start next frame; disabled ones are skipped at once.
    std::size_t count = _live.size();
    // Walks by index because a component enabled during the pass may make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (!c) continue;
        try {
            if (!late) {
                if (!c->_started) {
                    // Set before the call, so a Start that throws is not repeated; the component
                    // goes on to Update in the next frame.
                    c->_started = true;
                    c->Start();
                    // Start may have disabled or destroyed the component. The slot is compared
                    // without touching `c`, which may already be freed.
                    if (_live[i] != c) continue;
                }
                c->Update();
            } else if (c->_started) {
                // A component enabled after this frame's Update pass has not had its Start yet, so
                // it gets no LateUpdate until it has.
                c->LateUpdate();
            }
        } catch (const OperationCanceledException&) {
        } catch (const std::exception& e) {
            // A component that destroyed its own object has left the live list and may be gone.
            const char* step = late ? "LateUpdate" : "Update";
            if (_live[i] == c) Log::Error("{} of a component on '{}' failed: {}", step, c->Name(), e.what());
            else Log::Error("{} of a destroyed component failed: {}", step, e.what());
        }
    }
    if (late) {
        std::erase(_live, nullptr);
        for (std::size_t i = 0; i < _live.size(); ++i) _live[i]->_liveIndex = i;
    }
}

void SceneManager::QueueDestroy(GameObject* object) {
    EnsureHooked();
    // The flag takes effect at once, so FindObjectOfType passes over the object although it lives
    // until the end of the frame. Queuing an object twice is harmless, as the second reference is
    // dead when its turn comes.
    object->_pendingDestroy = true;
    object->NotifyHierarchy();
    _pendingDestroy.push_back(object->Ref());
}

void SceneManager::ProcessDestroys() {
    // Repeats until the queue stays empty, so objects queued by destroy callbacks go in the same
    // frame.
    while (!_pendingDestroy.empty()) {
        auto pending = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& ref : pending)
            if (GameObject* o = ref.Get()) GameObject::DestroyImmediate(o);
    }
}

// Last created first, including roots that destroy callbacks create meanwhile. A root whose destroy
// is already running further up the stack is left to that destroy.
void SceneManager::DestroyRoots(std::vector<std::unique_ptr<GameObject>>& roots) {
    // Searches afresh after each destroy, because callbacks may add or remove roots and so
    // invalidate the iterators.
    while (true) {
        auto next = std::find_if(roots.rbegin(), roots.rend(), [](const auto& r) { return !r->_destroying; });
        if (next == roots.rend()) return;
        GameObject::DestroyImmediate(next->get());
    }
}

void SceneManager::FreeGraveyard() {
    // Destructors may destroy more; those land here again and are freed in the next round.
    ++_destroyDepth;
    while (!_graveyard.empty()) {
        auto dead = std::move(_graveyard);
        _graveyard.clear();
        // Anything a callback hung under a dead tree after its walk goes without callbacks, but
        // never stays on the live list.
        std::vector<GameObject*> tree;
        for (auto& root : dead) root->CollectDepthFirst(tree);
        for (auto* o : tree) {
            // The whole batch is marked dead before any of it is freed, so a destructor that
            // follows a weak reference into the batch gets null and not a half-destroyed object.
            o->_life->alive = false;
            for (auto& c : o->_components) {
                c->_life->alive = false;
                if (c->_live) {
                    c->_live = false;
                    RemoveLive(c.get());
                }
            }
        }
        dead.clear();
    }
    --_destroyDepth;
}

void SceneManager::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        // A false answer travels up through each level of the recursion and ends the outer loops
        // too.
        if (!visit(o)) return false;
        for (std::size_t i = 0; i < o.ChildCount(); ++i)
            if (!walk(*o.Child(i))) return false;
        return true;
    };
    for (const auto* roots : {&_persistentRoots, &_sceneRoots})
        for (std::size_t i = 0; i < roots->size(); ++i)
            if (!walk(*(*roots)[i])) return;
}

std::vector<GameObject*> SceneManager::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& r : _persistentRoots) roots.push_back(r.get());
    for (const auto& r : _sceneRoots) roots.push_back(r.get());
    return roots;
}

void SceneManager::Quit() {
    // Weak references are collected first, so a quit handler may destroy objects without upsetting
    // the walk; components that are gone by their turn are skipped.
    std::vector<WeakRef<Component>> all;
    ForEachObject([&](GameObject& o) {
        for (const auto& c : o.Components()) all.push_back(c->Ref());
        return true;
    });
    for (auto& ref : all) {
        if (Component* c = ref.Get()) {
            try {
                c->OnApplicationQuit();
            } catch (const std::exception& e) {
                Log::Error("OnApplicationQuit on '{}' failed: {}", c->Name(), e.what());
            }
        }
    }
    // Quit handlers still see IsPlaying as true, while callbacks run by the destruction below see
    // false.
    _playing = false;
    DestroyRoots(_sceneRoots);
    DestroyRoots(_persistentRoots);
}

void SceneManager::Reset() {
    DestroyRoots(_sceneRoots);
    DestroyRoots(_persistentRoots);
    // The lists are emptied only after both destroy passes, since callbacks run by those passes
    // may still add to them.
    _live.clear();
    _pendingDestroy.clear();
    _awaitingAwake.clear();
    _builders.clear();
    _activeScene = Scene{"", 1};
    _nextSceneId = 2;
    _building = false;
    _playing = true;
    _updateHook.Dispose();
    _lateUpdateHook.Dispose();
    _endOfFrameHook.Dispose();
}

}  // namespace game::platform
