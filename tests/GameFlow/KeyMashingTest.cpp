#include <gtest/gtest.h>

#include <functional>

#include "UI/PanelSystem/PanelNames.h"

#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"
#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"
#include "MainScreenWorldFixture.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "Tilemap/WorldTilemapManager.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/GameAchievementPanel/AchievementItemButtonView.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/SystemMenuPanel/SystemMenuPanelView.h"
#include "World/FieldManager.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;
const platform::Vector3Int DeskCell{1, 1, 0};
const platform::Vector3Int HouseCell{2, 2, 0};

// The main screen over the small town with its real system menu and achievement panel, played by
// a player who mashes Escape, Submit and the mouse through every opening and closing. The house
// offers a commission, the office desk can be upgraded and one achievement waits to be claimed.
class KeyMashingTest : public MainScreenWorldFixture {
protected:
    void PrepareData() override {
        EquipmentData cyber = data.Equipment.front();
        cyber.BuildingName = BuildingName::Building_CyberDesk;
        cyber.ConstructionCost = 300;
        data.Equipment.push_back(cyber);
        data.Commissions = {CommissionRow(BuildingName::Building_House, CommissionName::Commission03, 2)};
        for (int i = 0; i < 2; ++i) {
            GameAchievementData row;
            row.GameAchievementName = static_cast<GameAchievementName>(i);
            row.TitleKey = "GameAchievement0" + std::to_string(i + 1) + "_title";
            row.GameAchievementClearRewardList = {{GameAchievementRewardCategory::Item_Money, "100"}};
            data.Achievements.push_back(row);
        }
    }
    void SetUp() override {
        MainScreenWorldFixture::SetUp();
        SubPanelRegistry::Instance().Register(SubPanelKind::SystemMenu,
                                              [] { return std::make_shared<SystemMenuPanelHandler>(); });
        GameStore::Instance()->State->UpdateCommissionStatus(BuildingName::Building_House, CommissionStatus::Waiting);
        System().AddClearedGameAchievement(static_cast<GameAchievementName>(0));
    }
    void TearDown() override {
        GameFlowManager::ResetInstance();
        MainScreenWorldFixture::TearDown();
    }
    static bool Has(std::string_view panel) { return PanelManager::Instance()->HasPanel(panel); }
    // One round of mashing: Escape, a click on the middle of the screen, Submit, a frame apart.
    void MashOnce() {
        Tap("escape");
        pointer.pointerPosition = {800, 450};
        pointer.Press();
        Frame();
        pointer.Release();
        Frame();
        Tap("f");
    }
    // Escape held a little, as a player presses it, and time for whatever it closes to go.
    void Escape() {
        keyboard->QueueKey("escape", true);
        Frames(3);
        keyboard->QueueKey("escape", false);
        Frames(40);
    }
    FieldManager& Fields() { return *world->GetFieldManager(); }
    void ShowField(CameraViewType type) {
        handler->RequestView(type);
        ASSERT_TRUE(FramesUntil([&] { return !Fields().IsSwitching() && Fields().CurrentFieldType().Value() == type; }));
        Frames(2);
    }
    void OfficeCursorTo(const platform::Vector3Int& cell) {
        Fields().GetOfficeTilemapManager()->GetTileCursorPresenter()->Model().UpdateCursorPosition(cell);
        Frame();
    }
    void TownCursorTo(const platform::Vector3Int& cell) {
        Fields().GetWorldTilemapManager()->GetTileCursorPresenter()->Model().UpdateCursorPosition(cell);
        Frame();
    }
    GameAchievementPanelView* Achievements() {
        return PanelManager::Instance()->GetPanel<GameAchievementPanelView>(PanelNames::GameAchievement);
    }
    void OpenAchievements() {
        ClickButton(Button::Achievement);
        ASSERT_TRUE(FramesUntil([&] { return Achievements() && handler->IsSubPanelOpen(); }, 60));
        Frames(20);
    }
    void CloseAchievements() {
        for (int i = 0; i < 3 && handler->IsSubPanelOpen(); ++i) {
            Tap("escape");
            FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60);
        }
        Frames(10);
    }
};

TEST_F(KeyMashingTest, EscapeRightAfterLeavingForAStreamOpensNoMenuThatOutlivesTheScreen) {
    Enter();
    // The stream is on its way (as after Go Live) while the player presses Escape: a menu on its
    // way in is dropped when the main screen is left.
    Tap("escape");
    ASSERT_TRUE(handler->IsSubPanelOpen());
    platform::Forget(
        GameFlowManager::Instance().TransitionAsync(GameState::Streaming, nullptr, StateTransitionConfig::NoFade()));
    for (int i = 0; i < 15; ++i) MashOnce();
    Frames(30);
    EXPECT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Streaming);
    EXPECT_FALSE(Has(PanelNames::SystemMenu));
}

