/*
 * Runs streams against the real audience manager and live stage. The tests show that a crowd does
 * not change the score, that a failed stream clears its crowd and restores the stage, that the
 * desk tiles are put down and taken up again, and that skills use up the charges of placed
 * equipment. A test edits the master data first, then starts the game, then builds the crowd or
 * sets the hooks, and only then begins the stream.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/Map.h"
#include "Streaming/LiveVenueStage.h"
#include "Streaming/StreamingAudienceManager.h"
#include "StreamingTestSupport.h"
#include "World/FieldManager.h"
#include "World/MapController.h"
#include "Repository/Storage/MapStorage.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"
#include "Utilities/EquipmentUsageConstants.h"

namespace game::testing {
namespace {

// A stream in front of a real crowd: a green with a live venue, its floor and the road beside it.
class StreamingVenueTest : public StreamingFixture {
protected:
    void SetUp() override {
        StreamingFixture::SetUp();
        _data.Residents = {{ResidentKey::Resident_YoungLady, false, false}, {ResidentKey::Resident_Engineer, false, false}};
    }
    void TearDown() override {
        crowd.reset();
        controller.reset();
        StreamingFixture::TearDown();
    }

    // Lays out a 12 by 12 map of grass with a 3 by 3 live floor and one venue building, then
    // creates the controller on it and the crowd on the controller. The order matters, as each
    // step uses what the one before has made.
    std::shared_ptr<StreamingAudienceManager> MakeCrowd() {
        auto map = std::make_shared<Map>();
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y) {
                const platform::Vector3Int at{x, y, 0};
                // The bounds are inclusive: {4, 7} is still floor, {5, 7} is grass.
                const bool floor = x >= 2 && x <= 4 && y >= 5 && y <= 7;
                map->SetCell(at, std::make_shared<Cell>(at, floor ? TerrainName::Area01_LiveFloor01 : TerrainName::Area01_Grass,
                                                        nullptr));
            }
        map->GetCell({2, 2, 0})->SetBuilding(
            std::make_shared<Building>(BuildingName::Building_LiveVenue, Orientation::BL, ResidentKey::Resident_None));
        controller = std::make_unique<MapController>(nullptr, nullptr);
        Run(controller->InitializeMapAsync(map));
        // The manager gets the controller as a raw pointer, so the fixture keeps the controller in
        // a member to hold it alive while the stream runs.
        crowd = std::make_shared<StreamingAudienceManager>(controller.get(), platform::GameObject::Create("Residents"), 3);
        return crowd;
    }

    // Looked up anew on each call. The panel may not be up yet, so the waiting conditions test for
    // null first.
    StreamingPanelView* View() const { return PanelManager::Instance()->GetPanel<StreamingPanelView>("StreamingPanel"); }

    std::unique_ptr<MapController> controller;
    std::shared_ptr<StreamingAudienceManager> crowd;
};

TEST_F(StreamingVenueTest, TheScoreIsTheSameWithNoCrowdAndWithAGrowingOne) {
    // A strong streamer, so the crowd grows and passers-by are called in during the stream.
    _data.Statuses = {{StreamStatus::Status_Planning, "", 900}, {StreamStatus::Status_Talk, "", 900},
                      {StreamStatus::Status_Voice, "", 900}, {StreamStatus::Status_Gameplay, "", 900}};
    auto runOnce = [&](bool withCrowd) {
        StartGame();
        // Both runs start from the same seed, set after the game has started and right before the
        // stream. If the crowd took numbers from this generator, the crowded run would draw
        // different ones and the comparisons below would fail.
        random = platform::Random(4242);
        auto audience = withCrowd ? MakeCrowd() : nullptr;
        StreamingStageHooks::Current().Audience = [audience]() -> std::shared_ptr<IStreamingAudience> { return audience; };
        // Begin does not clear the flag or the result, so without these two lines the second run
        // would end at once with the first run's result.
        done = false;
        result.reset();
        int most = 0;
        Begin(Settings(StreamingStyle::Game, {EarlyEquipment, LateEquipment}));
        // Steps by hand instead of calling StepToEnd, because the crowd has to be sampled after
        // each frame; once the stream has ended it is empty again.
        for (float t = 0; t < 120.0f && !done; t += 1.0f / 60.0f) {
            Frames(1);
            if (audience) most = std::max(most, audience->CurrentAudienceCount());
        }
        EXPECT_TRUE(done);
        if (audience) {
            // Without proof that the crowd really grew, equal scores would say little about its
            // influence.
            EXPECT_GT(most, StreamingAudienceManager::c_minAudienceCount) << "the crowd grew with the viewers";
            EXPECT_FALSE(audience->IsStreaming());
            EXPECT_EQ(audience->SpawnedObjectCount(), 0);
        }
        return result;
    };
    const auto alone = runOnce(false);
    const auto crowded = runOnce(true);
    ASSERT_TRUE(alone && crowded);
    EXPECT_EQ(*alone->FinalScore, *crowded->FinalScore);
    EXPECT_EQ(alone->MaxViewerCount, crowded->MaxViewerCount);
    EXPECT_EQ(alone->FinalRank, crowded->FinalRank);
}

TEST_F(StreamingVenueTest, AStreamThatFailsLeavesNoCrowdAndRestoresTheStage) {
    StartGame();
    auto audience = MakeCrowd();
    int restores = 0;
    StreamingStageHooks::Current().Audience = [audience]() -> std::shared_ptr<IStreamingAudience> { return audience; };
    StreamingStageHooks::Current().RestoreStage = [&] { ++restores; };
    StreamingStageHooks::Current().HasCharacter = [] { return true; };
    // Only the wave and jump triggers throw. Other animations pass, so the stream starts and
    // gathers people before it breaks down.
    StreamingStageHooks::Current().PlayStreamingAnimation = [](const std::string& trigger) {
        if (trigger == StreamingPanelHandler::AnimTrigger_Wavehand || trigger == StreamingPanelHandler::AnimTrigger_Jump)
            throw std::runtime_error("stage lost");
    };
    Begin(Settings());
    Started();
    // Waits for at least three people, so that the zero counts after the failure show a crowd that
    // was cleared and not one that never came.
    ASSERT_TRUE(StepUntil([&] { return audience->CurrentAudienceCount() >= 3; }, 10));
    ASSERT_TRUE(StepToEnd());
    // StepToEnd also succeeds for a stream that threw, so the stored exception is what confirms
    // the failure.
    ASSERT_TRUE(error);
    // Exactly one: a stage left as it was and a stage restored twice would both fail here.
    EXPECT_EQ(restores, 1);
    EXPECT_FALSE(audience->IsStreaming());
    EXPECT_EQ(audience->CurrentAudienceCount() + audience->PasserbyCount(), 0);
    // Nothing of the failed stream comes back to life later.
    Frames(60 * 5);
    EXPECT_EQ(audience->SpawnedObjectCount(), 0);
}

TEST_F(StreamingVenueTest, TheStagesDeskGoesOnTheStreamingLayerAndIsTakenOffAgain) {
    TileSetData desk;
    desk.Key = "Equipment_SimpleDesk_x1";
    desk.TRTileInfoList = {{"Desk_A", {0, 0, 0}, true, 0}};
    TileSetData chair;
    chair.Key = "Equipment_SimpleDesk_chair_X1";
    chair.TRTileInfoList = {{"Chair_A", {0, 0, 0}, false, 1}};
    _data.TileSets = {desk, chair};
    StartGame();
    FieldManager* fields = FieldManager::Instance();
    ASSERT_NE(fields, nullptr);
    const platform::Tilemap& layer = fields->GetWorldTilemapManager()->StreamingTilemapView().Tilemap();

    // No frame is stepped before the positions are read, so with this data the placement has to
    // finish within the call.
    platform::Forget(LiveVenueStage::PlaceStreamingDeskAsync({6, 6, 0}));
    // Both tiles have a zero offset in their own sets, so the shift comes from the placement: from
    // {6, 6} the desk goes 1 and 2 further to {7, 8}, the chair 2 and 2 further to {8, 8}. The
    // comparison also fixes the order, desk before chair.
    EXPECT_EQ(LiveVenueStage::PlacedDeskTilePositions(),
              (std::vector<platform::Vector3Int>{{7, 8, 0}, {8, 8, 0}}));
    EXPECT_EQ(layer.GetTile({7, 8, 0}), "Desk_A");
    EXPECT_EQ(layer.GetTile({8, 8, 0}), "Chair_A") << "the tile's own layer is not used";
    LiveVenueStage::RestoreStage();
    EXPECT_EQ(layer.GetTile({7, 8, 0}), "");
    EXPECT_EQ(layer.GetTile({8, 8, 0}), "");
    EXPECT_TRUE(LiveVenueStage::PlacedDeskTilePositions().empty());
    EXPECT_FALSE(LiveVenueStage::HasCharacter());
}

TEST_F(StreamingVenueTest, WithoutAWorldTheStagedStreamStillRunsToItsResult) {
    StartGame();
    // Puts the live stage's own hooks in place, although this test builds neither a map nor a
    // crowd for them.
    LiveVenueStage::InstallHooks(StreamingStageHooks::Current());
    Begin(Settings());
    ASSERT_TRUE(StepToEnd());
    EXPECT_FALSE(error);
    EXPECT_TRUE(result);
    EXPECT_FALSE(LiveVenueStage::HasCharacter());
    EXPECT_EQ(Ruvi().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

TEST_F(StreamingVenueTest, ASkillUsesAChargeOfItsPlacedEquipmentAndItsLastOneBreaksIt) {
    // Must happen before StartGame. The late equipment gets no limit here, which is why the last
    // check expects the unlimited value for it.
    for (EquipmentData& row : _data.Equipment) {
        if (row.BuildingName == EarlyEquipment) row.SkillUsageMax = 1;
        if (row.BuildingName == MiddleEquipment) row.SkillUsageMax = 3;
    }
    // Charges are counted on the placed building and not on the equipment row, so each equipment
    // also needs an office cell of its own.
    for (auto [name, x] : {std::pair{EarlyEquipment, 1}, std::pair{MiddleEquipment, 3}, std::pair{LateEquipment, 5}}) {
        CellInfoData cell;
        cell.Position = {x, 1, 0};
        cell.TerrainName = TerrainName::Office_Floor;
        cell.BuildingInfoData = {name, Orientation::BR};
        _data.OfficeCells.push_back(cell);
    }
    StartGame();
    // Searches the office map on each call, so it shows the present state. Only the parent cell of
    // a building counts, and the answer is an empty pointer if the equipment is not placed.
    auto placed = [&](BuildingName name) {
        for (const auto& cell : _storage->GetMapStorage()->GetOfficeMap()->GetAllCells())
            if (cell->IsParentCell() && cell->HasBuilding() && cell->CurrentBuilding()->BuildingName() == name)
                return cell->CurrentBuilding();
        return std::shared_ptr<Building>();
    };
    ASSERT_TRUE(placed(EarlyEquipment));
    ASSERT_EQ(placed(EarlyEquipment)->SkillUsageRemaining(), 1);
    Begin(Settings(StreamingStyle::Talk, {EarlyEquipment, MiddleEquipment, LateEquipment}));
    Started();
    // The first card tells how many uses stay after it.
    ASSERT_TRUE(StepUntil([&] { return View() && View()->SkillCardCount() > 0; }, 20));
    EXPECT_EQ(handler->SelectedEquipments()[0].SkillUsesLeft, 1);
    // The early equipment had a single charge: 1 less 1 leaves 0, so it breaks and is listed. It
    // is still found on the map afterwards, with 0 uses left.
    ASSERT_TRUE(StepUntil([&] { return View() && !View()->BrokenEquipmentLines().empty(); }, 20));
    EXPECT_EQ(placed(EarlyEquipment)->SkillUsageRemaining(), 0);
    // The middle equipment goes from 3 to 2 and does not break, so the list of broken equipment
    // keeps its one line.
    ASSERT_TRUE(StepUntil([&] { return placed(MiddleEquipment)->SkillUsageRemaining() < 3; }, 30));
    EXPECT_EQ(placed(MiddleEquipment)->SkillUsageRemaining(), 2);
    EXPECT_EQ(View()->BrokenEquipmentLines().size(), 1u) << "only the equipment that broke is listed";
    ASSERT_TRUE(StepToEnd());
    ASSERT_TRUE(result);
    // Unlimited equipment keeps what it had.
    EXPECT_EQ(placed(LateEquipment)->SkillUsageRemaining(), EquipmentUsageConstants::UnlimitedUsageValue);
}

}  // namespace
}  // namespace game::testing
