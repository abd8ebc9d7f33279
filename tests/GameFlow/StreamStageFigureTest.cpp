#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "World/WorldController.h"
#include "World/WorldTestSupport.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/SubPanelHandlers/StreamingPanelHandler.h"
#include "Platform/Async/Forget.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Streaming/LiveVenueStage.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::testing {
namespace {

// The small town with a live venue and her figure on the maps: a stream staged there puts her on
// its stage.
class StreamStageFigureTest : public MainScreenFixture {
protected:
    void SetUp() override {
        static_cast<TestMasterData&>(data) = SmallTown{};
        data.Buildings.push_back(BuildingRow(BuildingName::Building_LiveVenue, ""));
        for (CellInfoData& cell : data.WorldCells)
            if (cell.Position == platform::Vector3Int{4, 0, 0})
                cell.BuildingInfoData = {BuildingName::Building_LiveVenue, Orientation::BL};
        MainScreenFixture::SetUp();
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        RuviCharacterManager::AddToWorld(*world);
        Await(world->InitializeAsync());
    }
    void TearDown() override {
        if (world) world->Cleanup();
        MainScreenFixture::TearDown();
    }

    WorldController* world = nullptr;
};

TEST_F(StreamStageFigureTest, WhileSheIsOnTheStageHerMapFigureIsOutOfSightAndComesBackAfter) {
    RuviCharacterManager* figure = RuviCharacterManager::InWorld();
    ASSERT_NE(figure, nullptr);
    ASSERT_TRUE(figure->View().IsVisible());
    auto settings = std::make_shared<StreamingSettingData>();
    settings->Title = "On the stage";
    settings->Style = StreamingStyle::Talk;
    settings->Category = StreamingCategory::Talk01;
    StreamingPanelHandler handler;
    bool done = false;
    platform::Forget([](StreamingPanelHandler& h, std::shared_ptr<StreamingSettingData> s, bool& finished) -> platform::Task<> {
        try {
            co_await h.RunStreamingAsync(std::move(s), {});
        } catch (...) {
        }
        finished = true;
    }(handler, settings, done));
    FramesUntil([&] { return LiveVenueStage::HasCharacter() || done; }, 60 * 10);
    ASSERT_TRUE(LiveVenueStage::HasCharacter()) << "the stage figure performs";
    ASSERT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::Streaming);
    bool seenTogether = false;
    while (!done) {
        seenTogether = seenTogether || (LiveVenueStage::HasCharacter() && figure->View().IsVisible());
        Frame();
    }
    EXPECT_FALSE(seenTogether) << "never two of her at once";
    EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_TRUE(figure->View().IsVisible());
}

}  // namespace
}  // namespace game::testing
