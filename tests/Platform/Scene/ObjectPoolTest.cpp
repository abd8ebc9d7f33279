/*
 * Tests a pool that builds objects through a callback, hands them out with Get and takes them back
 * with Release. Idle instances wait as inactive children of the pool's own object, and a
 * handed-out one moves to the parent the caller names or to the scene root. The tests follow this
 * through the pool's counts, the number of objects built and a global list of lifecycle events.
 * Weak references show which objects survive.
 */
#include "Platform/Scene/ObjectPool.h"
#include "Platform/Scene/SceneManager.h"
#include "support/PlatformFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace game::platform;

namespace {

// Global because the components are made inside the pool's callback and have no link to the test.
// It outlives each test, so SetUp has to clear it.
std::vector<std::string> g_events;

// Logs under the object's name, which shows whether a reused or a newly built instance woke.
class Pooled : public Component {
protected:
    void Awake() override { g_events.push_back(GetGameObject().Name() + ".Awake"); }
    void OnEnable() override { g_events.push_back(GetGameObject().Name() + ".OnEnable"); }
    void OnDisable() override { g_events.push_back(GetGameObject().Name() + ".OnDisable"); }
};

class ObjectPoolTest : public game::testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        g_events.clear();
        built = 0;
    }

    // Instances are named in the order they were built: "Bubble1", "Bubble2"...
    ObjectPool* MakePool(std::size_t maxIdle = 0) {
        // The callback captures the fixture, so the pool must not build after the fixture is gone.
        // A maxIdle of 0 does not mean keeping none: the tests using it still find released
        // instances idle.
        return ObjectPool::Create(
            "BubblePool",
            [this](GameObject* parent) {
                // The new object goes under the parent the pool passes in. While that parent is
                // inactive, the component added next does not wake.
                auto* object = GameObject::Create("Bubble" + std::to_string(++built), parent);
                object->AddComponent<Pooled>();
                return object;
            },
            maxIdle);
    }

    // Counts calls of the build callback, which tells reuse from building.
    int built = 0;
};

TEST_F(ObjectPoolTest, GetReusesReleasedInstancesAndBuildsWhenNoneIsIdle) {
    auto* pool = MakePool();
    auto* canvas = GameObject::Create("Canvas");
    auto* first = pool->Get(canvas, Vector3{1.0f, 2.0f, 0.0f});
    EXPECT_EQ(first->Parent(), canvas);
    EXPECT_EQ(first->GetTransform().localPosition.y, 2.0f);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_TRUE(pool->IsHandedOut(first));

    EXPECT_TRUE(pool->Release(first));
    EXPECT_EQ(first->Parent(), &pool->GetGameObject());
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(pool->IsHandedOut(first));
    EXPECT_EQ(pool->IdleCount(), 1u);

    // The same pointer comes back, and built does not rise for it.
    EXPECT_EQ(pool->Get(canvas), first);
    auto* second = pool->Get();  // none idle: a new one, a root of the scene
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool->HandedOutCount(), 2u);
    // Awake appears once per instance. Reusing Bubble1 adds only another OnEnable, so state that
    // must be fresh on each Get cannot be set in Awake.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Bubble1.Awake", "Bubble1.OnEnable", "Bubble1.OnDisable",
                                                  "Bubble1.OnEnable", "Bubble2.Awake", "Bubble2.OnEnable"}));
}

TEST_F(ObjectPoolTest, ReleaseTakesBackOnlyLiveInstancesItHandedOut) {
    struct Case {
        const char* name;
        // Brings the pool into the state the case describes and returns the pointer that Release
        // must refuse.
        std::function<GameObject*(ObjectPool&)> instance;
    };
    const Case cases[] = {
        {"released twice",
         [](ObjectPool& pool) {
             auto* o = pool.Get();
             pool.Release(o);
             return o;
         }},
        {"destroyed",
         [](ObjectPool& pool) {
             auto* o = pool.Get();
             GameObject::DestroyImmediate(o);
             return o;  // only looked up, never used
         }},
        {"being destroyed",
         [](ObjectPool& pool) {
             auto* o = pool.Get();
             // Destroy waits for the end of the frame, so the object still exists here, yet it
             // must not go back into the pool.
             GameObject::Destroy(o);
             return o;
         }},
        {"from elsewhere", [](ObjectPool&) { return GameObject::Create("Stranger"); }},
        {"detached",
         [](ObjectPool& pool) {
             auto* o = pool.Get();
             pool.Detach(o);
             return o;
         }},
        {"nothing", [](ObjectPool&) -> GameObject* { return nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case from an empty scene and a new pool, so the counts below belong to that
        // case alone.
        ResetPlatform();
        auto* pool = MakePool();
        auto* instance = c.instance(*pool);
        // Read after the setup, because "released twice" already leaves one idle instance. Only a
        // change caused by the second Release would be wrong.
        std::size_t idle = pool->IdleCount();
        EXPECT_FALSE(pool->Release(instance));
        EXPECT_EQ(pool->IdleCount(), idle);
        EXPECT_EQ(pool->HandedOutCount(), 0u);
        // Lets the pending Destroy finish before the next case.
        Frames(1);
    }
}

TEST_F(ObjectPoolTest, PrewarmAndTheIdleLimit) {
    auto* pool = MakePool(2);
    pool->Prewarm(3);  // capped at the limit; built asleep under the inactive pool
    EXPECT_EQ(pool->IdleCount(), 2u);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(g_events.empty());

    std::vector<GameObject*> out;
    // Two come from the idle set and the third has to be built, so built rises from 2 to 3.
    for (int i = 0; i < 3; ++i) out.push_back(pool->Get());
    EXPECT_EQ(built, 3);
    // Taken before the release, since the raw pointer may not be used once the object is
    // destroyed.
    auto third = out[2]->Ref();
    // Release accepts the third one as well: true means taken back, not kept.
    for (auto* o : out) EXPECT_TRUE(pool->Release(o));
    EXPECT_EQ(pool->IdleCount(), 2u);
    Frames(1);
    EXPECT_FALSE(third);  // past the limit: destroyed, not kept
}

TEST_F(ObjectPoolTest, DestroyingThePoolDestroysIdleInstancesAndLeavesHandedOutOnes) {
    auto* pool = MakePool();
    pool->Prewarm(2);
    auto out = pool->Get()->Ref();
    // An idle instance destroyed by someone else is skipped, not handed out.
    GameObject::DestroyImmediate(pool->GetGameObject().Child(0));
    auto* next = pool->Get();
    EXPECT_TRUE(next->Ref());
    // Two prewarmed plus one built to replace the destroyed instance.
    EXPECT_EQ(built, 3);

    // Puts an instance back, so the pool has something idle when it is destroyed.
    pool->Release(next);
    auto idle = next->Ref();
    GameObject::DestroyImmediate(&pool->GetGameObject());
    EXPECT_FALSE(idle);
    EXPECT_TRUE(out);
    // The handed-out object is no longer under the pool, so destroying the pool's tree does not
    // reach it.
    EXPECT_TRUE(out->ActiveInHierarchy());
    Frames(1);

    // Clearing destroys the idle ones at once.
    auto* other = MakePool();
    other->Prewarm(2);
    other->Clear();
    EXPECT_EQ(other->IdleCount(), 0u);
    // Checked without running a frame: the children are gone when Clear returns.
    EXPECT_EQ(other->GetGameObject().ChildCount(), 0u);
}

}  // namespace
