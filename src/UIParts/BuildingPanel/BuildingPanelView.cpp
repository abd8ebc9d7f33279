/*
 * Fills the equipment panel from records handed in by its owner and reports player input back as
 * streams, without building or paying for anything itself. UpdateEquipmentList rebuilds the grid,
 * subscribes to its entries and rewires controller navigation. A focused or clicked entry raises
 * the selection stream, and a click raises the click stream after it. The owner is then expected
 * to call UpdateDetailView, which composes its texts from the static data store and settles
 * whether the decide button is usable. UI elements are held as weak references and looked up at
 * each use, so an absent or destroyed one is skipped.
 */
#include "UIParts/BuildingPanel/BuildingPanelView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/BuildingControllerPanel/BuildingModeSwitcherView.h"
#include "UIParts/BuildingPanel/BuildingNameItemView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "Utilities/CommissionTexts.h"
#include "Utilities/StatusFigureText.h"
#include "Utilities/UIListHelper.h"

namespace game {

namespace {

void Write(const platform::WeakRef<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}


// Returns null both when the static store is unavailable and when the equipment has no action, so
// callers handle the two alike.
const EquipmentAction* ActionOf(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics ? statics->EquipmentActionDataDictionary().Find(name) : nullptr;
}

bool HasSkill(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics && statics->EquipmentSkillDataDictionary().Find(name) != nullptr;
}

// An action whose rewards are all zero counts as having none, which lets DetailLabelKey and
// UpdateDetailView fall through to the skill or plain case.
bool HasActionReward(BuildingName name) {
    const EquipmentAction* action = ActionOf(name);
    if (!action) return false;
    for (const EquipmentActionReward& reward : action->ActionRewardList)
        if (reward.Value != 0) return true;
    return false;
}

// Two items a line: a space after the first of each pair, a line break after the second.
void AppendItem(std::string& text, int& count, const std::string& name, std::int32_t value) {
    // The count is raised before the parity test: item 1 is followed by a space, item 2 by a line
    // break, item 3 by a space again. The separator is added after the last item too.
    text += StatusFigureText(name, value);
    ++count;
    text += count % 2 == 1 ? " " : "\n";
}

// Parsing alone is not enough: the value must also be a declared member. Either failure gives
// nullopt, which lets ActionRewardText try the same text against another enum.
template <GameEnum E>
std::optional<E> DefinedMember(std::string_view text) {
    auto value = EnumUtility::TryParse<E>(text, false);
    if (!value || !EnumUtility::IsDefined(*value)) return std::nullopt;
    return value;
}

}  // namespace

// ---- template set-up ----

void BuildingPanelView::SetModeSwitcher(BuildingModeSwitcherView* switcher) { _modeSwitcher = platform::RefOf(switcher); }

// A null content object or an empty entry template is accepted here; UpdateEquipmentList then only
// clears the old grid and builds nothing.
void BuildingPanelView::SetList(platform::ScrollRect* scrollView, platform::GameObject* content, EntryTemplate entry,
                                platform::Vector2 cell, platform::Vector2 spacing) {
    _equipmentScrollView = platform::RefOf(scrollView);
    _equipmentListContent = content ? content->Ref() : platform::WeakRef<platform::GameObject>();
    _entryTemplate = std::move(entry);
    _cellSize = cell;
    _cellSpacing = spacing;
}

void BuildingPanelView::SetDetail(platform::Text* name, platform::Image* thumbnail, platform::Text* label,
                                  platform::Text* description, platform::Text* cost, platform::Text* actionDuration,
                                  platform::Text* remaining, platform::Text* effect) {
    _detailNameText = platform::RefOf(name);
    _detailThumbnailImage = platform::RefOf(thumbnail);
    _detailLabelText = platform::RefOf(label);
    _detailDescriptionText = platform::RefOf(description);
    _detailCostText = platform::RefOf(cost);
    _detailActionDurationText = platform::RefOf(actionDuration);
    _detailRemainingCountText = platform::RefOf(remaining);
    _detailEffectText = platform::RefOf(effect);
}

void BuildingPanelView::SetUsage(platform::GameObject* container, platform::Text* label, platform::Text* count) {
    _usageContainer = container ? container->Ref() : platform::WeakRef<platform::GameObject>();
    _usageLabelText = platform::RefOf(label);
    _usageCountText = platform::RefOf(count);
}

void BuildingPanelView::SetDecideButton(CustomButtonView* decide) { _decideButton = platform::RefOf(decide); }
void BuildingPanelView::SetWarningText(platform::Text* warning) { _warningMessageText = platform::RefOf(warning); }

// ---- streams ----

platform::Observable<platform::Unit> BuildingPanelView::OnBuildingModeClicked() const {
    // The switcher is looked up when the stream is requested, not when a click happens.
    // Subscribing before SetModeSwitcher therefore yields an empty stream that never delivers a
    // click. The other streams below work the same way with their own element.
    BuildingModeSwitcherView* s = _modeSwitcher.Get();
    return s ? s->OnBuildingModeButtonClicked() : platform::Observable<platform::Unit>::Empty();
}
platform::Observable<platform::Unit> BuildingPanelView::OnRelocationModeClicked() const {
    BuildingModeSwitcherView* s = _modeSwitcher.Get();
    return s ? s->OnRelocationModeButtonClicked() : platform::Observable<platform::Unit>::Empty();
}
platform::Observable<platform::Unit> BuildingPanelView::OnRemovalModeClicked() const {
    BuildingModeSwitcherView* s = _modeSwitcher.Get();
    return s ? s->OnRemovalModeButtonClicked() : platform::Observable<platform::Unit>::Empty();
}
platform::Observable<platform::Unit> BuildingPanelView::OnDecideButtonClicked() const {
    CustomButtonView* decide = _decideButton.Get();
    CustomButton* button = decide ? decide->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Empty();
}

platform::Task<> BuildingPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // The base set-up must finish first. If it throws or is cancelled, the detail pane is not
    // reset.
    co_await BasePanelView::InitializeAsync(parameter, ct);
    ClearDetailView();
}

