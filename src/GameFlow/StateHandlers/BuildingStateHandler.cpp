/*
 * Runs the screen where the player places, moves and removes office equipment. EnterAsync stops
 * world time, gets the placement model and the panels from the services, and binds buttons and
 * inputs. Most of these lead to ActFor, which picks the action for the mode; each action asks the
 * model whether it is allowed before changing the map. The mode itself lives in the state store,
 * and a change there comes back through OnBuildingModeChanged, which rebinds the inputs. Leaving
 * starts in LeaveSoon, and ExitAsync undoes what entry set up. Subscriptions in _disposables last
 * for the visit, those in _inputDisposables for one mode.
 */
#include "GameFlow/StateHandlers/BuildingStateHandler.h"

#include <cmath>
#include <exception>

#include "Camera/CameraViewController.h"
#include "GameFlow/GameStateContext.h"
#include "GameFlow/StateHandlers/BuildingStateHandlerServices.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"
#include "World/FieldManager.h"
#include "Constants/CommonSounds.h"

namespace game {

namespace {

constexpr const char* SeCancel = CommonSounds::Cancel;
constexpr const char* SeCursor = CommonSounds::Cursor;
constexpr const char* SeFail = CommonSounds::BuildFail;
constexpr const char* SePlace = "Audio/SE/SE_Common_Place";
constexpr const char* SeDecide = CommonSounds::Decide;
constexpr const char* SeMove = "Audio/SE/SE_Common_Move";
constexpr const char* SeRemove = "Audio/SE/SE_Common_Remove";


// Reads as 0 when no game is loaded or it has no item storage, so the panel can be filled without
// a check.
int CurrentMoney() {
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    return storage && storage->GetItemStorage() ? storage->GetItemStorage()->GetItemCountRP(ItemName::Item_Money).Value()
                                                : 0;
}

const EquipmentData* EquipmentRow(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics ? statics->EquipmentDataDictionary().Find(name) : nullptr;
}

// The count shown beside an equipment: never below 0, counted over both maps.
int GetEquipmentRemainingCount(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    const EquipmentMaxCountData* row = statics ? statics->EquipmentMaxCountDataDictionary().Find(name) : nullptr;
    // Without a row in the max count table the answer is 0, even after the story is cleared.
    if (!row || !storage || !storage->GetMapStorage()) return 0;
    const bool cleared = storage->GetSystemStorage() && storage->GetSystemStorage()->IsStoryClear().Value();
    // Clearing the story replaces the row's own limit with one shared limit. With a MaximumCount
    // of 5 and 3 placed, 2 remain; with 6 placed the difference is -1 and 0 is shown.
    const int limit = cleared ? BuildingControllerPanelModel::StoryClearMaxCount : row->MaximumCount;
    return std::max(0, limit - storage->GetMapStorage()->GetBuildingCount(name));
}

// Only the name of the given equipment is used. A row in the building table wins; otherwise a
// record is put together from the equipment table, so equipment listed only there can still be
// placed. Found in neither, there is no record.
std::optional<BuildingData> RecordOf(const EquipmentData& equipment) {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return std::nullopt;
    if (const BuildingData* row = statics->BuildingDataDictionary().Find(equipment.BuildingName)) return *row;
    const EquipmentData* row = statics->EquipmentDataDictionary().Find(equipment.BuildingName);
    if (!row) return std::nullopt;
    BuildingData record;
    record.BuildingName = row->BuildingName;
    record.TileSetKey = row->TileSetKey;
    record.NameKey = row->TitleKey;
    record.Category = BuildingCategory::Equipment;
    record.BuildingType = BuildingType::EquipmentAction;
    return record;
}

}  // namespace

// Passing null selects the standard services, so _services is set from construction on; passing an
// object lets the caller replace the world, panels and sounds.
BuildingStateHandler::BuildingStateHandler(std::shared_ptr<IBuildingStateServices> services)
    : _services(services ? std::move(services) : std::make_shared<BuildingStateHandlerServices>()) {}

BuildingStateHandler::~BuildingStateHandler() { Dispose(); }

BuildingMode BuildingStateHandler::CurrentMode() const {
    const StateStore* state = StoreAccess::State();
    return state ? state->CurrentBuildingMode().Value() : BuildingMode::None;
}

// Can be called again without an exit in between: the previous visit's token is cancelled and its
// subscriptions dropped first, so no button or input is handled twice. A token that is already
// cancelled changes nothing.
platform::Task<> BuildingStateHandler::EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) {
    if (ct.IsCancellationRequested()) co_return;
    if (_lifetimeCts) _lifetimeCts->Cancel();
    // Linked to the caller's token, so waiting work stops either when the caller cancels or when
    // this handler exits or is disposed.
    _lifetimeCts = std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(ct));
    _disposables.Clear();
    _inputDisposables.Clear();
    _isExiting = false;

    // World time stands still while building; the pause found here comes back with Main.
    if (StateStore* state = StoreAccess::State()) {
        _worldTimeOnEntry = state->IsWorldTimeRunning().Value();
        state->SetIsWorldTimeRunning(false);
    }

    // The context may be null, and then the base frame is not kept, the mode is Building and no
    // equipment is selected.
    const bool keepBaseFrame = context && context->TransitionConfig && context->TransitionConfig->KeepBaseFrame;
    BuildingMode initialMode = BuildingMode::Building;
    _selectedEquipment.reset();
    _returnToBuildingPanel = false;
    if (context) {
        if (context->BuildingMode != BuildingMode::None) initialMode = context->BuildingMode;
        _selectedEquipment = context->SelectedEquipment;
        _returnToBuildingPanel = context->ReturnToBuildingPanel;
        // A mode carried in ExtraData wins over the context's own field: Relocation in
        // BuildingMode with Removal in ExtraData starts in Removal. ExtraData of another type is
        // ignored.
        if (const auto* extra = std::any_cast<BuildingMode>(&context->ExtraData)) initialMode = *extra;
    }

    _model = _services ? _services->PlacementModel() : nullptr;
    if (!_model) {
        // Without a world there is nothing to build on: back to the main screen, frame and all.
        platform::Log::Warning("Building mode was entered without a world; returning to the main screen");
        LeaveSoon();
        co_return;
    }
    // Only building with a chosen equipment starts with something to place. Other entries clear
    // the model's record, so nothing from an earlier visit stays selected.
    if (initialMode == BuildingMode::Building && _selectedEquipment) {
        if (auto record = RecordOf(*_selectedEquipment)) _model->SetBuildingData(std::move(record));
    } else {
        _model->SetBuildingData(std::nullopt);
    }

    IBuildingControllerView* view = nullptr;
    try {
        view = co_await _services->ShowPanelsAsync(keepBaseFrame, _lifetimeCts->Token());
    } catch (const platform::OperationCanceledException&) {
        // Cancellation goes on to the caller and starts no return to the main screen. Other errors
        // are logged and leave the view null, which takes the player back just below.
        throw;
    } catch (const std::exception& e) {
        platform::Log::Error("Building mode could not show its panels: {}", e.what());
    }
    _buildingControllerView = view;
    if (!_buildingControllerView) {
        LeaveSoon();
        co_return;
    }
    _inputs = _services->Inputs();

    BindPanelEvents();
    // Set before the mode subscription further down, so the initial mode is applied by the direct
    // calls here and not by OnBuildingModeChanged.
    _model->SetBuildingMode(initialMode);
    _buildingControllerView->UpdateModeSelection(initialMode);
    UpdateEquipmentDetailView();
    if (GameStorage* storage = StoreAccess::CurrentGameStorage(); storage && storage->GetItemStorage()) {
        // The subscription delivers the current amount at once and later changes as they come, so
        // a purchase shows without a further call.
        storage->GetItemStorage()
            ->GetItemCountRP(ItemName::Item_Money)
            .Subscribe([this](int money) {
                if (_buildingControllerView) _buildingControllerView->UpdateCurrentMoney(money);
            })
            .AddTo(_disposables);
    }
    BindInputForCurrentMode(initialMode);
    if (StateStore* state = StoreAccess::State()) {
        // Skip(1) drops the value replayed on subscribing. Handling it would bind the inputs a
        // second time and, in Relocation or Removal, clear the detail view just filled from the
        // cursor.
        state->CurrentBuildingMode().AsObservable().Skip(1).Subscribe([this](BuildingMode mode) { OnBuildingModeChanged(mode); }).AddTo(
            _disposables);
    }
    UpdateInputGuides(initialMode);
    if (_inputs) {
        _inputs->DeviceType
            .Subscribe([this](InputDeviceType device) {
                // On touch, lifting the finger does not act (see OnPressRelease), so the decide
                // button is shown there to confirm the cell.
                if (_buildingControllerView) _buildingControllerView->SetDecideButtonVisible(device == InputDeviceType::Touch);
            })
            .AddTo(_disposables);
    }
    _services->RefreshCursor();
    // Comes last, when the panels, the bindings and the cursor are ready for the record that was
    // set before any of them existed.
    _model->ForceNotifyBuildingData();
}

