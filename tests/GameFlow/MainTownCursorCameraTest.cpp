#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainScreenWorldFixture.h"

#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/World/Tilemap.h"
#include "Tilemap/TileCursorPresenter.h"
#include "Tilemap/WorldTilemapManager.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"
#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "World/WorldTestSupport.h"
#include "Platform/Async/Forget.h"
#include "Wander/SoliloquyCanvasManager.h"

namespace game::testing {
namespace {

// The small town grown to 30 by 30 cells of grass, much more than one view shows.
class MainTownCursorCameraTest : public MainScreenWorldFixture {
protected:
    void TearDown() override {
        // The manager is reached through a static instance, so a tutorial left running by one test
        // would otherwise carry over into the next.
        TutorialManager::ResetForTesting();
        MainScreenWorldFixture::TearDown();
    }
    void PrepareData() override {
        // Cells the small town already defines keep their terrain and building; only the gaps get
        // grass, so no position is added twice.
        auto has = [&](int x, int y) {
            for (const CellInfoData& c : data.WorldCells)
                if (c.Position.x == x && c.Position.y == y) return true;
            return false;
        };
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 30; ++y) {
                if (has(x, y)) continue;
                CellInfoData cell;
                cell.Position = {x, y, 0};
                cell.TerrainName = TerrainName::Area01_Grass;
                data.WorldCells.push_back(cell);
            }
    }
    platform::Vector3Int CursorCell() {
        return world->GetFieldManager()->GetWorldTilemapManager()->GetTileCursorPresenter()->Model().CursorPosition().Value();
    }
    // The HUD's cards and its menu bar, as drawn on the screen.
    std::vector<std::pair<std::string, platform::RectF>> Hud() {
        // The rectangles are read straight afterwards, so pending layout has to be applied first.
        platform::Canvas::ForceUpdateCanvases();
        std::vector<std::pair<std::string, platform::RectF>> rects;
        for (const char* name : {"BaseStatus", "RuviCamera", "Calendar", "StreamingPower", "MenuButtons"})
            if (platform::GameObject* card = Menu().GetGameObject().FindChild(name))
                rects.emplace_back(name, platform::UIFactory::Rect(*card).ScreenRect());
        return rects;
    }
};

// A player steering the town's cursor by keys alone always sees it: the camera follows it and
// never leaves it under the HUD.
TEST_F(MainTownCursorCameraTest, TheCameraKeepsTheKeyboardsCursorOnScreenAndClearOfTheHud) {
    Enter();
    ASSERT_EQ(world->GetFieldManager()->CurrentFieldType().Value(), CameraViewType::World);
    // Measured once and reused for every press, which relies on the cards staying where they are.
    const auto hud = Hud();
    ASSERT_EQ(hud.size(), 5u);
    const platform::Camera2D& camera = world->MainCamera();
    const platform::SizeI screen = camera.ViewportSize();
    int moves = 0;
    // Five legs of 15 presses make 75 in all, enough to run the cursor a long way in each
    // direction.
    for (const char* key : {"upArrow", "leftArrow", "downArrow", "rightArrow", "upArrow"}) {
        for (int press = 0; press < 15; ++press) {
            const platform::Vector3Int before = CursorCell();
            keyboard->QueueKey(key, true);
            Frames(9);
            keyboard->QueueKey(key, false);
            Frames(12);
            const platform::Vector3Int cell = CursorCell();
            // Counts presses that changed the cell, not cells crossed.
            moves += cell != before;
            const platform::Vector2 at = camera.WorldToScreenPoint(platform::Tilemap::GetCellCenterWorld(cell));
            SCOPED_TRACE(std::string(key) + " press " + std::to_string(press) + " at " + std::to_string(at.x) + "," +
                         std::to_string(at.y));
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(screen.width) &&
                        at.y <= static_cast<float>(screen.height));
            for (const auto& [name, rect] : hud) EXPECT_FALSE(rect.Contains(at.x, at.y)) << "under " << name;
        }
    }
    // A cursor that ignored the keys could stay in view and pass every check above. Of the 75
    // presses, up to 34 may change nothing, as at the map's edge.
    EXPECT_GT(moves, 40) << "the keys moved the cursor";
}

