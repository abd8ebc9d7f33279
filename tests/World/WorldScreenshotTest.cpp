/*
 * Draws the real world scene to PNG files with a software renderer and judges the pixels by rough
 * statistics, not against stored reference images. The fixture loads the shipped static data,
 * builds a world on a new game, points the camera at a field, and reads every saved frame back
 * from disk. The tests then compare colour shares of one frame, or count the pixels that differ
 * between two. A world must be built before it is framed or rendered, and cleaned up before the
 * next one is built.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Repository/Enums/EnumUtility.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "support/Game/GameTestFixture.h"

using namespace game;
using game::platform::Vector3Int;

namespace {

// How much of a frame shows what: pixels by a coarse colour class.
struct Census {
    // The five classes add up to total, as each sampled pixel lands in exactly one of them. What
    // fits no named class goes to other, which the tests read as buildings, wood and furniture.
    int background = 0, green = 0, water = 0, grey = 0, other = 0, total = 0;
    static Census Of(const platform::ImagePixels& image, platform::Color sky) {
        Census c;
        // Every second pixel of every second row is enough for shares; a 1600 x 900 frame gives
        // 800 x 450 = 360000 samples.
        for (int y = 0; y < image.height; y += 2) {
            for (int x = 0; x < image.width; x += 2) {
                const platform::Color p = image.At(x, y);
                ++c.total;
                // The sky has to be tested first: at (0.55, 0.74, 0.88) its blue exceeds red by
                // 0.33 and is above green, so it would otherwise count as water.
                if (std::abs(p.r - sky.r) < 0.02f && std::abs(p.g - sky.g) < 0.02f && std::abs(p.b - sky.b) < 0.02f) {
                    ++c.background;
                } else if (p.g > p.r + 0.08f && p.g > p.b + 0.08f) {
                    ++c.green;
                } else if (p.b > p.r + 0.15f && p.b > p.g) {
                    ++c.water;
                } else if (std::abs(p.r - p.g) < 0.04f && std::abs(p.g - p.b) < 0.06f) {
                    // Nearly equal channels, with a little more room between green and blue, so a
                    // bluish grey such as (0.50, 0.50, 0.55) still counts as grey.
                    ++c.grey;
                } else {
                    ++c.other;
                }
            }
        }
        return c;
    }
    // An image without samples gives 0 instead of dividing by zero, so lower limits fail on it
    // while upper limits pass.
    double Share(int n) const { return total ? static_cast<double>(n) / total : 0.0; }
};

// Pixels that differ between two frames of the same size.
int Difference(const platform::ImagePixels& a, const platform::ImagePixels& b) {
    int differing = 0;
    // Steps through RGBA quadruples and leaves alpha out. The comparison is exact, so the smallest
    // change of a channel counts, and it ends with the shorter buffer; an empty image therefore
    // differs from nothing.
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++differing;
    return differing;
}

class WorldScreenshotTest : public game::testing::GameTestFixture {
protected:
    static constexpr platform::Color Sky{0.55f, 0.74f, 0.88f, 1.0f};

    // The base set-up resets the singletons, so the stores with the shipped data go in after it.
    // The renderer may come back null, which is why each test asserts it before drawing.
    void SetUp() override {
        GameTestFixture::SetUp();
        std::shared_ptr<StaticDataStore> data = StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
        GameStore::Instance()->SetStoresForTesting(data, std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
        _renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
        std::filesystem::create_directories(Folder());
    }
    void TearDown() override {
        // The world is cleaned up while the renderer and the singletons it was built on still
        // exist; the base tear-down resets those singletons.
        if (_world) _world->Cleanup();
        _renderer.reset();
        GameTestFixture::TearDown();
    }

    // Can be called again within a test once the previous world is destroyed, since it starts a
    // new game each time. The world is created last, so that it is built from storage and state
    // that are already set up.
    void BuildWorld(bool everyEpisodeRead) {
        StartNewGame();
        if (everyEpisodeRead) {
            for (const auto& [key, story] : StoreAccess::Static()->StoryDataDictionary()) System().AddReadStoryName(key);
            // StartNewGame set the game up before any story was read, so the map is initialised
            // again now that all of them are.
            _storage->GetMapStorage()->Initialize();
        }
        GameStore::Instance()->State->Initialize();
        _world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        Run(_world->InitializeAsync());
    }

    // The whole map of a field in view.
    void FrameField(CameraViewType field) {
        FieldManager::ExistingInstance()->SwitchFieldImmediate(field);
        _world->UpdateCameraMapBounds(field);
        const MapInfoData info = field == CameraViewType::Office ? StoreAccess::Static()->OfficeMapInfoData()
                                                                 : StoreAccess::Static()->WorldMapInfoData();
        // The map is a diamond on the screen, so its extremes are four cell corners. With cells 0
        // to 3 on both axes, the bottom comes from (0,0), the top from (4,4), the left from (0,4)
        // and the right from (4,0); the added 1 reaches the far side of the last cell.
        const Vector3Int low = info.MinCellPos();
        const Vector3Int high = info.MaxCellPos();
        const platform::Vector3 bottom = platform::Tilemap::CellToWorld(low);
        const platform::Vector3 top = platform::Tilemap::CellToWorld(high + Vector3Int{1, 1, 0});
        const float left = platform::Tilemap::CellToWorld({low.x, high.y + 1, 0}).x;
        const float right = platform::Tilemap::CellToWorld({high.x + 1, low.y, 0}).x;
        CameraZoomerModel& camera = *_world->GetCameraZoomerModel();
        camera.UpdateWorldPosition({(left + right) / 2.0f, (bottom.y + top.y) / 2.0f + 0.4f, 0.0f});
        // The larger need wins, height or width, the width being converted by the frame's aspect
        // ratio, which must match the renderer's size. A map 32 wide and 10 high needs max(5, 16 /
        // 1.78) = 9, and the margin below makes that 10.04. The 0.5 in the margin also outweighs
        // the 0.4 by which the centre is raised.
        const float halfHeight = std::max((top.y - bottom.y) / 2.0f, (right - left) / 2.0f / (1600.0f / 900.0f));
        camera.UpdateSize(halfHeight * 1.06f + 0.5f);
    }

    // The pixels returned come from the saved file, so the checks see just what a person opening
    // the PNG sees. A failed save or load fails the test but does not stop it; a default image is
    // returned then.
    platform::ImagePixels Take(const std::string& name) {
        _renderer->BeginFrame(Sky);
        _world->Render(*_renderer);
        _renderer->EndFrame();
        const std::string path = (Folder() / name).string();
        EXPECT_TRUE(_renderer->SaveScreenshot(path));
        auto image = platform::ImageFile::Load(path);
        EXPECT_TRUE(image);
        return image.value_or(platform::ImagePixels{});
    }

    // Shared by all tests of this class, unlike the base fixture's folder per test, so each
    // picture needs a name of its own.
    static std::filesystem::path Folder() { return std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "world"; }

    std::unique_ptr<platform::SdlRenderer> _renderer;
    // Points at a component of the World object. Whoever destroys that object must null this as
    // well, or TearDown would call Cleanup on a dead component.
    WorldController* _world = nullptr;
};

TEST_F(WorldScreenshotTest, TheTownGrowsFromItsFirstAreaToEveryAreaOpen) {
    ASSERT_TRUE(_renderer);
    BuildWorld(false);
    // What a new game opens on: the saved town camera, close over the first area.
    const Census first = Census::Of(Take("Town_NewGameCamera.png"), Sky);
    EXPECT_LT(first.Share(first.background), 0.2);
    EXPECT_GT(first.Share(first.other), 0.05);  // its buildings
    FrameField(CameraViewType::World);
    const Census start = Census::Of(Take("Town_NewGame.png"), Sky);
    // The first world has to be gone before a second is built. Its census is already taken, so the
    // comparison further down needs no live scene.
    _world->Cleanup();
    platform::GameObject::DestroyImmediate(&_world->GetGameObject());
    _world = nullptr;

    BuildWorld(true);
    FrameField(CameraViewType::World);
    const Census open = Census::Of(Take("Town_AllAreasOpen.png"), Sky);

    // The whole town lies in view both times: its ground and roads stand from the start.
    for (const Census* c : {&start, &open}) {
        // The diamond leaves the corners of the frame empty, so a good deal of sky is expected
        // even with the whole town in view.
        EXPECT_LT(c->Share(c->background), 0.7);
        EXPECT_GT(c->Share(c->green), 0.15);   // grass
        EXPECT_GT(c->Share(c->water), 0.005);  // ponds and river
        EXPECT_GT(c->Share(c->grey), 0.01);    // roads
    }
    // Only the first area has its buildings at the start; with every area open they stand everywhere.
    EXPECT_GT(open.Share(open.other), start.Share(start.other) + 0.03);
    // New buildings cover grass: with 40 % green at the start, the open town must show less than
    // 38 %.
    EXPECT_LT(open.Share(open.green), start.Share(start.green) - 0.02);
}

TEST_F(WorldScreenshotTest, TheOfficeShowsItsFloorWallsAndStartingEquipment) {
    ASSERT_TRUE(_renderer);
    BuildWorld(false);
    FrameField(CameraViewType::Office);
    const auto office = Take("Office_Start.png");
    const Census census = Census::Of(office, Sky);
    EXPECT_LT(census.Share(census.background), 0.75);
    EXPECT_GT(census.Share(census.other), 0.1);  // wooden floor, walls and the furniture
    // The office is the only field drawn: the town stays on its hidden layer.
    EXPECT_EQ(FieldManager::ExistingInstance()->GetWorldTilemapManager()->GetTerrainTilemapView().Tilemap().renderLayer, 31);
}

TEST_F(WorldScreenshotTest, TheCursorAndAPlacementPreviewInEachOrientation) {
    ASSERT_TRUE(_renderer);
    BuildWorld(false);
    FrameField(CameraViewType::Office);
    FieldManager& fields = *FieldManager::ExistingInstance();
    OfficeTilemapManager& office = *fields.GetOfficeTilemapManager();
    // The baseline is taken before the cursor is moved, with the same camera as all later shots,
    // so that differences come from the cursor and the preview alone.
    const auto plain = Take("Office_Plain.png");
    TileCursorModel& cursor = office.GetTileCursorPresenter()->Model();
    cursor.UpdateCursorPosition({5, 5, 0});
    const auto withCursor = Take("Office_Cursor.png");
    // 500 of the frame's 1440000 pixels: enough to show that something was drawn, without fixing
    // its look.
    EXPECT_GT(Difference(plain, withCursor), 500);

    BuildingPreviewSource& panel = *_world->BuildingControllerPanelModel();
    BuildingData tv;
    // The row is made by hand with just the name and the tile set key; the tiles behind the key
    // come from the shipped data.
    tv.BuildingName = BuildingName::Building_LargeTV;
    tv.TileSetKey = "Equipment_LargeTV";
    panel.CurrentBuildingData.SetValue(tv);
    GameStore::Instance()->State->SetBuildingMode(BuildingMode::Building);
    // Counted before the previews and compared at the end: a preview may draw tiles but must not
    // add cells to the stored map.
    const std::size_t officeCells = _storage->GetMapStorage()->GetOfficeMap()->Cells().size();
    std::map<Orientation, platform::ImagePixels> shots;
    for (Orientation direction : {Orientation::BR, Orientation::BL, Orientation::TL, Orientation::TR}) {
        panel.CurrentBuildingDirection.SetValue(direction);
        const std::string name = "Office_Preview_" + std::string(EnumUtility::ToIdentifier(direction)) + ".png";
        shots[direction] = Take(name);
        // Measured against the frame with the cursor, so a cursor on its own would not pass for a
        // preview.
        EXPECT_GT(Difference(withCursor, shots[direction]), 500) << name;
        EXPECT_GT(office.GetBuildingAreaTilemapView().Tilemap().TileCount(), 0u) << name;
    }
    // Each orientation draws its own footprint.
    EXPECT_GT(Difference(shots[Orientation::BR], shots[Orientation::BL]), 200);
    EXPECT_GT(Difference(shots[Orientation::BL], shots[Orientation::TR]), 200);
    EXPECT_GT(Difference(shots[Orientation::BR], shots[Orientation::TL]), 50);
    EXPECT_EQ(_storage->GetMapStorage()->GetOfficeMap()->Cells().size(), officeCells);
}

}  // namespace
