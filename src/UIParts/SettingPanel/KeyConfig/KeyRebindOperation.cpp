#include "UIParts/SettingPanel/KeyConfig/KeyRebindOperation.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "Localization/LocalizationHelper.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Input/InputControlPath.h"
#include "Platform/Input/InputDevice.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Reactive/FrameObservables.h"

namespace game {

KeyRebindOperation::KeyRebindOperation(std::string deviceFamily, Completed onComplete, Canceled onCancel, Accepts accepts)
    : _deviceFamily(std::move(deviceFamily)),
      _onComplete(std::move(onComplete)),
      _onCancel(std::move(onCancel)),
      _accepts(std::move(accepts)) {}

// The frame subscription captures this, so it must end with the object. Neither callback is called
// from here.
KeyRebindOperation::~KeyRebindOperation() { _frames.Dispose(); }

// Resets the candidate and the waited time, so the same object can be started again after it has
// finished.
void KeyRebindOperation::Start() {
    _running = true;
    _candidate.clear();
    _waited = 0;
    // The press that asked for the rebinding is not the answer.
    _startUpdate = platform::InputSystem::Instance().UpdateCount();
    _frames = platform::EveryUpdate().Subscribe(
        [this](const std::uint64_t&) { Poll(platform::FrameLoop::Instance().UnscaledDeltaTime()); });
}

// Guarded by _running, so a late call cannot report a cancellation after a result. During the
// settling time it still cancels and the candidate is not reported.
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
    const std::vector<platform::InputDevice*> devices = platform::InputSystem::Instance().Devices();
    // The last device that could answer was pulled out: nothing will come, so the wait ends.
    if (std::none_of(devices.begin(), devices.end(),
                     [&](const platform::InputDevice* device) { return device->IsOfFamily(_deviceFamily); })) {
        Finish(false);
        return;
    }
    for (platform::InputDevice* device : devices) {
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
            // The any-key stands for every key, not one; a stick or the whole d-pad is for the
            // rows that move, which the caller tells apart.
            if (control.name == "anyKey") continue;
            if (!fresh(i)) continue;
            std::string path = "<" + _deviceFamily + ">/" + control.name;
            if (_accepts && !_accepts(path)) continue;
            _candidate = std::move(path);
            return;
        }
    }
}

void KeyRebindOperation::Finish(bool completed) {
    _running = false;
    _frames.Dispose();
    // Copied to a local because the callback may destroy this object, and the path must outlive
    // the call. The callbacks are copied for the same reason.
    const std::string path = _candidate;
    // The callbacks may drop this operation: nothing of it is touched after them.
    if (completed) {
        if (Completed done = _onComplete) done(path);
    } else if (Canceled canceled = _onCancel) {
        canceled();
    }
}

namespace {

enum class PadMake { None, Xbox, PlayStation, Nintendo };

PadMake MakeOfFamily(std::string family) {
    for (char& c : family) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (family == "xinputcontroller") return PadMake::Xbox;
    if (family == "dualshockgamepad") return PadMake::PlayStation;
    if (family == "npad" || family == "switchprocontrollerhid" || family == "switchprocontroller") return PadMake::Nintendo;
    return PadMake::None;
}

PadMake MakeOf(const std::optional<platform::InputControlPath>& path) { return path ? MakeOfFamily(path->family) : PadMake::None; }

// The string-table key of a pad control as the pad of this make prints it ("buttonSouth" on a
// PlayStation pad is "×"); empty for a control no pad has.
std::string PadLabelKeyOf(std::string control, PadMake make) {
    for (char& c : control) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Row {
        const char* controls[3];
        const char* xbox;
        const char* playStation;
        const char* nintendo;
    };
    static const Row rows[] = {
        {{"buttonsouth", "abutton", "crossbutton"}, "A", "×", "B"},
        {{"buttoneast", "bbutton", "circlebutton"}, "B", "〇", "A"},
        {{"buttonwest", "xbutton", "squarebutton"}, "X", "□", "Y"},
        {{"buttonnorth", "ybutton", "trianglebutton"}, "Y", "△", "X"},
        {{"leftshoulder", "", ""}, "LB", "L1", "L"},
        {{"rightshoulder", "", ""}, "RB", "R1", "R"},
        {{"lefttrigger", "", ""}, "LT", "L2", "ZL"},
        {{"righttrigger", "", ""}, "RT", "R2", "ZR"},
        {{"start", "", ""}, "メニュー", "OPTIONS", "+"},
        {{"select", "", ""}, "ビュー", "SHARE", "−"},
        {{"leftstickpress", "", ""}, "LS", "L3", "LS"},
        {{"rightstickpress", "", ""}, "RS", "R3", "RS"},
        {{"dpad", "", ""}, "十字キー", "十字キー", "十字キー"},
        {{"dpad/up", "dpadup", ""}, "十字キー↑", "十字キー↑", "十字キー↑"},
        {{"dpad/down", "dpaddown", ""}, "十字キー↓", "十字キー↓", "十字キー↓"},
        {{"dpad/left", "dpadleft", ""}, "十字キー←", "十字キー←", "十字キー←"},
        {{"dpad/right", "dpadright", ""}, "十字キー→", "十字キー→", "十字キー→"},
        {{"leftstick", "", ""}, "Lスティック", "Lスティック", "Lスティック"},
        {{"rightstick", "", ""}, "Rスティック", "Rスティック", "Rスティック"},
    };
    for (const Row& row : rows) {
        if (control != row.controls[0] && control != row.controls[1] && control != row.controls[2]) continue;
        switch (make) {
            case PadMake::PlayStation: return row.playStation;
            case PadMake::Nintendo: return row.nintendo;
            // A pad of no known make is laid out, and labelled, as the Xbox pad.
            case PadMake::Xbox:
            case PadMake::None: return row.xbox;
        }
    }
    return {};
}

}  // namespace

