#pragma once

#include <string>

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Text;
}

namespace game {

// A single-line text entry: it holds at most `CharacterLimit` characters (UTF-16 units, never
// cutting one in two), shows its text or a placeholder, and reports every change of its text.
class TitleInputField : public platform::Component {
public:
    void SetTextComponent(platform::Text* text);
    void SetPlaceholder(platform::Text* placeholder);
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    int CharacterLimit() const { return _characterLimit; }

    const std::string& Text() const { return _text; }
    // Cut to the limit; a change is reported, an equal text is not.
    void SetText(std::string text);
    // What the player types or pastes, added at the end and cut to the limit.
    void Insert(std::string_view typed);
    void Backspace();

    platform::Observable<std::string> OnValueChanged() const { return _onValueChanged.AsObservable(); }
    void RemoveAllListeners() { _onValueChanged.OnCompleted(); }

private:
    void Refresh();

    platform::WeakRef<platform::Text> _textComponent;
    platform::WeakRef<platform::Text> _placeholder;
    int _characterLimit = 0;
    std::string _text;
    platform::Subject<std::string> _onValueChanged;
};

}  // namespace game
