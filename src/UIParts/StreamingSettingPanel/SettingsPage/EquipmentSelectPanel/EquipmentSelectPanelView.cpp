/*
 * Runs a popup in which equipment is chosen up to a maximum count. Opening it passes the parameter
 * to Setup, which builds the rows, links their focus order and shows the count. Row clicks then
 * edit the shared selection list, which is the source for the count and for the result sent out on
 * hiding. The chosen flag on each row mirrors that list, and the two must change together. The
 * usage text of a row is worked out from static data and the copies of the building standing on
 * the office map.
 */
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelView.h"

#include <algorithm>

#include <fmt/format.h>

#include "Platform/Scene/GameObject.h"
#include "Repository/MasterData/EquipmentAction.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"
#include "Utilities/EquipmentUsageConstants.h"
#include "Platform/UI/ScrollRect.h"
#include "Utilities/UIListHelper.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectItemView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelParameter.h"

namespace game {

void EquipmentSelectPanelView::SetList(platform::GameObject* content, platform::ScrollRect* scrollRect,
                                       platform::GameObject* emptyState, platform::Text* selectedCountText,
                                       RowTemplate row) {
    _listContent = content ? content->Ref() : platform::WeakRef<platform::GameObject>();
    _scrollRect = scrollRect ? scrollRect->Ref<platform::ScrollRect>() : platform::WeakRef<platform::ScrollRect>();
    _emptyStateObject = emptyState ? emptyState->Ref() : platform::WeakRef<platform::GameObject>();
    _selectedCountText = selectedCountText ? selectedCountText->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
    // The template builds a row under the given parent and may return null. It has to be set
    // before initialization, since Setup creates the rows there.
    _rowTemplate = std::move(row);
}

platform::Task<> EquipmentSelectPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    co_await BasePanelView::InitializeAsync(parameter, ct);
    // A parameter of another type, or none, leaves the popup without Setup, so no rows are built
    // and the selection is unchanged.
    if (auto* p = dynamic_cast<const EquipmentSelectPanelParameter*>(parameter.get()))
        Setup(p->EquipmentList, p->SelectedEquipments);
}

platform::Task<> EquipmentSelectPanelView::ShowAsync(platform::CancellationToken ct) {
    // A Cancel during the fade-in may destroy the popup before its show ends.
    const platform::WeakRef<EquipmentSelectPanelView> self = Ref<EquipmentSelectPanelView>();
    co_await BasePanelView::ShowAsync(ct);
    // After the wait, members may be touched only if the popup still exists; the weak reference
    // was taken beforehand for this test.
    if (!self.Get()) co_return;
    // Focus goes to the first live row, or to Close when the list is empty, so keys and pads have
    // a starting point.
    for (auto& row : _itemViews)
        if (EquipmentSelectItemView* view = row.Get()) {
            view->Select();
            co_return;
        }
    if (CustomButton* close = CloseButton()) close->Select();
}

platform::Task<> EquipmentSelectPanelView::HideAsync(platform::CancellationToken ct) {
    // The result goes out before the hide is awaited, so listeners have the selection without
    // waiting for the popup to disappear.
    _onSelectionCompleted.OnNext(GetSelectedEquipments());
    co_await BasePanelView::HideAsync(ct);
}

// Skips rows that were destroyed, so a position in this result can differ from the one in the
// stored list once a row has gone.
std::vector<EquipmentSelectItemView*> EquipmentSelectPanelView::Rows() const {
    std::vector<EquipmentSelectItemView*> rows;
    for (const auto& row : _itemViews)
        if (EquipmentSelectItemView* view = row.Get()) rows.push_back(view);
    return rows;
}

std::vector<std::shared_ptr<const Building>> EquipmentSelectPanelView::FindAllBuildings(BuildingName buildingName) {
    std::vector<std::shared_ptr<const Building>> copies;
    GameStorage* game = StoreAccess::CurrentGameStorage();
    const MapStorage* maps = game ? game->GetMapStorage().get() : nullptr;
    // Without a running game or an office map the result is empty, which the usage text treats as
    // having no copies.
    if (!maps || !maps->GetOfficeMap()) return copies;
    for (const auto& cell : maps->GetOfficeMap()->GetAllCells()) {
        // Only parent cells count, so a building that spans several cells is listed once and its
        // remaining uses are not added up repeatedly.
        if (!cell || !cell->HasBuilding() || !cell->IsParentCell()) continue;
        const std::shared_ptr<Building> building = cell->CurrentBuilding();
        if (building && building->BuildingName() == buildingName) copies.push_back(building);
    }
    return copies;
}

