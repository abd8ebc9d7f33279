/*
 * Builds the action set from its JSON document and connects receiver objects to the notifications
 * of its actions. The constructor finds the three maps and turns each name table into a vector of
 * action pointers; position in that vector is what the typed accessors and the callback code rely
 * on. Attach walks a method table beside such a vector and records what it added, and the Detach
 * helpers use those records to undo it. The pointers belong to the asset, so callbacks have to
 * come off before the asset is destroyed, which is the order Dispose keeps.
 */
#include "GameInputs/GameInputs.h"

#include "GameInputs/InputActionTypeName.h"

#include <algorithm>
#include <stdexcept>

namespace game {

using platform::InputAction;

namespace {

// Pointer to a receiver method that takes a callback context. It is templated on the interface so
// that one Attach serves the Player, UI and Debug receivers.
template <typename Receiver>
using Method = void (Receiver::*)(const GameInputs::CallbackContext&);

// Entry i handles the action at entry i of kPlayerNames. All entries have the same type, so the
// compiler accepts a wrong order and the notifications would simply reach the wrong method. A new
// action needs an entry at the same position in both tables and a matching index in the header's
// accessor.
constexpr Method<GameInputs::IPlayerActions> kPlayerMethods[] = {
    &GameInputs::IPlayerActions::OnRightRotate,
    &GameInputs::IPlayerActions::OnLeftRotate,
    &GameInputs::IPlayerActions::OnCameraZoom,
    &GameInputs::IPlayerActions::OnCameraZoomIn,
    &GameInputs::IPlayerActions::OnCameraZoomOut,
    &GameInputs::IPlayerActions::OnCameraMoveRightStick,
    &GameInputs::IPlayerActions::OnMoveTileCursorForTilemap,
    &GameInputs::IPlayerActions::OnMoveTileCursorForCamera,
    &GameInputs::IPlayerActions::OnBuild,
    &GameInputs::IPlayerActions::OnPressForBuild,
    &GameInputs::IPlayerActions::OnPressReleaseForBuild,
    &GameInputs::IPlayerActions::OnPressForLockCell,
    &GameInputs::IPlayerActions::OnPressReleaseForLockCell,
};
// LookUp turns this table into _playerActions in the same order, so the positions here are the
// indices used by PlayerActions. For example, Build is entry 8, is read as _playerActions[8], and
// reports to OnBuild, entry 8 of kPlayerMethods.
constexpr std::string_view kPlayerNames[] = {
    InputActionTypeName::RightRotate,
    InputActionTypeName::LeftRotate,
    InputActionTypeName::CameraZoom,
    InputActionTypeName::CameraZoomIn,
    InputActionTypeName::CameraZoomOut,
    InputActionTypeName::CameraMoveRightStick,
    InputActionTypeName::MoveTileCursorForTilemap,
    InputActionTypeName::MoveTileCursorForCamera,
    InputActionTypeName::Build,
    InputActionTypeName::PressForBuild,
    InputActionTypeName::PressReleaseForBuild,
    InputActionTypeName::PressForLockCell,
    InputActionTypeName::PressReleaseForLockCell,
};

// Runs parallel to kUINames, with 23 entries in each. Inserting an entry in the middle moves every
// later one, so the accessor indices in UIActions have to move with it.
constexpr Method<GameInputs::IUIActions> kUIMethods[] = {
    &GameInputs::IUIActions::OnNavigate,
    &GameInputs::IUIActions::OnSubmit,
    &GameInputs::IUIActions::OnCancel,
    &GameInputs::IUIActions::OnPoint,
    &GameInputs::IUIActions::OnClick,
    &GameInputs::IUIActions::OnRightClick,
    &GameInputs::IUIActions::OnMiddleClick,
    &GameInputs::IUIActions::OnScrollWheel,
    &GameInputs::IUIActions::OnTrackedDevicePosition,
    &GameInputs::IUIActions::OnTrackedDeviceOrientation,
    &GameInputs::IUIActions::OnLeftShoulder,
    &GameInputs::IUIActions::OnRightShoulder,
    &GameInputs::IUIActions::OnRuviAutoMode,
    &GameInputs::IUIActions::OnConvenience,
    &GameInputs::IUIActions::OnSubConvenience,
    &GameInputs::IUIActions::OnEquipmentUpgrade,
    &GameInputs::IUIActions::OnEquipmentAction,
    &GameInputs::IUIActions::OnCameraSwitcher,
    &GameInputs::IUIActions::OnStopTime,
    &GameInputs::IUIActions::OnBuildingMoveMode,
    &GameInputs::IUIActions::OnBuildingDeleteMode,
    &GameInputs::IUIActions::OnMenuActive,
    &GameInputs::IUIActions::OnOpenSystemMenu,
};
// Gives the positions for UIActions: Navigate is 0 and OpenSystemMenu is 22. The order of the
// actions inside the JSON document does not matter, because they are found by name.
constexpr std::string_view kUINames[] = {
    InputActionTypeName::Navigate,
    InputActionTypeName::Submit,
    InputActionTypeName::Cancel,
    InputActionTypeName::Point,
    InputActionTypeName::Click,
    InputActionTypeName::RightClick,
    InputActionTypeName::MiddleClick,
    InputActionTypeName::ScrollWheel,
    InputActionTypeName::TrackedDevicePosition,
    InputActionTypeName::TrackedDeviceOrientation,
    InputActionTypeName::LeftShoulder,
    InputActionTypeName::RightShoulder,
    InputActionTypeName::RuviAutoMode,
    InputActionTypeName::Convenience,
    InputActionTypeName::SubConvenience,
    InputActionTypeName::EquipmentUpgrade,
    InputActionTypeName::EquipmentAction,
    InputActionTypeName::CameraSwitcher,
    InputActionTypeName::StopTime,
    InputActionTypeName::BuildingMoveMode,
    InputActionTypeName::BuildingDeleteMode,
    InputActionTypeName::MenuActive,
    InputActionTypeName::OpenSystemMenu,
};

// A table of one entry, kept in the same form as the others so that Attach and LookUp work on it
// unchanged.
constexpr Method<GameInputs::IDebugActions> kDebugMethods[] = {
    &GameInputs::IDebugActions::OnOpenDebugPanel,
};
// Position 0 is the index that DebugActions::OpenDebugPanel reads.
constexpr std::string_view kDebugNames[] = {
    InputActionTypeName::OpenDebugPanel,
};

// Connects one receiver to a whole map: for each i below N, methods[i] is hooked to the three
// notifications of actions[i]. N comes from the method table and the vector is indexed without a
// check, so actions must hold at least N pointers. The receiver is kept as a raw pointer and must
// stay alive until it is detached.
template <typename Receiver, std::size_t N>
void Attach(std::vector<GameInputs::Registration>& list, Receiver* receiver, const std::vector<InputAction*>& actions,
            const Method<Receiver> (&methods)[N]) {
    // A null receiver adds nothing, so SetCallbacks(nullptr) ends up as a plain removal of all
    // receivers of the map.
    if (receiver == nullptr) return;
    // A receiver already in the list is left as it is. Attaching it again would call its methods
    // twice per notification, and DetachOne, which removes one record, would leave the second set
    // behind.
    if (std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.receiver == receiver; })) return;
    GameInputs::Registration registration{receiver, {}};
    for (std::size_t i = 0; i < N; ++i) {
        const Method<Receiver> method = methods[i];
        // Captures the receiver and method by value, because the handler is called long after this
        // loop and its local variables are gone.
        auto call = [receiver, method](const GameInputs::CallbackContext& context) { (receiver->*method)(context); };
        InputAction* action = actions[i];
        // One handler goes to all three notifications, so the receiver has to tell the phases
        // apart from the context. The number returned by each Add is stored in the field for that
        // same notification, since Detach needs it to remove the handler. Braced initialisation
        // evaluates left to right, so the order is started, performed, canceled.
        registration.attachments.push_back(
            {action, action->Started().Add(call), action->Performed().Add(call), action->Canceled().Add(call)});
    }
    list.push_back(std::move(registration));
}

