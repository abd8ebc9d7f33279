#include "UIParts/StreamingSettingPanel/SettingsPage/TitleInputField.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"

namespace game {

void TitleInputField::SetTextComponent(platform::Text* text) {
    _textComponent = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
    Refresh();
}

void TitleInputField::SetPlaceholder(platform::Text* placeholder) {
    _placeholder = placeholder ? placeholder->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
    Refresh();
}

void TitleInputField::SetText(std::string text) {
    if (_characterLimit > 0) text = StreamingSettingModel::CutToUtf16Units(text, _characterLimit);
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    _onValueChanged.OnNext(_text);
}

void TitleInputField::Insert(std::string_view typed) { SetText(_text + std::string(typed)); }

void TitleInputField::Backspace() {
    if (_text.empty()) return;
    // Step back over one whole character.
    std::size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    SetText(_text.substr(0, end));
}

void TitleInputField::Refresh() {
    // The player's text is shown as typed, never read as markup.
    if (platform::Text* text = _textComponent.Get()) {
        text->SetRichText(false);
        text->SetText(_text);
    }
    if (platform::Text* placeholder = _placeholder.Get()) placeholder->GetGameObject().SetActive(_text.empty());
}

}  // namespace game