// Gives the usage line of a row: the infinity sign for unlimited use, an empty text when there is
// nothing to count, or else remaining and total uses summed over all placed copies.
EquipmentSelectPanelView::UsageInfo EquipmentSelectPanelView::GetUsageInfo(BuildingName buildingName) {
    if (EquipmentUsageConstants::IsUnlimitedUsage(buildingName)) return {"∞", false};
    const StaticDataStore* data = StoreAccess::Static();
    bool isSkill = false, isAction = false;
    if (data) {
        isSkill = data->EquipmentSkillDataDictionary().Find(buildingName) != nullptr;
        // An action counts only if at least one of its rewards has a value other than zero; an
        // entry with nothing but zero rewards is treated as no action.
        if (const EquipmentAction* action = data->EquipmentActionDataDictionary().Find(buildingName))
            isAction = std::any_of(action->ActionRewardList.begin(), action->ActionRewardList.end(),
                                   [](const EquipmentActionReward& reward) { return reward.Value != 0; });
    }
    // The empty text makes the row hide its usage line altogether.
    if (!isSkill && !isAction) return {};

    const std::vector<std::shared_ptr<const Building>> copies = FindAllBuildings(buildingName);
    // Equipment with both a skill and an action is counted by its skill. The sum below has to make
    // the same choice, or remaining and total would refer to different limits.
    const std::int32_t maximum = isSkill ? EquipmentUsageConstants::GetMaxSkillUsage(buildingName)
                                         : EquipmentUsageConstants::GetMaxActionUsage(buildingName);
    // With no copy on the map the total would be 0, so the infinity sign is shown here too.
    if (maximum == EquipmentUsageConstants::UnlimitedUsageValue || copies.empty()) return {"∞", false};
    std::int64_t remaining = 0;
    for (const auto& copy : copies) remaining += isSkill ? copy->SkillUsageRemaining() : copy->ActionUsageRemaining();
    // The total grows with the copies and is computed in 64 bits. With a maximum of 10 and two
    // copies holding 1 and 2 uses, remaining is 3 and total 20, a share of 0.15 to compare with
    // the threshold.
    const std::int64_t total = static_cast<std::int64_t>(maximum) * static_cast<std::int64_t>(copies.size());
    // Testing the total first keeps the division away from zero.
    const bool low = total >= 1 && static_cast<float>(remaining) / static_cast<float>(total) <= LowUsageThreshold;
    return {StreamingTextFormat::FormatNumber(remaining) + " / " + StreamingTextFormat::FormatNumber(total), low};
}

// Rebuilds the popup's content and can run again on a filled one. The order matters: old
// subscriptions and rows go first, then the selection is stored, then rows are added, and only
// then can neighbours be linked.
void EquipmentSelectPanelView::Setup(const std::vector<AvailableEquipment>& equipmentList,
                                     const std::vector<BuildingName>& selected) {
    // Subscriptions end before their rows are destroyed, so tearing down a row that has the focus
    // cannot call back into this panel.
    _itemDisposables.Clear();
    for (auto& row : _itemViews)
        if (EquipmentSelectItemView* view = row.Get()) platform::GameObject::DestroyImmediate(&view->GetGameObject());
    _itemViews.clear();
    // Names without a row stay chosen: they count toward the maximum and come back on close.
    _selectedEquipments = selected;
    const bool empty = equipmentList.empty();
    if (platform::GameObject* state = _emptyStateObject.Get()) state->SetActive(empty);
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->GetGameObject().SetActive(!empty);
    // The selection must already be stored here, because each new row looks itself up in it to
    // decide whether it starts chosen.
    for (const AvailableEquipment& entry : equipmentList) AddEquipmentItem(entry.Name, entry.Equipment, entry.Skill);
    // Down the rows and on from the last one to Close below the list; Up from Close comes back.
    const std::vector<EquipmentSelectItemView*> rows = Rows();
    CustomButton* close = CloseButton();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CustomButton* button = rows[i]->GetCustomButton();
        if (!button) continue;
        platform::Navigation nav;
        nav.mode = platform::Navigation::Mode::Explicit;
        // With the spatial fallback off, a direction without a target is not filled by a search
        // for a nearby control; Up on the first row has none.
        nav.spatialFallback = false;
        // With three rows, the middle one links to the first and third, while the last links up to
        // the second and down to Close. A neighbour without a button is not skipped over: Up gets
        // no target and Down goes to Close.
        if (i > 0 && rows[i - 1]->GetCustomButton()) nav.selectOnUp = rows[i - 1]->GetCustomButton()->Ref<platform::Selectable>();
        if (i + 1 < rows.size() && rows[i + 1]->GetCustomButton())
            nav.selectOnDown = rows[i + 1]->GetCustomButton()->Ref<platform::Selectable>();
        else if (close)
            nav.selectOnDown = close->Ref<platform::Selectable>();
        button->SetNavigation(nav);
    }
    if (close) {
        // An empty list passes null as the target, which also replaces a link to a row from an
        // earlier Setup.
        CustomButton* last = rows.empty() ? nullptr : rows.back()->GetCustomButton();
        close->SetNavigationTarget(NavigationDirection::Up, last);
    }
    UpdateSelectedCount();
    // Scrolls to the top only after the rows exist, so the popup opens at its first entry.
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

