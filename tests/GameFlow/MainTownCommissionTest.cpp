#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "MainScreenWorldFixture.h"

#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Repository/Stores/CommissionSlots.h"
#include "Repository/Stores/ICommissionTripHandler.h"
#include "Utilities/GameDateUtils.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Scene/ObjectPool.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/World/SpriteRenderer.h"
#include "Tilemap/TileCursorPresenter.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "UIParts/ProjectInfoPanel/ProjectIconPresenter.h"
#include "UIParts/ProjectInfoPanel/ProjectIconView.h"
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelView.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "World/WorldTestSupport.h"

namespace game::testing {
namespace {

constexpr BuildingName House = BuildingName::Building_House;
const platform::Vector3Int HouseCell{2, 2, 0};
const platform::Vector3Int GrassCell{4, 1, 0};
using Button = MainMenuPanelView::Button;

// The main screen over the small town, whose house offers a two-day commission for 100 money.
class MainTownCommissionTest : public MainScreenWorldFixture {
protected:
    void PrepareData() override {
        CommissionData house = CommissionRow(House, CommissionName::Commission03, 2, MentalCostKey::None,
                                             {{CommissionRewardCategory::Item, "Item_Fans", 5}});
        house.ConsumeItemList = {{ItemName::Item_Money, 100}};
        data.Commissions = {house};
    }
    void SetUp() override {
        MainScreenWorldFixture::SetUp();
        State().UpdateCommissionStatus(House, CommissionStatus::Waiting);
    }
    // In, with the commission panel prepared.
    void EnterTown() {
        Enter();
        ASSERT_TRUE(FramesUntil([&] { return handler->ProjectPanel() && handler->ProjectPanel()->View(); }));
    }
    StateStore& State() { return *GameStore::Instance()->State; }
    FieldManager& Fields() { return *world->GetFieldManager(); }
    void CursorTo(const platform::Vector3Int& cell) {
        Fields().GetWorldTilemapManager()->GetTileCursorPresenter()->Model().UpdateCursorPosition(cell);
        Frame();
    }
    ProjectInfoPanelHandler& Panel() { return *handler->ProjectPanel(); }
    void ShowField(CameraViewType type) {
        handler->RequestView(type);
        ASSERT_TRUE(FramesUntil([&] { return !Fields().IsSwitching() && Fields().CurrentFieldType().Value() == type; }));
    }
    ProductionResultPopupManager& Popups() { return *ProductionResultPopupManager::ExistingInstance(); }
    void Pop(int amount) {
        Popups().ShowPopupAtPosition({1.0f, 1.0f, 0.0f}, ResidentProductionResult{ResidentProductionType::Fan, amount});
    }
    bool InPool(platform::GameObject* popup) { return !Popups().Pool()->IsHandedOut(popup); }
};

TEST_F(MainTownCommissionTest, TheCursorOnTheHouseShowsItsCommissionWhileWorldTimeRunsAndLeavingHidesIt) {
    EnterTown();
    CursorTo(HouseCell);
    ASSERT_TRUE(Panel().IsShowing());
    EXPECT_EQ(Panel().CurrentBuildingName(), House);
    EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::ClickSe), 1);
    EXPECT_TRUE(WorldTimeRunning()) << "the panel is no sub-panel";
    EXPECT_FALSE(handler->IsSubPanelOpen());
    CursorTo(GrassCell);
    EXPECT_FALSE(Panel().IsShowing());
}

// Building mode shows the office and leaves the camera to the office's map; back in the town, the
// cursor must reach the town's cells past the office's size again.
TEST_F(MainTownCommissionTest, BackInTheTownTheCursorReachesTheTownPastTheOfficesSize) {
    EnterTown();
    world->UpdateCameraMapBounds(CameraViewType::Office);
    ShowField(CameraViewType::Office);
    ShowField(CameraViewType::World);
    const platform::Vector3Int farCell{5, 5, 0};
    CursorTo(farCell);
    const platform::Vector3Int at = Fields().GetWorldTilemapManager()->GetTileCursorPresenter()->Model().CursorPosition().Value();
    EXPECT_EQ(at.x, farCell.x);
    EXPECT_EQ(at.y, farCell.y);
}

