/*
 * Exercises the lines residents speak to themselves, from the weighted choice of a line to the
 * bubble that shows it. Begin installs the lines and starts a game, Canvas makes the manager that
 * owns the bubbles, and Show starts a display that runs on while the test steps frames. The
 * selector and the canvas share the set of keys on screen, which keeps a line from being drawn
 * twice. The later tests follow one pooled bubble through its normal end, an early clearing and
 * the loss of its speaker.
 */
#include <gtest/gtest.h>

#include <map>

#include "Platform/Scene/ObjectPool.h"
#include "Platform/World/Camera2D.h"
#include "Repository/Storage/SystemStorage.h"
#include "Wander/SoliloquyBubbleView.h"
#include "Wander/SoliloquyCanvasManager.h"
#include "Wander/SoliloquySelectorService.h"
#include "Wander/WanderTestSupport.h"

using namespace game;
using namespace game::testing;

namespace {

// The body key is derived from the line's key, so line A looks up its text under A_Body.
SoliloquyData Line(std::string key, ResidentKey who, StoryEpisodeKey episode, int weight) {
    return {key, who, episode, weight, key + "_Body"};
}

class SoliloquyTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // A fixed seed makes the draws, and so the measured shares, the same on each run.
        platform::Random::Instance().Seed(21);
    }
    // The data must be installed before the new game starts. Only Ep01 is marked as read, which
    // leaves lines tied to other episodes locked.
    void Begin(std::vector<SoliloquyData> lines) {
        TestMasterData data;
        data.Soliloquies = std::move(lines);
        Install(data);
        StartNewGame();
        System().AddReadStoryName(StoryEpisodeKey::Ep01);
    }
    // The camera is handed over before initialization runs. It is a fixture member and the manager
    // gets its address, so it must outlive the manager's use of it.
    SoliloquyCanvasManager& Canvas() {
        auto* manager = platform::GameObject::Create("SoliloquyCanvasManager")->AddComponent<SoliloquyCanvasManager>();
        manager->SetCamera(&_camera);
        Run(manager->InitializeAsync());
        return *manager;
    }
    // A show run unobserved, as a resident's view runs it.
    void Show(SoliloquyCanvasManager& canvas, platform::GameObject* speaker, std::string key, bool* done = nullptr) {
        // The lambda captures nothing and takes all it needs as parameters, because those are kept
        // in the coroutine's frame. Captures would die with the temporary lambda while the show is
        // still waiting. The flag behind done is the caller's and must live until the show ends.
        platform::Forget([](SoliloquyCanvasManager& c, platform::GameObject* s, std::string k, bool* d) -> platform::Task<> {
            co_await c.ShowSoliloquyAsync(s, k, k + " text");
            if (d) *d = true;
        }(canvas, speaker, std::move(key), done));
    }

    platform::Camera2D _camera;
};

// A and B have weights 1 and 3, so B should come up 3 times in 4. Locked and Other weigh 100 each
// and would swamp the result if the episode or resident filter let them in.
TEST_F(SoliloquyTest, LinesAreDrawnByWeightAmongReadAndUnshownOnes) {
    Begin({Line("A", ResidentKey::Resident_Emigrant, StoryEpisodeKey::Ep01, 1),
           Line("B", ResidentKey::Resident_Emigrant, StoryEpisodeKey::Ep01, 3),
           Line("Locked", ResidentKey::Resident_Emigrant, StoryEpisodeKey::Ep09, 100),
           Line("Other", ResidentKey::Resident_Engineer, StoryEpisodeKey::Ep01, 100),
           Line("Z1", ResidentKey::Resident_Craftsman, StoryEpisodeKey::Ep01, 0),
           Line("Z2", ResidentKey::Resident_Craftsman, StoryEpisodeKey::Ep01, 0)});
    std::map<std::string, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[SoliloquySelectorService::SelectSoliloquy(ResidentKey::Resident_Emigrant)->Key];
    // Checked before drawn["B"] is read, since operator[] on a map would insert a missing key and
    // change the size.
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn["B"] / 4000.0, 0.75, 0.03);
    std::map<std::string, int> even;
    for (int i = 0; i < 4000; ++i) ++even[SoliloquySelectorService::SelectSoliloquy(ResidentKey::Resident_Craftsman)->Key];
    // When all weights are zero the draw still gives a line, with equal chances, instead of
    // nothing.
    EXPECT_NEAR(even["Z1"] / 4000.0, 0.5, 0.03);
    EXPECT_FALSE(SoliloquySelectorService::SelectSoliloquy(ResidentKey::Resident_Ravurada));
    // The text is looked up by its body key; a missing text shows the key.
    EXPECT_EQ(SoliloquySelectorService::GetLocalizedText(Line("A", ResidentKey::Resident_Emigrant, StoryEpisodeKey::Ep01, 1)),
              "A_Body");
    // A line on screen is not drawn again.
    SoliloquyCanvasManager& canvas = Canvas();
    // No frame is run after this call: the key counts as displayed as soon as the show starts.
    // With B taken, each of the draws below has to give A.
    Show(canvas, platform::GameObject::Create("Speaker"), "B");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(SoliloquySelectorService::SelectSoliloquy(ResidentKey::Resident_Emigrant)->Key, "A");
}