void EquipmentSelectPanelView::AddEquipmentItem(BuildingName buildingName, const EquipmentData& equipmentData,
                                                const std::optional<EquipmentSkillData>&) {
    platform::GameObject* content = _listContent.Get();
    if (!content || !_rowTemplate) return;
    EquipmentSelectItemView* row = _rowTemplate(*content);
    if (!row) return;
    const bool chosen = std::find(_selectedEquipments.begin(), _selectedEquipments.end(), buildingName) != _selectedEquipments.end();
    const UsageInfo usage = GetUsageInfo(buildingName);
    row->Setup(buildingName, equipmentData, chosen, usage.Text, usage.IsLow);
    const platform::WeakRef<EquipmentSelectItemView> ref = row->Ref<EquipmentSelectItemView>();
    row->OnItemClicked()
        .Subscribe([this, ref](BuildingName) {
            if (EquipmentSelectItemView* live = ref.Get()) OnItemClicked(*live);
        })
        .AddTo(_itemDisposables);
    // A row that takes the focus is scrolled into view, so keys never leave the focus off screen.
    if (CustomButton* button = row->GetCustomButton()) {
        // The size before the push is this row's own index. Entries for which the template made no
        // row take no index, so indexes follow the rows created.
        const int index = static_cast<int>(_itemViews.size());
        button->OnSelectAsObservable()
            .Subscribe([this, index](platform::Unit) { UIListHelper::ScrollToIndex(index, _scrollRect.Get(), nullptr); })
            .AddTo(_itemDisposables);
    }
    _itemViews.push_back(ref);
}

// Toggles one row. The list and the row's flag change together, then the count is refreshed and
// listeners are told, so they see the finished state.
void EquipmentSelectPanelView::OnItemClicked(EquipmentSelectItemView& row) {
    const BuildingName name = row.Building();
    if (row.IsChosen()) {
        auto it = std::find(_selectedEquipments.begin(), _selectedEquipments.end(), name);
        // The name is looked up again rather than assumed present, since erasing the end iterator
        // would be undefined behaviour.
        if (it != _selectedEquipments.end()) _selectedEquipments.erase(it);
        row.SetSelected(false);
    } else {
        // At the maximum, a click on an unchosen row changes nothing and sends no event. Choosing
        // another needs one to be released first, and names without a row take up places too.
        if (static_cast<int>(_selectedEquipments.size()) >= MaxSelectCount) return;
        _selectedEquipments.push_back(name);
        row.SetSelected(true);
    }
    UpdateSelectedCount();
    // Sent for choosing and releasing alike, with only the name; a listener has to read the
    // selection to tell which it was.
    _onEquipmentSelected.OnNext(name);
}

void EquipmentSelectPanelView::UpdateSelectedCount() {
    if (platform::Text* text = _selectedCountText.Get())
        text->SetText(fmt::format("{}/{}", _selectedEquipments.size(), MaxSelectCount));
}

void EquipmentSelectPanelView::OnDestroy() {
    // Row handlers are cut off before the subjects complete, so no late click can reach a finished
    // stream. The base class is torn down last.
    _itemDisposables.Dispose();
    _onEquipmentSelected.OnCompleted();
    _onSelectionCompleted.OnCompleted();
    BasePanelView::OnDestroy();
}

}  // namespace game
