/*
 * Turns SDL's events into queued input for keyboard, mouse, touch and gamepad devices, and carries
 * the game's wishes for text entry and the cursor back to SDL. FeedSdlEvent names or scales what
 * SDL reports and hands it to the matching device, while typed text goes to the TextInput
 * singleton. Controllers are kept by SDL instance id together with their device id and last axis
 * values, so an event finds its pad through FindController. Initialize comes first, since keyboard
 * and mouse input is dropped until it has created those two devices.
 */
#include "Platform/Input/SdlInputBackend.h"

#include "Platform/Input/CursorVisibility.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Input/TextInput.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace game::platform {

namespace {

// Scancodes stand for a place on the keyboard, so "a" is the key where a US layout has A, whatever
// the player's layout prints there. A key without a name gives null, and FeedSdlEvent then drops
// its event.
const char* KeyName(SDL_Scancode code) {
    // Each range indexes its table by the distance from the first code, so a table must keep SDL's
    // order and length.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                        "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
        return letters[code - SDL_SCANCODE_A];
    }
    // SDL numbers this row 1 to 9 and then 0, so SDL_SCANCODE_0 is nine past SDL_SCANCODE_1 and
    // gives "digit0".
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) {
        static const char* digits[] = {"digit1", "digit2", "digit3", "digit4", "digit5",
                                       "digit6", "digit7", "digit8", "digit9", "digit0"};
        return digits[code - SDL_SCANCODE_1];
    }
    // F13 and above have codes in a separate block, so they fall through to the switch and get no
    // name.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        static const char* fs[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
        return fs[code - SDL_SCANCODE_F1];
    }
    // Here too 0 comes after 9.
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_0) {
        static const char* pad[] = {"numpad1", "numpad2", "numpad3", "numpad4", "numpad5",
                                    "numpad6", "numpad7", "numpad8", "numpad9", "numpad0"};
        return pad[code - SDL_SCANCODE_KP_1];
    }
    switch (code) {
        case SDL_SCANCODE_RETURN: return "enter";
        case SDL_SCANCODE_ESCAPE: return "escape";
        case SDL_SCANCODE_BACKSPACE: return "backspace";
        case SDL_SCANCODE_TAB: return "tab";
        case SDL_SCANCODE_SPACE: return "space";
        case SDL_SCANCODE_MINUS: return "minus";
        case SDL_SCANCODE_EQUALS: return "equals";
        case SDL_SCANCODE_LEFTBRACKET: return "leftBracket";
        case SDL_SCANCODE_RIGHTBRACKET: return "rightBracket";
        case SDL_SCANCODE_BACKSLASH: return "backslash";
        case SDL_SCANCODE_SEMICOLON: return "semicolon";
        case SDL_SCANCODE_APOSTROPHE: return "quote";
        case SDL_SCANCODE_GRAVE: return "backquote";
        case SDL_SCANCODE_COMMA: return "comma";
        case SDL_SCANCODE_PERIOD: return "period";
        case SDL_SCANCODE_SLASH: return "slash";
        case SDL_SCANCODE_CAPSLOCK: return "capsLock";
        case SDL_SCANCODE_PRINTSCREEN: return "printScreen";
        case SDL_SCANCODE_SCROLLLOCK: return "scrollLock";
        case SDL_SCANCODE_PAUSE: return "pause";
        case SDL_SCANCODE_INSERT: return "insert";
        case SDL_SCANCODE_HOME: return "home";
        case SDL_SCANCODE_PAGEUP: return "pageUp";
        case SDL_SCANCODE_DELETE: return "delete";
        case SDL_SCANCODE_END: return "end";
        case SDL_SCANCODE_PAGEDOWN: return "pageDown";
        case SDL_SCANCODE_RIGHT: return "rightArrow";
        case SDL_SCANCODE_LEFT: return "leftArrow";
        case SDL_SCANCODE_DOWN: return "downArrow";
        case SDL_SCANCODE_UP: return "upArrow";
        case SDL_SCANCODE_NUMLOCKCLEAR: return "numLock";
        case SDL_SCANCODE_KP_DIVIDE: return "numpadDivide";
        case SDL_SCANCODE_KP_MULTIPLY: return "numpadMultiply";
        case SDL_SCANCODE_KP_MINUS: return "numpadMinus";
        case SDL_SCANCODE_KP_PLUS: return "numpadPlus";
        case SDL_SCANCODE_KP_ENTER: return "numpadEnter";
        case SDL_SCANCODE_KP_PERIOD: return "numpadPeriod";
        case SDL_SCANCODE_KP_EQUALS: return "numpadEquals";
        case SDL_SCANCODE_APPLICATION: return "contextMenu";
        case SDL_SCANCODE_LCTRL: return "leftCtrl";
        case SDL_SCANCODE_LSHIFT: return "leftShift";
        case SDL_SCANCODE_LALT: return "leftAlt";
        case SDL_SCANCODE_LGUI: return "leftMeta";
        case SDL_SCANCODE_RCTRL: return "rightCtrl";
        case SDL_SCANCODE_RSHIFT: return "rightShift";
        case SDL_SCANCODE_RALT: return "rightAlt";
        case SDL_SCANCODE_RGUI: return "rightMeta";
        default: return nullptr;
    }
}

