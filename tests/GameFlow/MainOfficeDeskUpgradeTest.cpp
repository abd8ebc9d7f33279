#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/Common/CustomButton.h"
#include "MainScreenWorldFixture.h"
#include "Platform/UI/Canvas.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "Repository/Storage/MapStorage.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "UIParts/EquipmentPanel/EquipmentPanelModel.h"
#include "UIParts/EquipmentPanel/EquipmentPanelView.h"
#include "UIParts/EquipmentPanel/EquipmentUpgradeConfirmModalView.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"

namespace game::testing {
namespace {

// The small town's office with a simple desk at (1, 1) and a cyber desk beside it at (1, 2): one
// press of the right arrow takes the cursor from the second to the first.
const platform::Vector3Int SimpleDeskCell{1, 1, 0};
const platform::Vector3Int CyberDeskCell{1, 2, 0};
constexpr int CyberCost = 300;
constexpr int LuxuryCost = 700;
constexpr int LuxuryTalk = 7;

class MainOfficeDeskUpgradeTest : public MainScreenWorldFixture {
protected:
    void PrepareData() override {
        EquipmentData cyber = data.Equipment.front();
        cyber.BuildingName = BuildingName::Building_CyberDesk;
        cyber.ConstructionCost = CyberCost;
        EquipmentData luxury = cyber;
        luxury.BuildingName = BuildingName::Building_LuxuryDesk;
        luxury.ConstructionCost = LuxuryCost;
        data.Equipment.push_back(cyber);
        data.Equipment.push_back(luxury);
        data.EquipmentMaxCounts = {{BuildingName::Building_CyberDesk, 1}};
        // The simple desk can be used, so E at it sends her there.
        data.Equipment.front().ActionDurationDay = 600;
        for (CellInfoData& cell : data.OfficeCells)
            if (cell.Position == CyberDeskCell) cell.BuildingInfoData = {BuildingName::Building_CyberDesk, Orientation::BR};
        data.Items[0].InitCount = 5000;
        // Only the last desk adds to her talk while it stands.
        EquipmentAction luxuryAction;
        luxuryAction.BuildingName = BuildingName::Building_LuxuryDesk;
        luxuryAction.InstallEffectList = {{StreamStatus::Status_Talk, LuxuryTalk}};
        data.EquipmentActions.push_back(luxuryAction);
        // The simple desk's use gives talk, so its panel offers the Use button.
        EquipmentAction simpleAction;
        simpleAction.BuildingName = BuildingName::Building_SimpleDesk;
        simpleAction.ActionRewardList = {{"Status_Talk", 1}};
        data.EquipmentActions.push_back(simpleAction);
    }
    int TalkBonus() { return Items().GetEquipmentBonusRP(StreamStatus::Status_Talk)->Value(); }
    void EnterOffice() {
        Enter();
        ASSERT_TRUE(FramesUntil([&] { return handler->EquipmentPanel() && handler->EquipmentPanel()->View(); }));
        handler->RequestView(CameraViewType::Office);
        ASSERT_TRUE(FramesUntil([&] {
            return !Fields().IsSwitching() && Fields().CurrentFieldType().Value() == CameraViewType::Office;
        }));
    }
    FieldManager& Fields() { return *world->GetFieldManager(); }
    TileCursorModel& Cursor() { return Fields().GetOfficeTilemapManager()->GetTileCursorPresenter()->Model(); }
    EquipmentPanelHandler& Panel() { return *handler->EquipmentPanel(); }
    BuildingName DeskAt(const platform::Vector3Int& at) {
        auto cell = storage->GetMapStorage()->GetOfficeCell(at);
        return cell && cell->CurrentBuilding() ? cell->CurrentBuilding()->BuildingName() : BuildingName::None;
    }
    void PressRightArrow() {
        // Held past the cursor's first repeat (0.06 s), released before its second.
        keyboard->QueueKey("rightArrow", true);
        Frames(5);
        keyboard->QueueKey("rightArrow", false);
        Frames(3);
    }
};

TEST_F(MainOfficeDeskUpgradeTest, TheConfirmedUpgradeIsTheDeskTheQuestionNamed) {
    EnterOffice();
    Cursor().UpdateCursorPosition(CyberDeskCell);
    Frame();
    ASSERT_TRUE(Panel().IsShowing());
    // Right moves the cursor onto the simple desk, as the player sees it before asking.
    PressRightArrow();
    ASSERT_EQ(Cursor().CursorPosition().Value(), SimpleDeskCell) << "right reaches the simple desk";
    Cursor().UpdateCursorPosition(CyberDeskCell);
    Frame();

    platform::Forget(Panel().ShowUpgradeConfirmModalAsync());
    ASSERT_TRUE(FramesUntil([&] { return Panel().Modal() != nullptr; }));
    Frames(30);
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();

    // The question holds the map camera still, as its catalogue entry says.
    PanelManager& panels = *PanelManager::Instance();
    const PanelCatalogEntry* entry = PanelCatalog::Find(PanelNames::EquipmentUpgradeConfirm);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(panels.GetPanelInfo(PanelNames::EquipmentUpgradeConfirm), nullptr);
    EXPECT_FALSE(panels.IsCameraControlAllowed());
    EXPECT_FALSE(entry->allowCameraControl);
    EXPECT_EQ(panels.GetPanelInfo(PanelNames::EquipmentUpgradeConfirm)->AllowCameraControl, entry->allowCameraControl);

    // With the question open, the arrow moves neither the cursor nor the panel.
    PressRightArrow();
    EXPECT_EQ(Cursor().CursorPosition().Value(), CyberDeskCell);
    ASSERT_NE(Panel().Model(), nullptr);
    ASSERT_TRUE(Panel().Model()->SelectedEquipment().Value().has_value());
    EXPECT_EQ(Panel().Model()->SelectedEquipment().Value()->BuildingName, BuildingName::Building_CyberDesk);

    // A "+N" of an equipment action that pops meanwhile stays under the question.
    ProductionResultPopupManager* popups = ProductionResultPopupManager::ExistingInstance();
    ASSERT_NE(popups, nullptr);
    popups->ShowPopupAtPosition({}, {ResidentProductionType::Money, 5});
    Frame();
    auto layerOf = [](platform::GameObject* object) -> platform::Canvas* {
        platform::Canvas* found = nullptr;
        for (; object; object = object->Parent())
            if (auto* canvas = object->GetComponent<platform::Canvas>()) found = canvas;
        return found;
    };
    const std::vector<platform::Canvas*> layers = platform::Canvas::SortedLayers();
    auto indexOf = [&](platform::Canvas* canvas) { return std::find(layers.begin(), layers.end(), canvas) - layers.begin(); };
    platform::Canvas* labels = layerOf(popups->LabelCanvas());
    platform::Canvas* question = layerOf(&Panel().Modal()->GetGameObject());
    ASSERT_NE(labels, nullptr);
    ASSERT_NE(question, nullptr);
    EXPECT_LT(indexOf(labels), indexOf(question)) << "the amount is drawn below the popup layer";
    EXPECT_LT(indexOf(labels), indexOf(layerOf(&Panel().View()->GetGameObject()))) << "and below the equipment panel";

    // Even if the panel's selection changed behind the question, the answer acts on what it asked.
    Panel().Model()->SelectCell(storage->GetMapStorage()->GetOfficeCell(SimpleDeskCell));
    Submit();
    ASSERT_TRUE(FramesUntil([&] { return !Panel().IsConfirming(); }));
    Frames(3);
    EXPECT_EQ(DeskAt(CyberDeskCell), BuildingName::Building_LuxuryDesk) << "the cyber desk asked about was upgraded";
    EXPECT_EQ(DeskAt(SimpleDeskCell), BuildingName::Building_SimpleDesk) << "no second cyber desk";
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money - LuxuryCost) << "at the price the question showed";
}

// Asked by the key and answered by Submit, as the player does: the next desk is paid once, stands
// on the spot, adds its bonus at once and is recorded once among the kinds she has placed.
TEST_F(MainOfficeDeskUpgradeTest, AnUpgradeByTheKeysPaysAndRecordsTheNewDeskOnce) {
    EnterOffice();
    Cursor().UpdateCursorPosition(CyberDeskCell);
    Frame();
    ASSERT_TRUE(Panel().IsShowing());
    std::vector<int> counts;
    auto watch = System().PlacedEquipmentTypeCount().AsObservable().Skip(1).Subscribe([&](int n) { counts.push_back(n); });
    const int before = System().PlacedEquipmentTypeCount().Value();
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
    const int talk = TalkBonus();
    Tap("t");
    ASSERT_TRUE(FramesUntil([&] { return Panel().Modal() != nullptr; }));
    Frames(30);
    played->clear();
    Submit();
    ASSERT_TRUE(FramesUntil([&] { return !Panel().IsConfirming(); }));
    Frames(3);
    watch.Dispose();
    EXPECT_EQ(DeskAt(CyberDeskCell), BuildingName::Building_LuxuryDesk);
    EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money - LuxuryCost);
    EXPECT_EQ(counts, std::vector<int>{before + 1}) << "the new desk is recorded once";
    EXPECT_EQ(TalkBonus(), talk + LuxuryTalk) << "its bonus holds as soon as the answer is given";
    EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Decide"), 1);
    EXPECT_FALSE(Panel().IsShowing()) << "the panel goes with the upgrade";
}

