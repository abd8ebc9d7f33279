/*
 * Fills the confirm dialog from its parameter bag and turns clicks or cancel input into one bool.
 * InitializeAsync reads the bag, builds the cancel stream and then calls Setup for texts, button
 * visibility and navigation. The button to select is remembered until ShowAsync, because
 * initialization normally runs before the dialog is shown. WaitForResultAsync then races the
 * confirm stream against the cancel and close streams. The parts are held by weak references, so
 * most methods check for a missing one and carry on without it.
 */
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"

#include <vector>

#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Reactive/ObservableAsync.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

using platform::RefOf;

using platform::CancellationToken;
using platform::Observable;
using platform::Task;
using platform::Unit;

namespace {

// Drops the text silently when the element was never set or has since been destroyed.
void Write(const platform::WeakRef<platform::Text>& element, const std::string& text) {
    if (platform::Text* t = element.Get()) t->SetText(text);
}

// A bool read as the bag's rules read it: the value when present and a bool, false when present
// as anything else, `missing` when absent.
bool FlagOf(const PanelParameter* bag, const char* key, bool missing) {
    if (!bag || !bag->Has(key)) return missing;
    return bag->Get<bool>(key, false);
}

}  // namespace

void ConfirmPanelView::SetTitleText(platform::Text* text) { _titleText = RefOf(text); }
void ConfirmPanelView::SetMessageText(platform::Text* text) { _messageText = RefOf(text); }
void ConfirmPanelView::SetConfirmButton(CustomButtonView* button) { _confirmButton = RefOf(button); }
void ConfirmPanelView::SetCancelButton(CustomButtonView* button) { _cancelButton = RefOf(button); }
void ConfirmPanelView::SetConfirmButtonTextElement(platform::Text* text) { _confirmButtonText = RefOf(text); }
void ConfirmPanelView::SetCancelButtonTextElement(platform::Text* text) { _cancelButtonText = RefOf(text); }
void ConfirmPanelView::SetIconImage(platform::Image* icon) { _iconImage = RefOf(icon); }

Task<> ConfirmPanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(parameter, ct);
    // A plain pointer is enough, since the by-value parameter keeps the bag alive in the coroutine
    // frame. That is also why the base call above gets a copy and not a move.
    const PanelParameter* bag = parameter.get();
    const std::string title = bag ? bag->Get<std::string>("title", "") : std::string();
    const std::string message = bag ? bag->Get<std::string>("message", "") : std::string();
    std::string confirmText = LocalizationHelper::GetString("StringUITable", "決定");
    std::string cancelText = LocalizationHelper::GetString("StringUITable", "キャンセル");
    if (bag) {
        // The localized caption is passed as the fallback, so a bag that sets only one of the two
        // captions keeps the default for the other.
        confirmText = bag->Get<std::string>("confirmText", confirmText);
        cancelText = bag->Get<std::string>("cancelText", cancelText);
    }
    const bool showCancel = FlagOf(bag, "showCancelButton", true);
    // Follows the cancel button unless the bag says otherwise. With showCancelButton false and no
    // allowCancelInput, cancel input is ignored; adding allowCancelInput true lets it answer false
    // although no button is visible.
    _allowCancelInput = FlagOf(bag, "allowCancelInput", showCancel);
    // Needs _allowCancelInput from the line above, and has to run before WaitForResultAsync takes
    // the stream.
    BuildCancelStream();
    Setup(title, message, confirmText, cancelText, showCancel);
}

void ConfirmPanelView::BuildCancelStream() {
    CustomButtonView* cancel = _cancelButton.Get();
    CustomButton* button = cancel ? cancel->GetCustomButton() : nullptr;
    // Never stands in for a missing button: it emits nothing, so it can be merged or waited on
    // without producing an answer.
    Observable<Unit> clicks = button ? button->OnClickAsObservable() : Observable<Unit>::Never();
    if (_allowCancelInput)
        if (InputProvider* input = InputProvider::Instance()) clicks = clicks.Merge(input->OnCancelAsObservable());
    _cancelStream = clicks;
    _hasCancelStream = true;
}

bool ConfirmPanelView::IsWired() const {
    const auto wiredButton = [](const platform::WeakRef<CustomButtonView>& button) {
        return button && button->GetCustomButton() != nullptr;
    };
    return PanelRect() && Group() && _titleText && _messageText && wiredButton(_confirmButton) &&
           wiredButton(_cancelButton) && _confirmButtonText && _cancelButtonText;
}

Observable<Unit> ConfirmPanelView::OnConfirmButtonClicked() const {
    const CustomButtonView* confirm = _confirmButton.Get();
    const CustomButton* button = confirm ? confirm->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : Observable<Unit>::Never();
}

