/*
 * Shows the building list and carries its outcome into the building state. ShowAsync binds the
 * model to the view and then waits on one close signal; a decided record goes on to
 * GoToBuildingStateAsync, while a plain close ends the showing. Move and remove requests take a
 * second path, StartBuildingMode, which closes the list itself and makes the same transition
 * without a record. The flags _isClosing and _isTransitioning keep the two paths apart, and
 * liveness tokens guard the waits during which the handler may be destroyed.
 */
#include "GameFlow/SubPanelHandlers/BuildingPanelHandler.h"

#include <exception>

#include "Camera/CameraViewController.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/StateHandlers/MainStateHandler.h"
#include "GameFlow/SubPanelRegistry.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/BuildingPanel/BuildingPanelModel.h"
#include "UIParts/BuildingPanel/BuildingPanelView.h"
#include "Utilities/EquipmentUsageConstants.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "Constants/CommonSounds.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

constexpr const char* DecideSound = CommonSounds::Decide;
constexpr const char* CursorSound = CommonSounds::Cursor;
constexpr const char* CancelSound = CommonSounds::Cancel;
// Used for both halves of the frame's fade, out before the transition and in after it.
constexpr float FrameFadeSeconds = 0.3f;

void PlaySe(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

// Counts as 0 when there is no current game or item storage, so the detail view still gets a
// number.
std::int64_t CurrentMoney() {
    GameStorage* game = StoreAccess::CurrentGameStorage();
    return game && game->GetItemStorage() ? game->GetItemStorage()->GetItemCountRP(ItemName::Item_Money).Value() : 0;
}

bool HasSkill(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics && statics->EquipmentSkillDataDictionary().Find(name);
}

// An action counts only if at least one of its rewards is not zero: values 0 and 0 give false, 0
// and 5 give true.
bool HasActionReward(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    const EquipmentAction* action = statics ? statics->EquipmentActionDataDictionary().Find(name) : nullptr;
    if (!action) return false;
    for (const EquipmentActionReward& reward : action->ActionRewardList)
        if (reward.Value != 0) return true;
    return false;
}

// Behind the fade this entry makes itself: the town keeps its camera and the office gets its own.
void ShowOfficeUnderTheFade(FieldManager& fields) {
    // The cast gives null when the current handler is not the main screen's; a temporary
    // controller, built for the current field, then makes the switch.
    auto* main = dynamic_cast<MainStateHandler*>(GameFlowManager::Instance().CurrentHandler());
    if (CameraViewController* views = main ? main->CameraViews() : nullptr) {
        views->SwitchViewWithExternalFade(CameraViewType::Office);
        return;
    }
    CameraViewController(fields.CurrentFieldType().Value()).SwitchViewWithExternalFade(CameraViewType::Office);
}

}  // namespace

BuildingPanelHandler::~BuildingPanelHandler() {
    // Must come before Dispose, whose cancellation can wake ShowAsync: it then sees a dead token
    // and leaves the members alone.
    _liveness.Invalidate();
    Dispose();
}

void BuildingPanelHandler::RegisterSubPanel() {
    SubPanelRegistry::Instance().Register(SubPanelKind::Building, [] { return std::make_shared<BuildingPanelHandler>(); });
}

// Cancelling the lifetime also completes the close signal, so a waiting ShowAsync wakes and closes
// the panel itself; this method does not remove the panel. Each step tolerates being run again.
void BuildingPanelHandler::Dispose() {
    if (_lifetimeCts) {
        _lifetimeCts->Cancel();
        _lifetimeCts.reset();
    }
    _disposables.Dispose();
    if (_model) {
        _model->Dispose();
        _model.reset();
    }
}

