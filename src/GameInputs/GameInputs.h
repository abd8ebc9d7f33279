/*
 * Gives the game typed access to its input actions and lets objects receive their notifications
 * through one interface per map. GameInputs owns the asset and keeps pointers to its maps and
 * actions; Player(), UI() and Debug() hand out small views that read those pointers by fixed
 * index. A receiver implements a map's interface and is attached through the matching view, which
 * stores a Registration in GameInputs so that the handlers can be removed later. The views and the
 * raw pointers are usable only while the GameInputs object exists and has not been disposed.
 */
#pragma once

#include "Platform/Input/InputAction.h"
#include "Platform/Input/InputActionAsset.h"
#include "Platform/Input/InputSystem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The game's action set "GameInputs_Actions": maps Player, UI and Debug, schemes "Keyboard&Mouse",
// "Gamepad" and "Touch", and typed access to every action.
class GameInputs {
public:
    using CallbackContext = platform::InputAction::CallbackContext;

    // Receiver for the Player map, with one method per action. Each method is hooked to started,
    // performed and canceled alike, so an action that raises all three calls it three times and
    // the context has to be examined to tell them apart. GameInputs does not own receivers: one
    // must be removed before it is destroyed, or the handlers keep a dangling pointer.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnRightRotate(const CallbackContext& context) = 0;
        virtual void OnLeftRotate(const CallbackContext& context) = 0;
        virtual void OnCameraZoom(const CallbackContext& context) = 0;
        virtual void OnCameraZoomIn(const CallbackContext& context) = 0;
        virtual void OnCameraZoomOut(const CallbackContext& context) = 0;
        virtual void OnCameraMoveRightStick(const CallbackContext& context) = 0;
        virtual void OnMoveTileCursorForTilemap(const CallbackContext& context) = 0;
        virtual void OnMoveTileCursorForCamera(const CallbackContext& context) = 0;
        virtual void OnBuild(const CallbackContext& context) = 0;
        virtual void OnPressForBuild(const CallbackContext& context) = 0;
        virtual void OnPressReleaseForBuild(const CallbackContext& context) = 0;
        virtual void OnPressForLockCell(const CallbackContext& context) = 0;
        virtual void OnPressReleaseForLockCell(const CallbackContext& context) = 0;
    };

    // Receiver for the UI map. Adding a method here also means adding entries to kUIMethods and
    // kUINames, an accessor in UIActions and an action of that name in the document; without the
    // last of these the constructor throws.
    class IUIActions {
    public:
        virtual ~IUIActions() = default;
        virtual void OnNavigate(const CallbackContext& context) = 0;
        virtual void OnSubmit(const CallbackContext& context) = 0;
        virtual void OnCancel(const CallbackContext& context) = 0;
        virtual void OnPoint(const CallbackContext& context) = 0;
        virtual void OnClick(const CallbackContext& context) = 0;
        virtual void OnRightClick(const CallbackContext& context) = 0;
        virtual void OnMiddleClick(const CallbackContext& context) = 0;
        virtual void OnScrollWheel(const CallbackContext& context) = 0;
        virtual void OnTrackedDevicePosition(const CallbackContext& context) = 0;
        virtual void OnTrackedDeviceOrientation(const CallbackContext& context) = 0;
        virtual void OnLeftShoulder(const CallbackContext& context) = 0;
        virtual void OnRightShoulder(const CallbackContext& context) = 0;
        virtual void OnRuviAutoMode(const CallbackContext& context) = 0;
        virtual void OnConvenience(const CallbackContext& context) = 0;
        virtual void OnSubConvenience(const CallbackContext& context) = 0;
        virtual void OnEquipmentUpgrade(const CallbackContext& context) = 0;
        virtual void OnEquipmentAction(const CallbackContext& context) = 0;
        virtual void OnCameraSwitcher(const CallbackContext& context) = 0;
        virtual void OnStopTime(const CallbackContext& context) = 0;
        virtual void OnBuildingMoveMode(const CallbackContext& context) = 0;
        virtual void OnBuildingDeleteMode(const CallbackContext& context) = 0;
        virtual void OnMenuActive(const CallbackContext& context) = 0;
        virtual void OnOpenSystemMenu(const CallbackContext& context) = 0;
    };

    // Receiver for the Debug map, attached and removed separately from the other two.
    class IDebugActions {
    public:
        virtual ~IDebugActions() = default;
        virtual void OnOpenDebugPanel(const CallbackContext& context) = 0;
    };

    // Builds the live action set; throws when the document cannot be read or lacks a map or action.
    explicit GameInputs(platform::InputSystem& system = platform::InputSystem::Instance());
    // Calls Dispose, so receivers still attached are detached before the asset is freed.
    ~GameInputs();
    // The views hold the address of this object, and the registrations hold numbers that may be
    // handed back only once, so it must not be duplicated. Declaring the copy operations also
    // suppresses the implicit moves, which keeps the address fixed for the object's whole life.
    GameInputs(const GameInputs&) = delete;
    GameInputs& operator=(const GameInputs&) = delete;

    // The action-set document compiled into the game.
    static std::string_view DocumentJson();

    // Dereferences the asset without a test; check IsDisposed first if Dispose may have run.
    platform::InputActionAsset& Asset() const { return *_asset; }
    // Destroys the live action set; the accessors must not be used afterwards.
    void Dispose();
    // The asset pointer doubles as the disposed flag, because Dispose resets it and nothing sets
    // it again.
    bool IsDisposed() const { return _asset == nullptr; }

    // A view of the Player map that holds nothing but a pointer to its owner. It is cheap to copy
    // and all copies act on the same state, but none may outlive the GameInputs object. As a
    // nested class it may read the owner's private members.
    class PlayerActions {
    public:
        explicit PlayerActions(GameInputs& owner) : _owner(&owner) {}
        // The indices in these accessors are positions in kPlayerNames and have to be changed
        // together with that table. The constructor guarantees a non-null pointer at each of them,
        // but Dispose empties the vector, after which indexing it is undefined.
        platform::InputAction& RightRotate() const { return *_owner->_playerActions[0]; }
        platform::InputAction& LeftRotate() const { return *_owner->_playerActions[1]; }
        platform::InputAction& CameraZoom() const { return *_owner->_playerActions[2]; }
        platform::InputAction& CameraZoomIn() const { return *_owner->_playerActions[3]; }
        platform::InputAction& CameraZoomOut() const { return *_owner->_playerActions[4]; }
        platform::InputAction& CameraMoveRightStick() const { return *_owner->_playerActions[5]; }
        platform::InputAction& MoveTileCursorForTilemap() const { return *_owner->_playerActions[6]; }
        platform::InputAction& MoveTileCursorForCamera() const { return *_owner->_playerActions[7]; }
        platform::InputAction& Build() const { return *_owner->_playerActions[8]; }
        platform::InputAction& PressForBuild() const { return *_owner->_playerActions[9]; }
        platform::InputAction& PressReleaseForBuild() const { return *_owner->_playerActions[10]; }
        platform::InputAction& PressForLockCell() const { return *_owner->_playerActions[11]; }
        platform::InputAction& PressReleaseForLockCell() const { return *_owner->_playerActions[12]; }
        // The underlying map, for calls that the view does not wrap.
        platform::InputActionMap& Get() const { return *_owner->_player; }
        // Lets the view be passed where a map reference is expected; it is implicit on purpose of
        // use, yielding the same object as Get().
        operator platform::InputActionMap&() const { return Get(); }
        // Acts on this map only, so the Player actions can be switched without touching UI or
        // Debug.
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool Enabled() const { return Get().Enabled(); }
        // Adds to the receivers already present; a null or already attached receiver is ignored.
        void AddCallbacks(IPlayerActions* receiver) const;
        // Does nothing for a receiver that is not attached.
        void RemoveCallbacks(IPlayerActions* receiver) const;
        // Drops all receivers of this map before adding the given one; pass null to drop them
        // without a replacement.
        void SetCallbacks(IPlayerActions* receiver) const;

    private:
        GameInputs* _owner;
    };
    // Builds a new view on each call. No state lives in the view, so Player().AddCallbacks(r)
    // followed later by Player().RemoveCallbacks(r) works on the same list.
    PlayerActions Player() { return PlayerActions(*this); }

    // The same kind of view for the UI map, with its own action vector and receiver list.
    class UIActions {
    public:
        explicit UIActions(GameInputs& owner) : _owner(&owner) {}
        // Positions in kUINames, from 0 for Navigate to 22 for OpenSystemMenu. A wrong index still
        // compiles and returns some other action, so compare with the table when editing.
        platform::InputAction& Navigate() const { return *_owner->_uiActions[0]; }
        platform::InputAction& Submit() const { return *_owner->_uiActions[1]; }
        platform::InputAction& Cancel() const { return *_owner->_uiActions[2]; }
        platform::InputAction& Point() const { return *_owner->_uiActions[3]; }
        platform::InputAction& Click() const { return *_owner->_uiActions[4]; }
        platform::InputAction& RightClick() const { return *_owner->_uiActions[5]; }
        platform::InputAction& MiddleClick() const { return *_owner->_uiActions[6]; }
        platform::InputAction& ScrollWheel() const { return *_owner->_uiActions[7]; }
        platform::InputAction& TrackedDevicePosition() const { return *_owner->_uiActions[8]; }
        platform::InputAction& TrackedDeviceOrientation() const { return *_owner->_uiActions[9]; }
        platform::InputAction& LeftShoulder() const { return *_owner->_uiActions[10]; }
        platform::InputAction& RightShoulder() const { return *_owner->_uiActions[11]; }
        platform::InputAction& RuviAutoMode() const { return *_owner->_uiActions[12]; }
        platform::InputAction& Convenience() const { return *_owner->_uiActions[13]; }
        platform::InputAction& SubConvenience() const { return *_owner->_uiActions[14]; }
        platform::InputAction& EquipmentUpgrade() const { return *_owner->_uiActions[15]; }
        platform::InputAction& EquipmentAction() const { return *_owner->_uiActions[16]; }
        platform::InputAction& CameraSwitcher() const { return *_owner->_uiActions[17]; }
        platform::InputAction& StopTime() const { return *_owner->_uiActions[18]; }
        platform::InputAction& BuildingMoveMode() const { return *_owner->_uiActions[19]; }
        platform::InputAction& BuildingDeleteMode() const { return *_owner->_uiActions[20]; }
        platform::InputAction& MenuActive() const { return *_owner->_uiActions[21]; }
        platform::InputAction& OpenSystemMenu() const { return *_owner->_uiActions[22]; }
        platform::InputActionMap& Get() const { return *_owner->_ui; }
        operator platform::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool Enabled() const { return Get().Enabled(); }
        // Works on the UI receiver list only. The receiver is held by raw pointer, so its owner
        // must remove it before it goes away.
        void AddCallbacks(IUIActions* receiver) const;
        void RemoveCallbacks(IUIActions* receiver) const;
        // Also removes receivers that other code added to the UI map, so use AddCallbacks where
        // several have to coexist.
        void SetCallbacks(IUIActions* receiver) const;

    private:
        GameInputs* _owner;
    };
    UIActions UI() { return UIActions(*this); }

    // The same kind of view for the Debug map, which has a single action.
    class DebugActions {
    public:
        explicit DebugActions(GameInputs& owner) : _owner(&owner) {}
        // Index 0 is the only entry of kDebugNames.
        platform::InputAction& OpenDebugPanel() const { return *_owner->_debugActions[0]; }
        platform::InputActionMap& Get() const { return *_owner->_debug; }
        operator platform::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool Enabled() const { return Get().Enabled(); }
        void AddCallbacks(IDebugActions* receiver) const;
        void RemoveCallbacks(IDebugActions* receiver) const;
        void SetCallbacks(IDebugActions* receiver) const;

    private:
        GameInputs* _owner;
    };
    DebugActions Debug() { return DebugActions(*this); }

    // These are not const because the first successful call stores the scheme's index in a member.
    // Each throws std::out_of_range when the asset has no scheme of that name.
    const platform::InputControlScheme& KeyboardMouseScheme();
    const platform::InputControlScheme& GamepadScheme();
    const platform::InputControlScheme& TouchScheme();

    // Acts on the asset as a whole, unlike the Enable and Disable of the views, which act on one
    // map. Not callable after Dispose, like the forwarding functions below.
    void Enable() { _asset->Enable(); }
    void Disable() { _asset->Disable(); }

    const std::optional<std::string>& BindingMask() const { return _asset->BindingMask(); }
    void SetBindingMask(const std::optional<std::string>& group) { _asset->SetBindingMask(group); }
    const std::optional<std::vector<int>>& Devices() const { return _asset->Devices(); }
    // Takes the list by value and moves it on, so a caller that passes a temporary avoids a copy.
    void SetDevices(std::optional<std::vector<int>> devices) { _asset->SetDevices(std::move(devices)); }
    const std::vector<platform::InputControlScheme>& ControlSchemes() const { return _asset->ControlSchemes(); }
    std::vector<const platform::InputBinding*> Bindings() const { return _asset->Bindings(); }
    bool Contains(const platform::InputAction& action) const { return _asset->Contains(action); }
    // Searches on each call, whereas the typed accessors return pointers found once in the
    // constructor. Useful when the action is known only by text at run time.
    platform::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const {
        return _asset->FindAction(nameOrId, throwIfNotFound);
    }
    // Passes the caller's action pointer through to the asset as the place for the second result;
    // the return value is the asset's own.
    int FindBinding(const platform::InputBinding& mask, platform::InputAction** action) const {
        return _asset->FindBinding(mask, action);
    }
    std::vector<platform::InputAction*> AllActions() const { return _asset->AllActions(); }

    // One receiver's attachments to the notifications of a map's actions.
    struct Registration {
        // Used only to recognise the receiver by address, which lets one Registration type serve
        // three unrelated interfaces. The calls themselves go through the typed pointer captured
        // in the handlers.
        const void* receiver;
        // The three numbers are what Add returned for this action's started, performed and
        // canceled notifications. They are not interchangeable: each must go back to the
        // notification it came from.
        struct Attachment { platform::InputAction* action; int started, performed, canceled; };
        // One entry per action of the map, so 13 for a Player receiver, 23 for UI and 1 for Debug.
        std::vector<Attachment> attachments;
    };

