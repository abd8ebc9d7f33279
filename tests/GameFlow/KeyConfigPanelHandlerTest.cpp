#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "Platform/Localization/LocalizationService.h"

#include "Addressable/AddressableAssetAddressUtility.h"

#include "GameInputs/InputGlyphService.h"

#include "GameFlow/SubPanelHandlers/KeyConfigPanelHandler.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Storage/PreferenceStore.h"
#include "Platform/Input/InputControlPath.h"
#include "UIParts/InputGlyph/InputGuideItemView.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"
#include "UIParts/InputGlyph/InputGuideView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigItemView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigModel.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelTemplate.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelView.h"
#include "UIParts/SettingPanel/OptionsTestSupport.h"

namespace game::testing {
namespace {

class KeyConfigPanelHandlerTest : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        platform::PreferenceStore::Instance().DeleteKey(KeyConfigModel::PreferenceKey);
        input->ReloadKeyBindingOverrides();
    }
    void TearDown() override {
        handler.reset();
        // The keys stored here would drive every later test's input otherwise.
        platform::PreferenceStore::Instance().DeleteKey(KeyConfigModel::PreferenceKey);
        OptionsFixture::TearDown();
    }
    KeyConfigPanelView* OpenPage() {
        handler = std::make_unique<KeyConfigPanelHandler>();
        showing = Start(handler->ShowAsync(cts.Token()));
        KeyConfigPanelView* view = WaitForPanel<KeyConfigPanelView>(KeyConfigPanelTemplate::PanelName);
        played->clear();
        return view;
    }
    KeyConfigItemView* Row(KeyConfigPanelView* view, const std::string& action, int nth = 0) {
        for (const auto& ref : view->Rows())
            if (KeyConfigItemView* row = ref.Get(); row && row->GetBindingInfo()->ActionName == action && nth-- == 0) return row;
        return nullptr;
    }
    std::string KeyOf(KeyConfigPanelView* view, const std::string& action) {
        KeyConfigItemView* row = Row(view, action);
        return row ? row->BindingText()->GetText() : "<none>";
    }
    // Asks for a new key by clicking the row, then presses it.
    void Rebind(KeyConfigPanelView* view, const std::string& action, const char* key) {
        KeyConfigItemView* row = Row(view, action);
        ASSERT_NE(row, nullptr) << action;
        Click(row->GetGameObject());
        ASSERT_TRUE(view->RebindDialog()->ActiveSelf());
        Tap(key);
        Frames(12);
    }
    // How many Submits the live input gave for one tap of `key`. The page's event system is kept
    // deaf to the tap meanwhile: on the page a Submit would ask for a new key, as it does for the player.
    int SubmitsFor(const char* key) {
        events->SetInputSource(&pointer);
        int submits = 0;
        platform::Subscription s = InputProvider::Instance()->OnSubmitAsObservable().Subscribe([&](const platform::Unit&) { ++submits; });
        Frames(6);
        Tap(key);
        Frames(6);
        events->SetInputSource(&uiInput);
        return submits;
    }
    // A tap of a key ("e") or of a pad's button ("xbox:south", "ps:north", "switch:east").
    void Press(const std::string& what) {
        const std::size_t colon = what.find(':');
        if (colon == std::string::npos) return Tap(what.c_str());
        const std::map<std::string, platform::GamepadButton> buttons = {
            {"south", platform::GamepadButton::South}, {"east", platform::GamepadButton::East},
            {"west", platform::GamepadButton::West}, {"north", platform::GamepadButton::North},
            {"up", platform::GamepadButton::DpadUp}, {"down", platform::GamepadButton::DpadDown},
            {"left", platform::GamepadButton::DpadLeft}, {"right", platform::GamepadButton::DpadRight},
            {"start", platform::GamepadButton::Start}, {"select", platform::GamepadButton::Select},
            {"leftStickPress", platform::GamepadButton::LeftStickPress}};
        platform::Gamepad* pad = pads.at(what.substr(0, colon));
        const platform::GamepadButton button = buttons.at(what.substr(colon + 1));
        pad->QueueButton(button, true);
        Frame();
        pad->QueueButton(button, false);
        Frames(2);
    }
    // How often each action of the live input fired for one press, the page kept deaf to it.
    std::map<std::string, int> Fired(const std::string& press) {
        events->SetInputSource(&pointer);
        std::map<std::string, int> fired;
        InputProvider& live = *InputProvider::Instance();
        const auto count = [&fired](const char* name) { return [&fired, name](const platform::Unit&) { ++fired[name]; }; };
        platform::CompositeDisposable s;
        live.OnSubmitAsObservable().Subscribe(count("Submit")).AddTo(s);
        live.OnCancelAsObservable().Subscribe(count("Cancel")).AddTo(s);
        live.OnConvenienceObservable().Subscribe(count("Convenience")).AddTo(s);
        live.OnEquipmentActionAsObservable().Subscribe(count("EquipmentAction")).AddTo(s);
        live.OnLeftShoulderObservable().Subscribe(count("LeftShoulder")).AddTo(s);
        live.OnRightShoulderObservable().Subscribe(count("RightShoulder")).AddTo(s);
        live.OnStopTimeObservable().Subscribe(count("StopTime")).AddTo(s);
        live.OnOpenSystemMenuAsObservable().Subscribe(count("OpenSystemMenu")).AddTo(s);
        live.OnCameraSwitcherAsObservable().Subscribe(count("CameraSwitcher")).AddTo(s);
        live.OnEquipmentUpgradeAsObservable().Subscribe(count("EquipmentUpgrade")).AddTo(s);
        live.OnSubConvenienceObservable().Subscribe(count("SubConvenience")).AddTo(s);
        live.OnBuildingMoveModeAsObservable().Subscribe(count("BuildingMoveMode")).AddTo(s);
        live.OnBuildingDeleteModeAsObservable().Subscribe(count("BuildingDeleteMode")).AddTo(s);
        live.IsMenuActiveObservable().Subscribe([&fired](const bool& on) { fired["MenuActive"] += on; }).AddTo(s);
        live.OnRightRotateAsObservable().Subscribe(count("RightRotate")).AddTo(s);
        live.OnLeftRotateAsObservable().Subscribe(count("LeftRotate")).AddTo(s);
        live.OnBuildAsObservable().Subscribe(count("Build")).AddTo(s);
        const auto moves = [&fired](const char* name) {
            return [&fired, name](const platform::Vector2& v) { fired[name] += v.x != 0 || v.y != 0; };
        };
        live.OnNavigateAsObservable().Subscribe(moves("Navigate")).AddTo(s);
        live.OnMoveTileCursorForTilemapObservable().Subscribe(moves("MoveTileCursorForTilemap")).AddTo(s);
        Frames(6);
        Press(press);
        Frames(6);
        s.Dispose();
        events->SetInputSource(&uiInput);
        return fired;
    }
    static std::string Stored() { return platform::PreferenceStore::Instance().GetString(KeyConfigModel::PreferenceKey, ""); }