TEST_F(MainTownCommissionTest, ASubPanelHidesTheCommissionAndTheCursorWaitsUntilItHasClosed) {
    auto story = Fake(SubPanelKind::Story);
    EnterTown();
    CursorTo(HouseCell);
    Panel().ToggleLock();
    ASSERT_TRUE(Panel().IsLocked());
    ClickButton(Button::Story);
    ASSERT_EQ(story->shown, 1);
    EXPECT_FALSE(Panel().IsShowing()) << "hidden under the sub-panel";
    EXPECT_FALSE(Panel().IsLocked());
    EXPECT_FALSE(WorldTimeRunning());
    CursorTo(GrassCell);
    CursorTo(HouseCell);
    EXPECT_FALSE(Panel().IsShowing()) << "refused while the story list is open";

    Close(*story);
    EXPECT_TRUE(WorldTimeRunning()) << "world time comes back as it was";
    CursorTo(GrassCell);
    CursorTo(HouseCell);
    EXPECT_TRUE(Panel().IsShowing());
}

TEST_F(MainTownCommissionTest, StartSendsHerOnTheTripAndTakesTheIconAway) {
    EnterTown();
    ASSERT_NE(handler->ProjectIcons(), nullptr);
    ASSERT_NE(handler->ProjectIcons()->IconFor(House), nullptr);
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
    CursorTo(HouseCell);
    ASSERT_TRUE(Panel().IsShowing());
    Click(Panel().View()->StartButton()->GetGameObject());
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money - 100);
    EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Executing);
    EXPECT_EQ(State().RuviCommissionTarget().Value(), House);
    EXPECT_FALSE(Panel().IsShowing());
    EXPECT_EQ(handler->ProjectIcons()->IconFor(House), nullptr);
}

// The panel opens at its fixed place. With the mouse resting on the house where the panel's Start
// will be, the click the player aimed at the house must not take a commission never seen; a click
// once the panel has been there a moment starts it.
TEST_F(MainTownCommissionTest, AClickRightAfterThePanelOpensUnderTheRestingMouseTakesNothing) {
    platform::Mouse& mouse = platform::InputSystem::Instance().AddDevice<platform::Mouse>();
    EnterTown();
    CursorTo(HouseCell);
    ASSERT_TRUE(Panel().IsShowing());
    platform::Canvas::ForceUpdateCanvases();
    const platform::RectF start = platform::UIFactory::Rect(Panel().View()->StartButton()->GetGameObject()).ScreenRect();
    const platform::Vector2 onStart{start.x + start.width / 2, start.y + start.height / 2};
    CursorTo(GrassCell);
    ASSERT_FALSE(Panel().IsShowing());
    // The camera puts the house under the place of the panel's Start.
    const platform::Camera2D& camera = world->MainCamera();
    platform::Vector3 house = platform::Tilemap::CellToWorld(HouseCell);
    house.y += 0.25f;
    const platform::Vector3 there = camera.ScreenToWorldPoint(onStart);
    const platform::Vector3 at = camera.position;
    world->GetCameraZoomerModel()->UpdateWorldPosition({at.x + house.x - there.x, at.y + house.y - there.y, at.z});
    Frame();
    {
        platform::Vector3 under = camera.ScreenToWorldPoint(onStart);
        under.z = 0.0f;
        const platform::Vector3Int cell = platform::Tilemap::WorldToCell(under);
        ASSERT_TRUE(cell.x == HouseCell.x && cell.y == HouseCell.y) << "the house lies where the Start will be: " << cell.x << "," << cell.y;
    }
    const auto click = [&] {
        pointer.Press();
        mouse.QueueButton(platform::MouseButton::Left, true);
        Frame();
        pointer.Release();
        mouse.QueueButton(platform::MouseButton::Left, false);
        Frames(2);
    };
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
    // The hand comes onto the house in one move and clicks at once.
    pointer.pointerPosition = onStart;
    mouse.QueueMotion(onStart, {40, 0});
    Frames(2);
    ASSERT_TRUE(Panel().IsShowing()) << "the mouse rests on the house";
    ASSERT_EQ(Panel().CurrentBuildingName(), House);
    click();
    EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Waiting) << "the click was aimed at the house";
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money);
    EXPECT_TRUE(Panel().IsShowing());
    // Seen a moment later, the same button takes it, the mouse still where it was.
    Frames(20);
    click();
    EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Executing);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money - 100);
}