void BuildingStateHandler::BindPanelEvents() {
    IBuildingControllerView* view = _buildingControllerView;
    // The cancel sound is played here, hence the true: OnCancelInputReceived then stays silent and
    // the sound is not doubled.
    view->OnCancelButtonClicked()
        .Subscribe([this](platform::Unit) {
            _services->PlaySe(SeCancel);
            OnCancelInputReceived(true);
        })
        .AddTo(_disposables);
    // Take(1) lets the close button work once per entry; the next EnterAsync subscribes afresh.
    view->OnCloseButtonClicked()
        .Take(1)
        .Subscribe([this](platform::Unit) {
            _services->PlaySe(SeCancel);
            LeaveSoon();
        })
        .AddTo(_disposables);
    view->OnRotateButtonClicked()
        .Subscribe([this](platform::Unit) {
            _services->PlaySe(SeCursor);
            if (_model) _model->RightRotate();
        })
        .AddTo(_disposables);
    view->OnDecideButtonClicked().Subscribe([this](platform::Unit) { ActFor(CurrentMode()); }).AddTo(_disposables);
    // The three mode buttons below are bound only when the view has a mode switcher; the buttons
    // above work either way.
    if (!view->HasModeSwitcher()) return;
    // This button does not ask for Building mode. It takes the cancel path: equipment being moved
    // is put back, and otherwise the player leaves building mode.
    view->OnBuildingModeButtonClicked()
        .Subscribe([this](platform::Unit) {
            _services->PlaySe(SeCursor);
            OnCancelInputReceived(false);
        })
        .AddTo(_disposables);
    view->OnRelocationModeButtonClicked()
        .Subscribe([this](platform::Unit) {
            _services->PlaySe(SeCursor);
            RequestMode(BuildingMode::Relocation);
        })
        .AddTo(_disposables);
    view->OnRemovalModeButtonClicked()
        .Subscribe([this](platform::Unit) {
            _services->PlaySe(SeCursor);
            RequestMode(BuildingMode::Removal);
        })
        .AddTo(_disposables);
}

