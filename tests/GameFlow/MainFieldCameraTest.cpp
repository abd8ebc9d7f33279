/*
 * Switches the main screen between town and office and checks that each side's camera comes back
 * as it was left: after plain switches, after building mode, and in drawn pixels. The tests click
 * the switcher, wait for the field manager to finish, then read the position from the one camera
 * model that serves whichever field is showing. A camera move is followed by a few frames before
 * it is read back. A separate test swaps in a counting frame to see which frame the transitions
 * uncover.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "Camera/CameraZoomerModel.h"
#include "Camera/CameraZoomerPresenter.h"
#include "GameFlow/StateHandlers/BuildingStateHandler.h"
#include "GameFlow/SubPanelHandlers/BuildingPanelHandler.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "Tilemap/WorldTilemapManager.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "World/FieldManager.h"
#include "World/IFieldFadeView.h"
#include "World/WorldController.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

// A new game on the main screen over the shipped town and office, switched by the frame's
// Town/Office buttons as the player clicks them.
class MainFieldCameraTest : public MainScreenFixture {
protected:
    // The static data and the world object are put in place before the main screen is entered. The
    // frames at the end let the screen settle before a test reads the camera.
    void SetUp() override {
        MainScreenFixture::SetUp();
        UseStatics(StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource()));
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        Enter();
        ASSERT_TRUE(world->IsInitialized());
        Frames(10);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed SetUp, when the pointer can still be null.
        // The world is cleaned up while the base fixture still stands.
        if (world) world->Cleanup();
        MainScreenFixture::TearDown();
    }

    CameraZoomerModel& Camera() { return *world->GetCameraZoomerModel(); }
    platform::Vector3 CameraAt() { return Camera().CurrentCameraPosition().Value(); }
    FieldManager& Fields() { return *world->GetFieldManager(); }
    TileCursorModel& OfficeCursor() { return Fields().GetOfficeTilemapManager()->GetTileCursorPresenter()->Model(); }
    MapInfoData OfficeMap() { return GameStore::Instance()->Static->OfficeMapInfoData(); }

    // Returns once the field type is the wanted one and the switch has ended; the type alone does
    // not tell that the switch is over. A failed ASSERT leaves this helper only, so the calling
    // test runs on.
    void ClickSide(CameraViewType view) {
        CameraSwitcherView* switcher = FrameView().GetCameraSwitcherView();
        ASSERT_NE(switcher, nullptr);
        Click(switcher->Side(view)->GetGameObject());
        ASSERT_TRUE(FramesUntil([&] { return Fields().CurrentFieldType().Value() == view && !Fields().IsSwitching(); }));
        Frames(5);
    }
    bool OfficeCentreInView() {
        return Camera().IsInsideCameraView(world->MainCamera(), OfficeMap().CenterCellPos(), 1.0f);
    }
    // Compares x and y only, each strictly within 0.01: 3.000 and 3.009 match, 3.000 and 3.020 do
    // not. The depth is ignored.
    static bool Near(platform::Vector3 a, platform::Vector3 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }

    WorldController* world = nullptr;
};

// A frame held by the field manager, as the field switch and the transitions both see it.
class FieldManagerFrame final : public IFieldFadeView, public IBaseFrameFadeView {
public:
    // The two pairs of fades differ in the order of their parameters, so both sets must be
    // overridden for the class to stand in for either interface. They do nothing; only the
    // immediate uncover leaves a trace, in the counter.
    platform::Task<> FadeOutAsync(float, platform::CancellationToken) override { co_return; }
    platform::Task<> FadeInAsync(float, platform::CancellationToken) override { co_return; }
    platform::Task<> FadeOutAsync(platform::CancellationToken, std::optional<float>) override { co_return; }
    platform::Task<> FadeInAsync(platform::CancellationToken, std::optional<float>) override { co_return; }
    void SetFadeInImmediate() override { ++uncovered; }
    int uncovered = 0;
};

TEST_F(MainFieldCameraTest, TransitionsUncoverTheFrameTheFieldManagerHoldsBeforeThePanel) {
    IFieldFadeView* registered = Fields().BaseFrameView();
    ASSERT_NE(registered, nullptr) << "the main screen registers its frame with the field manager";
    // A cast across from one interface to the other: it succeeds only if the registered object
    // implements both.
    ASSERT_NE(dynamic_cast<IBaseFrameFadeView*>(registered), nullptr);
    FieldManagerFrame held;
    Fields().SetBaseFrameView(&held);
    TransitionService::Instance().UncoverImmediately(FadeLayer::BaseFrame);
    Fields().SetBaseFrameView(registered);
    // Zero would mean that the transition uncovered some other frame, two that it uncovered this
    // one twice.
    EXPECT_EQ(held.uncovered, 1);
}

TEST_F(MainFieldCameraTest, EachFieldKeepsItsOwnCameraAcrossTheSwitch) {
    const platform::Vector3 town = CameraAt();
    const float townSize = Camera().CurrentCameraSize().Value();

    ClickSide(CameraViewType::Office);
    EXPECT_TRUE(OfficeCentreInView()) << "a new game's first office view is the office's centre, not the sky";
    const platform::Vector3Int cursor = OfficeCursor().CursorPosition().Value();
    EXPECT_GE(cursor.x, OfficeMap().MinCellPos().x);
    EXPECT_LE(cursor.x, OfficeMap().MaxCellPos().x);
    EXPECT_GE(cursor.y, OfficeMap().MinCellPos().y);
    EXPECT_LE(cursor.y, OfficeMap().MaxCellPos().y);

    // The player pans the office a little and goes back to the town.
    const platform::Vector3 office = CameraAt();
    // Small enough that the office's centre is still expected in view after the return, yet far
    // beyond the 0.01 tolerance, so a camera that fell back to the centre would be noticed.
    Camera().UpdateWorldPosition({office.x + 1.0f, office.y + 0.5f, -10.0f});
    Frames(2);
    // Read back rather than computed, so the later comparison uses where the camera really ended
    // up.
    const platform::Vector3 panned = CameraAt();
    ClickSide(CameraViewType::World);
    EXPECT_TRUE(Near(CameraAt(), town)) << "the town's camera comes back where it was left";
    EXPECT_FLOAT_EQ(Camera().CurrentCameraSize().Value(), townSize);

    ClickSide(CameraViewType::Office);
    EXPECT_TRUE(Near(CameraAt(), panned)) << "the office's camera comes back where it was panned to";
    EXPECT_TRUE(OfficeCentreInView());
    // Read while the office is showing, so the town's position has to come from the stored state
    // and not from the live camera.
    const auto saved = System().GetCameraState(CameraViewType::World);
    EXPECT_TRUE(Near(saved.Position, town)) << "the town's camera is kept in the slot";
}

// Building mode entered from the town shows the office under its own camera, with the camera's
// re-centre requests going to the office's cursor; back on the main screen the town is where it was.
TEST_F(MainFieldCameraTest, BuildingModeFromTheTownShowsTheOfficeAndTheTownComesBackAfter) {
    // Panel and state handler are registered before the Building button is pressed, as the test
    // then waits for the sub handler and for GameState::Building.
    BuildingPanelHandler::RegisterSubPanel();
    GameFlowManager::Instance().RegisterHandler(std::make_shared<BuildingStateHandler>());
    const platform::Vector3 town = CameraAt();
    // Moves the town's camera off its starting place, so a mere reset to the start would fail the
    // last check.
    Camera().UpdateWorldPosition({town.x - 1.0f, town.y + 0.5f, -10.0f});
    Frames(2);
    const platform::Vector3 panned = CameraAt();

    ClickButton(MainMenuPanelView::Button::Building);
    ASSERT_TRUE(FramesUntil([&] { return handler->CurrentSubHandler() != nullptr; }, 120));
    Frames(30);
    Tap("r");  // the move mode: building mode without a pick
    Tap("r");
    ASSERT_TRUE(FramesUntil([&] { return GameFlowManager::Instance().CurrentState() == GameState::Building; }, 240));
    Frames(20);
    EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::Office);
    EXPECT_TRUE(OfficeCentreInView()) << "building mode opens over the office, not the sky";
    ASSERT_NE(CameraZoomerPresenter::ExistingInstance(), nullptr);
    EXPECT_EQ(CameraZoomerPresenter::ExistingInstance()->TilemapManagerForCursor(),
              static_cast<ITilemapManager*>(Fields().GetOfficeTilemapManager()));

    PressCancel();
    ASSERT_TRUE(FramesUntil([&] { return GameFlowManager::Instance().CurrentState() == GameState::Main && handler->IsEntered(); }, 240));
    Frames(30);
    // Bounded to three presses, so a list that refuses to close cannot hang the test.
    for (int i = 0; i < 3 && handler->CurrentSubHandler(); ++i) {  // a list that comes back is closed
        PressCancel();
        Frames(30);
    }
    // Leaving building mode does not switch the field back: the office still shows, and the town
    // returns only with the click below.
    EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::Office);
    EXPECT_TRUE(OfficeCentreInView());
    ClickSide(CameraViewType::World);
    EXPECT_TRUE(Near(CameraAt(), panned)) << "the town's camera survives building mode";
}

// The same round trip drawn: the first office view and the town after it.
TEST_F(MainFieldCameraTest, TheFirstOfficeViewAndTheTownAfterARoundTripAreDrawn) {
    UIScreenshots shots;
    if (!shots.Open()) GTEST_SKIP() << "no software renderer";
    auto renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
    platform::Text::SetFontMetrics(nullptr);
    // Draws the world first and the UI over it, then reads the saved file back, so the comparison
    // works on the written image. An image that cannot be loaded becomes an empty one.
    auto take = [&](const std::string& name) {
        renderer->BeginFrame(platform::Color::Black());
        world->Render(*renderer);
        platform::UIRenderer::Draw(*renderer);
        renderer->EndFrame();
        const std::string path = (UIScreenshots::Folder() / name).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        return platform::ImageFile::Load(path).value_or(platform::ImagePixels{});
    };
    // The share of the map's pixels (the HUD's corners left out) that differ between two shots.
    auto differing = [](const platform::ImagePixels& a, const platform::ImagePixels& b) {
        // Shots of unequal size, or empty ones, count as wholly different.
        if (a.width != b.width || a.height != b.height || a.width == 0) return 1.0;
        int differ = 0, all = 0;
        // Samples every third pixel of the middle half each way. At 1600 by 900 that is 267
        // columns by 150 rows, 40050 samples, so a share below 0.05 allows at most 2002 differing
        // ones.
        for (int y = a.height / 4; y < a.height * 3 / 4; y += 3)
            for (int x = a.width / 4; x < a.width * 3 / 4; x += 3) {
                const platform::Color p = a.At(x, y), q = b.At(x, y);
                ++all;
                // The three channel differences are summed: 0.04 on each gives 0.12 and passes as
                // equal, 0.06 on each gives 0.18 and counts.
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f) ++differ;
            }
        return static_cast<double>(differ) / all;
    };
    Frames(30);
    const platform::ImagePixels before = take("main_town_before_round_trip.png");
    // Settles that the first shot was really loaded at full size before anything is compared with
    // it.
    ASSERT_EQ(before.width, 1600);
    ASSERT_EQ(before.height, 900);
    ClickSide(CameraViewType::Office);
    Frames(30);
    const platform::ImagePixels office = take("main_first_office_view.png");
    EXPECT_GT(differing(before, office), 0.3) << "the office is drawn in place of the town";
    ClickSide(CameraViewType::World);
    Frames(30);
    const platform::ImagePixels after = take("main_town_after_round_trip.png");
    EXPECT_LT(differing(before, after), 0.05) << "the town comes back as it was left";
    EXPECT_GT(differing(office, after), 0.3);
    shots.Close();
}

}  // namespace
}  // namespace game::testing