// The icon floats over cells behind its building; the player clicks the icon with the mouse, as
// the first tutorial asks, and the commission opens and stays locked while the mouse moves on.
TEST_F(MainTownCommissionTest, ClickingTheIconWithTheMouseOpensAndLocksItsBuildingsCommission) {
    platform::Mouse& mouse = platform::InputSystem::Instance().AddDevice<platform::Mouse>();
    EnterTown();
    ASSERT_NE(handler->ProjectIcons(), nullptr);
    ProjectIconView* icon = handler->ProjectIcons()->IconFor(House);
    ASSERT_NE(icon, nullptr);
    const platform::SpriteRenderer* picture = icon->GetGameObject().GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    // The camera over the house, the icon right of the commission panel's place.
    const platform::Vector3 rest = icon->BasePosition();
    world->GetCameraZoomerModel()->UpdateWorldPosition({rest.x - 2.0f, rest.y, -10.0f});
    Frame();
    const platform::Camera2D& camera = world->MainCamera();
    platform::Vector3 middle = icon->GetGameObject().WorldPosition();
    middle.y += picture->size.y / 2;
    const platform::Vector2 onIcon = camera.WorldToScreenPoint(middle);
    {
        platform::Vector3 under = camera.ScreenToWorldPoint(onIcon);
        under.z = 0.0f;
        const platform::Vector3Int cell = platform::Tilemap::WorldToCell(under);
        ASSERT_FALSE(cell.x == HouseCell.x && cell.y == HouseCell.y) << "the icon is drawn over other cells";
    }
    auto moveTo = [&](platform::Vector2 at) {
        // A mouse resting on a point sends nothing: it comes onto it from a pixel aside. The
        // fixture's event system reads its own pointer, kept with the mouse.
        pointer.pointerPosition = at;
        mouse.QueueMotion({at.x - 1, at.y}, {-1, 0});
        Frame();
        mouse.QueueMotion(at, {1, 0});
        Frames(4);
    };
    auto click = [&] {
        mouse.QueueButton(platform::MouseButton::Left, true);
        Frame();
        mouse.QueueButton(platform::MouseButton::Left, false);
        Frames(4);
    };
    for (int phase : {0, 40}) {  // high and low in its bounce
        SCOPED_TRACE(phase);
        Frames(phase);
        moveTo(onIcon);
        ASSERT_TRUE(Panel().IsShowing()) << "pointing at the icon points at its building";
        platform::Canvas::ForceUpdateCanvases();
        const platform::RectF covered = platform::UIFactory::Rect(Panel().View()->GetGameObject()).ScreenRect();
        ASSERT_FALSE(onIcon.x >= covered.x && onIcon.x <= covered.x + covered.width && onIcon.y >= covered.y &&
                     onIcon.y <= covered.y + covered.height)
            << "the panel leaves the icon clear";
        EXPECT_EQ(Panel().CurrentBuildingName(), House);
        click();
        EXPECT_TRUE(Panel().IsLocked());
        const platform::Vector2 grass = camera.WorldToScreenPoint(platform::Tilemap::CellToWorld(GrassCell));
        moveTo(grass);
        EXPECT_TRUE(Panel().IsShowing()) << "the click locked it";
        EXPECT_EQ(Panel().CurrentBuildingName(), House);
        Panel().HidePanel();
    }
    moveTo(onIcon);
    ASSERT_TRUE(Panel().IsShowing());
    Click(Panel().View()->StartButton()->GetGameObject());
    EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Executing);
    moveTo(onIcon);
    EXPECT_FALSE(Panel().IsShowing()) << "a started commission has no icon to point at";
}

