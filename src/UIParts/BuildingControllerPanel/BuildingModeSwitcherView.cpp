/*
 * Turns the clicks of three toggles into requests for a mode and shows the mode that was settled
 * on. A click passes only while its toggle is off, and it is UpdateModeSelection, called from
 * outside, that switches the toggles. The owner therefore has to answer an accepted click with
 * that call, or the old toggle stays lit.
 */
#include "UIParts/BuildingControllerPanel/BuildingModeSwitcherView.h"

#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/ToggleButtonView.h"

namespace game {

void BuildingModeSwitcherView::SetButtons(ToggleButtonView* building, ToggleButtonView* relocation,
                                          ToggleButtonView* removal) {
    _buildingModeButton = building ? building->Ref<ToggleButtonView>() : platform::WeakRef<ToggleButtonView>();
    _relocationModeButton = relocation ? relocation->Ref<ToggleButtonView>() : platform::WeakRef<ToggleButtonView>();
    _removalModeButton = removal ? removal->Ref<ToggleButtonView>() : platform::WeakRef<ToggleButtonView>();
}

platform::Observable<platform::Unit> BuildingModeSwitcherView::ClicksWhileOff(
    const platform::WeakRef<ToggleButtonView>& toggle) {
    ToggleButtonView* view = toggle.Get();
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    if (!button) return platform::Observable<platform::Unit>::Empty();
    // The weak reference is captured by value because the parameter is a reference that may not
    // outlive the call. The toggle state is read at each click, so the filter follows later mode
    // changes; a toggle that is gone lets nothing through.
    return button->OnClickAsObservable().Where([toggle](platform::Unit) {
        ToggleButtonView* v = toggle.Get();
        return v && !v->IsToggled().Value();
    });
}

platform::Observable<platform::Unit> BuildingModeSwitcherView::OnBuildingModeButtonClicked() const {
    return ClicksWhileOff(_buildingModeButton);
}

platform::Observable<platform::Unit> BuildingModeSwitcherView::OnRelocationModeButtonClicked() const {
    return ClicksWhileOff(_relocationModeButton);
}

platform::Observable<platform::Unit> BuildingModeSwitcherView::OnRemovalModeButtonClicked() const {
    return ClicksWhileOff(_removalModeButton);
}

void BuildingModeSwitcherView::UpdateModeSelection(BuildingMode mode) {
    ToggleButtonView* building = _buildingModeButton.Get();
    ToggleButtonView* relocation = _relocationModeButton.Get();
    ToggleButtonView* removal = _removalModeButton.Get();
    // All toggles go off before one goes on, so at most one is lit. A mode matching none of the
    // cases below leaves all three off.
    for (ToggleButtonView* toggle : {building, relocation, removal})
        if (toggle) toggle->SetToggled(false);
    // Build and Building share one toggle, so moving between them keeps it lit.
    if ((mode == BuildingMode::Build || mode == BuildingMode::Building) && building) building->SetToggled(true);
    if (mode == BuildingMode::Relocation && relocation) relocation->SetToggled(true);
    if (mode == BuildingMode::Removal && removal) removal->SetToggled(true);
}

}  // namespace game
