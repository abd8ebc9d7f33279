/*
 * Drives a three-tab panel by showing one page at a time, tying tab, start and close buttons to
 * clicks, and rebuilding the links that directional input follows. The setters hand in the widgets
 * first; InitializeAsync then subscribes to the clicks and opens the settings tab. Each tab change
 * runs through SetActiveTab, which switches pages, moves focus, rebuilds the links and then
 * notifies subscribers. Widgets are held as weak references and looked up at each use, so a
 * missing one is skipped. The current tab index is the state that click handling and navigation
 * share.
 */
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/StreamingArchiveItemView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingPageView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingScrollbar.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"

namespace game {

namespace {
// Gives an empty reference for null, since calling Ref() through a null pointer would be
// undefined; later Get() checks then treat the widget as absent.
platform::WeakRef<platform::GameObject> ObjRef(platform::GameObject* o) {
    return o ? o->Ref() : platform::WeakRef<platform::GameObject>();
}
}  // namespace

// Slot order is a contract: InitializeAsync casts a slot number to StreamingSettingTab and
// SetActiveTab casts back to index this array, so slots must match the enum's values.
void StreamingSettingPanelView::SetTabButtons(ToggleButtonView* settings, ToggleButtonView* ranking,
                                              ToggleButtonView* archive) {
    _tabButtons[0] = platform::RefOf(settings);
    _tabButtons[1] = platform::RefOf(ranking);
    _tabButtons[2] = platform::RefOf(archive);
}

void StreamingSettingPanelView::SetPages(SettingsPageView* settings, RankingPageView* ranking, ArchivePageView* archive) {
    _settingsPageView = platform::RefOf(settings);
    _rankingPageView = platform::RefOf(ranking);
    _archivePageView = platform::RefOf(archive);
}

void StreamingSettingPanelView::SetSubModal(platform::GameObject* subModal) { _subModal = ObjRef(subModal); }

// The order title, style, category, policy must match the marks array in UpdateCheckItems, which
// pairs icons and flags by index alone.
void StreamingSettingPanelView::SetCheckIcons(platform::GameObject* title, platform::GameObject* style,
                                              platform::GameObject* category, platform::GameObject* policy) {
    _checkIcons[0] = ObjRef(title);
    _checkIcons[1] = ObjRef(style);
    _checkIcons[2] = ObjRef(category);
    _checkIcons[3] = ObjRef(policy);
}

void StreamingSettingPanelView::SetStartButton(CustomButtonView* button) { _startButton = platform::RefOf(button); }

void StreamingSettingPanelView::SetAlert(platform::GameObject* area, platform::Text* text) {
    _alertArea = ObjRef(area);
    _alertText = platform::RefOf(text);
}

SettingsPageView* StreamingSettingPanelView::SettingsPage() const { return _settingsPageView.Get(); }
RankingPageView* StreamingSettingPanelView::RankingPage() const { return _rankingPageView.Get(); }
ArchivePageView* StreamingSettingPanelView::ArchivePage() const { return _archivePageView.Get(); }
CustomButtonView* StreamingSettingPanelView::StartButton() const { return _startButton.Get(); }
// Accepts 0 to 3; an index such as -1 or 4 yields null instead of reading outside the array, as
// does an icon that is gone.
platform::GameObject* StreamingSettingPanelView::CheckIcon(int index) const {
    return index >= 0 && index < 4 ? _checkIcons[index].Get() : nullptr;
}

platform::Task<> StreamingSettingPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(parameter, ct);
    // Has to come before the AddTo calls below, which store their subscriptions here. The
    // callbacks capture a raw this, so they rely on Dispose() ending them.
    _disposables.Reopen();
    for (int i = 0; i < TabCount; ++i) {
        ToggleButtonView* tab = _tabButtons[i].Get();
        CustomButton* button = tab ? tab->GetCustomButton() : nullptr;
        if (!button) continue;
        button->OnClickAsObservable()
            .Subscribe([this, i](platform::Unit) { SetActiveTab(static_cast<StreamingSettingTab>(i)); })
            .AddTo(_disposables);
    }
    if (CustomButtonView* start = _startButton.Get())
        if (CustomButton* button = start->GetCustomButton())
            button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onStartButtonClicked.OnNext({}); }).AddTo(_disposables);
    if (CustomButton* close = CloseButton())
        close->OnClickAsObservable().Subscribe([this](platform::Unit) { _onCancelButtonClicked.OnNext({}); }).AddTo(_disposables);
    // SetActiveTab returns early when the requested tab is already current. Resetting to -1 makes
    // the next call do its full work even if settings was the tab left from before. That call also
    // emits the first tab-changed event.
    _currentTab = -1;
    SetActiveTab(StreamingSettingTab::Settings);
}

