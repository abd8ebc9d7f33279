/*
 * Shows the commission offered by the building under the cursor and starts it on request.
 * InitializeAsync prepares a hidden view and subscribes to its buttons, the convenience input and
 * the state streams; until then cursor updates do nothing. UpdateCursorBuilding then decides
 * between showing and hiding, and a showing converts the table row into the model's project and
 * fills the view from both. The building on show and the lock flag are the shared state, and
 * HidePanel resets both. OnStartClicked sends her off first and takes the payment only once she is
 * on her way.
 */
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"

#include "GameFlow/RuviActionManager.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/HeldPanel.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelView.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_CostItemView.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_RewardItemView.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Audio/AudioManager.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Utilities/CommissionTexts.h"

namespace game {

namespace {

// The row is borrowed from the static table, keyed by the offering building; null without tables
// or without a row, and the callers then leave the panel as it is.
const CommissionData* CommissionRowOf(BuildingName building) {
    const StaticDataStore* tables = StoreAccess::Static();
    return tables ? tables->CommissionDataDictionary().Find(building) : nullptr;
}

// Looked up afresh by each method instead of being kept, so a change of the current storage is
// followed. Null while no storage is current.
ItemStorage* CurrentItems() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage ? storage->GetItemStorage().get() : nullptr;
}

std::string Comment(std::string_view key) { return LocalizationHelper::GetString("StringRuviCameraCommentTable", key); }
std::string PanelName() { return std::string(PanelNames::ProjectInfo); }
void Play(const char* sound) { platform::AudioManager::Instance().PlaySe(sound); }

}  // namespace

ProjectInfoPanelHandler::ProjectInfoPanelHandler() : _model(std::make_unique<ProjectInfoModel>()) {}

// The subscriptions capture this, so they have to be released before the members go.
ProjectInfoPanelHandler::~ProjectInfoPanelHandler() { Dispose(); }

platform::Task<> ProjectInfoPanelHandler::InitializeAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Dispose closes the group and drops the model, so both are renewed here before anything is
    // bound; the handler can be initialized again after a Dispose.
    _disposables.Reopen();
    _model = std::make_unique<ProjectInfoModel>();
    PanelManager* panels = PanelManager::Instance();
    ProjectInfoPanelView* view =
        panels ? co_await panels->PreparePanelAsync<ProjectInfoPanelView>(PanelName(), PanelCatalog::TemplateAddress(PanelName()), CanvasType::Main,
                                                                           ct)
               : nullptr;
    // Without a view nothing is subscribed, and UpdateCursorBuilding returns at its first check.
    if (!view) co_return;
    _view = view->Ref<ProjectInfoPanelView>();
    if (platform::RectTransform* rect = view->PanelRect()) rect->SetAnchoredPosition({573.0f, 445.0f});
    // The prepared panel waits inactive, because IsShowing reads the active flag and
    // ShowPanelInternal plays its sound only when it turns an inactive panel on.
    view->GetGameObject().SetActive(false);
    Bind(*view);
}

// Every subscription joins the one group, so a single Dispose ends them all. Input, action manager
// and state store are followed only if they exist at this moment; one that appears later is not
// picked up until the next InitializeAsync.
void ProjectInfoPanelHandler::Bind(ProjectInfoPanelView& view) {
    platform::CompositeDisposable& group = _disposables;
    view.OnStartButtonClicked().Subscribe([this](platform::Unit) { OnStartClicked(); }).AddTo(group);
    view.OnCancelButtonClicked().Subscribe([this](platform::Unit) { OnCancelClicked(); }).AddTo(group);
    view.OnPanelClicked().Subscribe([this](platform::Unit) { ToggleLock(); }).AddTo(group);
    if (InputProvider* input = InputProvider::ExistingInstance()) {
        input->OnConvenienceObservable()
            .Subscribe([this](platform::Unit) {
                // The input also fires while the panel is hidden, where it must not start
                // anything.
                if (IsShowing()) OnStartClicked();
            })
            .AddTo(group);
    }
    if (RuviActionManager* ruvi = RuviActionManager::ExistingInstance()) {
        ruvi->CurrentState().Subscribe([this](RuviActionState) { RefreshStartButtonState(); }).AddTo(group);
    }
    if (StateStore* state = StoreAccess::State()) {
        state->IsRuviMovingToCommission().Subscribe([this](bool) { RefreshStartButtonState(); }).AddTo(group);
        state->OnCommissionStarted().Subscribe([this](BuildingName) { RefreshStartButtonState(); }).AddTo(group);
        state->OnCommissionCompleted()
            .Subscribe([this](const CommissionCompletedData&) { RefreshStartButtonState(); })
            .AddTo(group);
        // The offer on show went during the draw and was not drawn again.
        state->OnOffersRedrawn()
            .Subscribe([this](platform::Unit) {
                // The per-offer watch stays silent during a draw, so this is where an offer that
                // was lost in the draw takes its panel down, locked or not.
                if (IsShowing() && !IsStillOffered(_currentBuildingName)) HidePanel();
            })
            .AddTo(group);
    }
}

