/*
 * Checks how a scene singleton is created, found, kept or replaced. Two small classes stand for
 * the two kinds: one whose object survives a scene load and one that goes with its scene.
 * Instance() keeps its state in statics that outlive a test, so the fixture resets both classes
 * before and after each one.
 */
#include "Common/SceneSingleton.h"
#include "support/PlatformFixture.h"

using namespace game;
using namespace game::platform;

namespace {

class Persistent : public SceneSingleton<Persistent> {
public:
    int awakeCount = 0;

protected:
    void Awake() override {
        ++awakeCount;
        // The override has to pass the call on, or the base class would miss its own creation
        // step.
        SceneSingleton::Awake();
    }
};

class SceneBound : public SceneSingleton<SceneBound> {
protected:
    bool dontDestroyOnLoad() const override { return false; }
};

class SceneSingletonTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // A test may end with the class in its quitting state, where Instance() answers null; the
        // reset keeps that from reaching the next test.
        Persistent::ResetForTesting();
        SceneBound::ResetForTesting();
        SceneManager::Instance().RegisterScene("Game", [] {});
    }
    void TearDown() override {
        PlatformFixture::TearDown();
        Persistent::ResetForTesting();
        SceneBound::ResetForTesting();
    }
    static void Reload() {
        SceneManager::Instance().LoadSceneAsync("Game");
        Frames(1);
    }
};

TEST_F(SceneSingletonTest, CreatedOnDemandNamedAfterTheClassAndKeptAcrossLoadsWhenAsked) {
    Persistent* persistent = Persistent::Instance();
    ASSERT_NE(persistent, nullptr);
    EXPECT_EQ(persistent->GetGameObject().Name(), "Persistent");
    EXPECT_TRUE(persistent->GetGameObject().IsPersistent());
    SceneBound* bound = SceneBound::Instance();
    ASSERT_NE(bound, nullptr);
    EXPECT_FALSE(bound->GetGameObject().IsPersistent());
    // The reference turns false when the object is destroyed. Comparing raw pointers would prove
    // little, as a replacement may be given the same address.
    auto boundRef = bound->Ref<SceneBound>();

    Reload();
    EXPECT_EQ(Persistent::Instance(), persistent);
    EXPECT_FALSE(boundRef);
    SceneBound* replacement = SceneBound::Instance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->Ref<SceneBound>());
}

TEST_F(SceneSingletonTest, ALaterDuplicateDestroysItsOwnObject) {
    auto* first = GameObject::Create("First")->AddComponent<Persistent>();
    auto* second = GameObject::Create("Second")->AddComponent<Persistent>();
    // Taken before the frame runs, because the second pointer may not be followed once its object
    // is gone.
    auto secondObject = second->GetGameObject().Ref();
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(Persistent::Instance(), first);
}

TEST_F(SceneSingletonTest, AManagerFoundBeforeItsAwakeIsRegisteredButNotMarked) {
    Persistent* found = nullptr;
    SceneManager::Instance().RegisterScene("Early", [&] {
        auto* holder = GameObject::Create("Holder");
        holder->AddComponent<Persistent>();
        // Asked during the scene build, before the component's creation step has run.
        found = Persistent::Instance();
    });
    SceneManager::Instance().LoadSceneAsync("Early");
    Frames(1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetGameObject().Name(), "Holder");
    // The early lookup does not replace Awake, which still runs once.
    EXPECT_EQ(found->awakeCount, 1);
    EXPECT_FALSE(found->GetGameObject().IsPersistent());
}

TEST_F(SceneSingletonTest, NeverAnswersADestroyedObjectAndNothingOnceQuitting) {
    Persistent* first = Persistent::Instance();
    GameObject::Destroy(&first->GetGameObject());
    Frames(1);
    Persistent* second = Persistent::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Ref<Persistent>());

    second->OnApplicationQuit();
    // Quitting only stops the answers; the object itself stays alive.
    EXPECT_EQ(Persistent::Instance(), nullptr);
    EXPECT_FALSE(second->IsDestroyed());
}

}  // namespace