// Asking for the mode already active does nothing, so pressing Relocation again while carrying
// equipment does not drop it.
void BuildingStateHandler::RequestMode(BuildingMode mode) {
    if (_model && CurrentMode() != mode) _model->SetBuildingMode(mode);
}

// The handlers capture the mode they were bound for, so they must be rebuilt whenever it changes;
// clearing first keeps an old mode's action from running beside the new one. With no inputs, only
// the panel buttons work.
void BuildingStateHandler::BindInputForCurrentMode(BuildingMode mode) {
    _inputDisposables.Clear();
    if (!_inputs) return;
    BuildingInputs& in = *_inputs;
    in.Build.Subscribe([this, mode](platform::Unit) { ActFor(mode); }).AddTo(_inputDisposables);
    in.PressForBuild.Subscribe([this](platform::Unit) { OnPressStart(); }).AddTo(_inputDisposables);
    in.PressReleaseForBuild.Subscribe([this, mode](platform::Unit) { OnPressRelease(mode); }).AddTo(_inputDisposables);
    const bool relocation = mode == BuildingMode::Relocation;
    if (mode == BuildingMode::Building || relocation) {
        // Building mode may always turn the piece. Relocation may do so only after one has been
        // picked up, since during Pick there is nothing in hand.
        auto mayTurn = [this, relocation] {
            return _model && (!relocation || _model->CurrentRelocationStep().Value() == RelocationStep::Relocate);
        };
        in.RightRotate.Subscribe([this, mayTurn](platform::Unit) {
              if (mayTurn()) _model->RightRotate();
          }).AddTo(_inputDisposables);
        in.LeftRotate.Subscribe([this, mayTurn](platform::Unit) {
              if (mayTurn()) _model->LeftRotate();
          }).AddTo(_inputDisposables);
    }
    if (relocation && _model) {
        // Picking up and putting down change the step but not the mode, so the guide text follows
        // the step separately.
        _model->CurrentRelocationStep()
            .Subscribe([this](RelocationStep) { UpdateInputGuides(BuildingMode::Relocation); })
            .AddTo(_inputDisposables);
    }
    if ((relocation || mode == BuildingMode::Removal) && _services->CursorCell()) {
        auto follow = [this, relocation](const platform::Vector3Int& cell) {
            // While equipment is carried, the panel keeps showing that piece and not whatever lies
            // under the cursor.
            if (relocation && _model && _model->CurrentRelocationStep().Value() != RelocationStep::Pick) return;
            UpdateDetailViewAtCursor(cell);
        };
        // Called once by hand so the panel describes the cell already under the cursor before the
        // first move.
        follow(*_services->CursorCell());
        _services->CursorCellChanged().Subscribe(follow).AddTo(_inputDisposables);
    }
    in.Cancel.Subscribe([this](platform::Unit) { OnCancelInputReceived(false); }).AddTo(_inputDisposables);
    in.BuildingMoveMode.Subscribe([this](platform::Unit) {
          _services->PlaySe(SeCursor);
          RequestMode(BuildingMode::Relocation);
      }).AddTo(_inputDisposables);
    in.BuildingDeleteMode.Subscribe([this](platform::Unit) {
          _services->PlaySe(SeCursor);
          RequestMode(BuildingMode::Removal);
      }).AddTo(_inputDisposables);
}

