#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "UI/PanelSystem/PanelNames.h"

#include "GameFlow/StateHandlers/BuildingStateHandler.h"
#include "GameFlow/SubPanelHandlers/BuildingPanelHandler.h"
#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "GameFlow/SubPanelHandlers/StoryPanelHandler.h"
#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"
#include "GameInputs/GameInputs.h"
#include "MainScreenWorldFixture.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputAction.h"
#include "Platform/Input/InputActionAsset.h"
#include "Platform/Input/InputActionMap.h"
#include "Platform/Input/InputControlPath.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Storage/PreferenceStore.h"
#include "Tilemap/OfficeTilemapManager.h"
#include "Tilemap/TileCursorPresenter.h"
#include "Tilemap/WorldTilemapManager.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigModel.h"
#include "World/FieldManager.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;
using Names = std::set<std::string>;
const platform::Vector3Int DeskCell{1, 1, 0};

// A key of the keyboard or a control of one pad, pressed (true) and let go (false).
struct Control {
    std::string name;
    std::function<void(bool)> press;
};

// One device a player rebinds from: its rows are the model's list for its group, its controls all
// it has.
struct Layout {
    std::string name;
    std::vector<Control> controls;
};

// From the defaults, every listed row of the keyboard and of each make of pad is rebound through
// the real key configuration to every key or button it takes, once and twice in a row; then every
// key pressed reaches one receiver on each screen of the main screen, and the main screen's guide
// names the keys that move what it says they move. What each screen hears is measured on the real
// screens first, each action on a key of its own.
class RebindWalkTest : public MainScreenWorldFixture {
protected:
    void PrepareData() override {
        data.Commissions = {CommissionRow(BuildingName::Building_House, CommissionName::Commission03, 2)};
    }
    void SetUp() override {
        MainScreenWorldFixture::SetUp();
        platform::PreferenceStore::Instance().DeleteKey(KeyConfigModel::PreferenceKey);
        input->ReloadKeyBindingOverrides();
        SubPanelRegistry::Instance().Register(SubPanelKind::SystemMenu, [] { return std::make_shared<SystemMenuPanelHandler>(); });
        SubPanelRegistry::Instance().Register(SubPanelKind::Story, [] { return std::make_shared<StoryPanelHandler>(); });
        BuildingPanelHandler::RegisterSubPanel();
        GameFlowManager::Instance().RegisterHandler(std::make_shared<BuildingStateHandler>());
        GameStore::Instance()->State->UpdateCommissionStatus(BuildingName::Building_House, CommissionStatus::Waiting);
        CompleteTutorials();
    }
    void TearDown() override {
        model.reset();
        platform::PreferenceStore::Instance().DeleteKey(KeyConfigModel::PreferenceKey);
        GameFlowManager::ResetInstance();
        MainScreenWorldFixture::TearDown();
    }
    void CompleteTutorials() {
        for (int i = 1; i <= 20; ++i) System().AddCompletedTutorial(fmt::format("Tutorial{:02}", i));
    }

    platform::InputActionMap& LiveUI() { return input->Inputs()->UI().Get(); }
    platform::InputActionMap& LivePlayer() { return input->Inputs()->Player().Get(); }
    FieldManager& Fields() { return *world->GetFieldManager(); }

    // Every action of the live input that one press set off.
    Names FiredBy(const Control& control) {
        Names fired;
        std::vector<std::pair<platform::InputAction::Notification*, int>> hooks;
        for (platform::InputActionMap* map : {&LiveUI(), &LivePlayer()})
            for (const auto& action : map->Actions()) {
                const platform::InputAction* a = action.get();
                auto note = [&fired, a](const platform::InputAction::CallbackContext& c) {
                    const platform::Vector2 v = c.ReadValueVector2();
                    if ((c.Started() || c.Performed()) && (a->Type() == platform::InputActionType::Button || v.x != 0 || v.y != 0))
                        fired.insert(a->Name());
                };
                hooks.emplace_back(&action->Started(), action->Started().Add(note));
                hooks.emplace_back(&action->Performed(), action->Performed().Add(note));
            }
        control.press(true);
        Frames(2);
        control.press(false);
        Frames(2);
        for (auto [notification, id] : hooks) notification->Remove(id);
        return fired;
    }
    std::map<std::string, Names> FiredByEach(const std::vector<const Control*>& controls) {
        std::map<std::string, Names> fired;
        for (const Control* c : controls)
            if (Names f = FiredBy(*c); !f.empty()) fired[c->name] = std::move(f);
        return fired;
    }

