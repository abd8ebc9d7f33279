#pragma once

// Platform-private: the app's event pump and the backend's own tests include this; game code never does.

#include <cstdint>
#include <unordered_map>

union SDL_Event;

namespace game::platform {

// The last raw value of each SDL controller axis (sticks need both of theirs).
struct SdlControllerAxes {
    float values[6] = {};
};

class InputSystem;
class Keyboard;
class Mouse;
class Touchscreen;
class Gamepad;
enum class GamepadFamily;

// Translates SDL events into the devices of an input system: keyboard and mouse from the start, a
// touch screen on the first finger, and game controllers opened and closed as they are plugged in
// and out (their family from the controller type and name).
class SdlInputBackend {
public:
    explicit SdlInputBackend(InputSystem& system);
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Needs SDL's event subsystem; opens the controllers already present when the game-controller
    // subsystem is up.
    void Initialize();
    void Shutdown();

    void FeedSdlEvent(const SDL_Event& event);

    // Registers a controller instance as a pad without an SDL controller behind it, so synthesised
    // controller events reach the devices (tests). Returns the pad.
    Gamepad& RegisterSyntheticController(std::int32_t instanceId, const char* name, GamepadFamily family);
    Gamepad* FindController(std::int32_t instanceId) const;

    // Shows or hides the system cursor when the game's wish changed since the last call.
    void ApplyCursorVisibility();
    // Starts or stops the system's text input when the game's wish (TextInput) changed since the
    // last call; the first call always applies it, as SDL may start with text input on.
    void ApplyTextInput();

    Keyboard* KeyboardDevice() const { return _keyboard; }

private:
    void OpenController(int joystickIndex);
    void CloseController(std::int32_t instanceId);
    Touchscreen& TouchDevice();
    // Whether a key press goes to the focused text field instead of the keyboard device.
    bool TakenByTextInput(int scancode) const;

    InputSystem& _system;
    Keyboard* _keyboard = nullptr;
    Mouse* _mouse = nullptr;
    Touchscreen* _touch = nullptr;
    struct Controller {
        void* handle;  // SDL_GameController*, null for synthetic ones
        int deviceId;
    };
    std::unordered_map<std::int32_t, Controller> _controllers;
    std::unordered_map<std::int32_t, SdlControllerAxes> _axes;  // raw axes per controller
    std::uint64_t _appliedCursorRevision = ~std::uint64_t{0};
    std::uint64_t _appliedTextRevision = ~std::uint64_t{0};
    bool _initialized = false;
};

}  // namespace game::platform