// The order matters. A carried piece goes back before the new mode takes over, and the detail view
// is cleared before the rebinding, because BindInputForCurrentMode may fill it at once from the
// cursor cell.
void BuildingStateHandler::OnBuildingModeChanged(BuildingMode mode) {
    if (_buildingControllerView) _buildingControllerView->UpdateModeSelection(mode);
    PutPickBack();
    if ((mode == BuildingMode::Relocation || mode == BuildingMode::Removal) && _buildingControllerView)
        _buildingControllerView->ClearDetailView();
    BindInputForCurrentMode(mode);
    UpdateInputGuides(mode);
}

// Does nothing unless a piece is in hand, so every path that ends a relocation can call it without
// checking the step.
void BuildingStateHandler::PutPickBack() {
    if (_model && _model->CurrentRelocationStep().Value() == RelocationStep::Relocate)
        _model->CancelPick(false, MultiBuildStep::SelectStart);
}

// Cancel works in two stages. With a piece in hand it only puts it back and stays in Relocation;
// the next cancel, or one in another state, leaves building mode. Pass true when the caller has
// already played a sound.
void BuildingStateHandler::OnCancelInputReceived(bool soundPlayed) {
    if (_isExiting || !_model || !_lifetimeCts) return;
    if (CurrentMode() == BuildingMode::Relocation && _model->CurrentRelocationStep().Value() == RelocationStep::Relocate) {
        _model->CancelPick(false, MultiBuildStep::SelectStart);
        if (_buildingControllerView) _buildingControllerView->ClearDetailView();
        if (!soundPlayed) _services->PlaySe(SeCancel);
        UpdateInputGuides(BuildingMode::Relocation);
        return;
    }
    if (!soundPlayed) _services->PlaySe(SeCancel);
    LeaveSoon();
}

