#pragma once

#include <cstdint>
#include <string>

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Selectable.h"

namespace game::platform {
class Text;
}

namespace game {

// A single-line text entry: it holds at most `CharacterLimit` characters (UTF-16 units, never
// cutting one in two), shows its text or a placeholder, and reports every change of its text.
// A click, or a confirm while it is selected, starts typing; confirm, Cancel or leaving it ends
// typing and keeps the text, so a player with only a pad or a touch screen can step over it with
// the title it already holds.
class TitleInputField : public platform::Selectable,
                        public platform::IPointerClickHandler,
                        public platform::ISubmitHandler,
                        public platform::ICancelHandler {
public:
    void SetTextComponent(platform::Text* text);
    void SetPlaceholder(platform::Text* placeholder);
    void SetCharacterLimit(int limit) { _characterLimit = limit; }

    const std::string& Text() const { return _text; }
    // Cut to the limit; a change is reported, an equal text is not.
    void SetText(std::string text);
    // What the player types or pastes, added at the end and cut to the limit.
    void Insert(std::string_view typed);
    void Backspace();

    // Typing: the system's text entry is on while the field is being edited.
    void BeginEditing();
    void EndEditing();
    bool IsEditing() const { return _isEditing; }
    // Cancel ended the typing in this frame: that press belongs to the field, not to the panel.
    bool WasEditingEndedByCancelThisFrame() const;

    void OnPointerClick(platform::PointerEventData& e) override;
    void OnSubmit(platform::BaseEventData& e) override;
    void OnCancel(platform::BaseEventData& e) override;
    void OnDeselect(platform::BaseEventData& e) override;

    platform::Observable<std::string> OnValueChanged() const { return _onValueChanged.AsObservable(); }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyTyping();
    void Refresh();

    platform::WeakRef<platform::Text> _textComponent;
    platform::WeakRef<platform::Text> _placeholder;
    int _characterLimit = 0;
    std::string _text;
    std::string _shownComposition;
    bool _isEditing = false;
    std::uint64_t _endedByCancelFrame = ~std::uint64_t{0};
    platform::Subject<std::string> _onValueChanged;
};

}  // namespace game
