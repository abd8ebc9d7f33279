/*
 * Draws Ruvi in the shipped office and town with the software renderer and checks her figure by
 * counting pixels and by the order of the draw list. The fixture builds the stores, starts a new
 * game, then builds the world with her character manager and figure in it; the manager's view
 * holds her place, facing and visibility, and the figure's sprite shows them after a frame has
 * ticked. Tests therefore change something, tick, and only then take a picture. Most comparisons
 * set a shot with her against the same shot without her. The pictures are saved as PNG files and
 * read back for the counts.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Ruvi/RuviFigure.h"
#include "Ruvi/RuviRenderCamera.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "Wander/CharacterSheet.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/MainMenuPanel/MainMenuPanelTemplate.h"
#include "UIParts/MainMenuPanel/RuviCameraView.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "support/Game/GameTestFixture.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using platform::RectF;

// Her hair and hoodie: the pinks no furniture of the starting office wears.
bool IsHerPink(platform::Color c) { return c.r > 0.8f && c.b > 0.5f && c.g < 0.7f && c.r - c.g > 0.2f; }

// Counts the pixels of the region that differ between two pictures taken with the same camera.
// Deviations of up to 4 steps of an 8-bit channel pass as equal, so slight rounding does not count
// as a change.
int Difference(const platform::ImagePixels& a, const platform::ImagePixels& b, const RectF& region) {
    int differing = 0;
    Pixels::Each(a, region, [&](int x, int y, platform::Color c) {
        if (!Pixels::Near(c, b.At(x, y), 4.0f / 255.0f)) ++differing;
    });
    return differing;
}

// The office of a new game with the shipped data and art, her walk and figure on it, seen close
// up by the main camera and drawn by the software renderer.
class RuviFigureScreenshotTest : public GameTestFixture {
protected:
    // The order matters: the stores go in before the new game fills them, her state is reset
    // before the world is built, and her manager and figure are added before the world
    // initializes. Without a software renderer the test is skipped before any of this.
    void SetUp() override {
        GameTestFixture::SetUp();
        if (!_shots.Open()) GTEST_SKIP() << "no software renderer";
        _renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
        ASSERT_TRUE(_renderer);
        std::filesystem::create_directories(Folder());
        std::shared_ptr<StaticDataStore> data = StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource());
        // Real static data with empty save and state stores, so the office is the one a new game
        // starts with.
        GameStore::Instance()->SetStoresForTesting(data, std::make_shared<SaveDataStore>(), std::make_shared<StateStore>());
        StartNewGame();
        GameStore::Instance()->State->Initialize();
        // She walks on world time; with it stopped she would never reach her desk or leave the
        // office.
        State().SetIsWorldTimeRunning(true);
        Ruvi().ResetState();
        Ruvi().ReinitializeSubscriptions();
        _world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        RuviCharacterManager::AddToWorld(*_world);
        RuviFigure::AddToWorld(*_world);
        Run(_world->InitializeAsync());
        // The figure's render layer depends on the field shown, so the tests start from the office
        // view.
        FieldManager::ExistingInstance()->SwitchFieldImmediate(CameraViewType::Office);
        ASSERT_NE(RuviCharacterManager::InWorld(), nullptr);
        ASSERT_NE(RuviFigure::InWorld(), nullptr);
    }
    // Runs after a skipped SetUp as well, when there is no world yet, hence the check. The world
    // is cleaned up while the renderer still exists.
    void TearDown() override {
        if (_world) _world->Cleanup();
        _renderer.reset();
        _shots.Close();
        GameTestFixture::TearDown();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) platform::FrameLoop::Instance().Tick(1.0f / 60.0f);
    }
    RuviCharacterView& View() { return RuviCharacterManager::InWorld()->View(); }
    platform::SpriteRenderer& Sprite() { return *RuviFigure::InWorld()->Sprite(); }

    // The main camera close over her.
    void FrameHer() {
        // Aims half a unit above her feet, so that her body and not the floor fills the close
        // view.
        const platform::Vector3 feet = RuviFigure::InWorld()->GetGameObject().WorldPosition();
        CameraZoomerModel& camera = *_world->GetCameraZoomerModel();
        camera.UpdateSize(2.2f);
        camera.UpdateWorldPosition({feet.x, feet.y + 0.5f, 0.0f});
        // One tick lets the world's camera take over the size and position set on the model.
        Frames(1);
    }
    // Her frame on the screen, a little larger.
    RectF HerRect() {
        platform::Camera2D& camera = _world->MainCamera();
        // Same size as the renderer's picture, so screen points can be used directly as pixel
        // positions in the shots.
        camera.SetScreenSize({1600, 900});
        const platform::Vector3 pivot = RuviFigure::InWorld()->GetGameObject().WorldPosition();
        const platform::Vector2 foot = camera.WorldToScreenPoint(pivot);
        const float ppu = camera.PixelsPerUnit();
        const float w = Sprite().size.x * ppu, h = Sprite().size.y * ppu;
        // The sprite stands on its pivot, centred across it, and screen y grows downwards. With
        // the foot at (800, 600) and a 100 x 200 px sprite, the result starts at (742, 392) and
        // measures 116 x 216, a margin of 8 px on each side.
        return {foot.x - w * 0.5f - 8.0f, foot.y - h - 8.0f, w + 16.0f, h + 16.0f};
    }

    // Draws one frame and returns it as read back from the saved file, or an empty picture if
    // loading fails. The UI comes last, over the world, and her own camera is rendered before it
    // when asked for, so the UI can show that camera's picture.
    platform::ImagePixels Take(const std::string& name, bool withCamera = false) {
        _renderer->BeginFrame({0.55f, 0.74f, 0.88f, 1.0f});
        _world->Render(*_renderer);
        if (withCamera) {
            EXPECT_TRUE(RuviRenderCamera::RenderCurrent(*_renderer));
        }
        platform::UIRenderer::Draw(*_renderer);
        _renderer->EndFrame();
        const std::string path = (Folder() / name).string();
        EXPECT_TRUE(_renderer->SaveScreenshot(path));
        return platform::ImageFile::Load(path).value_or(platform::ImagePixels{});
    }
    static std::filesystem::path Folder() { return std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "ruvi"; }

    // Sends her to the office's first piece of the given pose and waits until she sits in it.
    void UseEquipment(EquipmentCharaAnimation pose) {
        const StaticDataStore* data = StoreAccess::Static();
        const Map& office = *_storage->GetMapStorage()->GetOfficeMap();
        for (const auto& cell : office.GetAllCells()) {
            // Only a parent cell that owns its building counts, which passes over the other cells
            // of a larger piece.
            if (!cell || !cell->IsParentCell() || !cell->OwnBuilding()) continue;
            const Building& building = *cell->OwnBuilding();
            const EquipmentData* equipment = data->EquipmentDataDictionary().Find(building.BuildingName());
            if (!equipment || equipment->CharaAnimation != pose) continue;
            const auto points = BuildingHelper::GetInteractionPoints(*equipment, data->TileSetSO().get(),
                                                                     building.BuildingDirection());
            // The long duration of 600 keeps her at the equipment while the pictures are taken.
            // Without interaction points she is sent there with none.
            Ruvi().StartEquipmentAction(building.BuildingName(), cell->GridPosition(), 600.0f, pose,
                                        building.BuildingDirection(),
                                        points.empty() ? std::nullopt : std::optional(points.front()));
            // Gives her up to 3000 frames, 50 s, to walk there; the loop ends as soon as her view
            // takes the pose.
            for (int i = 0; i < 3000 && View().EquipmentAnimation() != pose; ++i) Frames(1);
            ASSERT_EQ(View().EquipmentAnimation(), pose) << "she never reached the equipment";
            // The figure needs one more tick to show the pose the view has just taken.
            Frames(1);
            return;
        }
        FAIL() << "the office has no equipment of that pose";
    }

    // Her figure shows in every facing, over what she uses; each facing is a picture of its own.
    void ShootEachFacing(const std::string& what) {
        std::map<UnitDirection, platform::ImagePixels> shots;
        FrameHer();
        // Measured once, before hiding and turning her, so all the pictures are compared over the
        // same region.
        const RectF her = HerRect();
        // The picture without her is the baseline: what still looks pink in it is not hers, and
        // what differs from it later is.
        View().SetVisible(false);
        Frames(1);
        const auto without = Take(what + "_Without.png");
        View().SetVisible(true);
        for (UnitDirection facing :
             {UnitDirection::BottomLeft, UnitDirection::BottomRight, UnitDirection::TopLeft, UnitDirection::TopRight}) {
            // The facing is set on the view and reaches the drawn sprite with the next tick.
            View().SetDirection(facing);
            Frames(1);
            const std::string name = what + "_" + std::string(EnumUtility::ToIdentifier(facing)) + ".png";
            shots[facing] = Take(name);
            // Drawn over the furniture: most of her frame's pink shows, none of it without her.
            EXPECT_GT(Pixels::Count(shots[facing], her, IsHerPink), 400) << name;
            EXPECT_LT(Pixels::Count(without, her, IsHerPink), 40) << name;
            EXPECT_GT(Difference(shots[facing], without, her), 800) << name;
        }
        // Only opposite facings are compared, front against back; two facings on the same side are
        // not checked against each other.
        EXPECT_GT(Difference(shots[UnitDirection::BottomLeft], shots[UnitDirection::TopRight], her), 200);
        EXPECT_GT(Difference(shots[UnitDirection::BottomRight], shots[UnitDirection::TopLeft], her), 200);
    }

    UIScreenshots _shots;
    std::unique_ptr<platform::SdlRenderer> _renderer;
    WorldController* _world = nullptr;
};

TEST_F(RuviFigureScreenshotTest, SheWorksAtHerDeskInEachFacing) {
    UseEquipment(EquipmentCharaAnimation::Desk);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // Working_3 gives 0, Sleep_0 gives npos.
    EXPECT_EQ(RuviFigure::InWorld()->Column().rfind("Working_", 0), 0u) << RuviFigure::InWorld()->Column();
    ShootEachFacing("Office_Desk");
}

TEST_F(RuviFigureScreenshotTest, SheSleepsInHerBedInEachFacing) {
    // She is put to bed the way a loaded save would do it: state and remaining days are written
    // first, then restored together. With two days left, the rest is not over while the pictures
    // are taken.
    System().SetRuviActionState(static_cast<int>(RuviActionState::Resting));
    System().SetRuviRestingDaysRemaining(2);
    Ruvi().RestoreStateFromStorage();
    Frames(2);
    ASSERT_EQ(Ruvi().CurrentState().Value(), RuviActionState::Resting);
    EXPECT_EQ(RuviFigure::InWorld()->Column(), "Sleep_0");
    // In the bed at its interaction point, over the bedding's layer, facing the way it lies.
    const auto bed = RuviCharacterManager::FindBeddingPosition();
    ASSERT_TRUE(bed.has_value());
    const Building& bedding = *_storage->GetMapStorage()->GetOfficeMap()->GetCell(*bed)->OwnBuilding();
    const StaticDataStore* data = StoreAccess::Static();
    const auto points = BuildingHelper::GetInteractionPoints(
        *data->EquipmentDataDictionary().Find(bedding.BuildingName()), data->TileSetSO().get(), bedding.BuildingDirection());
    ASSERT_FALSE(points.empty());
    // The expected place is the bed's cell in world space plus the offset of its first interaction
    // point, for the direction the bed lies in.
    const platform::Vector3 spot = platform::Tilemap::CellToWorld(*bed) + points.front().PositionOffset;
    EXPECT_FLOAT_EQ(View().Position().x, spot.x);
    EXPECT_FLOAT_EQ(View().Position().y, spot.y);
    // The bed pose uses a fixed sorting order of 20 instead of depending on her place among the
    // furniture.
    EXPECT_EQ(View().SortingOrder(), 20);
    EXPECT_NE(RuviCharacterManager::InWorld()->CurrentCell(), *bed) << "the bed is no cell to stand on";
    ShootEachFacing("Office_Bed");
}

TEST_F(RuviFigureScreenshotTest, SheIsDrawnAfterFurnitureBehindHerAndBeforeFurnitureInFrontOfHer) {
    using Cell3 = platform::Vector3Int;
    State().SetIsWorldTimeRunning(false);  // she stays where she is put
    const Map& office = *_storage->GetMapStorage()->GetOfficeMap();
    // Cells outside the map have no entry and count as free.
    const auto occupied = [&](Cell3 c) {
        const auto cell = office.GetCell(c);
        return cell && cell->HasBuilding();
    };
    // Where her sprite and a piece's tile come in the frame's draw list, her standing on `at`.
    const auto order = [&](Cell3 at, Cell3 piece, const std::string& shot) {
        // Moves her, ticks and frames her before the list is built, so that the list describes the
        // same moment as the saved picture.
        RuviCharacterManager::InWorld()->MoveToOfficePosition(at);
        Frames(1);
        FrameHer();
        Take(shot);
        std::vector<platform::WorldDrawItem> items;
        // The list is in drawing order, so a higher index is drawn later and covers what came
        // before. Image sizes come from the renderer through the callback.
        _world->BuildDrawList([this](const std::string& address) { return _renderer->ImageSize(address); }, items);
        // Stays -1 when the item is not found, which the checks below report.
        int her = -1, tile = -1;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const platform::WorldDrawItem& item = items[static_cast<std::size_t>(i)];
            // Her item is known by the address of her sprite's own string, not by its text, so
            // another sprite with the same image is not taken for her.
            if (!item.isTile && item.image == &Sprite().sprite) her = i;
            // Only a tile on her sorting order counts: a piece on another layer would be ordered
            // by the layer, and her position would prove nothing.
            if (item.isTile && item.sortingOrder == Sprite().sortingOrder && item.cell == piece) tile = i;
        }
        EXPECT_GE(her, 0) << shot;
        EXPECT_GE(tile, 0) << shot << ": the furniture shares her layer";
        return std::pair{her, tile};
    };
    bool front = false, behind = false;
    for (const auto& cell : office.GetAllCells()) {
        const Cell3 c = cell->GridPosition();
        // She can only be placed on a cell she could really stand on.
        if (!RuviCharacterManager::IsWalkableInOffice(&office, c)) continue;
        // Lower x or y is nearer to the viewer. With her on (4, 4), pieces at (3, 4) and (4, 3)
        // are in front of her, those at (5, 4) and (4, 5) behind.
        for (const Cell3 d : {Cell3{1, 0, 0}, Cell3{0, 1, 0}}) {
            // Only the first piece found for each side is checked, which keeps it to one picture
            // per side.
            if (!front && occupied(c - d)) {
                front = true;
                const auto [her, tile] = order(c, c - d, "Office_BeforeFurniture.png");
                EXPECT_LT(her, tile) << "the piece in front of her is drawn over her";
            }
            if (!behind && occupied(c + d)) {
                behind = true;
                const auto [her, tile] = order(c, c + d, "Office_BehindFurniture.png");
                EXPECT_GT(her, tile) << "she is drawn over the piece behind her";
            }
        }
    }
    // Without this the test would pass unseen if the loop found no suitable cell.
    EXPECT_TRUE(front && behind) << "the starting office has furniture to stand behind and in front of";
}

TEST_F(RuviFigureScreenshotTest, OnHerWayThroughTheTownSheWalksAtTheResidentsSize) {
    // Any building of the town other than her office is somewhere to walk to.
    const auto office = RuviCharacterManager::FindWorldOfficePosition();
    std::optional<BuildingName> target;
    for (const auto& cell : _storage->GetMapStorage()->GetMap()->GetAllCells()) {
        // The world cell of her office is left out, since going there would not take her anywhere.
        if (!cell || !cell->IsParentCell() || !cell->OwnBuilding() || cell->GridPosition() == office) continue;
        target = cell->OwnBuilding()->BuildingName();
        break;
    }
    ASSERT_TRUE(target);
    RuviCharacterManager::InWorld()->MoveToCommission(*target);
    // She first has to cross the office to its exit; the loop stops once her view is in the town,
    // or after 3000 frames.
    for (int i = 0; i < 3000 && View().IsInOffice(); ++i) Frames(1);
    ASSERT_FALSE(View().IsInOffice()) << "she never left the office";
    // Another two thirds of a second, so she is under way in the town when the picture is taken.
    Frames(40);
    // Until the town is the field shown, she would be on the hidden layer while out there.
    FieldManager::ExistingInstance()->SwitchFieldImmediate(CameraViewType::World);
    Frames(1);
    EXPECT_EQ(Sprite().renderLayer, RuviFigure::c_visibleLayer);
    // The residents are drawn at their sheet's own size; so is she among them.
    EXPECT_FLOAT_EQ(Sprite().size.x, CharacterSheet::Shared()->WorldSize().x);
    EXPECT_FLOAT_EQ(Sprite().size.y, CharacterSheet::Shared()->WorldSize().y);
    FrameHer();
    // Taken while she is drawn; both pictures below are measured over this region, with no camera
    // move in between.
    const RectF her = HerRect();
    const auto walking = Take("Town_Walking.png");
    View().SetVisible(false);
    Frames(1);
    const auto without = Take("Town_Walking_Without.png");
    EXPECT_GT(Difference(walking, without, her), 400);
    // The office shown instead: she is out in the town, so not drawn there.
    View().SetVisible(true);
    // She has been made visible again beforehand, so the layer checked below follows from the
    // field shown and not from hiding her.
    FieldManager::ExistingInstance()->SwitchFieldImmediate(CameraViewType::Office);
    Frames(1);
    EXPECT_EQ(Sprite().renderLayer, RuviFigure::c_hiddenLayer);
}

// Hidden here means moved to a layer the main camera leaves out, not removed: her own camera draws
// that layer, so its picture still has her in it.
TEST_F(RuviFigureScreenshotTest, TheTownShownHidesHerButHerCameraStillSeesHer) {
    FrameHer();
    FieldManager::ExistingInstance()->SwitchFieldImmediate(CameraViewType::World);
    Frames(1);
    EXPECT_EQ(Sprite().renderLayer, RuviFigure::c_hiddenLayer);
    // Her camera's picture, shown as the camera window shows it, at the screen's top left.
    platform::GameObject* canvas = platform::UIFactory::CreateCanvas("CameraCanvas", 0);
    platform::Image* picture = platform::UIFactory::CreateImage(canvas, "Picture", RuviRenderCamera::TextureAddress,
                                                                platform::Color::White());
    // The same rectangle places the image and bounds the pixel count, so the two have to stay in
    // step.
    const RectF window{0.0f, 0.0f, 336.0f, 184.0f};
    platform::UIFactory::Rect(picture->GetGameObject()).Place({0.0f, 1.0f}, {0.0f, 0.0f}, {window.width, window.height});
    // Two passes: the first gives her camera a chance to render, and only the second one is
    // measured.
    Take("Town_SheIsInTheOffice_First.png", true);
    const auto town = Take("Town_SheIsInTheOffice.png", true);
    // The mask has a single bit set, so her camera draws the hidden layer and nothing from the
    // others.
    EXPECT_EQ(RuviRenderCamera::Current()->Camera().cullingMask, 1u << RuviFigure::c_hiddenLayer);
    EXPECT_TRUE(RuviRenderCamera::Current()->HasRendered());
    // The picture has her in the office.
    EXPECT_GT(Pixels::Count(town, window, IsHerPink), 800);
    // The canvas would otherwise remain and be drawn over the pictures of later tests.
    platform::GameObject::DestroyImmediate(canvas);
}

TEST_F(RuviFigureScreenshotTest, TheCameraWindowOnTheMainScreenShowsHerPicture) {
    platform::Text::SetFontMetrics(nullptr);  // the renderer's own faces
    // The template has to be registered before the registry can find it by its address.
    MainMenuPanelTemplate::Register();
    const auto* entry = platform::TemplateRegistry::Find(PanelCatalog::TemplateAddress(PanelNames::MainMenu));
    ASSERT_NE(entry, nullptr);
    // The registry hands out a general type; the cast holds because the main menu's address
    // belongs to a panel template.
    auto panelTemplate = std::static_pointer_cast<PanelTemplate>(entry->build());
    platform::GameObject* canvas = platform::UIFactory::CreateCanvas("MainCanvas", 0);
    platform::GameObject* panel = panelTemplate->Instantiate(canvas);
    ASSERT_NE(panel, nullptr);
    panel->GetComponent<platform::CanvasGroup>()->SetAlpha(1.0f);  // as the panel shows itself
    auto* cameraView = panel->GetComponentInChildren<RuviCameraView>(true);
    ASSERT_NE(cameraView, nullptr);
    platform::Image* picture = cameraView->Picture();
    ASSERT_NE(picture, nullptr);
    FrameHer();
    // Before her camera has drawn, a plain backdrop: no stand-in with a name on it.
    EXPECT_TRUE(picture->Sprite().empty());

    // This pass renders her camera for the first time. The window does not take the picture within
    // the same frame, so it is not measured here.
    Take("MainScreen_CameraWindow_First.png", true);
    // On this tick the window notices that her camera has rendered and swaps the empty sprite for
    // the texture's address.
    Frames(1);
    EXPECT_EQ(picture->Sprite(), RuviRenderCamera::TextureAddress);
    const auto shot = Take("MainScreen_CameraWindow.png", true);
    // Read after the panel has been laid out, in the same screen pixels as the shot.
    const RectF window = platform::UIFactory::Rect(picture->GetGameObject()).ScreenRect();
    // She stands in the middle of the window's picture, over her office floor.
    const RectF middle{window.x + window.width * 0.3f, window.y, window.width * 0.4f, window.height};
    EXPECT_GT(Pixels::Count(shot, middle, IsHerPink), 800);
    // The left fifth serves as a control: with little pink there, the count in the middle comes
    // from her and not from a tint over the whole picture.
    EXPECT_LT(Pixels::Count(shot, {window.x, window.y, window.width * 0.2f, window.height}, IsHerPink), 100);
    platform::GameObject::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace game::testing
