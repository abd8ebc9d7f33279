#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/SceneManager.h"
#include "support/PlatformFixture.h"

#include <string>
#include <vector>

using namespace game::platform;

namespace {

std::vector<std::string> g_events;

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
    object->SetActive(false);
    object->SetActive(true);
    GameObject::Destroy(object);
    EXPECT_FALSE(object->IsDestroyed());  // destroy waits for the end of the frame
    Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                                  "a.OnDisable", "a.OnEnable", "a.Update", "a.OnDisable",
                                                  "a.OnDestroy"}));
}

TEST_F(SceneTest, AComponentOnAnInactiveObjectWakesOnlyWhenActivated) {
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("Child", parent);
    child->AddComponent<Recorder>("c");
    Frames(1);
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // Destroying an object that never woke runs no OnDestroy.
    g_events.clear();
    auto* sleeper = GameObject::Create("Sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>("s");
    GameObject::DestroyImmediate(sleeper);
    EXPECT_TRUE(g_events.empty());
}

TEST_F(SceneTest, WeakReferencesSeeDestroyedObjectsAsAbsent) {
    auto* object = GameObject::Create("A");
    auto* recorder = object->AddComponent<Recorder>("a");
    auto objectRef = object->Ref();
    auto componentRef = recorder->Ref<Recorder>();
    auto token = recorder->GetCancellationTokenOnDestroy();
    auto* child = GameObject::Create("Child", object);
    auto childRef = child->Ref();
    GameObject::Destroy(object);
    Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(componentRef.Get(), nullptr);
}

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
    EXPECT_EQ(SceneManager::Instance().RootObjects().size(), 1u);
    EXPECT_EQ(SceneManager::Instance().RootObjects()[0]->Name(), "Spawned");
    Frames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable", "spawned.Start",
                                                  "spawned.Update"}));
}

TEST_F(SceneTest, SingleLoadsReplaceTheSceneButKeepPersistentObjects) {
    auto& scenes = SceneManager::Instance();
    int builds = 0;
    scenes.RegisterScene("Scenes/Game", [&] {
        ++builds;
        GameObject::Create("Board")->AddComponent<Recorder>("board");
    });
    auto* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>("keeper");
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
    EXPECT_NE(first.Result().id, second.Result().id);
    EXPECT_TRUE(keeper->Ref());
    EXPECT_EQ(scenes.FindObjectOfType<Recorder>(), keeper->GetComponent<Recorder>());
    std::vector<GameObject*> roots = scenes.RootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1]->Name(), "Board");

    auto missing = scenes.LoadSceneAsync("Scenes/Nowhere");
    Frames(1);
    EXPECT_EQ(missing.Status(), SceneLoadStatus::Failed);
    EXPECT_EQ(scenes.RootObjects().size(), 2u);  // a failed load leaves the scene alone
}

TEST_F(SceneTest, FindObjectOfTypeSkipsInactiveObjectsUnlessAsked) {
    auto* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Recorder>("h");
    hidden->SetActive(false);
    auto& scenes = SceneManager::Instance();
    EXPECT_EQ(scenes.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scenes.FindObjectOfType<Recorder>(true), hidden->GetComponent<Recorder>());
}

}  // namespace