TEST_F(KeyMashingTest, ABurstOfKeysAndClicksThroughTheMenuAndTheAchievementsEndsOnAPlainMainScreen) {
    Enter();
    struct Case {
        const char* what;
        std::function<void()> open;
        std::string_view panel;
    } cases[] = {
        {"system menu by Escape", [&] { Tap("escape"); }, PanelNames::SystemMenu},
        {"system menu by its button", [&] { ClickButton(Button::SystemMenu); }, PanelNames::SystemMenu},
        {"achievements", [&] { ClickButton(Button::Achievement); }, PanelNames::GameAchievement},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        for (int i = 0; i < 15; ++i) {
            MashOnce();
            Frames(i % 3);
        }
        // However the burst left it, two Escapes a second apart close whatever is open.
        for (int i = 0; i < 4 && handler->IsSubPanelOpen(); ++i) {
            Tap("escape");
            FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60);
        }
        Frames(30);
        EXPECT_FALSE(handler->IsSubPanelOpen());
        EXPECT_FALSE(Has(c.panel));
        EXPECT_TRUE(WorldTimeRunning());
    }
}

// Escape is Cancel and the system menu at once: one press closes whatever is on top, and only a
// press that closed nothing opens the menu.
TEST_F(KeyMashingTest, OneEscapeClosesThePanelOnTopAndNothingElse) {
    auto menu = Fake(SubPanelKind::SystemMenu);
    Enter();
    ASSERT_TRUE(FramesUntil([&] { return handler->EquipmentPanel() && handler->ProjectPanel(); }));
    struct Case {
        const char* what;
        std::function<void()> open;
        // What the press closed is gone; what lay beneath it is still there.
        std::function<bool()> closed;
        std::function<bool()> beneathStays;
        std::function<void()> tidy;
    };
    EquipmentPanelHandler* office = nullptr;
    const auto officePanel = [&] {
        ShowField(CameraViewType::Office);
        office = handler->EquipmentPanel();
        OfficeCursorTo({3, 3, 0});
        OfficeCursorTo(DeskCell);
        ASSERT_TRUE(office->IsShowing());
    };
    const Case cases[] = {
        {"the achievements", [&] { OpenAchievements(); }, [&] { return !Has(PanelNames::GameAchievement); },
         [] { return true; }, [] {}},
        {"the office's equipment panel", officePanel, [&] { return !office->IsShowing(); }, [] { return true; }, [] {}},
        {"the desk upgrade's question",
         [&] {
             officePanel();
             Tap("t");
             ASSERT_TRUE(FramesUntil([&] { return office->Modal() != nullptr; }));
             Frames(30);
         },
         [&] { return !Has(EquipmentPanelHandler::ModalName) && !office->IsConfirming(); },
         [&] { return office->IsShowing(); }, [&] { office->HidePanel(); }},
        {"the town's commission panel",
         [&] {
             ShowField(CameraViewType::World);
             TownCursorTo({4, 1, 0});
             TownCursorTo(HouseCell);
             ASSERT_TRUE(handler->ProjectPanel()->IsShowing());
         },
         [&] { return !handler->ProjectPanel()->IsShowing(); }, [] { return true; }, [] {}},
        {"the auto mode's question",
         [&] {
             ClickButton(Button::AutoMode);
             ASSERT_TRUE(FramesUntil([&] { return Has(PanelNames::Confirm); }));
             Frames(30);
         },
         [&] { return !Has(PanelNames::Confirm); }, [] { return true; }, [] {}},
        {"the claim button, back to the list",
         [&] {
             OpenAchievements();
             // The reached first row, then Right to its claim button, by the keys.
             ASSERT_TRUE(Achievements()->Rows().front()->IsSelected());
             Navigate({1, 0});
             ASSERT_TRUE(Achievements()->ClaimButton()->IsSelected());
         },
         [&] { return Achievements() && Achievements()->Rows().front()->IsSelected(); },
         [&] { return Has(PanelNames::GameAchievement) && handler->IsSubPanelOpen(); }, [&] { CloseAchievements(); }},
        {"the achievement filter's list",
         [&] {
             OpenAchievements();
             Tap("e");
             ASSERT_TRUE(FramesUntil([&] { return Achievements()->IsFilterDropdownOpen(); }));
             Frames(10);
         },
         [&] { return Achievements() && !Achievements()->IsFilterDropdownOpen(); },
         [&] { return Has(PanelNames::GameAchievement) && handler->IsSubPanelOpen(); }, [&] { CloseAchievements(); }},
    };
    // Escape on the keyboard, and Start on a pad, which is Cancel and the menu there too.
    platform::Gamepad& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    const std::pair<const char*, std::function<void()>> presses[] = {
        {"Escape", [&] { Escape(); }},
        {"Start", [&] {
             pad.QueueButton(platform::GamepadButton::Start, true);
             Frames(3);
             pad.QueueButton(platform::GamepadButton::Start, false);
             Frames(40);
         }},
    };
    for (const auto& [key, press] : presses) {
        SCOPED_TRACE(key);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.open();
            if (::testing::Test::HasFatalFailure()) return;
            press();
            EXPECT_TRUE(c.closed()) << "one press closes the panel on top";
            EXPECT_TRUE(c.beneathStays()) << "and leaves what is beneath it";
            EXPECT_EQ(menu->shown, 0) << "the press that closed it also opened the system menu";
            c.tidy();
            Frames(10);
            ASSERT_FALSE(handler->IsSubPanelOpen());
        }
        // With nothing on top, the same press is a request for the menu.
        press();
        EXPECT_EQ(menu->shown, 1);
        Close(*menu);
        menu->shown = 0;
        Frames(10);
    }
}

}  // namespace
}  // namespace game::testing
