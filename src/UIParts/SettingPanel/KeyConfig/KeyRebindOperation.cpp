#include "UIParts/SettingPanel/KeyConfig/KeyRebindOperation.h"

#include <cctype>
#include <map>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Input/InputControlPath.h"
#include "Platform/Input/InputDevice.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Reactive/FrameObservables.h"

namespace game {

KeyRebindOperation::KeyRebindOperation(std::string deviceFamily, Completed onComplete, Canceled onCancel)
    : _deviceFamily(std::move(deviceFamily)), _onComplete(std::move(onComplete)), _onCancel(std::move(onCancel)) {}

KeyRebindOperation::~KeyRebindOperation() { _frames.Dispose(); }

void KeyRebindOperation::Start() {
    _running = true;
    _candidate.clear();
    _waited = 0;
    // The press that asked for the rebinding is not the answer.
    _startUpdate = platform::InputSystem::Instance().UpdateCount();
    _frames = platform::EveryUpdate().Subscribe(
        [this](const std::uint64_t&) { Poll(platform::FrameLoop::Instance().UnscaledDeltaTime()); });
}

void KeyRebindOperation::Cancel() {
    if (_running) Finish(false);
}

void KeyRebindOperation::Poll(double deltaSeconds) {
    if (!_running) return;
    if (!_candidate.empty()) {
        _waited += deltaSeconds;
        if (_waited >= SettleSeconds) Finish(true);
        return;
    }
    for (platform::InputDevice* device : platform::InputSystem::Instance().Devices()) {
        auto fresh = [&](int index) {
            return index >= 0 && device->WasPressedThisFrame(index) && device->Control(index).pressedInUpdate > _startUpdate;
        };
        if (device->IsOfFamily("Keyboard") && fresh(device->FindControl("escape"))) {
            Finish(false);
            return;
        }
        if (!device->IsOfFamily(_deviceFamily)) continue;
        for (int i = 0; i < device->ControlCount(); ++i) {
            const platform::InputControl& control = device->Control(i);
            // Sticks and the any-key stand for many controls, not one.
            if (control.kind == platform::InputControlKind::Vector2 || control.name == "anyKey") continue;
            if (!fresh(i)) continue;
            _candidate = "<" + _deviceFamily + ">/" + control.name;
            return;
        }
    }
}

void KeyRebindOperation::Finish(bool completed) {
    _running = false;
    _frames.Dispose();
    const std::string path = _candidate;
    // The callbacks may drop this operation: nothing of it is touched after them.
    if (completed) {
        if (Completed done = _onComplete) done(path);
    } else if (Canceled canceled = _onCancel) {
        canceled();
    }
}

std::string KeyRebindOperation::DisplayStringOf(const std::string& path) {
    const std::optional<platform::InputControlPath> parsed = platform::InputControlPath::Parse(path);
    const std::string control = parsed ? parsed->control : path;
    static const std::map<std::string, std::string, std::less<>> names = {
        {"escape", "Esc"},      {"enter", "Enter"},        {"space", "Space"},        {"tab", "Tab"},
        {"backspace", "Backspace"}, {"upArrow", "↑"},      {"downArrow", "↓"},        {"leftArrow", "←"},
        {"rightArrow", "→"},    {"leftShift", "L Shift"},  {"rightShift", "R Shift"}, {"leftCtrl", "L Ctrl"},
        {"rightCtrl", "R Ctrl"}, {"leftAlt", "L Alt"},     {"rightAlt", "R Alt"},     {"leftButton", "Left Click"},
        {"rightButton", "Right Click"}, {"middleButton", "Middle Click"}};
    if (auto it = names.find(control); it != names.end()) return it->second;
    if (control.empty()) return {};
    // camelCase to words: "buttonSouth" → "Button South".
    std::string text;
    for (std::size_t i = 0; i < control.size(); ++i) {
        const char c = control[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) text += ' ';
        text += i == 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    return text;
}

}  // namespace game