// ---- the grid ----

std::vector<BuildingNameItemView*> BuildingPanelView::Entries() const {
    // Destroyed entries are left out, so positions in the result are contiguous and every pointer
    // is non-null. The pointers are only good for immediate use, since the next list update
    // destroys the entries.
    std::vector<BuildingNameItemView*> entries;
    for (const auto& entry : _equipmentItems)
        if (BuildingNameItemView* view = entry.Get()) entries.push_back(view);
    return entries;
}

void BuildingPanelView::UpdateEquipmentList(const std::vector<EquipmentData>& records,
                                            const std::function<int(BuildingName)>& getRemainingCount) {
    // Clearing comes before the early return, so a panel without content or template still drops
    // its old entries and subscriptions.
    ClearEquipmentList();
    platform::GameObject* content = _equipmentListContent.Get();
    if (!content || !_entryTemplate) return;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const EquipmentData& record = records[i];
        BuildingNameItemView* entry = _entryTemplate(*content);
        if (!entry) continue;
        const int index = static_cast<int>(i);
        platform::RectTransform& rect = platform::UIFactory::Rect(entry->GetGameObject());
        // Anchors and pivot sit at the content's top left corner, so x grows to the right and rows
        // go down as negative y. If Columns were 3, index 4 would land in column 1, row 1: one
        // cell plus spacing to the right and one down.
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetPivot({0.0f, 1.0f});
        rect.SetSizeDelta(_cellSize);
        rect.SetAnchoredPosition({static_cast<float>(index % Columns) * (_cellSize.x + _cellSpacing.x),
                                  -static_cast<float>(index / Columns) * (_cellSize.y + _cellSpacing.y)});
        // Without a callback every entry shows a remaining count of 0.
        const int remaining = getRemainingCount ? getRemainingCount(record.BuildingName) : 0;
        entry->Initialize(record, remaining, BuildingNameItemView::ThumbnailAddress(record.BuildingName));
        // The click handler holds the entry weakly because the entry can be destroyed while
        // handlers still run. It captures this as a raw pointer, so these subscriptions must stay
        // in _itemDisposables, which is cleared when the view is disposed.
        const platform::WeakRef<BuildingNameItemView> ref = entry->Ref<BuildingNameItemView>();
        entry->OnItemClicked()
            .Subscribe([this, ref](BuildingName name) {
                BuildingNameItemView* clicked = ref.Get();
                // Set before either stream fires, so a subscriber asking how the click was made
                // gets the answer for this click. The selection goes out before the click, so a
                // click handler can rely on the chosen equipment being known.
                _lastClickWasSubmit = clicked && clicked->LastClickWasSubmit();
                _onEquipmentSelected.OnNext(name);
                _onEquipmentClicked.OnNext(platform::Unit{});
            })
            .AddTo(_itemDisposables);
        const BuildingName name = record.BuildingName;
        // Moving the focus onto an entry already counts as choosing it for the detail pane; it
        // raises no click, and it scrolls the list to keep the entry in view.
        entry->OnItemSelected()
            .Subscribe([this, name, index](platform::Unit) {
                _onEquipmentSelected.OnNext(name);
                UIListHelper::ScrollToIndex(index, _equipmentScrollView.Get(), nullptr);
            })
            .AddTo(_itemDisposables);
        _equipmentItems.push_back(entry->Ref<BuildingNameItemView>());
    }
    // Rounds up to whole rows: if Columns were 3, 7 records would give (7 + 2) / 3 = 3 rows and 6
    // records 8 / 3 = 2. The height counts one spacing per row, including below the last, and the
    // width is kept as it was.
    const int rows = (static_cast<int>(records.size()) + Columns - 1) / Columns;
    platform::RectTransform& contentRect = platform::UIFactory::Rect(*content);
    contentRect.SetSizeDelta({contentRect.SizeDelta().x, rows > 0 ? rows * (_cellSize.y + _cellSpacing.y) : 0.0f});
    // Runs last because it wires the entries collected in _equipmentItems above.
    SetupNavigation();
}