// She cannot set out (nobody to make the trip): Start keeps the panel, says why, plays no start
// sound and charges nothing; the offer is still there to take once she can.
TEST_F(MainTownCommissionTest, ARefusedTripKeepsThePanelAndSaysWhy) {
    struct Refusing : ICommissionTripHandler {
        bool TryStartTripToCommission(BuildingName) override { return false; }
        void OnCommissionTripEnded() override {}
    } refusing;
    EnterTown();
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
    CursorTo(HouseCell);
    ASSERT_TRUE(Panel().IsShowing());
    Frames(30);
    CommissionSlots::SetTripHandlerSource([&refusing]() -> ICommissionTripHandler* { return &refusing; });
    Click(Panel().View()->StartButton()->GetGameObject());
    EXPECT_TRUE(Panel().IsShowing()) << "the panel stays";
    EXPECT_EQ(Panel().CurrentBuildingName(), House);
    EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::StartSe), 0);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money);
    EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Waiting);
    EXPECT_TRUE(Panel().View()->IsInsufficientVisible());
    EXPECT_EQ(Panel().View()->InsufficientText(), "Ruvi can't set out right now");
    // Once she can go, the same panel starts it.
    CommissionSlots::SetTripHandlerSource([]() -> ICommissionTripHandler* { return &RuviActionManager::Instance(); });
    Frames(30);
    Click(Panel().View()->StartButton()->GetGameObject());
    EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Executing);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money - 100);
    EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::StartSe), 1);
    EXPECT_FALSE(Panel().IsShowing());
}

TEST_F(MainTownCommissionTest, IconsBounceOnFrameTimeWhileWorldTimeStandsAndLeaveWithTheTown) {
    EnterTown();
    ASSERT_NE(handler->ProjectIcons(), nullptr);
    ProjectIconView* icon = handler->ProjectIcons()->IconFor(House);
    ASSERT_NE(icon, nullptr);
    const platform::Vector3 rest = icon->BasePosition();
    const platform::Vector3 anchor =
        Fields().GetWorldTilemapManager()->GetBuildingTilemapView(0).ConvertCellToWorldPosition(HouseCell);
    EXPECT_NEAR(rest.x, anchor.x, 1e-4f);
    EXPECT_NEAR(rest.y, anchor.y + ProjectIconPresenter::IconYOffset + ProjectIconView::c_yOffset, 1e-4f);

    handler->Calendar()->Pause();
    ASSERT_FALSE(WorldTimeRunning());
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 90; ++i) {
        Frame();
        const float y = icon->GetGameObject().GetTransform().localPosition.y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_GT(high - low, 0.2f) << "it bounces by frame time";
    EXPECT_LE(high - low, 2 * ProjectIconView::c_bounceHeight + 1e-3f);

    ShowField(CameraViewType::Office);
    EXPECT_EQ(handler->ProjectIcons(), nullptr);
    ShowField(CameraViewType::World);
    ASSERT_NE(handler->ProjectIcons(), nullptr);
    EXPECT_EQ(handler->ProjectIcons()->DisplayedIconCount(), 1);
}

// A popup's play task that outlived its screen must not move, fade or take back the pooled object
// a later popup has been given.
TEST_F(MainTownCommissionTest, PopupsAreClearedAndNeverDrivenByAStaleTask) {
    enum class Stale { FieldSwitch, LeavingMain, NewGame };
    for (Stale cause : {Stale::FieldSwitch, Stale::LeavingMain, Stale::NewGame}) {
        SCOPED_TRACE(static_cast<int>(cause));
        if (!handler->IsEntered()) EnterTown();
        Pop(5);
        ASSERT_EQ(Popups().ActivePopups().size(), 1u);
        platform::GameObject* first = Popups().ActivePopups()[0]._popupTransform.Get();
        Frames(30);  // half a second into its life
        switch (cause) {
            case Stale::FieldSwitch:
                ShowField(CameraViewType::Office);
                break;
            case Stale::LeavingMain:
                Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
                break;
            case Stale::NewGame:
                world->Cleanup();
                Await(world->InitializeAsync());
                break;
        }
        EXPECT_TRUE(Popups().ActivePopups().empty());
        EXPECT_TRUE(InPool(first));

        Pop(7);
        ASSERT_EQ(Popups().ActivePopups().size(), 1u);
        platform::GameObject* second = Popups().ActivePopups()[0]._popupTransform.Get();
        EXPECT_EQ(second, first) << "the pool hands the same object out again";
        const float y0 = second->GetTransform().localPosition.y;
        Frames(70);  // past the first popup's end, well within the second's
        EXPECT_EQ(Popups().ActivePopups().size(), 1u);
        EXPECT_FALSE(InPool(second));
        EXPECT_GT(second->GetTransform().localPosition.y, y0);
        Frames(40);
        EXPECT_TRUE(Popups().ActivePopups().empty());
        EXPECT_TRUE(InPool(second));
        if (cause == Stale::FieldSwitch) ShowField(CameraViewType::World);
    }
}