// Writes out only when it returns true. For a button without a counterpart, such as the guide
// button, out stays untouched and must not be read.
bool ButtonOf(Uint8 sdlButton, GamepadButton& out) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Select; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStickPress; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStickPress; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
        default: return false;
    }
}

// Weighs two sources that can disagree, the family the name suggests and SDL's type. A null name
// counts as an empty one.
GamepadFamily FamilyOf(SDL_GameControllerType type, const char* name) {
    const GamepadFamily byName = GamepadFamilyFromName(name ? name : "");
    // A name that names a Nintendo or PlayStation pad decides, as it decides the pad's guides: its
    // face buttons then confirm and cancel as those guides show, whatever type the driver guessed.
    const bool nintendoType = type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO ||
                              type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT ||
                              type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT ||
                              type == SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR;
    // With a Nintendo type the choice is left to the switch, where the type can be more exact: a
    // SwitchPro name with a Joy-Con pair type ends as NPad. With an Xbox 360 type the same name
    // returns SwitchPro here.
    if ((byName == GamepadFamily::SwitchPro || byName == GamepadFamily::NPad) && !nintendoType) return byName;
    // Stands before the switch so that this name also wins over an Xbox or Nintendo type.
    if (byName == GamepadFamily::DualShock) return byName;
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE: return GamepadFamily::XInput;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return GamepadFamily::DualShock;
        // Older drivers report a Joy-Con pair as a Pro controller; the name tells them apart.
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
            return byName == GamepadFamily::NPad ? GamepadFamily::NPad : GamepadFamily::SwitchPro;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return GamepadFamily::NPad;
        // A type without a case of its own leaves the decision to the name.
        default: return byName;
    }
}

// A Sint16 reaches one step further down than up, so each sign has its own divisor: -32768 gives
// exactly -1 and 32767 exactly 1.
float AxisValue(Sint16 raw) { return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f; }

// Radial dead zone: worn sticks rest a little off centre and rarely reach the rim.
Vector2 DeadZone(Vector2 v) {
    // The span between the two limits is stretched to 0..1, so a stick leaving the dead zone
    // starts from 0 instead of jumping to 0.125. A length of 0.525 gives (0.525 - 0.125) / 0.8 =
    // 0.5.
    constexpr float kMin = 0.125f, kMax = 0.925f;
    const float m = v.Magnitude();
    // Also keeps a centred stick, whose length is 0, away from the division below.
    if (m < kMin) return {};
    // The cap bounds the result to length 1: a corner at (1, 1) has length 1.41, counts as 0.925
    // and comes out as about (0.71, 0.71).
    const float scaled = (std::min(m, kMax) - kMin) / (kMax - kMin);
    return Vector2{v.x / m * scaled, v.y / m * scaled};
}

