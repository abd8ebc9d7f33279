/*
 * Runs the shipped town with its residents in a full world and checks them both by state and by
 * picture. The fixture loads the real data, marks the stories as read, builds the world with the
 * resident manager attached and shows the town field. One test switches fields and stage extras
 * and then cleans up, watching visibility and object lifetime. The other lets time pass, has a
 * resident speak and compares software-rendered screenshots that differ only in what was hidden
 * between them.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Streaming/LiveVenueStage.h"
#include "Wander/SoliloquyBubbleView.h"
#include "Wander/SoliloquyCanvasManager.h"
#include "Wander/WanderResidentManager.h"
#include "Wander/WanderResidentView.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "support/Game/GameTestFixture.h"

using namespace game;
using game::platform::Vector3Int;

namespace {

// Counts pixels whose red, green or blue differ at all, leaving out alpha. Only the length both
// images share is compared, so an image that failed to load is empty and gives 0, which fails the
// minimums asked for below.
int Difference(const platform::ImagePixels& a, const platform::ImagePixels& b) {
    int differing = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++differing;
    return differing;
}

// The shipped town with every area open and its residents, as the world builds it.
class TownResidentsTest : public game::testing::GameTestFixture {
protected:
    static constexpr platform::Color Sky{0.55f, 0.74f, 0.88f, 1.0f};

    // The order matters: the stores must be in place before the new game, and the stories are read
    // before the map storage and the world start, so both begin from the finished story. The
    // resident manager is added before the world's initialization runs.
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::Random::Instance().Seed(17);
        std::shared_ptr<StaticDataStore> data = StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
        GameStore::Instance()->SetStoresForTesting(data, std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
        StartNewGame();
        for (const auto& [key, story] : data->StoryDataDictionary()) System().AddReadStoryName(key);
        _storage->GetMapStorage()->Initialize();
        GameStore::Instance()->State->Initialize();
        _world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        WanderResidentManager::AddToWorld(*_world);
        Run(_world->InitializeAsync());
        FieldManager::ExistingInstance()->SwitchFieldImmediate(CameraViewType::World);
    }
    // The clean-up test has already called Cleanup by the time this runs, so Cleanup must bear a
    // second call. The guard covers a SetUp that stopped before the world was made.
    void TearDown() override {
        if (_world) _world->Cleanup();
        _renderer.reset();
        GameTestFixture::TearDown();
    }

    // Draws the world first and the UI over it, then saves the frame and reads it back from the
    // file. A failed save is reported, and a failed load gives an empty image instead of stopping
    // the test.
    platform::ImagePixels Take(const std::string& name) {
        _renderer->BeginFrame(Sky);
        _world->Render(*_renderer);
        platform::UIRenderer::Draw(*_renderer);
        _renderer->EndFrame();
        const std::filesystem::path folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "wander";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        EXPECT_TRUE(_renderer->SaveScreenshot(path));
        return platform::ImageFile::Load(path).value_or(platform::ImagePixels{});
    }

    // Stays null unless a test creates it; Take must not be called before that.
    std::unique_ptr<platform::SdlRenderer> _renderer;
    WorldController* _world = nullptr;
};

TEST_F(TownResidentsTest, TheTownIsPeopledAndItsResidentsFollowTheFieldAndTheWorld) {
    WanderResidentManager* manager = WanderResidentManager::InWorld();
    ASSERT_TRUE(manager);
    // Also guards the loops below, which would pass without checking anything if there were no
    // presenters.
    EXPECT_GT(manager->CurrentResidentCount(), 20);
    EXPECT_FALSE(manager->Residences().empty());
    // Hidden while the office is shown, shown again with the town.
    FieldManager::ExistingInstance()->SwitchFieldImmediate(CameraViewType::Office);
    for (const auto& p : manager->Presenters()) EXPECT_FALSE(p->View()->IsRendererVisible());
    FieldManager::ExistingInstance()->SwitchFieldImmediate(CameraViewType::World);
    for (const auto& p : manager->Presenters()) EXPECT_TRUE(p->View()->IsRendererVisible());
    // A stream on the live stage sends them out of sight, and its end brings them back.
    LiveVenueStage::SetWorldExtrasVisible(false);
    for (const auto& p : manager->Presenters()) EXPECT_FALSE(p->View()->IsRendererVisible());
    LiveVenueStage::SetWorldExtrasVisible(true);
    for (const auto& p : manager->Presenters()) EXPECT_TRUE(p->View()->IsRendererVisible());
    // The world's clean-up takes every resident with it.
    std::vector<platform::WeakRef<platform::GameObject>> figures;
    // Weak references are gathered before the clean-up, because the presenters cannot be asked for
    // their figures afterwards.
    for (const auto& p : manager->Presenters()) figures.push_back(p->View()->GetGameObject().Ref());
    _world->Cleanup();
    // One frame is run so that destruction put off to the frame's end is done before the
    // references are checked.
    Frames(1);
    EXPECT_EQ(WanderResidentManager::InWorld(), nullptr);
    for (const auto& figure : figures) EXPECT_FALSE(figure);
}

TEST_F(TownResidentsTest, ScreenshotResidentsWalkTheTownAndOneSpeaks) {
    _renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
    ASSERT_TRUE(_renderer);
    WanderResidentManager* manager = WanderResidentManager::InWorld();
    ASSERT_TRUE(manager);
    // Matched with the presenters by index after the walk, so the list must neither grow nor
    // change its order in the meantime.
    std::vector<Vector3Int> start;
    for (const auto& p : manager->Presenters()) start.push_back(p->Model().CurrentCellPos());
    Frames(300, 0.1f);  // half a minute of the town
    int moved = 0, outside = 0;
    WanderResidentPresenter* speaker = nullptr;
    for (std::size_t i = 0; i < manager->Presenters().size(); ++i) {
        const auto& p = manager->Presenters()[i];
        if (p->Model().CurrentCellPos() != start[i]) ++moved;
        if (!p->IsInBuilding()) {
            ++outside;
            // Picks the first resident who is outdoors and able to walk, since one inside a
            // building would give nothing to look at.
            if (!speaker && !p->IsStationary()) speaker = p.get();
        }
    }
    // Compares only the first and last cell, so a resident who has come back to the start counts
    // as not moved. A third is therefore enough.
    EXPECT_GT(moved, manager->CurrentResidentCount() / 3);
    ASSERT_TRUE(speaker);
    // Close over the speaker, with a line over its head.
    CameraZoomerModel& camera = *_world->GetCameraZoomerModel();
    const platform::Vector3 at = speaker->View()->GetGameObject().GetTransform().localPosition;
    camera.UpdateWorldPosition({at.x, at.y + 0.5f, 0.0f});
    camera.UpdateSize(3.0f);
    SoliloquyCanvasManager* bubbles = SoliloquyCanvasManager::ExistingInstance();
    ASSERT_TRUE(bubbles);
    // Started without waiting, so the pictures can be taken while the bubble is up. Bubbles of
    // other residents count towards the same limit; if this show were refused, the check for its
    // key below would fail.
    platform::Forget(bubbles->ShowSoliloquyAsync(&speaker->View()->GetGameObject(), "Screenshot",
                                                 "The fountain sounds lovely today."));
    Take("Town_Residents_Warmup.png");
    Frames(15, 0.02f);  // the bubble has faded in
    const auto shown = Take("Town_Residents_Soliloquy.png");
    ASSERT_FALSE(bubbles->ActiveBubbles().empty());
    EXPECT_TRUE(bubbles->DisplayingSoliloquyKeys().contains("Screenshot"));
    // All followed bubbles are made transparent, not just the speaker's. No frames are stepped
    // from the picture before to the last one, so nobody walks and each difference comes from what
    // was hidden.
    for (const auto& bubble : bubbles->ActiveBubbles())
        bubble.BubbleTransform()->GetComponent<SoliloquyBubbleView>()->_canvasGroup->SetAlpha(0.0f);
    const auto noBubble = Take("Town_Residents_NoBubble.png");
    manager->SetAllResidentsVisible(false);
    const auto nobody = Take("Town_Residents_Hidden.png");
    // The pictures have 1600 by 900, or 1,440,000, pixels, so 3000 is about 0.2 percent: low
    // enough for small changes in art, yet more than a bubble that was not drawn could give.
    EXPECT_GT(Difference(shown, noBubble), 3000);  // the bubble and its text
    EXPECT_GT(Difference(noBubble, nobody), 1500);  // the figures in view
}

}  // namespace
