/*
 * Turns the game's input actions into streams and state the rest of the game can listen to, and
 * keeps track of the device last used and of the UI focus. Action callbacks arrive on this object
 * and are passed on through subjects, while Update polls the devices for what no action reports:
 * the device kind, held touches and a lost selection. Awake builds the action set, lays the stored
 * key bindings over it and only then registers for callbacks; TearDown undoes this once. When the
 * action set cannot be built, the methods that need it do nothing or answer zero, while device
 * polling and focus handling go on. For the platform's EventSystem the object is also the input
 * source, with pointer edges kept as frame numbers.
 */
#include "GameInputs/InputProvider.h"

#include "GameInputs/StoredInputPreferences.h"

#include "Platform/Input/CursorVisibility.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Log.h"
#include "Platform/UI/EventSystem.h"

#include <algorithm>
#include <utility>
#include <cctype>

namespace game {

using platform::Log;
using platform::Vector2;

namespace {

InputProvider* g_live = nullptr;  // the provider past its creation step, for DestroyInstance

// Case-sensitive, so the caller lowers the text first and passes its words in lower case.
bool ContainsAny(const std::string& text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

}  // namespace

// Members are initialised in the order the class declares them, so _ownPreferences has to be
// declared before _preferences, which takes its pointer.
InputProvider::InputProvider()
    : _system(platform::InputSystem::Instance()),
      _ownPreferences(std::make_unique<StoredInputPreferences>()),
      _preferences(_ownPreferences.get()) {}

// The store given here stays the caller's and must outlive the provider. With null, nothing is
// loaded and nothing is saved.
InputProvider::InputProvider(IInputPreferences* preferences)
    : _system(platform::InputSystem::Instance()), _preferences(preferences) {}

// Covers an object whose OnDestroy never ran; after OnDestroy the _tornDown flag turns this second
// call into a no-op.
InputProvider::~InputProvider() { TearDown(); }

void InputProvider::Awake() {
    SceneSingleton::Awake();
    if (SceneSingleton::Instance() != this) return;  // a duplicate: its object is on its way out
    _created = true;
    g_live = this;
    try {
        _inputs = std::make_unique<GameInputs>(_system);
    } catch (const std::exception& e) {
        // Without an action set nothing publishes; the game still runs.
        Log::Error("input: the action set could not be built: {}", e.what());
    }
    // False, because a freshly built set has no overrides to remove when the store is empty.
    ApplyStoredOverrides(false);
    if (_inputs) {
        _inputs->Player().AddCallbacks(this);
        _inputs->UI().AddCallbacks(this);
        _inputs->Debug().AddCallbacks(this);
    }
    SetDeviceType(InputDeviceType::Touch);
    // SetDeviceType returns early when the kind is already Touch and then leaves the cursor alone,
    // so the starting state is set here outright.
    platform::CursorVisibility::SetVisible(false);
    // Counts touches each update, with no touchscreen counting as zero, and reacts only when the
    // count changes: counts of 0, 1, 1, 2, 0 give false, false, true, false. The subscription ends
    // with _disposables in TearDown.
    platform::EveryUpdate()
        .Select([this](const std::uint64_t&) {
            const auto* touches = ActiveTouches();
            return touches ? touches->size() : std::size_t{0};
        })
        .DistinctUntilChanged()
        .Subscribe([this](std::size_t count) { _isHoldingSecondTouch.SetValue(count > 1); })
        .AddTo(_disposables);
}

void InputProvider::OnEnable() { SetActive(true); }

void InputProvider::OnDisable() { SetActive(false); }

void InputProvider::OnDestroy() {
    SceneSingleton::OnDestroy();
    TearDown();
}

void InputProvider::DestroyInstance() {
    if (g_live != nullptr) platform::GameObject::DestroyImmediate(&g_live->GetGameObject());
    ResetForTesting();
}

// Reached from both OnDestroy and the destructor, so everything past the flag runs once. The test
// on g_live keeps a duplicate provider, which never became the live one, from clearing the live
// one's pointer.
void InputProvider::TearDown() {
    if (g_live == this) g_live = nullptr;
    if (_tornDown) return;
    _tornDown = true;
    _disposables.Dispose();
    _onRightRotate.Dispose();
    _onLeftRotate.Dispose();
    _onCameraZoom.Dispose();
    _onCameraZoomIn.Dispose();
    _onCameraZoomOut.Dispose();
    _onCameraMoveRightStick.Dispose();
    _onMoveTileCursorForTilemap.Dispose();
    _onMoveTileCursorForCamera.Dispose();
    _onBuild.Dispose();
    _onPressForBuild.Dispose();
    _onPressReleaseForBuild.Dispose();
    _onPressForLockCell.Dispose();
    _onPressReleaseForLockCell.Dispose();
    _onNavigate.Dispose();
    _onSubmit.Dispose();
    _onCancel.Dispose();
    _onPoint.Dispose();
    _onClick.Dispose();
    _onRightClick.Dispose();
    _onMiddleClick.Dispose();
    _onScrollWheel.Dispose();
    _onLeftShoulder.Dispose();
    _onRightShoulder.Dispose();
    _onRuviAutoMode.Dispose();
    _onConvenience.Dispose();
    _onConveniencePressed.Dispose();
    _onSubConvenience.Dispose();
    _onSubConveniencePressed.Dispose();
    _onEquipmentUpgrade.Dispose();
    _onEquipmentAction.Dispose();
    _onCameraSwitcher.Dispose();
    _onStopTime.Dispose();
    _onBuildingMoveMode.Dispose();
    _onBuildingDeleteMode.Dispose();
    _onMenuActive.Dispose();
    _onOpenSystemMenu.Dispose();
    _onOpenDebugPanel.Dispose();
    _isHolding.Dispose();
    _isHoldingSecondTouch.Dispose();
    _currentDeviceType.Dispose();
    if (_inputs) {
        _inputs->Player().RemoveCallbacks(this);
        _inputs->UI().RemoveCallbacks(this);
        _inputs->Debug().RemoveCallbacks(this);
        _inputs->Dispose();
    }
}

// Lays the stored override text over the default bindings. An empty text means the player has no
// overrides: at start nothing needs doing, on a reload the ones in force are removed. A failed
// read returns before that step, so it is not mistaken for an empty store and the bindings in
// force stay as they are.
void InputProvider::ApplyStoredOverrides(bool removeWhenEmpty) {
    if (!_inputs) return;
    std::string text;
    try {
        if (_preferences) text = _preferences->GetString(KeyBindingOverridesKey, "");
    } catch (const std::exception& e) {
        Log::Warning("input: stored key-binding overrides could not be read, the defaults stay: {}", e.what());
        return;
    }
    if (text.empty()) {
        if (removeWhenEmpty) _inputs->Asset().RemoveAllBindingOverrides();
        return;
    }
    try {
        _inputs->Asset().ApplyBindingOverridesFromJson(text, true);
    } catch (const platform::InputBindingOverrideError& e) {
        // A damaged text must not cost the player the default bindings.
        Log::Warning("input: stored key-binding overrides ignored, the defaults stay: {}", e.what());
    }
}

// True, so that a store emptied since the last load brings the default bindings back.
void InputProvider::ReloadKeyBindingOverrides() { ApplyStoredOverrides(true); }

// A store that throws costs only the saving: the error is logged and the bindings in force are
// untouched.
void InputProvider::SaveKeyBindingOverrides() {
    if (!_inputs || _preferences == nullptr) return;
    try {
        _preferences->SetString(KeyBindingOverridesKey, _inputs->Asset().SaveBindingOverridesAsJson());
    } catch (const std::exception& e) {
        Log::Warning("input: key-binding overrides could not be stored: {}", e.what());
    }
}

void InputProvider::SetActive(bool active) {
    // Recorded before the check on the action set, so the flag follows enable and disable even
    // when no set could be built.
    _active = active;
    if (!_inputs) return;
    if (active) {
        _inputs->Enable();
    } else {
        _inputs->Disable();
    }
}

void InputProvider::EnablePlayerInput() { if (_inputs) _inputs->Player().Enable(); }
void InputProvider::DisablePlayerInput() { if (_inputs) _inputs->Player().Disable(); }
void InputProvider::EnableUIInput() { if (_inputs) _inputs->UI().Enable(); }
void InputProvider::DisableUIInput() { if (_inputs) _inputs->UI().Disable(); }
void InputProvider::EnableDebugInput() { if (_inputs) _inputs->Debug().Enable(); }
void InputProvider::DisableDebugInput() { if (_inputs) _inputs->Debug().Disable(); }

// Null means there is no touchscreen, an empty list means no finger is down; callers have to check
// both. The list belongs to the device, so it is fetched anew for each use and not kept.
const std::vector<platform::Touch>* InputProvider::ActiveTouches() const {
    const platform::Touchscreen* touch = _system.CurrentTouchscreen();
    return touch ? &touch->ActiveTouches() : nullptr;
}

// Emits on every update while a finger is down, not only when it lands. Select may use the list
// without a null check because Where has just let the same update through. The lambdas hold this,
// so a subscription must not outlive the provider.
platform::Observable<platform::Touch> InputProvider::OnPrimaryTouchObservable() const {
    return platform::EveryUpdate()
        .Where([this](const std::uint64_t&) {
            const auto* t = ActiveTouches();
            return t && !t->empty();
        })
        .Select([this](const std::uint64_t&) { return ActiveTouches()->at(0); });
}

platform::Observable<platform::Touch> InputProvider::OnSecondTouchObservable() const {
    return platform::EveryUpdate()
        .Where([this](const std::uint64_t&) {
            const auto* t = ActiveTouches();
            return t && t->size() >= 2;
        })
        .Select([this](const std::uint64_t&) { return ActiveTouches()->at(1); });
}

// Zero stands for no touch, and a finger at the origin reads the same; ask ActiveTouches where the
// difference matters.
Vector2 InputProvider::PrimaryTouchPosition() const {
    const auto* t = ActiveTouches();
    return t && !t->empty() ? t->at(0).position : Vector2{};
}

Vector2 InputProvider::SecondTouchPosition() const {
    const auto* t = ActiveTouches();
    return t && t->size() >= 2 ? t->at(1).position : Vector2{};
}

Vector2 InputProvider::CurrentNavigateValue() const {
    return _inputs ? _inputs->UI().Navigate().ReadValueVector2() : Vector2{};
}

// The order matters: the selection is noted first, then the device check may ask for a
// reselection, and RecoverSelection answers it in the same frame, so the first pad or key press
// already brings the focus back.
void InputProvider::Update() {
    TrackSelection();
    DetectDeviceType();
    RecoverSelection();
    bool holding = false;
    // When a mouse exists it alone decides, and touches are not looked at; they count only on
    // devices without a mouse.
    if (const platform::Mouse* mouse = _system.CurrentMouse()) {
        holding = mouse->IsPressed(mouse->ButtonControl(platform::MouseButton::Left));
    } else if (const auto* touches = ActiveTouches()) {
        holding = !touches->empty();
    }
    // Written only on a change, so the value is not set again every frame.
    if (_isHolding.Value() != holding) _isHolding.SetValue(holding);
    const auto* touches = ActiveTouches();
    const bool second = touches && touches->size() > 1;
    if (_isHoldingSecondTouch.Value() != second) _isHoldingSecondTouch.SetValue(second);
}

// ---- Device kind ----

InputDeviceType InputProvider::ClassifyGamepad(const platform::Gamepad& pad) {
    // The reported name decides before the layout family. A pad named "Wireless Controller" holds
    // none of the words below, so it is PlayStation only if it is of the DualShockGamepad family,
    // and Xbox if no family matches either.
    std::string name = pad.Name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ContainsAny(name, {"switch", "pro controller", "nintendo", "npad", "joy-con", "joycon"})) return InputDeviceType::Switch;
    if (ContainsAny(name, {"dualshock", "dualsense", "playstation", "ps4", "ps5"})) return InputDeviceType::PlayStation;
    if (pad.IsOfFamily("DualShockGamepad")) return InputDeviceType::PlayStation;
    // A Nintendo pad is laid out with A in the east whatever its name says, and its guides must
    // show that layout's buttons.
    for (const char* family : {"SwitchProControllerHID", "SwitchProController", "NPad"})
        if (pad.IsOfFamily(family)) return InputDeviceType::Switch;
    return InputDeviceType::Xbox;
}

// Buttons and triggers count only in the frame they go down, but the left stick counts for as long
// as it is tilted. The right stick and the stick presses are not looked at, so using them alone
// does not change the device kind.
bool InputProvider::HasGamepadInput(const platform::Gamepad& pad) const {
    using platform::GamepadButton;
    for (GamepadButton b : {GamepadButton::DpadUp, GamepadButton::DpadDown, GamepadButton::DpadLeft, GamepadButton::DpadRight,
                            GamepadButton::South, GamepadButton::East, GamepadButton::West, GamepadButton::North,
                            GamepadButton::LeftShoulder, GamepadButton::RightShoulder, GamepadButton::Start,
                            GamepadButton::Select}) {
        if (pad.WasPressedThisFrame(pad.ButtonControl(b))) return true;
    }
    for (platform::GamepadTrigger t : {platform::GamepadTrigger::Left, platform::GamepadTrigger::Right}) {
        if (pad.WasPressedThisFrame(pad.TriggerControl(t))) return true;
    }
    // The squared length is compared, so the limit is a tilt of 0.5: (0.4, 0.4) gives 0.32 and
    // counts, (0.3, 0.3) gives 0.18 and is taken for drift.
    return pad.ReadValue(pad.StickControl(platform::GamepadStick::Left)).SqrMagnitude() > 0.25f;
}

// The first device with input this frame wins, in the order touch, mouse, pad, keyboard. Touch and
// mouse point at what they want, so they drop a pending reselection; pad and keyboard move from a
// selected object, so they ask for one. With no input at all, both the kind and the request stay
// as they were.
void InputProvider::DetectDeviceType() {
    if (const platform::Touchscreen* touch = _system.CurrentTouchscreen(); touch && touch->PrimaryTouchWasPressedThisFrame()) {
        SetDeviceType(InputDeviceType::Touch);
        _needsReselection = false;
        return;
    }
    if (const platform::Mouse* mouse = _system.CurrentMouse()) {
        using platform::MouseButton;
        const bool clicked = mouse->WasPressedThisFrame(mouse->ButtonControl(MouseButton::Left)) ||
                             mouse->WasPressedThisFrame(mouse->ButtonControl(MouseButton::Right)) ||
                             mouse->WasPressedThisFrame(mouse->ButtonControl(MouseButton::Middle));
        // Squared again: a move of (1, 0) gives 1 and is ignored as jitter, (1, 1) gives 2 and
        // counts. Without the limit a barely nudged mouse would take the device kind from a pad in
        // use.
        if (clicked || mouse->Delta().SqrMagnitude() > 1.0f) {
            SetDeviceType(InputDeviceType::KeyboardMouse);
            _needsReselection = false;
            return;
        }
    }
    if (const platform::Gamepad* pad = _system.CurrentGamepad(); pad && HasGamepadInput(*pad)) {
        SetDeviceType(ClassifyGamepad(*pad));
        _needsReselection = true;
        return;
    }
    if (const platform::Keyboard* keyboard = _system.CurrentKeyboard(); keyboard && keyboard->AnyKeyWasPressedThisFrame()) {
        SetDeviceType(InputDeviceType::KeyboardMouse);
        _needsReselection = true;
    }
}

void InputProvider::SetDeviceType(InputDeviceType type) {
    // Listeners hear only real changes, and the cursor is not touched while the kind stays the
    // same.
    if (_currentDeviceType.Value() == type) return;
    _currentDeviceType.SetValue(type);
    platform::CursorVisibility::SetVisible(type == InputDeviceType::KeyboardMouse);
}

// ---- UI focus ----

namespace {

// An object can still be reached while it waits to be destroyed or while a parent is inactive;
// neither may take the focus.
bool Usable(const platform::WeakRef<platform::GameObject>& ref) {
    const platform::GameObject* object = ref.Get();
    return object != nullptr && !object->IsPendingDestroy() && object->ActiveInHierarchy();
}

}  // namespace

bool InputProvider::HasEventSystem() const {
    return _eventSystemOverride != nullptr || platform::EventSystem::Current() != nullptr;
}

// An event system handed to the provider comes before the platform's current one, here as in
// Select and HasEventSystem; the three must agree, or a selection would be read from one and
// written to the other.
platform::WeakRef<platform::GameObject> InputProvider::SelectedObject() const {
    if (_eventSystemOverride != nullptr) return _eventSystemOverride->CurrentSelectedGameObject();
    const platform::EventSystem* events = platform::EventSystem::Current();
    platform::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    return selected ? selected->Ref() : platform::WeakRef<platform::GameObject>{};
}

void InputProvider::Select(const platform::WeakRef<platform::GameObject>& target) {
    if (_eventSystemOverride != nullptr) {
        _eventSystemOverride->SetSelectedGameObject(target);
    } else if (platform::EventSystem* events = platform::EventSystem::Current()) {
        events->SetSelectedGameObject(target.Get());
    }
}

void InputProvider::TrackSelection() {
    // Checked every frame because the current EventSystem can change; one that already has an
    // input source keeps it.
    if (platform::EventSystem* events = platform::EventSystem::Current(); events && events->InputSource() == nullptr) {
        events->SetInputSource(this);
    }
    if (!HasEventSystem()) return;
    // An empty selection does not overwrite the remembered one; that memory is what
    // RecoverSelection restores after the focus is lost.
    if (auto selected = SelectedObject()) _lastSelected = selected;
}

// Gives pad and keyboard something to move from. If a button was selected, a mouse click cleared
// the selection and the player then presses the d-pad, that button is selected again, provided it
// is still usable; otherwise it is forgotten. With no event system the request is kept until there
// is one.
void InputProvider::RecoverSelection() {
    if (!_needsReselection || !HasEventSystem()) return;
    const auto selected = SelectedObject();
    if (!selected && _lastSelected) {
        if (Usable(_lastSelected)) {
            Select(_lastSelected);
        } else {
            _lastSelected.Reset();
        }
    } else if (selected) {
        _lastSelected = selected;
    }
    _needsReselection = false;
}

// Null and destroyed objects are ignored, so this cannot be used to clear the selection.
void InputProvider::SetSelected(platform::GameObject* target) {
    if (!HasEventSystem() || target == nullptr || target->IsDestroyed()) return;
    Select(target->Ref());
    _lastSelected = target->Ref();
}

// Holds one entry per panel name: a second push under the same name replaces the first. An empty
// selection is saved as well, and popping it then changes nothing.
void InputProvider::PushFocusState(const std::string& panelName) {
    _focusSaveByPanel[panelName] = HasEventSystem() ? SelectedObject() : platform::WeakRef<platform::GameObject>{};
}

void InputProvider::PopFocusState(const std::string& panelName) {
    const auto it = _focusSaveByPanel.find(panelName);
    if (it == _focusSaveByPanel.end()) return;
    // Copied before the erase, which destroys the entry that it points to. The entry goes even
    // when the saved object can no longer take the focus.
    const auto saved = it->second;
    _focusSaveByPanel.erase(it);
    if (Usable(saved) && HasEventSystem()) {
        Select(saved);
        _lastSelected = saved;
    }
}

void InputProvider::ClearFocusStack() {
    _focusSaveByPanel.clear();
    _lastSelected.Reset();
    _needsReselection = false;
}

// ---- UI input source ----

std::uint64_t InputProvider::CurrentFrame() { return platform::FrameLoop::Instance().FrameCount(); }

bool InputProvider::HasPointer() const {
    if (_system.CurrentMouse() != nullptr) return true;
    const auto* touches = ActiveTouches();
    return touches != nullptr && !touches->empty();
}

// Pressed and released are true only in the frame whose number was recorded, so nothing has to be
// reset between frames. Pressed in frame 120 and released in 125, the button answers pressed in
// 120, only held in 121 to 124, and released in 125.
platform::PointerButtonState InputProvider::Button(platform::PointerButton button) const {
    const PointerButtonFrames& b = _pointerButtons[static_cast<int>(button)];
    const std::uint64_t now = CurrentFrame();
    return platform::PointerButtonState{b.pressed == now, b.released == now, b.held};
}

platform::Vector2 InputProvider::ScrollDelta() const { return _scrollFrame == CurrentFrame() ? _scrollDelta : Vector2{}; }

// Press and release both arrive as performed events and are told apart by the value against the
// press point. The state must be updated here before the click streams run, so that their
// listeners see the new one.
void InputProvider::OnPointerButton(platform::PointerButton button, const GameInputs::CallbackContext& context) {
    if (!context.Performed()) return;
    PointerButtonFrames& b = _pointerButtons[static_cast<int>(button)];
    const bool down = context.ReadValueFloat() >= platform::DefaultPressPoint;
    if (down == b.held) return;  // a second finger going down while the first is held
    b.held = down;
    (down ? b.pressed : b.released) = CurrentFrame();
}

// ---- Action notifications ----

void InputProvider::OnRightRotate(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onRightRotate.OnNext();
}

void InputProvider::OnLeftRotate(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onLeftRotate.OnNext();
}

void InputProvider::OnCameraZoom(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onCameraZoom.OnNext(context.ReadValueVector2());
}

// A held state and not a pulse: true from performed until canceled.
void InputProvider::OnCameraZoomIn(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onCameraZoomIn.SetValue(true);
    if (context.Canceled()) _onCameraZoomIn.SetValue(false);
}

void InputProvider::OnCameraZoomOut(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onCameraZoomOut.SetValue(true);
    if (context.Canceled()) _onCameraZoomOut.SetValue(false);
}

// Passed on in every phase, canceled included, unlike OnCameraZoom; the tile cursor moves below do
// the same. A filter on performed would keep the end of the movement from listeners.
void InputProvider::OnCameraMoveRightStick(const GameInputs::CallbackContext& context) {
    _onCameraMoveRightStick.OnNext(context.ReadValueVector2());
}

void InputProvider::OnMoveTileCursorForTilemap(const GameInputs::CallbackContext& context) {
    _onMoveTileCursorForTilemap.OnNext(context.ReadValueVector2());
}

void InputProvider::OnMoveTileCursorForCamera(const GameInputs::CallbackContext& context) {
    _onMoveTileCursorForCamera.OnNext(context.ReadValueVector2());
}

void InputProvider::OnBuild(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onBuild.OnNext();
}

void InputProvider::OnPressForBuild(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onPressForBuild.OnNext();
}

void InputProvider::OnPressReleaseForBuild(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onPressReleaseForBuild.OnNext();
}

void InputProvider::OnPressForLockCell(const GameInputs::CallbackContext& context) {
    if (!context.Performed()) return;
    // The position is the one OnPoint last stored. A press from a pad or key stores none, which
    // also clears what an earlier pointer press left, so its release is never measured as a drag.
    _lockPressPointerPosition = IsPointer(context.device) ? std::optional(_currentPointerPosition) : std::nullopt;
    _onPressForLockCell.OnNext();
}

void InputProvider::OnPressReleaseForLockCell(const GameInputs::CallbackContext& context) {
    if (!context.Performed()) return;
    // A pointer let go past the drag threshold of its press ended a drag of the map: no click, so
    // nothing is locked or unlocked by it. (The release names no device; its press did.)
    const std::optional<platform::Vector2> pressedAt = std::exchange(_lockPressPointerPosition, std::nullopt);
    // Measures the straight line from press to release, not the path between: out and back again
    // still counts as a click, and so does a distance of exactly the threshold.
    if (pressedAt && (_currentPointerPosition - *pressedAt).Magnitude() > LockClickDragThreshold) return;
    _onPressReleaseForLockCell.OnNext();
}

// A null device fails both casts and so counts as no pointer.
bool InputProvider::IsPointer(const platform::InputDevice* device) {
    return dynamic_cast<const platform::Mouse*>(device) || dynamic_cast<const platform::Touchscreen*>(device);
}

void InputProvider::OnNavigate(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onNavigate.OnNext(context.ReadValueVector2());
}

void InputProvider::OnSubmit(const GameInputs::CallbackContext& context) {
    // The frame is stamped before the stream runs, so the state is already current for its
    // listeners; OnCancel keeps the same order.
    if (context.Performed()) _submitFrame = CurrentFrame();
    if (context.Performed()) _onSubmit.OnNext();
}

void InputProvider::OnCancel(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _cancelFrame = CurrentFrame();
    if (context.Performed()) _onCancel.OnNext();
}

void InputProvider::OnPoint(const GameInputs::CallbackContext& context) {
    if (!context.Performed()) return;
    _currentPointerPosition = context.ReadValueVector2();
    _onPoint.OnNext(_currentPointerPosition);
}

void InputProvider::OnClick(const GameInputs::CallbackContext& context) {
    OnPointerButton(platform::PointerButton::Left, context);
    // Not filtered by value: the stream fires on each performed event, while the button state
    // above changes only when the button really goes down or up.
    if (context.Performed()) _onClick.OnNext();
}

void InputProvider::OnRightClick(const GameInputs::CallbackContext& context) {
    OnPointerButton(platform::PointerButton::Right, context);
    if (context.Performed()) _onRightClick.OnNext();
}

void InputProvider::OnMiddleClick(const GameInputs::CallbackContext& context) {
    OnPointerButton(platform::PointerButton::Middle, context);
    if (context.Performed()) _onMiddleClick.OnNext();
}

void InputProvider::OnScrollWheel(const GameInputs::CallbackContext& context) {
    if (context.Performed()) {
        // Kept together with its frame number, so that ScrollDelta falls back to zero in the next
        // frame by itself.
        _scrollDelta = context.ReadValueVector2();
        _scrollFrame = CurrentFrame();
    }
    if (context.Performed()) _onScrollWheel.OnNext(context.ReadValueVector2());
}

void InputProvider::OnTrackedDevicePosition(const GameInputs::CallbackContext& ) {
    // No stream: tracked devices are not used by the game.
}

void InputProvider::OnTrackedDeviceOrientation(const GameInputs::CallbackContext& ) {
    // No stream: tracked devices are not used by the game.
}

void InputProvider::OnLeftShoulder(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onLeftShoulder.OnNext();
}

void InputProvider::OnRightShoulder(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onRightShoulder.OnNext();
}

void InputProvider::OnRuviAutoMode(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onRuviAutoMode.OnNext();
}

// A completed press gives true, then the action, then false once it is canceled. One canceled
// before it is performed gives true and false without the action, so listeners of the pressed
// stream still see it end. OnSubConvenience follows the same pattern.
void InputProvider::OnConvenience(const GameInputs::CallbackContext& context) {
    if (context.Started()) {
        _onConveniencePressed.OnNext(true);
    } else if (context.Performed()) {
        _onConvenience.OnNext();
    } else if (context.Canceled()) {
        _onConveniencePressed.OnNext(false);
    }
}

void InputProvider::OnSubConvenience(const GameInputs::CallbackContext& context) {
    if (context.Started()) {
        _onSubConveniencePressed.OnNext(true);
    } else if (context.Performed()) {
        _onSubConvenience.OnNext();
    } else if (context.Canceled()) {
        _onSubConveniencePressed.OnNext(false);
    }
}

void InputProvider::OnEquipmentUpgrade(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onEquipmentUpgrade.OnNext();
}

void InputProvider::OnEquipmentAction(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onEquipmentAction.OnNext();
}

void InputProvider::OnCameraSwitcher(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onCameraSwitcher.OnNext();
}

void InputProvider::OnStopTime(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onStopTime.OnNext();
}

void InputProvider::OnBuildingMoveMode(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onBuildingMoveMode.OnNext();
}

void InputProvider::OnBuildingDeleteMode(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onBuildingDeleteMode.OnNext();
}

// A state like the camera zoom buttons: the menu counts as active from performed until canceled.
void InputProvider::OnMenuActive(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onMenuActive.SetValue(true);
    if (context.Canceled()) _onMenuActive.SetValue(false);
}

void InputProvider::OnOpenSystemMenu(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onOpenSystemMenu.OnNext();
}

void InputProvider::OnOpenDebugPanel(const GameInputs::CallbackContext& context) {
    if (context.Performed()) _onOpenDebugPanel.OnNext();
}

}  // namespace game
