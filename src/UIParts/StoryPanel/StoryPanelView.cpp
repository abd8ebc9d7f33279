/*
 * Builds the episode rows, fills the detail pane and wires directional navigation by hand between
 * rows, tabs, close and apply button. UpdateStoryList replaces the old rows and subscribes to the
 * new ones; their events go through PublishSelectedIfChanged to the two subjects, while the
 * details come back separately through UpdateDetailView. Navigation is rewired in a chain,
 * SetupNavigation to UpdateApplyNavigation to UpdateHeaderNavigation, so a change of rows, focused
 * row, shown tab or apply state has to enter that chain at the matching step. Scene objects are
 * held weakly and looked up again at each use, since they can be destroyed before the panel is.
 */
#include "UIParts/StoryPanel/StoryPanelView.h"

#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "Utilities/UIListHelper.h"

namespace game {

using platform::Observable;
using platform::Unit;

namespace {

// A missing button yields an empty stream, so callers can subscribe without a null check. The
// button is looked up when the stream is requested: one requested before the template set-up stays
// empty even if a button is set later.
Observable<Unit> PressesOf(CustomButton* button) {
    return button ? button->OnClickAsObservable() : Observable<Unit>::Empty();
}

// Puts each part of a condition on its own line. With "A / B / C" the first match is at 1 and
// gives "A\nB / C"; the search resumes at 2, finds the next at 3 and ends with "A\nB\nC".
std::string LinesOfCondition(std::string text) {
    const std::string separator = " / ";
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1))
        text.replace(at, separator.size(), "\n");
    return text;
}

}  // namespace

void StoryPanelView::SetList(platform::RectTransform* listParent, platform::ScrollRect* scrollRect,
                             platform::LayoutGroup* layout) {
    _listParent = platform::RefOf(listParent);
    _listScrollRect = platform::RefOf(scrollRect);
    _listVerticalLayoutGroup = platform::RefOf(layout);
}

void StoryPanelView::SetTabs(ToggleButtonView* mainButton, ToggleButtonView* bonusButton) {
    _mainButton = platform::RefOf(mainButton);
    _bonusButton = platform::RefOf(bonusButton);
}

void StoryPanelView::SetDetailTexts(platform::Text* title, platform::Text* overview, platform::Text* releaseCondition) {
    _titleText = platform::RefOf(title);
    _overViewText = platform::RefOf(overview);
    _releaseConditionKey = platform::RefOf(releaseCondition);
}

void StoryPanelView::SetCheckboxes(std::array<platform::GameObject*, 3> boxes, std::array<platform::GameObject*, 3> checks) {
    for (std::size_t i = 0; i < 3; ++i) {
        // A null entry leaves an empty reference, which the detail methods skip. Index i ties a
        // box and its check to condition i + 1.
        _checkboxes[i] = boxes[i] ? boxes[i]->Ref() : platform::WeakRef<platform::GameObject>();
        _checkIcons[i] = checks[i] ? checks[i]->Ref() : platform::WeakRef<platform::GameObject>();
    }
}

platform::Task<> StoryPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    // Throws before the base set-up starts if the token is already cancelled. The parameter is
    // moved into the base call, so it can't be read after it.
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
}

Observable<Unit> StoryPanelView::OnApplyButtonClick() const {
    auto* button = _applyButton.Get();
    return PressesOf(button ? button->GetCustomButton() : nullptr);
}
Observable<Unit> StoryPanelView::OnApplyButtonSelected() const {
    auto* button = _applyButton.Get();
    CustomButton* inner = button ? button->GetCustomButton() : nullptr;
    // Reports the focus arriving on the button, not a press; OnApplyButtonClick covers that.
    return inner ? inner->OnSelectAsObservable() : Observable<Unit>::Empty();
}
Observable<Unit> StoryPanelView::OnMainButtonClick() const {
    auto* button = _mainButton.Get();
    return PressesOf(button ? button->GetCustomButton() : nullptr);
}
Observable<Unit> StoryPanelView::OnBonusButtonClick() const {
    auto* button = _bonusButton.Get();
    return PressesOf(button ? button->GetCustomButton() : nullptr);
}