// Removes what Attach recorded, handing each number back to the notification that issued it. The
// action pointers are dereferenced here, so the asset must still exist.
void Detach(GameInputs::Registration& registration) {
    for (const auto& a : registration.attachments) {
        a.action->Started().Remove(a.started);
        a.action->Performed().Remove(a.performed);
        a.action->Canceled().Remove(a.canceled);
    }
    // Empties the record so that a further Detach on it would find nothing to remove.
    registration.attachments.clear();
}

// Looks the receiver up by address and compares nothing else. Attach refuses duplicates, so there
// is at most one record to find; an unknown or null receiver leaves the list unchanged.
void DetachOne(std::vector<GameInputs::Registration>& list, const void* receiver) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.receiver == receiver; });
    if (it == list.end()) return;
    // Handlers come off before the record is erased, because the record holds the only copy of the
    // numbers needed to remove them.
    Detach(*it);
    list.erase(it);
}

// Detaches every record first and clears the list afterwards, so the list is not changed while it
// is being walked.
void DetachAll(std::vector<GameInputs::Registration>& list) {
    for (auto& registration : list) Detach(registration);
    list.clear();
}

// Resolves a name table against a map and keeps the table's order, so result[i] is the action
// called names[i]. A single missing action stops the construction of GameInputs, which means later
// code can index the vector without testing for null.
template <std::size_t N>
std::vector<InputAction*> LookUp(platform::InputActionMap& map, const std::string_view (&names)[N]) {
    std::vector<InputAction*> result;
    for (std::string_view name : names) {
        InputAction* action = map.FindAction(name);
        // An action that comes back under a different name is refused just like a null result, so
        // a looser match by FindAction cannot slip into the table.
        if (action == nullptr || action->Name() != name) {
            throw std::runtime_error("GameInputs: action \"" + std::string(name) + "\" missing from map " + map.Name());
        }
        result.push_back(action);
    }
    return result;
}