void BuildingPanelView::ClearEquipmentList() {
    // Subscriptions go first, so nothing the entries emit while being destroyed reaches this view.
    // The container is filled again by the next update, so it is cleared here rather than
    // disposed.
    _itemDisposables.Clear();
    for (auto& entry : _equipmentItems)
        if (BuildingNameItemView* view = entry.Get()) platform::GameObject::DestroyImmediate(&view->GetGameObject());
    _equipmentItems.clear();
}

// Rebuilds every link from the entries and top buttons present now, so it has to run again
// whenever the grid changes. Spatial fallback is turned off, which leaves a direction without a
// target as a dead end.
void BuildingPanelView::SetupNavigation() {
    const std::vector<BuildingNameItemView*> entries = Entries();
    const int n = static_cast<int>(entries.size());
    auto selectable = [&](int i) -> platform::WeakRef<platform::Selectable> {
        CustomButton* button = entries[i]->GetCustomButton();
        return button ? button->Ref<platform::Selectable>() : platform::WeakRef<platform::Selectable>();
    };
    // Above the grid, one line: the mode switcher's three buttons, then the close button.
    std::vector<CustomButton*> top;
    // Absent buttons are skipped rather than leaving a hole, so positions in top are always
    // consecutive.
    if (BuildingModeSwitcherView* switcher = _modeSwitcher.Get())
        for (ToggleButtonView* toggle : {switcher->BuildingButton(), switcher->RelocationButton(), switcher->RemovalButton()})
            if (CustomButton* button = toggle ? toggle->GetCustomButton() : nullptr) top.push_back(button);
    if (CustomButton* close = CloseButton()) top.push_back(close);
    const int t = static_cast<int>(top.size());
    for (int k = 0; k < t; ++k) {
        // Starts from the button's current navigation, so its upward link, which is not set here,
        // is kept.
        platform::Navigation nav = top[k]->GetNavigation();
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.spatialFallback = false;
        nav.selectOnLeft = k > 0 ? top[k - 1]->Ref<platform::Selectable>() : platform::WeakRef<platform::Selectable>();
        nav.selectOnRight = k + 1 < t ? top[k + 1]->Ref<platform::Selectable>() : platform::WeakRef<platform::Selectable>();
        // Goes down to the entry in the same position, limited to the first row and to the entries
        // that exist. If Columns were 3, the fourth button (k = 3) would lead to entry 2; with a
        // single entry all buttons lead to entry 0.
        nav.selectOnDown = n > 0 ? selectable(std::min({k, Columns - 1, n - 1})) : platform::WeakRef<platform::Selectable>();
        top[k]->SetNavigation(nav);
    }
    for (int i = 0; i < n; ++i) {
        CustomButton* button = entries[i]->GetCustomButton();
        if (!button) continue;
        platform::Navigation nav = button->GetNavigation();
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.spatialFallback = false;
        // Entries below the first row go up one row. First-row entries go to the top button in the
        // same position, or to the last one when there are fewer buttons than columns.
        nav.selectOnUp = i >= Columns ? selectable(i - Columns)
                         : t > 0     ? top[std::min(i, t - 1)]->Ref<platform::Selectable>()
                                     : platform::WeakRef<platform::Selectable>();
        // Goes straight down when an entry is there. Above a shorter last row it goes to the last
        // entry instead: with 3 columns and 5 entries, entry 2 has nothing at 5 and leads to entry
        // 4. Entries of the last row have no downward link.
        if (i + Columns < n)
            nav.selectOnDown = selectable(i + Columns);
        else if (i / Columns < (n - 1) / Columns)
            nav.selectOnDown = selectable(n - 1);
        else
            nav.selectOnDown = {};
        // Left and right stop at the row's edges instead of wrapping into the neighbouring row.
        nav.selectOnLeft = i % Columns != 0 ? selectable(i - 1) : platform::WeakRef<platform::Selectable>();
        nav.selectOnRight = i % Columns != Columns - 1 && i + 1 < n ? selectable(i + 1) : platform::WeakRef<platform::Selectable>();
        button->SetNavigation(nav);
    }
}

