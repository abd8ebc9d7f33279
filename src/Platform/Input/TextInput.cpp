/*
 * Holds the on/off wish for text entry and a queue of typing that the backend fills and the
 * focused field empties with TakeEvents.
 */
#include "Platform/Input/TextInput.h"

#include <utility>

namespace game::platform {

TextInput& TextInput::Instance() {
    static TextInput instance;
    return instance;
}

// Start and Stop count only real changes, so the revision is odd exactly while text entry is on.
void TextInput::Start() {
    if (_active) return;
    _active = true;
    ++_revision;
}

void TextInput::Stop() {
    if (!_active) return;
    _active = false;
    ++_revision;
    // What was typed for the old focus must not reach the next one.
    _queue.clear();
    _composition.clear();
}

void TextInput::QueueCommit(std::string text) {
    if (!_active || text.empty()) return;
    // Final text replaces whatever the IME was composing.
    _composition.clear();
    _queue.push_back(TextInputEvent{TextInputEvent::Type::Commit, std::move(text)});
}

void TextInput::QueueBackspace() {
    if (!_active) return;
    _queue.push_back(TextInputEvent{TextInputEvent::Type::Backspace, {}});
}

void TextInput::SetComposition(std::string text) {
    if (!_active) return;
    _composition = std::move(text);
}

// Moves the queue out and leaves it empty, so each event is read once.
std::vector<TextInputEvent> TextInput::TakeEvents() { return std::exchange(_queue, {}); }

void TextInput::Reset() {
    _queue.clear();
    _composition.clear();
    _revision = 0;
    _active = false;
}

}  // namespace game::platform