// The question is answered "no" by Escape, the pad's Cancel, its close button and its backdrop:
// nothing is upgraded or paid, no decide sound plays, and the press closes the question only, so
// the panel stays until the next Escape.
TEST_F(MainOfficeDeskUpgradeTest, EveryWayOfClosingTheQuestionUpgradesNothing) {
    platform::Gamepad& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    EnterOffice();
    Cursor().UpdateCursorPosition(SimpleDeskCell);
    Frame();
    ASSERT_TRUE(Panel().IsShowing());
    const int money = Items().GetItemCountRP(ItemName::Item_Money).Value();
    struct Case {
        const char* what;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"its backdrop", [&] {
             platform::GameObject& backdrop = Panel().Modal()->PanelBackgroundButton()->GetGameObject();
             // Near the screen's left edge, far from the card.
             pointer.pointerPosition = {20.0f, 450.0f};
             ASSERT_TRUE(platform::UIFactory::Rect(backdrop).ScreenRect().Contains(20.0f, 450.0f));
             Frame();
             pointer.Press();
             Frame();
             pointer.Release();
             Frame();
         }},
        {"escape", [&] { PressCancel(); }},
        {"the pad's cancel",
         [&] {
             pad.QueueButton(platform::GamepadButton::East, true);
             Frame();
             pad.QueueButton(platform::GamepadButton::East, false);
             Frame();
         }},
        {"its close button", [&] { Click(Panel().Modal()->CloseButton()->GetGameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!Panel().IsShowing()) {
            Cursor().UpdateCursorPosition({0, 0, 0});
            Frame();
            Cursor().UpdateCursorPosition(SimpleDeskCell);
            Frame();
        }
        ASSERT_TRUE(Panel().IsShowing());
        Tap("t");
        ASSERT_TRUE(FramesUntil([&] { return Panel().Modal() != nullptr; }));
        Frames(30);
        played->clear();
        c.answer();
        ASSERT_TRUE(FramesUntil([&] { return !Panel().IsConfirming(); }));
        Frames(3);
        EXPECT_FALSE(PanelManager::Instance()->HasPanel(PanelNames::EquipmentUpgradeConfirm));
        EXPECT_EQ(DeskAt(SimpleDeskCell), BuildingName::Building_SimpleDesk);
        EXPECT_EQ(Items().GetItemCountRP(ItemName::Item_Money).Value(), money);
        EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_Decide"), 0);
        EXPECT_TRUE(Panel().IsShowing()) << "the press was the question's";
        EXPECT_FALSE(handler->IsSubPanelOpen());
        Frames(10);
    }
    PressCancel();
    Frames(3);
    EXPECT_FALSE(Panel().IsShowing());
}

// The question opens on its upgrade button; the arrows go between it and the close button and
// nowhere else, so Submit always answers through one of the two.
TEST_F(MainOfficeDeskUpgradeTest, TheArrowsKeepToTheQuestionsTwoButtons) {
    EnterOffice();
    Cursor().UpdateCursorPosition(SimpleDeskCell);
    Frame();
    Tap("t");
    ASSERT_TRUE(FramesUntil([&] { return Panel().Modal() != nullptr; }));
    Frames(30);
    EquipmentUpgradeConfirmModalView& modal = *Panel().Modal();
    platform::GameObject* upgrade = &modal.UpgradeButton()->GetGameObject();
    platform::GameObject* close = &modal.CloseButton()->GetGameObject();
    EXPECT_EQ(events->CurrentSelectedGameObject(), upgrade);
    const platform::Vector2 directions[] = {{0, -1}, {0, 1}, {-1, 0}, {0, -1}, {0, 1}, {1, 0}, {1, 0}, {0, -1}};
    bool reachedClose = false;
    for (const platform::Vector2 d : directions) {
        Navigate(d);
        Frames(3);
        platform::GameObject* selected = events->CurrentSelectedGameObject();
        EXPECT_TRUE(selected == upgrade || selected == close) << (selected ? selected->Name() : "nothing") << " after " << d.x << ", " << d.y;
        reachedClose = reachedClose || selected == close;
    }
    EXPECT_TRUE(reachedClose) << "left reaches the close button";
    PressCancel();
    ASSERT_TRUE(FramesUntil([&] { return !Panel().IsConfirming(); }));
    EXPECT_EQ(DeskAt(SimpleDeskCell), BuildingName::Building_SimpleDesk);
}

// E, or a click on the panel's Use button, sends her to the desk under the cursor; from then on
// the button shows but cannot be pressed, and a second E does nothing.
TEST_F(MainOfficeDeskUpgradeTest, TheUseKeyAndButtonSendHerToTheDeskOnce) {
    EnterOffice();
    struct Case {
        const char* what;
        std::function<void()> use;
    };
    const Case cases[] = {
        {"the Use button", [&] { Click(Panel().View()->ActionButton()->GetGameObject()); }},
        {"E", [&] { Tap("e"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with her idle at the office.
        RuviActionManager::Instance().ResetState();
        Frames(2);
        Cursor().UpdateCursorPosition({0, 0, 0});
        Frame();
        Cursor().UpdateCursorPosition(SimpleDeskCell);
        Frame();
        ASSERT_TRUE(Panel().IsShowing());
        ASSERT_TRUE(Panel().View()->ActionButton()->GetGameObject().ActiveSelf());
        ASSERT_TRUE(Panel().View()->ActionButton()->GetCustomButton()->Interactable());
        Frames(10);
        played->clear();
        c.use();
        Frames(2);
        EXPECT_NE(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::IdleAtOffice) << "she set off";
        EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_ActionStart"), 1);
        EXPECT_TRUE(Panel().View()->ActionButton()->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Panel().View()->ActionButton()->GetCustomButton()->Interactable());
        Frames(10);
        Tap("e");
        Frames(2);
        EXPECT_EQ(PlayedCount("Audio/SE/SE_Common_ActionStart"), 1) << "no second start";
    }
}

// While a question is open nothing behind it acts: the camera key and the switcher's town side
// leave the office where the question was asked, the arrows leave the cursor alone, the desk's
// use and upgrade keys do nothing and the menu key leaves the menu idle and the question its
// selection, until the answer.
TEST_F(MainOfficeDeskUpgradeTest, BehindAQuestionNeitherTheFieldSwitchNorTheCursorActs) {
    EnterOffice();
    Cursor().UpdateCursorPosition(SimpleDeskCell);
    Frame();
    ASSERT_TRUE(Panel().IsShowing());
    ASSERT_TRUE(Panel().CanExecuteEquipmentAction()) << "E would send her to the desk";
    struct Case {
        const char* what;
        std::function<void()> ask;
        std::function<platform::GameObject*()> question;
        std::function<bool()> open;
    };
    const auto upgradeQuestion = [&]() -> platform::GameObject* {
        return Panel().Modal() ? &Panel().Modal()->GetGameObject() : nullptr;
    };
    const auto autoQuestion = []() -> platform::GameObject* {
        auto* view = PanelManager::Instance()->GetPanel<ConfirmPanelView>(PanelNames::Confirm);
        return view ? &view->GetGameObject() : nullptr;
    };
    const Case cases[] = {
        {"the desk upgrade's question", [&] { Tap("t"); }, upgradeQuestion, [&] { return Panel().Modal() != nullptr; }},
        {"the auto mode's question", [&] { ClickButton(MainMenuPanelView::Button::AutoMode); }, autoQuestion,
         [] { return PanelManager::Instance()->HasPanel(PanelNames::Confirm); }},
    };
    const auto within = [](platform::GameObject* object, platform::GameObject* root) {
        for (; object && root; object = object->Parent())
            if (object == root) return true;
        return false;
    };
    const auto questions = [] {
        const PanelManager& panels = *PanelManager::Instance();
        return int(panels.HasPanel(PanelNames::Confirm)) + int(panels.HasPanel(PanelNames::EquipmentUpgradeConfirm));
    };
    CustomButtonView* townSide = FrameView().GetCameraSwitcherView()->Side(CameraViewType::World);
    ASSERT_NE(townSide, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.ask();
        ASSERT_TRUE(FramesUntil(c.open));
        Frames(30);
        ASSERT_TRUE(within(events->CurrentSelectedGameObject(), c.question()));
        // The menu key, held and let go, leaves the menu idle and the question its selection.
        keyboard->QueueKey("leftShift", true);
        Frames(3);
        EXPECT_FALSE(Menu().IsMenuModeActive()) << "the menu stays idle behind the question";
        keyboard->QueueKey("leftShift", false);
        Frames(3);
        EXPECT_TRUE(within(events->CurrentSelectedGameObject(), c.question())) << "the question keeps its selection";
        // The desk's keys: neither a second question nor her walk to it.
        Tap("t");
        Frames(30);
        EXPECT_EQ(questions(), 1) << "T asked a second question";
        if (questions() > 1) {
            PressCancel();
            FramesUntil([&] { return questions() == 1; });
            Frames(30);
        }
        Tap("e");
        Frames(5);
        EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::IdleAtOffice) << "E sent her to the desk";
        const platform::Vector3Int cursor = Cursor().CursorPosition().Value();
        Tap("c");
        Frames(30);
        EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::Office);
        EXPECT_FALSE(Fields().IsSwitching());
        PressRightArrow();
        EXPECT_EQ(Cursor().CursorPosition().Value(), cursor) << "the cursor stays under the question";
        EXPECT_TRUE(c.open()) << "the question is still there to be answered";
        // A click where the switcher is lands on the question (whose backdrop may close it).
        Click(townSide->GetGameObject());
        Frames(30);
        EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::Office);
        EXPECT_FALSE(Fields().IsSwitching());
        if (c.open()) PressCancel();
        ASSERT_TRUE(FramesUntil([&] { return !c.open(); }));
        Frames(30);
        EXPECT_FALSE(Menu().IsMenuModeActive()) << "after the answer the menu is idle, as the key is";
        EXPECT_EQ(questions(), 0);
    }
    EXPECT_EQ(DeskAt(SimpleDeskCell), BuildingName::Building_SimpleDesk);
    // Without a question the camera key switches again.
    Tap("c");
    EXPECT_TRUE(FramesUntil([&] { return !Fields().IsSwitching() && Fields().CurrentFieldType().Value() == CameraViewType::World; }));
}

}  // namespace
}  // namespace game::testing