    // ---- the screens ----
    std::string Snapshot() {
        std::ostringstream s;
        s << "state " << static_cast<int>(GameFlowManager::Instance().CurrentState());
        if (world && world->GetFieldManager()) {
            s << " field " << static_cast<int>(Fields().CurrentFieldType().Value()) << Fields().IsSwitching();
            const auto town = Fields().GetWorldTilemapManager()->GetTileCursorPresenter()->Model().CursorPosition().Value();
            const auto office = Fields().GetOfficeTilemapManager()->GetTileCursorPresenter()->Model().CursorPosition().Value();
            s << " cursors " << town.x << "," << town.y << " " << office.x << "," << office.y;
        }
        s << " panels";
        for (const std::string& name : PanelManager::Instance()->PanelNamesInOrder()) s << " " << name;
        s << " sub " << (handler->CurrentSubPanelKind() ? static_cast<int>(*handler->CurrentSubPanelKind()) : -1);
        s << " selected " << (events->CurrentSelectedGameObject() ? events->CurrentSelectedGameObject()->Name() : "-");
        StateStore& state = *GameStore::Instance()->State;
        s << " time " << state.IsWorldTimeRunning().Value() << " mode " << static_cast<int>(state.CurrentBuildingMode().Value());
        s << " story " << static_cast<int>(state.CurrentStoryCategory().Value());
        s << " ruvi " << static_cast<int>(Ruvi().CurrentState().Value()) << " " << static_cast<int>(Ruvi().TargetBuilding().Value());
        if (EquipmentPanelHandler* office = handler->EquipmentPanel())
            s << " office " << office->IsShowing() << office->IsConfirming() << (office->Modal() != nullptr);
        return s.str();
    }
    RuviActionManager& Ruvi() { return RuviActionManager::Instance(); }
    void ShowField(CameraViewType type) {
        handler->RequestView(type);
        ASSERT_TRUE(FramesUntil([&] { return !Fields().IsSwitching() && Fields().CurrentFieldType().Value() == type; }));
        Frames(2);
    }
    void CursorTo(CameraViewType field, const platform::Vector3Int& cell) {
        TileCursorPresenter* cursor = field == CameraViewType::Office
                                          ? Fields().GetOfficeTilemapManager()->GetTileCursorPresenter()
                                          : Fields().GetWorldTilemapManager()->GetTileCursorPresenter();
        cursor->Model().UpdateCursorPosition(cell);
        Frame();
    }
    // The plain main screen, entered afresh: nothing open, time running, the town shown.
    void FreshMain() {
        if (GameFlowManager::Instance().CurrentState() != GameState::Title)
            Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
        Frames(2);
        System().SetCurrentFieldType(CameraViewType::World);
        Enter();
        ASSERT_TRUE(FramesUntil([&] { return handler->EquipmentPanel() && handler->ProjectPanel(); }));
        Frames(10);
    }
    struct Screen {
        const char* name;
        std::function<void()> open;
        // Held while the screen is shown (the main menu is open only while its key is held).
        const char* held = nullptr;
    };
    std::vector<Screen> Screens() {
        return {
            {"town", [&] { ShowField(CameraViewType::World); CursorTo(CameraViewType::World, {4, 1, 0}); }},
            {"office", [&] { ShowField(CameraViewType::Office); CursorTo(CameraViewType::Office, {3, 3, 0}); }},
            {"the desk's panel",
             [&] {
                 ShowField(CameraViewType::Office);
                 CursorTo(CameraViewType::Office, {3, 3, 0});
                 CursorTo(CameraViewType::Office, DeskCell);
                 ASSERT_TRUE(handler->EquipmentPanel()->IsShowing());
                 Frames(10);
             }},
            {"the main menu held", [&] { ShowField(CameraViewType::World); }, "leftShift"},
            {"the story list",
             [&] {
                 ClickButton(Button::Story);
                 ASSERT_TRUE(FramesUntil([&] { return handler->IsSubPanelOpen(); }, 120));
                 Frames(30);
             }},
            {"building mode",
             [&] {
                 ShowField(CameraViewType::Office);
                 auto context = std::make_shared<GameStateContext>();
                 context->BuildingMode = BuildingMode::Relocation;
                 Await(GameFlowManager::Instance().TransitionAsync(GameState::Building, context, StateTransitionConfig::NoFade()));
                 ASSERT_TRUE(FramesUntil([&] { return GameFlowManager::Instance().CurrentState() == GameState::Building; }, 240));
                 Frames(30);
             }},
        };
    }

