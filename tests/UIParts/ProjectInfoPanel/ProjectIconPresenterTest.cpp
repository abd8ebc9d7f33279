/*
 * Drives a ProjectIconPresenter through changes of commission status and checks which buildings
 * carry an icon, where an icon rests and how it bounces. The fixture starts a game with three
 * buildings of one commission each and hands the presenter two lambdas, one that creates an icon
 * object and one that turns a map cell into a position. No status is passed to the presenter
 * itself, so it has to learn of each change from the game state. Statuses set before Initialize
 * count as well as later ones, and after Dispose changes no longer reach it.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "UIParts/ProjectInfoPanel/ProjectIconPresenter.h"
#include "UIParts/ProjectInfoPanel/ProjectIconView.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

constexpr BuildingName Store = BuildingName::Building_ConvenienceStore;
constexpr BuildingName Cafe = BuildingName::Building_MaidCafe;
constexpr BuildingName Kitchen = BuildingName::Building_FullCourseKitchen;

class ProjectIconPresenterTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        CommissionMasterData data;
        data.TownBuildings = {Store, Cafe, Kitchen};
        data.Commissions = {CommissionRow(Store, CommissionName::Commission01, 1),
                            CommissionRow(Cafe, CommissionName::Commission02, 1),
                            CommissionRow(Kitchen, CommissionName::Commission03, 1)};
        Start(data);
        // No building starts out waiting, so a test decides by itself which icons to expect. The
        // exact count of 2 in the dispose test rests on this.
        for (BuildingName b : {Store, Cafe, Kitchen}) State().UpdateCommissionStatus(b, CommissionStatus::Unselected);
        container = platform::GameObject::Create("ProjectIconContainer");
        presenter = std::make_unique<ProjectIconPresenter>(
            container,
            [](platform::GameObject& parent) {
                platform::GameObject* icon = platform::GameObject::Create("ProjectIcon", &parent);
                // The first test reads this renderer back through the view and expects a sorting
                // order of 100, which is not set here.
                icon->AddComponent<platform::SpriteRenderer>();
                return icon;
            },
            [](platform::Vector3Int cell) {
                // Cell coordinates pass through unchanged, so a test can work out the resting
                // place from the grid: cell (3, 4) gives (3, 4, 0), and an icon there rests at y
                // 5.05.
                return std::optional<platform::Vector3>(platform::Vector3{static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
            });
    }
    void TearDown() override {
        // The presenter goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        presenter.reset();
        GameTestFixture::TearDown();
    }
    void Set(BuildingName building, CommissionStatus status) { State().UpdateCommissionStatus(building, status); }

    platform::GameObject* container = nullptr;
    std::unique_ptr<ProjectIconPresenter> presenter;
};

// Statuses change the offers around them (a start or a withdrawal draws again), so every step
// compares the icons with the waiting buildings of that moment.
TEST_F(ProjectIconPresenterTest, IconsFollowTheWaitingCommissions) {
    const auto expectInStep = [&](const char* step) {
        // The total catches a duplicate or a stray icon, which the lookup by building below could
        // miss.
        EXPECT_EQ(presenter->DisplayedIconCount(), static_cast<int>(Waiting().size())) << step;
        for (BuildingName b : {Store, Cafe, Kitchen})
            EXPECT_EQ(presenter->IconFor(b) != nullptr, StatusOf(b) == CommissionStatus::Waiting) << step;
    };
    presenter->Initialize();
    expectInStep("initial");
    Set(Cafe, CommissionStatus::Waiting);
    // The repeated status must not add a second icon for the same building.
    Set(Cafe, CommissionStatus::Waiting);
    expectInStep("two announcements");
    ProjectIconView* first = presenter->IconFor(Cafe);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Building(), Cafe);
    EXPECT_EQ(first->GetGameObject().GetComponent<platform::SpriteRenderer>()->sortingOrder, 100);

    Set(Cafe, CommissionStatus::Executing);  // started
    EXPECT_EQ(presenter->IconFor(Cafe), nullptr);
    expectInStep("started");
    Set(Cafe, CommissionStatus::Unselected);
    Set(Cafe, CommissionStatus::Waiting);
    EXPECT_NE(presenter->IconFor(Cafe), nullptr);
    expectInStep("back");

    for (BuildingName b : {Store, Cafe, Kitchen}) Set(b, CommissionStatus::Waiting);
    // All three icons are already shown, so a refresh that added to them instead of replacing or
    // keeping them would end above 3.
    presenter->RefreshAllIcons();
    EXPECT_EQ(presenter->DisplayedIconCount(), 3);
}

TEST_F(ProjectIconPresenterTest, AnIconRestsAboveItsAnchorCellAndBouncesWhileWorldTimeStands) {
    Set(Cafe, CommissionStatus::Waiting);
    presenter->Initialize();
    ProjectIconView* icon = presenter->IconFor(Cafe);
    ASSERT_NE(icon, nullptr);
    const auto cells = _storage->GetMapStorage()->GetCellListForBuildingName(Cafe);
    ASSERT_FALSE(cells.empty());
    const platform::Vector3Int anchor = cells.front()->GridPosition();
    EXPECT_NEAR(icon->BasePosition().x, static_cast<float>(anchor.x), 1e-5f);
    EXPECT_NEAR(icon->BasePosition().y, static_cast<float>(anchor.y) + 1.05f, 1e-5f);

    // The bounce has to run on the frame loop's clock, which goes on while world time is stopped.
    State().SetIsWorldTimeRunning(false);
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 130; ++frame) {
        Frames(1);
        const float y = icon->GetGameObject().GetTransform().localPosition.y - icon->BasePosition().y;
        const double t = platform::FrameLoop::Instance().Time();
        // The phase comes from the loop's absolute time, not from the moment the icon appeared: at
        // t = 0.5236 s, 3t is about pi/2 and the offset peaks at 0.15.
        EXPECT_NEAR(y, 0.15f * static_cast<float>(std::sin(3.0 * t)), 1e-4f);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    // Passing 0.14 of a 0.15 swing needs a sine above about 0.93, so the frames must come close to
    // both a crest and a trough. One full swing takes 2pi/3, about 2.09 s.
    EXPECT_GT(highest, 0.14f);
    EXPECT_LT(lowest, -0.14f);

    icon->GetGameObject().SetActive(false);
    EXPECT_FALSE(icon->IsBouncing());
}

TEST_F(ProjectIconPresenterTest, DisposeRemovesEveryIconAndTheContainer) {
    Set(Cafe, CommissionStatus::Waiting);
    Set(Store, CommissionStatus::Waiting);
    presenter->Initialize();
    ASSERT_EQ(presenter->DisplayedIconCount(), 2);
    // The reference is taken while the container still exists, because the raw pointer could not
    // tell afterwards whether the object is gone.
    auto containerRef = container->Ref();
    presenter->Dispose();
    Frames(1);
    EXPECT_EQ(presenter->DisplayedIconCount(), 0);
    EXPECT_FALSE(containerRef);
    Set(Kitchen, CommissionStatus::Waiting);  // no longer followed
    EXPECT_EQ(presenter->DisplayedIconCount(), 0);
}

}  // namespace
}  // namespace game::testing
