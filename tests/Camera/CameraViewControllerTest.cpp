/*
 * Switches the camera between the town and the office map and checks what is remembered for each.
 * On a switch the controller stores the camera of the view being left in the save slot, then
 * restores that of the view being entered, or centres it on the map if no position was ever
 * stored. Each test therefore calls InitializeFromSlot on a new controller before switching, and
 * compares the camera model, the field shown and the slot afterwards.
 */
#include "Camera/CameraViewController.h"
#include "World/WorldTestSupport.h"

#include <algorithm>

using namespace game;
using namespace game::testing;
using game::platform::Vector3;
using game::platform::Vector3Int;

namespace {

class CameraViewControllerTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Build();
    }
    CameraZoomerModel& Camera() { return *_world->GetCameraZoomerModel(); }
    // The office map runs from cell 0 to cell 3 on both axes, and the whole-number middle of 0 and
    // 3 is 1.
    Vector3 OfficeCentre() { return platform::Tilemap::GetCellCenterWorld({1, 1, 0}); }  // office (0, 0) .. (3, 3)
};

TEST_F(CameraViewControllerTest, AViewSeenFirstStartsAtItsMapCentreAndStoredViewsWhereTheyWereLeft) {
    struct Case {
        const char* name;
        Vector3 storedOffice;
        float storedSize;
        Vector3 expected;  // z unused; x, y of the camera
        float expectedSize;
    };
    // An expected position left at zero stands for the office centre and is filled in below. Only
    // the stored position decides whether the view is centred; the stored size is used as it is in
    // all three cases.
    const Case cases[] = {
        {"unset pair", {0, 0, -10}, 5.0f, {}, 5.0f},
        {"unset position, own size", {0, 0, -10}, 4.0f, {}, 4.0f},
        {"own position, default size", {3, 4, -10}, 5.0f, {3, 4, -10}, 5.0f},
    };
    for (const Case& c : cases) {
        // The slot must be written before InitializeFromSlot reads it. This also overwrites what
        // the previous case stored when it left the office.
        System().SetCameraState(CameraViewType::Office, c.storedOffice.x, c.storedOffice.y, c.storedOffice.z, c.storedSize);
        CameraViewController views;
        views.InitializeFromSlot();
        views.SwitchViewWithExternalFade(CameraViewType::Office);
        const Vector3 expected = c.expected == Vector3{} ? OfficeCentre() : c.expected;
        EXPECT_FLOAT_EQ(Camera().CurrentCameraPosition().Value().x, expected.x) << c.name;
        EXPECT_FLOAT_EQ(Camera().CurrentCameraPosition().Value().y, expected.y) << c.name;
        EXPECT_FLOAT_EQ(Camera().CurrentCameraSize().Value(), c.expectedSize) << c.name;
        EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::Office) << c.name;
        // The office cursor sits under the camera, kept on the office map.
        const Vector3Int under = platform::Tilemap::WorldToCell(Camera().CurrentCameraPosition().Value());
        // The camera may stand over a cell outside the map, so each axis is clamped to 0..3 before
        // it is compared with the cursor.
        EXPECT_EQ(Office().GetTileCursorPresenter()->Model().CursorPosition().Value(),
                  (Vector3Int{std::clamp(under.x, 0, 3), std::clamp(under.y, 0, 3), 0}))
            << c.name;
        // The controller is new in each case but the world is shared, so going back to the town
        // makes the next case enter the office afresh.
        views.SwitchViewWithExternalFade(CameraViewType::World);
    }
}

TEST_F(CameraViewControllerTest, EachFieldGetsItsOwnCameraBack) {
    CameraViewController views;
    views.InitializeFromSlot();
    views.RestoreCameraPosition(CameraViewType::World);
    // The new game's town camera.
    EXPECT_FLOAT_EQ(Camera().CurrentCameraPosition().Value().x, 8.8f);
    EXPECT_FLOAT_EQ(Camera().CurrentCameraSize().Value(), 2.5f);
    // A z of 0 is passed in, yet the camera reads -10 when it is checked later: only x and y are
    // taken from the caller.
    Camera().UpdateWorldPosition({2.0f, 1.0f, 0.0f});
    Camera().UpdateSize(3.0f);
    views.SwitchViewWithExternalFade(CameraViewType::Office);
    Camera().UpdateSize(1.5f);
    Camera().UpdateWorldPosition({0.2f, 0.4f, 0.0f});
    // Leaving the office stores its size of 1.5 and its position, then brings back the town camera
    // as it was set before the first switch.
    views.SwitchViewWithExternalFade(CameraViewType::World);
    EXPECT_EQ(Camera().CurrentCameraPosition().Value(), (Vector3{2.0f, 1.0f, -10.0f}));
    EXPECT_FLOAT_EQ(Camera().CurrentCameraSize().Value(), 3.0f);
    // Both cameras went into the slot on the way.
    EXPECT_FLOAT_EQ(System().GetCameraState(CameraViewType::Office).Size, 1.5f);
    EXPECT_FLOAT_EQ(System().GetCameraState(CameraViewType::World).Position.x, 2.0f);
    views.SwitchViewWithExternalFade(CameraViewType::Office);
    EXPECT_EQ(Camera().CurrentCameraPosition().Value(), (Vector3{0.2f, 0.4f, -10.0f}));
    EXPECT_EQ(Camera().MaxCellPos(), (Vector3Int{3, 3, 0}));  // bound to the office map
}

TEST_F(CameraViewControllerTest, SwitchingWaitsForTheBuildModesAndIgnoresTheShownView) {
    CameraViewController views;
    views.InitializeFromSlot();
    const auto before = System().GetCameraState(CameraViewType::World);
    // The camera moves after the slot was read, so an unwanted save would show as x = 5 in the
    // check below.
    Camera().UpdateWorldPosition({5.0f, 5.0f, 0.0f});
    Run(views.SwitchViewAsync(CameraViewType::World));
    EXPECT_FLOAT_EQ(System().GetCameraState(CameraViewType::World).Position.x, before.Position.x);  // nothing saved

    State().SetBuildingMode(BuildingMode::Build);
    EXPECT_FALSE(views.CanSwitchView());
    // Run lets the request finish, so the unchanged view shows that it was turned down and not
    // merely still under way.
    Run(views.SwitchViewAsync(CameraViewType::Office));
    EXPECT_EQ(views.CurrentViewType().Value(), CameraViewType::World);
    State().SetBuildingMode(BuildingMode::View);
    views.SwitchView(CameraViewType::Office);
    // SwitchView returns before the switch is complete, unlike the awaited calls above, so frames
    // must pass before the result is read.
    Frames(2);
    EXPECT_EQ(views.CurrentViewType().Value(), CameraViewType::Office);
    EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::Office);
    EXPECT_FALSE(views.IsSwitching());
}

TEST_F(CameraViewControllerTest, UnsetCameraStatesAreToldByTolerance) {
    // Each axis is compared with (0, 0, -10) on its own: 0.005 off still counts as unset, 0.02
    // does not. The plain origin counts as a stored position, because its z is 10 away.
    EXPECT_TRUE(CameraViewController::IsUnsetPosition({0.005f, -0.005f, -10.005f}));
    EXPECT_FALSE(CameraViewController::IsUnsetPosition({0.02f, 0.0f, -10.0f}));
    EXPECT_FALSE(CameraViewController::IsUnsetPosition({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(CameraViewController::IsUnsetSize(5.0f));
    // Size is judged far more strictly than position: a difference of 0.001 from the default
    // already makes it a stored value.
    EXPECT_FALSE(CameraViewController::IsUnsetSize(5.001f));
}

}  // namespace