platform::Task<> ProjectInfoPanelHandler::CloseAsync(platform::CancellationToken) {
    co_await DestroyHeldPanelAsync(_view, PanelName());
}

void ProjectInfoPanelHandler::Dispose() {
    // The watch is held outside the group and needs its own release. The model is checked for null
    // below because the destructor calls this again after an explicit Dispose.
    _offerWatch.Dispose();
    HidePanel();
    if (_model) _model->Reset();
    _model.reset();
    _disposables.Dispose();
}

// The view is held weakly: once it has been destroyed the panel simply counts as not showing.
bool ProjectInfoPanelHandler::IsShowing() const {
    const ProjectInfoPanelView* view = _view.Get();
    return view && view->GetGameObject().ActiveSelf();
}

// Takes the building under the cursor, or None. The panel shows only for a building whose
// commission is Waiting; without a state store nothing counts as waiting and the panel hides.
void ProjectInfoPanelHandler::UpdateCursorBuilding(BuildingName buildingName) {
    if (!_view) return;
    StateStore* state = StoreAccess::State();
    const auto isWaiting = [state](BuildingName building) {
        if (!state) return false;
        auto status = state->GetCommissionStatusRP(building);
        return status && status->Value() == CommissionStatus::Waiting;
    };
    // A lock outranks the cursor as long as its offer is waiting. Locked on A with the cursor on
    // B, A stays; once A is no longer waiting, this call only hides and unlocks, and B appears
    // with the next call.
    if (_isLocked) {
        if (isWaiting(_currentBuildingName)) return;
        HidePanel();
        return;
    }
    if (buildingName != BuildingName::None && isWaiting(buildingName)) {
        ShowPanelInternal(buildingName);
    } else {
        HidePanel();
    }
}

void ProjectInfoPanelHandler::ShowPanelInternal(BuildingName buildingName) {
    // Repeated calls for the building already on show end here, so the view is not rebuilt.
    // HidePanel sets the building to None, so a showing after a hide always fills the view again.
    if (buildingName == _currentBuildingName && IsShowing()) return;
    const CommissionData* row = CommissionRowOf(buildingName);
    if (!row || !_model) return;
    const CommissionData commission = *row;
    // Done before the current building changes: a value delivered while subscribing then fails the
    // callback's building check and cannot hide the panel halfway through this method.
    if (buildingName != _currentBuildingName) WatchOffer(buildingName);
    _currentBuildingName = buildingName;
    auto project = std::make_shared<ProjectData>(ConvertToProjectData(commission));
    // UpdateProjectView asks the model whether it can start or cancel, and the bonus line reads
    // the current building, so both are set before the view is filled.
    _model->SetProject(project);
    UpdateProjectView(commission, *project);
    ProjectInfoPanelView* view = _view.Get();
    // Moving from one offer straight to another only swaps the contents; the sound belongs to the
    // panel appearing.
    if (view && !view->GetGameObject().ActiveSelf()) {
        view->GetGameObject().SetActive(true);
        Play(ClickSe);
    }
}

// Without a state store the offer counts as still there, the opposite of the cursor check, so a
// missing store never takes down a panel by itself.
bool ProjectInfoPanelHandler::IsStillOffered(BuildingName building) const {
    const StateStore* state = StoreAccess::State();
    return !state || state->GetCommissionStatus(building) == CommissionStatus::Waiting;
}

// Only one offer is watched at a time. The old watch is dropped even when the new building has no
// status to follow.
void ProjectInfoPanelHandler::WatchOffer(BuildingName building) {
    _offerWatch.Dispose();
    StateStore* state = StoreAccess::State();
    auto status = state ? state->GetCommissionStatusRP(building) : std::nullopt;
    if (!status) return;
    // Left alive when the panel hides: a hidden panel ignores it, and the next showing replaces it.
    _offerWatch = status->Subscribe([this, building](CommissionStatus value) {
        // A change made while OnStartClicked is sending her is left to that method, which hides
        // the panel itself or keeps it up for the refusal text. The building check silences a
        // watch whose offer is no longer the one on show.
        if (value == CommissionStatus::Waiting || _isStarting || building != _currentBuildingName || !IsShowing()) return;
        // Withdrawn by a draw, it may come back before the draw ends; its end decides.
        if (const StateStore* now = StoreAccess::State(); now && now->IsRedrawingOffers()) return;
        HidePanel();
    });
}