// Finds a map by its exact name or throws. The reference points at a map owned by the asset and
// ends with it.
platform::InputActionMap& MapNamed(platform::InputActionAsset& asset, std::string_view name) {
    platform::InputActionMap* map = asset.FindActionMap(name);
    if (map == nullptr || map->Name() != name) throw std::runtime_error("GameInputs: map \"" + std::string(name) + "\" missing");
    return *map;
}

}  // namespace

// The asset is created in the initialiser list because every lookup in the body reads from it.
// Each map is found before its actions, since LookUp searches within one map. If a lookup throws,
// the destructor does not run, but the unique_ptr member still frees the asset, and no receiver
// can have been attached yet.
GameInputs::GameInputs(platform::InputSystem& system) : _asset(platform::InputActionAsset::FromJson(DocumentJson(), system)) {
    _player = &MapNamed(*_asset, "Player");
    _playerActions = LookUp(*_player, kPlayerNames);
    _ui = &MapNamed(*_asset, "UI");
    _uiActions = LookUp(*_ui, kUINames);
    _debug = &MapNamed(*_asset, "Debug");
    _debugActions = LookUp(*_debug, kDebugNames);
}

GameInputs::~GameInputs() { Dispose(); }

void GameInputs::Dispose() {
    // Makes a second call do nothing, so an explicit Dispose followed by the destructor is fine.
    if (_asset == nullptr) return;
    // Receivers are detached while the asset is alive, because Detach reaches the actions through
    // raw pointers. Resetting the asset first would leave those pointers dangling.
    DetachAll(_playerCallbacks);
    DetachAll(_uiCallbacks);
    DetachAll(_debugCallbacks);
    _asset.reset();
    // The maps and actions went with the asset, so the pointers to them are dropped too.
    _player = nullptr;
    _playerActions.clear();
    _ui = nullptr;
    _uiActions.clear();
    _debug = nullptr;
    _debugActions.clear();
}

