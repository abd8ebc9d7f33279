/*
 * Presents a finished commission and waits for the player to confirm it. ShowAsync owns the
 * completion source and the hold on world time, and runs ShowPanelAndWaitAsync inside Finally so
 * that CloseAsync follows however the wait ends. The inner coroutine plays the sound, picks the
 * panel template, fills in the texts and reward lines from _completedData, and waits.
 * SetCompletedData has to be called before ShowAsync, because the data selects the template as
 * well as the contents.
 */
#include "GameFlow/SubPanelHandlers/ProjectCompletePanelHandler.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Finally.h"
#include "Platform/Audio/AudioManager.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/HeldPanel.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/ProjectCompletePanel/ProjectCompletePanelView.h"
#include "UIParts/ProjectCompletePanel/ProjectCompleteRewardItemView.h"
#include "Utilities/CommissionTexts.h"
#include "Repository/Stores/WorldTimeHold.h"

namespace game {

namespace {
std::string PanelName() { return std::string(PanelNames::ProjectComplete); }
}  // namespace

platform::Task<bool> ProjectCompletePanelHandler::ShowAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _disposables.Reopen();
    platform::CompletionSource<bool> closed;
    // A cancellation while the panel waits closes it like a confirm.
    auto registration = ct.Register([closed]() mutable { closed.TrySetResult(false); });

    // Declared before the Finally call, so world time stays held until the panel has been taken
    // down.
    const WorldTimeHold holdWorldTime;
    co_await platform::Finally(
        [&] { return ShowPanelAndWaitAsync(closed, ct); },
        [&]() -> platform::Task<> {
            // Whatever ended it, the panel, its line template and its subscriptions go.
            co_await CloseAsync();
        });
    // The result is false for a confirm and a cancellation alike; the value inside the completion
    // source is not passed on.
    co_return false;
}

// Both parameters are taken by value, so this coroutine's own frame keeps them across its awaits.
platform::Task<> ProjectCompletePanelHandler::ShowPanelAndWaitAsync(platform::CompletionSource<bool> closed,
                                                                  platform::CancellationToken ct) {
    co_await platform::AudioManager::Instance().PlaySeAsync(CompleteSe, {}, ct);
    ct.ThrowIfCancellationRequested();

    // The bonus flag takes part in choosing the template address, so it must be known before the
    // panel is requested. Without completed data it counts as no bonus.
    const bool withBonus = _completedData && _completedData->IsBonusApplied();
    PanelManager* panels = PanelManager::Instance();
    ProjectCompletePanelView* view =
        panels ? co_await panels->ShowPanelAsync<ProjectCompletePanelView>(
                     PanelName(), PanelCatalog::TemplateAddress(PanelName(), withBonus), CanvasType::MainCover, ct)
               : nullptr;
    // No view means nothing to confirm: the showing ends at once, and the caller's cleanup still
    // runs.
    if (!view) co_return;
    _view = view->Ref<ProjectCompletePanelView>();
    SetupPanelContent();
    view->SelectInitial();
    view->OnConfirmButtonClicked()
        .Take(1)
        .Subscribe([closed](platform::Unit) mutable {
            // A cancellation may have completed the source already; a click arriving after that is
            // dropped without a sound.
            if (closed.IsCompleted()) return;
            platform::AudioManager::Instance().PlaySe(DecideSe);
            closed.TrySetResult(true);
        })
        .AddTo(_disposables);
    (void)co_await closed.Task();
}

// Falls back to the enum's own text when the static tables are not available or hold no row for
// the building.
std::string ProjectCompletePanelHandler::GetBuildingDisplayName(BuildingName building) {
    const StaticDataStore* tables = StoreAccess::Static();
    const BuildingData* row = tables ? tables->BuildingDataDictionary().Find(building) : nullptr;
    if (!row) return EnumUtility::ToString(building);
    return LocalizationHelper::GetString("StringBuildingNameTable", row->NameKey);
}

// The row comes from the building in _completedData, so the argument does not influence the
// lookup. It supplies the text when there is no data, no table or no matching row.
std::string ProjectCompletePanelHandler::GetCommissionDisplayName(CommissionName commission) const {
    const StaticDataStore* tables = StoreAccess::Static();
    const CommissionData* row =
        tables && _completedData ? tables->CommissionDataDictionary().Find(_completedData->BuildingName) : nullptr;
    if (!row) return EnumUtility::ToString(commission);
    return LocalizationHelper::GetString("StringProjectTitleTable", row->TitleKey);
}

void ProjectCompletePanelHandler::SetupPanelContent() {
    ProjectCompletePanelView* view = _view.Get();
    if (!view || !_completedData) return;
    view->SetFromValue(GetBuildingDisplayName(_completedData->BuildingName));
    view->SetSubjectValue(GetCommissionDisplayName(_completedData->CommissionName));
    SetupRewardList();
}

// Old lines are cleared first, so filling the list again does not double it. Rewards of category
// None get no line, and a line that cannot be added is skipped while the rest continue.
void ProjectCompletePanelHandler::SetupRewardList() {
    ProjectCompletePanelView* view = _view.Get();
    if (!view || !_completedData) return;
    view->ClearRewardLines();
    for (const CommissionReward& reward : _completedData->Rewards) {
        if (reward.Category == CommissionRewardCategory::None) continue;
        if (ProjectCompleteRewardItemView* line = view->AddRewardLine()) SetupRewardItem(*line, reward);
    }
}

void ProjectCompletePanelHandler::SetupRewardItem(ProjectCompleteRewardItemView& itemView,
                                                  const CommissionReward& reward) const {
    // The multiplier of this completion goes into the value text, so the line can show what was
    // granted rather than the base reward; 1.0 is the neutral value without data.
    const float multiplier = _completedData ? _completedData->BonusMultiplier : 1.0f;
    itemView.Setup(CommissionTexts::IconAddress(CommissionTexts::RewardIcon(reward, false)),
                   CommissionTexts::RewardNameText(reward), CommissionTexts::CompletedRewardValueText(reward, multiplier));
}

// The panel goes before the subscriptions. ShowAsync reopens the group, so the same handler can be
// shown again afterwards.
platform::Task<> ProjectCompletePanelHandler::CloseAsync() {
    co_await DestroyHeldPanelAsync(_view, PanelName());
    _disposables.Dispose();
}

void ProjectCompletePanelHandler::Dispose() {
    DestroyHeldPanel(_view, PanelName());
    _disposables.Dispose();
}

}  // namespace game