// Before InitializeAsync has built the stream this never fires, so a wait begun that early could
// not be cancelled by the button or by cancel input.
Observable<Unit> ConfirmPanelView::OnCancelButtonClicked() const {
    return _hasCancelStream ? _cancelStream : Observable<Unit>::Never();
}

void ConfirmPanelView::Setup(const std::string& title, const std::string& message, const std::string& confirmText,
                             const std::string& cancelText, bool showCancel) {
    SetTitle(title);
    SetMessage(message);
    SetConfirmButtonText(confirmText);
    SetCancelButtonText(cancelText);
    // Has to precede SetNavigation, which looks at whether the cancel button is active to choose
    // the links and the first selection.
    SetCancelButtonVisible(showCancel);
    SetNavigation();
}

void ConfirmPanelView::SetTitle(const std::string& text) { Write(_titleText, text); }
void ConfirmPanelView::SetMessage(const std::string& text) { Write(_messageText, text); }
void ConfirmPanelView::SetConfirmButtonText(const std::string& text) { Write(_confirmButtonText, text); }
void ConfirmPanelView::SetCancelButtonText(const std::string& text) { Write(_cancelButtonText, text); }

void ConfirmPanelView::SetCancelButtonVisible(bool visible) {
    if (CustomButtonView* cancel = _cancelButton.Get()) cancel->GetGameObject().SetActive(visible);
}

void ConfirmPanelView::SetIcon(const std::string& imageAddress) {
    platform::Image* icon = _iconImage.Get();
    if (!icon) return;
    icon->SetSprite(imageAddress);
    icon->GetGameObject().SetActive(!imageAddress.empty());
}

void ConfirmPanelView::SetNavigation() {
    CustomButtonView* confirm = _confirmButton.Get();
    if (!confirm) return;
    CustomButtonView* cancel = _cancelButton.Get();
    // With confirm as the only usable button there is nothing to link, and it takes the selection
    // itself.
    if (!cancel || !cancel->GetGameObject().ActiveSelf()) {
        SelectWhenShown(confirm);
        return;
    }
    cancel->SetNavigationTarget(NavigationDirection::Left, confirm->GetCustomButton());
    confirm->SetNavigationTarget(NavigationDirection::Right, cancel->GetCustomButton());
    // With both buttons visible the selection starts on cancel, so a keyboard or pad user has to
    // move left before choosing yes.
    SelectWhenShown(cancel);
}

void ConfirmPanelView::SelectWhenShown(CustomButtonView* button) {
    // While hidden, only the latest request is kept: a second Setup before the show replaces the
    // button chosen by the first.
    if (_shown) {
        _selectOnShow.Reset();
        button->Select();
    } else {
        _selectOnShow = RefOf(button);
    }
}

Task<> ConfirmPanelView::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Set before the base show is awaited, so a Setup call during the fade-in selects its button
    // at once and is not left pending.
    _shown = true;
    if (CustomButtonView* button = _selectOnShow.Get()) {
        _selectOnShow.Reset();
        button->Select();
    }
    co_await BasePanelView::ShowAsync(ct);
}

Task<> ConfirmPanelView::HideAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // From here on a selection request waits for the next ShowAsync, even while the fade-out is
    // still running.
    _shown = false;
    co_await BasePanelView::HideAsync(ct);
}

Task<bool> ConfirmPanelView::WaitForResultAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // The wait ends when the caller cancels or when this view is destroyed, whichever comes first.
    // Without the second token, a dialog removed from outside would leave the caller waiting for a
    // click that can no longer come.
    auto linked = platform::CancellationTokenSource::CreateLinked(ct, GetCancellationTokenOnDestroy());
    const Observable<Unit> confirm = OnConfirmButtonClicked();
    // Closing the panel counts as a no, the same as the cancel button.
    const Observable<Unit> cancel = OnCancelButtonClicked().Merge(OnCloseButtonClicked());
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    std::vector<platform::TaskFactory> waits;
    // The position in this list is the answer: index 0 is confirm and index 1 is cancel.
    // Reordering the two entries would invert the result computed from winner below.
    waits.emplace_back([confirm](CancellationToken token) -> Task<> { co_await platform::FirstAsync(confirm, token); });
    waits.emplace_back([cancel](CancellationToken token) -> Task<> { co_await platform::FirstAsync(cancel, token); });
    Task<std::size_t> race = platform::WhenAny(std::move(waits), linked.Token());
    const std::size_t winner = co_await std::move(race);
    const bool confirmed = winner == 0;
    // Reached only when the race has produced a winner, so each sound belongs to a real answer.
    platform::AudioManager::Instance().PlaySe(confirmed ? DecideSound : CancelSound);
    co_return confirmed;
}

}  // namespace game