// Also ends the lock and forgets the building, with or without a view. Callers that still need the
// building must copy it first, as OnStartClicked does.
void ProjectInfoPanelHandler::HidePanel() {
    _isLocked = false;
    if (ProjectInfoPanelView* view = _view.Get()) {
        view->SetLockIndicator(false);
        if (view->GetGameObject().ActiveSelf()) view->GetGameObject().SetActive(false);
    }
    _currentBuildingName = BuildingName::None;
}

void ProjectInfoPanelHandler::ToggleLock() {
    if (!IsShowing()) return;
    _isLocked = !_isLocked;
    if (ProjectInfoPanelView* view = _view.Get()) view->SetLockIndicator(_isLocked);
    Play(LockSe);
}

// Unlike ToggleLock this plays no sound and works on a hidden panel too. The panel stays up until
// the next cursor update decides about it.
void ProjectInfoPanelHandler::UnlockPanel() {
    if (!_isLocked) return;
    _isLocked = false;
    if (ProjectInfoPanelView* view = _view.Get()) view->SetLockIndicator(false);
}

void ProjectInfoPanelHandler::UpdateProjectView(const CommissionData& commissionData, const ProjectData& projectData) {
    ProjectInfoPanelView* view = _view.Get();
    if (!view) return;
    view->SetTitle(LocalizationHelper::UiText("案件受注"));
    view->SetFrom(LocalizationHelper::GetString("StringBuildingNameTable",
                                                EnumUtility::ToString(commissionData.BuildingName) + "_name"));
    view->SetSubject(projectData.Name);
    // The day count is passed twice: once to choose the counted form of the text, once to fill its
    // placeholder.
    view->SetDuration(CommissionTexts::FillPositional(
        LocalizationHelper::GetCountedString("StringUITable", "X日", commissionData.RequireDateCount),
        {std::to_string(commissionData.RequireDateCount)}));
    UpdateRewardListView(commissionData);
    UpdateCostListView(commissionData);
    UpdateBonusView(commissionData);
    const bool canStart = _model && _model->CanStart();
    view->SetStartButtonInteractable(canStart);
    UpdateInsufficientText(commissionData, canStart);
    view->SetCancelButtonVisible(_model && _model->CanCancel());
}

// Lists what the commission takes, each line marked as owned or not. An item needing 3 is owned
// with 3 in stock and not with 2; without an item storage everything counts as owned.
void ProjectInfoPanelHandler::UpdateCostListView(const CommissionData& commissionData) {
    ProjectInfoPanelView* view = _view.Get();
    if (!view) return;
    view->ClearCostLines();
    const ItemStorage* items = CurrentItems();
    bool any = false;
    for (const ItemValue& item : commissionData.ConsumeItemList) {
        if (item.ItemName == ItemName::None || item.Value <= 0) continue;
        ProjectInfoPanel_CostItemView* line = view->AddCostLine();
        if (!line) return;
        any = true;
        const bool owned = !items || items->GetItemCountRP(item.ItemName).Value() >= item.Value;
        line->Setup(CommissionTexts::IconAddress(CommissionTexts::ItemIcon(EnumUtility::ToString(item.ItemName))),
                    CommissionTexts::CostValueText(item), owned);
    }
    if (commissionData.MentalCostKey != MentalCostKey::None) {
        const StaticDataStore* tables = StoreAccess::Static();
        const MentalConsumptionRangeData* range =
            tables ? tables->MentalConsumptionRangeDataDictionary().Find(commissionData.MentalCostKey) : nullptr;
        // A mental cost is a range, and its lower end is what she must have. A missing row or a
        // minimum of 0 gives no line, so it does not suppress the no-cost text either.
        if (range && range->MinConsumption > 0) {
            if (ProjectInfoPanel_CostItemView* line = view->AddCostLine()) {
                any = true;
                const bool owned =
                    !items || items->GetItemCountRP(ItemName::Item_Mental).Value() >= range->MinConsumption;
                line->Setup(CommissionTexts::IconAddress(CommissionIcon::Mental),
                            CommissionTexts::MentalCostText(range->TitleKey), owned);
            }
        }
    }
    view->SetNoCostVisible(!any);
}

