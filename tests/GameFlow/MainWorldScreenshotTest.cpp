/*
 * Puts the game's main screen over its built world, renders it in software at 1600 by 900 and
 * judges the picture by counting pixels. A test enters a field, lets frames run until the project
 * panel exists, then takes a shot that is saved to disk and loaded back, so the checks read what
 * the file holds. The test parameter is the locale, which sets the language of the texts and the
 * suffix of the picture's name. The field has to be entered before the shot, and the world taken
 * down before another field is entered.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "UIParts/ProjectInfoPanel/ProjectIconPresenter.h"
#include "UIParts/ProjectInfoPanel/ProjectIconView.h"
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"
#include "Repository/Stores/CommissionSlots.h"
#include "Repository/Stores/ICommissionTripHandler.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelView.h"
#include "Platform/UI/Canvas.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

// The main screen over the game's own town and office, drawn as the game draws a frame: the world
// through the main camera, then the panels.
class MainWorldScreenshotTest : public MainScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        // A skip returns from SetUp here, so renderer and world stay null. TearDown still runs
        // after a skipped SetUp, which is why it tests world before the cleanup.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
        platform::Text::SetFontMetrics(nullptr);
        platform::LocalizationService::Instance().SetSelectedLocale(GetParam());
        platform::Text::SetUILanguage(GetParam());
        // The shipped tables, so the maps are the game's own.
        UseStatics(StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource()));
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
    }
    void TearDown() override {
        if (world) world->Cleanup();
        renderer.reset();
        shots.Close();
        MainScreenFixture::TearDown();
        // The service is shared by the whole process, so the locale goes back to "ja" for the
        // tests that run after this one.
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
    }
    std::string Name(const std::string& what) const { return what + "_" + LocaleTestName(GetParam()) + ".png"; }
    // A file that cannot be loaded gives a default image instead of a failure at this point.
    // Callers therefore assert the width first: a count of black pixels over an empty picture
    // could be 0 and look like a pass.
    platform::ImagePixels Take(const std::string& name) {
        renderer->BeginFrame(platform::Color::Black());
        // A world that is not built is left out, and the cleared black shows wherever no panel
        // covers it.
        if (world->IsInitialized()) world->Render(*renderer);
        platform::UIRenderer::Draw(*renderer);
        renderer->EndFrame();
        const std::string path = (UIScreenshots::Folder() / name).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return platform::ImageFile::Load(path).value_or(platform::ImagePixels{});
    }
    // Pure black, the colour the frame is cleared to: only an undrawn screen shows it.
    static int Void(const platform::ImagePixels& shot) {
        // The limit is on the sum of the three channels. With 8-bit channels, (5, 0, 0) gives
        // 0.0196 and counts as black, while (6, 0, 0) gives 0.0235 and does not.
        return Pixels::Count(shot, {0, 0, 1600, 900}, [](platform::Color c) { return c.r + c.g + c.b < 0.02f; });
    }
    // The main screen builds the world it finds unbuilt, on the saved field.
    void EnterField(CameraViewType view) {
        // The field type has to be in the system record before Enter, since the world is built
        // from what it finds there.
        System().SetCurrentFieldType(view);
        Enter();
        // A failed ASSERT leaves this helper and not the test that called it.
        ASSERT_TRUE(world->IsInitialized());
        ASSERT_TRUE(FramesUntil([&] { return handler->ProjectPanel() != nullptr; }));
        // Extra frames after the panel appears, so the shot is not taken on the first frame that
        // has it.
        Frames(40);
    }
    // Counts icons by walking the scene, independent of the presenter's own number, so the two can
    // be compared. Objects waiting to be destroyed or inactive are passed over, as they are still
    // in the scene but not on show.
    static int IconObjects() {
        int n = 0;
        platform::SceneManager::Instance().ForEachObject([&n](platform::GameObject& object) {
            if (!object.IsPendingDestroy() && object.ActiveInHierarchy() && object.GetComponent<ProjectIconView>()) ++n;
            return true;
        });
        return n;
    }
    // Gives the first building in map order that both waits for a commission and already has an
    // icon. The icon condition lets callers use IconFor on the result without a null check. None
    // means that no building fits, or that there is no icon presenter.
    BuildingName AWaitingBuilding() {
        for (const auto& [building, status] : GameStore::Instance()->State->PickCommissionStatusMap())
            if (status->Value() == CommissionStatus::Waiting && handler->ProjectIcons() &&
                handler->ProjectIcons()->IconFor(building))
                return building;
        return BuildingName::None;
    }

    UIScreenshots shots;
    std::unique_ptr<platform::SdlRenderer> renderer;
    // Belongs to the "World" game object, not to the fixture.
    WorldController* world = nullptr;
};

TEST_P(MainWorldScreenshotTest, TheMainScreenOverTheTownAndTheOffice) {
    for (CameraViewType view : {CameraViewType::World, CameraViewType::Office}) {
        SCOPED_TRACE(view == CameraViewType::World ? "town" : "office");
        EnterField(view);
        const platform::ImagePixels shot = Take(Name(view == CameraViewType::World ? "main_world_town" : "main_world_office"));
        ASSERT_EQ(shot.width, 1600);
        EXPECT_EQ(Void(shot), 0) << "the field, its backdrop and the HUD cover the whole screen";
        if (view == CameraViewType::World) {
            ASSERT_NE(handler->ProjectIcons(), nullptr);
            // Compares the icons found in the scene with the presenter's count: an icon left
            // behind or made twice would set the two apart.
            EXPECT_EQ(IconObjects(), handler->ProjectIcons()->DisplayedIconCount()) << "one icon per offer";
        } else {
            EXPECT_EQ(IconObjects(), 0);
        }
        // Main is left first, then the world is taken down. The second pass so begins with an
        // unbuilt world and has to build the office instead of keeping the town.
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
        world->Cleanup();
    }
}

TEST_P(MainWorldScreenshotTest, TheTownWithCommissionIconsAPopupAndTheMapsEdge) {
    EnterField(CameraViewType::World);
    const BuildingName offered = AWaitingBuilding();
    ASSERT_NE(offered, BuildingName::None) << "a new game offers commissions in the town";
    ProjectIconView* icon = handler->ProjectIcons()->IconFor(offered);
    // The camera over the offering building, close enough to see the icon bounce over it.
    CameraZoomerModel& camera = *world->GetCameraZoomerModel();
    camera.UpdateWorldPosition(icon->GetGameObject().GetTransform().localPosition);
    camera.UpdateSize(3.0f);
    ProductionResultPopupManager* popups = ProductionResultPopupManager::ExistingInstance();
    ASSERT_NE(popups, nullptr);
    platform::Vector3 at = icon->BasePosition();
    // One world unit to the side, so the popup does not lie on top of the icon.
    at.x += 1.0f;
    popups->ShowPopupAtPosition(at, ResidentProductionResult{ResidentProductionType::Fan, 120});
    Frames(10);
    const platform::ImagePixels shot = Take(Name("main_world_town_commissions"));
    ASSERT_EQ(shot.width, 1600);
    EXPECT_EQ(Void(shot), 0);
    // The popup's amount is drawn in the production yellow just right of its icon.
    ASSERT_EQ(popups->ActivePopups().size(), 1u);
    // The popup's world position turned into pixels, the starting point of the area searched
    // below.
    const platform::Vector2 foot =
        world->MainCamera().WorldToScreenPoint(popups->ActivePopups()[0]._popupTransform->WorldPosition());
    // Green is bounded on both sides: full yellow with green at 1.0 is not counted, and white
    // fails on its blue.
    const auto yellow = [](platform::Color c) { return c.r > 0.9f && c.g > 0.8f && c.g < 0.97f && c.b < 0.2f; };
    // The area starts at the foot and reaches 220 pixels to the right and 120 pixels toward
    // smaller y. A foot at (800, 450) gives x from 800 to 1020 and y from 330 to 450.
    EXPECT_GT(Pixels::Count(shot, {foot.x, foot.y - 120.0f, 220.0f, 120.0f}, yellow), 40)
        << "+120 beside the fan icon";
    EXPECT_GT(handler->ProjectIcons()->DisplayedIconCount(), 0);

    // Over the map's lowest corner, zoomed out: past the edge the backdrop shows, not the void.
    camera.UpdateSize(camera.MaxSize());
    platform::Vector3 corner = platform::Tilemap::CellToWorld(camera.MinCellPos());
    // The cell supplies x and y alone. The camera keeps its present z, so the move is sideways and
    // does not change its depth.
    corner.z = camera.CurrentCameraPosition().Value().z;
    camera.UpdateWorldPosition(corner);
    Frames(2);
    const platform::ImagePixels edge = Take(Name("main_world_town_edge"));
    EXPECT_EQ(Void(edge), 0);
    ASSERT_NE(world->Backdrop(), nullptr);
    // The pixel count shows that something covers the area past the edge; this tells that it is
    // the backdrop's own sprite.
    EXPECT_EQ(world->Backdrop()->GetComponent<platform::SpriteRenderer>()->sprite, WorldController::BackdropSprite);
}

// A start she cannot make: the commission panel stays on the town with its reason line, whole,
// in every language.
class CommissionRefusalScreenshotTest : public MainWorldScreenshotTest {
protected:
    // Searches depth first and takes the first object with the name. If that object has no Text,
    // its children are not searched, but the search goes on with its siblings. Null when nothing
    // is found.
    static platform::Text* FindText(platform::GameObject& root, const std::string& name) {
        if (root.Name() == name) return root.GetComponent<platform::Text>();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (platform::Text* found = FindText(*root.Child(i), name)) return found;
        return nullptr;
    }
};

TEST_P(CommissionRefusalScreenshotTest, ARefusedTripShowsItsReasonOnThePanel) {
    // Turns down every trip, so the refusal does not depend on the state of the game.
    struct Refusing : ICommissionTripHandler {
        bool TryStartTripToCommission(BuildingName) override { return false; }
        void OnCommissionTripEnded() override {}
    } refusing;
    EnterField(CameraViewType::World);
    const BuildingName offered = AWaitingBuilding();
    ASSERT_NE(offered, BuildingName::None);
    ProjectInfoPanelHandler& panel = *handler->ProjectPanel();
    panel.ShowPanelInternal(offered);
    ASSERT_TRUE(panel.IsShowing());
    // The panel itself would allow the start, so the refusal that follows can come from the trip
    // handler alone.
    ASSERT_TRUE(panel.Model().CanStart()) << "a new game can take its first offer";
    CommissionSlots::SetTripHandlerSource([&refusing]() -> ICommissionTripHandler* { return &refusing; });
    EXPECT_FALSE(panel.OnStartClicked());
    // The source above refers to a local of this test, so it is replaced before the next ASSERT,
    // which could leave the function and end that local's life.
    CommissionSlots::SetTripHandlerSource([]() -> ICommissionTripHandler* { return &RuviActionManager::Instance(); });
    Frames(10);
    ASSERT_TRUE(panel.IsShowing());
    EXPECT_TRUE(panel.View()->IsInsufficientVisible());
    EXPECT_EQ(panel.View()->InsufficientText(), ProjectInfoPanelHandler::TripRefusedText());
    // In the other languages the text must differ from the Japanese sentence, which catches a
    // missing translation that falls back to it.
    if (std::string(GetParam()) != "ja") {
        EXPECT_NE(panel.View()->InsufficientText(), "ルヴィは今は出発できません");
    }
    // Brings the layout up to date with the text just set; the checks for cut text below read that
    // layout.
    platform::Canvas::ForceUpdateCanvases();
    platform::Text* reason = FindText(panel.View()->GetGameObject(), "InsufficientText");
    ASSERT_NE(reason, nullptr);
    EXPECT_FALSE(reason->IsCut());
    for (const auto& line : reason->Layout().lines) EXPECT_FALSE(line.ellipsis);
    const platform::ImagePixels shot = Take(Name("main_world_commission_refused"));
    ASSERT_EQ(shot.width, 1600);
}

// The derived fixture takes over the helpers but not the tests of its base. This suite runs one
// test in five languages and the one below two tests in two, nine runs in all.
INSTANTIATE_TEST_SUITE_P(Languages, CommissionRefusalScreenshotTest, ::testing::Values("ja", "en", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

INSTANTIATE_TEST_SUITE_P(Languages, MainWorldScreenshotTest, ::testing::Values("ja", "en"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