// Remembers where the press began and whether it was over UI, for OnPressRelease to judge.
void BuildingStateHandler::OnPressStart() {
    if (!_model || !_inputs) return;
    const platform::Vector2 at = _inputs->PointerPosition ? _inputs->PointerPosition() : platform::Vector2{};
    _model->LastPressedPosition = {at.x, at.y};
    _pressStartedOnUI = _services->IsPointerOverUI(at);
}

void BuildingStateHandler::OnPressRelease(BuildingMode mode) {
    if (!_model || !_inputs) return;
    // A press that began on UI never acts on the map, wherever it ends. The flag is used up here
    // so that it cannot swallow the next click.
    if (_pressStartedOnUI) {
        _pressStartedOnUI = false;
        return;
    }
    const platform::Vector2 at = _inputs->PointerPosition ? _inputs->PointerPosition() : platform::Vector2{};
    const float dx = at.x - _model->LastPressedPosition.x;
    const float dy = at.y - _model->LastPressedPosition.y;
    // Tells a click from a drag by straight-line distance: a move of 3 across and 4 down counts as
    // 5, and acts only if DragThreshold is above 5.
    if (std::sqrt(dx * dx + dy * dy) >= DragThreshold) return;
    if (_inputs->DeviceType.Value() == InputDeviceType::Touch) return;
    ActFor(mode);
}

// Shared by the build input, mouse release and the decide button. None falls to the default and
// does nothing.
void BuildingStateHandler::ActFor(BuildingMode mode) {
    switch (mode) {
        case BuildingMode::Building:
            TryBuildAtCursor();
            break;
        case BuildingMode::Relocation:
            TryRelocationAction();
            break;
        case BuildingMode::Removal:
            TryRemoveAtCursor();
            break;
        default:
            break;
    }
}

// Takes text ready for display, such as the message of a build check. For a localisation key use
// Alert, which looks it up first.
void BuildingStateHandler::Fail(const std::string& message) {
    _services->PlaySe(SeFail);
    if (_buildingControllerView) _buildingControllerView->ShowAlert(message);
}

void BuildingStateHandler::Alert(const std::string& key) { Fail(LocalizationHelper::UiText(key)); }

void BuildingStateHandler::TryBuildAtCursor() {
    const auto cursor = _services->CursorCell();
    if (!_model || !cursor || _isExiting) return;
    // The check below reads the model's selected cell, so the cursor has to be copied there first.
    _model->UpdateSelectCell(*cursor);
    const BuildCheckResult result = _model->CheckCanBuild(_model->SelectedCell().Value(), false);
    if (!result.CanBuild) {
        Fail(result.Message);
        return;
    }
    _model->Build();
    _services->PlaySe(SePlace);
    const BuildingName placed = _model->CurrentBuildingData().Value() ? _model->CurrentBuildingData().Value()->BuildingName
                                                                      : BuildingName::None;
    // The tutorial is told the chosen equipment, or the model's record when none was chosen. If it
    // answers true, the player goes straight to the main screen, without the building list
    // reopening.
    if (_services->ReportPlacementToTutorial(_selectedEquipment ? _selectedEquipment->BuildingName : placed)) {
        _returnToBuildingPanel = false;
        LeaveSoon();
        return;
    }
    // The placement uses up one of the remaining count, so the panel is filled again.
    UpdateEquipmentDetailView();
}

void BuildingStateHandler::TryRelocationAction() {
    const auto cursor = _services->CursorCell();
    if (!_model || !cursor) return;
    _model->UpdateSelectCell(*cursor);
    if (_model->CurrentRelocationStep().Value() == RelocationStep::Pick)
        TryPickBuilding();
    else
        TryRelocateBuilding();
}