void ProjectInfoPanelHandler::UpdateRewardListView(const CommissionData& commissionData) {
    ProjectInfoPanelView* view = _view.Get();
    if (!view) return;
    view->ClearRewardLines();
    for (const CommissionReward& reward : commissionData.RewardList) {
        if (reward.Category == CommissionRewardCategory::None) continue;
        ProjectInfoPanel_RewardItemView* line = view->AddRewardLine();
        if (!line) return;
        line->Setup(CommissionTexts::IconAddress(CommissionTexts::RewardIcon(reward, true)),
                    CommissionTexts::RewardNameText(reward), CommissionTexts::InfoRewardValueText(reward));
    }
}

void ProjectInfoPanelHandler::UpdateBonusView(const CommissionData& commissionData) {
    ProjectInfoPanelView* view = _view.Get();
    if (!view) return;
    const StateStore* state = StoreAccess::State();
    if (commissionData.BonusData.IsBonus && state) {
        // The bonus is marked as met only above a multiplier of 1: 1.0 shows the condition as
        // unmet, 1.2 as met.
        const float multiplier = state->CalculateCommissionBonusMultiplier(_currentBuildingName);
        view->SetBonusInfo(CommissionTexts::BonusConditionText(commissionData.BonusData), multiplier > 1.0f);
    } else {
        view->SetBonusInfo({}, false);
    }
}

void ProjectInfoPanelHandler::UpdateInsufficientText(const CommissionData& commissionData, bool canStart) {
    if (ProjectInfoPanelView* view = _view.Get()) view->SetInsufficientText(InsufficientText(commissionData, canStart));
}

// Runs on each change of her state, of the moving flag and of commissions, often with the panel
// hidden, hence the checks. It updates just the start button and the reason text.
void ProjectInfoPanelHandler::RefreshStartButtonState() {
    ProjectInfoPanelView* view = _view.Get();
    if (!IsShowing() || !view || _currentBuildingName == BuildingName::None || !_model) return;
    const CommissionData* row = CommissionRowOf(_currentBuildingName);
    if (!row) return;
    const bool canStart = _model->CanStart();
    view->SetStartButtonInteractable(canStart);
    UpdateInsufficientText(*row, canStart);
}

void ProjectInfoPanelHandler::OnCancelClicked() {
    Play(CancelSe);
    // The offer itself is untouched, so a later cursor update on the same building brings the
    // panel back.
    HidePanel();
}


// Builds the model's copy of the offer, with stock counts as they are at this moment. Items with
// an amount of 0 are kept here, although the cost list on the panel leaves them out.
ProjectData ProjectInfoPanelHandler::ConvertToProjectData(const CommissionData& commissionData) {
    ProjectData project;
    project.Id = EnumUtility::ToString(commissionData.CommissionName);
    project.Name = LocalizationHelper::GetString("StringProjectTitleTable", commissionData.TitleKey);
    project.Status = ProjectStatus::NotStarted;
    project.Duration = commissionData.RequireDateCount;
    project.Progress = 0;
    project.CommissionBuildingName = commissionData.BuildingName;
    ItemStorage* items = CurrentItems();
    for (const ItemValue& item : commissionData.ConsumeItemList) {
        if (item.ItemName == ItemName::None) continue;
        CostData cost;
        cost.Type = "Item";
        cost.Name = EnumUtility::ToString(item.ItemName);
        cost.Required = item.Value;
        cost.Current = items ? items->GetItemCountRP(item.ItemName).Value() : 0;
        project.Costs.push_back(std::move(cost));
    }
    if (commissionData.MentalCostKey != MentalCostKey::None) {
        const StaticDataStore* tables = StoreAccess::Static();
        const MentalConsumptionRangeData* range =
            tables ? tables->MentalConsumptionRangeDataDictionary().Find(commissionData.MentalCostKey) : nullptr;
        CostData cost;
        cost.Type = "Mental";
        // Without the range row the cost is still added, with an empty name and nothing required.
        cost.Name = range ? LocalizationHelper::GetString("StringMentalConsumptionTable", range->TitleKey) : std::string();
        cost.Required = range ? range->MinConsumption : 0;
        cost.Current = items ? items->GetItemCountRP(ItemName::Item_Mental).Value() : 0;
        project.Costs.push_back(std::move(cost));
    }
    for (const CommissionReward& reward : commissionData.RewardList) {
        RewardData line;
        line.Type = EnumUtility::ToString(reward.Category);
        line.Name = reward.SubCategory;
        line.Amount = reward.Count;
        project.Rewards.push_back(std::move(line));
    }
    return project;
}

