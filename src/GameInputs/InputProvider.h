/*
 * Turns raw action callbacks into two kinds of output. Game code subscribes to subjects and
 * properties through read-only accessors, while the UI event system polls frame stamps and cached
 * values through the IUIInputSource overrides. Both are fed by the one action set held in _inputs,
 * so a rebinding reaches both. Throttling is added in the accessors and not in the subjects, so it
 * never affects what the UI polls. Focus handling keeps weak references to scene objects, because
 * the provider outlives the scenes that own them.
 */
#pragma once

#include "Common/SceneSingleton.h"
#include "GameInputs/GameInputs.h"
#include "GameInputs/IInputPreferences.h"
#include "GameInputs/IUiEventSystem.h"
#include "GameInputs/InputDeviceType.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/IUIInputSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace game::platform {
// Forward declarations are enough, since the class uses both types only by reference; this keeps
// their headers out of every file that includes this one.
class Gamepad;
class InputSystem;
}  // namespace game::platform

namespace game {

// The single input hub: owns the live action set, republishes every action as a stream or flag,
// tracks touches and the held pointer, applies the stored binding overrides, and keeps the current
// device kind and the UI focus. A scene singleton that outlives scene loads.
class InputProvider final : public SceneSingleton<InputProvider>,
                            public GameInputs::IPlayerActions,
                            public GameInputs::IUIActions,
                            public GameInputs::IDebugActions,
                            public platform::IUIInputSource {
public:
    using InputDeviceType = game::InputDeviceType;

    // Loading and saving must use this same key. Changing the text orphans the bindings already
    // stored under the old one.
    static constexpr std::string_view KeyBindingOverridesKey = "KeyBindingOverrides";
    // Counted in frames, so the real length follows the frame rate: 5 frames last about 83 ms at
    // 60 fps and about 167 ms at 30 fps.
    static constexpr int PressThrottleFrames = 5;
    // Counted in seconds, so menu movement keeps the same pace at any frame rate: at most about 6
    // or 7 steps a second (1 / 0.15).
    static constexpr double NavigateThrottleSeconds = 0.15;
    // Pixels a pointer may move between press and release and still click the lock, as a click on
    // the cursor panels' bodies may.
    static constexpr float LockClickDragThreshold = 10.0f;

    // Preferences default to the game's preference store. Everything else is set up at creation
    // (Awake): the action set, the stored overrides and the device kind.
    InputProvider();
    // Takes a plain pointer, so ownership does not pass by type. An object handed in here has to
    // live as long as the provider may load or save bindings.
    explicit InputProvider(IInputPreferences* preferences);
    ~InputProvider() override;

    // Tests: destroys the live provider's object at once, if there is one, and forgets it.
    static void DestroyInstance();

    // The action set; none when its construction failed.
    GameInputs* Inputs() const { return _inputs.get(); }

    // Action streams. Press-like streams let one event through per subscriber every 5 frames,
    // Navigate one value per 150 ms; each access builds a new gate.
    platform::Observable<platform::Unit> OnRightRotateAsObservable() const {
        // The gate remembers the last event it let through, so hold on to one subscription.
        // Subscribing afresh each frame starts with an empty gate each time and loses the
        // throttling. With one subscription, a press in frame 100 passes and another in frame 102
        // is dropped.
        return _onRightRotate.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnLeftRotateAsObservable() const {
        return _onLeftRotate.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    // Handed out without a gate: these values are amounts, and dropping some of them would lose
    // part of the zoom.
    platform::Observable<platform::Vector2> OnCameraZoomObservable() const { return _onCameraZoom.AsObservable(); }
    // Zooming in and out by button are properties and not event streams: they hold a current
    // value, false at the start, so code can ask whether zooming is under way at any moment.
    platform::ReadOnlyReactiveProperty<bool> OnCameraZoomInAsObservable() const { return _onCameraZoomIn.AsReadOnly(); }
    platform::ReadOnlyReactiveProperty<bool> OnCameraZoomOutAsObservable() const {
        return _onCameraZoomOut.AsReadOnly();
    }
    platform::Observable<platform::Vector2> OnCameraMoveObservable() const {
        return _onCameraMoveRightStick.AsObservable();
    }
    // Cursor movement for the tilemap and for the camera run through separate subjects, so a
    // listener to one is not woken by the other.
    platform::Observable<platform::Vector2> OnMoveTileCursorForTilemapObservable() const {
        return _onMoveTileCursorForTilemap.AsObservable();
    }
    platform::Observable<platform::Vector2> OnMoveTileCursorForCameraObservable() const {
        return _onMoveTileCursorForCamera.AsObservable();
    }
    platform::Observable<platform::Unit> OnBuildAsObservable() const {
        return _onBuild.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    // Press and release for building skip the 5-frame gate so that quick taps stay paired. With a
    // gate, presses in frames 10 and 13 would reach the subscriber as one, although the button
    // went down twice.
    platform::Observable<platform::Unit> OnPressForBuildAsObservable() const { return _onPressForBuild.AsObservable(); }
    platform::Observable<platform::Unit> OnPressReleaseForBuildAsObservable() const {
        return _onPressReleaseForBuild.AsObservable();
    }
    platform::Observable<platform::Unit> OnPressForLockCellAsObservable() const {
        return _onPressForLockCell.AsObservable();
    }
    // A key or button let go, or a pointer let go within the drag threshold of its press (a click).
    platform::Observable<platform::Unit> OnPressReleaseForLockCellAsObservable() const {
        return _onPressReleaseForLockCell.AsObservable();
    }
    // Only this stream is slowed. NavigateVector answers from CurrentNavigateValue and does not
    // pass through the gate.
    platform::Observable<platform::Vector2> OnNavigateAsObservable() const {
        return _onNavigate.AsObservable().ThrottleFirst(NavigateThrottleSeconds);
    }
    // The UI event system does not listen here: it polls SubmitPressed, which reads a frame stamp.
    // A submit dropped by this gate can therefore still count for the UI.
    platform::Observable<platform::Unit> OnSubmitAsObservable() const {
        return _onSubmit.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnCancelAsObservable() const {
        return _onCancel.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Vector2> OnPointObservable() const { return _onPoint.AsObservable(); }
    platform::Observable<platform::Unit> OnClickAsObservable() const {
        return _onClick.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnRightClickAsObservable() const {
        return _onRightClick.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnMiddleClickAsObservable() const {
        return _onMiddleClick.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Vector2> OnScrollWheelAsObservable() const { return _onScrollWheel.AsObservable(); }
    platform::Observable<platform::Unit> OnLeftShoulderObservable() const {
        return _onLeftShoulder.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnRightShoulderObservable() const {
        return _onRightShoulder.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnRuviAutoModeAsObservable() const {
        return _onRuviAutoMode.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnConvenienceObservable() const {
        return _onConvenience.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    // Carries the state of the key, not a single press, and so has no gate. If true came in frame
    // 50 and false in frame 52, a 5-frame gate would drop the false and leave the subscriber
    // believing the key is still down.
    platform::Observable<bool> OnConveniencePressedObservable() const { return _onConveniencePressed.AsObservable(); }
    platform::Observable<platform::Unit> OnSubConvenienceObservable() const {
        return _onSubConvenience.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<bool> OnSubConveniencePressedObservable() const {
        return _onSubConveniencePressed.AsObservable();
    }
    platform::Observable<platform::Unit> OnEquipmentUpgradeAsObservable() const {
        return _onEquipmentUpgrade.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnEquipmentActionAsObservable() const {
        return _onEquipmentAction.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnCameraSwitcherAsObservable() const {
        return _onCameraSwitcher.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnStopTimeObservable() const {
        return _onStopTime.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnBuildingMoveModeAsObservable() const {
        return _onBuildingMoveMode.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnBuildingDeleteModeAsObservable() const {
        return _onBuildingDeleteMode.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::ReadOnlyReactiveProperty<bool> IsMenuActiveObservable() const { return _onMenuActive.AsReadOnly(); }
    platform::Observable<platform::Unit> OnOpenSystemMenuAsObservable() const {
        return _onOpenSystemMenu.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }
    platform::Observable<platform::Unit> OnOpenDebugPanelAsObservable() const {
        return _onOpenDebugPanel.AsObservable().ThrottleFirstFrame(PressThrottleFrames);
    }

    // Touch and hold.
    platform::ReadOnlyReactiveProperty<bool> OnHoldObservable() const { return _isHolding.AsReadOnly(); }
    platform::ReadOnlyReactiveProperty<bool> IsHoldSecondTouchObservable() const {
        return _isHoldingSecondTouch.AsReadOnly();
    }
    // The touch streams hand over the whole touch record, while the hold properties above tell
    // only whether a hold is in progress.
    platform::Observable<platform::Touch> OnPrimaryTouchObservable() const;
    platform::Observable<platform::Touch> OnSecondTouchObservable() const;
    platform::Vector2 PrimaryTouchPosition() const;
    platform::Vector2 SecondTouchPosition() const;
    platform::Vector2 CurrentPointerPosition() const { return _currentPointerPosition; }
    platform::Vector2 CurrentNavigateValue() const;

    // Re-reads the stored overrides and applies them (key configuration).
    void ReloadKeyBindingOverrides();
    // Stores the action set's current overrides under the preference key.
    void SaveKeyBindingOverrides();

    // Activation: all three maps follow it.
    void SetActive(bool active);
    // Answers from the _active flag alone and does not ask the action set which of its maps are
    // enabled.
    bool IsActive() const { return _active; }
    void SetInputEnabled(bool enabled) { SetActive(enabled); }
    void EnablePlayerInput();
    void DisablePlayerInput();
    void EnableUIInput();
    void DisableUIInput();
    void EnableDebugInput();
    void DisableDebugInput();

    // Device kind.
    platform::ReadOnlyReactiveProperty<InputDeviceType> CurrentDeviceType() const {
        return _currentDeviceType.AsReadOnly();
    }
    // The kind a pad counts as, from its name and family.
    static InputDeviceType ClassifyGamepad(const platform::Gamepad& pad);

    // UI focus, on the current UI event system (none: these do what they can, see each).
    // A selection held elsewhere may stand in for the event system (none: back to it).
    void SetEventSystem(IUiEventSystem* eventSystem) { _eventSystemOverride = eventSystem; }
    void SetSelected(platform::GameObject* target);
    // Forgets only the remembered object. The event system is not told, so whatever it has
    // selected stays selected.
    void ClearLastSelected() { _lastSelected.Reset(); }
    void PushFocusState(const std::string& panelName);
    void PopFocusState(const std::string& panelName);
    void ClearFocusStack();
    platform::GameObject* LastSelected() const { return _lastSelected.Get(); }
    // Looks only for the panel's name. It stays true when the saved object has since been
    // destroyed, because the entry outlives the object its weak reference points to.
    bool HasFocusState(const std::string& panelName) const { return _focusSaveByPanel.contains(panelName); }

    // What the UI event system reads each frame; an event system without a source of its own is
    // given the provider. Pointer buttons, wheel, submit and cancel come from the actions, so
    // rebound keys steer the UI too; they count for the frame in which they happened.
    bool HasPointer() const override;
    // Returns the same field as CurrentPointerPosition, so the UI and the game code work from one
    // position.
    platform::Vector2 PointerPosition() const override { return _currentPointerPosition; }
    platform::PointerButtonState Button(platform::PointerButton button) const override;
    platform::Vector2 ScrollDelta() const override;
    platform::Vector2 NavigateVector() const override { return CurrentNavigateValue(); }
    // Comparing stamps needs no reset step. A submit stamped in frame 120 answers true to every
    // caller during frame 120 and false from frame 121 on, and asking does not use it up.
    bool SubmitPressed() const override { return _submitFrame == CurrentFrame(); }
    bool CancelPressed() const override { return _cancelFrame == CurrentFrame(); }

    // Action notifications.
    void OnRightRotate(const GameInputs::CallbackContext& context) override;
    // Marking these as override makes the build fail when an action is renamed or removed in the
    // action set's interfaces, instead of leaving a method here that is never called.
    void OnLeftRotate(const GameInputs::CallbackContext& context) override;
    void OnCameraZoom(const GameInputs::CallbackContext& context) override;
    void OnCameraZoomIn(const GameInputs::CallbackContext& context) override;
    void OnCameraZoomOut(const GameInputs::CallbackContext& context) override;
    void OnCameraMoveRightStick(const GameInputs::CallbackContext& context) override;
    void OnMoveTileCursorForTilemap(const GameInputs::CallbackContext& context) override;
    void OnMoveTileCursorForCamera(const GameInputs::CallbackContext& context) override;
    void OnBuild(const GameInputs::CallbackContext& context) override;
    void OnPressForBuild(const GameInputs::CallbackContext& context) override;
    void OnPressReleaseForBuild(const GameInputs::CallbackContext& context) override;
    void OnPressForLockCell(const GameInputs::CallbackContext& context) override;
    // Depends on the position stored by the press. A pointer pressed at (100, 100) and let go at
    // (103, 104) has moved 5 pixels and counts as a click; let go at (130, 100) it has moved 30
    // and counts as a drag. A key or pad button has no stored position, so there is no distance to
    // test.
    void OnPressReleaseForLockCell(const GameInputs::CallbackContext& context) override;
    void OnNavigate(const GameInputs::CallbackContext& context) override;
    void OnSubmit(const GameInputs::CallbackContext& context) override;
    void OnCancel(const GameInputs::CallbackContext& context) override;
    void OnPoint(const GameInputs::CallbackContext& context) override;
    void OnClick(const GameInputs::CallbackContext& context) override;
    void OnRightClick(const GameInputs::CallbackContext& context) override;
    void OnMiddleClick(const GameInputs::CallbackContext& context) override;
    void OnScrollWheel(const GameInputs::CallbackContext& context) override;
    // Position and orientation of tracked devices have no subject or field in this class; the two
    // methods are here because the action interface asks for them.
    void OnTrackedDevicePosition(const GameInputs::CallbackContext& context) override;
    void OnTrackedDeviceOrientation(const GameInputs::CallbackContext& context) override;
    void OnLeftShoulder(const GameInputs::CallbackContext& context) override;
    void OnRightShoulder(const GameInputs::CallbackContext& context) override;
    void OnRuviAutoMode(const GameInputs::CallbackContext& context) override;
    void OnConvenience(const GameInputs::CallbackContext& context) override;
    void OnSubConvenience(const GameInputs::CallbackContext& context) override;
    void OnEquipmentUpgrade(const GameInputs::CallbackContext& context) override;
    void OnEquipmentAction(const GameInputs::CallbackContext& context) override;
    void OnCameraSwitcher(const GameInputs::CallbackContext& context) override;
    void OnStopTime(const GameInputs::CallbackContext& context) override;
    void OnBuildingMoveMode(const GameInputs::CallbackContext& context) override;
    void OnBuildingDeleteMode(const GameInputs::CallbackContext& context) override;
    void OnMenuActive(const GameInputs::CallbackContext& context) override;
    void OnOpenSystemMenu(const GameInputs::CallbackContext& context) override;
    void OnOpenDebugPanel(const GameInputs::CallbackContext& context) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Per frame: selection tracking, device kind, selection recovery, hold and touch flags.
    void Update() override;
    void OnDestroy() override;

private:
    static bool IsPointer(const platform::InputDevice* device);
    void TearDown();
    void ApplyStoredOverrides(bool removeWhenEmpty);
    void TrackSelection();
    void DetectDeviceType();
    void RecoverSelection();
    void SetDeviceType(InputDeviceType type);
    bool HasGamepadInput(const platform::Gamepad& pad) const;
    // A pointer, unlike a reference, can be null, so test it before going through the touches. The
    // list is not the caller's to free.
    const std::vector<platform::Touch>* ActiveTouches() const;
    // Stamps are compared for equality, so they must all come from this one counter. At 64 bits it
    // does not wrap in practice, and an old stamp cannot match a later frame.
    static std::uint64_t CurrentFrame();
    bool HasEventSystem() const;
    // Gives a weak reference, so the result can be stored without keeping a destroyed object in
    // use; resolve it again at each use.
    platform::WeakRef<platform::GameObject> SelectedObject() const;
    void Select(const platform::WeakRef<platform::GameObject>& target);
    // Shared path for the pointer buttons; the button argument tells which of the _pointerButtons
    // records is meant.
    void OnPointerButton(platform::PointerButton button, const GameInputs::CallbackContext& context);

    // A reference has to be bound in the constructor and cannot be changed later, so the input
    // system must outlive the provider.
    platform::InputSystem& _system;
    // Owns a preference object only when the provider made it itself. Reads and writes go through
    // _preferences, which serves both an own and a handed-in object.
    std::unique_ptr<IInputPreferences> _ownPreferences;
    IInputPreferences* _preferences;
    // Members are destroyed in reverse order, so the subjects declared below go before the action
    // set. The set must have stopped sending callbacks by then, or it would emit into subjects
    // that no longer exist.
    std::unique_ptr<GameInputs> _inputs;
    platform::CompositeDisposable _disposables;
    // Keyboard and mouse is the answer until a detection finds another kind, so readers always
    // have a valid value.
    platform::ReactiveProperty<InputDeviceType> _currentDeviceType{InputDeviceType::KeyboardMouse};
    platform::Subject<platform::Unit> _onRightRotate;
    platform::Subject<platform::Unit> _onLeftRotate;
    platform::Subject<platform::Vector2> _onCameraZoom;
    platform::ReactiveProperty<bool> _onCameraZoomIn{false};
    platform::ReactiveProperty<bool> _onCameraZoomOut{false};
    platform::Subject<platform::Vector2> _onCameraMoveRightStick;
    platform::Subject<platform::Vector2> _onMoveTileCursorForTilemap;
    platform::Subject<platform::Vector2> _onMoveTileCursorForCamera;
    platform::Subject<platform::Unit> _onBuild;
    platform::Subject<platform::Unit> _onPressForBuild;
    platform::Subject<platform::Unit> _onPressReleaseForBuild;
    platform::Subject<platform::Unit> _onPressForLockCell;
    platform::Subject<platform::Unit> _onPressReleaseForLockCell;
    platform::Subject<platform::Vector2> _onNavigate;
    platform::Subject<platform::Unit> _onSubmit;
    platform::Subject<platform::Unit> _onCancel;
    platform::Subject<platform::Vector2> _onPoint;
    platform::Subject<platform::Unit> _onClick;
    platform::Subject<platform::Unit> _onRightClick;
    platform::Subject<platform::Unit> _onMiddleClick;
    platform::Subject<platform::Vector2> _onScrollWheel;
    platform::Subject<platform::Unit> _onLeftShoulder;
    platform::Subject<platform::Unit> _onRightShoulder;
    platform::Subject<platform::Unit> _onRuviAutoMode;
    platform::Subject<platform::Unit> _onConvenience;
    // A subject keeps no value, unlike the properties for zoom and menu. Code that subscribes
    // while the key is already down hears nothing until the next change.
    platform::Subject<bool> _onConveniencePressed;
    platform::Subject<platform::Unit> _onSubConvenience;
    platform::Subject<bool> _onSubConveniencePressed;
    platform::Subject<platform::Unit> _onEquipmentUpgrade;
    platform::Subject<platform::Unit> _onEquipmentAction;
    platform::Subject<platform::Unit> _onCameraSwitcher;
    platform::Subject<platform::Unit> _onStopTime;
    platform::Subject<platform::Unit> _onBuildingMoveMode;
    platform::Subject<platform::Unit> _onBuildingDeleteMode;
    platform::ReactiveProperty<bool> _onMenuActive{false};
    platform::Subject<platform::Unit> _onOpenSystemMenu;
    platform::Subject<platform::Unit> _onOpenDebugPanel;
    platform::ReactiveProperty<bool> _isHolding{false};
    platform::ReactiveProperty<bool> _isHoldingSecondTouch{false};
    platform::Vector2 _currentPointerPosition;
    // Where a pointer pressed for the lock; none for a key or a pad button.
    std::optional<platform::Vector2> _lockPressPointerPosition;

    // Press and release get their own frame stamps because both can fall in one frame. After a
    // fast click in frame 200, pressed and released are both 200 and held is false; the flag alone
    // would show no click at all.
    struct PointerButtonFrames {
        std::uint64_t pressed = 0, released = 0;
        bool held = false;
    };
    // Three records, so valid indexes are 0 to 2. Another button kind needs a larger array.
    PointerButtonFrames _pointerButtons[3];
    // _scrollFrame dates _scrollDelta, so that a wheel movement counts in its own frame and is not
    // applied again in later ones.
    std::uint64_t _submitFrame = 0, _cancelFrame = 0, _scrollFrame = 0;
    platform::Vector2 _scrollDelta;
    // Borrowed, never deleted here. Whoever sets it must pass null to SetEventSystem before the
    // object goes away, which also brings back the current event system.
    IUiEventSystem* _eventSystemOverride = nullptr;
    // Weak, because the object belongs to a scene that may be unloaded while the provider lives
    // on; LastSelected can therefore return null.
    platform::WeakRef<platform::GameObject> _lastSelected;
    bool _needsReselection = false;
    // Keyed by panel name, not by order of opening: a name has at most one entry, and panels may
    // close in any order without disturbing each other's saved focus.
    std::map<std::string, platform::WeakRef<platform::GameObject>> _focusSaveByPanel;

    // False from the start, so IsActive reports false until activation sets it.
    bool _active = false;
    bool _created = false;
    bool _tornDown = false;
};

}  // namespace game