// The cell is tested before anything is lifted. The alert tells a building that may not be moved
// from a cell with none; the Japanese text is itself the localisation key.
void BuildingStateHandler::TryPickBuilding() {
    const auto cell = _model->SelectedCell().Value();
    if (!_model->IsRelocatable(cell)) {
        Alert(cell && cell->HasBuilding() ? "この機材は移設できません" : "移設する機材がありません");
        return;
    }
    _model->PickBuilding();
    _services->PlaySe(SeDecide);
    const auto& data = _model->CurrentBuildingData().Value();
    if (!data || !_buildingControllerView) return;
    // A picked building without an equipment row leaves the panel as it was.
    if (const EquipmentData* row = EquipmentRow(data->BuildingName))
        _buildingControllerView->UpdateDetailView(*row, GetEquipmentRemainingCount(row->BuildingName), CurrentMoney());
}

// The true tells the check that this is a relocation, where building passes false. On failure the
// piece stays in hand, so another cell can be tried.
void BuildingStateHandler::TryRelocateBuilding() {
    const BuildCheckResult result = _model->CheckCanBuild(_model->SelectedCell().Value(), true);
    if (!result.CanBuild) {
        Fail(result.Message);
        return;
    }
    _model->RelocateBuilding();
    _services->PlaySe(SeMove);
    if (_buildingControllerView) _buildingControllerView->ClearDetailView();
}

void BuildingStateHandler::TryRemoveAtCursor() {
    const auto cursor = _services->CursorCell();
    if (!_model || !cursor) return;
    _model->UpdateSelectCell(*cursor);
    const auto cell = _model->SelectedCell().Value();
    if (!_model->IsRemovable(cell)) {
        Alert(cell && cell->HasBuilding() ? "この機材は撤去できません" : "撤去する機材がありません");
        return;
    }
    _model->RemoveOfficeBuilding(*cursor);
    _services->PlaySe(SeRemove);
    // With no chosen equipment this clears the details of the piece just removed; with one, it
    // shows that equipment's new remaining count.
    UpdateEquipmentDetailView();
}

// Sets the key hints and the guide line together so they agree. Relocation has two sets, one for
// picking and one for placing; a mode without guides clears both.
void BuildingStateHandler::UpdateInputGuides(BuildingMode mode) {
    if (!_services) return;
    std::vector<InputGuideEntry> entries;
    std::string guide;
    switch (mode) {
        case BuildingMode::Building:
            entries = InputGuidePreset::BuildingModeBuild();
            guide = "設置場所を選択";
            break;
        case BuildingMode::Relocation:
            if (_model && _model->CurrentRelocationStep().Value() == RelocationStep::Relocate) {
                entries = InputGuidePreset::BuildingModeRelocationPlace();
                guide = "移設先を選択";
            } else {
                entries = InputGuidePreset::BuildingModeRelocationPick();
                guide = "移設する機材を選択";
            }
            break;
        case BuildingMode::Removal:
            entries = InputGuidePreset::BuildingModeRemoval();
            guide = "撤去する機材を選択";
            break;
        default:
            _services->ClearInputGuides();
            if (_buildingControllerView) _buildingControllerView->HideGuide();
            return;
    }
    _services->SetInputGuides(entries);
    if (_buildingControllerView) _buildingControllerView->ShowGuide(LocalizationHelper::UiText(guide));
}

void BuildingStateHandler::UpdateEquipmentDetailView() {
    if (!_buildingControllerView) return;
    if (!_selectedEquipment) {
        _buildingControllerView->ClearDetailView();
        return;
    }
    _buildingControllerView->UpdateDetailView(*_selectedEquipment,
                                              GetEquipmentRemainingCount(_selectedEquipment->BuildingName),
                                              CurrentMoney());
}

