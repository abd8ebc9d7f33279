/*
 * Tests the life of scene objects: when component callbacks run, what activation and destruction
 * do to them, and how scene loads replace objects. Components append a tag and a callback name to
 * one global list, which a test compares with the exact order it expects after a number of frames.
 * Destroy and scene loads take effect as the frame loop runs, while DestroyImmediate and SetActive
 * act within the call. The later tests re-enter the scene from its own callbacks, destroying or
 * creating objects while it is working on them.
 */
#include "Platform/Async/Async.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "support/PlatformFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace game::platform;

namespace {

// Shared by all components in this file and kept between tests, so SetUp clears it.
std::vector<std::string> g_events;

// Logs each callback it overrides under a tag of its own, so several on different objects can be
// told apart in one list.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}

protected:
    void Awake() override { g_events.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(_tag + ".OnEnable"); }
    void Start() override { g_events.push_back(_tag + ".Start"); }
    void Update() override { g_events.push_back(_tag + ".Update"); }
    void OnDisable() override { g_events.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class SceneTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        g_events.clear();
    }
};

TEST_F(SceneTest, LifecycleRunsInOrderAndFollowsActivation) {
    auto* object = GameObject::Create("A");
    object->AddComponent<Recorder>("a");
    Frames(2);
    // Switching off and on again without a frame between runs OnDisable and OnEnable at once.
    // Start does not run a second time.
    object->SetActive(false);
    object->SetActive(true);
    GameObject::Destroy(object);
    EXPECT_FALSE(object->IsDestroyed());  // destroy waits for the end of the frame
    Frames(1);
    // The first two frames give one Start and two Updates. The third Update comes after the
    // reactivation, in the frame that ends with the destroy: an object waiting to be destroyed
    // still gets that frame's step.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                                  "a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable",
                                                  "a.OnDestroy"}));
}

// The scene walks only components with a frame step of their own; a step that is protected,
// public, or inherited from a class between must each still be found.
class OnlyStarts : public Component {
protected:
    // Protected, the usual form of an override. The check for frame steps must see it although it
    // cannot be called from outside.
    void Start() override { g_events.push_back("s.Start"); }
};
class OnlyLate : public Component {
public:
    void LateUpdate() override { g_events.push_back("l.LateUpdate"); }
};
class Passive : public Component {
protected:
    void OnEnable() override { g_events.push_back("p.OnEnable"); }
    void OnDisable() override { g_events.push_back("p.OnDisable"); }
};
// Declares no step itself. Looking only at the class's own members would miss the Start and Update
// it gets from Recorder.
class InheritsSteps : public Recorder {
public:
    using Recorder::Recorder;
};
// Decided at compile time. A component wrongly classed as having no steps would simply never be
// stepped, with no error at run time.
static_assert(GameObject::HasNoFrameSteps<Passive>);
static_assert(!GameObject::HasNoFrameSteps<OnlyStarts>);
static_assert(!GameObject::HasNoFrameSteps<OnlyLate>);
static_assert(!GameObject::HasNoFrameSteps<Recorder>);
static_assert(!GameObject::HasNoFrameSteps<InheritsSteps>);

TEST_F(SceneTest, EveryOwnFrameStepRunsAndAComponentWithoutOneStillFollowsActivation) {
    auto* object = GameObject::Create("A");
    object->AddComponent<OnlyStarts>();
    object->AddComponent<OnlyLate>();
    auto* passive = object->AddComponent<Passive>();
    object->AddComponent<InheritsSteps>("i");
    Frames(2);
    EXPECT_TRUE(passive->IsActiveAndEnabled());
    object->SetActive(false);
    EXPECT_FALSE(passive->IsActiveAndEnabled());
    // Within a frame every Start comes before the first Update, and LateUpdate follows the
    // Updates. "s" and "l" log nothing on waking, so "p" comes first. In the second frame only
    // Update and LateUpdate remain.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnEnable", "i.Awake", "i.OnEnable", "s.Start", "i.Start",
                                                  "i.Update", "l.LateUpdate", "i.Update", "l.LateUpdate",
                                                  "p.OnDisable", "i.OnDisable"}));
}

