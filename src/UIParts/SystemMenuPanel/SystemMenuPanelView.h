#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "UIParts/Common/BasePanelView.h"

namespace game {

class CustomButton;
class CustomButtonView;

// The in-game menu: Save, Settings and Return to title in a vertical ring; the last selected
// entry is selected again when the menu gets the focus back.
class SystemMenuPanelView : public BasePanelView {
public:
    void SetButtons(CustomButtonView* save, CustomButtonView* settings, CustomButtonView* returnToTitle);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    platform::Observable<platform::Unit> OnSaveButtonClicked() const { return _onSaveButtonClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnSettingsButtonClicked() const { return _onSettingsButtonClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnReturnToTitleButtonClicked() const {
        return _onReturnToTitleButtonClicked.AsObservable();
    }
    void SelectDefaultButton();

    CustomButtonView* SaveButton() const { return _saveButton.Get(); }
    CustomButtonView* SettingsButton() const { return _settingsButton.Get(); }
    CustomButtonView* ReturnToTitleButton() const { return _returnToTitleButton.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }

private:
    platform::WeakRef<CustomButtonView> _saveButton;
    platform::WeakRef<CustomButtonView> _settingsButton;
    platform::WeakRef<CustomButtonView> _returnToTitleButton;
    platform::WeakRef<CustomButton> _lastSelectButton;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    platform::Subject<platform::Unit> _onSaveButtonClicked;
    platform::Subject<platform::Unit> _onSettingsButtonClicked;
    platform::Subject<platform::Unit> _onReturnToTitleButtonClicked;
};

}  // namespace game