void StoryPanelView::SetMainTabSelected(bool isMain) {
    if (auto* main = _mainButton.Get()) main->SetSelected(isMain);
    if (auto* bonus = _bonusButton.Get()) bonus->SetSelected(!isMain);
    // Stored before the rewiring because Up from the first row leads to whichever tab is shown.
    // The rows themselves are not swapped here; that takes a call to UpdateStoryList.
    _isMainShown = isMain;
    UpdateHeaderNavigation();
}

// Null and empty data are treated alike: no rows, and a blank detail pane. With data the detail
// pane keeps its old content until UpdateDetailView is called.
void StoryPanelView::UpdateStoryList(const std::vector<UnionStoryData>* storyDatas) {
    ClearStoryList();
    // A rebuilt list starts at its top: the other tab's list may have been scrolled further than
    // this one reaches, which would leave it out of sight.
    if (platform::ScrollRect* scroll = _listScrollRect.Get())
        if (platform::RectTransform* content = scroll->Content())
            content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
    if (!storyDatas || storyDatas->empty()) {
        // Also rewires the header through SetApplyButtonInteractable, so the tabs no longer lead
        // down to a row that has just been removed.
        ClearDetailView();
        return;
    }
    auto* parent = _listParent.Get();
    if (!parent || !_storyButtonTemplate) return;
    int index = 0;
    for (const UnionStoryData& record : *storyDatas) {
        StoryButtonView* button = _storyButtonTemplate(parent->GetGameObject());
        if (!button) continue;
        button->Initialize(record);
        // Counts created rows, not records, so it matches the position in _storyButtonViewList. If
        // the template returns null for the second of three records, the rows get 0 and 1.
        const int i = index++;
        // A click publishes the selection first, so subscribers know the episode before they hear
        // of the click. If the row was already the selected one, only the click goes out.
        _listDisposables += button->OnStoryClicked().Subscribe([this](StoryEpisodeKey key) {
            PublishSelectedIfChanged(key);
            _onStoryButtonClicked.OnNext(key);
        });
        // The handler keeps a weak reference because a raw pointer would dangle once the row is
        // destroyed.
        const platform::WeakRef<StoryButtonView> row = button->Ref<StoryButtonView>();
        _listDisposables += button->OnStorySelected().Subscribe([this, i, row](StoryEpisodeKey key) {
            PublishSelectedIfChanged(key);
            // Left from the apply button and Down from the header go back to the row the player came from.
            _focusRow = row;
            // Needed even though a subscriber may already have rewired the header during the
            // publish above: at that point _focusRow still named the previous row.
            UpdateHeaderNavigation();
            UIListHelper::ScrollToIndex(i, _listScrollRect.Get(), _listVerticalLayoutGroup.Get());
        });
        _storyButtonViewList.push_back(button->Ref<StoryButtonView>());
    }
    SetupNavigation();
}

void StoryPanelView::ClearStoryList() {
    // Subscriptions go first, so rows being deactivated and destroyed can't call back into the
    // panel or move _focusRow.
    _listDisposables.Clear();
    // Forgetting the key lets the same episode be published again after a rebuild; otherwise
    // PublishSelectedIfChanged would swallow it.
    _lastSelectedKey.reset();
    for (auto& button : _storyButtonViewList) {
        if (auto* live = button.Get()) {
            // Out of the layout at once; gone at the end of the frame.
            live->GetGameObject().SetActive(false);
            platform::GameObject::Destroy(&live->GetGameObject());
        }
    }
    _storyButtonViewList.clear();
    _focusRow = {};
}