    // What each screen hears: an action is heard where its press alone, on a key nothing else
    // holds, changes what the player sees.
    std::map<std::string, Names> MeasureHeard() {
        std::map<std::string, Names> heard;
        platform::InputActionAsset& asset = input->Inputs()->Asset();
        for (const Screen& screen : Screens()) {
            bool shown = false;
            const auto show = [&] {
                FreshMain();
                if (::testing::Test::HasFatalFailure()) return;
                screen.open();
                if (::testing::Test::HasFatalFailure()) return;
                if (screen.held) {
                    keyboard->QueueKey(screen.held, true);
                    Frames(20);
                }
                shown = true;
            };
            for (platform::InputActionMap* map : {&LiveUI(), &LivePlayer()}) {
                for (const auto& action : map->Actions()) {
                    // The first key binding of the action (an up key for a movement) moves to the spare key.
                    const platform::InputBinding* binding = nullptr;
                    for (const platform::InputBinding& b : map->Bindings())
                        if (b.action == action->Name() && !b.isComposite && (!b.isPartOfComposite || b.name == "up")) {
                            binding = &b;
                            break;
                        }
                    // The pointer's own actions are no key's.
                    if (!binding || binding->path.starts_with("<Pointer>") || binding->path.starts_with("<Mouse>")) continue;
                    const std::string id = binding->id;
                    const std::string own = binding->path;
                    if (!shown) show();
                    if (::testing::Test::HasFatalFailure()) return heard;
                    asset.ApplyBindingOverride(id, "<Keyboard>/f9");
                    Frames(2);
                    const std::string before = Snapshot();
                    keyboard->QueueKey("f9", true);
                    Frames(3);
                    const std::string during = Snapshot();
                    keyboard->QueueKey("f9", false);
                    Frames(20);
                    const std::string after = Snapshot();
                    asset.ApplyBindingOverride(id, own);
                    if (during != before || after != before) {
                        heard[screen.name].insert(action->Name());
                        // What the press did is undone by showing the screen afresh.
                        if (screen.held) keyboard->QueueKey(screen.held, false);
                        shown = false;
                    }
                }
            }
            if (screen.held) keyboard->QueueKey(screen.held, false);
            Frames(2);
        }
        FreshMain();
        return heard;
    }

