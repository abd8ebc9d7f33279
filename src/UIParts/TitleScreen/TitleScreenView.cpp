/*
 * Runs the title screen's input: it turns button presses into filtered click streams, links the
 * buttons for directional navigation and decides which one gets the focus. The template's setters
 * come first, then InitializeAsync binds labels and subscriptions, and
 * SetContinueButtonInteractable builds the links. Selection events feed the last-button reference,
 * which both the return links and the default selection read. The parts are held by weak
 * references, so each use checks that its part still exists. The blocked flag ties the intro to
 * the clicks: it is raised while the intro plays and tested as each click arrives.
 */
#include "UIParts/TitleScreen/TitleScreenView.h"


#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Finally.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "UI/Animation/TitleScreenIntroAnimation.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/TitleScreen/LanguageSelect/LanguageSelect.h"

namespace game {

using platform::Observable;
using platform::Unit;

TitleScreenView::~TitleScreenView() = default;

void TitleScreenView::SetNewGameButton(CustomButtonView* b) { _newGameButton = b ? b->Ref<CustomButtonView>() : nullptr; }
void TitleScreenView::SetContinueButton(CustomButtonView* b) { _continueButton = b ? b->Ref<CustomButtonView>() : nullptr; }
void TitleScreenView::SetSettingsButton(CustomButtonView* b) { _settingsButton = b ? b->Ref<CustomButtonView>() : nullptr; }
void TitleScreenView::SetStaffButton(CustomButtonView* b) { _staffButton = b ? b->Ref<CustomButtonView>() : nullptr; }
void TitleScreenView::SetLanguageSelect(LanguageSelect* s) { _languageSelect = s ? s->Ref<LanguageSelect>() : nullptr; }
void TitleScreenView::SetIntroAnimation(TitleScreenIntroAnimation* intro) {
    _introAnimation = intro ? intro->Ref<TitleScreenIntroAnimation>() : nullptr;
}

// The block is tested at each click, not when the stream is made, so a subscriber may subscribe
// before or during the intro. The filter holds the view weakly, so a stream that outlives the view
// lets no click through. A missing button gives an empty stream, so callers need no null check.
Observable<Unit> TitleScreenView::ClicksOf(const platform::WeakRef<CustomButtonView>& view) const {
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    if (!button) return Observable<Unit>::Empty();
    const platform::WeakRef<TitleScreenView> self = const_cast<TitleScreenView*>(this)->Ref<TitleScreenView>();
    return button->OnClickAsObservable().Where([self](const Unit&) { return self && !self->IsInputBlocked(); });
}

Observable<Unit> TitleScreenView::OnNewGameButtonClicked() const { return ClicksOf(_newGameButton); }
Observable<Unit> TitleScreenView::OnContinueButtonClicked() const { return ClicksOf(_continueButton); }
Observable<Unit> TitleScreenView::OnSettingsButtonClicked() const { return ClicksOf(_settingsButton); }
Observable<Unit> TitleScreenView::OnStaffButtonClicked() const { return ClicksOf(_staffButton); }

platform::Task<> TitleScreenView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    // This comes before the bound check so that a repeated initialisation still brings the labels
    // up to date.
    RefreshTexts();
    // A second pass through the code below would subscribe again, and each selection or language
    // change would then be handled twice.
    if (_isBound) co_return;
    _isBound = true;
    // The language selector's button is not in this list, so selecting it never changes the last
    // button and the way back to the column is kept.
    for (const auto* view : {&_newGameButton, &_continueButton, &_settingsButton, &_staffButton}) {
        CustomButton* button = *view ? (*view)->GetCustomButton() : nullptr;
        if (!button) continue;
        const platform::WeakRef<CustomButton> ref = button->Ref<CustomButton>();
        button->OnSelectAsObservable().Subscribe([this, ref] { OnButtonSelected(ref.Get()); }).AddTo(_disposables);
    }
    // Without a panel manager this subscription is skipped and the rest of the set-up goes on.
    if (PanelManager* panels = PanelManager::ExistingInstance()) {
        panels->OnFocusReturned()
            .Subscribe([this](const std::string&) {
                // Focus returns count only while a default selection is waiting.
                // SelectDefaultButton checks the focus again, so if another panel still holds it
                // the request simply stays pending.
                if (_isDefaultSelectionPending) SelectDefaultButton();
            })
            .AddTo(_disposables);
    }
    // The labels follow the language chosen on this very screen.
    LocalizationHelper::OnLocaleChangedAsObservable()
        .Subscribe([this](const platform::Locale&) { RefreshTexts(); })
        .AddTo(_disposables);
}

void TitleScreenView::Dispose() {
    BasePanelView::Dispose();
    // Ends the selection, focus and language subscriptions, whose handlers use this view through a
    // raw pointer.
    _disposables.Dispose();
}

void TitleScreenView::RefreshTexts() {
    const std::pair<const platform::WeakRef<CustomButtonView>*, const char*> labels[] = {
        {&_newGameButton, NewGameTextKey},
        {&_continueButton, ContinueTextKey},
        {&_settingsButton, SettingsTextKey},
        {&_staffButton, StaffTextKey},
    };
    for (const auto& [view, key] : labels)
        if (CustomButtonView* button = view->Get()) button->SetText(LocalizationHelper::GetString(TextTable, key));
}

void TitleScreenView::SetContinueButtonInteractable(bool interactable) {
    CustomButtonView* button = _continueButton.Get();
    if (!button) return;
    // This must come before SetupNavigation, which reads the button's interactable state back to
    // choose the links. No other method calls SetupNavigation, so this call is needed even when
    // Continue stays enabled.
    button->SetInteractable(interactable);
    SetupNavigation();
}

