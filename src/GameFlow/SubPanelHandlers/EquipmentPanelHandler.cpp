/*
 * Drives the equipment panel that follows the tile cursor over the office. UpdateCursorCell hands
 * a cell to the model, and the subscriptions made in InitializeAsync turn the model's changes into
 * texts and button states on the view. The view is prepared once, then merely switched active or
 * inactive until CloseAsync destroys it. Two flags steer everything: _isLocked holds the panel on
 * one piece and _isConfirming freezes it while the upgrade question is open. Because the question
 * and the loading suspend, both coroutines take a liveness token first and test it before touching
 * members again.
 */
#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"

#include <exception>
#include <vector>

#include <fmt/format.h>

#include "GameFlow/RuviActionManager.h"
#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/Scene/GameObject.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BuildingPanel/BuildingNameItemView.h"
#include "UIParts/BuildingPanel/BuildingPanelView.h"
#include "UIParts/EquipmentPanel/EquipmentPanelModel.h"
#include "UIParts/EquipmentPanel/EquipmentPanelView.h"
#include "UIParts/EquipmentPanel/EquipmentUpgradeConfirmModalView.h"
#include "Utilities/CommissionTexts.h"
#include "Utilities/StatusFigureText.h"
#include "Utilities/EquipmentUsageConstants.h"
#include "World/DeskUpgradeRules.h"
#include "World/WorldOfficePlacement.h"
#include "Constants/CommonSounds.h"