// Puts the focus on the named entry, or on the first when the name is not in the list. An empty
// list does nothing and raises no event.
void BuildingPanelView::SelectButton(std::optional<BuildingName> name) {
    const std::vector<BuildingNameItemView*> entries = Entries();
    if (entries.empty()) return;
    if (name) {
        BuildingNameItemView* chosen = entries.front();
        for (BuildingNameItemView* entry : entries)
            if (entry->GetBuildingName() == *name) {
                chosen = entry;
                break;
            }
        chosen->Select();
        return;
    }
    entries.front()->Select();
    // With no name given, the default choice is announced explicitly, so the owner learns which
    // equipment was picked for it.
    _onEquipmentSelected.OnNext(entries.front()->GetBuildingName());
}

// Changes only the selected mark and leaves the focus alone. Passing nullopt removes the mark from
// every entry.
void BuildingPanelView::UpdateSelection(std::optional<BuildingName> name) {
    for (BuildingNameItemView* entry : Entries()) entry->SetSelected(name && entry->GetBuildingName() == *name);
}

// ---- the detail pane ----

std::string BuildingPanelView::DetailLabelKey(BuildingName name) {
    if (HasActionReward(name)) return "機材アクション";
    if (HasSkill(name)) return "機材スキル";
    return "配置効果";
}