// Finds a control scheme by name and remembers its index in the caller's field. A negative index
// means not found yet: the first call searches, later calls go straight to the element. A failed
// search leaves the field negative, so this call throws and the next one searches again. The
// returned reference should not be kept past Dispose.
const platform::InputControlScheme& GameInputs::Scheme(int& cachedIndex, std::string_view name) {
    if (cachedIndex < 0) cachedIndex = _asset->FindControlSchemeIndex(name);
    if (cachedIndex < 0) throw std::out_of_range("GameInputs: no control scheme " + std::string(name));
    return _asset->ControlSchemes()[static_cast<std::size_t>(cachedIndex)];
}

// The names in these three calls must match the scheme names in the document exactly as the asset
// compares them; a name it cannot find throws out_of_range on use, not at construction.
const platform::InputControlScheme& GameInputs::KeyboardMouseScheme() { return Scheme(_keyboardMouseSchemeIndex, "Keyboard&Mouse"); }
const platform::InputControlScheme& GameInputs::GamepadScheme() { return Scheme(_gamepadSchemeIndex, "Gamepad"); }
const platform::InputControlScheme& GameInputs::TouchScheme() { return Scheme(_touchSchemeIndex, "Touch"); }

// Adds a receiver beside those already attached. With 13 actions and three notifications each, one
// receiver accounts for 39 handlers.
void GameInputs::PlayerActions::AddCallbacks(IPlayerActions* receiver) const {
    Attach(_owner->_playerCallbacks, receiver, _owner->_playerActions, kPlayerMethods);
}

// The pointer has to be the same IPlayerActions address that was passed to AddCallbacks, because
// the search compares addresses only.
void GameInputs::PlayerActions::RemoveCallbacks(IPlayerActions* receiver) const { DetachOne(_owner->_playerCallbacks, receiver); }

// Makes the given receiver the only one of the Player map.
void GameInputs::PlayerActions::SetCallbacks(IPlayerActions* receiver) const {
    // Removes every receiver, including those that others added through AddCallbacks. Clearing
    // first also lets a receiver that was already attached pass the duplicate test and be attached
    // afresh.
    DetachAll(_owner->_playerCallbacks);
    AddCallbacks(receiver);
}

// Uses the UI list, so an object that implements both the Player and the UI interface is
// registered once in each and can be removed from one without touching the other.
void GameInputs::UIActions::AddCallbacks(IUIActions* receiver) const {
    Attach(_owner->_uiCallbacks, receiver, _owner->_uiActions, kUIMethods);
}

void GameInputs::UIActions::RemoveCallbacks(IUIActions* receiver) const { DetachOne(_owner->_uiCallbacks, receiver); }

// Replaces the receivers of the UI map alone; Player and Debug receivers keep their handlers.
void GameInputs::UIActions::SetCallbacks(IUIActions* receiver) const {
    DetachAll(_owner->_uiCallbacks);
    AddCallbacks(receiver);
}

// The Debug map has one action, so a receiver gets three handlers, all leading to
// OnOpenDebugPanel.
void GameInputs::DebugActions::AddCallbacks(IDebugActions* receiver) const {
    Attach(_owner->_debugCallbacks, receiver, _owner->_debugActions, kDebugMethods);
}

void GameInputs::DebugActions::RemoveCallbacks(IDebugActions* receiver) const { DetachOne(_owner->_debugCallbacks, receiver); }

// A null receiver leaves the Debug map with no receivers at all.
void GameInputs::DebugActions::SetCallbacks(IDebugActions* receiver) const {
    DetachAll(_owner->_debugCallbacks);
    AddCallbacks(receiver);
}

}  // namespace game