TEST_F(SceneTest, AComponentOnAnInactiveObjectWakesOnlyWhenActivated) {
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    // The child itself is switched on but sits under an inactive parent, and that is enough to
    // keep its component asleep.
    auto* child = GameObject::Create("Child", parent);
    child->AddComponent<Recorder>("c");
    Frames(1);
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    // Both callbacks run inside SetActive, before any frame. Start is not in the list because it
    // waits for the frame loop.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // Destroying an object that never woke runs no OnDestroy.
    g_events.clear();
    auto* sleeper = GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("s");
    // OnDestroy pairs with Awake, so a component must not count on OnDestroy to release what its
    // constructor took.
    GameObject::DestroyImmediate(sleeper);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(SceneTest, WeakReferencesSeeDestroyedObjectsAsAbsent) {
    auto* object = GameObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>("a");
    auto objectRef = object->Ref();
    auto componentRef = recorder->Ref<Recorder>();
    // Held outside the component, so it can still be asked after the component is gone.
    auto token = recorder->GetCancellationTokenOnDestroy();
    auto* child = GameObject::Create("Child", object);
    auto childRef = child->Ref();
    // Destroying the parent takes the child along, although only the parent is named.
    GameObject::Destroy(object);
    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(componentRef.Get(), nullptr);
}

// Destroys its own object and goes on working in the same Update. That is possible because Destroy
// is deferred, so the component is still alive for the next line.
class SelfDestroyer : public Component {
protected:
    void Update() override {
        GameObject::Destroy(&GetGameObject());
        GameObject::Create("Spawned")->AddComponent<Recorder>("spawned");
    }
};

TEST_F(SceneTest, ObjectsMayDestroyThemselvesAndCreateOthersDuringUpdate) {
    GameObject::Create("A")->AddComponent<SelfDestroyer>();
    Frames(1);
    // After one frame the destroyed object has left the list of roots and the new one is in it.
    EXPECT_EQ(SceneManager::Instance().RootObjects().size(), 1u);
    EXPECT_EQ(SceneManager::Instance().RootObjects()[0]->Name(), "Spawned");
    Frames(1);
    // Two frames have run but there is only one Update: an object created during a frame's Updates
    // gets its first step in the next frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable", "spawned.Start",
                                                  "spawned.Update"}));
}

TEST_F(SceneTest, SingleLoadsReplaceTheSceneButKeepPersistentObjects) {
    auto& scenes = SceneManager::Instance();
    // Counted inside the builder, to show that loading the same scene twice builds it twice.
    int builds = 0;
    scenes.RegisterScene("Scenes/Game", [&] {
        ++builds;
        GameObject::Create("Board")->AddComponent<Recorder>("board");
    });
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>("keeper");
    // Exempts this object from the clearing that a load does. "Doomed" is not exempt and serves as
    // the counterpart.
    scenes.DontDestroyOnLoad(keeper);
    auto* doomed = GameObject::Create("Doomed");
    auto doomedRef = doomed->Ref();

    auto first = scenes.LoadSceneAsync("Scenes/Game");
    EXPECT_FALSE(first.IsDone());  // loads complete on the frame loop
    Frames(1);
    EXPECT_EQ(first.Status(), SceneLoadStatus::Succeeded);
    EXPECT_FALSE(doomedRef);
    auto second = scenes.LoadSceneAsync("Scenes/Game");
    Frames(1);
    EXPECT_EQ(builds, 2);
    // Each load gives its own scene id, even under the same name, so an id cannot be mistaken for
    // that of an earlier load.
    EXPECT_NE(first.Result().id, second.Result().id);
    EXPECT_TRUE(keeper->Ref());
    // Both the keeper and the board carry a Recorder. The keeper's is found first because its
    // object is the first root.
    EXPECT_EQ(scenes.FindObjectOfType<Recorder>(), keeper->GetComponent<Recorder>());
    std::vector<GameObject*> roots = scenes.RootObjects();
    // Two and not three: the second load removed the board built by the first.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->Name(), "Board");

    // No builder is registered under this name, so the load ends as Failed instead of throwing
    // here.
    auto missing = scenes.LoadSceneAsync("Scenes/Nowhere");
    Frames(1);
    EXPECT_EQ(missing.Status(), SceneLoadStatus::Failed);
    EXPECT_EQ(scenes.RootObjects().size(), 2u);  // a failed load leaves the scene alone
}