    platform::CancellationTokenSource cts;
    std::unique_ptr<KeyConfigPanelHandler> handler;
    Running<bool> showing;
    std::map<std::string, platform::Gamepad*> pads;
};

TEST_F(KeyConfigPanelHandlerTest, TheKeyboardListShowsEachSingleKeyBindingWithItsFixedLabel) {
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CurrentDeviceText()->GetText(), "Keyboard / Mouse");
    EXPECT_EQ(KeyOf(view, "Submit"), "F");
    EXPECT_EQ(KeyOf(view, "Cancel"), "Esc");
    EXPECT_EQ(Row(view, "Submit")->GetBindingInfo()->ActionDisplayName, "決定");
    // The pad starts on the first row and moves through the grid.
    EXPECT_EQ(Selected(), &view->Rows().front().Get()->GetGameObject());
    Navigate({1, 0});
    EXPECT_EQ(Selected(), &Row(view, "Cancel")->GetGameObject());
    // The movement keys are parts of a four-way composite: none is listed.
    EXPECT_EQ(Row(view, "Navigate"), nullptr);
    for (const auto& ref : view->Rows()) {
        const KeyBindingInfo& info = *ref.Get()->GetBindingInfo();
        EXPECT_FALSE(info.IsComposite || info.IsPartOfComposite);
        EXPECT_EQ(info.CurrentPath.rfind("<Keyboard>", 0) == 0 || info.CurrentPath.rfind("<Mouse>", 0) == 0, true)
            << info.ActionName << " " << info.CurrentPath;
    }
}

TEST_F(KeyConfigPanelHandlerTest, AReboundKeyIsStoredAndDrivesTheLiveInputNowAndAtTheNextStart) {
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    KeyConfigItemView* submit = Row(view, "Submit");
    Click(submit->GetGameObject());
    EXPECT_EQ(view->RebindDialogText()->GetText(), "Press the key to assign to 'OK'\n\n(Esc to cancel)");
    EXPECT_EQ(Row(view, "Submit")->BindingText()->GetText(), "...");
    Tap("k");
    Frames(12);
    EXPECT_FALSE(view->RebindDialog()->ActiveSelf());
    EXPECT_EQ(KeyOf(view, "Submit"), "K");
    EXPECT_EQ(Selected(), &Row(view, "Submit")->GetGameObject());  // the list was rebuilt around it
    EXPECT_NE(Stored().find("<Keyboard>/k"), std::string::npos);

    // Every screen hears the live input: the new key submits, the old one no longer does.
    EXPECT_EQ(SubmitsFor("k"), 1);
    EXPECT_EQ(SubmitsFor("f"), 0);
    // The next start reads the stored overrides.
    InputProvider::DestroyInstance();
    EXPECT_EQ(SubmitsFor("k"), 1);
}

