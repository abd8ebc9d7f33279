/*
 * Runs the form that sets up a stream: title, style, category, policy and equipment, with the cost
 * and a picture beside them. User input leaves through subjects, while the setters write values in
 * without notifying the drop-downs' listeners. The chosen style decides which categories are
 * offered, so data flows from SetStaticData to SetStyle and then to SetCategory, and calls made in
 * another order lose the later selection. Option vectors run parallel to the drop-down lists and
 * translate indexes back to enum values. UpdateNavigation links the controls for the keys and is
 * run again whenever the category list is rebuilt.
 */
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "Utilities/CommissionTexts.h"

#include <algorithm>
#include <any>

#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSlotView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/TitleInputField.h"
#include "Utilities/ColorPalette.h"
#include "Repository/Enums/StreamingStyleStatus.h"

namespace game {

namespace {

// The pointer is borrowed from the game storage and is null while there is no current game.
// Callers test it each time and treat null as "not unlocked".
SystemStorage* CurrentSystem() {
    GameStorage* game = StoreAccess::CurrentGameStorage();
    return game ? game->GetSystemStorage().get() : nullptr;
}

platform::Selectable* OpenButtonOf(CustomDropdown* dropdown) {
    CustomButtonView* view = dropdown ? dropdown->OpenButtonView() : nullptr;
    return view ? view->GetCustomButton() : nullptr;
}

// Gives the position of the first match, or -1 when the value is absent: 20 in {10, 20, 30} gives
// 1. The setters also hand -1 to a drop-down to mean that nothing is selected.
template <typename T>
int IndexOf(const std::vector<T>& options, T value) {
    auto it = std::find(options.begin(), options.end(), value);
    return it == options.end() ? -1 : static_cast<int>(it - options.begin());
}

}  // namespace

// ---- template set-up ----

void SettingsPageView::SetTitleInput(TitleInputField* input) { _titleInput = platform::RefOf(input); }

void SettingsPageView::SetDropdowns(CustomDropdown* style, CustomDropdown* category, CustomDropdown* policy) {
    _styleDropdown = platform::RefOf(style);
    _categoryDropdown = platform::RefOf(category);
    _policyDropdown = platform::RefOf(policy);
}

void SettingsPageView::SetEquipmentSelectButton(CustomButtonView* button) { _equipmentSelectButton = platform::RefOf(button); }
void SettingsPageView::AddEquipmentSlot(EquipmentSlotView* slot) { _equipmentSlots.push_back(platform::RefOf(slot)); }
void SettingsPageView::SetThumbnailImage(platform::Image* image) { _thumbnailImage = platform::RefOf(image); }

void SettingsPageView::SetCostTexts(platform::Text* money, platform::Text* power, platform::Text* mental) {
    _costMoneyText = platform::RefOf(money);
    _costPowerText = platform::RefOf(power);
    _costMentalText = platform::RefOf(mental);
}

void SettingsPageView::SetCostAlertIcons(platform::Image* money, platform::Image* power, platform::Image* mental) {
    _costMoneyAlertIcon = platform::RefOf(money);
    _costPowerAlertIcon = platform::RefOf(power);
    _costMentalAlertIcon = platform::RefOf(mental);
}

// A slot that no longer exists comes back as a null entry, which keeps the positions in step with
// _equipmentSlots. Callers have to check each pointer.
std::vector<EquipmentSlotView*> SettingsPageView::EquipmentSlots() const {
    std::vector<EquipmentSlotView*> slots;
    for (const auto& slot : _equipmentSlots) slots.push_back(slot.Get());
    return slots;
}

// ---- creation and destruction ----

void SettingsPageView::Start() { EnsureInitialized(); }

// The template hands the controls in after the component is made, so the page sets itself up on
// its first use, whichever comes first: its start or a call of the handler.
void SettingsPageView::EnsureInitialized() {
    // The flag goes up before the wiring, so a nested call returns at once and nothing is
    // subscribed twice. A control handed in after this point is stored but gets no subscriptions
    // here.
    if (_started) return;
    _started = true;
    if (TitleInputField* input = _titleInput.Get()) {
        input->SetCharacterLimit(TitleCharacterLimit);
        input->OnValueChanged().Subscribe([this](const std::string& text) { _onTitleChanged.OnNext(text); }).AddTo(_disposables);
    }
    InitializeStyleDropdown();
    InitializeCategoryDropdown();
    InitializePolicyDropdown();
    for (CustomDropdown* dropdown : {_styleDropdown.Get(), _categoryDropdown.Get(), _policyDropdown.Get()}) {
        if (!dropdown) continue;
        // The captured raw pointer only serves to tell which drop-down fired;
        // OnDropdownValueChanged compares it and does not dereference it.
        dropdown->OnValueChanged().Subscribe([this, dropdown](int index) { OnDropdownValueChanged(dropdown, index); }).AddTo(_disposables);
        // The close handler goes through a weak reference, because it calls into the drop-down and
        // must do nothing once that is gone.
        const platform::WeakRef<CustomDropdown> ref = dropdown->Ref<CustomDropdown>();
        dropdown->OnClosed()
            .Subscribe([ref](platform::Unit) {
                if (CustomDropdown* d = ref.Get())
                    if (CustomButtonView* open = d->OpenButtonView()) open->Select();
            })
            .AddTo(_disposables);
    }
    if (CustomButtonView* button = _equipmentSelectButton.Get())
        if (CustomButton* b = button->GetCustomButton())
            b->OnClickAsObservable().Subscribe([this](platform::Unit) { _onEquipmentSelectButtonClicked.OnNext({}); }).AddTo(_disposables);
    // The provider is looked up once. If none exists at this moment, cancel stays unwired for the
    // life of the page, since the set-up does not run again.
    if (InputProvider* input = InputProvider::ExistingInstance()) {
        // Cancel closes an open list; a frame later the focus is back on that list's button.
        input->OnCancelAsObservable()
            .Subscribe([this](platform::Unit) {
                if (!IsAnyDropdownOpenOrJustCancelled()) return;
                for (CustomDropdown* d : {_styleDropdown.Get(), _categoryDropdown.Get(), _policyDropdown.Get()}) {
                    // The drop-down may handle the same cancel press before or after this handler.
                    // Testing both "still open" and "closed by cancel this frame" finds the right
                    // list in either order.
                    if (!d || !(d->IsOpen() || d->WasClosedByCancelThisFrame())) continue;
                    const platform::WeakRef<CustomDropdown> ref = d->Ref<CustomDropdown>();
                    // The reference is passed as a parameter, not captured: the lambda object dies
                    // at the end of this statement, while parameters live in the coroutine frame
                    // and are still valid after the yield. It is weak because the drop-down may be
                    // destroyed during that wait.
                    platform::Forget([](platform::WeakRef<CustomDropdown> target) -> platform::Task<> {
                        co_await platform::Yield();
                        if (CustomDropdown* live = target.Get())
                            if (CustomButtonView* open = live->OpenButtonView()) open->Select();
                    }(ref));
                    // One list at most gets the focus back, the first match in the order style,
                    // category, policy.
                    break;
                }
            })
            .AddTo(_disposables);
    }
    LocalizationHelper::OnLocaleChangedAsObservable()
        .Subscribe([this](const platform::Locale&) { RefreshDropdownLocalization(); })
        .AddTo(_disposables);
}

// The page's own subscriptions go first, so no control or input event can reach a subject that is
// already completed. Completing the subjects then tells outside observers that nothing more will
// come.
void SettingsPageView::OnDestroy() {
    _disposables.Dispose();
    _onTitleChanged.OnCompleted();
    _onStyleChanged.OnCompleted();
    _onCategoryChanged.OnCompleted();
    _onPolicyChanged.OnCompleted();
    _onEquipmentSelectButtonClicked.OnCompleted();
    _onEquipmentSelectionChanged.OnCompleted();
}

// ---- names ----

StreamStatus SettingsPageView::ConvertStyleToStatus(StreamingStyle style) {
    return StreamStatusOfStyle(style);
}

std::string SettingsPageView::ThumbnailAddressForStyle(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Planning: return "Assets/Project/UIParts/StreamingPanel/ruvi_plan_sd.png";
        case StreamingStyle::Game: return "Assets/Project/UIParts/StreamingPanel/ruvi_game_sd.png";
        case StreamingStyle::Talk: return "Assets/Project/UIParts/StreamingPanel/ruvi_talk_sd.png";
        case StreamingStyle::Voice: return "Assets/Project/UIParts/StreamingPanel/ruvi_sing_sd.png";
        // The empty address is a signal to SetThumbnailForStyle, which hides the picture instead
        // of loading one.
        default: return {};
    }
}

