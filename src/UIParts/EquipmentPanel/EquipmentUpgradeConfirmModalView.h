/*
 * Declares a modal that sets two states of a piece of equipment side by side and reports a press
 * of its upgrade button as a reactive event. The setters take finished display text, a cost and a
 * flag for whether it can be paid, not an equipment record, so formatting is up to the caller.
 * SetParts hands over the scene objects, which are then held by weak reference only: the scene
 * keeps ownership, and a part may be gone when it is read.
 */
#pragma once

#include <string>

#include "Platform/Reactive/Reactive.h"
#include "Platform/Render/IRenderer.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;

// The desk upgrade question: the desk now and the next one side by side, the cost below, and the
// upgrade button, which can be pressed only when the cost can be paid.
class EquipmentUpgradeConfirmModalView : public BasePanelView {
public:
    // Channels run from 0 to 1, so 0.349 is about 89 of 255 and the normal cost is blue, the
    // insufficient one light red.
    static constexpr platform::Color CostNormalColor{0.0f, 0.349f, 1.0f, 1.0f};
    static constexpr platform::Color CostInsufficientColor{1.0f, 0.3f, 0.3f, 1.0f};

    // Carries the parts of one column into SetParts; a part that is not filled in stays null.
    struct Side {
        platform::Image* thumbnail = nullptr;
        platform::Text* name = nullptr;
        platform::Text* actionTime = nullptr;
        platform::Text* actionEffect = nullptr;
    };
    void SetParts(const Side& current, const Side& upgrade, CustomButtonView* upgradeButton, platform::GameObject* alertIcon,
                  platform::Text* cost);

    platform::Observable<platform::Unit> OnUpgradeClicked() const { return _onUpgradeClicked.AsObservable(); }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    // An empty address hides the picture.
    void SetCurrentThumbnail(const std::string& sprite);
    void SetUpgradeThumbnail(const std::string& sprite);
    void SetCurrentEquipmentInfo(const std::string& name, const std::string& actionTime, const std::string& actionEffect);
    void SetUpgradeEquipmentInfo(const std::string& name, const std::string& actionTime, const std::string& actionEffect);
    void SelectDefaultButton();
    void SetUpgradeCost(int cost, bool canAfford);
    void Dispose() override;

    // Each of these gives null when its part was not set or has been destroyed, so check the
    // result.
    CustomButtonView* UpgradeButton() const { return _upgradeButton.Get(); }
    platform::Text* CostText() const { return _upgradeCostText.Get(); }
    platform::GameObject* AlertIcon() const { return _alertIcon.Get(); }
    platform::Text* CurrentName() const { return _currentEquipmentNameText.Get(); }
    platform::Text* UpgradeName() const { return _upgradeEquipmentNameText.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    void OnDestroy() override;

private:
    static void SetTextWithVisibility(platform::Text* text, const std::string& value);
    static void SetThumbnail(platform::Image* image, const std::string& sprite);

    platform::WeakRef<platform::Image> _currentThumbnailImage, _upgradeThumbnailImage;
    platform::WeakRef<platform::Text> _currentEquipmentNameText, _currentActionTimeText, _currentActionEffectText;
    platform::WeakRef<platform::Text> _upgradeEquipmentNameText, _upgradeActionTimeText, _upgradeActionEffectText;
    platform::WeakRef<CustomButtonView> _upgradeButton;
    platform::WeakRef<platform::GameObject> _alertIcon;
    platform::WeakRef<platform::Text> _upgradeCostText;
    // Private, so outsiders can subscribe through OnUpgradeClicked but cannot raise a click
    // themselves.
    platform::Subject<platform::Unit> _onUpgradeClicked;
    platform::CompositeDisposable _viewDisposables;
};

}  // namespace game
