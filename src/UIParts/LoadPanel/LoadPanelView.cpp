/*
 * Shows one page of save slots, with an optional automatic slot above, and turns button presses
 * into slot numbers. The presenter hands over the full list of summaries, and the view maps each
 * button to a slot through the current page. That page number is shared by filling, clicking and
 * reselecting, so it must match what is on screen. Buttons and texts are held as weak references
 * and checked before use. Navigation depends on which buttons are active and interactable, so it
 * has to be rebuilt after each page change and once the panel is shown.
 */
#include "UIParts/LoadPanel/LoadPanelView.h"

#include "GameInputs/InputProvider.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"

namespace game {

using platform::RefOf;

using platform::CancellationToken;
using platform::Observable;
using platform::Task;
using platform::Unit;

namespace {

// A missing view or button gives a stream that never fires, so callers can subscribe or merge
// without a check.
Observable<Unit> ClicksOf(const CustomButtonView* view) {
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : Observable<Unit>::Never();
}

SaveDataButtonView* FaceOf(CustomButtonView* button) {
    return button ? button->GetGameObject().GetComponent<SaveDataButtonView>() : nullptr;
}

void ClearNavigation(CustomButtonView* button) {
    if (!button) return;
    for (NavigationDirection d : {NavigationDirection::Up, NavigationDirection::Down, NavigationDirection::Left,
                                  NavigationDirection::Right})
        button->SetNavigationTarget(d, nullptr);
}

}  // namespace

LoadPanelView::LoadPanelView() = default;

void LoadPanelView::SetTitleText(platform::Text* text) { _titleText = RefOf(text); }
void LoadPanelView::SetPageText(platform::Text* text) { _pageText = RefOf(text); }
void LoadPanelView::SetAutoSaveButton(CustomButtonView* button) { _autoSaveButton = RefOf(button); }
// The order of these calls sets the button index, and with it the slot each button stands for on a
// page.
void LoadPanelView::AddSlotButton(CustomButtonView* button) { _slotButtons.push_back(RefOf(button)); }
void LoadPanelView::SetPrevButton(CustomButtonView* button) { _prevButton = RefOf(button); }
void LoadPanelView::SetNextButton(CustomButtonView* button) { _nextButton = RefOf(button); }

// Null for an index outside the list and for a button that has since been destroyed; callers check
// for both at once.
CustomButtonView* LoadPanelView::SlotButton(std::int32_t index) const {
    if (index < 0 || index >= GetSlotButtonCount()) return nullptr;
    return _slotButtons[static_cast<std::size_t>(index)].Get();
}

Task<> LoadPanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(parameter, ct);
    _autoSaveButtonView = RefOf(FaceOf(_autoSaveButton.Get()));
    // Cleared so that a repeated initialization does not add the faces twice. Destroyed buttons
    // are skipped, so positions here can differ from the button indices.
    _slotButtonViews.clear();
    for (const auto& button : _slotButtons)
        if (button) _slotButtonViews.push_back(RefOf(FaceOf(button.Get())));
}

Task<> LoadPanelView::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // The view may be destroyed while the base show runs, so a weak reference is taken beforehand
    // and tested afterwards.
    auto self = Ref<LoadPanelView>();
    co_await BasePanelView::ShowAsync(ct);
    // Only now are the buttons in the scene and taking input: the navigation between them
    // is built again and the first usable one selected.
    if (self) SetNavigation();
}

void LoadPanelView::OnDestroy() {
    BasePanelView::OnDestroy();
    _onAutoSaveSelected.Dispose();
    _onSlotSelected.Dispose();
}

void LoadPanelView::SetTitle(const std::string& text) {
    if (platform::Text* title = _titleText.Get()) title->SetText(text);
}

void LoadPanelView::UpdateSlotButton(std::int32_t buttonIndex, std::int32_t slotNumber,
                                     const std::optional<SaveDisplay>& saveDisplay) {
    CustomButtonView* button = SlotButton(buttonIndex);
    if (!button) return;
    if (SaveDataButtonView* face = FaceOf(button)) face->SetFromSaveDisplay(slotNumber, saveDisplay);
    // An empty slot can be pressed only when the view allows it through _emptySlotsChoosable.
    button->SetInteractable(saveDisplay.has_value() || _emptySlotsChoosable);
    // The button may have been hidden by an earlier page that had fewer slots.
    button->GetGameObject().SetActive(true);
}

