/*
 * Declares the panel view that building mode talks to through IBuildingControllerView, while
 * BasePanelView supplies the general panel behaviour. Whoever builds the panel passes the widgets
 * in through the setters before the click streams are requested; from then on building mode
 * listens to those streams and pushes state back through the update calls. The view holds its
 * widgets weakly and decides nothing about the mode itself.
 */
#pragma once

#include <cstdint>
#include <string>

#include "UIParts/BuildingControllerPanel/IBuildingControllerView.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class Image;
class Text;
}

namespace game {

class BuildingAlertView;
class BuildingModeSwitcherView;
class CustomButtonView;

// The controls and read-outs of building mode: rotate, cancel and decide, the mode toggles, the
// chosen equipment's detail, the money, a guide banner and an alert banner. The Cancel input is
// left to building mode; the close stream carries only the panel's close and background buttons.
class BuildingControllerPanelView : public BasePanelView, public IBuildingControllerView {
public:
    // Any argument may be null; the matching stream is then empty, and SetDecideButtonVisible does
    // nothing without a decide button.
    void SetButtons(CustomButtonView* rotate, CustomButtonView* cancel, CustomButtonView* decide);
    void SetModeSwitcher(BuildingModeSwitcherView* switcher);
    // The container is switched on by UpdateDetailView and off by ClearDetailView, so it should
    // enclose what has to appear and vanish with the chosen equipment.
    void SetDetail(platform::GameObject* container, platform::Text* name, platform::Text* label, platform::Text* cost,
                   platform::Text* remaining, platform::Text* description);
    // The rest of the detail block: picture, action time, effect and install-effect texts.
    void SetDetailExtras(platform::Image* thumbnail, platform::GameObject* actionDurationContainer,
                         platform::Text* actionDuration, platform::Text* effect, platform::Text* installEffect);
    void SetCurrentMoneyText(platform::Text* text);
    // Both banners are the same type but are used differently: the guide is shown as persistent
    // until HideGuide, the alert through ShowAlert. Swapping the arguments would compile and mix
    // up the two.
    void SetBanners(BuildingAlertView* guide, BuildingAlertView* alert);

    // These accessors return null when the part was not set or no longer exists, so callers have
    // to check the result.
    BuildingModeSwitcherView* ModeSwitcher() const { return _modeSwitcher.Get(); }
    BuildingAlertView* GuideBanner() const { return _guideView.Get(); }
    BuildingAlertView* AlertBanner() const { return _alertView.Get(); }
    CustomButtonView* DecideButton() const { return _decideButton.Get(); }
    platform::Text* DetailActionDuration() const { return _detailActionDurationText.Get(); }
    platform::Text* DetailDescription() const { return _detailDescriptionText.Get(); }

    platform::Observable<platform::Unit> OnCancelButtonClicked() override;
    platform::Observable<platform::Unit> OnRotateButtonClicked() override;
    platform::Observable<platform::Unit> OnDecideButtonClicked() override;
    // Both bases name the close stream; the panel's own (const) one stays reachable too.
    using BasePanelView::OnCloseButtonClicked;
    platform::Observable<platform::Unit> OnCloseButtonClicked() override { return BasePanelView::OnCloseButtonClicked(); }
    // Reports whether the switcher resolves right now. When it is false the three mode streams
    // come back empty and UpdateModeSelection has no effect.
    bool HasModeSwitcher() const override { return _modeSwitcher.Get() != nullptr; }
    platform::Observable<platform::Unit> OnBuildingModeButtonClicked() override;
    platform::Observable<platform::Unit> OnRelocationModeButtonClicked() override;
    platform::Observable<platform::Unit> OnRemovalModeButtonClicked() override;

    void UpdateModeSelection(BuildingMode mode) override;
    void ShowAlert(const std::string& message) override;
    void ShowGuide(const std::string& text) override;
    void HideGuide() override;
    void UpdateDetailView(const EquipmentData& equipment, int remainingCount, int currentMoney) override;
    void ClearDetailView() override;
    void UpdateCurrentMoney(int money) override;
    void SetDecideButtonVisible(bool visible) override;

    // Static and free of panel state, so other code can format amounts the same way. It takes 64
    // bits, which lets int amounts pass without loss.
    static std::string FormatNumber(std::int64_t value);

protected:
    bool CloseOnCancel() const override { return false; }

private:
    // Shared by the rotate, cancel and decide streams, so all three treat an absent button alike.
    static platform::Observable<platform::Unit> ClicksOf(const platform::WeakRef<CustomButtonView>& button);
    // Second half of UpdateDetailView; it expects the description text to have been written
    // already.
    void UpdateDetailExtras(const EquipmentData& equipment, bool hasAction);

    platform::WeakRef<CustomButtonView> _rotateButton;
    platform::WeakRef<CustomButtonView> _cancelButton;
    platform::WeakRef<CustomButtonView> _decideButton;
    platform::WeakRef<BuildingModeSwitcherView> _modeSwitcher;
    platform::WeakRef<platform::GameObject> _detailContainer;
    platform::WeakRef<platform::Text> _detailNameText;
    platform::WeakRef<platform::Text> _detailLabelText;
    platform::WeakRef<platform::Text> _detailCostText;
    platform::WeakRef<platform::Text> _detailRemainingCountText;
    // Also the source from which the effect text is copied when the equipment has no action.
    platform::WeakRef<platform::Text> _detailDescriptionText;
    platform::WeakRef<platform::Image> _detailThumbnailImage;
    // Shown only for equipment with an action, independently of the detail container.
    platform::WeakRef<platform::GameObject> _actionDurationContainer;
    platform::WeakRef<platform::Text> _detailActionDurationText;
    platform::WeakRef<platform::Text> _detailEffectText;
    platform::WeakRef<platform::Text> _detailInstallEffectText;
    platform::WeakRef<platform::Text> _currentMoneyText;
    platform::WeakRef<BuildingAlertView> _guideView;
    platform::WeakRef<BuildingAlertView> _alertView;
};

}  // namespace game