TEST_F(MainTownCommissionTest, AWorldNotYetBuiltIsBuiltOnEntry) {
    world->Cleanup();
    ASSERT_FALSE(world->IsInitialized());
    EnterTown();
    EXPECT_TRUE(world->IsInitialized());
    EXPECT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Main);
    EXPECT_NE(handler->ProjectIcons(), nullptr);
}

TEST_F(MainTownCommissionTest, AWorldThatCannotBeBuiltSendsThePlayerBackToTheTitle) {
    world->Cleanup();
    WorldController::WorldPart broken;
    broken.Name = "Broken";
    broken.Build = [](platform::CancellationToken) -> platform::Task<> {
        throw std::runtime_error("the town's tiles are missing");
        co_return;
    };
    world->AddWorldPart(broken);
    Enter();
    EXPECT_TRUE(FramesUntil([] { return GameFlowManager::Instance().CurrentState() == GameState::Title; }));
    EXPECT_FALSE(world->IsInitialized());
    EXPECT_FALSE(handler->IsEntered());
    EXPECT_EQ(handler->MainView(), nullptr);
}

// The town with a convenience store beside the house, both with an offer waiting.
class MainTownTwoOffersTest : public MainTownCommissionTest {
protected:
    void PrepareData() override {
        MainTownCommissionTest::PrepareData();
        data.Buildings.push_back(BuildingRow(Store, "Building_Shack"));
        for (CellInfoData& cell : data.WorldCells)
            if (cell.Position == StoreCell) cell.BuildingInfoData = {Store, Orientation::BR};
        data.Commissions.push_back(CommissionRow(Store, CommissionName::Commission01, 1, MentalCostKey::None,
                                                 {{CommissionRewardCategory::Item, "Item_Fans", 1}}));
    }
    void SetUp() override {
        MainTownCommissionTest::SetUp();
        State().UpdateCommissionStatus(Store, CommissionStatus::Waiting);
    }
    static constexpr BuildingName Store = BuildingName::Building_ConvenienceStore;
    // Beside the house, clear of the icon that floats above it.
    static constexpr platform::Vector3Int StoreCell{4, 2, 0};
};

