#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game::platform {

// One piece of typing for the text field that has focus.
struct TextInputEvent {
    enum class Type {
        Commit,     // final text, to be added at the caret
        Backspace,  // erase the character before the caret (key repeats included)
    };
    Type type = Type::Commit;
    std::string text;  // Commit: UTF-8
};

// Text entry: a field that takes typing turns it on while it has focus; the window backend starts
// and stops the system's text input (and its on-screen keyboard or IME) to match, and queues what
// is typed. Text still being composed by an IME is only shown, never committed: it reaches the
// queue once the IME gives it as final.
class TextInput {
public:
    static TextInput& Instance();

    // The game's wish. Starting again, or stopping while stopped, changes nothing.
    void Start();
    void Stop();
    bool IsActive() const { return _active; }
    // Counts the changes of the wish, so a backend can tell whether to apply it again.
    std::uint64_t Revision() const { return _revision; }

    // Backend side; ignored while text entry is off.
    void QueueCommit(std::string text);
    void QueueBackspace();
    // The IME's text in progress (empty when there is none); replaced by each update.
    void SetComposition(std::string text);

    // Reader side: everything queued since the last take, in order.
    std::vector<TextInputEvent> TakeEvents();
    const std::string& Composition() const { return _composition; }
    bool IsComposing() const { return !_composition.empty(); }

    // Off, nothing queued, revision 0 (tests, return to a clean state).
    void Reset();

private:
    std::vector<TextInputEvent> _queue;
    std::string _composition;
    std::uint64_t _revision = 0;
    bool _active = false;
};

}  // namespace game::platform