void StoryPanelView::SetupNavigation() {
    const std::size_t n = _storyButtonViewList.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto* button = _storyButtonViewList[i].Get();
        if (!button) continue;
        // Gives null for a row that has been destroyed, which leaves that direction without a
        // target.
        auto selectableOf = [this](std::size_t j) -> platform::Selectable* {
            auto* target = _storyButtonViewList[j].Get();
            return target ? target->GetCustomButton() : nullptr;
        };
        // Up from the first row leaves the list for the tab shown (set with the header).
        button->SetNavigationTarget(NavigationDirection::Up, i == 0 ? nullptr : selectableOf(i - 1));
        // Down wraps from the last row to the first: with three rows, row 2 gets (2 + 1) % 3 = 0.
        // A single row points to itself.
        button->SetNavigationTarget(NavigationDirection::Down, selectableOf((i + 1) % n));
        button->SetNavigationTarget(NavigationDirection::Left, nullptr);
    }
    // Until a row reports focus, the first one stands in as the way into the list from the header
    // and the apply button.
    if (n > 0) _focusRow = _storyButtonViewList.front();
    UpdateApplyNavigation();
}

// Right from any row reaches the apply button while it can be pressed.
void StoryPanelView::UpdateApplyNavigation() {
    auto* apply = _applyButton.Get();
    // Null while the button is missing or not interactable, which removes the Right link from the
    // rows instead of leading to a button that can't be pressed.
    CustomButton* target = apply && apply->GetCustomButton() && apply->GetCustomButton()->IsInteractable() ? apply->GetCustomButton() : nullptr;
    for (auto& ref : _storyButtonViewList)
        if (auto* button = ref.Get()) button->SetNavigationTarget(NavigationDirection::Right, target);
    UpdateHeaderNavigation();
}

// The header (Main, Bonus, close) is one row above the list and the detail pane: Left and Right
// walk it, Down from the tabs enters the list at the episode last focused, Down from close reaches
// Play while it can be pressed; the list's first row and Play lead back up.
void StoryPanelView::UpdateHeaderNavigation() {
    CustomButton* main = _mainButton ? _mainButton->GetCustomButton() : nullptr;
    CustomButton* bonus = _bonusButton ? _bonusButton->GetCustomButton() : nullptr;
    CustomButton* close = CloseButton();
    CustomButtonView* applyView = _applyButton.Get();
    CustomButton* apply = applyView ? applyView->GetCustomButton() : nullptr;
    StoryButtonView* rowView = _focusRow.Get();
    CustomButton* row = rowView ? rowView->GetCustomButton() : nullptr;
    // The header's Down links use this filtered pointer, while the links leaving the apply button
    // are set whether or not it can be pressed.
    CustomButton* liveApply = apply && apply->IsInteractable() ? apply : nullptr;
    if (main) {
        main->SetNavigationTarget(NavigationDirection::Right, bonus ? bonus : close);
        // With an empty list the tabs fall through to the apply button if it is pressable, and
        // otherwise have no way down.
        main->SetNavigationTarget(NavigationDirection::Down, row ? row : liveApply);
    }
    if (bonus) {
        bonus->SetNavigationTarget(NavigationDirection::Left, main);
        bonus->SetNavigationTarget(NavigationDirection::Right, close);
        bonus->SetNavigationTarget(NavigationDirection::Down, row ? row : liveApply);
    }
    if (close) {
        close->SetNavigationTarget(NavigationDirection::Left, bonus ? bonus : main);
        // The preference is the reverse of the tabs': the apply button first, the row only as a
        // fallback.
        close->SetNavigationTarget(NavigationDirection::Down, liveApply ? liveApply : row);
    }
    if (apply) {
        apply->SetNavigationTarget(NavigationDirection::Up, close);
        apply->SetNavigationTarget(NavigationDirection::Left, row);
    }
    CustomButton* shownTab = _isMainShown ? main : bonus;
    // Completes the Up link that SetupNavigation left null for the first row. Close steps in when
    // the shown tab has no button.
    if (!_storyButtonViewList.empty())
        if (StoryButtonView* first = _storyButtonViewList.front().Get())
            first->SetNavigationTarget(NavigationDirection::Up, shownTab ? shownTab : close);
}

void StoryPanelView::PublishSelectedIfChanged(StoryEpisodeKey key) {
    // A click and a focus change on the same row both arrive here, and only the first of them is
    // passed on.
    if (_lastSelectedKey == key) return;
    _lastSelectedKey = key;
    _onStoryEpisodeSelected.OnNext(key);
}