std::string SettingsPageView::StyleDisplayName(StreamingStyle style) {
    const StreamStatus status = ConvertStyleToStatus(style);
    // A style without a status has no key in the name table, so its plain enum name is shown
    // untranslated. Otherwise the key is the status name plus a suffix, as in "Talk" giving
    // "Talk_name".
    if (status == StreamStatus::None) return EnumUtility::ToString(style);
    return LocalizationHelper::GetString("StringStreamingStatusNameTable", EnumUtility::ToString(status) + "_name");
}

std::string SettingsPageView::PolicyDisplayName(StreamingPolicy policy) {
    return LocalizationHelper::GetString("StringStreamingPolicyTable", EnumUtility::ToString(policy) + "_name");
}

std::string SettingsPageView::CategoryDisplayName(StreamingCategory category, const StreamingCategoryData* row) {
    // Without a row or a name key there is nothing to look up, so the enum name stands in and the
    // option still has a text.
    if (!row || row->NameKey.empty()) return EnumUtility::ToString(category);
    return LocalizationHelper::GetString("StringStreamingCategoryTable", row->NameKey);
}

// ---- drop-downs ----

void SettingsPageView::InitializeStyleDropdown() {
    CustomDropdown* dropdown = _styleDropdown.Get();
    // Entry i of this vector must match option i of the drop-down, since OnDropdownValueChanged
    // and RefreshDropdownLocalization go by index. With the order below, index 2 is Talk. Adding,
    // removing or reordering options has to touch both lists together.
    _styleOptions.clear();
    if (!dropdown) return;
    dropdown->ClearOptions();
    for (StreamingStyle style : {StreamingStyle::Planning, StreamingStyle::Game, StreamingStyle::Talk, StreamingStyle::Voice}) {
        _styleOptions.push_back(style);
        dropdown->AddOption(StyleDisplayName(style), style);
    }
    dropdown->RefreshList();
}