// The automatic slot is marked by -1 and cannot be pressed while empty, whatever the setting for
// the manual slots.
void LoadPanelView::UpdateAutoSaveButton(const std::optional<SaveDisplay>& saveDisplay) {
    CustomButtonView* button = _autoSaveButton.Get();
    if (!button) return;
    if (SaveDataButtonView* face = FaceOf(button)) face->SetFromSaveDisplay(-1, saveDisplay);
    button->SetInteractable(saveDisplay.has_value());
    button->GetGameObject().SetActive(true);
}

void LoadPanelView::HideSlotButton(std::int32_t buttonIndex) {
    if (CustomButtonView* button = SlotButton(buttonIndex)) button->GetGameObject().SetActive(false);
}

void LoadPanelView::SetPaginationButtons(bool canGoPrev, bool canGoNext) {
    if (CustomButtonView* prev = _prevButton.Get()) prev->SetInteractable(canGoPrev);
    if (CustomButtonView* next = _nextButton.Get()) next->SetInteractable(canGoNext);
}

// Turns a position on the page into a slot number counted from 1. With five slots per page, button
// 3 on page 2 gives 3 + 2 * 5 + 1 = 14.
void LoadPanelView::SelectSlotByButtonIndex(std::int32_t buttonIndex) {
    _onSlotSelected.OnNext(buttonIndex + _currentPage * SlotsPerPage + 1);
}

// Only the button index is captured; the page is read when the click arrives. One set of
// subscriptions therefore serves all pages and must not be repeated on a page turn.
void LoadPanelView::SetupSlotButtonEvents(platform::CompositeDisposable& group) {
    if (CustomButtonView* automatic = _autoSaveButton.Get())
        ClicksOf(automatic).Subscribe([this](const Unit&) { _onAutoSaveSelected.OnNext(Unit{}); }).AddTo(group);
    for (std::int32_t i = 0; i < GetSlotButtonCount(); ++i) {
        CustomButtonView* button = SlotButton(i);
        if (!button) continue;
        ClicksOf(button).Subscribe([this, i](const Unit&) { SelectSlotByButtonIndex(i); }).AddTo(group);
    }
}

// Joins the arrow's clicks with the left shoulder button. The shoulder press does not go through
// the arrow, so its interactable state is tested at each press, which keeps it from paging past
// the first page.
Observable<Unit> LoadPanelView::OnPrevPageClicked() const {
    Observable<Unit> clicks = ClicksOf(_prevButton.Get());
    if (InputProvider* input = InputProvider::Instance())
        clicks = clicks.Merge(input->OnLeftShoulderObservable().Where([this](const Unit&) { return PrevButtonInteractable(); }));
    return clicks;
}

Observable<Unit> LoadPanelView::OnNextPageClicked() const {
    Observable<Unit> clicks = ClicksOf(_nextButton.Get());
    if (InputProvider* input = InputProvider::Instance())
        clicks = clicks.Merge(input->OnRightShoulderObservable().Where([this](const Unit&) { return NextButtonInteractable(); }));
    return clicks;
}

bool LoadPanelView::PrevButtonInteractable() const {
    const CustomButtonView* prev = _prevButton.Get();
    return prev && prev->GetCustomButton() && prev->GetCustomButton()->IsInteractable();
}

bool LoadPanelView::NextButtonInteractable() const {
    const CustomButtonView* next = _nextButton.Get();
    return next && next->GetCustomButton() && next->GetCustomButton()->IsInteractable();
}

// Stricter than being interactable: the button must also be active in the scene, which is not yet
// so before the panel is shown.
bool LoadPanelView::Usable(const CustomButtonView* button) {
    return button && button->GetGameObject().ActiveInHierarchy() && button->GetCustomButton() &&
           button->GetCustomButton()->IsInteractable();
}

void LoadPanelView::SelectSlotButtonByIndex(std::int32_t slotNumber) {
    // The reverse of SelectSlotByButtonIndex: with five slots per page, slot 14 on page 2 gives 14
    // - 11 = 3. A slot from another page falls outside the range, finds no button and leaves the
    // selection unchanged.
    CustomButtonView* button = SlotButton(slotNumber - (_currentPage * SlotsPerPage + 1));
    if (Usable(button)) button->Select();
}