// Pages are switched before focus moves, so that focus goes to a page already made active. Asking
// for the current tab again changes nothing and notifies nobody.
void StreamingSettingPanelView::SetActiveTab(StreamingSettingTab tab) {
    const int index = static_cast<int>(tab);
    if (index == _currentTab) return;
    // Stored before the rest because UpdateTabNavigation, called further down, reads the tab from
    // this field and not from an argument.
    _currentTab = index;
    if (SettingsPageView* page = _settingsPageView.Get()) page->GetGameObject().SetActive(tab == StreamingSettingTab::Settings);
    if (RankingPageView* page = _rankingPageView.Get()) page->GetGameObject().SetActive(tab == StreamingSettingTab::Ranking);
    if (ArchivePageView* page = _archivePageView.Get()) page->GetGameObject().SetActive(tab == StreamingSettingTab::Archive);
    if (platform::GameObject* modal = _subModal.Get()) modal->SetActive(tab == StreamingSettingTab::Settings);
    for (int i = 0; i < TabCount; ++i)
        if (ToggleButtonView* button = _tabButtons[i].Get()) button->SetToggled(i == index);
    if (tab == StreamingSettingTab::Settings) {
        if (SettingsPageView* page = _settingsPageView.Get()) page->SelectInitial();
    } else {
        if (ToggleButtonView* button = _tabButtons[index].Get())
            if (platform::EventSystem* events = platform::EventSystem::Current())
                events->SetSelectedGameObject(&button->GetGameObject());
        // The page's own control takes the focus over from the tab button when it has one.
        if (tab == StreamingSettingTab::Ranking)
            if (RankingPageView* page = _rankingPageView.Get()) page->SelectScrollbar();
        if (tab == StreamingSettingTab::Archive)
            if (ArchivePageView* page = _archivePageView.Get()) page->SelectFirstItem();
    }
    UpdateTabNavigation();
    // Sent last, so subscribers find the pages, focus and links already in their new state.
    _onTabChanged.OnNext(tab);
}

// Rebuilds the links between header, page and start button for the current tab. It must run again
// whenever the tab, the start button's interactable state or the page's entry control changes,
// because the targets are computed once here and then stored.
void StreamingSettingPanelView::UpdateTabNavigation() {
    // A negative value means no tab is shown yet, and it would index tabs out of bounds below.
    if (_currentTab < 0) return;
    CustomButton* tabs[TabCount] = {};
    for (int i = 0; i < TabCount; ++i)
        if (ToggleButtonView* tab = _tabButtons[i].Get()) tabs[i] = tab->GetCustomButton();
    CustomButton* close = CloseButton();
    CustomButtonView* startView = _startButton.Get();
    CustomButton* start = startView ? startView->GetCustomButton() : nullptr;
    // Stays null while the button is disabled, so links built from it never lead to a control that
    // cannot be used.
    CustomButton* liveStart = start && start->IsInteractable() ? start : nullptr;
    CustomButton* shownTab = tabs[_currentTab];

    // The page's own entry: where Down from the header goes and Left from start returns to.
    platform::Selectable* entry = nullptr;
    std::vector<platform::Selectable*> archiveRows;
    const auto tab = static_cast<StreamingSettingTab>(_currentTab);
    if (tab == StreamingSettingTab::Settings) {
        if (SettingsPageView* page = _settingsPageView.Get()) {
            page->SetTargetsAbove(shownTab, close);
            entry = page->FirstSelectable();
        }
    } else if (tab == StreamingSettingTab::Ranking) {
        if (RankingPageView* page = _rankingPageView.Get())
            if (RankingScrollbar* bar = page->Scrollbar()) {
                // Built from scratch, so just Up and Right are assigned; with spatial fallback
                // off, no neighbour is picked by position for the other directions.
                platform::Navigation nav;
                nav.mode = platform::Navigation::Mode::Explicit;
                nav.spatialFallback = false;
                nav.selectOnUp = platform::RefOf<platform::Selectable>(shownTab);
                nav.selectOnRight = platform::RefOf<platform::Selectable>(liveStart);
                bar->SetNavigation(nav);
                entry = bar;
            }
    } else if (ArchivePageView* page = _archivePageView.Get()) {
        // Rows without a usable header button are dropped, so index 0 below is the first usable
        // row, even when it is not the first in the page's list.
        for (const auto& row : page->Rows())
            if (StreamingArchiveItemView* item = row.Get())
                if (CustomButtonView* header = item->Header())
                    if (CustomButton* button = header->GetCustomButton()) archiveRows.push_back(button);
        for (std::size_t i = 0; i < archiveRows.size(); ++i) {
            // Starts from the row's existing links so the ones between rows survive. With three
            // rows, row 0 gets Up to the shown tab, rows 1 and 2 keep their own Up, and all three
            // get Right to start.
            platform::Navigation nav = archiveRows[i]->GetNavigation();
            if (i == 0) nav.selectOnUp = platform::RefOf<platform::Selectable>(shownTab);
            nav.selectOnRight = platform::RefOf<platform::Selectable>(liveStart);
            archiveRows[i]->SetNavigation(nav);
        }
        if (!archiveRows.empty()) entry = archiveRows.front();
    }

    for (int i = 0; i < TabCount; ++i) {
        if (!tabs[i]) continue;
        // With three tabs, tab 0 has no Left target, tab 1 links to 0 and 2, and tab 2 goes Right
        // to the close button.
        tabs[i]->SetNavigationTarget(NavigationDirection::Left, i > 0 ? tabs[i - 1] : nullptr);
        tabs[i]->SetNavigationTarget(NavigationDirection::Right, i + 1 < TabCount ? tabs[i + 1] : close);
        // Only the tab shown leads into the page; the others lead there too, through its content.
        tabs[i]->SetNavigationTarget(NavigationDirection::Down, entry ? entry : liveStart);
    }
    // Down from close prefers the start button and falls back to the page entry, the reverse of
    // the tabs' preference.
    if (close) {
        close->SetNavigationTarget(NavigationDirection::Left, tabs[TabCount - 1]);
        close->SetNavigationTarget(NavigationDirection::Down, liveStart ? liveStart : entry);
    }
    // On the settings tab the start button's links are left alone here; SelectInitialElement hands
    // that button to the settings page's SetupNavigation.
    if (start && tab != StreamingSettingTab::Settings) {
        start->SetNavigationTarget(NavigationDirection::Up, close);
        start->SetNavigationTarget(NavigationDirection::Down, nullptr);
        start->SetNavigationTarget(NavigationDirection::Left, entry);
    }
}

