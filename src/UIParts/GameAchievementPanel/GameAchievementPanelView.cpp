/*
 * Fills the achievement panel with what it is handed and reports the player's choices back as
 * streams. UpdateAchievementList builds one row per record and forwards row clicks and selections;
 * UpdateDetailView shows one record with its reward and puts the claim button into the matching
 * state. The parts are held as weak references set by the template, and a part that is not there
 * is skipped. Navigation targets link rows, filter, close and claim button, so they are set again
 * when the list is rebuilt or the claim button changes state. The template's setters must run
 * before InitializeAsync, which binds the filter dropdown.
 */
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"

#include <any>

#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeText.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/GameAchievementPanel/AchievementItemButtonView.h"
#include "UIParts/GameAchievementPanel/GameAchievementCounterView.h"
#include "Utilities/CommissionTexts.h"
#include "Utilities/ThumbnailCache.h"
#include "Utilities/UIListHelper.h"

namespace game {

namespace {

// A label that was never set or is already destroyed reads as empty text, so the query methods at
// the end need no checks of their own.
std::string ReadAchievementText(const platform::WeakRef<platform::Text>& text) { return text ? text->GetText() : std::string(); }

void SetAchievementText(const platform::WeakRef<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}

// Sets the object's own active flag and does nothing when the reference is empty. The detail
// methods rely on this to switch groups and icons a template may have left out.
void ShowAchievementObject(const platform::WeakRef<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}

// A whole number with its thousands separated; any other text as it stands.
std::string AchievementRewardAmount(const std::string& value) {
    const auto number = TextRules::TryParseInt32(value);
    return number ? CommissionTexts::FormatN0(*number) : value;
}

}  // namespace

// The row template is a callable that creates a row under the container it is given. It is kept
// for the life of the view and run once per record on each rebuild.
void GameAchievementPanelView::SetList(platform::GameObject* container, platform::ScrollRect* scroll,
                                       platform::LayoutGroup* layout, RowTemplate rowTemplate, platform::GameObject* noData) {
    _achievementListContainer = platform::RefOf(container);
    _achievementListScrollRect = platform::RefOf(scroll);
    _achievementListLayoutGroup = platform::RefOf(layout);
    _achievementItemTemplate = std::move(rowTemplate);
    _noDataObject = platform::RefOf(noData);
}
void GameAchievementPanelView::SetCounters(GameAchievementCounterView* locked, GameAchievementCounterView* completed,
                                           GameAchievementCounterView* claimed) {
    _lockedCounter = platform::RefOf(locked);
    _completedCounter = platform::RefOf(completed);
    _claimedCounter = platform::RefOf(claimed);
}
void GameAchievementPanelView::SetFilterDropdown(CustomDropdown* dropdown) { _filterDropdown = platform::RefOf(dropdown); }
void GameAchievementPanelView::SetDetail(platform::Text* title, platform::Text* description, CustomButtonView* claim) {
    _titleText = platform::RefOf(title);
    _descriptionText = platform::RefOf(description);
    _claimRewardButton = platform::RefOf(claim);
}
// The group objects are what gets switched on and off; the icons, thumbnail and values inside them
// are only filled. The area unlock group has no value text, because its display is the same for
// each area.
void GameAchievementPanelView::SetRewardGroups(const RewardGroups& g) {
    _statusReward = platform::RefOf(g.statusReward);
    _statusRewardIcon = platform::RefOf(g.statusRewardIcon);
    _statusRewardValue = platform::RefOf(g.statusRewardValue);
    _projectCountReward = platform::RefOf(g.projectCountReward);
    _projectCountRewardValue = platform::RefOf(g.projectCountRewardValue);
    _projectAddReward = platform::RefOf(g.projectAddReward);
    _projectAddRewardValue = platform::RefOf(g.projectAddRewardValue);
    _buildingReward = platform::RefOf(g.buildingReward);
    _buildingRewardThumbnail = platform::RefOf(g.buildingRewardThumbnail);
    _buildingRewardValue = platform::RefOf(g.buildingRewardValue);
    _areaUnlockReward = platform::RefOf(g.areaUnlockReward);
    _adviceEventUnlockReward = platform::RefOf(g.adviceEventUnlockReward);
    _adviceEventUnlockRewardValue = platform::RefOf(g.adviceEventUnlockRewardValue);
    _streamingPolicyUnlockReward = platform::RefOf(g.streamingPolicyUnlockReward);
    _streamingPolicyUnlockRewardValue = platform::RefOf(g.streamingPolicyUnlockRewardValue);
}
void GameAchievementPanelView::SetRewardSprites(const RewardSprites& sprites) {
    _moneySprite = sprites.money;
    _fanSprite = sprites.fan;
    _powerSprite = sprites.power;
    _heartSprite = sprites.heart;
}
void GameAchievementPanelView::SetClaimButtonIcons(platform::GameObject* locked, platform::GameObject* completed,
                                                   platform::GameObject* claimed) {
    _claimButtonLockedIcon = platform::RefOf(locked);
    _claimButtonCompletedIcon = platform::RefOf(completed);
    _claimButtonClaimedIcon = platform::RefOf(claimed);
}
void GameAchievementPanelView::SetCloseButtonView(CustomButtonView* close) { SetCloseButton(close); }

// The base class finishes its own initialisation first. If it throws or the token is already
// cancelled, the dropdown is not bound.
platform::Task<> GameAchievementPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    InitializeDropDown();
}