// Keys that produce text: letters, digits, space, punctuation and the number pad's digits.
bool IsTypingKey(SDL_Scancode code) {
    // The ranges rely on SDL's code order. Enter, Escape, Backspace and Tab lie between 0 and
    // space, so they are not typing keys, and a field in use does not take Enter, Escape or Tab
    // from the game unless an IME is composing.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_0) return true;
    if (code >= SDL_SCANCODE_SPACE && code <= SDL_SCANCODE_SLASH) return true;
    // The number pad's Enter lies between plus and 1, which is why the pad needs two ranges.
    if (code >= SDL_SCANCODE_KP_DIVIDE && code <= SDL_SCANCODE_KP_PLUS) return true;
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_PERIOD) return true;
    return code == SDL_SCANCODE_NONUSBACKSLASH || code == SDL_SCANCODE_KP_EQUALS;
}

}  // namespace

// The header gives the array size as a plain number. This ties it to SDL's axis count, the bound
// FeedSdlEvent checks before it indexes the array.
static_assert(sizeof(SdlControllerAxes::values) / sizeof(float) == SDL_CONTROLLER_AXIS_MAX);

SdlInputBackend::SdlInputBackend(InputSystem& system) : _system(system) {}

// Shutdown removes devices from the input system, so the system must outlive an initialized
// backend.
SdlInputBackend::~SdlInputBackend() { Shutdown(); }

// A second call does nothing until Shutdown has run, so the devices are not added twice.
void SdlInputBackend::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // Face buttons by position, so "buttonSouth" is the bottom button on every pad.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    _keyboard = &_system.AddDevice<Keyboard>();
    _mouse = &_system.AddDevice<Mouse>();
    if (SDL_GetNumTouchDevices() > 0) TouchDevice();
    // SDL can also announce these controllers with added events. That does no harm, as
    // OpenController skips an instance it already holds.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i)) OpenController(i);
        }
    }
}

void SdlInputBackend::Shutdown() {
    if (!_initialized) return;
    _initialized = false;
    // CloseController erases from _controllers, which would break a loop running over the map
    // itself, so the ids are copied first.
    std::vector<std::int32_t> ids;
    for (const auto& [id, controller] : _controllers) ids.push_back(id);
    for (std::int32_t id : ids) CloseController(id);
    for (InputDevice* device : {static_cast<InputDevice*>(_keyboard), static_cast<InputDevice*>(_mouse),
                                static_cast<InputDevice*>(_touch)}) {
        // The touch screen is null here if no finger or touch device ever called for it.
        if (device) _system.RemoveDevice(device->Id());
    }
    // Cleared pointers make FeedSdlEvent ignore later key and mouse events, and let Initialize
    // start afresh.
    _keyboard = nullptr;
    _mouse = nullptr;
    _touch = nullptr;
}

Touchscreen& SdlInputBackend::TouchDevice() {
    if (_touch == nullptr) _touch = &_system.AddDevice<Touchscreen>();
    return *_touch;
}

