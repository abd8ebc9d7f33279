/*
 * Runs a one-line text entry on top of the shared platform TextInput. Focus, confirm and cancel
 * events turn typing on and off; while it is on, Update drains the queued events into SetText,
 * which cuts, stores, redraws and then reports the text. Refresh draws the text and the
 * placeholder from the stored state, so it runs after a change of either component, of the text or
 * of the editing flag.
 */
#include "UIParts/StreamingSettingPanel/SettingsPage/TitleInputField.h"

#include "Platform/Async/FrameLoop.h"
#include "Platform/Input/TextInput.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Repository/Common/TextRules.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"

namespace game {

namespace {
platform::TextInput& Typing() { return platform::TextInput::Instance(); }
}  // namespace

void TitleInputField::SetTextComponent(platform::Text* text) {
    _textComponent = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
    Refresh();
}

void TitleInputField::SetPlaceholder(platform::Text* placeholder) {
    _placeholder = placeholder ? placeholder->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
    Refresh();
}

void TitleInputField::SetText(std::string text) {
    // The cut comes before the comparison, so typing past a full limit ends as an equal text and
    // reports nothing. A limit of 0 or less means no cut.
    if (_characterLimit > 0) text = TextRules::CutToCodePoints(text, _characterLimit);
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    // Reported last, so a subscriber that reads Text() already gets the new value.
    _onValueChanged.OnNext(_text);
}

void TitleInputField::Insert(std::string_view typed) { SetText(_text + std::string(typed)); }

void TitleInputField::Backspace() {
    if (_text.empty()) return;
    // Step back over one whole character.
    std::size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    // With "aé" (bytes 61 C3 A9) the loop passes A9 and stops at C3, so only "a" is kept.
    SetText(_text.substr(0, end));
}

void TitleInputField::BeginEditing() {
    if (_isEditing || !IsActiveAndEnabled() || !IsInteractable()) return;
    _isEditing = true;
    // Typing from before the focus came here is not this field's.
    Typing().Stop();
    Typing().Start();
    Refresh();
}

void TitleInputField::EndEditing() {
    if (!_isEditing) return;
    ApplyTyping();  // what arrived before the end is kept
    _isEditing = false;
    Typing().Stop();
    Refresh();
}

bool TitleInputField::WasEditingEndedByCancelThisFrame() const {
    return _endedByCancelFrame == platform::FrameLoop::Instance().FrameCount();
}

void TitleInputField::OnPointerClick(platform::PointerEventData&) { BeginEditing(); }

void TitleInputField::OnSubmit(platform::BaseEventData&) {
    if (!_isEditing) {
        BeginEditing();
        return;
    }
    // While the IME is composing, confirm belongs to its text and the field stays in editing.
    if (!Typing().IsComposing()) EndEditing();
}

void TitleInputField::OnCancel(platform::BaseEventData&) {
    if (!_isEditing || Typing().IsComposing()) return;
    EndEditing();
    _endedByCancelFrame = platform::FrameLoop::Instance().FrameCount();
}

void TitleInputField::OnDeselect(platform::BaseEventData& e) {
    Selectable::OnDeselect(e);
    EndEditing();
}

void TitleInputField::Update() {
    Selectable::Update();
    if (!_isEditing) return;
    ApplyTyping();
    // A commit has already redrawn through SetText; this catches a composition that changed
    // without one.
    if (Typing().Composition() != _shownComposition) Refresh();
}

void TitleInputField::OnDisable() {
    // The text input is shared, so a field that goes away in mid-edit has to stop it. EndEditing
    // does nothing when no editing is on.
    EndEditing();
    Selectable::OnDisable();
}

void TitleInputField::OnDestroy() {
    EndEditing();
    Selectable::OnDestroy();
}

void TitleInputField::ApplyTyping() {
    for (const platform::TextInputEvent& event : Typing().TakeEvents()) {
        if (event.type == platform::TextInputEvent::Type::Commit)
            Insert(event.text);
        else
            Backspace();
    }
}

void TitleInputField::Refresh() {
    _shownComposition = _isEditing ? Typing().Composition() : std::string();
    // The player's text is shown as typed, never read as markup; while typing, the IME's text in
    // progress follows it and a bar marks where the next character goes.
    if (platform::Text* text = _textComponent.Get()) {
        text->SetRichText(false);
        text->SetText(_isEditing ? _text + _shownComposition + "|" : _text);
    }
    if (platform::Text* placeholder = _placeholder.Get())
        placeholder->GetGameObject().SetActive(_text.empty() && !_isEditing);
}

}  // namespace game
