#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Platform/Reactive/Subscription.h"

namespace game {

// Waits for the player's next key or button on one device family and answers its control path
// ("<Keyboard>/k", "<Gamepad>/buttonNorth"). Escape on the keyboard cancels. After the first
// press it waits a moment, so a press that lands in the same instant does not slip through.
class KeyRebindOperation {
public:
    static constexpr const char* CancelPath = "<Keyboard>/escape";
    static constexpr double SettleSeconds = 0.1;

    using Completed = std::function<void(const std::string& path)>;
    using Canceled = std::function<void()>;
    // Whether a pressed control may be the answer; one it refuses leaves the wait going on.
    using Accepts = std::function<bool(const std::string& path)>;

    KeyRebindOperation(std::string deviceFamily, Completed onComplete, Canceled onCancel, Accepts accepts = {});
    ~KeyRebindOperation();
    KeyRebindOperation(const KeyRebindOperation&) = delete;
    KeyRebindOperation& operator=(const KeyRebindOperation&) = delete;

    void Start();
    // Ends the wait through its cancel path; nothing once it has ended.
    void Cancel();
    bool IsRunning() const { return _running; }

    // What a row shows for a binding's path(s): "k" → "K", "space" → "Space"; a pad's button as the
    // pad prints it ("A", "×", "ZL"), on a row of one make that make's, else the pad in hand's
    // (`padLayout`, "XInputController"; none reads as the Xbox pad), in the player's language.
    static std::string DisplayStringOf(const std::string& paths, const std::string& padLayout = {});
    // The string-table key of the make of pad a row's path is written for ("Xbox"); empty for
    // rows every pad shares and for the keyboard.
    static std::string PadNameKeyOf(const std::string& path);

private:
    void Poll(double deltaSeconds);
    void Finish(bool completed);

    std::string _deviceFamily;
    Completed _onComplete;
    Canceled _onCancel;
    Accepts _accepts;
    platform::Subscription _frames;
    std::string _candidate;
    double _waited = 0;
    std::uint64_t _startUpdate = 0;
    bool _running = false;
};

}  // namespace game