// A missing cell, an empty one and a building with no equipment row all end with a cleared panel,
// so details of the previous cell do not linger.
void BuildingStateHandler::UpdateDetailViewAtCursor(const platform::Vector3Int& position) {
    if (!_buildingControllerView) return;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    const auto cell = storage && storage->GetMapStorage() ? storage->GetMapStorage()->GetOfficeCell(position) : nullptr;
    const auto building = cell && cell->HasBuilding() ? cell->CurrentBuilding() : nullptr;
    const EquipmentData* row = building ? EquipmentRow(building->BuildingName()) : nullptr;
    if (!row) {
        _buildingControllerView->ClearDetailView();
        return;
    }
    _buildingControllerView->UpdateDetailView(*row, GetEquipmentRemainingCount(row->BuildingName), CurrentMoney());
}

// Starts the exit without waiting, because its callers include button and input callbacks that
// cannot await.
void BuildingStateHandler::LeaveSoon() {
    platform::CancellationToken token = _lifetimeCts ? _lifetimeCts->Token() : platform::CancellationToken::None();
    platform::Forget(ExitBuildingModeAsync(token));
}

platform::Task<> BuildingStateHandler::ExitBuildingModeAsync(platform::CancellationToken ct) {
    // A second request while one is under way ends here, so repeated cancel presses start only one
    // transition.
    if (_isExiting) co_return;
    _isExiting = true;
    // The services and the list choice are copied before the first wait, since a new entry may
    // reset the member while this is suspended.
    std::shared_ptr<IBuildingStateServices> services = _services;
    const bool reopenList = _returnToBuildingPanel;
    try {
        ct.ThrowIfCancellationRequested();
        if (services) {
            co_await services->DestroyControllerPanelAsync(ct);
            // Takes no token, so ExitAsync cancelling this visit's token does not stop a switch to
            // the main screen already begun.
            co_await services->GoToMainAsync(reopenList);
        }
    } catch (const platform::OperationCanceledException&) {
    } catch (const std::exception& e) {
        platform::Log::Warning("Leaving building mode failed: {}", e.what());
    }
    // Reached after success, cancellation and failure alike; otherwise a failed attempt would
    // block later ones.
    _isExiting = false;
}

// Undoes the entry. A token already cancelled on arrival leaves everything as it is.
platform::Task<> BuildingStateHandler::ExitAsync(platform::CancellationToken ct) {
    if (ct.IsCancellationRequested()) co_return;
    if (_lifetimeCts) _lifetimeCts->Cancel();
    _lifetimeCts.reset();
    // Dropped before the mode becomes None below, so this handler's own OnBuildingModeChanged does
    // not run and bind inputs again. The carried piece is therefore put back by a direct call,
    // while _model is still set.
    _disposables.Clear();
    _inputDisposables.Clear();
    PutPickBack();
    if (StateStore* state = StoreAccess::State()) {
        state->SetBuildingMode(BuildingMode::None);
        // The value is empty when entry found no state store, and then world time is left alone.
        // If it was paused before building, it stays paused.
        if (_worldTimeOnEntry) state->SetIsWorldTimeRunning(*_worldTimeOnEntry);
    }
    _worldTimeOnEntry.reset();
    if (_model) _model->SetBuildingData(std::nullopt);
    _model = nullptr;
    _inputs.reset();
    // The office keeps the camera building mode left it with, for the main screen's entry.
    if (FieldManager* fields = FieldManager::ExistingInstance())
        CameraViewController(fields->CurrentFieldType().Value()).SaveCurrentCameraPosition();
    // Uses no cancellation, since this visit's token is already cancelled and the panel still has
    // to go. This also covers exits that did not pass through ExitBuildingModeAsync.
    if (_buildingControllerView && _services) co_await _services->DestroyControllerPanelAsync(platform::CancellationToken::None());
    _buildingControllerView = nullptr;
}

// Cancels waiting work and drops the subscriptions, whose callbacks hold this object. It restores
// neither world time nor the mode, which is ExitAsync's part, and can be called repeatedly.
void BuildingStateHandler::Dispose() {
    if (_lifetimeCts) _lifetimeCts->Cancel();
    _lifetimeCts.reset();
    _disposables.Clear();
    _inputDisposables.Clear();
    _model = nullptr;
    _buildingControllerView = nullptr;
}

}  // namespace game