    // ---- the rebinds ----
    Layout KeyboardLayout() {
        Layout layout{"keyboard", {}};
        for (int i = 0; i < keyboard->ControlCount(); ++i) {
            const platform::InputControl& c = keyboard->Control(i);
            if (c.name == "anyKey" || c.kind != platform::InputControlKind::Button) continue;
            const std::string name = c.name;
            layout.controls.push_back({name, [this, name](bool down) { keyboard->QueueKey(name, down); }});
        }
        return layout;
    }
    static Layout PadLayout(const std::string& name, platform::Gamepad& pad) {
        Layout layout{name, {}};
        for (int b = 0; b <= static_cast<int>(platform::GamepadButton::DpadRight); ++b) {
            const auto button = static_cast<platform::GamepadButton>(b);
            layout.controls.push_back({pad.Control(pad.ButtonControl(button)).name,
                                       [&pad, button](bool down) { pad.QueueButton(button, down); }});
        }
        for (const auto trigger : {platform::GamepadTrigger::Left, platform::GamepadTrigger::Right})
            layout.controls.push_back({pad.Control(pad.TriggerControl(trigger)).name,
                                       [&pad, trigger](bool down) { pad.QueueTrigger(trigger, down ? 1.0f : 0.0f); }});
        for (const auto stick : {platform::GamepadStick::Left, platform::GamepadStick::Right})
            layout.controls.push_back({stick == platform::GamepadStick::Left ? "leftStick" : "rightStick",
                                       [&pad, stick](bool down) { pad.QueueStick(stick, down ? platform::Vector2{0, 1} : platform::Vector2{}); }});
        return layout;
    }
    // The rows of the model's list the layout's device rebinds: the keyboard's, or the rows every
    // pad shares and this make's own.
    std::vector<KeyBindingInfo> RowsFor(const Layout& layout, const std::string& family) {
        std::vector<KeyBindingInfo> rows;
        for (const KeyBindingInfo& row : model->GetCurrentBindings()) {
            const auto path = platform::InputControlPath::Parse(row.OriginalPath);
            if (!path) continue;
            if (layout.name == "keyboard" ? path->family == "Keyboard" : (path->family == "Gamepad" || path->family == family))
                rows.push_back(row);
        }
        return rows;
    }
    // Asks the model for a new key for the row and presses it; false when the row does not take it.
    bool Rebind(const KeyBindingInfo& row, const Control& control) {
        model->StartRebind(row);
        Frames(2);
        control.press(true);
        Frames(3);
        control.press(false);
        FramesUntil([&] { return !model->RebindingAction().Value().has_value(); }, 20);
        if (!model->RebindingAction().Value()) return true;
        model->CancelRebind();
        Frames(1);
        return false;
    }
    // The row as the model lists it now.
    std::optional<KeyBindingInfo> Current(const KeyBindingInfo& row) {
        for (const KeyBindingInfo& r : model->GetCurrentBindings())
            if (r.ActionName == row.ActionName && r.BindingIndex == row.BindingIndex) return r;
        return std::nullopt;
    }

    // Each key reaches at most one receiver on each screen, or a set of receivers the defaults
    // already put on one key; the guide's "Move Cursor" names the keys that move the tile cursor.
    void ExpectOneReceiverEach(const std::map<std::string, Names>& fired, const std::map<std::string, Names>& defaults,
                               const std::map<std::string, Names>& heard, const std::string& what) {
        for (const auto& [key, actions] : fired) {
            for (const auto& [screen, hears] : heard) {
                Names reached;
                std::set_intersection(actions.begin(), actions.end(), hears.begin(), hears.end(), std::inserter(reached, reached.end()));
                if (reached.size() <= 1) continue;
                const bool together = std::any_of(defaults.begin(), defaults.end(), [&](const auto& d) {
                    return std::includes(d.second.begin(), d.second.end(), reached.begin(), reached.end());
                });
                EXPECT_TRUE(together) << what << ": " << key << " on " << screen << " reaches "
                                      << ::testing::PrintToString(reached);
            }
        }
        // The guide of the idle main screen: the keys of the action its cursor row shows are the keys
        // that move the tile cursor.
        const std::vector<InputGuideEntry> guide = InputGuidePreset::MainIdle();
        ASSERT_EQ(guide.size(), 2u);
        const std::string shown = guide[1].ActionTypes.front();
        Names showing, moving;
        for (const auto& [key, actions] : fired) {
            if (actions.contains(shown)) showing.insert(key);
            if (actions.contains("MoveTileCursorForTilemap")) moving.insert(key);
        }
        EXPECT_EQ(showing, moving) << what << ": the main screen's guide shows " << shown;
    }

