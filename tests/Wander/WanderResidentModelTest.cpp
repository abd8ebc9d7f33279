/*
 * Drives WanderResidentModel against a small town drawn as text, checking what a resident
 * produces, how long production takes, where the resident can step and how fast. Begin installs
 * the master data, starts a game and builds the map; At then makes a model on that map, so Begin
 * has to come first. Production tests compare a store's count before and after, which keeps them
 * independent of what a new game starts with. Timed tests launch a coroutine and advance it by
 * hand with Frames. The speed test skips Begin and loads the shipped tables instead.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>

#include "Platform/Async/Forget.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Wander/WanderResidentModel.h"
#include "Wander/WanderTestSupport.h"

using namespace game;
using namespace game::testing;
using game::platform::Vector3Int;

namespace {

class WanderResidentModelTest : public GameTestFixture {
protected:
    // The seed is set after the base set-up, so nothing done there can shift the sequence of draws
    // and each run repeats the same ones.
    void SetUp() override {
        GameTestFixture::SetUp();
        platform::Random::Instance().Seed(11);
    }

    // Takes the master data by value because its building rows are always replaced by the ones
    // TextTown needs. The default town is one row of five grass cells. Calling it again replaces
    // the map, so a model from an earlier call must be gone by then.
    void Begin(TestMasterData data, std::vector<std::string> town = {"....."}) {
        data.Buildings = TextTown::Rows();
        Install(data);
        StartNewGame();
        GameStore::Instance()->State->Initialize();
        _town = std::make_unique<TextTown>(std::move(town));
        _map = std::make_unique<MapController>(nullptr, nullptr);
        Run(_map->InitializeMapAsync(_town->GetMap()));
    }
    // The model gets a raw pointer to the fixture's map and must not outlive it. Without a
    // residence the resident belongs to no building.
    std::unique_ptr<WanderResidentModel> At(Vector3Int cell, std::optional<Vector3Int> residence = std::nullopt) {
        auto resident = std::make_shared<WanderResident>(0, cell, platform::Tilemap::CellToWorld(cell));
        return std::make_unique<WanderResidentModel>(resident, _map.get(), nullptr, ResidentKey::Resident_Emigrant, residence);
    }
    int Count(ItemName item) { return Items().GetItemCountRP(item).Value(); }
    int Status(StreamStatus status) { return Items().GetRuviStatusRP(status).Value(); }

    std::unique_ptr<TextTown> _town;
    std::unique_ptr<MapController> _map;
};

TEST_F(WanderResidentModelTest, EveryProductionTypeIsAddedToItsStore) {
    TestMasterData data;
    // One row of weight 1 per type leaves the amount draw a single outcome, 7, whatever the seed.
    for (int t = 0; t < 8; ++t)
        data.ProductionResourceRatios.push_back({static_cast<ResidentProductionType>(t), {{1.0f, 7}}});
    Begin(data);
    auto model = At({0, 0, 0});
    struct Case {
        ResidentProductionType type;
        std::function<int()> read;
    };
    const std::vector<Case> cases = {
        {ResidentProductionType::Money, [&] { return Count(ItemName::Item_Money); }},
        {ResidentProductionType::Power, [&] { return Count(ItemName::Item_Power); }},
        {ResidentProductionType::Planning, [&] { return Status(StreamStatus::Status_Planning); }},
        {ResidentProductionType::Talk, [&] { return Status(StreamStatus::Status_Talk); }},
        {ResidentProductionType::Game, [&] { return Status(StreamStatus::Status_Gameplay); }},
        {ResidentProductionType::Voice, [&] { return Status(StreamStatus::Status_Voice); }},
        {ResidentProductionType::Fan, [&] { return Count(ItemName::Item_Fans); }},
        // What the popup shows is what she gets.
        {ResidentProductionType::Mental, [&] { return Count(ItemName::Item_Mental); }},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, since only the difference of 7 matters and the starting
        // counts may not be zero.
        const int before = c.read();
        const ResidentProductionResult result = model->ApplyProductionResult(c.type);
        EXPECT_EQ(result, (ResidentProductionResult{c.type, 7}));
        EXPECT_EQ(c.read(), before + 7) << static_cast<int>(c.type);
    }
    // Fans also reach the ranking, at the new total.
    EXPECT_EQ(_storage->GetStreamerRankingStorage()->PlayerFanCount(), Count(ItemName::Item_Fans));
}

TEST_F(WanderResidentModelTest, WeightsPickTheFirstRowThatReachesTheDrawAndDefaultToOneMoney) {
    TestMasterData data;
    data.ResidentProductionRatios = {{ResidentProductionType::Talk, 0.0f}, {ResidentProductionType::Fan, 0.0f}};
    // Talk has two rows of weight 0, so the first one's 4 must win over 9. Voice has a row with an
    // empty list while Money has no row at all: two different ways to reach the default of 1.
    data.ProductionResourceRatios = {{ResidentProductionType::Talk, {{0.0f, 4}, {0.0f, 9}}},
                                     {ResidentProductionType::Voice, {}}};
    Begin(data);
    auto model = At({0, 0, 0});
    // All weights 0: the draw is 0 and the first row reaches it.
    EXPECT_EQ(model->SelectProductionType(), ResidentProductionType::Talk);
    EXPECT_EQ(model->SelectProductionAmount(ResidentProductionType::Talk), 4);
    EXPECT_EQ(model->SelectProductionAmount(ResidentProductionType::Voice), 1);  // no entries
    EXPECT_EQ(model->SelectProductionAmount(ResidentProductionType::Money), 1);  // no row
}

TEST_F(WanderResidentModelTest, ProductionWaitsForRunningWorldTimeAndThenReportsWhatItAdded) {
    TestMasterData data;
    data.ResidentProductionRatios = {{ResidentProductionType::Power, 1.0f}};
    data.ProductionResourceRatios = {{ResidentProductionType::Power, {{1.0f, 3}}}};
    Begin(data);
    auto model = At({0, 0, 0});
    std::vector<ResidentProductionResult> reported;
    // The callback writes to reported by reference; reported is declared first and so outlives the
    // subscription.
    auto sub = model->OnProductionCompleteObservable().Subscribe([&](const ResidentProductionResult& r) { reported.push_back(r); });
    const int before = Count(ItemName::Item_Power);
    bool done = false;
    // The model and the flag are passed as parameters, not captured: the closure is a temporary
    // that dies with this statement, while the coroutine goes on using them across later frames.
    platform::Forget([](WanderResidentModel& m, bool& finished) -> platform::Task<> {
        co_await m.ExecuteProduction({}, 3.0f);
        finished = true;
    }(*model, done));
    Frames(10, 0.25f);  // 2.5 s
    State().SetIsWorldTimeRunning(false);
    // Ten seconds of frames, far more than the 0.5 s still missing, so counting stopped time would
    // finish the production here.
    Frames(40, 0.25f);  // stopped time does not count
    EXPECT_FALSE(done);
    State().SetIsWorldTimeRunning(true);
    // Another 0.75 s brings the running time to 3.25 s, past the 3 s asked for.
    Frames(3, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(reported, (std::vector<ResidentProductionResult>{{ResidentProductionType::Power, 3}}));
    EXPECT_EQ(Count(ItemName::Item_Power), before + 3);
}

TEST_F(WanderResidentModelTest, AProductionWithoutAGameFailsAndACancelledOneAddsNothing) {
    Begin({});
    auto model = At({0, 0, 0});
    const int before = Count(ItemName::Item_Money);
    platform::CancellationTokenSource cts;
    bool cancelled = false;
    platform::Forget([](WanderResidentModel& m, platform::CancellationToken ct, bool& out) -> platform::Task<> {
        try {
            co_await m.ExecuteProduction(ct, 3.0f);
        } catch (const platform::OperationCanceledException&) {
            out = true;
        }
    }(*model, cts.Token(), cancelled));
    Frames(2, 0.25f);
    // Only 0.5 s of the 3 s have passed. The flag is checked with no frame in between, so
    // cancelling has to resume the waiting coroutine at once.
    cts.Cancel();
    EXPECT_TRUE(cancelled);
    // Five more seconds pass the original end time; a production that survived the cancel would
    // show up as extra money.
    Frames(20, 0.25f);
    EXPECT_EQ(Count(ItemName::Item_Money), before);
    GameStore::Instance()->Save->SetCurrentGameStorage(nullptr);
    EXPECT_THROW(model->ApplyProductionResult(ResidentProductionType::Money), std::exception);
}

// A production table's amount of 0 or less produces nothing: no count falls, no maximum rises and
// no popup tells of it.
TEST_F(WanderResidentModelTest, AProductionOfZeroOrLessAddsNothingAndShowsNoPopup) {
    for (const int amount : {-5, 0}) {
        SCOPED_TRACE(amount);
        TestMasterData data;
        data.ResidentProductionRatios = {{ResidentProductionType::Fan, 1.0f}};
        data.ProductionResourceRatios = {{ResidentProductionType::Fan, {{1.0f, amount}}}};
        Begin(data);
        // With fans in stock, a wrongly applied -5 shows as a drop; from an empty stock a floor at
        // zero could hide it.
        Items().AddItemCount(ItemName::Item_Fans, 100);
        const int held = Count(ItemName::Item_Fans);
        auto model = At({0, 0, 0});
        std::vector<ResidentProductionResult> reported;
        auto sub = model->OnProductionCompleteObservable().Subscribe([&](const ResidentProductionResult& r) { reported.push_back(r); });
        bool done = false;
        platform::Forget([](WanderResidentModel& m, bool& finished) -> platform::Task<> {
            co_await m.ExecuteProduction({}, 1.0f);
            finished = true;
        }(*model, done));
        Frames(8, 0.25f);
        EXPECT_TRUE(done);
        EXPECT_EQ(Count(ItemName::Item_Fans), held);
        EXPECT_TRUE(reported.empty());
        // The direct call skips the wait and the report. Its amount is 0 for a table value of -5
        // too, so the result tells what was added, not what was drawn.
        const ResidentProductionResult direct = model->ApplyProductionResult(ResidentProductionType::Fan);
        EXPECT_EQ(direct.Amount, 0);
        EXPECT_EQ(Count(ItemName::Item_Fans), held);
    }
}

TEST_F(WanderResidentModelTest, AResidentLeavesABuildingByTheNearestCellAroundIt) {
    // The resident stands in the middle of a 3 x 3 field: no neighbour of its own is walkable.
    Begin({}, {
                  "~~~~~~",
                  "~FFF.~",
                  "~FFF~~",
                  "~FFF~~",
                  "~~.~~~",
              });
    // Rows run from y 4 down to 0, so the field covers x 1 to 3 and y 1 to 3, and (1, 3) is its
    // anchor.
    auto model = At({2, 2, 0}, Vector3Int{1, 3, 0});
    // (2, 0) is two steps away, (4, 3) three.
    EXPECT_EQ(model->GetAdjacentWalkableCellFromCurrent(), (Vector3Int{2, 0, 0}));
    EXPECT_TRUE(model->GetNextDestination(false, false));
    EXPECT_EQ(model->GetAdjacentResidenceBuildingCell(), (Vector3Int{2, 3, 0}));  // up comes first
    EXPECT_FALSE(At({2, 2, 0})->GetAdjacentResidenceBuildingCell());
}

// With the shipped tuning, a step at High takes half the time of a step at Normal, never more.
TEST_F(WanderResidentModelTest, ResidentsStepTwiceAsFastAtHighSpeedWithTheShippedTuning) {
    // The speed is read from the player's settings, so the store holds a default one.
    auto setting = std::make_shared<Setting>(Setting::CreateDefault("1.0.0", Language::en));
    GameStore::Instance()->SetStoresForTesting(StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource()),
                                               std::make_shared<SaveDataStore>(setting, nullptr),
                                               std::make_shared<StateStore>());
    // Returns the shortest and longest of 400 draws, which come close to the ends of the range.
    // The value is the time a step takes, so smaller is faster.
    auto draws = [](GameSpeed speed) {
        GameStore::Instance()->Save->Setting()->SetGameSpeed(speed);
        float low = 1e9f, high = 0.0f;
        for (int i = 0; i < 400; ++i) {
            const float step = WanderResidentModel::GetMoveSpeed();
            low = std::min(low, step);
            high = std::max(high, step);
        }
        return std::pair{low, high};
    };
    const auto [normalLow, normalHigh] = draws(GameSpeed::Normal);
    const auto [fastLow, fastHigh] = draws(GameSpeed::High);
    // Stops the test here, because a Normal range of zeros would let zeros at High pass the next
    // two checks.
    ASSERT_GT(normalLow, 0.0f);
    // The 0.02 allows for sampled ends that miss the true ones: a Normal maximum of 1.0 would
    // permit up to 0.52 at High.
    EXPECT_LE(fastHigh, normalHigh / 2.0f + 0.02f) << "High's slowest step is half Normal's slowest";
    EXPECT_GE(fastLow, normalLow / 2.0f - 0.02f) << "and its fastest half Normal's fastest";
    // Halving alone does not ensure this; Normal's longest step must also be less than twice its
    // shortest.
    EXPECT_LT(fastHigh, normalLow) << "every High step is quicker than any Normal step";
}

}  // namespace
