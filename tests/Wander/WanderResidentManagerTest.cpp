/*
 * Tests how houses in small towns drawn as text are filled with residents, who is chosen for them,
 * and how it is all released again. A test adjusts the master data, calls Make to build the map
 * and the manager over it, and then Fill to run the asynchronous filling to its end. The manager
 * finds the houses when it is made, so they can be checked before anyone lives in them. The map,
 * the parent object and the manager belong to the fixture and are tied by plain pointers, which
 * makes their order of release matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Platform/Scene/ObjectPool.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Wander/WanderResidentManager.h"
#include "Wander/WanderResidentView.h"
#include "Wander/WanderTestSupport.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector3Int;

namespace {

ResidentCharaData Resident(ResidentKey key, bool unique = false, bool veteran = false) { return {key, unique, veteran}; }

class WanderResidentManagerTest : public GameTestFixture {
protected:
    // Three ordinary residents, one unique plaza resident and the unique residents of the content
    // pack form the cast. Equal minimum and maximum speeds take the chance out of walking speed.
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::Random::Instance().Seed(5);
        _data.Buildings = TextTown::Rows();
        _data.Residents = {Resident(ResidentKey::Resident_Emigrant), Resident(ResidentKey::Resident_Engineer),
                           Resident(ResidentKey::Resident_Craftsman), Resident(ResidentKey::Resident_Ravurada, true)};
        for (ResidentKey key : WanderResidentManager::s_solvaneResidentKeys) _data.Residents.push_back(Resident(key, true));
        _data.Constants.NormalInhabitantMaxSpeed = _data.Constants.NormalInhabitantMinSpeed = 0.5f;
    }
    // The manager holds a plain pointer to the map and figures in the scene, so it goes before the
    // base fixture takes the scene down.
    void TearDown() override {
        _manager.reset();
        GameTestFixture::TearDown();
    }

    // Changes to the data must be made before this call, which installs them. A test that calls it
    // a second time has to reset the manager first, because the old town and map are replaced
    // while an old manager would still point at them.
    WanderResidentManager& Make(std::vector<std::string> rows, WanderResidentManager::FigureFactory figures = {}) {
        Install(_data);
        StartNewGame();
        GameStore::Instance()->State->Initialize();
        _town = std::make_unique<TextTown>(std::move(rows));
        _map = std::make_unique<MapController>(nullptr, nullptr);
        // The map has to be initialized before the manager is made, since the manager reads its
        // houses from it.
        Run(_map->InitializeMapAsync(_town->GetMap()));
        _parent = platform::GameObject::Create("Residents");
        _manager = std::make_unique<WanderResidentManager>(_map.get(), nullptr, _parent, std::move(figures));
        return *_manager;
    }
    void Fill() { Run(_manager->CreateResidentsForActiveResidencesAsync()); }
    // Counts living residents by key, the plaza resident included.
    std::map<ResidentKey, int> KeysLiving() const {
        std::map<ResidentKey, int> keys;
        for (const auto& p : _manager->Presenters()) ++keys[p->Model().ResidentKey()];
        return keys;
    }

    TestMasterData _data;
    std::unique_ptr<TextTown> _town;
    std::unique_ptr<MapController> _map;
    platform::GameObject* _parent = nullptr;
    std::unique_ptr<WanderResidentManager> _manager;
};

// The two H houses hold one resident each and the AA building five, which makes seven slots; the
// plaza resident is the eighth and takes up none of them.
TEST_F(WanderResidentManagerTest, HousesAreFilledToCapacityAndThePlazaResidentStandsInThePlaza) {
    WanderResidentManager& manager = Make({
        "P.H.H",
        ".....",
        "AA...",
    });
    ASSERT_EQ(manager.Residences().size(), 3u);
    Fill();
    EXPECT_EQ(manager.CurrentResidentCount(), 8);
    for (const ResidenceData& house : manager.Residences()) EXPECT_EQ(house.VacantSlots(), 0) << house.Position.x;
    // Three ordinary keys over seven slots: each is used twice before any is used a third time.
    auto keys = KeysLiving();
    EXPECT_EQ(keys[ResidentKey::Resident_Ravurada], 1);
    // Seven slots over three keys can only be shared evenly as 2, 2 and 3, and chance decides who
    // gets the third.
    for (ResidentKey key : {ResidentKey::Resident_Emigrant, ResidentKey::Resident_Engineer, ResidentKey::Resident_Craftsman})
        EXPECT_TRUE(keys[key] == 2 || keys[key] == 3) << static_cast<int>(key);
    const auto& plaza = manager.RavuradaPresenter();
    ASSERT_TRUE(plaza);
    EXPECT_TRUE(plaza->IsStationary());
    // Text rows run from top to bottom while y grows upwards, so the first of three rows is y 2.
    EXPECT_EQ(plaza->Model().CurrentCellPos(), (Vector3Int{1, 2, 0}));
    EXPECT_EQ(plaza->View()->Direction(), UnitDirection::BottomLeft);
    EXPECT_FLOAT_EQ(plaza->View()->GetGameObject().GetTransform().localPosition.z, 1.0f);
    // Ids are unique.
    std::set<int> ids;
    for (const auto& p : manager.Presenters()) ids.insert(p->ResidentId());
    EXPECT_EQ(ids.size(), 8u);
}

TEST_F(WanderResidentManagerTest, WithEpisodeFiveReadThePlazaResidentTakesTheFirstFreeSlot) {
    WanderResidentManager& manager = Make({"P.H.H"});
    // Marked after Make, because Make starts a new game, and before Fill, which is where the
    // choice between plaza and house is made.
    System().AddReadStoryName(StoryEpisodeKey::Ep05);
    Fill();
    EXPECT_FALSE(manager.RavuradaPresenter());
    // Two one-person houses and nobody extra: the plaza resident has used up a slot instead of
    // being added beside them.
    EXPECT_EQ(manager.CurrentResidentCount(), 2);
    EXPECT_EQ(manager.Presenters().front()->Model().ResidentKey(), ResidentKey::Resident_Ravurada);
    EXPECT_EQ(manager.Presenters().front()->Model().ResidenceBuildingPos(), manager.Residences().front().Position);
}

// A factory that returns null stands for a character whose figure cannot be made. The fill must
// give up on such slots instead of trying for ever, which would show here as a test that never
// ends.
TEST_F(WanderResidentManagerTest, AFillEndsWithSlotsLeftFreeWhenResidentsCannotBeMade) {
    struct Case {
        const char* name;
        std::function<bool(ResidentKey)> makes;
        // A value of -1 means the number depends on the draws, so only the presence of free slots
        // is checked.
        int living;
    };
    const Case cases[] = {
        {"no figure at all", [](ResidentKey) { return false; }, 0},
        {"one character missing", [](ResidentKey key) { return key != ResidentKey::Resident_Engineer; }, -1},
    };
    for (const Case& c : cases) {
        // An H at each even x of 40 gives 20 houses in the first and last rows, and the middle row
        // is cleared as a street: 40 houses in all.
        std::vector<std::string> street(3, std::string(40, 'H'));
        for (auto& row : street)
            for (std::size_t x = 1; x < row.size(); x += 2) row[x] = '.';
        street[1] = std::string(40, '.');
        // The predicate is copied into the factory, which the manager keeps, so it does not depend
        // on the loop's case.
        auto figures = [makes = c.makes](ResidentKey key, platform::GameObject* parent) -> platform::GameObject* {
            return makes(key) ? WanderResidentView::CreateFigure(key, parent) : nullptr;
        };
        WanderResidentManager& manager = Make(street, figures);
        const std::uint64_t start = platform::FrameLoop::Instance().FrameCount();
        Fill();
        // The fill gave the frame back now and then, and ended.
        EXPECT_GT(platform::FrameLoop::Instance().FrameCount(), start) << c.name;
        int free = 0;
        for (const ResidenceData& house : manager.Residences()) free += house.VacantSlots();
        // Each of these houses has one slot, so free slots and residents together must equal the
        // number of houses. A slot reserved for a failed resident and not given back would break
        // the sum.
        EXPECT_EQ(free + manager.CurrentResidentCount(), static_cast<int>(manager.Residences().size())) << c.name;
        if (c.living >= 0) EXPECT_EQ(manager.CurrentResidentCount(), c.living) << c.name;
        else EXPECT_GT(free, 0) << c.name;
        for (const auto& p : manager.Presenters()) EXPECT_NE(p->Model().ResidentKey(), ResidentKey::Resident_Engineer);
        _manager.reset();
    }
}

// The wealthy man is the only veteran in the data, so an early house has just one possible tenant
// and the result does not depend on chance.
TEST_F(WanderResidentManagerTest, EarlyHousesDrawVeteransAndTheContentPackHouseItsOwnFive) {
    _data.Residents.push_back(Resident(ResidentKey::Resident_WealthyMan, false, true));
    CellInfoData early;
    // In the first town this cell is empty, as the SS house starts at x 2. In the second, the H at
    // the left of the upper of two rows stands exactly here.
    early.Position = {0, 1, 0};
    early.TerrainName = TerrainName::Area01_Grass;
    early.AppearEpisode = StoryEpisodeKey::Ep02;
    _data.WorldCells = {early};
    WanderResidentManager& manager = Make({"......", "..SS..", "......"});
    Fill();
    ASSERT_EQ(manager.Residences().size(), 1u);
    std::vector<ResidentKey> pack;
    for (const auto& p : manager.Presenters()) pack.push_back(p->Model().ResidentKey());
    // Compared as a list, so the five must also move in by the order of the manager's table.
    EXPECT_EQ(pack, (std::vector<ResidentKey>(std::begin(WanderResidentManager::s_solvaneResidentKeys),
                                              std::end(WanderResidentManager::s_solvaneResidentKeys))));
    // The house at the cell of an early episode: only veterans.
    _manager.reset();
    // The same data is installed again; only the town differs, and now the house picks up the
    // episode of its cell.
    WanderResidentManager& early2 = Make({"H....", "....."});
    Fill();
    EXPECT_EQ(early2.Residences().front().AppearEpisode, StoryEpisodeKey::Ep02);
    ASSERT_EQ(early2.CurrentResidentCount(), 1);
    EXPECT_EQ(early2.Presenters().front()->Model().ResidentKey(), ResidentKey::Resident_WealthyMan);
}

// Two A buildings of five give ten residents, and the house placed later adds one. Disposing must
// then leave neither figures nor children under the parent.
TEST_F(WanderResidentManagerTest, AHousePlacedDuringPlayIsFilledOnceAndDisposeReleasesEverything) {
    WanderResidentManager& manager = Make({"A.A.", "...."});
    Fill();
    EXPECT_EQ(manager.CurrentResidentCount(), 10);
    // The lower row is y 0, so this cell is free ground below the first building.
    auto cell = _map->GetCell({0, 0, 0});
    cell->SetBuilding(std::make_shared<Building>(BuildingName::Building_House, Orientation::BR, ResidentKey::Resident_None));
    Run(manager.AddResidenceAndSpawnResidentsAsync(cell));
    Run(manager.AddResidenceAndSpawnResidentsAsync(cell));  // a second notice changes nothing
    EXPECT_EQ(manager.Residences().size(), 3u);
    EXPECT_EQ(manager.CurrentResidentCount(), 11);
    manager.SetAllResidentsVisible(false);
    for (const auto& p : manager.Presenters()) EXPECT_FALSE(p->View()->IsRendererVisible());
    std::vector<platform::WeakRef<platform::GameObject>> objects;
    for (const auto& p : manager.Presenters()) objects.push_back(p->View()->GetGameObject().Ref());
    manager.Dispose();
    // Lets pending destruction finish, since the weak references below clear only when the objects
    // are really gone.
    Frames(1);
    EXPECT_EQ(manager.CurrentResidentCount(), 0);
    EXPECT_TRUE(manager.Residences().empty());
    for (const auto& object : objects) EXPECT_FALSE(object);
    EXPECT_EQ(_parent->ChildCount(), 0u);
}

// Whoever asks for such a figure keeps it and must dispose of it, as the manager does not count it
// among its residents.
TEST_F(WanderResidentManagerTest, AFigureSpawnedForAnotherPartIsItsOwnAndStandsStill) {
    WanderResidentManager& manager = Make({"....."});
    auto figure = manager.SpawnFigure(ResidentKey::Resident_Engineer, {3, 0, 0});
    ASSERT_TRUE(figure);
    EXPECT_EQ(manager.CurrentResidentCount(), 0);  // not one of the town's residents
    EXPECT_TRUE(figure->IsStationary());
    EXPECT_EQ(figure->View()->GetGameObject().GetTransform().localPosition, platform::Tilemap::CellToWorld({3, 0, 0}));
    // Ten seconds of frames, time in which a resident with a will of its own would have walked
    // off.
    Frames(100, 0.1f);
    EXPECT_EQ(figure->Model().CurrentCellPos(), (Vector3Int{3, 0, 0}));
    // Moved by its owner on frame time, facing where it goes, then idle again.
    const platform::Vector3 target{2.0f, 1.0f, 0.0f};
    bool arrived = false;
    // The presenter is passed by value, so the coroutine shares in owning it while it waits. The
    // flag is passed by reference and has to outlive the move.
    platform::Forget([](std::shared_ptr<WanderResidentPresenter> p, platform::Vector3 to, bool& done) -> platform::Task<> {
        co_await p->MoveToPositionAsync(to, 1.0f);
        done = true;
    }(figure, target, arrived));
    // Checked before a frame has run: the walk animation starts with the call itself.
    EXPECT_EQ(figure->View()->CurrentAnimation(), ResidentAnimationToggle::Walk);
    Frames(12, 0.1f);
    EXPECT_TRUE(arrived);
    // Compared for exact equality, so the move has to end on the target itself and not merely near
    // it.
    EXPECT_EQ(figure->View()->GetGameObject().GetTransform().localPosition, target);
    EXPECT_EQ(figure->View()->CurrentAnimation(), ResidentAnimationToggle::Idle);
    // The None key has no character, so the answer is null, and callers have to check for that.
    EXPECT_FALSE(manager.SpawnFigure(ResidentKey::Resident_None, {0, 0, 0}));
    figure->Dispose();
}

}  // namespace