    std::unique_ptr<KeyConfigModel> model;
};

TEST_F(RebindWalkTest, AfterAnyOneOrTwoRebindsEachKeyReachesOneReceiverOnEveryScreen) {
    FreshMain();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::map<std::string, Names> heard = MeasureHeard();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The walk needs no screen: a key sets off the same actions wherever it is pressed.
    Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
    model = std::make_unique<KeyConfigModel>();

    auto& system = platform::InputSystem::Instance();
    platform::Gamepad& xbox = system.AddDevice<platform::Gamepad>("Xbox pad", platform::GamepadFamily::XInput);
    platform::Gamepad& ps = system.AddDevice<platform::Gamepad>("PS pad", platform::GamepadFamily::DualShock);
    platform::Gamepad& nintendo = system.AddDevice<platform::Gamepad>("Switch pad", platform::GamepadFamily::SwitchPro);
    const std::pair<Layout, std::string> layouts[] = {
        {KeyboardLayout(), "Keyboard"},
        {PadLayout("xbox", xbox), "XInputController"},
        {PadLayout("ps", ps), "DualShockGamepad"},
        {PadLayout("switch", nintendo), "SwitchProControllerHID"},
    };
    for (const auto& [layout, family] : layouts) {
        SCOPED_TRACE(layout.name);
        // The device in hand picks the model's list.
        FiredBy(layout.controls.front());
        Frames(2);
        std::vector<const Control*> all;
        for (const Control& c : layout.controls) all.push_back(&c);
        const std::map<std::string, Names> defaults = FiredByEach(all);
        ExpectOneReceiverEach(defaults, defaults, heard, "the defaults");
        const std::vector<KeyBindingInfo> rows = RowsFor(layout, family);
        ASSERT_FALSE(rows.empty());
        // Every key that does something by default, and one that does nothing: any other key is
        // rebound as that one is, and a rebind only exchanges keys, so no other key comes to do anything.
        std::vector<const Control*> keys;
        bool free = false;
        for (const Control& c : layout.controls) {
            if (defaults.contains(c.name)) keys.push_back(&c);
            else if (!free) keys.push_back(&c), free = true;
        }
        int cases = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const KeyBindingInfo& first = rows[r];
            for (const Control* key : keys) {
                if (!Rebind(first, *key)) continue;
                ++cases;
                const std::string what = first.ActionName + "#" + std::to_string(first.BindingIndex) + " -> " + key->name;
                ExpectOneReceiverEach(FiredByEach(keys), defaults, heard, what);
                // A second rebind in a row: the next rows that take it, to the key the first one gave up.
                const auto was = platform::InputControlPath::Parse(first.CurrentPath);
                const auto given = std::find_if(keys.begin(), keys.end(), [&](const Control* c) { return was && was->control == c->name; });
                for (std::size_t n = 1; given != keys.end() && n < rows.size(); ++n) {
                    const KeyBindingInfo& second = rows[(r + n) % rows.size()];
                    const std::optional<KeyBindingInfo> now = Current(second);
                    if (!now || !Rebind(*now, **given)) continue;
                    ExpectOneReceiverEach(FiredByEach(keys), defaults, heard,
                                          what + ", then " + second.ActionName + "#" + std::to_string(second.BindingIndex) +
                                              " -> " + (*given)->name);
                    break;
                }
                model->ResetToDefaults();
                Frames(1);
                if (::testing::Test::HasFailure()) return;
            }
        }
        EXPECT_GT(cases, 0);
    }
}

}  // namespace
}  // namespace game::testing