// The player pans the town with the mouse while a commission's card is up. The release that ends
// the drag is no click: the card stays unpinned, so it follows the mouse to the building clicked
// next and Start sends her there. A click, the mouse moved up to ten pixels, pins and unpins.
TEST_F(MainTownTwoOffersTest, ADragOfTheMapNeitherPinsNorUnpinsTheCardAndAClickDoes) {
    platform::Mouse& mouse = platform::InputSystem::Instance().AddDevice<platform::Mouse>();
    EnterTown();
    const platform::Camera2D& camera = world->MainCamera();
    const auto onScreen = [&](const platform::Vector3Int& cell) {
        platform::Vector3 middle = platform::Tilemap::CellToWorld(cell);
        middle.y += 0.25f;
        return camera.WorldToScreenPoint(middle);
    };
    platform::Vector2 at;
    // The fixture's event system reads its own pointer, kept with the mouse.
    const auto moveTo = [&](platform::Vector2 to) {
        pointer.pointerPosition = to;
        mouse.QueueMotion(to, {to.x - at.x, to.y - at.y});
        at = to;
        Frame();
    };
    const auto pointAt = [&](const platform::Vector3Int& cell) {
        const platform::Vector2 to = onScreen(cell);
        moveTo({to.x - 1, to.y});
        moveTo(to);
        Frames(4);
    };
    // Pressed, moved sideways by `by` pixels a few at a time, released.
    const auto pressMoveRelease = [&](float by) {
        mouse.QueueButton(platform::MouseButton::Left, true);
        Frames(2);
        const platform::Vector2 from = at;
        for (float done = 0; done < std::abs(by);) {
            done = std::min(std::abs(by), done + 4.0f);
            moveTo({from.x + (by < 0 ? -done : done), from.y});
        }
        Frames(2);
        mouse.QueueButton(platform::MouseButton::Left, false);
        Frames(4);
    };
    // The camera puts the house and the store right of the card's place, clear of the HUD.
    {
        const platform::Vector3 house = platform::Tilemap::CellToWorld(HouseCell);
        const platform::Vector3 store = platform::Tilemap::CellToWorld(StoreCell);
        world->GetCameraZoomerModel()->UpdateWorldPosition({(house.x + store.x) / 2, (house.y + store.y) / 2, -10.0f});
        Frame();
        const platform::Vector3 middle = camera.ScreenToWorldPoint(onScreen(HouseCell));
        const platform::Vector3 right = camera.ScreenToWorldPoint({onScreen(HouseCell).x + 350, onScreen(HouseCell).y});
        const platform::Vector3 now = camera.position;
        world->GetCameraZoomerModel()->UpdateWorldPosition({now.x - (right.x - middle.x), now.y, now.z});
        Frame();
    }
    for (const platform::Vector3Int& cell : {HouseCell, StoreCell}) {
        pointAt(cell);
        EXPECT_FALSE(platform::EventSystem::Current()->IsPointerOverGameObject()) << cell.x << "," << cell.y << " lies open";
    }
    pointAt(HouseCell);
    ASSERT_TRUE(Panel().IsShowing());
    ASSERT_EQ(Panel().CurrentBuildingName(), House);
    ASSERT_FALSE(Panel().IsLocked());

    struct Case {
        float moved;
        bool toggles;
    };
    for (const Case c : {Case{0, true}, Case{10, true}, Case{11, false}, Case{60, false}}) {
        SCOPED_TRACE(c.moved);
        for (const bool lockedBefore : {false, true}) {
            SCOPED_TRACE(lockedBefore);
            if (Panel().IsLocked() != lockedBefore) Panel().ToggleLock();
            const platform::Vector3 cameraBefore = camera.position;
            pressMoveRelease(lockedBefore ? -c.moved : c.moved);
            if (c.moved > 20) {
                EXPECT_NE(camera.position.x, cameraBefore.x) << "the drag panned the map";
            }
            EXPECT_TRUE(Panel().IsShowing());
            EXPECT_EQ(Panel().CurrentBuildingName(), House);
            EXPECT_EQ(Panel().IsLocked(), c.toggles != lockedBefore);
            pointAt(HouseCell);
        }
    }
    if (Panel().IsLocked()) Panel().ToggleLock();

    // A pan with the card up, then a click on the store: Start sends her to the store.
    pressMoveRelease(-80);
    ASSERT_FALSE(Panel().IsLocked()) << "the drag left the card unpinned";
    pointAt(StoreCell);
    ASSERT_EQ(Panel().CurrentBuildingName(), Store) << "the card follows the mouse";
    pressMoveRelease(0);
    ASSERT_TRUE(Panel().IsLocked()) << "the click pins it";
    pointAt(GrassCell);
    ASSERT_EQ(Panel().CurrentBuildingName(), Store);
    Frames(30);
    Click(Panel().View()->StartButton()->GetGameObject());
    EXPECT_EQ(State().RuviCommissionTarget().Value(), Store);
    EXPECT_EQ(State().GetCommissionStatus(Store), CommissionStatus::Executing);
    EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Waiting);
}

// The month's reshuffle withdraws every waiting offer and draws afresh. With a convenience store in
// the town it gets the only slot before the first tutorial is over, so the house's offer is
// withdrawn; without one the house's offer is the one drawn again.
enum class AtTheMonth { Withdrawn, Redrawn };
class MainTownMonthOfferTest : public MainTownCommissionTest,
                               public ::testing::WithParamInterface<std::tuple<AtTheMonth, bool>> {
protected:
    void PrepareData() override {
        MainTownCommissionTest::PrepareData();
        if (Outcome() != AtTheMonth::Withdrawn) return;
        data.Buildings.push_back(BuildingRow(Store, "Building_Shack"));
        for (CellInfoData& cell : data.WorldCells)
            if (cell.Position == StoreCell) cell.BuildingInfoData = {Store, Orientation::BR};
        data.Commissions.push_back(CommissionRow(Store, CommissionName::Commission01, 1, MentalCostKey::None,
                                                 {{CommissionRewardCategory::Item, "Item_Fans", 1}}));
    }
    static constexpr BuildingName Store = BuildingName::Building_ConvenienceStore;
    static constexpr platform::Vector3Int StoreCell{4, 4, 0};
    static AtTheMonth Outcome() { return std::get<0>(GetParam()); }
    static bool Locked() { return std::get<1>(GetParam()); }
    int MonthNow() { return GameDate::FromDateCount(System().CurrentDateCount().Value()).Month; }
};

