/*
 * Fills and reads back the texts of the mental-break panel and exposes its OK button as a stream
 * of clicks. InitializeAsync blanks the texts and enables the button, so a caller's texts must be
 * set after it has finished. The widgets are held by weak references, and a widget that is absent
 * is passed over by setters and getters alike.
 */
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"

#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {
void Write(const platform::WeakRef<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}
// An empty result means either a blank label or one that is gone; callers cannot tell the two
// apart.
std::string Read(const platform::WeakRef<platform::Text>& text) { return text ? text->GetText() : std::string(); }
}  // namespace

void MentalBreakPanelView::SetTexts(platform::Text* mainMessage, platform::Text* subMessage, platform::Text* money,
                                    platform::Text* fans) {
    _mainMessageText = platform::RefOf(mainMessage);
    _subMessageText = platform::RefOf(subMessage);
    _moneyPenaltyText = platform::RefOf(money);
    _fansPenaltyText = platform::RefOf(fans);
}
void MentalBreakPanelView::SetOkButton(CustomButtonView* button) { _okButton = platform::RefOf(button); }

// A token cancelled beforehand throws before anything is touched. The base class takes the
// parameter and finishes first, and only then are the fields reset.
platform::Task<> MentalBreakPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    // A panel shown again must not show the figures of the break before.
    SetMainMessage({});
    SetSubMessage({});
    SetPenaltyInfo({}, {});
    // The button outlives a single showing, so a disabled state left from the last one has to be
    // undone here.
    SetOkButtonInteractable(true);
}

void MentalBreakPanelView::SetMainMessage(const std::string& text) { Write(_mainMessageText, text); }
void MentalBreakPanelView::SetSubMessage(const std::string& text) { Write(_subMessageText, text); }
void MentalBreakPanelView::SetPenaltyInfo(const std::string& moneyText, const std::string& fansText) {
    Write(_moneyPenaltyText, moneyText);
    Write(_fansPenaltyText, fansText);
}
void MentalBreakPanelView::SetOkButtonInteractable(bool interactable) {
    if (CustomButtonView* ok = _okButton.Get()) ok->SetInteractable(interactable);
}
std::string MentalBreakPanelView::MainMessage() const { return Read(_mainMessageText); }
std::string MentalBreakPanelView::SubMessage() const { return Read(_subMessageText); }
std::string MentalBreakPanelView::MoneyText() const { return Read(_moneyPenaltyText); }
std::string MentalBreakPanelView::FansText() const { return Read(_fansPenaltyText); }

// Does nothing when no button is set, so the selection then stays where it was.
void MentalBreakPanelView::SelectInitial() {
    if (CustomButtonView* ok = _okButton.Get()) ok->Select();
}

// The button is looked up at the time of the call, so SetOkButton must come first. Without a
// button the result is a stream that neither emits nor completes: subscribing to it is valid but
// brings no click, even if a button is set later.
platform::Observable<platform::Unit> MentalBreakPanelView::OnOkButtonClicked() const {
    CustomButtonView* ok = _okButton.Get();
    CustomButton* button = ok ? ok->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Never();
}

}  // namespace game