// What follows the map (a resident's speech bubble) does not hide the cursor from the camera: only
// the HUD's cards and the panels shown do, so a step under a bubble in the middle of the view
// leaves the camera where it is.
TEST_F(MainTownCursorCameraTest, AResidentsBubbleOverTheCursorDoesNotMoveTheCamera) {
    Enter();
    const platform::Camera2D& camera = world->MainCamera();
    auto* bubbles = platform::GameObject::Create("SoliloquyCanvasManager")->AddComponent<SoliloquyCanvasManager>();
    bubbles->SetCamera(&camera);
    bubbles->_displayDuration = 60.0f;
    Await(bubbles->InitializeAsync());
    // The cell the next step up reaches, and a resident whose bubble is drawn over it.
    const platform::Vector3Int start = CursorCell();
    const platform::Vector3Int next{start.x + 1, start.y, 0};
    const platform::Vector2 nextOnScreen = camera.WorldToScreenPoint(platform::Tilemap::GetCellCenterWorld(next));
    platform::GameObject* resident = platform::GameObject::Create("Resident");
    resident->GetTransform().localPosition = platform::Tilemap::GetCellCenterWorld(next);
    platform::Forget(bubbles->ShowSoliloquyAsync(resident, "Line", "What a lovely day for a stream!"));
    Frames(30);
    ASSERT_EQ(bubbles->ActiveBubbles().size(), 1u);
    platform::GameObject& bubble = *bubbles->ActiveBubbles()[0].BubbleTransform();
    platform::Canvas::ForceUpdateCanvases();
    platform::RectF drawn = platform::UIFactory::Rect(bubble).ScreenRect();
    const float unitsPerPixel = 2.0f * camera.orthographicSize / static_cast<float>(camera.ViewportSize().height);
    // Moved so the bubble's middle lies on that cell (screen y grows downwards, world y upwards).
    resident->GetTransform().localPosition.x += (nextOnScreen.x - (drawn.x + drawn.width / 2)) * unitsPerPixel;
    resident->GetTransform().localPosition.y -= (nextOnScreen.y - (drawn.y + drawn.height / 2)) * unitsPerPixel;
    Frames(3);
    platform::Canvas::ForceUpdateCanvases();
    drawn = platform::UIFactory::Rect(bubble).ScreenRect();
    ASSERT_TRUE(drawn.Contains(nextOnScreen.x, nextOnScreen.y)) << "the bubble is drawn over the next cell";

    const platform::Vector3 before = camera.position;
    keyboard->QueueKey("upArrow", true);
    Frames(5);
    keyboard->QueueKey("upArrow", false);
    Frames(5);
    EXPECT_EQ(CursorCell(), next);
    EXPECT_FLOAT_EQ(camera.position.x, before.x);
    EXPECT_FLOAT_EQ(camera.position.y, before.y);
}

// A new game's first tutorial message holds the town's cursor still under it, against the arrows
// and the mouse alike, while the camera stays free; once the messages hand over to the player both
// move it again.
TEST_F(MainTownCursorCameraTest, TheFirstTutorialMessageHoldsTheCursorUntilItCloses) {
    platform::Mouse& mouse = platform::InputSystem::Instance().AddDevice<platform::Mouse>();
    Enter();
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    TutorialManager& runner = *TutorialManager::Instance();
    ASSERT_TRUE(runner.ShouldStartTutorial("Tutorial01"));
    // Started without waiting for it to end: the frames stepped below carry it forward, and the
    // handle is kept to check that it finishes.
    auto run = Start(runner.RunAsync("Tutorial01", {}));
    ASSERT_TRUE(FramesUntil([&] { return runner.IsShowingGuide(); }, 120));
    ASSERT_EQ(runner.CurrentStepIndex(), 0);
    const platform::Camera2D& camera = world->MainCamera();
    const auto arrow = [&](const char* key) {
        keyboard->QueueKey(key, true);
        Frames(9);
        keyboard->QueueKey(key, false);
        Frames(12);
    };
    // A resting mouse sends nothing: it comes onto the cell from a pixel aside.
    const auto pointAt = [&](const platform::Vector3Int& cell) {
        // Worked out anew on each call, since the camera can move between calls and an older
        // screen point would then lie over another cell.
        const platform::Vector2 at = camera.WorldToScreenPoint(platform::Tilemap::GetCellCenterWorld(cell));
        pointer.pointerPosition = at;
        mouse.QueueMotion({at.x - 1, at.y}, {-1, 0});
        Frame();
        mouse.QueueMotion(at, {1, 0});
        Frames(4);
    };
    const platform::Vector3Int held = CursorCell();
    arrow("upArrow");
    arrow("leftArrow");
    EXPECT_EQ(CursorCell(), held) << "the arrows leave the cursor under the message";
    // One cell off on both axes, so from 5,5 the mouse points at 4,6 and a cursor that followed it
    // would show.
    pointAt({held.x - 1, held.y + 1, 0});
    EXPECT_EQ(CursorCell(), held) << "so does the mouse";
    EXPECT_TRUE(PanelManager::Instance()->IsCameraControlAllowed()) << "the camera stays free to look around";
    EXPECT_TRUE(runner.IsShowingGuide());

    // Tapped through, the messages hand over to the player.
    TutorialGuideView& guide = *runner.GuideView();
    // At most 12 taps, each after the text has finished typing. A wait that times out isn't
    // checked here; the assertion after the loop catches messages that never hand over.
    for (int i = 0; i < 12 && !runner.IsWaitingForAction(); ++i) {
        FramesUntil([&] { return !guide.IsTypewriting(); }, 900);
        Frames(6);
        PressSubmit();
        Frames(4);
    }
    ASSERT_TRUE(FramesUntil([&] { return runner.IsWaitingForAction() && !runner.IsShowingGuide(); }, 120));
    const platform::Vector3Int before = CursorCell();
    arrow("upArrow");
    EXPECT_NE(CursorCell(), before) << "the arrows move the cursor again";
    // Taken from where the arrow left the cursor, so the target differs from the current cell and
    // reaching it proves the mouse moved it.
    const platform::Vector3Int target{CursorCell().x - 1, CursorCell().y + 1, 0};
    pointAt(target);
    EXPECT_EQ(CursorCell(), target) << "and so does the mouse";
    // The tutorial is still waiting for the player's action, so it is reset rather than played
    // out, and two frames let its task end.
    runner.ResetState();
    Frames(2);
    EXPECT_TRUE(run.Done());
}

}  // namespace
}  // namespace game::testing
