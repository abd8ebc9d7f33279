#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"

#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {
void Write(const platform::WeakRef<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}
std::string Read(const platform::WeakRef<platform::Text>& text) { return text ? text->GetText() : std::string(); }
}  // namespace

void MentalBreakPanelView::SetTexts(platform::Text* mainMessage, platform::Text* subMessage, platform::Text* money,
                                    platform::Text* fans) {
    _mainMessage = platform::RefOf(mainMessage);
    _subMessage = platform::RefOf(subMessage);
    _money = platform::RefOf(money);
    _fans = platform::RefOf(fans);
}
void MentalBreakPanelView::SetOkButton(CustomButtonView* button) { _okButton = platform::RefOf(button); }

void MentalBreakPanelView::SetMainMessage(const std::string& text) { Write(_mainMessage, text); }
void MentalBreakPanelView::SetSubMessage(const std::string& text) { Write(_subMessage, text); }
void MentalBreakPanelView::SetMoneyPenaltyText(const std::string& text) { Write(_money, text); }
void MentalBreakPanelView::SetFansPenaltyText(const std::string& text) { Write(_fans, text); }
std::string MentalBreakPanelView::MainMessage() const { return Read(_mainMessage); }
std::string MentalBreakPanelView::MoneyText() const { return Read(_money); }
std::string MentalBreakPanelView::FansText() const { return Read(_fans); }

void MentalBreakPanelView::SelectInitial() {
    if (CustomButtonView* ok = _okButton.Get()) ok->Select();
}

platform::Observable<platform::Unit> MentalBreakPanelView::OnOkButtonClicked() const {
    CustomButtonView* ok = _okButton.Get();
    CustomButton* button = ok ? ok->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Never();
}

std::string MentalBreakPanelView::FormatPenaltyText(const std::string& label, const std::string& before,
                                                    const std::string& deducted, long long deductedAmount) {
    if (deductedAmount <= 0) return label + "：" + before;
    return label + "：<color=#FFFFFF>" + before + "</color>　<color=#FF4444>-" + deducted + "</color>";
}

}  // namespace game