private:
    // Shared lookup behind the three scheme functions; cachedIndex is the member that belongs to
    // the requested name and is updated in place.
    const platform::InputControlScheme& Scheme(int& cachedIndex, std::string_view name);

    // Sole owner of the action set. The map and action pointers below point into it and are
    // cleared together with it in Dispose.
    std::unique_ptr<platform::InputActionAsset> _asset;
    platform::InputActionMap* _player = nullptr;
    // Ordered as kPlayerNames, not as the document lists the actions. Filled once in the
    // constructor and emptied by Dispose.
    std::vector<platform::InputAction*> _playerActions;
    // Receivers in the order they were attached, with no address appearing twice.
    std::vector<Registration> _playerCallbacks;
    platform::InputActionMap* _ui = nullptr;
    // Ordered as kUINames; UIActions reads it by fixed index.
    std::vector<platform::InputAction*> _uiActions;
    std::vector<Registration> _uiCallbacks;
    platform::InputActionMap* _debug = nullptr;
    // Holds one pointer while the set is alive.
    std::vector<platform::InputAction*> _debugActions;
    std::vector<Registration> _debugCallbacks;
    // The value -1 marks a scheme that has not been looked up. Zero could not serve, since it is a
    // valid position in the scheme list.
    int _keyboardMouseSchemeIndex = -1;
    int _gamepadSchemeIndex = -1;
    int _touchSchemeIndex = -1;
};

}  // namespace game