// The panel shows the house's offer, locked on it or under a resting pointer, when the month
// turns. Withdrawn, the offer goes and its panel and lock with it: neither Start nor the
// Convenience key takes it. Drawn again, it never stopped being on offer: the panel stays as it
// was, lock included, and Start takes it.
TEST_P(MainTownMonthOfferTest, AtTheMonthAWithdrawnOfferTakesItsPanelAwayAndARedrawnOneKeepsIt) {
    // The last day of the first month.
    int last = System().CurrentDateCount().Value();
    while (GameDate::FromDateCount(last + 1).Month == GameDate::FromDateCount(last).Month) ++last;
    System().SetDateCount(last);
    EnterTown();
    ASSERT_EQ(State().GetCommissionStatus(House), CommissionStatus::Waiting);
    int houseDrawn = 0;
    auto drawn = State().OnCommissionAdded().Subscribe([&](BuildingName b) { houseDrawn += b == House; });
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
    CursorTo(HouseCell);
    ASSERT_TRUE(Panel().IsShowing());
    if (Locked()) {
        Panel().ToggleLock();
        ASSERT_TRUE(Panel().IsLocked());
    }
    ASSERT_TRUE(WorldTimeRunning());
    const int month = MonthNow();
    ASSERT_TRUE(FramesUntil([&] { return MonthNow() != month; }, 60 * 30));
    Frames(30);

    if (Outcome() == AtTheMonth::Redrawn) {
        ASSERT_EQ(houseDrawn, 1) << "the reshuffle drew the house's offer again";
        ASSERT_EQ(State().GetCommissionStatus(House), CommissionStatus::Waiting);
        EXPECT_TRUE(Panel().IsShowing()) << "the offer on show is still on offer";
        EXPECT_EQ(Panel().IsLocked(), Locked());
        EXPECT_EQ(Panel().CurrentBuildingName(), House);
        if (Locked()) {
            CursorTo(GrassCell);
            EXPECT_TRUE(Panel().IsShowing()) << "still locked on the house";
        }
        Click(Panel().View()->StartButton()->GetGameObject());
        EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Executing);
        EXPECT_EQ(State().RuviCommissionTarget().Value(), House);
        EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money - 100);
        EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::StartSe), 1);
        return;
    }
    ASSERT_EQ(State().GetCommissionStatus(House), CommissionStatus::Unselected);
    ASSERT_EQ(State().GetCommissionStatus(Store), CommissionStatus::Waiting);
    EXPECT_FALSE(Panel().IsShowing()) << "the panel goes with its offer";
    EXPECT_FALSE(Panel().IsLocked());
    Click(Panel().View()->StartButton()->GetGameObject());
    keyboard->QueueKey("e", true);
    Frame();
    keyboard->QueueKey("e", false);
    Frames(5);
    EXPECT_EQ(State().GetCommissionStatus(House), CommissionStatus::Unselected);
    EXPECT_EQ(State().RuviCommissionTarget().Value(), BuildingName::None);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money);
    EXPECT_EQ(PlayedCount(ProjectInfoPanelHandler::StartSe), 0);
    EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::IdleAtOffice);
}

INSTANTIATE_TEST_SUITE_P(Panel, MainTownMonthOfferTest,
                         ::testing::Combine(::testing::Values(AtTheMonth::Withdrawn, AtTheMonth::Redrawn), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<AtTheMonth, bool>>& info) {
                             return std::string(std::get<0>(info.param) == AtTheMonth::Withdrawn ? "Withdrawn" : "Redrawn") +
                                    (std::get<1>(info.param) ? "Locked" : "UnderARestingPointer");
                         });

}  // namespace
}  // namespace game::testing