// A rebind exchanges two keys whole: every action of the map on the old key (the rebound one and
// all that share its key, listed or not) goes to the new key, and every one on the new key to the
// old, on the layout of the row rebound. One press then reaches one receiver.
TEST_F(KeyConfigPanelHandlerTest, ARebindExchangesTwoKeysWholeWithinTheMapOnTheRowsLayout) {
    auto& system = platform::InputSystem::Instance();
    pads = {{"xbox", &system.AddDevice<platform::Gamepad>("Xbox pad", platform::GamepadFamily::XInput)},
            {"ps", &system.AddDevice<platform::Gamepad>("PS pad", platform::GamepadFamily::DualShock)},
            {"switch", &system.AddDevice<platform::Gamepad>("Switch pad", platform::GamepadFamily::NPad)}};
    struct Case {
        const char* pad;   // the pad the player rebinds with and confirms on, or none for the keyboard
        const char* action;
        const char* row;   // the path the rebound row starts with: one pad's row of several
        const char* key;   // pressed as the new key
        std::map<std::string, std::string> keysAfter;  // listed rows and the key each shows
        std::set<std::string> moved;  // the actions the duplicate warnings name
        std::vector<std::pair<std::string, std::map<std::string, int>>> fired;  // by a press afterwards
    } cases[] = {
        // E is Convenience's (UI) and RightRotate's (Player): LeftRotate's old Q goes to RightRotate only.
        {nullptr, "LeftRotate", "", "e", {{"LeftRotate", "E"}, {"RightRotate", "Q"}, {"Convenience", "E"}},
         {"RightRotate"},
         {{"e", {{"LeftRotate", 1}, {"RightRotate", 0}, {"Convenience", 1}}}, {"q", {{"LeftRotate", 0}, {"RightRotate", 1}}}}},
        // Submit onto E: every UI action on E (the next tab, Convenience and the equipment's action) takes F.
        {nullptr, "Submit", "", "e", {{"Submit", "E"}, {"Convenience", "F"}, {"RightShoulder", "F"}, {"RightRotate", "E"}},
         {"Convenience", "EquipmentAction", "RightShoulder"},
         {{"e", {{"Submit", 1}, {"Convenience", 0}, {"EquipmentAction", 0}, {"RightShoulder", 0}, {"RightRotate", 1}}},
          {"f", {{"Submit", 0}, {"Convenience", 1}, {"EquipmentAction", 1}, {"RightShoulder", 1}}}}},
        // The left Shift key is the Shift that opens the menu.
        {nullptr, "StopTime", "", "leftShift", {{"StopTime", "L Shift"}}, {"MenuActive"},
         {{"leftShift", {{"StopTime", 1}, {"MenuActive", 0}}}, {"x", {{"StopTime", 0}, {"MenuActive", 1}}}}},
        // Escape is Cancel's and the system menu's: both go to C, and the camera's switch to Escape.
        {nullptr, "Cancel", "", "c", {{"Cancel", "C"}, {"CameraSwitcher", "Esc"}}, {"OpenSystemMenu", "CameraSwitcher"},
         {{"escape", {{"Cancel", 0}, {"OpenSystemMenu", 0}, {"CameraSwitcher", 1}}},
          {"c", {{"Cancel", 1}, {"OpenSystemMenu", 1}, {"CameraSwitcher", 0}}}}},
        // E is the handy button's, the equipment's and the next tab's: all three go to C. The camera's
        // switch, now on E, is heard in building mode, where E rotates: the rotation goes to C with them.
        {nullptr, "Convenience", "", "c", {{"Convenience", "C"}, {"CameraSwitcher", "E"}, {"RightRotate", "C"}},
         {"EquipmentAction", "RightShoulder", "CameraSwitcher", "RightRotate"},
         {{"e", {{"CameraSwitcher", 1}, {"Convenience", 0}, {"EquipmentAction", 0}, {"RightRotate", 0}}},
          {"c", {{"Convenience", 1}, {"EquipmentAction", 1}, {"CameraSwitcher", 0}, {"RightRotate", 1}}}}},
        // T is three actions' (the sub-button, the upgrade, removal): they take E, the three on E take T.
        {nullptr, "Convenience", "", "t", {{"Convenience", "T"}, {"BuildingDeleteMode", "E"}},
         {"EquipmentAction", "RightShoulder", "SubConvenience", "EquipmentUpgrade", "BuildingDeleteMode", "RightRotate"},
         {{"e", {{"EquipmentUpgrade", 1}, {"SubConvenience", 1}, {"EquipmentAction", 0}, {"Convenience", 0}, {"RightRotate", 0}}},
          {"t", {{"EquipmentAction", 1}, {"Convenience", 1}, {"EquipmentUpgrade", 0}, {"BuildingDeleteMode", 0}}}}},
        // The pad's Start row onto Select: the system menu goes with Cancel, the camera's switch to Start.
        {"xbox", "Cancel", "<Gamepad>/start", "select", {{"Cancel", "View"}, {"CameraSwitcher", "Menu"}},
         {"OpenSystemMenu", "CameraSwitcher"},
         {{"xbox:start", {{"Cancel", 0}, {"OpenSystemMenu", 0}, {"CameraSwitcher", 1}}},
          {"ps:select", {{"Cancel", 1}, {"OpenSystemMenu", 1}}}}},  // last: this Cancel closes the page
        // The north button's three actions go to south on every pad together; what south did on each
        // pad (confirm or cancel) goes north.
        {"xbox", "Convenience", "", "south", {{"Convenience", "A"}, {"BuildingMoveMode", "A"}},
         {"EquipmentAction", "BuildingMoveMode", "Submit", "Cancel", "Build", "PressForLockCell", "PressReleaseForLockCell"},
         {{"xbox:south", {{"Convenience", 1}, {"EquipmentAction", 1}, {"Submit", 0}, {"Build", 0}}},
          {"ps:south", {{"Convenience", 1}, {"Submit", 0}}},
          {"switch:south", {{"Convenience", 1}, {"Cancel", 0}}},
          {"xbox:north", {{"Submit", 1}, {"Build", 1}, {"Convenience", 0}, {"EquipmentAction", 0}, {"BuildingMoveMode", 0}}},
          {"ps:north", {{"Submit", 1}, {"Convenience", 0}}}, {"switch:east", {{"Submit", 1}}},
          {"switch:north", {{"Cancel", 1}, {"Convenience", 0}}}}},  // last: this Cancel closes the page
        // The Xbox pad's confirm row onto north: on the Xbox pad the north button's three actions go
        // south; the other pads keep what north and south do.
        {"xbox", "Submit", "<XInputController>", "north", {{"Convenience", "A"}},
         {"Convenience", "EquipmentAction", "BuildingMoveMode", "Build", "PressForLockCell", "PressReleaseForLockCell"},
         {{"xbox:north", {{"Submit", 1}, {"Convenience", 0}, {"EquipmentAction", 0}, {"BuildingMoveMode", 0}}},
          {"xbox:south", {{"Submit", 0}, {"Convenience", 1}}}, {"ps:south", {{"Submit", 1}, {"Convenience", 0}}},
          {"ps:north", {{"Submit", 0}, {"Convenience", 1}}}, {"switch:north", {{"Submit", 0}, {"Convenience", 1}}},
          {"switch:east", {{"Submit", 1}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.key);
        KeyConfigPanelView* view = OpenPage();
        ASSERT_NE(view, nullptr);
        std::set<std::string> moved;
        platform::Subscription s = handler->Model()->OnDuplicateWarning().Subscribe(
            [&](const std::pair<KeyBindingInfo, KeyBindingInfo>& p) { moved.insert(p.second.ActionName); });
        if (!c.pad) {
            Rebind(view, c.action, c.key);
        } else {
            // A pad in hand lists the pad's keys; the player picks the row and confirms with the pad.
            const std::string pad = c.pad;
            const std::string confirm = pad == "switch" ? ":east" : ":south";
            Press(pad + ":up");
            ASSERT_EQ(view->CurrentDeviceText()->GetText(), "Gamepad");
            KeyConfigItemView* row = nullptr;
            for (int nth = 0; (row = Row(view, c.action, nth)); ++nth)
                if (row->GetBindingInfo()->CurrentPath.rfind(c.row, 0) == 0) break;
            ASSERT_NE(row, nullptr);
            events->SetSelectedGameObject(&row->GetGameObject());
            Press(pad + confirm);
            ASSERT_TRUE(view->RebindDialog()->ActiveSelf());
            Press(pad + ":" + c.key);
            Frames(12);
            ASSERT_FALSE(view->RebindDialog()->ActiveSelf());
        }
        for (const auto& [action, key] : c.keysAfter) EXPECT_EQ(KeyOf(view, action), key) << action;
        EXPECT_EQ(moved, c.moved);
        // One press, one action of each map.
        for (const auto& [press, counts] : c.fired) {
            std::map<std::string, int> fired = Fired(press);
            for (const auto& [action, count] : counts) EXPECT_EQ(fired[action], count) << press << " " << action;
        }
        s.Dispose();
        if (!showing.Done()) {
            Click(view->ResetAllButton()->GetGameObject());
            Tap("escape");
            WaitFor(showing);
        } else {
            platform::PreferenceStore::Instance().DeleteKey(KeyConfigModel::PreferenceKey);
            input->ReloadKeyBindingOverrides();
        }
        ASSERT_TRUE(showing.Done());
        handler.reset();
        Frames(30);
    }
}

// The list moves on the whole d-pad, and so does the tile cursor: an arm of it given to a button of
// either map would fire both at one press, and the whole d-pad cannot take the old button in
// exchange. Such a press is no answer for a button row: the wait goes on. A row that moves takes
// only a whole d-pad or stick: an arm pressed binds the whole d-pad, a button is no answer.
TEST_F(KeyConfigPanelHandlerTest, ARowThatMovesTakesOnlyAWholeDpadOrStickAndAButtonRowNoArm) {
    auto& system = platform::InputSystem::Instance();
    pads = {{"xbox", &system.AddDevice<platform::Gamepad>("Xbox pad", platform::GamepadFamily::XInput)}};
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    Press("xbox:up");
    ASSERT_EQ(view->CurrentDeviceText()->GetText(), "Gamepad");
    // Picks the row of `action` whose path starts with `row` and confirms on the pad.
    const auto ask = [&](const char* action, const char* row, const std::string& confirm = "xbox:south") {
        KeyConfigItemView* item = nullptr;
        for (int nth = 0; (item = Row(view, action, nth)); ++nth)
            if (item->GetBindingInfo()->CurrentPath.rfind(row, 0) == 0) break;
        if (!item) return false;
        events->SetSelectedGameObject(&item->GetGameObject());
        Press(confirm);
        return view->RebindDialog()->ActiveSelf();
    };
    struct Case {
        const char* action;
        const char* whole;  // the action of its map that moves on the d-pad
    } cases[] = {{"Submit", "Navigate"}, {"Build", "MoveTileCursorForTilemap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(ask(c.action, "<XInputController>"));
        Press("xbox:up");
        Frames(12);
        EXPECT_TRUE(view->RebindDialog()->ActiveSelf());
        EXPECT_EQ(Stored().find("dpad"), std::string::npos);
        // Another button is taken.
        Press("xbox:north");
        Frames(12);
        ASSERT_FALSE(view->RebindDialog()->ActiveSelf());
        EXPECT_NE(Stored().find("<XInputController>/buttonNorth"), std::string::npos);
        EXPECT_EQ(Stored().find("dpad"), std::string::npos);
        std::map<std::string, int> fired = Fired("xbox:up");
        EXPECT_EQ(fired[c.action], 0);
        EXPECT_GT(fired[c.whole], 0);
        Click(view->ResetAllButton()->GetGameObject());
    }

    // The list's d-pad row: a button is no answer; the up arm binds the whole d-pad again, and every
    // arm still moves the list and the cursor.
    const auto dpadRow = [&] {
        for (int nth = 0; KeyConfigItemView* row = Row(view, "Navigate", nth); ++nth)
            if (row->GetBindingInfo()->OriginalPath == "<Gamepad>/dpad") return row;
        return static_cast<KeyConfigItemView*>(nullptr);
    };
    ASSERT_TRUE(ask("Navigate", "<Gamepad>/dpad"));
    Press("xbox:leftStickPress");
    Frames(12);
    EXPECT_TRUE(view->RebindDialog()->ActiveSelf());
    Press("xbox:up");
    Frames(12);
    ASSERT_FALSE(view->RebindDialog()->ActiveSelf());
    ASSERT_NE(dpadRow(), nullptr);
    EXPECT_EQ(dpadRow()->BindingText()->GetText(), "D-Pad");
    EXPECT_EQ(Stored().find("dpad/"), std::string::npos);
    for (const char* arm : {"xbox:up", "xbox:down", "xbox:left", "xbox:right"}) {
        std::map<std::string, int> fired = Fired(arm);
        EXPECT_GT(fired["Navigate"], 0) << arm;
        EXPECT_GT(fired["MoveTileCursorForTilemap"], 0) << arm;
        EXPECT_EQ(fired["Submit"], 0) << arm;
    }
    // On the list, d-pad down still moves the selection.
    events->SetSelectedGameObject(&Row(view, "Submit")->GetGameObject());
    platform::GameObject* before = Selected();
    Press("xbox:down");
    Frames(4);
    EXPECT_NE(Selected(), before);
    Click(view->ResetAllButton()->GetGameObject());
}

TEST_F(KeyConfigPanelHandlerTest, EscapeGivesUpTheWaitWithoutStoringAndWithoutClosingThePage) {
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    Rebind(view, "Submit", "escape");
    EXPECT_FALSE(view->RebindDialog()->ActiveSelf());
    EXPECT_EQ(KeyOf(view, "Submit"), "F");
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(showing.Done());
    EXPECT_EQ(PlayedCount(KeyConfigPanelHandler::CancelSound), 0);
    // Escape again, with nothing awaited, closes the page.
    PressCancel();
    WaitFor(showing);
    EXPECT_TRUE(showing.Done());
    EXPECT_FALSE(manager->HasPanel(KeyConfigPanelTemplate::PanelName));
}

TEST_F(KeyConfigPanelHandlerTest, OnThePadOnlyPadControlsAreTakenAndTouchKeepsTheKeyboardList) {
    auto& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    const int rebuilds = view->RebuildCount();
    // A touch after the keyboard: still the keyboard list, not built again.
    auto& touch = platform::InputSystem::Instance().AddDevice<platform::Touchscreen>();
    touch.QueueTouch(1, platform::TouchPhase::Began, {20, 20});
    Frame();
    touch.QueueTouch(1, platform::TouchPhase::Ended, {20, 20});
    Frames(2);
    EXPECT_EQ(input->CurrentDeviceType().Value(), InputDeviceType::Touch);
    EXPECT_EQ(view->RebuildCount(), rebuilds);
    EXPECT_EQ(handler->Model()->CurrentDeviceGroup().Value(), "Keyboard&Mouse");

    pad.QueueButton(platform::GamepadButton::DpadUp, true);
    Frame();
    pad.QueueButton(platform::GamepadButton::DpadUp, false);
    Frames(2);
    EXPECT_EQ(view->CurrentDeviceText()->GetText(), "Gamepad");
    KeyConfigItemView* build = Row(view, "Build");
    ASSERT_NE(build, nullptr);
    handler->Model()->StartRebind(*build->GetBindingInfo());
    Frames(2);
    Tap("k");  // a key is not a pad control: the keyboard taken up ends the wait, binding nothing
    Frames(12);
    EXPECT_FALSE(view->RebindDialog()->ActiveSelf());
    EXPECT_EQ(Stored(), "");
    pad.QueueButton(platform::GamepadButton::DpadUp, true);
    Frame();
    pad.QueueButton(platform::GamepadButton::DpadUp, false);
    Frames(2);
    build = Row(view, "Build");
    ASSERT_NE(build, nullptr);
    handler->Model()->StartRebind(*build->GetBindingInfo());
    Frames(2);
    EXPECT_TRUE(view->RebindDialog()->ActiveSelf());
    pad.QueueButton(platform::GamepadButton::North, true);
    Frame();
    pad.QueueButton(platform::GamepadButton::North, false);
    Frames(12);
    EXPECT_FALSE(view->RebindDialog()->ActiveSelf());
    // Build's first pad row is the Switch pad's: it stays that pad's.
    EXPECT_NE(Stored().find("<NPad>/buttonNorth"), std::string::npos);
}

TEST_F(KeyConfigPanelHandlerTest, ResetDeletesTheStoredKeyAndTheLiveInputLosesEveryOverride) {
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    Rebind(view, "Submit", "k");
    ASSERT_EQ(SubmitsFor("k"), 1);
    Click(view->ResetAllButton()->GetGameObject());
    EXPECT_FALSE(platform::PreferenceStore::Instance().HasKey(KeyConfigModel::PreferenceKey));
    EXPECT_EQ(KeyOf(view, "Submit"), "F");
    EXPECT_EQ(SubmitsFor("f"), 1);
    EXPECT_EQ(SubmitsFor("k"), 0);
}

TEST_F(KeyConfigPanelHandlerTest, ADamagedStoredTextIsIgnoredAndTheDefaultsStay) {
    platform::PreferenceStore::Instance().SetString(KeyConfigModel::PreferenceKey, "{\"bindings\": [ not json");
    input->ReloadKeyBindingOverrides();
    EXPECT_EQ(SubmitsFor("f"), 1);
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(KeyOf(view, "Submit"), "F");
    EXPECT_EQ(KeyOf(view, "Cancel"), "Esc");
}

TEST_F(KeyConfigPanelHandlerTest, ThePagesTextsAreInThePlayersLanguage) {
    struct Case {
        const char* locale;
        const char* device;
        const char* submit;
        const char* place;
        const char* prompt;
    } cases[] = {
        {"en", "Keyboard / Mouse", "OK", "Place", "Press the key to assign to 'OK'\n\n(Esc to cancel)"},
        {"ja", "キーボード / マウス", "決定", "配置決定", "'決定' に割り当てるキーを押してください\n\n(Escでキャンセル)"},
        {"ko", "키보드 / 마우스", "결정", "배치 결정", "'결정'에 할당할 키를 누르세요\n\n(Esc로 취소)"},
        {"zh-CN", "键盘 / 鼠标", "确定", "确定放置", "请按下要分配给“确定”的键\n\n（按Esc取消）"},
        {"zh-TW", "鍵盤 / 滑鼠", "確定", "確定放置", "請按下要指派給「確定」的鍵\n\n（按Esc取消）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        platform::LocalizationService::Instance().SetSelectedLocale(c.locale);
        KeyConfigPanelView* view = OpenPage();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->CurrentDeviceText()->GetText(), c.device);
        EXPECT_EQ(Row(view, "Submit")->ActionNameText()->GetText(), c.submit);
        ASSERT_NE(Row(view, "Build"), nullptr);
        EXPECT_EQ(Row(view, "Build")->ActionNameText()->GetText(), c.place);
        Click(Row(view, "Submit")->GetGameObject());
        EXPECT_EQ(view->RebindDialogText()->GetText(), c.prompt);
        Tap("escape");  // gives up the wait
        Frames(12);
        Tap("escape");  // closes the page
        WaitFor(showing);
        ASSERT_TRUE(showing.Done());
        handler.reset();
        Frames(30);
    }
    platform::LocalizationService::Instance().SetSelectedLocale("en");
}

TEST_F(KeyConfigPanelHandlerTest, TheGuidesShowTheKeyInForceAfterARebind) {
    InputGlyphService::Instance()->UseDataList(KeyIconDataListSO({{"Submit", "Submit", "Glyph_Keyboard_F", "", "", ""}}));
    const auto address = [](const char* name) { return std::string(AddressableAssetAddressUtility::GetValueByName(name)); };
    ASSERT_EQ(InputGlyphService::Instance()->GetSprite("Submit", InputDeviceType::KeyboardMouse), address("Glyph_Keyboard_F"));
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    Rebind(view, "Submit", "e");
    EXPECT_EQ(InputGlyphService::Instance()->GetSprite("Submit", InputDeviceType::KeyboardMouse), address("Glyph_Keyboard_E"));
    Rebind(view, "Submit", "k");
    EXPECT_EQ(InputGlyphService::Instance()->GetSprite("Submit", InputDeviceType::KeyboardMouse), address("Glyph_Keyboard_K"));
}

// The player rebinds Submit with the pad they hold; the guide strip then shows that pad's icon of
// the new button, face buttons by their place on each family's pad.
TEST_F(KeyConfigPanelHandlerTest, TheGuidesShowThePadButtonInForceAfterARebind) {
    InputGlyphService::Instance()->UseDataList(KeyIconDataListSO(
        {{"Submit", "Submit", "Glyph_Keyboard_F", "Glyph_Switch_A", "Glyph_Xbox_A", "Glyph_PS_Cross"},
         {"Cancel", "Cancel", "Glyph_Keyboard_Esc", "Glyph_Switch_B", "Glyph_Xbox_B", "Glyph_PS_Circle"}}));
    const auto address = [](const char* name) { return std::string(AddressableAssetAddressUtility::GetValueByName(name)); };
    struct Case {
        const char* name;
        platform::GamepadFamily family;
        InputDeviceType kind;
        const char* before;
        platform::GamepadButton pressed;
        const char* after;
    } cases[] = {
        {"Xbox Controller", platform::GamepadFamily::XInput, InputDeviceType::Xbox, "Glyph_Xbox_A",
         platform::GamepadButton::West, "Glyph_Xbox_X"},
        {"DualShock 4", platform::GamepadFamily::DualShock, InputDeviceType::PlayStation, "Glyph_PS_Cross",
         platform::GamepadButton::North, "Glyph_PS_Triangle"},
        {"Nintendo Switch NPad", platform::GamepadFamily::NPad, InputDeviceType::Switch, "Glyph_Switch_A",
         platform::GamepadButton::West, "Glyph_Switch_Y"},
        {"Xbox Controller 2", platform::GamepadFamily::XInput, InputDeviceType::Xbox, "Glyph_Xbox_A",
         platform::GamepadButton::RightShoulder, "Glyph_Xbox_RB"},
    };
    InputGuideView* strip = InputGuideView::Create(canvases[0]->GetGameObject());
    const auto shownIcon = [&] {
        strip->SetGuides(InputGuidePreset::SubPanelDefault());
        const std::vector<InputGuideItemView*> rows = strip->ActiveItems();
        if (rows.empty() || rows[0]->IconImages().empty() || !rows[0]->IconImages()[0]) return std::string("<no row>");
        return rows[0]->IconImages()[0]->Sprite();
    };
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>(c.name, c.family);
        auto tap = [&](platform::GamepadButton button) {
            pad.QueueButton(button, true);
            Frame();
            pad.QueueButton(button, false);
            Frames(12);
        };
        tap(platform::GamepadButton::DpadUp);  // this pad is the one in use
        ASSERT_EQ(input->CurrentDeviceType().Value(), c.kind);
        ASSERT_EQ(handler->Model()->CurrentDeviceGroup().Value(), "Gamepad");
        EXPECT_EQ(shownIcon(), address(c.before));
        const std::string cancelIcon = InputGlyphService::Instance()->GetSprite("Cancel", c.kind);
        ASSERT_FALSE(cancelIcon.empty());
        // The Submit row of this pad's layout, clicked as the player does.
        KeyConfigItemView* row = nullptr;
        for (int nth = 0; KeyConfigItemView* candidate = Row(view, "Submit", nth); ++nth) {
            const auto path = platform::InputControlPath::Parse(candidate->GetBindingInfo()->OriginalPath);
            if (path && path->family != "Gamepad" && pad.IsOfFamily(path->family)) row = candidate;
        }
        ASSERT_NE(row, nullptr);
        Click(row->GetGameObject());
        ASSERT_TRUE(view->RebindDialog()->ActiveSelf());
        tap(c.pressed);
        ASSERT_FALSE(view->RebindDialog()->ActiveSelf());
        EXPECT_EQ(InputGlyphService::Instance()->GetSprite("Submit", c.kind), address(c.after));
        EXPECT_EQ(shownIcon(), address(c.after));
        EXPECT_EQ(InputGlyphService::Instance()->GetSprite("Cancel", c.kind), cancelIcon) << "other actions keep theirs";
        Click(view->ResetAllButton()->GetGameObject());
        EXPECT_EQ(shownIcon(), address(c.before)) << "reset brings the default icon back";
    }
    // The keyboard's icons stay those of its own keys.
    EXPECT_EQ(InputGlyphService::Instance()->GetSprite("Submit", InputDeviceType::KeyboardMouse), address("Glyph_Keyboard_F"));
}

// Whatever key or button the player binds on the key configuration, the guides show its own icon,
// drawn art shipped with the game: every key of the keyboard but Escape (which cancels the prompt),
// and every button and trigger of each pad family.
TEST_F(KeyConfigPanelHandlerTest, EveryKeyAndButtonTheRebindAcceptsShowsAnIconOfItsOwn) {
    InputGlyphService::Instance()->UseDataList(KeyIconDataListSO(
        {{"Submit", "Submit", "Glyph_Keyboard_F", "Glyph_Switch_A", "Glyph_Xbox_A", "Glyph_PS_Cross"}}));
    const auto art = [](const std::string& address) {
        const std::string prefix = "Assets/";
        return address.starts_with(prefix) && address.ends_with(".png") &&
               std::filesystem::exists(std::string(RUVI_ASSET_ROOT) + "/" + address.substr(prefix.size()));
    };
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    std::set<std::string> icons;
    int keys = 0;
    for (int i = 0; i < keyboard->ControlCount(); ++i) {
        const std::string key = keyboard->Control(i).name;
        // Escape cancels the prompt; the combined modifiers and any-key are held through real keys.
        if (key == "escape" || key == "anyKey" || key == "shift" || key == "alt" || key == "ctrl" || key == "meta") continue;
        SCOPED_TRACE(key);
        ++keys;
        Rebind(view, "Submit", key.c_str());
        ASSERT_FALSE(view->RebindDialog()->ActiveSelf());
        const std::string icon = InputGlyphService::Instance()->GetSprite("Submit", InputDeviceType::KeyboardMouse);
        EXPECT_TRUE(art(icon)) << "\"" << icon << "\"";
        icons.insert(icon);
    }
    // Each key its own picture; only the two Shift keys share one.
    EXPECT_GT(keys, 90);
    EXPECT_EQ(icons.size(), static_cast<std::size_t>(keys - 1));
    Click(view->ResetAllButton()->GetGameObject());

    struct Pad {
        const char* name;
        platform::GamepadFamily family;
        InputDeviceType kind;
    } pads[] = {{"Xbox Controller", platform::GamepadFamily::XInput, InputDeviceType::Xbox},
                {"DualShock 4", platform::GamepadFamily::DualShock, InputDeviceType::PlayStation},
                {"Nintendo Switch NPad", platform::GamepadFamily::NPad, InputDeviceType::Switch}};
    for (const Pad& p : pads) {
        SCOPED_TRACE(p.name);
        auto& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>(p.name, p.family);
        const auto tap = [&](const std::function<void(bool)>& press) {
            press(true);
            Frame();
            press(false);
            Frames(12);
        };
        tap([&](bool down) { pad.QueueButton(platform::GamepadButton::DpadUp, down); });
        ASSERT_EQ(input->CurrentDeviceType().Value(), p.kind);
        std::vector<std::pair<std::string, std::function<void(bool)>>> controls;
        for (int b = 0; b <= static_cast<int>(platform::GamepadButton::DpadRight); ++b) {
            const auto button = static_cast<platform::GamepadButton>(b);
            // An arm of the d-pad the list and the cursor move on is no answer for a button row.
            if (button >= platform::GamepadButton::DpadUp) continue;
            controls.emplace_back(pad.Control(pad.ButtonControl(button)).name, [&pad, button](bool down) { pad.QueueButton(button, down); });
        }
        for (const auto trigger : {platform::GamepadTrigger::Left, platform::GamepadTrigger::Right})
            controls.emplace_back(pad.Control(pad.TriggerControl(trigger)).name,
                                  [&pad, trigger](bool down) { pad.QueueTrigger(trigger, down ? 1.0f : 0.0f); });
        std::set<std::string> padIcons;
        for (const auto& [name, press] : controls) {
            SCOPED_TRACE(name);
            KeyConfigItemView* row = nullptr;
            for (int nth = 0; KeyConfigItemView* candidate = Row(view, "Submit", nth); ++nth) {
                const auto path = platform::InputControlPath::Parse(candidate->GetBindingInfo()->OriginalPath);
                if (path && path->family != "Gamepad" && pad.IsOfFamily(path->family)) row = candidate;
            }
            ASSERT_NE(row, nullptr);
            Click(row->GetGameObject());
            ASSERT_TRUE(view->RebindDialog()->ActiveSelf());
            tap(press);
            ASSERT_FALSE(view->RebindDialog()->ActiveSelf());
            const std::string icon = InputGlyphService::Instance()->GetSprite("Submit", p.kind);
            EXPECT_TRUE(art(icon)) << "\"" << icon << "\"";
            padIcons.insert(icon);
        }
        // Each button its own picture.
        EXPECT_EQ(padIcons.size(), controls.size());
        Click(view->ResetAllButton()->GetGameObject());
    }
}


// A key given to another action is taken from the four movement keys as well, in both maps: the
// main screen's guide then shows the four keys that move the tile cursor now, one icon each, not
// the picture of the old four.
TEST_F(KeyConfigPanelHandlerTest, TheGuidesShowTheMovementKeysInForceAfterOneWasTaken) {
    InputGlyphService::Instance()->UseDataList(KeyIconDataListSO(
        {{"Submit", "Submit", "Glyph_Keyboard_F", "Glyph_Switch_A", "Glyph_Xbox_A", "Glyph_PS_Cross"},
         {"Navigate", "Navigate", "Glyph_Keyboard_WASD", "Glyph_Switch_DPad", "Glyph_Xbox_DPad", "Glyph_PS_DPad"},
         {"MoveTileCursorForTilemap", "MoveTileCursorForTilemap", "Glyph_Keyboard_WASD", "Glyph_Switch_DPad",
          "Glyph_Xbox_DPad", "Glyph_PS_DPad"},
         {"MenuActive", "MenuActive", "Glyph_Keyboard_Shift", "Glyph_Switch_L", "Glyph_Xbox_LB", "Glyph_PS_L1"}}));
    const auto address = [](const char* name) { return std::string(AddressableAssetAddressUtility::GetValueByName(name)); };
    InputGuideView* strip = InputGuideView::Create(canvases[0]->GetGameObject());
    // The icons the main screen's guide shows for moving the cursor.
    const auto moveIcons = [&] {
        strip->SetGuides(InputGuidePreset::MainIdle());
        std::vector<std::string> icons;
        const std::vector<InputGuideItemView*> rows = strip->ActiveItems();
        if (rows.size() < 2) return icons;
        for (const auto& slot : rows[1]->IconImages())
            if (slot && slot->GetGameObject().ActiveSelf()) icons.push_back(slot->Sprite());
        return icons;
    };
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    Tap("k");  // the keyboard is in use
    EXPECT_EQ(moveIcons(), std::vector<std::string>{address("Glyph_Keyboard_WASD")});
    Rebind(view, "Submit", "w");
    ASSERT_EQ(KeyOf(view, "Submit"), "W");
    // W went to Submit, F to moving up: up, left, down, right.
    EXPECT_EQ(moveIcons(), (std::vector<std::string>{address("Glyph_Keyboard_F"), address("Glyph_Keyboard_A"),
                                                     address("Glyph_Keyboard_S"), address("Glyph_Keyboard_D")}));
    // What the guide shows is what moves the tile cursor: F moves it up, W no longer does, and W
    // does one thing only.
    const auto movesUp = [&](const char* key) {
        events->SetInputSource(&pointer);
        float up = 0;
        platform::Subscription s = input->OnMoveTileCursorForTilemapObservable().Subscribe(
            [&](const platform::Vector2& v) { up = std::max(up, v.y); });
        keyboard->QueueKey(key, true);
        Frames(2);
        keyboard->QueueKey(key, false);
        Frames(2);
        events->SetInputSource(&uiInput);
        return up > 0.5f;
    };
    EXPECT_TRUE(movesUp("f"));
    EXPECT_FALSE(movesUp("w"));
    std::map<std::string, int> fired = Fired("w");
    EXPECT_EQ(fired["Submit"], 1);
    EXPECT_EQ(fired["Build"], 1);  // the place key of building mode goes with the confirm key
    EXPECT_EQ(fired["MoveTileCursorForTilemap"], 0);
    EXPECT_EQ(fired["Navigate"], 0);
    // The pad's guides keep the d-pad, and a reset brings the old picture back.
    EXPECT_EQ(InputGlyphService::Instance()->GetSprite("Navigate", InputDeviceType::Xbox), address("Glyph_Xbox_DPad"));
    Click(view->ResetAllButton()->GetGameObject());
    EXPECT_EQ(moveIcons(), std::vector<std::string>{address("Glyph_Keyboard_WASD")});
}


// The pad list has a row of its own for each pad's confirm, cancel and place buttons: each row names
// its pad and shows the button as that pad prints it, so no two rows read alike.
TEST_F(KeyConfigPanelHandlerTest, EachPadsOwnRowNamesItsPadAndShowsThatPadsButton) {
    auto& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Xbox pad", platform::GamepadFamily::XInput);
    struct Case {
        const char* locale;
        std::set<std::pair<std::string, std::string>> submitRows;  // name text, binding text
        std::set<std::pair<std::string, std::string>> cancelRows;
    } cases[] = {
        {"en",
         {{"OK (Joy-Con)", "A"}, {"OK (Pro Controller)", "A"}, {"OK (Xbox)", "A"}, {"OK (PS)", "×"}},
         {{"Cancel", "Menu"}, {"Cancel (Pro Controller)", "B"}, {"Cancel (Joy-Con)", "B"}, {"Cancel (Xbox)", "B"},
          {"Cancel (PS)", "〇"}}},
        {"ja",
         {{"決定（Joy-Con）", "A"}, {"決定（プロコン）", "A"}, {"決定（Xbox）", "A"}, {"決定（PS）", "×"}},
         {{"キャンセル", "メニュー"}, {"キャンセル（プロコン）", "B"}, {"キャンセル（Joy-Con）", "B"}, {"キャンセル（Xbox）", "B"},
          {"キャンセル（PS）", "〇"}}},
    };
    const auto rowsOf = [&](KeyConfigPanelView* view, const char* action) {
        std::set<std::pair<std::string, std::string>> rows;
        for (int nth = 0; KeyConfigItemView* row = Row(view, action, nth); ++nth)
            rows.emplace(row->ActionNameText()->GetText(), row->BindingText()->GetText());
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        platform::LocalizationService::Instance().SetSelectedLocale(c.locale);
        KeyConfigPanelView* view = OpenPage();
        ASSERT_NE(view, nullptr);
        pad.QueueButton(platform::GamepadButton::DpadUp, true);
        Frame();
        pad.QueueButton(platform::GamepadButton::DpadUp, false);
        Frames(2);
        ASSERT_EQ(handler->Model()->CurrentDeviceGroup().Value(), "Gamepad");
        EXPECT_EQ(rowsOf(view, "Submit"), c.submitRows);
        EXPECT_EQ(rowsOf(view, "Cancel"), c.cancelRows);
        Tap("escape");
        WaitFor(showing);
        ASSERT_TRUE(showing.Done());
        handler.reset();
        Frames(30);
    }
    // The rows every pad shares name the button as the pad in hand prints it, in the player's language.
    auto& ps = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("PS pad", platform::GamepadFamily::DualShock);
    struct Shared {
        const char* locale;
        const char* dpad;
        const char* xboxStart;
    } shared[] = {{"en", "D-Pad", "Menu"}, {"ja", "十字キー", "メニュー"}, {"ko", "방향 패드", "메뉴"},
                  {"zh-CN", "十字键", "菜单"}, {"zh-TW", "十字鍵", "選單"}};
    const auto shownFor = [&](KeyConfigPanelView* view, const char* action, const char* path) {
        for (int nth = 0; KeyConfigItemView* row = Row(view, action, nth); ++nth)
            if (row->GetBindingInfo()->OriginalPath == path) return row->BindingText()->GetText();
        return std::string("<none>");
    };
    for (const Shared& c : shared) {
        SCOPED_TRACE(c.locale);
        platform::LocalizationService::Instance().SetSelectedLocale(c.locale);
        KeyConfigPanelView* view = OpenPage();
        ASSERT_NE(view, nullptr);
        pads = {{"xbox", &pad}, {"ps", &ps}};
        Press("xbox:up");
        EXPECT_EQ(shownFor(view, "Navigate", "<Gamepad>/dpad"), c.dpad);
        EXPECT_EQ(shownFor(view, "Cancel", "<Gamepad>/start"), c.xboxStart);
        EXPECT_EQ(shownFor(view, "Convenience", "<Gamepad>/buttonNorth"), "Y");
        Press("ps:up");
        EXPECT_EQ(shownFor(view, "Convenience", "<Gamepad>/buttonNorth"), "△");
        EXPECT_EQ(shownFor(view, "Cancel", "<Gamepad>/start"), "OPTIONS");
        EXPECT_EQ(shownFor(view, "LeftShoulder", "<Gamepad>/leftShoulder"), "L1");
        Tap("escape");
        WaitFor(showing);
        ASSERT_TRUE(showing.Done());
        handler.reset();
        Frames(30);
    }
    platform::InputSystem::Instance().RemoveDevice(ps.Id());
    platform::LocalizationService::Instance().SetSelectedLocale("en");
    // A row rebound shows the new button as its pad prints it.
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);
    pads = {{"xbox", &pad}};
    Press("xbox:up");
    for (int nth = 0; KeyConfigItemView* row = Row(view, "Submit", nth); ++nth) {
        if (row->ActionNameText()->GetText() != "OK (Xbox)") continue;
        events->SetSelectedGameObject(&row->GetGameObject());
        Press("xbox:south");
        ASSERT_TRUE(view->RebindDialog()->ActiveSelf());
        EXPECT_EQ(view->RebindDialogText()->GetText(), "Press the key to assign to 'OK (Xbox)'\n\n(Esc to cancel)");
        Press("xbox:north");
        Frames(12);
        break;
    }
    ASSERT_FALSE(view->RebindDialog()->ActiveSelf());
    EXPECT_TRUE(rowsOf(view, "Submit").contains({"OK (Xbox)", "Y"}));
}

// A change of device while a key is awaited ends the wait: nothing is bound, the page shows the
// list of the device now in hand, and it still answers.
TEST_F(KeyConfigPanelHandlerTest, ADeviceChangeWhileAKeyIsAwaitedEndsTheWaitAndBindsNothing) {
    auto& system = platform::InputSystem::Instance();
    auto* pad = &system.AddDevice<platform::Gamepad>("Xbox pad", platform::GamepadFamily::XInput);
    pads = {{"xbox", pad}};
    KeyConfigPanelView* view = OpenPage();
    ASSERT_NE(view, nullptr);

    // Waiting for a key, the player takes up the pad.
    Click(Row(view, "Submit")->GetGameObject());
    ASSERT_TRUE(view->RebindDialog()->ActiveSelf());
    Press("xbox:up");
    EXPECT_FALSE(view->RebindDialog()->ActiveSelf());
    EXPECT_EQ(view->CurrentDeviceText()->GetText(), "Gamepad");
    Tap("e");
    Frames(12);
    EXPECT_EQ(Stored(), "");
    EXPECT_EQ(Fired("f")["Submit"], 1);
    EXPECT_EQ(Fired("e")["Submit"], 0);

    // The Xbox pad's own OK row chosen on the pad: the wait for a button begins.
    const auto awaitXboxSubmit = [&] {
        Press("xbox:up");
        KeyConfigItemView* row = nullptr;
        for (int nth = 0; (row = Row(view, "Submit", nth)); ++nth)
            if (row->GetBindingInfo()->CurrentPath.rfind("<XInputController>", 0) == 0) break;
        ASSERT_NE(row, nullptr);
        events->SetSelectedGameObject(&row->GetGameObject());
        Press("xbox:south");
        ASSERT_TRUE(view->RebindDialog()->ActiveSelf());
    };
    // Waiting for a button, the pad is pulled out: the wait ends as if given up.
    awaitXboxSubmit();
    if (HasFatalFailure()) return;
    system.RemoveDevice(pad->Id());
    pads.clear();
    Frames(12);
    EXPECT_FALSE(view->RebindDialog()->ActiveSelf());
    EXPECT_EQ(Stored(), "");
    // A pad plugged in again binds as before.
    pad = &system.AddDevice<platform::Gamepad>("Xbox pad", platform::GamepadFamily::XInput);
    pads = {{"xbox", pad}};
    awaitXboxSubmit();
    if (HasFatalFailure()) return;
    Press("xbox:west");
    Frames(12);
    EXPECT_FALSE(view->RebindDialog()->ActiveSelf());
    EXPECT_NE(Stored().find("<XInputController>/buttonWest"), std::string::npos);
    // And the page still closes.
    Tap("escape");
    WaitFor(showing);
    EXPECT_TRUE(showing.Done());
}

}  // namespace
}  // namespace game::testing