std::string KeyRebindOperation::PadNameKeyOf(const std::string& path) {
    const std::optional<platform::InputControlPath> parsed = platform::InputControlPath::Parse(path);
    switch (MakeOf(parsed)) {
        case PadMake::Xbox: return "Xbox";
        case PadMake::PlayStation: return "PS";
        case PadMake::Nintendo: {
            // MakeOf puts both kinds of Nintendo pad together, so the family is looked at once
            // more to tell them apart. Reading parsed is fine here, as MakeOf gives None for a
            // path that did not parse.
            std::string family = parsed->family;
            for (char& c : family) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return family == "npad" ? "Joy-Con" : "プロコン";
        }
        case PadMake::None: break;
    }
    return {};
}

std::string KeyRebindOperation::DisplayStringOf(const std::string& paths, const std::string& padLayout) {
    // One path per layout: the pad in hand reads its own, a row of one make its make's.
    std::string path(platform::SplitControlPaths(paths).back());
    if (auto own = platform::ControlPathOnLayout(paths, padLayout.empty() ? "XInputController" : padLayout)) path = std::move(*own);
    const std::optional<platform::InputControlPath> parsed = platform::InputControlPath::Parse(path);
    const std::string control = parsed ? parsed->control : path;
    if (parsed && parsed->family != "Keyboard" && parsed->family != "Mouse") {
        // A pad's button as the pad prints it: the row's own make, else the pad in hand's.
        PadMake make = MakeOf(parsed);
        if (make == PadMake::None) make = MakeOfFamily(padLayout);
        if (const std::string key = PadLabelKeyOf(control, make); !key.empty()) return LocalizationHelper::UiText(key);
    }
    static const std::map<std::string, std::string, std::less<>> names = {
        {"escape", "Esc"},      {"enter", "Enter"},        {"space", "Space"},        {"tab", "Tab"},
        {"backspace", "Backspace"}, {"upArrow", "↑"},      {"downArrow", "↓"},        {"leftArrow", "←"},
        {"rightArrow", "→"},    {"leftShift", "L Shift"},  {"rightShift", "R Shift"}, {"leftCtrl", "L Ctrl"},
        {"rightCtrl", "R Ctrl"}, {"leftAlt", "L Alt"},     {"rightAlt", "R Alt"},     {"leftButton", "Left Click"},
        {"rightButton", "Right Click"}, {"middleButton", "Middle Click"}};
    if (auto it = names.find(control); it != names.end()) return it->second;
    if (control.empty()) return {};
    // camelCase to words: "numpadEnter" → "Numpad Enter".
    std::string text;
    for (std::size_t i = 0; i < control.size(); ++i) {
        const char c = control[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) text += ' ';
        text += i == 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    return text;
}

}  // namespace game
