/*
 * Shows one binding as a label and a key text, and turns a click on the row back into that binding
 * for subscribers. SetParts wires up the row; after that, SetBindingInfo and SetRebindingState
 * change the kept state and ShowDisplay repaints from it. The parts are weak references, so each
 * use checks that its part still exists.
 */
#include "UIParts/SettingPanel/KeyConfig/KeyConfigItemView.h"

#include "Localization/LocalizationHelper.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyRebindOperation.h"

namespace game {

using platform::RefOf;
using platform::Unit;

void KeyConfigItemView::SetParts(platform::Text* actionNameText, platform::Text* bindingText,
                                 platform::Image* bindingBackground, CustomButtonView* rebindButton) {
    _actionNameText = RefOf(actionNameText);
    _bindingText = RefOf(bindingText);
    _bindingBackground = RefOf(bindingBackground);
    _rebindButton = RefOf(rebindButton);
    // Drops the subscription of an earlier call, so a second set-up cannot report one click twice.
    _disposables.Clear();
    if (CustomButton* button = rebindButton ? rebindButton->GetCustomButton() : nullptr)
        button->OnClickAsObservable()
            .Subscribe([this](const Unit&) {
                // Silent until a binding is set, and while this row already waits for its key.
                if (_bindingInfo && !_isRebinding) _onItemClicked.OnNext(*_bindingInfo);
            })
            .AddTo(_disposables);
    ShowDisplay();
}

std::string KeyConfigItemView::RowName(const KeyBindingInfo& info) {
    // Rows of one action for several makes of pad each name their pad.
    std::string text = LocalizationHelper::UiText(info.ActionDisplayName);
    if (const std::string pad = KeyRebindOperation::PadNameKeyOf(info.OriginalPath); !pad.empty())
        text = LocalizationHelper::GetString("StringUITable", PadRowKey, {{"{0}", text}, {"{1}", LocalizationHelper::UiText(pad)}});
    return text;
}

void KeyConfigItemView::SetBindingInfo(const KeyBindingInfo& info) {
    _bindingInfo = info;
    ShowDisplay();
}

void KeyConfigItemView::UpdateBindingText(const std::string& text) {
    if (platform::Text* binding = _bindingText.Get()) binding->SetText(text.empty() ? "---" : text);
}

void KeyConfigItemView::SetRebindingState(bool rebinding) {
    _isRebinding = rebinding;
    // Ending the wait repaints from the kept binding, so the key that "..." replaced comes back
    // after a cancel.
    if (!rebinding) {
        ShowDisplay();
        return;
    }
    if (platform::Image* background = _bindingBackground.Get()) background->SetColor(RebindingBackgroundColor);
    if (platform::Text* binding = _bindingText.Get()) binding->SetText("...");
}

void KeyConfigItemView::ShowDisplay() {
    if (platform::Image* background = _bindingBackground.Get())
        background->SetColor(_isRebinding ? RebindingBackgroundColor : NormalBackgroundColor);
    // With no binding yet, only the background is painted and both texts stay as they are.
    if (!_bindingInfo) return;
    if (platform::Text* name = _actionNameText.Get()) name->SetText(RowName(*_bindingInfo));
    UpdateBindingText(_bindingInfo->DisplayString);
}

// The click handler captures this, so its subscription must not outlive the row.
void KeyConfigItemView::OnDestroy() {
    _disposables.Dispose();
    _onItemClicked.Dispose();
}

}  // namespace game
