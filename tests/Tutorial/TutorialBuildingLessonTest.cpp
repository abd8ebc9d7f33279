#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameFlow/StateHandlers/BuildingStateHandler.h"
#include "GameFlow/SubPanelHandlers/BuildingPanelHandler.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BuildingPanel/BuildingNameItemView.h"
#include "UIParts/BuildingPanel/BuildingPanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/MainMenuPanel/TimeStatusRadioButtonView.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"
#include "World/BuildingControllerPanelModel.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "World/WorldOfficePlacement.h"

namespace game::testing {
namespace {

using B = MainMenuPanelView::Button;

// The first tutorial's bookshelf lesson over the real main screen, the shipped town and office,
// the building list and building mode, all reached by the player's clicks and keys.
class TutorialBuildingLessonTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        UseStatics(StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource()));
        Items().SetItemCount(ItemName::Item_Money, 1000000);
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        BuildingPanelHandler::RegisterSubPanel();
        GameFlowManager::Instance().RegisterHandler(std::make_shared<BuildingStateHandler>());
        Enter();
        ASSERT_TRUE(world->IsInitialized());
        Frames(10);
        System().AddReadStoryName(StoryEpisodeKey::Ep01);
        System().SetTutorialProgress("Tutorial01", 18);  // the bookshelf lesson
        run = std::make_unique<Running<bool>>(Start(Runner().RunAsync("Tutorial01", {})));
        ASSERT_TRUE(FramesUntil([&] { return Runner().IsWaitingForAction(); }, 120));
        ASSERT_EQ(Runner().CurrentExpectedAction(), TutorialActionType::PlaceEquipment);
    }
    void TearDown() override {
        TutorialManager::ResetForTesting();
        if (world) world->Cleanup();
        MainScreenFixture::TearDown();
    }

    static TutorialManager& Runner() { return *TutorialManager::Instance(); }
    static GameState Current() { return GameFlowManager::Instance().CurrentState(); }
    bool BackOnMain() {
        return FramesUntil([&] { return Current() == GameState::Main && handler->IsEntered() && handler->MainView(); }, 600);
    }
    bool Live(B which) { return ButtonOf(which).GetCustomButton()->IsInteractable(); }
    int Day() { return System().CurrentDateCount().Value(); }

    // The building list from the menu, the bookshelf picked and its place button pressed.
    void PickTheBookshelf() {
        ClickButton(B::Building);
        ASSERT_TRUE(FramesUntil([&] { return handler->CurrentSubHandler() != nullptr; }, 120));
        Frames(30);
        auto* list = PanelManager::Instance()->GetPanel<BuildingPanelView>(std::string(PanelNames::Building));
        ASSERT_NE(list, nullptr);
        std::vector<BuildingNameItemView*> entries;
        list->GetGameObject().GetComponentsInChildren(entries);
        BuildingNameItemView* bookshelf = nullptr;
        for (BuildingNameItemView* entry : entries)
            if (entry->GetBuildingName() == BuildingName::Building_Bookshelf) bookshelf = entry;
        ASSERT_NE(bookshelf, nullptr);
        Click(bookshelf->GetGameObject());
        Frames(5);
        ASSERT_NE(list->DecideButton(), nullptr);
        Click(list->DecideButton()->GetGameObject());
        ASSERT_TRUE(FramesUntil([&] {
            BuildingControllerPanelModel* model = WorldOfficePlacement::ModelForCurrentWorld();
            return Current() == GameState::Building && model && model->CurrentBuildingData().Value();
        }, 600));
        Frames(30);
    }
    // The office cursor on the first cell that takes it, and the Build key.
    void PlaceIt() {
        BuildingControllerPanelModel* model = WorldOfficePlacement::ModelForCurrentWorld();
        TileCursorPresenter* cursor = world->GetFieldManager()->GetOfficeTilemapManager()->GetTileCursorPresenter();
        ASSERT_NE(cursor, nullptr);
        const int before = storage->GetMapStorage()->GetOfficeBuildingCount(BuildingName::Building_Bookshelf);
        for (const auto& cell : storage->GetMapStorage()->GetOfficeMap()->GetAllCells()) {
            if (!model->CheckCanBuild(cell, false).CanBuild) continue;
            cursor->Model().UpdateCursorPosition(cell->GridPosition());
            Frames(2);
            PressSubmit();
            Frames(2);
            break;
        }
        ASSERT_GT(storage->GetMapStorage()->GetOfficeBuildingCount(BuildingName::Building_Bookshelf), before);
    }

    WorldController* world = nullptr;
    std::unique_ptr<Running<bool>> run;
};