bool SettingsPageView::IsUnlockedPolicy(const StreamingPolicyData& row) {
    switch (row.UnlockCategory) {
        case StreamUnlockCategory::UnlockedByDefault: return true;
        case StreamUnlockCategory::UnlockedByAchievement: {
            SystemStorage* system = CurrentSystem();
            return system && system->IsStreamingPolicyUnlocked(row.Policy);
        }
        // An unlock kind not handled above counts as locked, so a policy with a new kind stays out
        // of the list until a case is added here.
        default: return false;
    }
}

bool SettingsPageView::IsUnlockedCategory(const StreamingCategoryData& row) {
    // Default rows are open even without a current game. Any other unlock kind is left to the
    // system storage, unlike the policies, where the kinds are told apart here.
    if (row.UnlockCategory == StreamUnlockCategory::UnlockedByDefault) return true;
    SystemStorage* system = CurrentSystem();
    return system && system->IsUnlockedStreamingCategory(row);
}

void SettingsPageView::InitializePolicyDropdown() {
    CustomDropdown* dropdown = _policyDropdown.Get();
    _policyOptions.clear();
    if (!dropdown) return;
    dropdown->ClearOptions();
    // With data, only unlocked policies are offered, in the order the dictionary yields them.
    // Missing or empty data falls back to three fixed policies with no unlock check, so the list
    // is usable before SetStaticData is called.
    if (_policyDataDictionary && !_policyDataDictionary->empty()) {
        for (const auto& [policy, row] : *_policyDataDictionary)
            if (IsUnlockedPolicy(row)) _policyOptions.push_back(policy);
    } else {
        _policyOptions = {StreamingPolicy::Standard, StreamingPolicy::QualityPriority, StreamingPolicy::PowerSaving};
    }
    for (StreamingPolicy policy : _policyOptions) dropdown->AddOption(PolicyDisplayName(policy), policy);
    // Each rebuild moves the selection to the first policy, or to none when all are locked, and
    // _onPolicyChanged is not raised from here. A caller that wants another policy shown has to
    // call SetPolicy afterwards.
    dropdown->SetValueWithoutNotify(_policyOptions.empty() ? -1 : 0);
    dropdown->RefreshList();
}

// The category list starts empty and disabled, because its options depend on a style.
// UpdateCategoryDropdownForStyle fills and enables it.
void SettingsPageView::InitializeCategoryDropdown() {
    _categoryOptions.clear();
    if (CustomDropdown* dropdown = _categoryDropdown.Get()) {
        dropdown->SetInteractable(false);
        dropdown->ClearOptions();
    }
}

