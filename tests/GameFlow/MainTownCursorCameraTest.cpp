#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainScreenWorldFixture.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/World/Tilemap.h"
#include "Tilemap/TileCursorPresenter.h"
#include "Tilemap/WorldTilemapManager.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "World/WorldTestSupport.h"

namespace game::testing {
namespace {

// The small town grown to 30 by 30 cells of grass, much more than one view shows.
class MainTownCursorCameraTest : public MainScreenWorldFixture {
protected:
    void PrepareData() override {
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
    const auto hud = Hud();
    ASSERT_EQ(hud.size(), 5u);
    const platform::Camera2D& camera = world->MainCamera();
    const platform::SizeI screen = camera.ViewportSize();
    int moves = 0;
    for (const char* key : {"upArrow", "leftArrow", "downArrow", "rightArrow", "upArrow"}) {
        for (int press = 0; press < 15; ++press) {
            const platform::Vector3Int before = CursorCell();
            keyboard->QueueKey(key, true);
            Frames(9);
            keyboard->QueueKey(key, false);
            Frames(12);
            const platform::Vector3Int cell = CursorCell();
            moves += cell != before;
            const platform::Vector2 at = camera.WorldToScreenPoint(platform::Tilemap::GetCellCenterWorld(cell));
            SCOPED_TRACE(std::string(key) + " press " + std::to_string(press) + " at " + std::to_string(at.x) + "," +
                         std::to_string(at.y));
            EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(screen.width) &&
                        at.y <= static_cast<float>(screen.height));
            for (const auto& [name, rect] : hud) EXPECT_FALSE(rect.Contains(at.x, at.y)) << "under " << name;
        }
    }
    EXPECT_GT(moves, 40) << "the keys moved the cursor";
}

}  // namespace
}  // namespace game::testing