// Works on all buttons or none: if one of the four or the selector is missing, the existing links
// stay as they are. Only the selector's own button may be absent, and Left from the column then
// has no target.
void TitleScreenView::SetupNavigation() {
    CustomButtonView* newGame = _newGameButton.Get();
    CustomButtonView* cont = _continueButton.Get();
    CustomButtonView* settings = _settingsButton.Get();
    CustomButtonView* staff = _staffButton.Get();
    LanguageSelect* select = _languageSelect.Get();
    if (!newGame || !cont || !settings || !staff || !select) return;
    CustomButtonView* open = select->CustomButtonView();
    CustomButton* n = newGame->GetCustomButton();
    CustomButton* c = cont->GetCustomButton();
    CustomButton* s = settings->GetCustomButton();
    CustomButton* st = staff->GetCustomButton();
    CustomButton* o = open ? open->GetCustomButton() : nullptr;
    if (!n || !c || !s || !st) return;

    // A Continue without a save drops out of the ring New Game, Continue, Settings.
    const bool continueOn = c->Interactable();
    // With a save, Down from New Game and Up from Settings both reach Continue. Without one, Down
    // from New Game reaches Settings and Up from Settings reaches New Game.
    CustomButton* down = continueOn ? c : s;
    CustomButton* up = continueOn ? c : n;
    using enum NavigationDirection;
    newGame->SetNavigationTarget(Up, s);
    newGame->SetNavigationTarget(Down, down);
    newGame->SetNavigationTarget(Left, o);
    newGame->SetNavigationTarget(Right, st);
    cont->SetNavigationTarget(Up, n);
    cont->SetNavigationTarget(Down, s);
    cont->SetNavigationTarget(Left, o);
    cont->SetNavigationTarget(Right, st);
    settings->SetNavigationTarget(Up, up);
    settings->SetNavigationTarget(Down, n);
    settings->SetNavigationTarget(Left, o);
    settings->SetNavigationTarget(Right, st);
    // New Game is the starting target for the way back from Staff and the selector;
    // UpdateReturnLinks then replaces it if a column button has already been selected.
    staff->SetNavigationTarget(Left, n);
    if (open) open->SetNavigationTarget(Right, n);
    UpdateReturnLinks();
}

void TitleScreenView::OnButtonSelected(CustomButton* button) {
    if (!button) return;
    _lastSelectButton = button->Ref<CustomButton>();
    UpdateReturnLinks();
}

// Called after a selection and after the links are rebuilt, since the rebuild points the return
// links at New Game again.
void TitleScreenView::UpdateReturnLinks() {
    CustomButton* last = _lastSelectButton.Get();
    CustomButtonView* staff = _staffButton.Get();
    if (!last || !staff) return;
    // Leaving Staff or the language selector sideways returns to the column button used last.
    if (&last->GetGameObject() == &staff->GetGameObject()) return;
    staff->SetNavigationTarget(NavigationDirection::Left, last);
    if (LanguageSelect* select = _languageSelect.Get())
        if (CustomButtonView* open = select->CustomButtonView()) open->SetNavigationTarget(NavigationDirection::Right, last);
}

void TitleScreenView::SelectDefaultButton() {
    // A dialog over the title (a failed load's notice) keeps the focus until it closes, whatever
    // ends beneath it; the title takes the focus back then.
    if (PanelManager* panels = PanelManager::ExistingInstance();
        panels && panels->IsFocusHeldAbove(PanelNames::Title)) {
        _isDefaultSelectionPending = true;
        return;
    }
    // Cleared before selecting, so that a later focus return does not move the selection again.
    _isDefaultSelectionPending = false;
    // The last button may be Staff. Once one is known, New Game is not tried, even when there is
    // no event system to take the selection.
    if (CustomButton* last = _lastSelectButton.Get()) {
        if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&last->GetGameObject());
        return;
    }
    if (CustomButtonView* newGame = _newGameButton.Get()) newGame->Select();
}

void TitleScreenView::SetInputBlocked(bool blocked) {
    // The flag is set even without a canvas group, because the click streams test it on their own.
    _isInputBlocked = blocked;
    if (platform::CanvasGroup* group = Group()) {
        group->SetInteractable(!blocked);
        group->SetBlocksRaycasts(!blocked);
    }
}

void TitleScreenView::SetupIntroAnimation() {
    if (TitleScreenIntroAnimation* intro = _introAnimation.Get()) intro->SetupInitialState();
}

platform::Task<> TitleScreenView::PlayIntroAnimationAsync(platform::CancellationToken token) {
    // Taken before the first wait: the view may be destroyed while the intro plays, and the steps
    // after it must be able to tell.
    const platform::WeakRef<TitleScreenView> self = Ref<TitleScreenView>();
    // The panel going away ends the intro as a cancellation would.
    platform::CancellationTokenSource lifetime =
        platform::CancellationTokenSource::CreateLinked(token, GetCancellationTokenOnDestroy());
    SetInputBlocked(true);
    // The unblocking step runs however the intro ends, so an error or a cancellation cannot leave
    // the screen blocked. With no intro set, input is blocked and released again without a wait in
    // between.
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            if (TitleScreenIntroAnimation* intro = _introAnimation.Get()) co_await intro->PlayAsync(lifetime.Token());
        },
        [&] { if (TitleScreenView* view = self.Get()) view->SetInputBlocked(false); });
    // Only the caller's token is tested here; the destruction of the view shows in the weak
    // reference instead.
    if (!token.IsCancellationRequested())
        if (TitleScreenView* view = self.Get()) view->SelectDefaultButton();
}

}  // namespace game