// Lists the non-zero rewards two per line, then the mental cost in red. A category is looked up as
// an item first and as a streaming status second; one that is neither is skipped and does not
// advance the pairing count.
std::string BuildingPanelView::ActionRewardText(BuildingName name) {
    const EquipmentAction* action = ActionOf(name);
    if (!action) return {};
    std::string text;
    int count = 0;
    for (const EquipmentActionReward& reward : action->ActionRewardList) {
        if (reward.Value == 0) continue;
        if (DefinedMember<ItemName>(reward.Category))
            AppendItem(text, count, LocalizationHelper::GetString("StringItemTable", reward.Category + "_name"), reward.Value);
        else if (DefinedMember<StreamStatus>(reward.Category))
            AppendItem(text, count, LocalizationHelper::GetString("StringStreamingStatusNameTable", reward.Category + "_name"),
                       reward.Value);
    }
    const StaticDataStore* statics = StoreAccess::Static();
    // The cost line is left out when the action has no mental cost key, the static store is
    // unavailable or the key has no entry.
    const MentalConsumptionRangeData* mental =
        action->MentalCostKey != MentalCostKey::None && statics
            ? statics->MentalConsumptionRangeDataDictionary().Find(action->MentalCostKey)
            : nullptr;
    if (mental)
        text += "\n<color=#FF0000>" + LocalizationHelper::UiText("メンタル") + " " + LocalizationHelper::UiText("消費") + " " +
                LocalizationHelper::GetString("StringMentalConsumptionTable", mental->TitleKey) + "</color>";
    return text;
}

std::string BuildingPanelView::InstallEffectText(BuildingName name) {
    const EquipmentAction* action = ActionOf(name);
    if (!action) return {};
    std::string text;
    int count = 0;
    for (const RhuviStatusValue& effect : action->InstallEffectList) {
        if (effect.Value == 0) continue;
        AppendItem(text, count,
                   LocalizationHelper::GetString("StringStreamingStatusNameTable", EnumUtility::ToString(effect.Style) + "_name"),
                   effect.Value);
    }
    return text;
}

std::string BuildingPanelView::ActionDurationText(float actionDurationDay) {
    const SaveDataStore* save = StoreAccess::Save();
    // High speed halves the shown duration: 3 becomes 1.5. Any other speed, or missing save data
    // or settings, leaves it unchanged.
    const float factor = save && save->Setting() && save->Setting()->CurrentGameSpeed().Value() == GameSpeed::High ? 2.0f : 1.0f;
    const float seconds = actionDurationDay / factor;
    // Up to two decimals, no trailing zeros.
    std::string shown = fmt::format("{:.2f}", static_cast<double>(seconds));
    while (!shown.empty() && shown.back() == '0') shown.pop_back();
    // The decimal point stops the zero stripping, so whole numbers survive: "10.00" becomes "10."
    // and then "10", while "1.50" becomes "1.5". A tiny negative value would end as "-0" and is
    // shown as "0".
    if (!shown.empty() && shown.back() == '.') shown.pop_back();
    if (shown == "-0") shown = "0";
    return CommissionTexts::FillPositional(LocalizationHelper::UiText("X秒"), {shown});
}

void BuildingPanelView::UpdateDetailView(const EquipmentData& record, int remainingCount, std::int64_t currentMoney) {
    const BuildingName name = record.BuildingName;
    Write(_detailNameText, LocalizationHelper::GetString("StringEquipmentNameTable", record.TitleKey));
    Write(_detailLabelText, LocalizationHelper::UiText(DetailLabelKey(name)));
    Write(_detailCostText, CommissionTexts::FormatN0(record.ConstructionCost));
    Write(_detailActionDurationText, ActionDurationText(record.ActionDurationDay));
    Write(_detailRemainingCountText, std::to_string(remainingCount));
    // Stays empty for equipment with neither rewards nor a skill, and is still written, which
    // wipes the text of the equipment shown before.
    std::string description;
    if (HasActionReward(name))
        description = ActionRewardText(name);
    else if (HasSkill(name))
        description = LocalizationHelper::GetString("StringEquipmentDescriptionTable", record.DescriptionKey);
    Write(_detailDescriptionText, description);
    Write(_detailEffectText, InstallEffectText(name));
    if (platform::Image* image = _detailThumbnailImage.Get()) {
        const std::string thumbnail = BuildingNameItemView::ThumbnailAddress(name);
        image->SetSprite(thumbnail);
        // The image is switched off when there is no thumbnail address and back on when there is,
        // which also undoes the hiding done by ClearDetailView.
        image->SetEnabled(!thumbnail.empty());
    }
    UpdateWarningAndDecideButton(remainingCount, record.ConstructionCost, currentMoney);
}

