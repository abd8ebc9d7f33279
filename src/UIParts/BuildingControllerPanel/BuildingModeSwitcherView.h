/*
 * Declares the component that groups the mode toggles and offers one click stream for each. The
 * chosen mode isn't stored here; it exists only as the on or off state of the toggles, which
 * UpdateModeSelection sets and the click filter reads.
 */
#pragma once

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

class ToggleButtonView;

// The three toggles of building mode. They change only when told to; a click on the mode already
// chosen is dropped.
class BuildingModeSwitcherView : public platform::Component {
public:
    // Call this before requesting the streams, as each stream is tied to the toggle known at that
    // moment. A null toggle is accepted and yields an empty stream.
    void SetButtons(ToggleButtonView* building, ToggleButtonView* relocation, ToggleButtonView* removal);

    platform::Observable<platform::Unit> OnBuildingModeButtonClicked() const;
    platform::Observable<platform::Unit> OnRelocationModeButtonClicked() const;
    platform::Observable<platform::Unit> OnRemovalModeButtonClicked() const;
    void UpdateModeSelection(BuildingMode mode);

    ToggleButtonView* BuildingButton() const { return _buildingModeButton.Get(); }
    ToggleButtonView* RelocationButton() const { return _relocationModeButton.Get(); }
    ToggleButtonView* RemovalButton() const { return _removalModeButton.Get(); }

private:
    static platform::Observable<platform::Unit> ClicksWhileOff(const platform::WeakRef<ToggleButtonView>& toggle);

    platform::WeakRef<ToggleButtonView> _buildingModeButton;
    platform::WeakRef<ToggleButtonView> _relocationModeButton;
    platform::WeakRef<ToggleButtonView> _removalModeButton;
};

}  // namespace game