void GameAchievementPanelView::InitializeDropDown() {
    CustomDropdown* dropdown = _filterDropdown.Get();
    if (!dropdown) return;
    _dropDownDisposable.Reopen();
    struct FilterOption {
        const char* key;
        AchievementStatus status;
    };
    // The position in this table is the option's index in the dropdown, so the unfiltered entry
    // must stay first: the dropdown is put on index 0 below. The keys are looked up as localised
    // texts, while the status travels with the option as its value.
    static constexpr FilterOption Options[] = {{"デフォルト", AchievementStatus::None},
                                               {"未達成", AchievementStatus::Locked},
                                               {"達成済み", AchievementStatus::Completed},
                                               {"受取済み", AchievementStatus::Claimed}};
    std::vector<CustomDropdownOption> options;
    for (const FilterOption& option : Options) options.emplace_back(LocalizationHelper::UiText(option.key), option.status);
    dropdown->SetOptions(options);
    // Sets the starting option without announcing it, so opening the panel does not count as a
    // filter change by the player.
    dropdown->SetValueWithoutNotify(0);
    dropdown->OnOptionSelected()
        .Subscribe([this](const CustomDropdownOption& option) {
            // The pointer form of any_cast gives null for a value of another type instead of
            // throwing, so an option that carries no status is ignored.
            if (const auto* status = std::any_cast<AchievementStatus>(&option.Value)) _changeSortAchievementStatus.OnNext(*status);
        })
        .AddTo(_dropDownDisposable);
    // Closing the dropdown takes the focus back to the list, whether or not another filter was
    // chosen. The work is started and not awaited, as a stream callback cannot wait for it.
    dropdown->OnClosed().Subscribe([this](platform::Unit) { platform::Forget(SelectFirstButtonDelayedAsync()); }).AddTo(_dropDownDisposable);
}

// Selects whatever row is first once two frames have passed, so a list rebuilt by the filter
// choice in the meantime is the one that counts. The token ties the wait to the view's lifetime,
// since the code after it uses the view's members.
platform::Task<> GameAchievementPanelView::SelectFirstButtonDelayedAsync() {
    co_await platform::DelayFrame(2, GetCancellationTokenOnDestroy());
    SelectButton(std::nullopt);
}

// The view's own streams and subscriptions end before the base class tears down its part, so no
// callback that captured this view runs afterwards.
void GameAchievementPanelView::OnDestroy() {
    _onAchievementSelected.Dispose();
    _onListButtonClicked.Dispose();
    _changeSortAchievementStatus.Dispose();
    _listDisposable.Dispose();
    _dropDownDisposable.Dispose();
    BasePanelView::OnDestroy();
}