// Rebuilds the category options for one style and drops the previous choice, which may not exist
// under the new style. The interactable state is set before UpdateNavigation runs, because that
// method leaves a disabled category button out of the focus chain.
void SettingsPageView::UpdateCategoryDropdownForStyle(StreamingStyle style) {
    CustomDropdown* dropdown = _categoryDropdown.Get();
    _categoryOptions.clear();
    if (!dropdown) return;
    dropdown->ClearOptions();
    if (style == StreamingStyle::None) {
        dropdown->SetInteractable(false);
        dropdown->RefreshList();
        UpdateNavigation();
        return;
    }
    dropdown->SetInteractable(true);
    const StreamStatus status = ConvertStyleToStatus(style);
    if (_categoryDataDictionary) {
        for (const auto& [category, row] : *_categoryDataDictionary)
            if (row.Status == status && IsUnlockedCategory(row)) _categoryOptions.push_back(category);
        // Sorting by enum value gives a fixed order that does not depend on how the dictionary
        // iterates. It must come before the options are added, or the indexes of the two lists
        // would no longer match.
        std::sort(_categoryOptions.begin(), _categoryOptions.end());
        for (StreamingCategory category : _categoryOptions)
            dropdown->AddOption(CategoryDisplayName(category, _categoryDataDictionary->Find(category)), category);
    }
    // No category is preselected, and the reset is silent. This is why a category set before its
    // style does not survive: SetStyle ends up here and clears it.
    dropdown->SetValueWithoutNotify(-1);
    dropdown->RefreshList();
    UpdateNavigation();
}

void SettingsPageView::OnDropdownValueChanged(CustomDropdown* which, int index) {
    // A negative index means that nothing is selected and publishes nothing. It is ruled out
    // before the cast, which would turn -1 into the largest size_t.
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    if (which == _styleDropdown.Get()) {
        if (at >= _styleOptions.size()) return;
        const StreamingStyle style = _styleOptions[at];
        // Observers hear of the new style while the category drop-down still holds the old
        // options. The rebuild that follows resets the category, so one set from inside such an
        // observer is cleared again.
        _onStyleChanged.OnNext(style);
        UpdateCategoryDropdownForStyle(style);
    } else if (which == _categoryDropdown.Get()) {
        if (at < _categoryOptions.size()) _onCategoryChanged.OnNext(_categoryOptions[at]);
    } else if (which == _policyDropdown.Get()) {
        if (at < _policyOptions.size()) _onPolicyChanged.OnNext(_policyOptions[at]);
    }
}

// Replaces the option texts in place instead of rebuilding the lists, since a rebuild would reset
// the policy to its first entry and the category to none. A category without a row keeps the text
// it has.
void SettingsPageView::RefreshDropdownLocalization() {
    if (CustomDropdown* d = _styleDropdown.Get())
        for (std::size_t i = 0; i < _styleOptions.size(); ++i) d->UpdateOptionText(static_cast<int>(i), StyleDisplayName(_styleOptions[i]));
    if (CustomDropdown* d = _policyDropdown.Get())
        for (std::size_t i = 0; i < _policyOptions.size(); ++i) d->UpdateOptionText(static_cast<int>(i), PolicyDisplayName(_policyOptions[i]));
    if (CustomDropdown* d = _categoryDropdown.Get(); d && _categoryDataDictionary)
        for (std::size_t i = 0; i < _categoryOptions.size(); ++i)
            if (const StreamingCategoryData* row = _categoryDataDictionary->Find(_categoryOptions[i]))
                d->UpdateOptionText(static_cast<int>(i), CategoryDisplayName(_categoryOptions[i], row));
}

// ---- setters ----

void SettingsPageView::SetStaticData(const StreamingCategoryMap* categoryData, const StreamingPolicyMap* policyData) {
    // The maps are kept by pointer, not copied, so they must outlive the page's use of them. The
    // policy list is rebuilt at once, which resets its selection; the category list takes up the
    // new data at the next SetStyle or style choice.
    EnsureInitialized();
    _categoryDataDictionary = categoryData;
    _policyDataDictionary = policyData;
    InitializePolicyDropdown();
}

void SettingsPageView::SetTitle(std::string title) {
    EnsureInitialized();
    if (TitleInputField* input = _titleInput.Get()) input->SetText(std::move(title));
}

void SettingsPageView::SetStyle(StreamingStyle style) {
    EnsureInitialized();
    CustomDropdown* dropdown = _styleDropdown.Get();
    if (!dropdown) return;
    // None maps to -1 and clears the choice. A style that is not among the options returns below
    // before anything changes, so the old style and its categories stay in place together.
    const int index = style == StreamingStyle::None ? -1 : IndexOf(_styleOptions, style);
    if (style != StreamingStyle::None && index < 0) return;
    dropdown->SetValueWithoutNotify(index);
    UpdateCategoryDropdownForStyle(style);
}