// Gives one reason at most, the first that applies: resting, moving, returning, another
// commission, otherwise unavailable, and last a missing item. The order matters, since the general
// availability check would otherwise hide the specific reasons before it.
std::string ProjectInfoPanelHandler::InsufficientText(const CommissionData& commissionData, bool canStart) const {
    if (canStart || !_model) return {};
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    if (_model->IsRuviResting()) {
        const int days = ruvi ? ruvi->RestingDaysRemaining() : 0;
        return CommissionTexts::FillPositional(
            LocalizationHelper::GetCountedString("StringRuviCameraCommentTable", "RuviCameraComment18", days),
            {std::to_string(days)});
    }
    if (_model->IsRuviMovingToCommission()) return Comment("RuviCameraComment16");
    if (_model->IsRuviReturningToOffice()) return Comment("RuviCameraComment17");
    if (_model->IsAnotherCommissionRunning()) return LocalizationHelper::GetString("StringUITable", "他の案件を実行中");
    if (!_model->IsRuviAvailableForCommission()) {
        const auto key = ruvi ? ruvi->GetCurrentCommentKey() : std::nullopt;
        return key ? Comment(*key) : std::string();
    }
    const ItemStorage* items = CurrentItems();
    if (!items) return {};
    for (const ItemValue& item : commissionData.ConsumeItemList) {
        if (item.ItemName == ItemName::None || item.Value <= 0) continue;
        // The first short item ends the search. Needing 3 of one and 2 of another with 1 and 0 in
        // stock, only the first is named.
        if (items->GetItemCountRP(item.ItemName).Value() >= item.Value) continue;
        return CommissionTexts::FillPositional(LocalizationHelper::GetString("StringUITable", "Xが不足しています"),
                                               {CommissionTexts::ItemDisplayName(item.ItemName)});
    }
    return {};
}

// True only when she has set out and the items were taken. The start button and the convenience
// input both come here, so the model is asked again instead of relying on the button's state.
bool ProjectInfoPanelHandler::OnStartClicked() {
    if (!_model || !_model->CanStart()) return false;
    // An offer withdrawn while its panel showed is no longer there to take.
    if (!IsStillOffered(_currentBuildingName)) {
        HidePanel();
        return false;
    }
    const CommissionData* row = CommissionRowOf(_currentBuildingName);
    if (!row) return false;
    // Copied: paying and sending her may redraw the offers.
    const CommissionData commission = *row;
    const BuildingName building = _currentBuildingName;
    if (!_model->StartProject()) return false;
    StateStore* state = StoreAccess::State();
    bool setOut = false;
    {
        _isStarting = true;
        // Clears the flag on leaving the block, also by an exception; left set, it would keep the
        // offer watch from ever hiding the panel.
        struct StartingGuard {
            bool& flag;
            ~StartingGuard() { flag = false; }
        } guard{_isStarting};
        if (state) state->StartRuviMoveToCommission(building);
        // Success is read back from the state, and the target must match: if she is already moving
        // to another building, this start has failed. Without a state store it fails as well.
        setOut = state && state->IsRuviMovingToCommission().Value() && state->RuviCommissionTarget().Value() == building;
    }
    if (!setOut) {
        // She could not go: nothing is paid, the offer and its panel stay, and the line says why.
        if (const std::shared_ptr<ProjectData>& project = _model->CurrentProject()) project->Status = ProjectStatus::NotStarted;
        // The refresh writes its own reason text, possibly empty, so the refusal text has to come
        // after it.
        RefreshStartButtonState();
        if (ProjectInfoPanelView* view = _view.Get(); view && IsShowing()) view->SetInsufficientText(TripRefusedText());
        return false;
    }
    // Paid from the copied row and only after she has left, so a refused trip needs no refund.
    ConsumeResources(commission);
    Play(StartSe);
    HidePanel();
    return true;
}

std::string ProjectInfoPanelHandler::TripRefusedText() {
    return LocalizationHelper::GetString("StringUITable", "ルヴィは今は出発できません");
}

// Skips the same entries as the cost list, so the items taken are those the panel showed. The
// mental cost is not handled here.
void ProjectInfoPanelHandler::ConsumeResources(const CommissionData& commissionData) {
    ItemStorage* items = CurrentItems();
    if (!items) return;
    for (const ItemValue& item : commissionData.ConsumeItemList) {
        if (item.ItemName == ItemName::None || item.Value <= 0) continue;
        items->SubtractItemCount(item.ItemName, item.Value);
    }
}

}  // namespace game