// A key that matches no row falls back to the first row. With a key nothing is published here
// directly; that is left to the row's own selection event.
void StoryPanelView::SelectButton(std::optional<StoryEpisodeKey> key) {
    if (_storyButtonViewList.empty()) return;
    StoryButtonView* first = _storyButtonViewList.front().Get();
    if (key) {
        StoryButtonView* chosen = first;
        for (auto& button : _storyButtonViewList) {
            if (button && button->StoryEpisodeKey() == *key) {
                chosen = button.Get();
                break;
            }
        }
        SelectAndUpdateFocus(chosen);
        return;
    }
    SelectAndUpdateFocus(first);
    // Makes sure the default row is announced even if selecting it raised no event. If it did, the
    // key is already stored and this call does nothing.
    if (first) PublishSelectedIfChanged(first->StoryEpisodeKey());
}

void StoryPanelView::SelectAndUpdateFocus(CustomButtonView* button) {
    if (!button) return;
    InputProvider* input = InputProvider::ExistingInstance();
    // Order matters: the remembered object is cleared before selecting, and the new one is read
    // from the event system only after Select has had its effect.
    if (input) input->ClearLastSelected();
    button->Select();
    auto* events = platform::EventSystem::Current();
    if (input && events && events->CurrentSelectedGameObject()) input->SetSelected(events->CurrentSelectedGameObject());
}

void StoryPanelView::ClearDetailView() {
    for (auto* text : {_titleText.Get(), _overViewText.Get(), _releaseConditionKey.Get()})
        if (text) text->SetText("");
    for (std::size_t i = 0; i < 3; ++i) {
        if (auto* box = _checkboxes[i].Get()) box->SetActive(false);
        if (auto* check = _checkIcons[i].Get()) check->SetActive(false);
    }
    SetApplyButtonInteractable(false);
}

void StoryPanelView::UpdateDetailView(const StoryData& storyData, bool isUnlocked, bool isCondition1Met,
                                      bool isCondition2Met, bool isCondition3Met, bool hasCondition3) {
    if (auto* title = _titleText.Get())
        title->SetText(isUnlocked ? LocalizationHelper::GetString("StringStoryTitleTable", storyData.TitleKey) : "???");
    if (auto* overview = _overViewText.Get())
        overview->SetText(isUnlocked ? LocalizationHelper::GetString("StringStoryOverviewTable", storyData.OverviewKey)
                                     : "???");
    if (auto* condition = _releaseConditionKey.Get())
        condition->SetText(storyData.ReleaseConditionKey.empty()
                               ? std::string()
                               : LinesOfCondition(LocalizationHelper::GetString("StringStoryReleaseConditionTable",
                                                                                storyData.ReleaseConditionKey)));
    // A condition the episode doesn't have hides both its box and its check. With RequiredFans at
    // 0 the first pair stays hidden even if isCondition1Met is true.
    const bool shown[3] = {storyData.RequiredFans > 0, storyData.Condition2Type != StoryUnlockCondition2Type::None,
                           hasCondition3};
    const bool met[3] = {isCondition1Met, isCondition2Met, isCondition3Met};
    for (std::size_t i = 0; i < 3; ++i) {
        if (auto* box = _checkboxes[i].Get()) box->SetActive(shown[i]);
        if (auto* check = _checkIcons[i].Get()) check->SetActive(shown[i] && met[i]);
    }
    SetApplyButtonInteractable(isUnlocked);
}

void StoryPanelView::SetApplyButtonInteractable(bool interactable) {
    // The state must change before the rewiring below, which reads IsInteractable to decide
    // whether links lead here.
    if (auto* apply = _applyButton.Get()) apply->SetInteractable(interactable);
    UpdateApplyNavigation();
}

void StoryPanelView::SelectApplyButton() {
    if (auto* apply = _applyButton.Get()) apply->Select();
}

// OnDestroy calls this again even if the panel was disposed earlier, so whatever is added here
// must tolerate a second run.
void StoryPanelView::Dispose() {
    BasePanelView::Dispose();
    _listDisposables.Clear();
    _onStoryEpisodeSelected.Dispose();
    _onStoryButtonClicked.Dispose();
}

void StoryPanelView::OnDestroy() {
    BasePanelView::OnDestroy();
    Dispose();
}

}  // namespace game