void SettingsPageView::SetCategory(StreamingCategory category) {
    EnsureInitialized();
    CustomDropdown* dropdown = _categoryDropdown.Get();
    if (!dropdown) return;
    if (category == StreamingCategory::None) {
        dropdown->SetValueWithoutNotify(-1);
        return;
    }
    // The search covers only the options of the current style, so SetStyle has to come first. A
    // category that is locked or belongs to another style leaves the selection as it was.
    const int index = IndexOf(_categoryOptions, category);
    if (index >= 0) dropdown->SetValueWithoutNotify(index);
}

void SettingsPageView::SetPolicy(StreamingPolicy policy) {
    EnsureInitialized();
    CustomDropdown* dropdown = _policyDropdown.Get();
    // A policy that is not offered, for example a locked one, is ignored and the current selection
    // stays.
    const int index = IndexOf(_policyOptions, policy);
    if (dropdown && index >= 0) dropdown->SetValueWithoutNotify(index);
}

void SettingsPageView::SetCost(const StreamingCost* cost, bool isMoneyInsufficient, bool isPowerInsufficient,
                               bool isMentalInsufficient) {
    // A null cost leaves the figures, colours and alert icons from the last call on screen.
    if (!cost) return;
    const auto paint = [](platform::Text* text, std::string value, bool short_) {
        if (!text) return;
        text->SetText(std::move(value));
        text->SetColor(short_ ? ColorPalette::ResourceColor::InsufficientColor : ColorPalette::ResourceColor::NormalColor);
    };
    const auto mark = [](platform::Image* icon, bool short_) {
        if (icon) icon->SetEnabled(short_);
    };
    // Every shown figure takes the thousands comma.
    paint(_costMoneyText.Get(), CommissionTexts::FormatN0(cost->Money), isMoneyInsufficient);
    paint(_costPowerText.Get(), CommissionTexts::FormatN0(cost->Power), isPowerInsufficient);
    // A non-empty label replaces the mental figure as text; the colour and the alert icon still
    // follow the flag, not the label.
    paint(_costMentalText.Get(), cost->MentalLabel.empty() ? CommissionTexts::FormatN0(cost->Mental) : cost->MentalLabel,
          isMentalInsufficient);
    mark(_costMoneyAlertIcon.Get(), isMoneyInsufficient);
    mark(_costPowerAlertIcon.Get(), isPowerInsufficient);
    mark(_costMentalAlertIcon.Get(), isMentalInsufficient);
}

void SettingsPageView::UpdateSelectedEquipmentDisplay(const std::vector<BuildingName>* list) {
    EnsureInitialized();
    // Goes over the slots, not the list, so leftover slots are emptied and surplus entries are not
    // shown: with 3 slots and 2 entries, slots 0 and 1 are filled and slot 2 is cleared. A null
    // list clears them all.
    for (std::size_t i = 0; i < _equipmentSlots.size(); ++i) {
        EquipmentSlotView* slot = _equipmentSlots[i].Get();
        if (!slot) continue;
        if (list && i < list->size()) slot->SetEquipment((*list)[i]);
        else slot->ClearEquipment();
    }
}

void SettingsPageView::SetThumbnailForStyle(StreamingStyle style) {
    platform::Image* image = _thumbnailImage.Get();
    if (!image) return;
    // The picture is drawn from its address, so the latest style always wins.
    const std::string address = ThumbnailAddressForStyle(style);
    if (address.empty()) {
        image->SetEnabled(false);
        return;
    }
    image->SetSprite(address);
    image->SetEnabled(true);
}

// ---- focus ----

void SettingsPageView::SetupNavigation(platform::Selectable* startButton) {
    EnsureInitialized();
    _startButtonSelectable = platform::RefOf(startButton);
    UpdateNavigation();
}

void SettingsPageView::SetTargetsAbove(platform::Selectable* aboveFirst, platform::Selectable* aboveStart) {
    _aboveFirst = platform::RefOf(aboveFirst);
    _aboveStart = platform::RefOf(aboveStart);
    UpdateNavigation();
}