// Returns true only after a record was decided and the move to the building state has been
// awaited. Closing, a missing panel manager or view, and a destroyed handler all give false.
// Cancellation during the wait for the close signal also ends as an ordinary close, whereas
// cancellation before the panel is up is thrown.
Task<bool> BuildingPanelHandler::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const platform::LivenessToken alive = _liveness.Token();
    _disposables.Reopen();
    _selectedEquipment.reset();
    _isClosing = false;
    _isTransitioning = false;
    // Ends an earlier showing that still holds a source before its place is taken.
    if (_lifetimeCts) _lifetimeCts->Cancel();
    _lifetimeCts = std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(ct));
    const CancellationToken lifetime = _lifetimeCts->Token();

    _model = std::make_unique<BuildingPanelModel>();
    PanelManager* panels = PanelManager::Instance();
    if (!panels) co_return false;
    BuildingPanelView* view = nullptr;
    try {
        view = co_await panels->ShowPanelAsync<BuildingPanelView>(PanelName, PanelCatalog::TemplateAddress(PanelName),
                                                                  CanvasType::Main, lifetime);
    } catch (...) {
        // A showing that failed half way must not leave the list covering the main screen.
        if (alive.IsAlive() && panels->HasPanel(PanelName)) platform::Forget(panels->DestroyPanelAsync(PanelName, {}));
        throw;
    }
    if (!alive) co_return false;
    if (!view) co_return false;
    _view = view->Ref<BuildingPanelView>();
    BindModelToView();

    // Completed by whichever comes first: a decided record, the close button, a Cancel input or
    // the end of the lifetime. TrySetResult makes the later ones harmless.
    platform::CompletionSource<void> closeSignal;
    platform::CancellationRegistration registration = lifetime.Register([closeSignal]() mutable { closeSignal.TrySetResult(); });
    platform::CompositeDisposable& group = _disposables;
    _model->OnEquipmentDecided()
        .Take(1)
        .Subscribe([this, closeSignal](const EquipmentData& record) mutable {
            // The record is stored before the signal, because completing the signal may resume
            // ShowAsync, which reads it.
            _selectedEquipment = record;
            closeSignal.TrySetResult();
        })
        .AddTo(group);
    view->OnCloseButtonClicked()
        .Subscribe([this, closeSignal](Unit) mutable {
            // While a move or remove request is under way the close button does nothing, not even
            // its sound.
            if (closeSignal.IsCompleted() || _isClosing || _isTransitioning) return;
            PlaySe(CancelSound);
            closeSignal.TrySetResult();
        })
        .AddTo(group);
    if (InputProvider* input = InputProvider::ExistingInstance()) {
        input->OnCancelAsObservable()
            .Subscribe([this, closeSignal](Unit) mutable {
                // A Cancel after a move or remove request closed the list belongs to that request.
                if (closeSignal.IsCompleted() || _isClosing || !_model) return;
                // Cancel works in two steps once a pick has moved the focus to the decide button:
                // the first press puts the focus back on the list and clears the flag, the second
                // closes the list.
                if (!_model->IsControllerClick().Value()) {
                    PlaySe(CancelSound);
                    closeSignal.TrySetResult();
                    return;
                }
                const auto& selected = _model->SelectedEquipment().Value();
                if (BuildingPanelView* v = _view.Get())
                    v->SelectButton(selected ? std::optional<BuildingName>(selected->BuildingName) : std::nullopt);
                _model->SetControllerClick(false);
            })
            .AddTo(group);
    }

    co_await closeSignal.Task();
    if (!alive) co_return false;
    // If a move or remove request has closed the list already, _isClosing is set and this returns
    // at once.
    co_await CloseAsync();
    if (!alive || !_selectedEquipment) co_return false;

    // A local copy, so that nothing has to be read from the handler once the transition has begun.
    const EquipmentData record = *_selectedEquipment;
    co_await GoToBuildingStateAsync(BuildingMode::Building, record);
    co_return true;
}