// Placing the bookshelf brings up the next message while building mode is still on screen; back
// on the main screen it keeps days from passing and the menu blocked, and once it is tapped away
// world time is as the player left it.
TEST_F(TutorialBuildingLessonTest, TheMessageAfterThePlacementHoldsTimeAndTheMenuOnTheMainScreen) {
    for (bool pausedByPlayer : {false, true}) {
        SCOPED_TRACE(pausedByPlayer ? "paused by the player" : "running");
        if (pausedByPlayer) {
            Runner().ResetState();
            Await(PanelManager::Instance()->DestroyPanelAsync(std::string(PanelNames::TutorialGuide), {}));
            Frames(2);
            System().SetTutorialProgress("Tutorial01", 18);
            run = std::make_unique<Running<bool>>(Start(Runner().RunAsync("Tutorial01", {})));
            ASSERT_TRUE(FramesUntil([&] { return Runner().IsWaitingForAction(); }, 120));
            // The play/pause control takes no click while its icons still fade from the last switch.
            ASSERT_TRUE(FramesUntil([&] { return !Menu().TimeStatusControl()->IsAnimating(); }, 120));
            ClickButton(B::TimeStatus);
            Frames(2);
            ASSERT_FALSE(WorldTimeRunning());
        }
        ASSERT_NO_FATAL_FAILURE(PickTheBookshelf());
        ASSERT_NO_FATAL_FAILURE(PlaceIt());
        ASSERT_TRUE(BackOnMain());
        ASSERT_TRUE(FramesUntil([&] { return Runner().IsShowingGuide(); }, 120));
        Frames(30);
        // The menu came back new from building mode; the message and its dimming lie over it, HUD and all.
        platform::GameObject& guidePanel = Runner().GuideView()->GetGameObject();
        platform::GameObject& menuPanel = Menu().GetGameObject();
        ASSERT_EQ(guidePanel.Parent(), menuPanel.Parent());
        EXPECT_GT(guidePanel.SiblingIndex(), menuPanel.SiblingIndex()) << "the main menu's HUD is drawn over the message";
        EXPECT_FALSE(WorldTimeRunning());
        EXPECT_TRUE(handler->Calendar()->IsPaused().Value());
        const int day = Day();
        Frames(60 * 20);  // longer than a day of the calendar
        EXPECT_EQ(Day(), day) << "days passed under the message";
        for (B which : {B::Building, B::Streaming, B::Story, B::Achievement, B::AutoMode})
            EXPECT_FALSE(Live(which)) << static_cast<int>(which);

        // Tapped away, it gives world time back as the player had it, until the next message.
        std::vector<bool> times;
        auto watch = GameStore::Instance()->State->IsWorldTimeRunning().Subscribe([&](bool running) { times.push_back(running); });
        TutorialGuideView& guide = *Runner().GuideView();
        ASSERT_TRUE(FramesUntil([&] { return !guide.IsTypewriting(); }, 1200));
        Frames(6);
        PressSubmit();
        ASSERT_TRUE(FramesUntil([&] { return Runner().CurrentStepIndex() > 19; }, 120));
        Frames(2);
        EXPECT_EQ(std::count(times.begin(), times.end(), true), pausedByPlayer ? 0 : 1);
    }
}

// Building mode left without placing anything rebuilds the menu: the lesson still leaves only the
// building button live on it.
TEST_F(TutorialBuildingLessonTest, CancellingBuildingModeKeepsTheLessonsButtonsOnTheNewMenu) {
    ASSERT_TRUE(Live(B::Building));
    ASSERT_FALSE(Live(B::Streaming));
    ASSERT_NO_FATAL_FAILURE(PickTheBookshelf());
    PressCancel();
    ASSERT_TRUE(BackOnMain());
    Frames(30);
    for (int i = 0; i < 3 && handler->CurrentSubHandler(); ++i) {  // a list that comes back is closed
        PressCancel();
        Frames(30);
    }
    ASSERT_TRUE(Runner().IsWaitingForAction());
    EXPECT_TRUE(Live(B::Building));
    for (B which : {B::Streaming, B::Story, B::Achievement, B::AutoMode}) EXPECT_FALSE(Live(which)) << static_cast<int>(which);
    EXPECT_TRUE(Live(B::SystemMenu));
    // Clicking the stream button does nothing; the building button still opens the list.
    ClickButton(B::Streaming);
    Frames(10);
    EXPECT_EQ(handler->CurrentSubHandler(), nullptr);
    EXPECT_TRUE(WorldTimeRunning());
}

}  // namespace
}  // namespace game::testing