void LoadPanelView::SelectAutoButton() {
    if (CustomButtonView* automatic = _autoSaveButton.Get()) automatic->Select();
}

// Drops the current selection first, so none remains on a button that can no longer be used.
// Manual slots come before the automatic one, which is chosen only when no slot button is
// interactable.
void LoadPanelView::SelectFirstActiveSlotButton() {
    if (platform::EventSystem* events = platform::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
    for (std::int32_t i = 0; i < GetSlotButtonCount(); ++i) {
        CustomButtonView* button = SlotButton(i);
        if (button && button->GetCustomButton() && button->GetCustomButton()->IsInteractable()) {
            button->Select();
            return;
        }
    }
    CustomButtonView* automatic = _autoSaveButton.Get();
    if (automatic && automatic->GetCustomButton() && automatic->GetCustomButton()->IsInteractable()) automatic->Select();
}

// Links the usable buttons into a vertical ring, with the automatic slot first and the manual
// slots below it, then selects a starting button.
void LoadPanelView::SetNavigation() {
    std::vector<CustomButtonView*> candidates;
    if (Usable(_autoSaveButton.Get())) candidates.push_back(_autoSaveButton.Get());
    for (std::int32_t i = 0; i < GetSlotButtonCount(); ++i)
        if (Usable(SlotButton(i))) candidates.push_back(SlotButton(i));
    // Old links are removed from all the buttons, including those now unusable, so none keeps a
    // target from the previous page.
    ClearNavigation(_autoSaveButton.Get());
    for (std::int32_t i = 0; i < GetSlotButtonCount(); ++i) ClearNavigation(SlotButton(i));
    const std::size_t n = candidates.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting keeps the unsigned index from going below zero. With three
        // candidates, Up from 0 gives (0 + 3 - 1) % 3 = 2 and Down from 2 gives 0. A single
        // candidate points to itself.
        candidates[i]->SetNavigationTarget(NavigationDirection::Up, candidates[(i + n - 1) % n]->GetCustomButton());
        candidates[i]->SetNavigationTarget(NavigationDirection::Down, candidates[(i + 1) % n]->GetCustomButton());
    }
    // The close button in the card's corner sits in the column's wrap, between its last and first slots.
    if (CustomButton* close = CloseButton()) {
        // These replace the ring's wrap links set above, so they must come after the loop. With
        // one candidate, both of its directions lead to the close button.
        candidates.front()->SetNavigationTarget(NavigationDirection::Up, close);
        candidates.back()->SetNavigationTarget(NavigationDirection::Down, close);
        close->SetNavigationTarget(NavigationDirection::Up, candidates.back()->GetCustomButton());
        close->SetNavigationTarget(NavigationDirection::Down, candidates.front()->GetCustomButton());
    }
    SelectFirstActiveSlotButton();
}

void LoadPanelView::ShowSlotPage(std::int32_t page, std::int32_t totalPages, std::int32_t slotCount,
                                 const std::vector<std::optional<SaveDisplay>>& saves) {
    for (std::int32_t b = 0; b < GetSlotButtonCount(); ++b) {
        // Zero-based place in the whole list. With five slots per page, page 1 starts at 5, shown
        // as slot 6. With 12 slots, page 2 fills places 10 and 11 and hides its other buttons.
        const std::int32_t i = SlotsPerPage * page + b;
        if (i >= slotCount) {
            HideSlotButton(b);
            continue;
        }
        // A list shorter than slotCount gives empty slots for the rest instead of reading past its
        // end.
        const bool inList = i < static_cast<std::int32_t>(saves.size());
        UpdateSlotButton(b, i + 1, inList ? saves[static_cast<std::size_t>(i)] : std::nullopt);
    }
    SetPage(page, totalPages);
    // The first page has no previous and the last no next; with a single page both arrows are off.
    SetPaginationButtons(page > 0, page < totalPages - 1);
}

// Records the page that clicks and reselection count from. Pages count from 0 inside and from 1 on
// screen, so page 2 of 10 reads "3 / 10".
void LoadPanelView::SetPage(std::int32_t page, std::int32_t totalPages) {
    _currentPage = page;
    _totalPages = totalPages;
    if (platform::Text* text = _pageText.Get())
        text->SetText(std::to_string(page + 1) + " / " + std::to_string(totalPages));
}

}  // namespace game
