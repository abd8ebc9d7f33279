#pragma once

#include <string>

#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"

namespace game {

// What building mode asks of its controller panel: its buttons, the mode switcher, the banners
// and the detail of the equipment in hand or under the cursor.
class IBuildingControllerView {
public:
    virtual ~IBuildingControllerView() = default;

    virtual platform::Observable<platform::Unit> OnCancelButtonClicked() = 0;
    virtual platform::Observable<platform::Unit> OnRotateButtonClicked() = 0;
    virtual platform::Observable<platform::Unit> OnDecideButtonClicked() = 0;
    // The close and background buttons.
    virtual platform::Observable<platform::Unit> OnCloseButtonClicked() = 0;
    virtual bool HasModeSwitcher() const = 0;
    virtual platform::Observable<platform::Unit> OnBuildingModeButtonClicked() = 0;
    virtual platform::Observable<platform::Unit> OnRelocationModeButtonClicked() = 0;
    virtual platform::Observable<platform::Unit> OnRemovalModeButtonClicked() = 0;

    virtual void UpdateModeSelection(BuildingMode mode) = 0;
    // A banner that goes by itself.
    virtual void ShowAlert(const std::string& message) = 0;
    // A banner that stays until hidden.
    virtual void ShowGuide(const std::string& text) = 0;
    virtual void HideGuide() = 0;
    virtual void UpdateDetailView(const EquipmentData& equipment, int remainingCount, int currentMoney) = 0;
    virtual void ClearDetailView() = 0;
    virtual void UpdateCurrentMoney(int money) = 0;
    virtual void SetDecideButtonVisible(bool visible) = 0;
};

}  // namespace game