// Takes SDL's device index, which can shift as controllers come and go. The map is therefore keyed
// by the instance id, which stays with a controller while it is connected and is what its later
// events carry.
void SdlInputBackend::OpenController(int joystickIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(joystickIndex);
    // A negative id means that the index no longer names a device.
    if (instance < 0 || _controllers.contains(instance)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(joystickIndex);
    if (handle == nullptr) {
        Log::Warning("input: controller {} could not be opened: {}", joystickIndex, SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(handle);
    const GamepadFamily family = FamilyOf(SDL_GameControllerGetType(handle), name);
    Gamepad& pad = _system.AddDevice<Gamepad>(name ? name : "Gamepad", family);
    // Only the device id is stored, and FindController looks the pad up again for each event.
    _controllers[instance] = Controller{handle, pad.Id()};
    Log::Info("input: controller \"{}\" connected", pad.Name());
}

// An unknown id is ignored, so a removal event for a controller that was never opened is harmless.
void SdlInputBackend::CloseController(std::int32_t instanceId) {
    const auto it = _controllers.find(instanceId);
    if (it == _controllers.end()) return;
    // Copied because the erase below destroys the map's entry while the device id and handle are
    // still needed.
    const Controller controller = it->second;
    _controllers.erase(it);
    // Dropping the axis values makes a pad registered again under this id start with centred
    // sticks.
    _axes.erase(instanceId);
    _system.RemoveDevice(controller.deviceId);
    if (controller.handle) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller.handle));
}

// Closes a controller already using this id first, so its device is removed instead of being left
// behind without an entry. The null handle tells CloseController that there is nothing to close in
// SDL.
Gamepad& SdlInputBackend::RegisterSyntheticController(std::int32_t instanceId, const char* name, GamepadFamily family) {
    CloseController(instanceId);
    Gamepad& pad = _system.AddDevice<Gamepad>(name, family);
    _controllers[instanceId] = Controller{nullptr, pad.Id()};
    return pad;
}

// Gives null for an unknown instance, and also when the stored id leads to a device that is not a
// Gamepad.
Gamepad* SdlInputBackend::FindController(std::int32_t instanceId) const {
    const auto it = _controllers.find(instanceId);
    return it == _controllers.end() ? nullptr : dynamic_cast<Gamepad*>(_system.FindDevice(it->second.deviceId));
}

// Devices only receive queued input here. An event type without a case, or one whose device or
// control is unknown, is dropped.
void SdlInputBackend::FeedSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            // Asked before the repeat check so that a held Backspace keeps erasing in a text
            // field.
            if (down && TakenByTextInput(event.key.keysym.scancode)) return;
            // The keyboard device sees only the first press and the release, as SDL marks the
            // presses in between as repeats.
            if (event.key.repeat != 0 || _keyboard == nullptr) return;
            if (const char* name = KeyName(event.key.keysym.scancode)) _keyboard->QueueKey(name, down);
            return;
        }
        case SDL_TEXTINPUT:
            // The text of a key comes in this event, apart from its key press. That is why
            // TakenByTextInput can swallow the press of a letter without losing the letter.
            TextInput::Instance().QueueCommit(event.text.text);
            return;
        case SDL_TEXTEDITING:
            TextInput::Instance().SetComposition(event.edit.text);
            return;
        case SDL_MOUSEMOTION:
            // Touches reach us as fingers; SDL's mouse copies of them would make a touch look like a mouse.
            if (_mouse == nullptr || event.motion.which == SDL_TOUCH_MOUSEID) return;
            // The relative movement is passed on as SDL gives it, not worked out from two
            // positions, so it still counts when the pointer itself cannot move further.
            _mouse->QueueMotion(Vector2{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                Vector2{static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (_mouse == nullptr || event.button.which == SDL_TOUCH_MOUSEID) return;
            MouseButton button;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT: button = MouseButton::Left; break;
                case SDL_BUTTON_RIGHT: button = MouseButton::Right; break;
                case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; break;
                // SDL's first extra button is the one for going back, the second for going
                // forward. Buttons beyond these are dropped.
                case SDL_BUTTON_X1: button = MouseButton::Back; break;
                case SDL_BUTTON_X2: button = MouseButton::Forward; break;
                default: return;
            }
            _mouse->QueueButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (_mouse == nullptr || event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports the opposite sign, so the factor turns it back: a preciseY
            // of 1.5 is queued as -1.5. The precise fields keep the fractions of smooth scrolling.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _mouse->QueueScroll(Vector2{event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions run from 0 to 1 across the window and are scaled to its size, so x
            // = 0.25 in a window 1280 wide becomes 320. If SDL finds no window for the event, the
            // position stays in 0..1.
            Vector2 position{event.tfinger.x, event.tfinger.y};
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                position = Vector2{event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h)};
            }
            const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            // The finger id links the begin, moves and end of one touch, and is what the touch
            // screen matches on.
            TouchDevice().QueueTouch(static_cast<std::int64_t>(event.tfinger.fingerId), phase, position);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added controller which is a device index, but for a removed one it is an
            // instance id. The two must not be swapped.
            OpenController(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Gamepad* pad = FindController(event.cbutton.which);
            GamepadButton button;
            // button has no value until ButtonOf returns true, so the order of this test matters.
            if (pad != nullptr && ButtonOf(event.cbutton.button, button)) {
                pad->QueueButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Gamepad* pad = FindController(event.caxis.which);
            // The axis number is used as an array index below, so it is checked here.
            if (pad == nullptr || event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
            // An event carries one axis, while the dead zone needs the stick's whole vector, so
            // the other axis comes from the stored values. A controller's first event creates them
            // as zeros.
            float* axes = _axes[event.caxis.which].values;
            axes[event.caxis.axis] = AxisValue(event.caxis.value);
            // With a stored X of 0.3, a new Y of 0.4 gives (0.3, -0.4) with length 0.5. The dead
            // zone scales that length to 0.469, and about (0.28, -0.38) is queued.
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's y grows downwards; ours grows upwards.
                    pad->QueueStick(GamepadStick::Left,
                                    DeadZone({axes[SDL_CONTROLLER_AXIS_LEFTX], -axes[SDL_CONTROLLER_AXIS_LEFTY]}));
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    pad->QueueStick(GamepadStick::Right,
                                    DeadZone({axes[SDL_CONTROLLER_AXIS_RIGHTX], -axes[SDL_CONTROLLER_AXIS_RIGHTY]}));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // Triggers are single axes without a dead zone. Negative values are cut off so
                    // that the trigger stays within 0..1.
                    pad->QueueTrigger(GamepadTrigger::Left, std::max(0.0f, axes[event.caxis.axis]));
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    pad->QueueTrigger(GamepadTrigger::Right, std::max(0.0f, axes[event.caxis.axis]));
                    break;
                default: break;
            }
            return;
        }
        default: return;
    }
}