namespace game {

using platform::Task;
using platform::Unit;

namespace {

constexpr const char* CancelSound = CommonSounds::Cancel;
constexpr const char* DecideSound = CommonSounds::Decide;
constexpr const char* LockSound = CommonSounds::Lock;
constexpr const char* ActionStartSound = CommonSounds::ActionStart;
constexpr const char* FailSound = CommonSounds::BuildFail;

constexpr platform::Vector2 PanelPosition{573.0f, 445.0f};

void PlaySe(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

const EquipmentAction* ActionOf(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics ? statics->EquipmentActionDataDictionary().Find(name) : nullptr;
}

bool HasSkill(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics && statics->EquipmentSkillDataDictionary().Find(name);
}

std::string Piece(const std::string& label, std::int32_t value) {
    return StatusFigureText(label, value);
}

// Leads from whichever tile of a building the cursor is on to the parent cell, so usage counts and
// positions are compared on the same cell. Gives null for a missing cell or one without a
// building.
std::shared_ptr<Cell> AnchorOf(const std::shared_ptr<Cell>& cell) {
    if (!cell || !cell->HasBuilding()) return nullptr;
    return cell->IsParentCell() ? cell : cell->ParentCell();
}

// A maximum of -1 means no limit and shows the infinity sign. Otherwise the remaining uses stand
// before the maximum: 2 left of 3 gives "2 / 3", and without a building the same maximum gives "0
// / 3".
std::string Usage(std::int32_t max, const std::shared_ptr<Building>& building, bool skill) {
    if (max == -1) return "∞";
    if (!building) return fmt::format("0 / {}", max);
    return fmt::format("{} / {}", skill ? building->SkillUsageRemaining() : building->ActionUsageRemaining(), max);
}

}  // namespace

EquipmentPanelHandler::EquipmentPanelHandler(std::shared_ptr<IOfficePlacementWorld> world)
    : _world(world ? std::move(world) : std::make_shared<WorldOfficePlacement>()) {}

EquipmentPanelHandler::~EquipmentPanelHandler() {
    // Comes before Dispose, so a coroutine still suspended in this handler finds its token dead
    // when it resumes and leaves the members alone.
    _liveness.Invalidate();
    Dispose();
}

// ---- texts ----

std::string EquipmentPanelHandler::GetInstallEffectText(BuildingName name) {
    // Equipment without an action row gives an empty text. Effects of zero are left out, and the
    // others are joined by a single space.
    const EquipmentAction* action = ActionOf(name);
    if (!action) return {};
    std::string text;
    for (const RhuviStatusValue& effect : action->InstallEffectList) {
        if (effect.Value == 0) continue;
        if (!text.empty()) text += " ";
        text += Piece(LocalizationHelper::GetString("StringStreamingStatusNameTable", EnumUtility::ToString(effect.Style) + "_name"),
                      effect.Value);
    }
    return text;
}

// Builds the rewards two to a line, followed by the mental cost. Callers also read the result as a
// test: an empty text means that the equipment has no action to offer, which decides the action
// button and the action usage count.
std::string EquipmentPanelHandler::GetActionEffectText(BuildingName name) {
    const EquipmentAction* action = ActionOf(name);
    if (!action) return {};
    std::vector<std::string> pieces;
    for (const EquipmentActionReward& reward : action->ActionRewardList) {
        if (reward.Value == 0) continue;
        std::string label;
        // The prefix chooses the string table, and the key is the whole category with "_name"
        // added, so "Item_Money" is looked up as "Item_Money_name" in the item table. A category
        // with neither prefix is used as a UI text key itself.
        if (reward.Category.starts_with("Status_"))
            label = LocalizationHelper::GetString("StringStreamingStatusNameTable", reward.Category + "_name");
        else if (reward.Category.starts_with("Item_"))
            label = LocalizationHelper::GetString("StringItemTable", reward.Category + "_name");
        else
            label = LocalizationHelper::UiText(reward.Category);
        pieces.push_back(Piece(label, reward.Value));
    }
    std::vector<std::string> lines;
    // Pairs neighbours: three pieces a, b and c become the lines "a  b" and "c". The test on i + 1
    // keeps an odd last piece from reading past the end.
    for (std::size_t i = 0; i < pieces.size(); i += 2) lines.push_back(i + 1 < pieces.size() ? pieces[i] + "  " + pieces[i + 1] : pieces[i]);
    const StaticDataStore* statics = StoreAccess::Static();
    // The cost gets a red line of its own after the rewards. It is added even when no reward is
    // left, so such an action still counts as one for the callers that test for an empty text.
    if (action->MentalCostKey != MentalCostKey::None && statics)
        if (const MentalConsumptionRangeData* row = statics->MentalConsumptionRangeDataDictionary().Find(action->MentalCostKey))
            lines.push_back("<color=#FF0000>" + LocalizationHelper::UiText("メンタル") + " " + LocalizationHelper::UiText("消費") + " " +
                            LocalizationHelper::GetString("StringMentalConsumptionTable", row->TitleKey) + "</color>");
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

std::string EquipmentPanelHandler::ActionTimeText(const EquipmentData& record) {
    return record.ActionDurationDay > 0 ? BuildingPanelView::ActionDurationText(static_cast<float>(record.ActionDurationDay))
                                        : std::string();
}

// ---- life ----

Task<> EquipmentPanelHandler::InitializeAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Taken before the first suspension, as the handler may be destroyed while the panel loads.
    const platform::LivenessToken alive = _liveness.Token();
    _disposables.Reopen();
    _model = std::make_unique<EquipmentPanelModel>();
    PanelManager* panels = PanelManager::Instance();
    EquipmentPanelView* view =
        panels ? co_await panels->PreparePanelAsync<EquipmentPanelView>(PanelName, PanelCatalog::TemplateAddress(PanelName),
                                                                         CanvasType::Main, ct)
               : nullptr;
    // The token is tested first, so _model is not read from a destroyed handler. A null _model
    // means that Dispose ran during the load, and then nothing is bound.
    if (!alive || !view || !_model) co_return;
    _view = view->Ref<EquipmentPanelView>();
    // One place on the screen, wherever the cursor goes: beside the office, clear of the HUD.
    if (platform::RectTransform* rect = view->PanelRect()) rect->SetAnchoredPosition(PanelPosition);
    // Shown and hidden here, never through the panel manager, so it takes no fade and no history.
    if (platform::CanvasGroup* group = view->Group()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // Stays inactive until UpdateCursorCell meets a cell with known equipment.
    view->GetGameObject().SetActive(false);
    platform::CompositeDisposable& group = _disposables;
    // Redraws the whole panel whenever the model's selection changes. With nothing selected the
    // content is cleared, but hiding the panel is left to UpdateCursorCell.
    _model->SelectedEquipment()
        .Subscribe([this](const std::optional<EquipmentData>& record) {
            EquipmentPanelView* v = _view.Get();
            if (!record) {
                if (v) v->ClearContent();
                return;
            }
            UpdateEquipmentView(*record);
        })
        .AddTo(group);
    // Whether the action can be started depends on more than the selection, so her state changes
    // and finished actions refresh the button and the usage counts too.
    RuviActionManager& ruvi = RuviActionManager::Instance();
    ruvi.CurrentState().Subscribe([this](RuviActionState) { UpdateActionButton(); }).AddTo(group);
    ruvi.OnEquipmentActionCompleted().Subscribe([this](BuildingName) { UpdateActionButton(); }).AddTo(group);
    // The upgrade button is drawn from several model values. Each of them triggers the same full
    // refresh, so the order in which they change does not matter.
    _model->CanUpgrade().Subscribe([this](bool) { UpdateUpgradeButton(); }).AddTo(group);
    _model->UpgradeEquipment().Subscribe([this](const std::optional<EquipmentData>&) { UpdateUpgradeButton(); }).AddTo(group);
    _model->UpgradeCost().Subscribe([this](int) { UpdateUpgradeButton(); }).AddTo(group);

    auto startUpgrade = [this, alive] {
        // The lambda has no captures and gets this and the token as parameters, because parameters
        // are kept in the coroutine frame while captures would vanish with the temporary lambda.
        // The token is tested before self is used.
        platform::Forget([](EquipmentPanelHandler* self, platform::LivenessToken alive) -> Task<> {
            if (alive.IsAlive()) co_await self->ShowUpgradeConfirmModalAsync();
        }(this, alive));
    };
    view->OnUpgradeClicked().Subscribe([startUpgrade](Unit) { startUpgrade(); }).AddTo(group);
    view->OnActionClicked()
        .Subscribe([this](Unit) {
            if (!IsQuestionOver()) OnActionClicked();
        })
        .AddTo(group);
    view->OnCloseButtonClicked()
        .Subscribe([this](Unit) {
            // A question over the screen (its own or another) takes the Cancel, not this panel.
            if (!IsShowing() || _isConfirming || IsQuestionOver()) return;
            PlaySe(CancelSound);
            HidePanel();
        })
        .AddTo(group);
    view->OnPanelClicked().Subscribe([this](Unit) { ToggleLock(); }).AddTo(group);
    // The keys reach this handler even while the panel is hidden, since the subscriptions last
    // longer than one appearance. That is why both test IsShowing themselves. Without an input
    // provider only the view's buttons work.
    if (InputProvider* input = InputProvider::ExistingInstance()) {
        input->OnEquipmentUpgradeAsObservable()
            .Subscribe([this, startUpgrade](Unit) {
                if (IsShowing() && !_isConfirming && !IsQuestionOver()) startUpgrade();
            })
            .AddTo(group);
        input->OnEquipmentActionAsObservable()
            .Subscribe([this](Unit) {
                // Behind a question, its own or the main screen's, the key is the question's.
                if (IsShowing() && !_isConfirming && !IsQuestionOver()) OnActionClicked();
            })
            .AddTo(group);
    }
}

// Looks for the shared Confirm panel only. The upgrade question opens under ModalName and is
// tracked by _isConfirming, so the close button and the keys test both.
bool EquipmentPanelHandler::IsQuestionOver() {
    const PanelManager* panels = PanelManager::ExistingInstance();
    // A question still loading counts: the key pressed meanwhile is meant for it.
    return panels && (panels->HasPanel(PanelNames::Confirm) || panels->IsPreparing(PanelNames::Confirm));
}

// Tests the active flag and not merely the view, because the view goes on existing while the panel
// is hidden.
bool EquipmentPanelHandler::IsShowing() const {
    EquipmentPanelView* view = _view.Get();
    return view && view->GetGameObject().ActiveSelf();
}

void EquipmentPanelHandler::UpdateCursorCell(std::shared_ptr<Cell> cell) {
    // While the upgrade question is open the panel keeps describing the desk it asked about.
    if (!_view.Get() || _isLocked || _isConfirming || !_model) return;
    // An empty tile hides the panel, and so does a building that has no row in the equipment data,
    // as there would be nothing to describe.
    if (!cell || !cell->HasBuilding() || !cell->CurrentBuilding()) {
        HidePanel();
        return;
    }
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics || !statics->EquipmentDataDictionary().Find(cell->CurrentBuilding()->BuildingName())) {
        HidePanel();
        return;
    }
    // Selected before being shown, so a hidden panel does not come up with the previous equipment
    // still on it.
    _model->SelectCell(std::move(cell));
    ShowPanel();
}

void EquipmentPanelHandler::ShowPanel() {
    if (EquipmentPanelView* view = _view.Get(); view && !view->GetGameObject().ActiveSelf()) view->GetGameObject().SetActive(true);
}

// Hiding also releases the lock, here and in the state store. A lock left behind would make
// UpdateCursorCell ignore every further cell, and the panel could not come back. It works without
// a view, which Dispose relies on.
void EquipmentPanelHandler::HidePanel() {
    _isLocked = false;
    EquipmentPanelView* view = _view.Get();
    if (view) view->SetLockIndicator(false);
    if (StateStore* state = StoreAccess::State()) state->SetIsLockedCell(false);
    if (view && view->GetGameObject().ActiveSelf()) view->GetGameObject().SetActive(false);
}

// A hidden panel cannot be locked. The flag, the indicator and the state store change together,
// and the same sound marks locking and unlocking.
void EquipmentPanelHandler::ToggleLock() {
    if (!IsShowing()) return;
    _isLocked = !_isLocked;
    if (EquipmentPanelView* view = _view.Get()) view->SetLockIndicator(_isLocked);
    if (StateStore* state = StoreAccess::State()) state->SetIsLockedCell(_isLocked);
    PlaySe(LockSound);
}

// Lets go of the piece without hiding the panel or playing a sound. The panel keeps its content
// until the next call of UpdateCursorCell.
void EquipmentPanelHandler::UnlockPanel() {
    if (!_isLocked) return;
    _isLocked = false;
    if (EquipmentPanelView* view = _view.Get()) view->SetLockIndicator(false);
    if (StateStore* state = StoreAccess::State()) state->SetIsLockedCell(false);
}

// ---- the panel's content ----

void EquipmentPanelHandler::UpdateEquipmentView(const EquipmentData& record) {
    EquipmentPanelView* view = _view.Get();
    if (!view) return;
    view->SetEquipmentName(LocalizationHelper::GetString("StringEquipmentNameTable", record.TitleKey));
    view->SetInstallEffectText(GetInstallEffectText(record.BuildingName));
    // The description is shown only for equipment with a skill; for the rest the field is emptied,
    // so no text stays over from the last selection.
    view->SetSkillText(HasSkill(record.BuildingName)
                           ? LocalizationHelper::GetString("StringEquipmentDescriptionTable", record.DescriptionKey)
                           : std::string());
    const std::string action = GetActionEffectText(record.BuildingName);
    view->SetActionEffectText(action);
    // The first argument says whether there is an action at all, the second whether it can be
    // started now.
    view->SetActionButton(!action.empty(), CanExecuteEquipmentAction());
    view->SetActionTimeText(ActionTimeText(record));
    UpdateUsageCountView(record);
    UpdateUpgradeButton();
}

void EquipmentPanelHandler::UpdateUsageCountView(const EquipmentData& record) {
    EquipmentPanelView* view = _view.Get();
    if (!view || !_model) return;
    // The counts belong to the building on the parent cell, so the panel shows the same numbers
    // for every tile the piece covers.
    const std::shared_ptr<Cell> anchor = AnchorOf(_model->SelectedCell().Value());
    const std::shared_ptr<Building> building = anchor ? anchor->CurrentBuilding() : nullptr;
    const BuildingName name = record.BuildingName;
    view->SetSkillUsageText(HasSkill(name) ? Usage(EquipmentUsageConstants::GetMaxSkillUsage(name), building, true) : std::string());
    view->SetActionUsageText(GetActionEffectText(name).empty()
                                 ? std::string()
                                 : Usage(EquipmentUsageConstants::GetMaxActionUsage(name), building, false));
}

// Refreshes only what her state can alter, namely the button and the counts, and leaves the names
// and descriptions. Without a selection there is nothing to refresh.
void EquipmentPanelHandler::UpdateActionButton() {
    EquipmentPanelView* view = _view.Get();
    if (!view || !_model) return;
    const auto& record = _model->SelectedEquipment().Value();
    if (!record) return;
    view->SetActionButton(!GetActionEffectText(record->BuildingName).empty(), CanExecuteEquipmentAction());
    UpdateUsageCountView(*record);
}

void EquipmentPanelHandler::UpdateUpgradeButton() {
    EquipmentPanelView* view = _view.Get();
    if (!view || !_model) return;
    const bool show = _model->CanUpgrade().Value() && _model->UpgradeEquipment().Value().has_value();
    // A next desk that would not fit is offered but cannot be asked for.
    view->SetUpgradeInfo(show, show && NextDeskFits());
}

bool EquipmentPanelHandler::NextDeskFits() const {
    return _model && DeskUpgradeRules::NextDeskFits(_model->SelectedCell().Value());
}

// True only if the position of her current equipment action equals the parent cell of the selected
// desk. Comparing the cursor's own tile would miss the other tiles of the same desk.
bool EquipmentPanelHandler::IsActingAtSelectedDesk() const {
    const std::shared_ptr<Cell> anchor = _model ? AnchorOf(_model->SelectedCell().Value()) : nullptr;
    const RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
    return anchor && ruvi && ruvi->IsDoingEquipmentAction() && ruvi->EquipmentActionPosition() == anchor->GridPosition();
}

bool EquipmentPanelHandler::CanExecuteEquipmentAction() const { return _model && _model->CanExecuteEquipmentAction(); }

// Button and key both end here, so the conditions are tested again whatever the button looked
// like. Equipment with a duration of zero or less is not started.
void EquipmentPanelHandler::OnActionClicked() {
    if (!_model || !CanExecuteEquipmentAction()) return;
    const auto record = _model->SelectedEquipment().Value();
    if (!record || record->ActionDurationDay <= 0) return;
    PlaySe(ActionStartSound);
    if (!_model->StartEquipmentAction()) return;
    // Starting may use up one of the remaining uses, so the counts and the button are read again
    // at once instead of waiting for her state to change.
    UpdateUsageCountView(*record);
    if (EquipmentPanelView* view = _view.Get()) view->SetActionButton(true, CanExecuteEquipmentAction());
}

// ---- the desk upgrade ----

void EquipmentPanelHandler::SetEquipmentInfoToModal(EquipmentUpgradeConfirmModalView& modal, const EquipmentData& equipment,
                                                    bool isUpgrade) {
    // Both halves of the question get their texts from the same helpers as the panel; isUpgrade
    // only chooses the half that is filled.
    const std::string name = LocalizationHelper::GetString("StringEquipmentNameTable", equipment.TitleKey);
    const std::string time = ActionTimeText(equipment);
    const std::string effect = GetActionEffectText(equipment.BuildingName);
    const std::string picture = BuildingNameItemView::ThumbnailAddress(equipment.BuildingName);
    if (isUpgrade) {
        modal.SetUpgradeThumbnail(picture);
        modal.SetUpgradeEquipmentInfo(name, time, effect);
    } else {
        modal.SetCurrentThumbnail(picture);
        modal.SetCurrentEquipmentInfo(name, time, effect);
    }
}

// Asks whether to replace the selected desk and carries out the answer. It checks first, then
// loads, fills and shows the modal, waits for a click, cleans up, and finally tests everything
// again, since the game may have changed while the question was open.
Task<> EquipmentPanelHandler::ShowUpgradeConfirmModalAsync() {
    if (_isConfirming || IsQuestionOver() || !_model) co_return;
    // Copies, not references, because both records are used again after suspensions in which the
    // model may select something else.
    const auto current = _model->SelectedEquipment().Value();
    const auto next = _model->UpgradeEquipment().Value();
    if (!current || !next) co_return;
    // The answer acts on the desk the question names, wherever the selection goes meanwhile.
    const std::shared_ptr<Cell> asked = _model->SelectedCell().Value();
    // Refused before anything is asked or paid.
    if (IsActingAtSelectedDesk() || !NextDeskFits()) {
        PlaySe(FailSound);
        co_return;
    }
    PanelManager* panels = PanelManager::Instance();
    if (!panels) co_return;
    const platform::LivenessToken alive = _liveness.Token();
    // Set before the modal starts loading, so a second click or key press in that time opens no
    // second question and the cursor no longer moves the selection.
    _isConfirming = true;
    std::exception_ptr error;
    bool confirmed = false;
    // The exception is kept and handled below, because co_await is not allowed inside a catch
    // block and the flags must be reset after success and failure alike.
    try {
        EquipmentUpgradeConfirmModalView* modal = co_await panels->PreparePanelAsync<EquipmentUpgradeConfirmModalView>(
            ModalName, PanelCatalog::TemplateAddress(ModalName), CanvasType::PopUp, {});
        if (alive.IsAlive() && modal && _model) {
            _modal = modal->Ref<EquipmentUpgradeConfirmModalView>();
            // Both halves and the cost are filled in before the modal is shown, so it does not
            // appear empty.
            SetEquipmentInfoToModal(*modal, *current, false);
            SetEquipmentInfoToModal(*modal, *next, true);
            modal->SetUpgradeCost(_model->UpgradeCost().Value(), _model->CanAffordUpgrade());
            co_await panels->ShowPreparedPanelAsync(ModalName, {});
            if (EquipmentUpgradeConfirmModalView* shown = _modal.Get()) {
                shown->SelectDefaultButton();
                platform::CompletionSource<bool> answer;
                // Local to this question and apart from _disposables, so the two subscriptions end
                // with the answer and not with the panel. Whichever button is pressed first
                // settles the result.
                platform::CompositeDisposable answers;
                shown->OnUpgradeClicked().Subscribe([answer](Unit) mutable { answer.TrySetResult(true); }).AddTo(answers);
                shown->OnCloseButtonClicked().Subscribe([answer](Unit) mutable { answer.TrySetResult(false); }).AddTo(answers);
                confirmed = co_await answer.Task();
                answers.Dispose();
            }
            co_await panels->DestroyPanelAsync(ModalName, {});
        }
    } catch (...) {
        error = std::current_exception();
    }
    // If the handler was destroyed while the question was open, none of the members below may be
    // touched.
    if (!alive) co_return;
    _modal = nullptr;
    // Reset before the error and the answer are looked at, so every return below leaves the panel
    // free to follow the cursor again.
    _isConfirming = false;
    if (error) {
        // The question must not stay on screen after a failure.
        if (PanelManager* p = PanelManager::ExistingInstance(); p && p->HasPanel(ModalName))
            platform::Forget(p->DestroyPanelAsync(ModalName, {}));
        try {
            // Thrown again just to reach the message, which an exception_ptr does not give
            // directly.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            platform::Log::Warning("The desk upgrade question failed: {}", e.what());
        }
        co_return;
    }
    if (!confirmed || !_model || !_world || !asked) co_return;
    // Goes back to the desk the question named if the selection moved, because ExecuteUpgrade is
    // given no cell and works from the model's own state.
    if (_model->SelectedCell().Value() != asked) _model->SelectCell(asked);
    // The next desk is looked up afresh. If the cell now leads to another one than the question
    // showed, the player has not agreed to it and nothing is done.
    const auto stillNext = _model->UpgradeEquipment().Value();
    if (!stillNext || stillNext->BuildingName != next->BuildingName) co_return;
    // The cost is tested again as the money may have changed since the question opened. The sound
    // and the hiding follow only a completed upgrade; otherwise the panel stays as it is.
    if (_model->CanAffordUpgrade() && _model->ExecuteUpgrade(*_world)) {
        PlaySe(DecideSound);
        HidePanel();
    }
}

// Hides first, which also frees the lock in the state store, then destroys the panel, and releases
// the subscriptions last. The token is not used, so a cancelled caller still gets the full close.
Task<> EquipmentPanelHandler::CloseAsync(platform::CancellationToken) {
    HidePanel();
    if (_view.Get()) {
        if (PanelManager* panels = PanelManager::ExistingInstance()) co_await panels->DestroyPanelAsync(PanelName, {});
        _view = nullptr;
    }
    _disposables.Dispose();
}

// Leaves the view hidden but not destroyed; that is the work of CloseAsync. With the model gone,
// the update methods and a question still waiting stop at their null checks. The destructor calls
// this again, so it has to bear being run twice.
void EquipmentPanelHandler::Dispose() {
    HidePanel();
    _model.reset();
    _disposables.Dispose();
}

}  // namespace game