// The button is looked up at the time of the call, so subscribe after SetDetail. Without a button
// the caller gets a stream that never fires and can subscribe to it all the same.
platform::Observable<platform::Unit> GameAchievementPanelView::OnClaimRewardButtonClicked() const {
    CustomButtonView* view = _claimRewardButton.Get();
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Never();
}

// Subscriptions go before the rows they listen to. Clear, unlike Dispose, leaves the container
// usable for the next list. The vector holds plain pointers, so it must be emptied together with
// the destroyed rows; the other methods walk it without checking.
void GameAchievementPanelView::ClearAchievementList() {
    _listDisposable.Clear();
    for (AchievementItemButtonView* row : _achievementItemButtonViewList)
        if (row) platform::GameObject::DestroyImmediate(&row->GetGameObject());
    _achievementItemButtonViewList.clear();
}

// Replaces all rows; a null list counts as an empty one and shows the no-data object. The old rows
// are removed first in either case, so a filter without matches leaves none of them behind.
void GameAchievementPanelView::UpdateAchievementList(const std::vector<AchievementData>* achievementList) {
    ClearAchievementList();
    const bool empty = !achievementList || achievementList->empty();
    ShowAchievementObject(_noDataObject, empty);
    if (empty) return;
    platform::GameObject* container = _achievementListContainer.Get();
    if (!container || !_achievementItemTemplate) return;
    for (std::size_t i = 0; i < achievementList->size(); ++i) {
        AchievementItemButtonView* row = _achievementItemTemplate(*container);
        if (!row) continue;
        row->Initialize((*achievementList)[i]);
        // A click first announces the achievement as selected and then as clicked, so a listener
        // to the click finds the selection already made.
        row->OnClickedButton()
            .Subscribe([this](GameAchievementName name) {
                _onAchievementSelected.OnNext(name);
                _onListButtonClicked.OnNext(name);
            })
            .AddTo(_listDisposable);
        // Copied into the callback by value, because the loop counter is gone by the time a row is
        // selected.
        const int index = static_cast<int>(i);
        // Moving the focus onto a row is enough to announce it. It also ends the claim button's
        // hold on the selection and scrolls the list to the row, so pad or keyboard movement
        // cannot leave the focus out of sight.
        row->OnSelectedButton()
            .Subscribe([this, index](GameAchievementName name) {
                _isDetailButtonSelected = false;
                _onAchievementSelected.OnNext(name);
                UIListHelper::ScrollToIndex(index, _achievementListScrollRect.Get(), _achievementListLayoutGroup.Get());
            })
            .AddTo(_listDisposable);
        _achievementItemButtonViewList.push_back(row);
    }
    // Needs the complete row vector, because the first and last rows point at each other.
    SetupNavigation();
}