TEST_F(SoliloquyTest, TheBubbleLimitGrowsWithTheTown) {
    Begin({});
    SoliloquyCanvasManager& canvas = Canvas();
    EXPECT_EQ(canvas.CalculateMaxBubbles(), 1);  // no residents in the world
    // The pairs sit on both sides of each step. They fit 0.15 bubbles per resident, rounded up and
    // held between 1 and 8: 20 residents give exactly 3, while 21 give 3.15 and so 4.
    const std::pair<int, int> cases[] = {{0, 1}, {6, 1}, {7, 2}, {13, 2}, {14, 3}, {20, 3}, {21, 4}, {26, 4},
                                         {27, 5}, {33, 5}, {34, 6}, {40, 6}, {41, 7}, {46, 7}, {47, 8}, {500, 8}};
    for (const auto& [residents, limit] : cases) EXPECT_EQ(canvas.CalculateMaxBubblesFor(residents), limit) << residents;
}

TEST_F(SoliloquyTest, ABubbleFadesInHoldsFadesOutAndGoesBackToItsPool) {
    Begin({});
    SoliloquyCanvasManager& canvas = Canvas();
    platform::GameObject* speaker = platform::GameObject::Create("Speaker");
    bool done = false, refused = false;
    Show(canvas, speaker, "A", &done);
    Show(canvas, speaker, "B", &refused);  // over the limit of one
    // Set without a frame having run, which shows that a show over the limit returns at once and
    // does not wait for a free place.
    EXPECT_TRUE(refused);
    ASSERT_EQ(canvas.ActiveBubbles().size(), 1u);
    auto* view = canvas.ActiveBubbles().front().BubbleTransform()->GetComponent<SoliloquyBubbleView>();
    EXPECT_EQ(view->Text(), "A text");
    EXPECT_TRUE(canvas.DisplayingSoliloquyKeys().contains("A"));
    Frames(15, 0.02f);  // 0.3 s: fully in
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
    Frames(150, 0.02f);  // 3.3 s
    EXPECT_FALSE(done);
    Frames(20, 0.02f);  // 3.7 s: gone
    EXPECT_TRUE(done);
    EXPECT_TRUE(canvas.ActiveBubbles().empty());
    EXPECT_TRUE(canvas.DisplayingSoliloquyKeys().empty());
    EXPECT_EQ(canvas.Pool()->IdleCount(), 1u);
}

// A show that wakes up after its bubble was cleared must see that the object now belongs to
// another show, although the pointer is unchanged.
TEST_F(SoliloquyTest, AClearedShowNeverTouchesTheBubbleThatReusesItsObject) {
    Begin({});
    SoliloquyCanvasManager& canvas = Canvas();
    platform::GameObject* speaker = platform::GameObject::Create("Speaker");
    bool firstDone = false;
    Show(canvas, speaker, "A", &firstDone);
    // A tenth of a second leaves the first show in the middle of its fade when the bubbles are
    // cleared.
    Frames(5, 0.02f);
    platform::GameObject* bubble = canvas.ActiveBubbles().front().BubbleTransform();
    canvas.ClearAllBubbles();
    EXPECT_TRUE(canvas.ActiveBubbles().empty());
    EXPECT_TRUE(canvas.DisplayingSoliloquyKeys().empty());
    // The next line takes the same pooled object before the old show has noticed.
    Show(canvas, speaker, "B");
    ASSERT_EQ(canvas.ActiveBubbles().size(), 1u);
    // Proves that the object really was reused; with a different one the checks below would say
    // nothing about the danger.
    EXPECT_EQ(canvas.ActiveBubbles().front().BubbleTransform(), bubble);
    // 0.6 s is enough for the old show to wake and end and for the new bubble to fade in fully,
    // yet well short of the new show's own end.
    Frames(30, 0.02f);
    EXPECT_TRUE(firstDone);
    // The old show ended without releasing, fading or forgetting the new one.
    ASSERT_EQ(canvas.ActiveBubbles().size(), 1u);
    EXPECT_TRUE(canvas.DisplayingSoliloquyKeys().contains("B"));
    EXPECT_TRUE(canvas.Pool()->IsHandedOut(bubble));
    EXPECT_FLOAT_EQ(bubble->GetComponent<SoliloquyBubbleView>()->Alpha(), 1.0f);
    EXPECT_EQ(bubble->GetComponent<SoliloquyBubbleView>()->Text(), "B text");
}

// Losing the speaker ends only the following. The bubble stays handed out and its key stays taken
// until the show finishes and gives both back.
TEST_F(SoliloquyTest, ABubbleWhoseSpeakerLeavesStaysWhereItIsUntilItsShowEnds) {
    Begin({});
    SoliloquyCanvasManager& canvas = Canvas();
    platform::GameObject* speaker = platform::GameObject::Create("Speaker");
    bool done = false;
    Show(canvas, speaker, "A", &done);
    Frames(5, 0.02f);
    platform::GameObject* bubble = canvas.ActiveBubbles().front().BubbleTransform();
    platform::GameObject::Destroy(speaker);
    Frames(2, 0.02f);
    EXPECT_TRUE(canvas.ActiveBubbles().empty());  // no longer followed
    EXPECT_TRUE(canvas.Pool()->IsHandedOut(bubble));
    // The limit of 400 frames, 8 s, keeps a show that never ends from hanging the test.
    FramesUntil([&] { return done; }, 400, 0.02f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(canvas.Pool()->IsHandedOut(bubble));
    EXPECT_TRUE(canvas.DisplayingSoliloquyKeys().empty());
}

}  // namespace
