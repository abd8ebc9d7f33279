/*
 * Runs whole residents, each a model, a figure and a presenter, frame by frame and checks where
 * they stand, what they play and what they bring in. A test fills _data, usually with a table of
 * one action so that the behaviour is known, then calls Begin for the stores and the map and Spawn
 * for each resident. The data has to be complete before Begin installs it. Frames and FramesUntil
 * then move time, and the outcome is read from the presenter's model and view and from the stores.
 * Models point to the fixture's map, so residents are disposed before that map is replaced or
 * destroyed.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/ObjectPool.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupView.h"
#include "Wander/WanderResidentPresenter.h"
#include "Wander/WanderTestSupport.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector3Int;

namespace {

// All four weights are the same, and a table with just this row leaves no other action to draw.
ResidentActionRatioData Only(ResidentActionType type) { return {type, 1.0f, 1.0f, 1.0f, 1.0f}; }

class WanderResidentPresenterTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::Random::Instance().Seed(3);
        _data.Buildings = TextTown::Rows();
        // Minimum and maximum are equal, so a step has no random length: 0.5 s at Normal and 0.25
        // s at High.
        _data.Constants.NormalInhabitantMaxSpeed = _data.Constants.NormalInhabitantMinSpeed = 0.5f;
        _data.Constants.HighInhabitantMaxSpeed = _data.Constants.HighInhabitantMinSpeed = 0.25f;
    }
    // Some tests dispose their residents themselves and those presenters are still in the list, so
    // Dispose must accept a second call. The base class comes last, after the residents have let
    // go of their figures.
    void TearDown() override {
        for (auto& p : _presenters) p->Dispose(true);
        _presenters.clear();
        GameTestFixture::TearDown();
    }

    // May run several times in one test. Each call replaces the map, so residents of the previous
    // one have to be disposed first.
    void Begin(std::vector<std::string> rows) {
        Install(_data);
        StartNewGame();
        GameStore::Instance()->State->Initialize();
        _town = std::make_unique<TextTown>(std::move(rows));
        _map = std::make_unique<MapController>(nullptr, nullptr);
        Run(_map->InitializeMapAsync(_town->GetMap()));
    }
    // The id is the number of residents spawned so far. The reference stays valid when later calls
    // grow the list, because the list holds shared pointers and the presenters themselves do not
    // move.
    WanderResidentPresenter& Spawn(Vector3Int cell, std::optional<Vector3Int> residence = std::nullopt,
                                   std::optional<Vector3Int> home = std::nullopt, bool stationary = false) {
        const platform::Vector3 world = platform::Tilemap::CellToWorld(cell);
        auto resident = std::make_shared<WanderResident>(static_cast<int>(_presenters.size()), cell, world);
        auto model = std::make_unique<WanderResidentModel>(resident, _map.get(), nullptr, ResidentKey::Resident_Emigrant,
                                                           residence, home);
        platform::GameObject* object = WanderResidentView::CreateFigure(ResidentKey::Resident_Emigrant, nullptr);
        auto* view = object->GetComponent<WanderResidentView>();
        view->Initialize(resident->Id());
        // Puts the figure on its cell before the presenter takes over.
        view->UpdatePosition(world);
        _presenters.push_back(WanderResidentPresenter::Create(std::move(model), view, stationary));
        return *_presenters.back();
    }

    TestMasterData _data;
    std::unique_ptr<TextTown> _town;
    std::unique_ptr<MapController> _map;
    // Disposed presenters stay here until TearDown, which keeps the references from Spawn valid
    // and the ids unique within a test.
    std::vector<std::shared_ptr<WanderResidentPresenter>> _presenters;
};

// A cycle that ended without waiting would start the next one in the same frame, and the loop
// would never hand control back. That is why the cycles are held against the number of frames.
TEST_F(WanderResidentPresenterTest, EveryCycleGivesAtLeastOneFrameBack) {
    // Lines that can never be said end their cycle at once; walks on a lone cell go nowhere.
    struct Case {
        const char* name;
        std::vector<ResidentActionRatioData> table;
    };
    const Case cases[] = {{"only soliloquies, none to say", {Only(ResidentActionType::Soliloquy)}},
                          {"walks with no cell to go", {Only(ResidentActionType::Walk)}},
                          {"buildings with none near", {Only(ResidentActionType::EnterBuilding)}}};
    for (const Case& c : cases) {
        _data.ResidentActionRatios = c.table;
        Begin({"~.~"});
        WanderResidentPresenter& resident = Spawn({1, 0, 0});
        // 600 frames of 0.1 s are 60 s, enough for many cycles even when there are waits between
        // them.
        constexpr int frames = 600;
        Frames(frames, 0.1f);
        // More than one cycle shows that the resident carries on after an action that came to
        // nothing.
        EXPECT_GT(resident.CycleCount(), 1u) << c.name;
        EXPECT_LE(resident.CycleCount(), static_cast<unsigned long long>(frames)) << c.name;
        // The next case's Begin replaces the map this resident's model points to.
        resident.Dispose(true);
    }
}

TEST_F(WanderResidentPresenterTest, AStepHoldsWhileWorldTimeStandsStillAndChangesTheCellOnlyAtItsEnd) {
    _data.ResidentActionRatios = {Only(ResidentActionType::Walk)};
    Begin({"....."});
    WanderResidentPresenter& resident = Spawn({0, 0, 0});
    auto* view = resident.View();
    // Wait until a step is under way.
    ASSERT_TRUE(FramesUntil([&] { return view->CurrentAnimation() == ResidentAnimationToggle::Walk; }, 600, 0.05f));
    // Two frames are 0.1 s, less than even the shorter step of 0.25 s, so the figure is caught on
    // its way.
    Frames(2, 0.05f);
    const Vector3Int from = resident.Model().CurrentCellPos();
    State().SetIsWorldTimeRunning(false);
    // Gives the resident one frame to react to the stop; the position it must hold is read after
    // that.
    Frames(1, 0.05f);
    const platform::Vector3 held = view->GetGameObject().GetTransform().localPosition;
    // 5 s, in which a resident that ignored the stop would have walked on by several cells.
    Frames(100, 0.05f);
    EXPECT_EQ(view->CurrentAnimation(), ResidentAnimationToggle::Idle);
    EXPECT_EQ(view->GetGameObject().GetTransform().localPosition, held);
    EXPECT_EQ(resident.Model().CurrentCellPos(), from);
    EXPECT_NE(held, platform::Tilemap::CellToWorld(from));  // between two cells
    State().SetIsWorldTimeRunning(true);
    ASSERT_TRUE(FramesUntil([&] { return resident.Model().CurrentCellPos() != from; }, 40, 0.05f));
    // The distances in x and y add up to 1, so the resumed step ends on a direct neighbour and
    // skips no cell.
    EXPECT_EQ(std::abs(resident.Model().CurrentCellPos().x - from.x) + std::abs(resident.Model().CurrentCellPos().y - from.y), 1);
}

TEST_F(WanderResidentPresenterTest, AResidentStartsInItsHouseAndStepsOutOntoAFreeNeighbour) {
    _data.ResidentActionRatios = {Only(ResidentActionType::LookAround)};
    Begin({"~~~", "~H.", "~~~"});
    // Starts on the house cell (1, 1). The cell (2, 1) is the one piece of grass in the town, so
    // there is a single way out.
    WanderResidentPresenter& resident = Spawn({1, 1, 0}, Vector3Int{1, 1, 0}, Vector3Int{2, 1, 0});
    EXPECT_TRUE(resident.IsInBuilding());
    EXPECT_FLOAT_EQ(resident.View()->Alpha(), 0.0f);
    // 1 s in all. Even if the first wait is drawn as 0, a second one of at least 3 s follows
    // before the resident comes out.
    Frames(10, 0.1f);  // at most 2 s of the first wait: still inside
    EXPECT_TRUE(resident.IsInBuilding());
    // 200 frames are 20 s, while the longest way out takes 2 s, 8 s and one step.
    ASSERT_TRUE(FramesUntil([&] { return resident.Model().CurrentCellPos() == Vector3Int{2, 1, 0}; }, 200, 0.1f));
    EXPECT_FALSE(resident.IsInBuilding());
    EXPECT_FLOAT_EQ(resident.View()->Alpha(), 1.0f);
}

TEST_F(WanderResidentPresenterTest, AProductionTripAddsToTheStoresAndEndsBackInTheHouse) {
    _data.ResidentActionRatios = {Only(ResidentActionType::Production)};
    _data.ResidentProductionRatios = {{ResidentProductionType::Money, 1.0f}};
    _data.ProductionResourceRatios = {{ResidentProductionType::Money, {{1.0f, 25}}}};
    Begin({
        "H.....",
        "......",
        "....FF",
    });
    const int before = Items().GetItemCountRP(ItemName::Item_Money).Value();
    // Created before the resident, so that it is there when the production completes.
    auto* popups = platform::GameObject::Create("ProductionResultPopupManager")->AddComponent<ProductionResultPopupManager>();
    Run(popups->InitializeAsync());
    WanderResidentPresenter& resident = Spawn({0, 2, 0}, Vector3Int{0, 2, 0}, Vector3Int{1, 2, 0});
    std::vector<ResidentProductionResult> results;
    platform::Vector3 producedAt;
    // The position is taken inside the callback, because the resident walks home afterwards and
    // its figure would be somewhere else by then.
    auto sub = resident.Model().OnProductionCompleteObservable().Subscribe([&](const ResidentProductionResult& r) {
        results.push_back(r);
        producedAt = resident.View()->GetGameObject().WorldPosition();
    });
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }, 2000, 0.1f));
    EXPECT_EQ(results.front(), (ResidentProductionResult{ResidentProductionType::Money, 25}));
    // Its popup rises over the spot where it produced.
    ASSERT_EQ(popups->ActivePopups().size(), 1u);
    platform::GameObject* popup = popups->ActivePopups()[0]._popupTransform.Get();
    // Ends the test here on null, since the next lines use the pointer.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<ProductionResultPopupView>()->Text(), "+25");
    // Just x is compared, because the popup moves upwards and its y changes with time.
    EXPECT_FLOAT_EQ(popup->GetTransform().localPosition.x, producedAt.x);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), before + 25);
    // Read as soon as the result is in, before the way home begins. The field covers (4, 0) and
    // (5, 0), so the resident works on a cell of the building, not beside it.
    const Vector3Int atField = resident.Model().CurrentCellPos();
    EXPECT_TRUE(atField.x >= 4 && atField.y == 0) << atField.x << "," << atField.y;  // inside the field
    // Home again: it walks back and goes into its house.
    ASSERT_TRUE(FramesUntil([&] { return resident.Model().CurrentCellPos() == Vector3Int{0, 2, 0}; }, 2000, 0.1f));
    // No frame runs after the cell changes, so the resident must count as inside from the moment
    // it reaches the house cell.
    EXPECT_TRUE(resident.IsInBuilding());
}

TEST_F(WanderResidentPresenterTest, AStoppedOrDisposedResidentIsNeverTouchedAgain) {
    _data.ResidentActionRatios = {Only(ResidentActionType::Walk)};
    Begin({"....."});
    // Stationary: plays Idle and never walks.
    WanderResidentPresenter& still = Spawn({2, 0, 0}, std::nullopt, std::nullopt, true);
    // Paused while wandering: stops between two cells at once.
    WanderResidentPresenter& paused = Spawn({0, 0, 0});
    ASSERT_TRUE(FramesUntil([&] { return paused.View()->CurrentAnimation() == ResidentAnimationToggle::Walk; }, 600, 0.05f));
    // Called in the middle of a step. The step must not be completed either, so the cell read next
    // has to be the same 10 s later.
    paused.SetStationary(true);
    const Vector3Int pausedCell = paused.Model().CurrentCellPos();
    Frames(200, 0.05f);
    EXPECT_EQ(paused.Model().CurrentCellPos(), pausedCell);
    EXPECT_EQ(still.Model().CurrentCellPos(), (Vector3Int{2, 0, 0}));
    EXPECT_EQ(still.View()->CurrentAnimation(), ResidentAnimationToggle::Idle);
    // A figure destroyed from outside ends its resident's loop quietly.
    WanderResidentPresenter& gone = Spawn({4, 0, 0});
    // Lets the resident's loop get going, so that the figure is taken away from a running one.
    Frames(5, 0.05f);
    platform::GameObject::Destroy(&gone.View()->GetGameObject());
    Frames(50, 0.05f);
    // The presenter must answer null here rather than hand out a pointer to the destroyed figure.
    EXPECT_EQ(gone.View(), nullptr);
    // Disposing twice is harmless; a pooled figure goes back to its pool instead of being destroyed.
    platform::ObjectPool* pool = platform::ObjectPool::Create(
        "Pool", [](platform::GameObject* parent) { return WanderResidentView::CreateFigure(ResidentKey::Resident_Emigrant, parent); });
    platform::GameObject* object = pool->Get();
    auto resident = std::make_shared<WanderResident>(9, Vector3Int{1, 0, 0}, platform::Tilemap::CellToWorld({1, 0, 0}));
    // Built by hand because Spawn passes no pool. It is not in _presenters, so this test has to
    // dispose it itself.
    auto presenter = WanderResidentPresenter::Create(
        std::make_unique<WanderResidentModel>(resident, _map.get(), nullptr, ResidentKey::Resident_Emigrant),
        object->GetComponent<WanderResidentView>(), false, pool);
    Frames(5, 0.05f);
    presenter->Dispose();
    presenter->Dispose();
    EXPECT_TRUE(presenter->IsDisposed());
    // One idle figure after two calls shows that it was given back a single time.
    EXPECT_EQ(pool->IdleCount(), 1u);
    // Moves the resident's data after the disposal. The figure must not follow, as the pool may
    // hand it to another resident; (9, 9) is far from its old place, so following would show.
    resident->UpdatePosition({3, 0, 0}, {9.0f, 9.0f, 0.0f});
    EXPECT_NE(object->GetTransform().localPosition, (platform::Vector3{9.0f, 9.0f, 0.0f}));
}

// At High every wait of a resident passes twice as fast as its steps do: the same draws, half the
// time, from the house to the street and at the production facility.
TEST_F(WanderResidentPresenterTest, AtHighSpeedEveryWaitAndProductionTakesHalfTheTime) {
    // Within this test the name hides the fixture's Run function; maps are still loaded through
    // Begin, which is not affected.
    struct Run {
        int framesToStepOut = 0;
        int productionFrames = 0;
    };
    constexpr float dt = 0.05f;
    // The speed is the player's setting: the store gets one.
    const auto useSpeed = [](GameSpeed speed) {
        GameStore* store = GameStore::Instance();
        auto setting = std::make_shared<Setting>(Setting::CreateDefault("1.0.0", Language::en));
        setting->SetGameSpeed(speed);
        store->SetStoresForTesting(store->Static.Shared(), std::make_shared<SaveDataStore>(setting, store->Save->CurrentGameStorage()),
                                   store->State.Shared());
    };
    const auto run = [&](GameSpeed speed) {
        Run result;
        // Out of the house: a wait of 0 to 2 s, one of 3 to 8 s, then one step.
        platform::Random::Instance().Seed(7);
        _data.ResidentActionRatios = {Only(ResidentActionType::LookAround)};
        Begin({"~~~", "~H.", "~~~"});
        useSpeed(speed);
        WanderResidentPresenter& resident = Spawn({1, 1, 0}, Vector3Int{1, 1, 0}, Vector3Int{2, 1, 0});
        // Counts single frames. The cap of 1000 frames, or 50 s, ends the loop if the resident
        // never comes out.
        while (resident.Model().CurrentCellPos() != Vector3Int{2, 1, 0} && result.framesToStepOut < 1000) {
            Frames(1, dt);
            ++result.framesToStepOut;
        }
        // The second half calls Begin again, which replaces the map under this resident.
        resident.Dispose(true);
        // At the facility: 3 s of work.
        platform::Random::Instance().Seed(7);
        _data.ResidentActionRatios = {Only(ResidentActionType::Production)};
        _data.ResidentProductionRatios = {{ResidentProductionType::Money, 1.0f}};
        _data.ProductionResourceRatios = {{ResidentProductionType::Money, {{1.0f, 25}}}};
        Begin({"H...FF"});
        useSpeed(speed);
        WanderResidentPresenter& producer = Spawn({0, 0, 0}, Vector3Int{0, 0, 0}, Vector3Int{1, 0, 0});
        bool working = false;
        bool produced = false;
        // Counting starts at this signal, so the walk to the field does not enter the production
        // time.
        auto start = producer.Model().OnProductionStartObservable().Subscribe([&](platform::Unit) { working = true; });
        auto end = producer.Model().OnProductionCompleteObservable().Subscribe([&](const ResidentProductionResult&) {
            produced = true;
        });
        EXPECT_TRUE(FramesUntil([&] { return working; }, 4000, dt));
        // At most 50 s, far more than the 3 s of work, so a production that never completes fails
        // the checks below instead of hanging.
        while (!produced && result.productionFrames < 1000) {
            Frames(1, dt);
            ++result.productionFrames;
        }
        producer.Dispose(true);
        return result;
    };
    const Run normal = run(GameSpeed::Normal);
    const Run high = run(GameSpeed::High);
    ASSERT_GT(normal.framesToStepOut, 60);  // at least 3 s
    // Waits and steps end on whole frames, so an exact half cannot be expected; 2 frames of slack
    // cover the rounding.
    EXPECT_NEAR(high.framesToStepOut, normal.framesToStepOut / 2.0, 2.0);
    // 3 s at 0.05 s per frame are 60 frames, and the 1.5 s at High are 30. One frame either way is
    // allowed for the edges of the count.
    EXPECT_NEAR(normal.productionFrames, 3.0f / dt, 1.0);
    EXPECT_NEAR(high.productionFrames, 1.5f / dt, 1.0);
}

TEST_F(WanderResidentPresenterTest, TheSoliloquyCooldownGrowsWithTheTown) {
    Begin({"..."});
    // Stationary, and no frame is run: the cooldown is asked for directly, so nothing the resident
    // does can affect it.
    WanderResidentPresenter& resident = Spawn({0, 0, 0}, std::nullopt, std::nullopt, true);
    // Without a resident manager in the world, as with one resident.
    EXPECT_FLOAT_EQ(resident.GetSoliloquyCooldown(), 8.0f);
}

}  // namespace