void BuildingPanelView::UpdateWarningAndDecideButton(int remainingCount, int cost, std::int64_t currentMoney) {
    std::string warning;
    bool interactable = false;
    // The placement limit is tested before the money, so when both block the player only the limit
    // is reported. Money equal to the cost is enough: with a cost of 500, 500 enables the button
    // and 499 gives the shortage warning.
    if (remainingCount <= 0) {
        warning = LocalizationHelper::UiText("配置上限数に達しています");
        // The built-in text stands in for an empty localized one. An empty warning would hide the
        // message below and leave the button disabled without a reason.
        if (warning.empty()) warning = "配置上限数に達しています";
    } else if (currentMoney < cost) {
        std::string format = LocalizationHelper::UiText("Xが不足しています");
        if (format.empty()) format = "{0}が不足しています";
        std::string money = LocalizationHelper::UiText("資金");
        if (money.empty()) money = "資金";
        warning = CommissionTexts::FillPositional(format, {money});
    } else {
        interactable = true;
    }
    SetDecideButtonInteractable(interactable);
    if (platform::Text* text = _warningMessageText.Get()) {
        text->SetText(warning);
        text->GetGameObject().SetActive(!warning.empty());
    }
}

// The state with no equipment chosen: the listed texts emptied, thumbnail, warning and usage
// hidden, and the decide button disabled until UpdateDetailView enables it.
void BuildingPanelView::ClearDetailView() {
    for (const auto* text : {&_detailNameText, &_detailDescriptionText, &_detailCostText, &_detailActionDurationText,
                             &_detailRemainingCountText, &_detailEffectText})
        Write(*text, "");
    if (platform::Image* image = _detailThumbnailImage.Get()) image->SetEnabled(false);
    if (platform::Text* warning = _warningMessageText.Get()) {
        warning->SetText("");
        warning->GetGameObject().SetActive(false);
    }
    SetDecideButtonInteractable(false);
    SetUsageDisplay("", "");
}

void BuildingPanelView::SetUsageDisplay(const std::string& label, const std::string& count) {
    // An empty label hides the whole usage block and leaves its texts untouched. An empty count
    // does not hide it.
    if (platform::GameObject* container = _usageContainer.Get()) container->SetActive(!label.empty());
    if (label.empty()) return;
    Write(_usageLabelText, label);
    Write(_usageCountText, count);
}

void BuildingPanelView::SetDecideButtonInteractable(bool interactable) {
    if (CustomButtonView* decide = _decideButton.Get()) decide->SetInteractable(interactable);
}

bool BuildingPanelView::IsDecideButtonInteractable() const {
    CustomButtonView* decide = _decideButton.Get();
    CustomButton* button = decide ? decide->GetCustomButton() : nullptr;
    // Asks the button itself rather than a stored flag; a missing button counts as not usable.
    return button && button->Interactable();
}

void BuildingPanelView::SelectDecideButton() {
    if (CustomButtonView* decide = _decideButton.Get()) decide->Select();
}

void BuildingPanelView::UpdateBuildingModeDisplay(BuildingMode mode) {
    if (BuildingModeSwitcherView* s = _modeSwitcher.Get()) s->UpdateModeSelection(mode);
}

void BuildingPanelView::Dispose() {
    BasePanelView::Dispose();
    // Can run more than once: a second pass finds no subscriptions and no entries left. The two
    // subjects stay open here and are completed only in OnDestroy.
    ClearEquipmentList();
}

void BuildingPanelView::OnDestroy() {
    BasePanelView::OnDestroy();
    Dispose();
    // Completed after Dispose has ended the entry subscriptions, so no entry can raise a value on
    // a finished stream.
    _onEquipmentSelected.OnCompleted();
    _onEquipmentClicked.OnCompleted();
}

}  // namespace game