// The selection travels in a circle: a click in the view goes to the model, and the model's
// SelectedEquipment then updates the view. The callbacks look up _view and _model afresh because
// either may be gone by the time an event arrives.
void BuildingPanelHandler::BindModelToView() {
    BuildingPanelView* view = _view.Get();
    if (!view || !_model) return;
    platform::CompositeDisposable& group = _disposables;
    BuildingPanelModel* model = _model.get();

    model->SelectedEquipment()
        .Subscribe([this](const std::optional<EquipmentData>& record) {
            BuildingPanelView* v = _view.Get();
            if (!v || !_model) return;
            // No selection empties the details too, so the last record's figures do not linger.
            if (!record) {
                v->UpdateSelection(std::nullopt);
                v->ClearDetailView();
                v->SelectButton(std::nullopt);
                return;
            }
            v->UpdateSelection(record->BuildingName);
            v->UpdateDetailView(*record, _model->GetRemainingCount(record->BuildingName), CurrentMoney());
            UpdateUsageDisplay(*record);
        })
        .AddTo(group);
    view->OnEquipmentSelected()
        .Subscribe([this](BuildingName name) {
            if (_model) _model->SelectEquipment(name);
        })
        .AddTo(group);
    model->EquipmentList()
        .Subscribe([this](const std::vector<EquipmentData>& list) {
            BuildingPanelView* v = _view.Get();
            if (!v || !_model) return;
            BuildingPanelModel* m = _model.get();
            v->UpdateEquipmentList(list, [m](BuildingName name) { return m->GetRemainingCount(name); });
            // The focus is set again after the list is refreshed, to match the model's selection.
            const auto& selected = m->SelectedEquipment().Value();
            v->SelectButton(selected ? std::optional<BuildingName>(selected->BuildingName) : std::nullopt);
        })
        .AddTo(group);
    model->CurrentBuildingMode()
        .Subscribe([this](BuildingMode mode) {
            if (BuildingPanelView* v = _view.Get()) v->UpdateBuildingModeDisplay(mode);
        })
        .AddTo(group);
    view->OnDecideButtonClicked()
        .Subscribe([this](Unit) {
            PlaySe(DecideSound);
            // The view does not close the list here; ShowAsync listens for the model's
            // OnEquipmentDecided and does that.
            if (_model) _model->DecideEquipment();
        })
        .AddTo(group);
    view->OnRelocationModeClicked()
        .Subscribe([this](Unit) {
            if (_isTransitioning) return;
            PlaySe(CursorSound);
            StartBuildingMode(BuildingMode::Relocation);
        })
        .AddTo(group);
    view->OnRemovalModeClicked()
        .Subscribe([this](Unit) {
            if (_isTransitioning) return;
            PlaySe(CursorSound);
            StartBuildingMode(BuildingMode::Removal);
        })
        .AddTo(group);
    InputProvider* input = InputProvider::ExistingInstance();
    if (input) {
        // The shortcuts lead to the same modes as the two buttons, but play no sound here.
        input->OnBuildingMoveModeAsObservable()
            .Subscribe([this](Unit) {
                if (!_isTransitioning) StartBuildingMode(BuildingMode::Relocation);
            })
            .AddTo(group);
        input->OnBuildingDeleteModeAsObservable()
            .Subscribe([this](Unit) {
                if (!_isTransitioning) StartBuildingMode(BuildingMode::Removal);
            })
            .AddTo(group);
    }
    view->OnEquipmentClicked()
        .Subscribe([this](Unit) {
            // With a pad, touch or Submit a pick moves the focus to the decide button; a mouse
            // click leaves it where it is, the decide button being clicked on its own.
            InputProvider* in = InputProvider::ExistingInstance();
            BuildingPanelView* v = _view.Get();
            if (!in || !v || !_model) return;
            // A mouse click stops here. A Submit from the keyboard reports the same device type
            // but has LastClickWasSubmit set, so it goes on, as pad and touch do.
            if (in->CurrentDeviceType().Value() == InputDeviceType::KeyboardMouse && !v->LastClickWasSubmit()) return;
            // If the decide button cannot be used, the focus stays in the list and the flag stays
            // unset, so the next Cancel closes the list.
            if (!v->IsDecideButtonInteractable()) return;
            v->SelectDecideButton();
            _model->SetControllerClick(true);
        })
        .AddTo(group);
}

// A skill takes precedence over an action with rewards, so a building with both shows its skill
// uses. A limit of 3 shows as "3", while -1 or an unlimited building shows "∞". With neither, both
// strings are passed empty.
void BuildingPanelHandler::UpdateUsageDisplay(const EquipmentData& record) {
    BuildingPanelView* view = _view.Get();
    if (!view) return;
    const BuildingName name = record.BuildingName;
    const bool unlimited = EquipmentUsageConstants::IsUnlimitedUsage(name);
    std::string label;
    std::string count;
    if (HasSkill(name)) {
        label = LocalizationHelper::GetString("StringUITable", "スキル回数");
        const int max = EquipmentUsageConstants::GetMaxSkillUsage(name);
        count = unlimited || max == -1 ? "∞" : std::to_string(max);
    } else if (HasActionReward(name)) {
        label = LocalizationHelper::GetString("StringUITable", "アクション回数");
        const int max = EquipmentUsageConstants::GetMaxActionUsage(name);
        count = unlimited || max == -1 ? "∞" : std::to_string(max);
    }
    view->SetUsageDisplay(label, count);
}

Task<> BuildingPanelHandler::CloseAsync() {
    if (_isClosing) co_return;
    // Stays set until the next ShowAsync, so only the first caller removes the panel.
    _isClosing = true;
    PanelManager* panels = PanelManager::ExistingInstance();
    if (!_view.Get() || !panels) {
        _view = nullptr;
        co_return;
    }
    // Given an empty token, because the lifetime may already be cancelled and the panel has to go
    // even then.
    co_await panels->DestroyPanelAsync(PanelName, {});
    _view = nullptr;
}

