/*
 * Draws the running game's office with a software renderer, saves each frame as a picture and
 * checks the picture's pixels next to the state of the models. The fixture enters the main screen
 * in the office field; a test then moves the cursor model, lets some frames pass and takes a shot.
 * Drawing does not advance the game, so shots taken in a row show the same moment and differ by
 * what the test changed between them. The checks compare pairs of such frames: without and with
 * the panel, tinted and untinted preview, missing and replaced floor picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "UIParts/EquipmentPanel/EquipmentPanelView.h"
#include "Platform/App/AssetFileResolver.h"
#include "Platform/Assets/AssetCatalog.h"
#include "Platform/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/PngCheck.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UIRenderer.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "World/BuildingControllerPanelModel.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "World/WorldOfficePlacement.h"
#include "TileAssetsPackage/TileSetKey.h"
#include "support/TooLargePictures.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

// The main screen over the game's own office, drawn as a frame is: the world, then the panels.
class MainOfficeScreenshotTest : public MainScreenFixture {
protected:
    // The skip returns before the world is made, and TearDown still runs after it, so `world` and
    // `renderer` may be null there. The data store and the field type are set before Enter, which
    // brings up the main screen on them.
    void SetUp() override {
        MainScreenFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
        platform::Text::SetFontMetrics(nullptr);
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        platform::Text::SetUILanguage("en");
        UseStatics(StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource()));
        Items().AddItemCount(ItemName::Item_Money, 100000);
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        System().SetCurrentFieldType(CameraViewType::Office);
        Enter();
        ASSERT_TRUE(world->IsInitialized());
        // Waits for the handler and for its view, because the tests use both without a null check.
        ASSERT_TRUE(FramesUntil([&] { return handler->EquipmentPanel() && handler->EquipmentPanel()->View(); }));
        Frames(40);
    }
    // The world is cleaned up while the renderer that drew it still exists. The locale belongs to
    // a service shared by the whole process, so it is set back for the tests that follow.
    void TearDown() override {
        if (world) world->Cleanup();
        renderer.reset();
        shots.Close();
        MainScreenFixture::TearDown();
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
    }
    // Draws the world first and the UI over it, then reads the saved file back, so tests compare
    // what was stored. A file that fails to load gives an empty image; callers check for a width
    // of 1600 before they read pixels.
    platform::ImagePixels Take(const std::string& name) {
        renderer->BeginFrame(platform::Color::Black());
        world->Render(*renderer);
        platform::UIRenderer::Draw(*renderer);
        renderer->EndFrame();
        const std::string path = (UIScreenshots::Folder() / name).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return platform::ImageFile::Load(path).value_or(platform::ImagePixels{});
    }
    OfficeTilemapManager& Office() { return *world->GetFieldManager()->GetOfficeTilemapManager(); }
    TileCursorModel& Cursor() { return Office().GetTileCursorPresenter()->Model(); }
    Map& OfficeMap() { return *storage->GetMapStorage()->GetOfficeMap(); }
    // Moves the cursor through its model, not by input, then runs two frames so that what follows
    // the cursor can catch up before a check or a shot.
    void CursorTo(const platform::Vector3Int& cell) {
        Cursor().UpdateCursorPosition(cell);
        Frames(2);
    }
    // The anchor of a placed piece of equipment.
    std::optional<platform::Vector3Int> APlacedPiece() {
        const StaticDataStore& statics = *GameStore::Instance()->Static;
        // A cell with a parent is a further part of a larger piece, so skipping those leaves the
        // anchor. The lookup by name drops buildings that are not equipment. The first match in
        // the map's own order wins, whichever piece that is.
        for (const auto& [position, cell] : OfficeMap().CellsDictionary())
            if (cell && cell->HasBuilding() && cell->CurrentBuilding() && !cell->ParentCell() &&
                statics.EquipmentDataDictionary().Find(cell->CurrentBuilding()->BuildingName()))
                return position;
        return std::nullopt;
    }
    // How far the screen leans to red (or green) over the other two channels.
    static double Lean(const platform::ImagePixels& shot, bool red) {
        double sum = 0;
        Pixels::Each(shot, {0, 0, 1600, 900}, [&](int, int, platform::Color c) {
            // A grey pixel adds 0. One of (0.2, 0.8, 0.2) adds 0.8 - 0.2 = 0.6 to the green lean
            // and 0.2 - 0.5 = -0.3 to the red one.
            sum += red ? c.r - (c.g + c.b) * 0.5 : c.g - (c.r + c.b) * 0.5;
        });
        return sum;
    }
    // The same frame with the preview drawn untinted.
    platform::ImagePixels Untinted(const std::string& name) {
        PreviewTilemapPresenter& preview = *Office().GetPreviewTilemapPresenter();
        // An empty result says neither "fits" nor "does not fit", so no tint is chosen. Setting
        // null after the shot takes this check off again; left in place, it would rob later
        // previews of their colour.
        preview.SetFitCheck([](const std::shared_ptr<Cell>&, const BuildingData&, bool) { return std::optional<bool>{}; });
        platform::ImagePixels shot = Take(name);
        preview.SetFitCheck(nullptr);
        return shot;
    }
    // Close over the cell, so the preview fills much of the screen.
    void LookAt(const platform::Vector3Int& cell) {
        CameraZoomerModel& camera = *world->GetCameraZoomerModel();
        platform::Vector3 at = Office().GetBuildingTilemapView(0).ConvertCellToWorldPosition(cell);
        // Keeps the camera's own depth: the cell gives x and y alone, since its z is a place in
        // the tilemap and not a distance to view from.
        at.z = camera.CurrentCameraPosition().Value().z;
        camera.UpdateWorldPosition(at);
        camera.UpdateSize(2.5f);
        Frames(2);
    }

    UIScreenshots shots;
    std::unique_ptr<platform::SdlRenderer> renderer;
    // Not owned here: the component belongs to its GameObject. It stays null when SetUp skips.
    WorldController* world = nullptr;
};

TEST_F(MainOfficeScreenshotTest, TheEquipmentPanelOverAPlacedPiece) {
    const std::optional<platform::Vector3Int> piece = APlacedPiece();
    ASSERT_TRUE(piece) << "a new game's office holds equipment";
    // Taken before the cursor goes to the piece, as the base for the pixel count at the end.
    const platform::ImagePixels before = Take("main_office_no_panel.png");
    CursorTo(*piece);
    ASSERT_TRUE(handler->EquipmentPanel()->IsShowing());
    const platform::ImagePixels shown = Take("main_office_equipment_panel.png");
    // Over each piece of the new game's office the panel leaves the piece in sight; the desk shot
    // is then taken unlocked and locked.
    const StaticDataStore& statics = *GameStore::Instance()->Static;
    std::optional<platform::Vector3Int> desk;
    for (const auto& [position, cell] : OfficeMap().CellsDictionary()) {
        // Visits each piece once, by its anchor, and passes over bare cells and buildings that are
        // not equipment.
        if (!cell || !cell->HasBuilding() || !cell->CurrentBuilding() || cell->ParentCell() ||
            !statics.EquipmentDataDictionary().Find(cell->CurrentBuilding()->BuildingName()))
            continue;
        if (cell->CurrentBuilding()->BuildingName() == BuildingName::Building_SimpleDesk) desk = position;
        CursorTo(position);
        ASSERT_TRUE(handler->EquipmentPanel()->IsShowing());
        // Brings the layout up to date, so the rectangle read next is that of the panel for this
        // cell.
        platform::Canvas::ForceUpdateCanvases();
        const platform::RectF panel = platform::UIFactory::Rect(handler->EquipmentPanel()->View()->GetGameObject()).ScreenRect();
        const platform::Vector2 at =
            world->MainCamera().WorldToScreenPoint(Office().GetBuildingTilemapView(0).ConvertCellToWorldPosition(position));
        // Tests one point, the cell's position on the screen, and not the whole outline of the
        // piece.
        EXPECT_FALSE(panel.Contains(at.x, at.y)) << "the panel hides the piece it describes at " << at.x << ", " << at.y;
    }
    ASSERT_TRUE(desk) << "a new game's office has its simple desk";
    CursorTo(*desk);
    Take("main_office_equipment_panel_desk.png");
    handler->EquipmentPanel()->ToggleLock();
    Frames(2);
    Take("main_office_equipment_panel_locked.png");
    ASSERT_EQ(shown.width, 1600);
    ASSERT_EQ(before.width, 1600);
    int changed = 0;
    Pixels::Each(shown, {0, 0, 1600, 900}, [&](int x, int y, platform::Color c) {
        // A pixel counts as changed when it differs by more than the 0.05 tolerance. The 20000
        // asked for is about 1.4% of the 1,440,000 pixels, so slight differences in shade do not
        // pass for a panel.
        changed += Pixels::Near(c, before.At(x, y), 0.05f) ? 0 : 1;
    });
    EXPECT_GT(changed, 20000) << "the panel is drawn";
}

TEST_F(MainOfficeScreenshotTest, BuildingModePreviewsThatFitAndThatDoNot) {
    // A piece the office may take one more of, a floor cell it fits on and a placed piece it would cover.
    WorldOfficePlacement office;
    // The same kind of rules object answers how many more of a piece may be placed and whether it
    // fits a cell, so the test needs no fixed piece or position.
    BuildingControllerPanelModel rules(&office);
    const StaticDataStore& statics = *GameStore::Instance()->Static;
    std::optional<BuildingData> piece;
    std::optional<platform::Vector3Int> fits;
    for (const auto& [name, limit] : statics.EquipmentMaxCountDataDictionary()) {
        const BuildingData* row = statics.BuildingDataDictionary().Find(name);
        if (!row || rules.GetRemainedCount(name) <= 0) continue;
        for (const auto& [position, cell] : OfficeMap().CellsDictionary())
            if (cell && rules.CheckCanBuild(cell, *row, false).CanBuild) {
                fits = position;
                break;
            }
        // The inner break leaves just the loop over cells; this check ends the search over pieces
        // too, so `piece` and `fits` belong together.
        if (fits) {
            piece = *row;
            break;
        }
    }
    ASSERT_TRUE(piece && fits) << "some equipment fits the new game's office";
    const std::optional<platform::Vector3Int> blocked = APlacedPiece();
    ASSERT_TRUE(blocked);

    BuildingPreviewSource& source = *world->BuildingControllerPanelModel();
    // The piece and the cursor are in place before building mode starts, so the preview has
    // something to show and a cell to show it on.
    source.CurrentBuildingData.SetValue(*piece);
    CursorTo(*fits);
    GameStore::Instance()->State->SetBuildingMode(BuildingMode::Building);
    Frames(2);
    const platform::Tilemap& layer = Office().GetPreviewTilemapView(0).Tilemap();
    ASSERT_TRUE(layer.HasTile(*fits));
    EXPECT_EQ(layer.GetColor(*fits), PreviewTilemapView::FitsColor);
    LookAt(*fits);
    const platform::ImagePixels fitting = Take("building_preview_fits.png");
    const platform::ImagePixels plainFit = Untinted("building_preview_fits_untinted.png");
    ASSERT_EQ(fitting.width, 1600);
    // Both frames share camera, cursor and scene, so the office's own colours cancel out and the
    // tint remains. A margin of 500 is reached, for example, by 1000 pixels that each lean 0.5
    // further to green.
    EXPECT_GT(Lean(fitting, false), Lean(plainFit, false) + 500) << "a preview that fits leans green";

    // Piece and mode stay as they were; moving onto an occupied cell is enough to turn the preview
    // from one colour to the other.
    CursorTo(*blocked);
    ASSERT_TRUE(layer.HasTile(*blocked));
    EXPECT_EQ(layer.GetColor(*blocked), PreviewTilemapView::BlockedColor);
    LookAt(*blocked);
    const platform::ImagePixels refused = Take("building_preview_blocked.png");
    const platform::ImagePixels plainRefused = Untinted("building_preview_blocked_untinted.png");
    ASSERT_EQ(refused.width, 1600);
    EXPECT_GT(Lean(refused, true), Lean(plainRefused, true) + 500) << "a preview that does not fit shows red";
}

// Floor pictures too large to decode, as a damaged one is: the office draws each floor tile as it
// draws a missing one, says so once, and never hands the file to the decoder. One claims a size
// the renderer cannot hold in one texture, one a size it could but more than the decode budget
// allows, and one is a whole valid picture past the budget that would decode.
TEST_F(MainOfficeScreenshotTest, AFloorPictureTooLargeToDecodeIsDrawnAsAMissingOneAndToldOnce) {
    const std::string address(TileSetKey::Office_Floor);
    const std::filesystem::path folder = UIScreenshots::Folder() / "too_large";
    std::filesystem::create_directories(folder);
    const auto catalog = std::make_shared<const platform::AssetCatalog>(platform::AssetCatalog::LoadFile(RUVI_ASSET_CATALOG));
    const std::optional<std::string> shipped = platform::AssetFileResolver::ResolveInCatalog(*catalog, RUVI_ASSET_ROOT, address);
    ASSERT_TRUE(shipped);
    std::vector<std::string> decoded;
    // Notes each path handed to the decoder, which lets the test tell a picture refused beforehand
    // from one that was decoded and failed.
    platform::ImageFile::SetDecodeObserver([&](const std::string& path) { decoded.push_back(path); });
    // The frame drawn by a fresh renderer (the game started anew) with the floor read from `file`.
    const auto frameWith = [&](std::optional<std::string> file, const std::string& name) {
        // Replaces the floor's address alone; other addresses resolve through the catalog as
        // usual. An empty `file` stands for a missing picture. The captures are copies because the
        // resolver stays set after this call returns.
        platform::AssetFileResolver::Set([catalog, address, file](const std::string& at) -> std::optional<std::string> {
            if (at == address) return file;
            return platform::AssetFileResolver::ResolveInCatalog(*catalog, RUVI_ASSET_ROOT, at);
        });
        auto fresh = platform::SdlRenderer::CreateSoftware(1600, 900);
        // Draws the scene three times, so a message given on each draw would show up more than
        // once.
        for (int i = 0; i < 3; ++i) {
            fresh->BeginFrame(platform::Color::Black());
            world->Render(*fresh);
            platform::UIRenderer::Draw(*fresh);
            fresh->EndFrame();
        }
        const std::string path = (folder / name).string();
        EXPECT_TRUE(fresh->SaveScreenshot(path));
        return platform::ImageFile::Load(path).value_or(platform::ImagePixels{});
    };
    const platform::ImagePixels missing = frameWith(std::nullopt, "office_floor_missing.png");
    ASSERT_EQ(missing.width, 1600);
    // Proves that the floor is in view and changes the picture. Without this, a frame equal to the
    // missing one would say nothing about the floor.
    EXPECT_NE(frameWith(shipped, "office_floor_shipped.png").rgba, missing.rgba) << "the shipped floor draws as itself";

    ExpectTooLargePicturesDrawAsMissing(folder, "Office_Floor_", "office_floor_", 20000, frameWith, missing, decoded);
    // Both hooks are set for the whole process, and the observer writes to the local `decoded` by
    // reference, so they are taken off before the test ends.
    platform::ImageFile::SetDecodeObserver(nullptr);
    platform::AssetFileResolver::Set(nullptr);
}

}  // namespace
}  // namespace game::testing