void StreamingSettingPanelView::UpdateCheckItems(bool hasTitle, bool hasStyle, bool hasCategory, bool hasPolicy) {
    const bool marks[4] = {hasTitle, hasStyle, hasCategory, hasPolicy};
    for (int i = 0; i < 4; ++i)
        if (platform::GameObject* icon = _checkIcons[i].Get()) icon->SetActive(marks[i]);
}

// The state must change first, since UpdateTabNavigation reads IsInteractable() to decide whether
// links may lead to start.
void StreamingSettingPanelView::SetStartButtonInteractable(bool interactable) {
    if (CustomButtonView* start = _startButton.Get()) start->SetInteractable(interactable);
    if (SettingsPageView* page = _settingsPageView.Get()) page->UpdateNavigation();
    UpdateTabNavigation();
}

// An empty message hides the area. Otherwise the text is set before the area appears, so an
// earlier message is not shown.
void StreamingSettingPanelView::ShowAlert(const std::string& message) {
    if (message.empty()) {
        HideAlert();
        return;
    }
    if (platform::Text* text = _alertText.Get()) text->SetText(message);
    if (platform::GameObject* area = _alertArea.Get()) area->SetActive(true);
}

void StreamingSettingPanelView::HideAlert() {
    if (platform::GameObject* area = _alertArea.Get()) area->SetActive(false);
}

// The page receives the start button first, then the header links are rebuilt around the page's
// first control, and focus moves last. Without a settings page nothing happens.
void StreamingSettingPanelView::SelectInitialElement() {
    SettingsPageView* page = _settingsPageView.Get();
    if (!page) return;
    CustomButtonView* start = _startButton.Get();
    page->SetupNavigation(start ? start->GetCustomButton() : nullptr);
    UpdateTabNavigation();
    page->SelectStyleDropdown();
}

// This and the two queries below answer false when the settings page is gone.
bool StreamingSettingPanelView::IsAnyDropdownOpen() const {
    SettingsPageView* page = _settingsPageView.Get();
    return page && page->IsAnyDropdownOpen();
}

bool StreamingSettingPanelView::WasAnyDropdownClosedByCancelThisFrame() const {
    SettingsPageView* page = _settingsPageView.Get();
    return page && page->WasAnyDropdownClosedByCancelThisFrame();
}

bool StreamingSettingPanelView::IsTitleBeingEdited() const {
    SettingsPageView* page = _settingsPageView.Get();
    return page && page->IsTitleBeingEdited();
}

// Repeat calls do nothing. Click subscriptions end before the subjects complete, so no click is
// forwarded into a finished stream, and the base class is torn down last.
void StreamingSettingPanelView::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _disposables.Dispose();
    _onTabChanged.OnCompleted();
    _onStartButtonClicked.OnCompleted();
    _onCancelButtonClicked.OnCompleted();
    BasePanelView::Dispose();
}

void StreamingSettingPanelView::OnDestroy() { BasePanelView::OnDestroy(); }

}  // namespace game