// Stores the view under the current field's type, so each field keeps its own position and zoom.
// Only x, y and size come from the camera; depth is always written as -10. Without a camera or a
// system storage nothing is saved.
void BuildingPanelHandler::SaveCurrentCameraPosition() {
    WorldController* world = WorldController::Instance();
    CameraZoomerModel* camera = world ? world->GetCameraZoomerModel() : nullptr;
    GameStorage* game = StoreAccess::CurrentGameStorage();
    SystemStorage* system = game ? game->GetSystemStorage().get() : nullptr;
    if (!camera || !system) return;
    FieldManager* fields = FieldManager::ExistingInstance();
    const CameraViewType field = fields ? fields->CurrentFieldType().Value() : CameraViewType::World;
    const platform::Vector3 at = camera->CurrentCameraPosition().Value();
    system->SetCameraState(field, at.x, at.y, -10.0f, camera->CurrentCameraSize().Value());
}

void BuildingPanelHandler::StartBuildingMode(BuildingMode mode) {
    const platform::LivenessToken alive = _liveness.Token();
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda and be gone after the first
    // suspension.
    platform::Forget([](BuildingPanelHandler* self, platform::LivenessToken alive, BuildingMode mode) -> Task<> {
        try {
            if (alive.IsAlive()) co_await self->GoToBuildingModeAsync(mode);
        } catch (const platform::OperationCanceledException&) {
        } catch (const std::exception& e) {
            platform::Log::Warning("Building mode could not be entered from the list: {}", e.what());
        }
    }(this, alive, mode));
}

Task<> BuildingPanelHandler::GoToBuildingModeAsync(BuildingMode mode) {
    // Without a live showing there is no list to leave, so the request is dropped.
    if (!_lifetimeCts || _lifetimeCts->IsCancellationRequested()) co_return;
    // Set before the first wait, so that further mode requests and the close button are ignored
    // from now on.
    _isTransitioning = true;
    const platform::LivenessToken alive = _liveness.Token();
    const CancellationToken lifetime = _lifetimeCts->Token();
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            lifetime.ThrowIfCancellationRequested();
            co_await CloseAsync();
            // Moving and removing act on no chosen record, hence the empty optional.
            co_await GoToBuildingStateAsync(mode, std::nullopt);
        },
        [&] { if (alive.IsAlive()) _isTransitioning = false; });
}

// Reads none of the handler's fields, and should stay that way: the transition can end the main
// screen and this handler while it is waiting.
Task<> BuildingPanelHandler::GoToBuildingStateAsync(BuildingMode mode, std::optional<EquipmentData> record) {
    GameFlowManager& flow = GameFlowManager::Instance();
    // The list's own token ends when the main screen is left during the transition.
    const CancellationToken app = flow.ApplicationCancellationToken();
    PanelManager* panels = PanelManager::ExistingInstance();
    const std::string menu(PanelNames::MainMenu);
    FieldManager* fields = FieldManager::ExistingInstance();
    // From the office, or with no field at all, there is no frame to fade and no camera to save or
    // switch, so the flow is simply given no config.
    if (!fields || fields->CurrentFieldType().Value() == CameraViewType::Office) {
        if (panels) co_await panels->DestroyPanelAsync(menu, app);
        co_await flow.GoToBuildingAsync(mode, std::move(record), true, nullptr, app);
        co_return;
    }
    IFieldFadeView* frame = fields->BaseFrameView();
    // Has to run before the switch to the office view, or the office's camera would be stored in
    // place of the town's.
    SaveCurrentCameraPosition();
    // The order hides the change: the frame fades out first, then the menu goes and the camera
    // switches, and the flow is told to add no fade of its own.
    if (frame) co_await frame->FadeOutAsync(FrameFadeSeconds, app);
    if (panels) co_await panels->DestroyPanelAsync(menu, app);
    ShowOfficeUnderTheFade(*fields);
    StateTransitionConfigPtr config = StateTransitionConfig::NoFade(true);
    co_await flow.GoToBuildingAsync(mode, std::move(record), true, config, app);
    // The main screen's fade of the frame went with the main screen: the frame it kept is faded
    // back in by itself.
    BaseFrameView* kept = frame && panels ? panels->GetPanel<BaseFrameView>(std::string(PanelNames::BaseFrame)) : nullptr;
    // Uses the frame looked up anew after the transition, since the earlier pointer may no longer
    // be valid by now. If the transition throws, this fade-in is not reached.
    if (kept) co_await kept->FadeInAsync(app, FrameFadeSeconds);
}

}  // namespace game