// Called for presses only, and not a pure question: a Backspace for the field is queued here. The
// check for composing comes before that, so during composition Backspace edits the IME's text and
// not the text already committed.
bool SdlInputBackend::TakenByTextInput(int scancode) const {
    TextInput& text = TextInput::Instance();
    if (!text.IsActive()) return false;
    // While an IME composes, every key is its own; the keys that type are the field's, so a
    // letter bound to a game action does not also fire it. Releases always pass, so no key sticks.
    if (text.IsComposing()) return true;
    const auto code = static_cast<SDL_Scancode>(scancode);
    if (code == SDL_SCANCODE_BACKSPACE) {
        text.QueueBackspace();
        return true;
    }
    return IsTypingKey(code);
}

// Compares revisions, not states, so it can be called often and reaches SDL only after a change.
// Several changes between two calls collapse into the last one: a start followed by a stop just
// stops.
void SdlInputBackend::ApplyTextInput() {
    if (_appliedTextRevision == TextInput::Instance().Revision()) return;
    _appliedTextRevision = TextInput::Instance().Revision();
    if (TextInput::Instance().IsActive())
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// Works like ApplyTextInput, with the revision kept by CursorVisibility.
void SdlInputBackend::ApplyCursorVisibility() {
    if (_appliedCursorRevision == CursorVisibility::Revision()) return;
    _appliedCursorRevision = CursorVisibility::Revision();
    SDL_ShowCursor(CursorVisibility::IsVisible() ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace game::platform
