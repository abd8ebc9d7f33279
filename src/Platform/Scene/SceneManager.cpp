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
    FrameLoop::Instance().Post(FramePhase::Update, [this, state] { PerformLoad(state); });
    return handle;
}

void SceneManager::PerformLoad(const std::shared_ptr<SceneLoadHandle::State>& state) {
    auto builder = _builders.find(state->address);
    if (builder == _builders.end()) {
        Log::Error("No scene is registered at '{}'", state->address);
        state->status = SceneLoadStatus::Failed;
        state->done.TrySetResult();
        return;
    }
    // Single mode: the old scene goes, last created first.
    while (!_sceneRoots.empty()) GameObject::DestroyImmediate(_sceneRoots.back().get());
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
    std::vector<WeakRef<Component>> refs;
    for (auto* c : awaiting) refs.push_back(c->Ref());
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (!c) continue;
        if (c->GetGameObject().ActiveInHierarchy()) c->RunAwake();
        c->RefreshLive();
    }
    state->status = failed ? SceneLoadStatus::Failed : SceneLoadStatus::Succeeded;
    if (!failed) state->scene = _activeScene;
    state->done.TrySetResult();
}

void SceneManager::Release(SceneLoadHandle& handle) {
    if (!handle._state) return;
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
    if (root->_sceneId == 0) return;
    auto owned = DetachRoot(root);
    if (!owned) return;
    std::vector<GameObject*> tree;
    owned->CollectDepthFirst(tree);
    for (auto* o : tree) o->_sceneId = 0;
    _persistentRoots.push_back(std::move(owned));
}

void SceneManager::AddLive(Component* component) {
    component->_liveIndex = _live.size();
    _live.push_back(component);
}

void SceneManager::RemoveLive(Component* component) {
    if (component->_liveIndex < _live.size() && _live[component->_liveIndex] == component)
        _live[component->_liveIndex] = nullptr;
    component->_liveIndex = static_cast<std::size_t>(-1);
}

void SceneManager::RunUpdate(bool late) {
    // Components enabled during this pass start next frame; disabled ones are skipped at once.
    std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (!c) continue;
        try {
            if (!late) {
                if (!c->_started) {
                    c->_started = true;
                    c->Start();
                    if (_live[i] != c) continue;
                }
                c->Update();
            } else if (c->_started) {
                c->LateUpdate();
            }
        } catch (const OperationCanceledException&) {
        } catch (const std::exception& e) {
            Log::Error("{} of a component on '{}' failed: {}", late ? "LateUpdate" : "Update", c->Name(), e.what());
        }
    }
    if (late) {
        std::erase(_live, nullptr);
        for (std::size_t i = 0; i < _live.size(); ++i) _live[i]->_liveIndex = i;
    }
}

void SceneManager::QueueDestroy(GameObject* object) {
    EnsureHooked();
    object->_pendingDestroy = true;
    _pendingDestroy.push_back(object->Ref());
}

void SceneManager::ProcessDestroys() {
    while (!_pendingDestroy.empty()) {
        auto pending = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (auto& ref : pending)
            if (GameObject* o = ref.Get()) GameObject::DestroyImmediate(o);
    }
}

void SceneManager::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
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
    _playing = false;
    while (!_sceneRoots.empty()) GameObject::DestroyImmediate(_sceneRoots.back().get());
    while (!_persistentRoots.empty()) GameObject::DestroyImmediate(_persistentRoots.back().get());
}

void SceneManager::Reset() {
    while (!_sceneRoots.empty()) GameObject::DestroyImmediate(_sceneRoots.back().get());
    while (!_persistentRoots.empty()) GameObject::DestroyImmediate(_persistentRoots.back().get());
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
