/*
 * Listens for one press on a device family and turns control paths into text for the rows. Start
 * subscribes to the frame updates, and Poll then looks for a fresh press, keeps it as the
 * candidate and lets a short time pass before Finish reports it. Finish is the single way out for
 * success and cancellation alike, and it stops the polling before calling back. The static
 * functions at the end share no state with the wait: they parse a path and choose a label by the
 * pad family written in it.
 */
#include "UIParts/SettingPanel/KeyConfig/KeyRebindOperation.h"

#include <algorithm>
#include <cctype>
#include <map>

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

// Works in two phases, told apart by whether _candidate is empty: first the search for a press,
// then the settling time.
void KeyRebindOperation::Poll(double deltaSeconds) {
    if (!_running) return;
    if (!_candidate.empty()) {
        // Counting starts on the poll after the press. With frames of 0.04 s the sum goes 0.04,
        // 0.08, 0.12, so the third such poll passes 0.1 and finishes. Presses in this phase are
        // ignored, Escape included.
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
        // A negative index means the device has no such control. The press must also be later than
        // the update in which Start ran, or the button that opened the dialog would be taken as
        // the answer.
        auto fresh = [&](int index) {
            return index >= 0 && device->WasPressedThisFrame(index) && device->Control(index).pressedInUpdate > _startUpdate;
        };
        // Tested before the family check below, so the keyboard can cancel a wait for a pad button
        // too.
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
            std::string path = "<" + _deviceFamily + ">/" + control.name;
            // A refused control does not end the search: another one pressed in the same frame can
            // still be taken.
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

// Compares the family in lower case, so the spelling in a path may vary in case. A general family
// such as "Gamepad" gives None, which leads to the neutral labels.
PadMake MakeOf(const std::optional<platform::InputControlPath>& path) {
    if (!path) return PadMake::None;
    std::string family = path->family;
    for (char& c : family) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (family == "xinputcontroller") return PadMake::Xbox;
    if (family == "dualshockgamepad") return PadMake::PlayStation;
    if (family == "npad" || family == "switchprocontrollerhid" || family == "switchprocontroller") return PadMake::Nintendo;
    return PadMake::None;
}

// A button as the pad of this make prints it ("buttonSouth" on a PlayStation pad is "×"); empty for
// a control the make has no label of its own for.
std::string PadLabelOf(std::string control, PadMake make) {
    for (char& c : control) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Row {
        const char* controls[3];
        const char* xbox;
        const char* playStation;
        const char* nintendo;
    };
    // Each row lists the lower case names one button may go by, followed by its label per make.
    // The south button is "A" on Xbox but "B" on Nintendo, so the same control needs the make to
    // be named rightly.
    static const Row rows[] = {
        {{"buttonsouth", "abutton", "crossbutton"}, "A", "×", "B"},
        {{"buttoneast", "bbutton", "circlebutton"}, "B", "〇", "A"},
        {{"buttonwest", "xbutton", "squarebutton"}, "X", "□", "Y"},
        {{"buttonnorth", "ybutton", "trianglebutton"}, "Y", "△", "X"},
        {{"leftshoulder", "", ""}, "LB", "L1", "L"},
        {{"rightshoulder", "", ""}, "RB", "R1", "R"},
        {{"lefttrigger", "", ""}, "LT", "L2", "ZL"},
        {{"righttrigger", "", ""}, "RT", "R2", "ZR"},
        {{"start", "", ""}, "Menu", "Options", "+"},
        {{"select", "", ""}, "View", "Share", "−"},
        {{"leftstickpress", "", ""}, "LS", "L3", "LS"},
        {{"rightstickpress", "", ""}, "RS", "R3", "RS"},
    };
    for (const Row& row : rows) {
        if (control != row.controls[0] && control != row.controls[1] && control != row.controls[2]) continue;
        switch (make) {
            case PadMake::Xbox: return row.xbox;
            case PadMake::PlayStation: return row.playStation;
            case PadMake::Nintendo: return row.nintendo;
            // Without a make there is no printed label, and the empty result sends DisplayStringOf
            // on to its general names.
            case PadMake::None: break;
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

// Tries the pad's own label, then the fixed names, then splits the control name into words.
// "<NPad>/buttonSouth" gives "B", while "<Gamepad>/buttonSouth" has no make and ends as "Button
// South".
std::string KeyRebindOperation::DisplayStringOf(const std::string& path) {
    const std::optional<platform::InputControlPath> parsed = platform::InputControlPath::Parse(path);
    // Text that does not parse as a path is treated as a bare control name.
    const std::string control = parsed ? parsed->control : path;
    // A row written for one make of pad shows the button as that pad prints it.
    if (std::string label = parsed ? PadLabelOf(control, MakeOf(parsed)) : std::string(); !label.empty()) return label;
    // This lookup keeps the case as written, unlike the pad labels: "leftShift" is found,
    // "leftshift" is not and becomes "Leftshift" below.
    static const std::map<std::string, std::string, std::less<>> names = {
        {"escape", "Esc"},      {"enter", "Enter"},        {"space", "Space"},        {"tab", "Tab"},
        {"backspace", "Backspace"}, {"upArrow", "↑"},      {"downArrow", "↓"},        {"leftArrow", "←"},
        {"rightArrow", "→"},    {"leftShift", "L Shift"},  {"rightShift", "R Shift"}, {"leftCtrl", "L Ctrl"},
        {"rightCtrl", "R Ctrl"}, {"leftAlt", "L Alt"},     {"rightAlt", "R Alt"},     {"leftButton", "Left Click"},
        {"rightButton", "Right Click"}, {"middleButton", "Middle Click"}, {"dpad/up", "Dpad ↑"},
        {"dpad/down", "Dpad ↓"},  {"dpad/left", "Dpad ←"},  {"dpad/right", "Dpad →"}};
    if (auto it = names.find(control); it != names.end()) return it->second;
    if (control.empty()) return {};
    // camelCase to words: "buttonSouth" → "Button South".
    std::string text;
    // A space goes before each capital except at the start, and digits are not split off:
    // "leftStickPress" gives "Left Stick Press" and "numpad1" gives "Numpad1".
    for (std::size_t i = 0; i < control.size(); ++i) {
        const char c = control[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c))) text += ' ';
        text += i == 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    return text;
}

}  // namespace game