// Links the whole panel for keyboard and pad. It reads the claim button's present state, so rows
// built after the detail was shown get the right target too. Later changes go through
// UpdateClaimButtonNavigation and UpdateListNavigationToClaimButton, which touch a single
// direction each.
void GameAchievementPanelView::SetupNavigation() {
    const std::size_t n = _achievementItemButtonViewList.size();
    CustomButtonView* claim = _claimRewardButton.Get();
    CustomButton* claimButton = claim ? claim->GetCustomButton() : nullptr;
    // A claim button that cannot be pressed is no target, so the rows get null for the right
    // direction.
    platform::Selectable* right = claimButton && claimButton->Interactable() ? claimButton : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        AchievementItemButtonView* row = _achievementItemButtonViewList[i];
        // The list wraps: up from the first row is the last, down from the last is the first.
        row->SetNavigationTarget(NavigationDirection::Up, _achievementItemButtonViewList[(i + n - 1) % n]->GetCustomButton());
        // With three rows, row 2 goes down to (2 + 1) % 3 = 0, and row 0 goes up to (0 + 3 - 1) %
        // 3 = 2. Adding n before subtracting keeps the unsigned index from wrapping below zero. A
        // single row points at itself both ways.
        row->SetNavigationTarget(NavigationDirection::Down, _achievementItemButtonViewList[(i + 1) % n]->GetCustomButton());
        row->SetNavigationTarget(NavigationDirection::Right, right);
    }
    // A starting value only: UpdateClaimButtonNavigation later points left at the row of a given
    // achievement.
    if (claim && n > 0) claim->SetNavigationTarget(NavigationDirection::Left, _achievementItemButtonViewList.front()->GetCustomButton());
    // The filter above the list and the close button in the corner: left of the rows, up from the claim.
    CustomDropdown* filter = _filterDropdown.Get();
    CustomButtonView* filterButton = filter ? filter->OpenButtonView() : nullptr;
    CustomButton* close = CloseButton();
    for (AchievementItemButtonView* row : _achievementItemButtonViewList)
        row->SetNavigationTarget(NavigationDirection::Left, filterButton ? filterButton->GetCustomButton() : nullptr);
    if (claim) claim->SetNavigationTarget(NavigationDirection::Up, close);
    if (filterButton) {
        filterButton->SetNavigationTarget(NavigationDirection::Right, close);
        if (n > 0) filterButton->SetNavigationTarget(NavigationDirection::Down, _achievementItemButtonViewList.front()->GetCustomButton());
    }
    // Closes the loop from the corner: left to the filter, down to the first row. With no filter
    // its target is set to null.
    if (close) {
        close->SetNavigationTarget(NavigationDirection::Left, filterButton ? filterButton->GetCustomButton() : nullptr);
        close->SetNavigationTarget(NavigationDirection::Down, n > 0 ? _achievementItemButtonViewList.front()->GetCustomButton() : nullptr);
    }
}

// Makes left from the claim button return to the row of this achievement instead of the first one.
// When the current filter does not contain it, the target stays as it was.
void GameAchievementPanelView::UpdateClaimButtonNavigation(GameAchievementName name) {
    CustomButtonView* claim = _claimRewardButton.Get();
    if (!claim) return;
    for (AchievementItemButtonView* row : _achievementItemButtonViewList)
        if (row->GetGameAchievementName() == name) {
            claim->SetNavigationTarget(NavigationDirection::Left, row->GetCustomButton());
            return;
        }
}

// Changes only the right direction of the rows, so the up, down and left links made by
// SetupNavigation stay in place.
void GameAchievementPanelView::UpdateListNavigationToClaimButton(bool claimButtonEnabled) {
    CustomButtonView* claim = _claimRewardButton.Get();
    platform::Selectable* right = claimButtonEnabled && claim ? claim->GetCustomButton() : nullptr;
    for (AchievementItemButtonView* row : _achievementItemButtonViewList) row->SetNavigationTarget(NavigationDirection::Right, right);
}

// Only three statuses have a counter. For the others the result is null, which makes the counter
// setters do nothing and CounterText return empty text.
GameAchievementCounterView* GameAchievementPanelView::CounterOf(AchievementStatus status) const {
    switch (status) {
        case AchievementStatus::Locked: return _lockedCounter.Get();
        case AchievementStatus::Completed: return _completedCounter.Get();
        case AchievementStatus::Claimed: return _claimedCounter.Get();
        default: return nullptr;
    }
}

void GameAchievementPanelView::SetCounterValue(AchievementStatus status, int currentValue, int maxValue) {
    if (GameAchievementCounterView* counter = CounterOf(status)) counter->SetAchievementRate(currentValue, maxValue);
}

void GameAchievementPanelView::UpdateCounterValue(AchievementStatus status, int currentValue) {
    if (GameAchievementCounterView* counter = CounterOf(status)) counter->UpdateAchievementRate(currentValue);
}

