#pragma once

// A UI scene with the real input provider fed by test devices, and the glyph service over a
// given key-icon table, so views see genuine device-kind changes.

#include <string>

#include "GameInputs/InputGlyphService.h"
#include "GameInputs/InputProvider.h"
#include "support/InputTestDevices.h"
#include "Platform/Input/Gamepad.h"
#include "support/UITestSupport.h"

namespace game::testing {

// Forgets the process's input provider: a scene singleton is reset (the scene then destroys its
// object), a provider in a slot of its own is destroyed at once.
template <typename Provider = InputProvider>
void ForgetInputProvider() {
    if constexpr (requires { Provider::DestroyInstance(); }) {
        Provider::DestroyInstance();
    } else {
        Provider::ResetForTesting();
    }
}

class GlyphFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        InputGlyphService::ResetForTesting();
        ForgetInputProvider();
        // Created before the views, as the game's boot does; the kind starts as Touch.
        InputProvider::Instance();
    }
    void TearDown() override {
        ForgetInputProvider();
        UIFixture::TearDown();
        InputGlyphService::ResetForTesting();
    }

    InputGlyphService& Service() { return *InputGlyphService::Instance(); }

    // A small table: one icon per kind for the actions the tests use, Cancel without a PlayStation icon.
    void UseSmallTable() {
        Service().UseDataList(KeyIconDataListSO({
            Row("Submit", "F", "A", "A", "Cross"),
            Row("Cancel", "Esc", "B", "B", ""),
            Row("LeftRotate", "Q", "L", "LB", "L1"),
            Row("RightRotate", "E", "R", "RB", "R1"),
        }));
    }
    static KeyIconData Row(std::string action, std::string pc, std::string sw, std::string xb, std::string ps) {
        auto icon = [](const std::string& prefix, const std::string& key) { return key.empty() ? key : prefix + key; };
        return {action, action, icon("Glyph_Keyboard_", pc), icon("Glyph_Switch_", sw), icon("Glyph_Xbox_", xb),
                icon("Glyph_PS_", ps)};
    }
    static std::string Glyph(const std::string& name) { return "Assets/Project/UIParts/InputGlyph/Glyphs/" + name + ".png"; }

    // The player touches a device of the kind; the provider notices it in that frame.
    void Use(InputDeviceType type) {
        switch (type) {
            case InputDeviceType::KeyboardMouse: {
                platform::Keyboard& keyboard = Keyboard();
                keyboard.QueueKey("k", true);
                Frames(1);
                keyboard.QueueKey("k", false);
                Frames(1);
                break;
            }
            case InputDeviceType::Touch: {
                if (!_touch) _touch = &devices.AddTouchscreen();
                _touch->QueueTouch(1, platform::TouchPhase::Began, {100, 100});
                Frames(1);
                _touch->QueueTouch(1, platform::TouchPhase::Ended, {100, 100});
                Frames(1);
                break;
            }
            default: {
                platform::Gamepad& pad = Pad(type);
                pad.QueueButton(platform::GamepadButton::South, true);
                Frames(1);
                pad.QueueButton(platform::GamepadButton::South, false);
                Frames(1);
                break;
            }
        }
        ASSERT_EQ(InputProvider::Instance()->CurrentDeviceType().Value(), type);
    }

    game::test::InputTestDevices devices;

private:
    platform::Keyboard& Keyboard() {
        if (!_keyboard) _keyboard = &devices.AddKeyboard();
        return *_keyboard;
    }
    platform::Gamepad& Pad(InputDeviceType type) {
        platform::Gamepad*& pad = _pads[static_cast<int>(type)];
        if (!pad) {
            if (type == InputDeviceType::Switch) pad = &devices.AddGamepad("Pro Controller", platform::GamepadFamily::SwitchPro);
            if (type == InputDeviceType::Xbox) pad = &devices.AddGamepad("Xbox Wireless Controller", platform::GamepadFamily::XInput);
            if (type == InputDeviceType::PlayStation) pad = &devices.AddGamepad("DualSense Wireless Controller", platform::GamepadFamily::DualShock);
        }
        return *pad;
    }
    platform::Keyboard* _keyboard = nullptr;
    platform::Touchscreen* _touch = nullptr;
    platform::Gamepad* _pads[5] = {};
};

}  // namespace game::testing
