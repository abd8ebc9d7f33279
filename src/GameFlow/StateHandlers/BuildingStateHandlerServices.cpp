/*
 * Carries out what building mode asks of the rest of the game by passing each request to the panel
 * manager, input provider, event system, audio, tutorial, game flow or world hooks. The object
 * itself holds only its copy of the hooks, and the managers are looked up again on each call, so
 * no pointer to them is kept between calls. Where a lookup or hook can come back empty, the answer
 * is null, none, false or no action. Showing the panels is the one long sequence: both are
 * prepared first, then the frame, the camera and the controller panel follow in that order.
 */
#include "GameFlow/StateHandlers/BuildingStateHandlerServices.h"

#include "Camera/CameraZoomerPresenter.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/UI/EventSystem.h"
#include "Repository/Enums/EnumUtility.h"
#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/BuildingControllerPanel/BuildingControllerPanelView.h"
#include "UIParts/InputGlyph/InputGuideView.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "World/WorldOfficePlacement.h"

namespace game {

namespace {

// Makes an owned string, so the coroutines below can hold a panel's name across their waits.
std::string Name(std::string_view name) { return std::string(name); }

// Looked up at each use and not stored, because the frame can be taken down or replaced between
// calls. Callers must be ready for null.
BaseFrameView* BaseFrame() {
    PanelManager* panels = PanelManager::ExistingInstance();
    return panels ? panels->GetPanel<BaseFrameView>(Name(PanelNames::BaseFrame)) : nullptr;
}

}  // namespace

// The hooks are built once, on the first call. The reference is writable, but a change reaches
// only services constructed afterwards, since each one copies the hooks in its constructor.
BuildingStateHandlerServices::WorldHooks& BuildingStateHandlerServices::DefaultWorldHooks() {
    static WorldHooks hooks = WorldOfficePlacement::BuildingStateHooks();
    return hooks;
}

BuildingControllerPanelModel* BuildingStateHandlerServices::PlacementModel() {
    // An empty std::function throws when called, so every hook is tested before use.
    return _world.PlacementModel ? _world.PlacementModel() : nullptr;
}

std::optional<BuildingInputs> BuildingStateHandlerServices::Inputs() {
    InputProvider* input = InputProvider::ExistingInstance();
    if (!input) return std::nullopt;
    // Filled by position, so the order must match the fields of BuildingInputs. The first eight
    // share one type, and two swapped lines would still compile.
    return BuildingInputs{input->OnBuildAsObservable(),
                          input->OnPressForBuildAsObservable(),
                          input->OnPressReleaseForBuildAsObservable(),
                          input->OnRightRotateAsObservable(),
                          input->OnLeftRotateAsObservable(),
                          input->OnCancelAsObservable(),
                          input->OnBuildingMoveModeAsObservable(),
                          input->OnBuildingDeleteModeAsObservable(),
                          [] {
                              // Asks for the provider at the time of the call instead of capturing
                              // the one above, which may be gone by then; without one it gives a
                              // default position.
                              InputProvider* in = InputProvider::ExistingInstance();
                              return in ? in->CurrentPointerPosition() : platform::Vector2{};
                          },
                          input->CurrentDeviceType()};
}

platform::Task<IBuildingControllerView*> BuildingStateHandlerServices::ShowPanelsAsync(bool keepBaseFrame,
                                                                                      platform::CancellationToken ct) {
    PanelManager* panels = PanelManager::Instance();
    if (!panels) co_return nullptr;
    const std::string frameName = Name(PanelNames::BaseFrame);
    const std::string panelName = Name(PanelNames::BuildingController);
    // Being asked to keep the frame is not enough: if no such panel exists, it is prepared and
    // shown like a new one.
    const bool frameKept = keepBaseFrame && panels->HasPanel(frameName);
    BaseFrameView* frame = frameKept ? panels->GetPanel<BaseFrameView>(frameName) : nullptr;
    if (!frameKept)
        frame = co_await panels->PreparePanelAsync<BaseFrameView>(frameName, PanelCatalog::TemplateAddress(frameName),
                                                                  CanvasType::MainCover, ct);
    // Prepared before anything is shown, so that a controller panel that cannot be made ends the
    // call with no new frame on screen.
    BuildingControllerPanelView* view = co_await panels->PreparePanelAsync<BuildingControllerPanelView>(
        panelName, PanelCatalog::TemplateAddress(panelName), CanvasType::Main, ct);
    if (!view) co_return nullptr;
    // A frame that could not be prepared is skipped, and the controller panel still appears
    // without it.
    if (!frameKept && frame) co_await panels->ShowPreparedPanelAsync(frameName, ct);
    if (BaseFrameView* shown = BaseFrame()) shown->SetCameraViewTypeImmediate(CameraViewType::Office);
    if (WorldController* world = WorldController::Instance()) world->UpdateCameraMapBounds(CameraViewType::Office);
    // A camera move asks the office's cursor, not the town's, to re-centre.
    if (CameraZoomerPresenter* zoomer = CameraZoomerPresenter::ExistingInstance())
        if (FieldManager* fields = FieldManager::ExistingInstance()) zoomer->SetTilemapManagerForCursor(fields->CurrentTilemapManager());
    co_await panels->ShowPreparedPanelAsync(panelName, ct);
    // Fetched again by name, since the panel may have been taken down during the wait and the
    // earlier pointer would then be stale.
    co_return panels->GetPanel<BuildingControllerPanelView>(panelName);
}

platform::Task<> BuildingStateHandlerServices::DestroyControllerPanelAsync(platform::CancellationToken ct) {
    PanelManager* panels = PanelManager::ExistingInstance();
    const std::string panelName = Name(PanelNames::BuildingController);
    // With no manager or no such panel there is nothing to do, so this can be called after a
    // failed show or a second time. The base frame is left alone.
    if (panels && panels->HasPanel(panelName)) co_await panels->DestroyPanelAsync(panelName, ct);
}

std::optional<platform::Vector3Int> BuildingStateHandlerServices::CursorCell() {
    return _world.CursorCell ? _world.CursorCell() : std::nullopt;
}

platform::Observable<platform::Vector3Int> BuildingStateHandlerServices::CursorCellChanged() {
    // An empty stream lets the caller subscribe without testing for a missing hook.
    return _world.CursorCellChanged ? _world.CursorCellChanged() : platform::Observable<platform::Vector3Int>::Empty();
}

void BuildingStateHandlerServices::RefreshCursor() {
    if (_world.RefreshCursor) _world.RefreshCursor();
}

void BuildingStateHandlerServices::SetInputGuides(const std::vector<InputGuideEntry>& entries) {
    if (BaseFrameView* frame = BaseFrame())
        if (InputGuideView* guide = frame->GetInputGuideView()) {
            // Above the controller's row of buttons along the bottom (rotate, cancel, place), which
            // sits where the main menu's does.
            guide->SetRaised(true);
            guide->SetGuides(entries);
        }
}

void BuildingStateHandlerServices::ClearInputGuides() {
    if (BaseFrameView* frame = BaseFrame())
        if (InputGuideView* guide = frame->GetInputGuideView()) guide->ClearGuides();
}

bool BuildingStateHandlerServices::IsPointerOverUI(platform::Vector2 position) {
    // Without an event system nothing counts as UI; otherwise a single raycast hit is enough.
    if (!platform::EventSystem::Current()) return false;
    return !platform::EventSystem::RaycastAll(position).empty();
}

void BuildingStateHandlerServices::PlaySe(const std::string& address) {
    platform::AudioManager::Instance().PlaySe(address);
}

bool BuildingStateHandlerServices::ReportPlacementToTutorial(BuildingName equipment) {
    TutorialManager* tutorial = TutorialManager::ExistingInstance();
    if (!tutorial || !tutorial->IsWaitingForAction() || tutorial->CurrentExpectedAction() != TutorialActionType::PlaceEquipment)
        return false;
    const std::optional<std::string>& required = tutorial->CurrentRequiredEquipmentKey();
    // A missing or empty key accepts any equipment. Otherwise the key must equal the enum's name
    // exactly, and a mismatch leaves the tutorial step waiting.
    if (required && !required->empty() && *required != EnumUtility::ToString(equipment)) return false;
    tutorial->NotifyActionCompleted(TutorialActionType::PlaceEquipment);
    return true;
}

platform::Task<> BuildingStateHandlerServices::GoToMainAsync(bool openBuildingPanel) {
    // Only the return to the building panel asks for a transition without a fade; the other branch
    // passes no configuration.
    GameFlowManager& flow = GameFlowManager::Instance();
    // The flow's own token: leaving cancels the stay, not the transition that ends it.
    if (openBuildingPanel)
        co_await flow.GoToMainAsync(true, StateTransitionConfig::NoFade(true), flow.ApplicationCancellationToken());
    else
        co_await flow.GoToMainAsync(false, nullptr, flow.ApplicationCancellationToken());
}

}  // namespace game