platform::Selectable* SettingsPageView::FirstSelectable() const {
    // The title field comes first here just as in the chain of UpdateNavigation, so focus entering
    // from above lands on the control whose "up" leads back there.
    if (TitleInputField* title = _titleInput.Get()) return title;
    return OpenButtonOf(_styleDropdown.Get());
}

// Links the live controls into a vertical ring with the start button to the right. The links are a
// snapshot: whether the category and start buttons are interactable is read now, so a later change
// takes effect only when this runs again.
void SettingsPageView::UpdateNavigation() {
    std::vector<platform::Selectable*> chain;
    if (TitleInputField* title = _titleInput.Get()) chain.push_back(title);
    if (platform::Selectable* s = OpenButtonOf(_styleDropdown.Get())) chain.push_back(s);
    if (CustomDropdown* category = _categoryDropdown.Get()) {
        platform::Selectable* s = OpenButtonOf(category);
        if (s && s->IsInteractable()) chain.push_back(s);
    }
    if (platform::Selectable* s = OpenButtonOf(_policyDropdown.Get())) chain.push_back(s);
    if (CustomButtonView* equipment = _equipmentSelectButton.Get())
        if (platform::Selectable* s = equipment->GetCustomButton()) chain.push_back(s);
    platform::Selectable* start = _startButtonSelectable.Get();
    const bool startLive = start && start->IsInteractable();
    const std::size_t n = chain.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The current navigation is read, changed and written back, so the fields not set here,
        // such as the left target, keep their values.
        platform::Navigation nav = chain[i]->GetNavigation();
        nav.mode = platform::Navigation::Mode::Explicit;
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: with 5
        // controls, up from 0 gives (0 + 4) % 5 = 4, and down from 4 gives 5 % 5 = 0. A target
        // above the page replaces the upward wrap of the first control.
        nav.selectOnUp = i == 0 && _aboveFirst ? _aboveFirst : chain[(i + n - 1) % n]->Ref<platform::Selectable>();
        nav.selectOnDown = chain[(i + 1) % n]->Ref<platform::Selectable>();
        // A disabled or missing start button clears the right target, so the focus cannot move
        // onto it.
        nav.selectOnRight = startLive ? start->Ref<platform::Selectable>() : platform::WeakRef<platform::Selectable>();
        chain[i]->SetNavigation(nav);
    }
    // The non-empty check also guards front() and back() below, which are undefined on an empty
    // vector.
    if (startLive && n > 0) {
        platform::Navigation nav = start->GetNavigation();
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.selectOnUp = _aboveStart ? _aboveStart : chain.front()->Ref<platform::Selectable>();
        nav.selectOnDown = chain.back()->Ref<platform::Selectable>();
        // Left from the start button leads to the style button, or to the first control in the
        // chain when there is no style button.
        platform::Selectable* style = OpenButtonOf(_styleDropdown.Get());
        nav.selectOnLeft = (style ? style : chain.front())->Ref<platform::Selectable>();
        start->SetNavigation(nav);
    }
}

// The first focus goes to the style button, not to the title field that FirstSelectable prefers.
void SettingsPageView::SelectInitial() {
    if (platform::Selectable* s = OpenButtonOf(_styleDropdown.Get())) s->Select();
}

void SettingsPageView::SelectStyleDropdown() {
    if (CustomDropdown* d = _styleDropdown.Get())
        if (CustomButtonView* open = d->OpenButtonView()) open->Select();
}

void SettingsPageView::SelectEquipmentButton() {
    if (CustomButtonView* button = _equipmentSelectButton.Get()) button->Select();
}

bool SettingsPageView::IsTitleBeingEdited() const {
    const TitleInputField* input = _titleInput.Get();
    // The frame in which cancel ended the editing still counts, so a caller handling that same
    // press can tell it was meant for the title field.
    return input && (input->IsEditing() || input->WasEditingEndedByCancelThisFrame());
}

bool SettingsPageView::IsAnyDropdownOpen() const {
    for (CustomDropdown* d : {_styleDropdown.Get(), _categoryDropdown.Get(), _policyDropdown.Get()})
        if (d && d->IsOpen()) return true;
    return false;
}

// Complements IsAnyDropdownOpen, which already answers false once cancel has closed the list. Code
// reacting to the same press needs both answers to know that a drop-down used it.
bool SettingsPageView::WasAnyDropdownClosedByCancelThisFrame() const {
    for (CustomDropdown* d : {_styleDropdown.Get(), _categoryDropdown.Get(), _policyDropdown.Get()})
        if (d && d->WasClosedByCancelThisFrame()) return true;
    return false;
}

}  // namespace game