// Records its destroy steps and runs a test's code from them, to re-enter the scene mid-destroy.
class Hook : public Component {
public:
    explicit Hook(std::string tag) : _tag(std::move(tag)) {}
    // Both callbacks are optional. The event is logged before the callback runs, so events caused
    // by the callback come after it in the list.
    std::function<void(Hook&)> onDisable;
    std::function<void(Hook&)> onDestroy;

protected:
    void OnDisable() override {
        g_events.push_back(_tag + ".OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        g_events.push_back(_tag + ".OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    std::string _tag;
};

// Waits on a condition that never becomes true, so cancelling the token is the only way on. The
// target is a weak reference because it may already be destroyed by the time the wait ends.
Task<> DestroyWhenCancelled(CancellationToken ct, WeakRef<GameObject> target) {
    try {
        co_await WaitUntil([] { return false; }, ct);
    } catch (const OperationCanceledException&) {
        GameObject::DestroyImmediate(target.Get());
    }
}

TEST_F(SceneTest, DestroyingAgainFromInsideADestroyIsSafe) {
    struct Tree {
        GameObject* parent;
        GameObject* child;
        Hook* parentHook;
        Hook* childHook;
    };
    struct Case {
        const char* name;
        // Runs after the tree is built and before it is destroyed. It installs the code that will
        // interfere.
        std::function<void(Tree&)> arrange;
        // Chooses which object the test destroys. The two coroutine cases share their setup and
        // differ only in this: either the child's destroy starts the parent's, or the parent's is
        // already under way.
        bool destroyChildFirst;
    };
    const Case cases[] = {
        {"a parent destroys its child from OnDestroy",
         [](Tree& t) { t.parentHook->onDestroy = [c = t.child](Hook&) { GameObject::DestroyImmediate(c); }; },
         false},
        {"an object destroys itself from OnDestroy",
         [](Tree& t) { t.parentHook->onDestroy = [](Hook& h) { GameObject::DestroyImmediate(&h.GetGameObject()); }; },
         false},
        {"a child destroys its parent from OnDestroy",
         [](Tree& t) { t.childHook->onDestroy = [p = t.parent](Hook&) { GameObject::DestroyImmediate(p); }; },
         true},
        {"a coroutine on the child's destroy token destroys the parent",
         [](Tree& t) { Forget(DestroyWhenCancelled(t.childHook->GetCancellationTokenOnDestroy(), t.parent->Ref())); },
         true},
        {"a coroutine on the child's destroy token destroys the parent during the parent's destroy",
         [](Tree& t) { Forget(DestroyWhenCancelled(t.childHook->GetCancellationTokenOnDestroy(), t.parent->Ref())); },
         false},
        {"a parent's OnDestroy hangs a new child under it",
         [](Tree& t) {
             t.parentHook->onDestroy = [](Hook& h) {
                 // The new child appears after the destroy has begun, and it has to go with the
                 // parent rather than remain in the scene.
                 GameObject::Create("Late", &h.GetGameObject())->AddComponent<Recorder>("late");
             };
         },
         false},
        {"a component switches itself back on while it is destroyed",
         [](Tree& t) {
             t.childHook->onDisable = [](Hook& h) {
                 // Switching off and on from inside OnDisable tries to register the component for
                 // frame steps again while it is being removed.
                 h.SetEnabled(false);
                 h.SetEnabled(true);
             };
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPlatform();
        g_events.clear();
        Tree tree{};
        tree.parent = GameObject::Create("Parent");
        tree.parentHook = tree.parent->AddComponent<Hook>("p");
        tree.child = GameObject::Create("Child", tree.parent);
        tree.childHook = tree.child->AddComponent<Hook>("c");
        auto grandchild = GameObject::Create("Grandchild", tree.child)->Ref();
        auto parentRef = tree.parent->Ref();
        auto childRef = tree.child->Ref();
        c.arrange(tree);
        // Lets the components wake and start before the destroy. The events are then cleared, so
        // only those of the destroy are counted.
        Frames(1);
        g_events.clear();

        GameObject::DestroyImmediate(c.destroyChildFirst ? tree.child : tree.parent);
        Frames(2);  // a live list left pointing at a destroyed component would fault here

        // Whichever end the destroy started from, the whole tree must be gone, including the
        // grandchild that no callback mentions.
        EXPECT_FALSE(parentRef);
        EXPECT_FALSE(childRef);
        EXPECT_FALSE(grandchild);
        EXPECT_TRUE(SceneManager::Instance().RootObjects().empty());
        // Exactly once each: a nested destroy must neither repeat OnDestroy nor skip it.
        EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "p.OnDestroy"), 1);
        EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "c.OnDestroy"), 1);
        // A coroutine still waiting would be counted here, so zero shows that cancellation reached
        // it and it ran to its end.
        EXPECT_EQ(DetachedTaskCount(), 0u);
    }
}

TEST_F(SceneTest, ASceneBuilderMayDestroyWhatItBuilt) {
    auto& scenes = SceneManager::Instance();
    scenes.RegisterScene("Scenes/Fickle", [] {
        auto* kept = GameObject::Create("Kept");
        kept->AddComponent<Recorder>("kept");
        auto* dropped = GameObject::Create("Dropped");
        dropped->AddComponent<Recorder>("dropped");
        // Runs inside the builder, while the load is still going on.
        GameObject::DestroyImmediate(dropped);
    });
    auto load = scenes.LoadSceneAsync("Scenes/Fickle");
    Frames(1);
    EXPECT_EQ(load.Status(), SceneLoadStatus::Succeeded);
    // "dropped" has no events at all, so components made by a builder wake only after the builder
    // has returned. "kept" wakes, starts and updates in the same frame as the load.
    EXPECT_EQ(g_events, (std::vector<std::string>{"kept.Awake", "kept.OnEnable", "kept.Start", "kept.Update"}));
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    auto* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Recorder>("h");
    hidden->SetActive(false);
    auto& scenes = SceneManager::Instance();
    EXPECT_EQ(scenes.FindObjectOfType<Recorder>(), nullptr);
    // Passing true widens the search to inactive objects.
    EXPECT_EQ(scenes.FindObjectOfType<Recorder>(true), hidden->GetComponent<Recorder>());
}

}  // namespace