// A record without a title key stands for no achievement and blanks the detail. A missing
// description key gives an empty description rather than a lookup with an empty key.
void GameAchievementPanelView::UpdateDetailView(const AchievementData& row) {
    if (row.Data.TitleKey.empty()) {
        ClearDetailView();
        return;
    }
    SetAchievementText(_titleText, LocalizationHelper::GetString("StringGameAchievementTitleTable", row.Data.TitleKey));
    SetAchievementText(_descriptionText, row.Data.DescriptionKey.empty() ? std::string()
                                             : LocalizationHelper::GetString("StringGameAchievementDescriptionTable",
                                                                             row.Data.DescriptionKey));
    // Must come before SetRewardDisplay, which turns one group on and none off. Without it, going
    // from a money reward to an area unlock would show both groups.
    HideAllRewards();
    if (!row.Data.GameAchievementClearRewardList.empty()) SetRewardDisplay(row.Data.GameAchievementClearRewardList);
    UpdateClaimButtonState(row.Status);
}

// The empty detail uses the locked state, so the claim button is disabled and the rows no longer
// lead to it.
void GameAchievementPanelView::ClearDetailView() {
    SetAchievementText(_titleText, "");
    SetAchievementText(_descriptionText, "");
    HideAllRewards();
    UpdateClaimButtonState(AchievementStatus::Locked);
}

void GameAchievementPanelView::HideAllRewards() {
    // Walks the addresses of the references, so none is copied. A new reward group must be added
    // here and to the table in ShownRewardGroup.
    for (const auto* group : {&_statusReward, &_projectCountReward, &_projectAddReward, &_buildingReward, &_areaUnlockReward,
                              &_adviceEventUnlockReward, &_streamingPolicyUnlockReward})
        ShowAchievementObject(*group, false);
}

void GameAchievementPanelView::ShowRewardGroup(const platform::WeakRef<platform::GameObject>& group) {
    ShowAchievementObject(group, true);
}

// The first reward's category decides which group is shown. Commissions are the one case that
// reads the rest of the list: two of them with values A and B give the heading and two bullet
// lines, looked up as A_title and B_title. For a list that starts with money, only the money is
// shown. The caller must have hidden all groups before.
void GameAchievementPanelView::SetRewardDisplay(const std::vector<GameAchievementClearReward>& rewards) {
    using C = GameAchievementRewardCategory;
    if (rewards.empty()) return;
    const GameAchievementClearReward& first = rewards.front();
    switch (first.Category) {
        case C::Commission: {
            std::string text = LocalizationHelper::UiText("案件受注");
            for (const auto& reward : rewards)
                if (reward.Category == C::Commission)
                    text += "\n・" + LocalizationHelper::GetString("StringProjectTitleTable", reward.Value + "_title");
            ShowRewardGroup(_projectAddReward);
            SetAchievementText(_projectAddRewardValue, text);
            break;
        }
        case C::Equipment: {
            // A value that names no building shows no reward rather than a raw key.
            const auto building = EnumTraits<BuildingName>::Index().FindValue(first.Value, false);
            if (!building) break;
            ShowRewardGroup(_buildingReward);
            // Each missing link, be it the image, the cache or the picture, skips only the
            // thumbnail; the building's name below is still written.
            if (platform::Image* thumbnail = _buildingRewardThumbnail.Get())
                if (ThumbnailCache* cache = ThumbnailCache::Instance())
                    if (auto image = cache->GetThumbnail(static_cast<BuildingName>(*building))) thumbnail->SetSprite(image->Address());
            SetAchievementText(_buildingRewardValue, LocalizationHelper::GetString("StringEquipmentNameTable", first.Value + "_name"));
            break;
        }
        case C::Item_Money:
        case C::Item_Mental:
        case C::Item_Power:
        case C::Item_Fans: {
            ShowRewardGroup(_statusReward);
            // These four categories share one group and differ in icon and amount. The last branch
            // can only be fans, as the case labels admit no other category.
            const std::string& sprite = first.Category == C::Item_Money    ? _moneySprite
                                        : first.Category == C::Item_Mental ? _heartSprite
                                        : first.Category == C::Item_Power  ? _powerSprite
                                                                           : _fanSprite;
            if (platform::Image* icon = _statusRewardIcon.Get()) icon->SetSprite(sprite);
            SetAchievementText(_statusRewardValue, AchievementRewardAmount(first.Value));
            break;
        }
        case C::Area2Unlock:
        case C::Area3Unlock:
        case C::Area4Unlock:
            ShowRewardGroup(_areaUnlockReward);
            break;
        case C::ProjectCountAddition:
            ShowRewardGroup(_projectCountReward);
            // The value is wrapped in colour markup before it goes into the localised sentence: a
            // value of 2 becomes "+2" in cyan, while the words around it keep the label's colour.
            SetAchievementText(_projectCountRewardValue,
                               FillPlaceholder(LocalizationHelper::UiText("案件数X"), "<color=#00FFFF>+" + first.Value + "</color>"));
            break;
        case C::AdviceEventUnlock:
            ShowRewardGroup(_adviceEventUnlockReward);
            // The comparison is exact: "Early" picks the early-game text, and any other value the
            // late-game one.
            SetAchievementText(_adviceEventUnlockRewardValue,
                               LocalizationHelper::UiText(first.Value == "Early" ? "序盤アドバイスイベント解放" : "終盤アドバイスイベント解放"));
            break;
        case C::StreamingPolicyUnlock:
            ShowRewardGroup(_streamingPolicyUnlockReward);
            SetAchievementText(_streamingPolicyUnlockRewardValue,
                               FillPlaceholder(LocalizationHelper::UiText("配信方針解放X"),
                                               LocalizationHelper::GetString("StringStreamingPolicyTable", first.Value + "_name")));
            break;
        // A category without a group leaves the reward area empty, since all groups were hidden
        // beforehand.
        default:
            break;
    }
}

// Icon, label and pressability follow from the one status, so they cannot disagree. Only Completed
// enables the button. A status of None shows none of the three icons, takes the same label as
// Locked and stays disabled.
void GameAchievementPanelView::UpdateClaimButtonState(AchievementStatus status) {
    ShowAchievementObject(_claimButtonLockedIcon, status == AchievementStatus::Locked);
    ShowAchievementObject(_claimButtonCompletedIcon, status == AchievementStatus::Completed);
    ShowAchievementObject(_claimButtonClaimedIcon, status == AchievementStatus::Claimed);
    if (CustomButtonView* claim = _claimRewardButton.Get())
        claim->SetText(LocalizationHelper::UiText(status == AchievementStatus::Completed ? "報酬を受け取る"
                                                  : status == AchievementStatus::Claimed ? "報酬受け取り済み"
                                                                                         : "未達成"));
    SetClaimButtonInteractable(status == AchievementStatus::Completed);
}

// The button and the rows' right direction change together, so focus is not sent to a disabled
// claim button.
void GameAchievementPanelView::SetClaimButtonInteractable(bool interactable) {
    if (CustomButtonView* claim = _claimRewardButton.Get()) claim->SetInteractable(interactable);
    UpdateListNavigationToClaimButton(interactable);
}

bool GameAchievementPanelView::IsClaimButtonInteractable() const {
    CustomButtonView* claim = _claimRewardButton.Get();
    return claim && claim->GetCustomButton() && claim->GetCustomButton()->Interactable();
}

// Changes the mark of a single row in place, which keeps the rows, the scroll position and the
// focus after a claim. A name the current filter does not show is ignored.
void GameAchievementPanelView::UpdateAchievementItemButtonView(GameAchievementName name, AchievementStatus status) {
    for (AchievementItemButtonView* row : _achievementItemButtonViewList)
        if (row->GetGameAchievementName() == name) {
            row->UpdateIcon(status);
            return;
        }
}

// With a name, that row is selected, or the first row if the list does not contain it, and the
// announcement is left to the row's own selection stream. Without a name, the first row is
// selected and also announced here directly, so the detail follows. The detail flag is cleared
// even when the list is empty.
void GameAchievementPanelView::SelectButton(std::optional<GameAchievementName> name) {
    _isDetailButtonSelected = false;
    if (_achievementItemButtonViewList.empty()) return;
    if (name) {
        AchievementItemButtonView* target = _achievementItemButtonViewList.front();
        for (AchievementItemButtonView* row : _achievementItemButtonViewList)
            if (row->GetGameAchievementName() == *name) {
                target = row;
                break;
            }
        target->Select();
        return;
    }
    AchievementItemButtonView* first = _achievementItemButtonViewList.front();
    first->Select();
    _onAchievementSelected.OnNext(first->GetGameAchievementName());
}

// The flag covers a move made through SelectClaimButton; the second test covers a focus that
// reached the button by itself, for instance through a navigation target.
bool GameAchievementPanelView::IsDetailButtonSelected() const {
    const CustomButtonView* claim = _claimRewardButton.Get();
    return _isDetailButtonSelected || (claim && claim->IsSelected());
}

// The flag stays set until a row is selected or SelectButton runs.
void GameAchievementPanelView::SelectClaimButton() {
    _isDetailButtonSelected = true;
    if (CustomButtonView* claim = _claimRewardButton.Get()) claim->Select();
}

void GameAchievementPanelView::OpenFilterDropdown() {
    if (CustomDropdown* dropdown = _filterDropdown.Get()) dropdown->Toggle();
}
bool GameAchievementPanelView::IsFilterDropdownOpen() const { return _filterDropdown && _filterDropdown->IsOpen(); }
bool GameAchievementPanelView::WasFilterDropdownClosedByCancelThisFrame() const {
    return _filterDropdown && _filterDropdown->WasClosedByCancelThisFrame();
}
void GameAchievementPanelView::SetFilterNotificationBadge(bool active) {
    _filterBadge = active;
    if (CustomDropdown* dropdown = _filterDropdown.Get()) dropdown->SetNotificationBadgeActive(active);
}

std::string GameAchievementPanelView::DetailTitle() const { return ReadAchievementText(_titleText); }

// Returns the name of the first active group in table order, or empty text when no reward is
// shown. RewardText compares these names literally, so a change here must be made there as well.
std::string GameAchievementPanelView::ShownRewardGroup() const {
    const std::pair<const platform::WeakRef<platform::GameObject>*, const char*> groups[] = {
        {&_statusReward, "status"},       {&_projectCountReward, "projectCount"},
        {&_projectAddReward, "projectAdd"}, {&_buildingReward, "building"},
        {&_areaUnlockReward, "areaUnlock"}, {&_adviceEventUnlockReward, "adviceEventUnlock"},
        {&_streamingPolicyUnlockReward, "streamingPolicyUnlock"}};
    for (const auto& [group, name] : groups)
        if (*group && (*group)->ActiveSelf()) return name;
    return {};
}

// An area unlock falls through to empty text, as that group has no value label.
std::string GameAchievementPanelView::RewardText() const {
    const std::string group = ShownRewardGroup();
    if (group == "status") return ReadAchievementText(_statusRewardValue);
    if (group == "projectCount") return ReadAchievementText(_projectCountRewardValue);
    if (group == "projectAdd") return ReadAchievementText(_projectAddRewardValue);
    if (group == "building") return ReadAchievementText(_buildingRewardValue);
    if (group == "adviceEventUnlock") return ReadAchievementText(_adviceEventUnlockRewardValue);
    if (group == "streamingPolicyUnlock") return ReadAchievementText(_streamingPolicyUnlockRewardValue);
    return {};
}

std::string GameAchievementPanelView::StatusRewardSprite() const { return _statusRewardIcon ? _statusRewardIcon->Sprite() : std::string(); }

std::string GameAchievementPanelView::CounterText(AchievementStatus status) const {
    GameAchievementCounterView* counter = CounterOf(status);
    return counter ? counter->Text() : std::string();
}

bool GameAchievementPanelView::IsNoDataShown() const { return _noDataObject && _noDataObject->ActiveSelf(); }

}  // namespace game
