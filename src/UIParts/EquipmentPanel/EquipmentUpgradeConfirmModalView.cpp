/*
 * Fills a two-sided comparison of the current and the upgraded equipment and reports when the
 * upgrade button is clicked. SetParts stores weak references, InitializeAsync connects the button,
 * and the setters then fill each side and the cost line. The decision to upgrade and the check of
 * the money are made by the caller, which passes in finished texts and a flag. Closing goes
 * through the base view, so a listener here hears only of an upgrade click.
 */
#include "UIParts/EquipmentPanel/EquipmentUpgradeConfirmModalView.h"
#include "Utilities/CommissionTexts.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {

}  // namespace

// Both sides have the same shape, so swapping the first two arguments would compile and show the
// desks the wrong way round.
void EquipmentUpgradeConfirmModalView::SetParts(const Side& current, const Side& upgrade, CustomButtonView* upgradeButton,
                                                platform::GameObject* alertIcon, platform::Text* cost) {
    _currentThumbnailImage = platform::RefOf(current.thumbnail);
    _currentEquipmentNameText = platform::RefOf(current.name);
    _currentActionTimeText = platform::RefOf(current.actionTime);
    _currentActionEffectText = platform::RefOf(current.actionEffect);
    _upgradeThumbnailImage = platform::RefOf(upgrade.thumbnail);
    _upgradeEquipmentNameText = platform::RefOf(upgrade.name);
    _upgradeActionTimeText = platform::RefOf(upgrade.actionTime);
    _upgradeActionEffectText = platform::RefOf(upgrade.actionEffect);
    _upgradeButton = platform::RefOf(upgradeButton);
    // The icon is optional; without one the reference stays empty and SetUpgradeCost passes over
    // it.
    _alertIcon = alertIcon ? alertIcon->Ref() : platform::WeakRef<platform::GameObject>();
    _upgradeCostText = platform::RefOf(cost);
}

platform::Task<> EquipmentUpgradeConfirmModalView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    co_await BasePanelView::InitializeAsync(parameter, ct);
    // Clearing first keeps a single subscription on the button however often the modal is
    // initialised.
    _viewDisposables.Clear();
    if (CustomButtonView* view = _upgradeButton.Get())
        if (CustomButton* button = view->GetCustomButton())
            button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onUpgradeClicked.OnNext({}); }).AddTo(_viewDisposables);
}

void EquipmentUpgradeConfirmModalView::SetThumbnail(platform::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSprite(sprite);
    // With no sprite the image is switched off, so no blank square stands in the pane; the next
    // real sprite switches it on again.
    image->SetEnabled(!sprite.empty());
}

void EquipmentUpgradeConfirmModalView::SetCurrentThumbnail(const std::string& sprite) { SetThumbnail(_currentThumbnailImage.Get(), sprite); }
void EquipmentUpgradeConfirmModalView::SetUpgradeThumbnail(const std::string& sprite) { SetThumbnail(_upgradeThumbnailImage.Get(), sprite); }

// An empty value hides the line and leaves its old text unseen. The lines have fixed places, so
// the others do not close the gap.
void EquipmentUpgradeConfirmModalView::SetTextWithVisibility(platform::Text* text, const std::string& value) {
    if (!text) return;
    text->GetGameObject().SetActive(!value.empty());
    if (!value.empty()) text->SetText(value);
}

void EquipmentUpgradeConfirmModalView::SetCurrentEquipmentInfo(const std::string& name, const std::string& actionTime,
                                                               const std::string& actionEffect) {
    // The name is written even when empty, while the action lines disappear when they have nothing
    // to show.
    if (platform::Text* text = _currentEquipmentNameText.Get()) text->SetText(name);
    SetTextWithVisibility(_currentActionTimeText.Get(), actionTime);
    SetTextWithVisibility(_currentActionEffectText.Get(), actionEffect);
}

void EquipmentUpgradeConfirmModalView::SetUpgradeEquipmentInfo(const std::string& name, const std::string& actionTime,
                                                               const std::string& actionEffect) {
    if (platform::Text* text = _upgradeEquipmentNameText.Get()) text->SetText(name);
    SetTextWithVisibility(_upgradeActionTimeText.Get(), actionTime);
    SetTextWithVisibility(_upgradeActionEffectText.Get(), actionEffect);
}

// Puts the focus on the upgrade button, so keys or a pad have a starting point; the close button
// is then one step to the left.
void EquipmentUpgradeConfirmModalView::SelectDefaultButton() {
    if (CustomButtonView* view = _upgradeButton.Get())
        if (CustomButton* button = view->GetCustomButton()) button->Select();
}

// The cost is not compared with anything here: canAfford alone drives the three signs. When it is
// false the number takes the insufficient colour, the icon appears and the button cannot be
// pressed; when true all three are reversed, so the modal can be updated in place.
void EquipmentUpgradeConfirmModalView::SetUpgradeCost(int cost, bool canAfford) {
    if (platform::Text* text = _upgradeCostText.Get()) {
        text->SetText(CommissionTexts::FormatN0(cost));
        text->SetColor(canAfford ? CostNormalColor : CostInsufficientColor);
    }
    if (platform::GameObject* icon = _alertIcon.Get()) icon->SetActive(!canAfford);
    if (CustomButtonView* view = _upgradeButton.Get()) view->SetInteractable(canAfford);
}

// Cuts the link from the button but leaves the subject open, so a later InitializeAsync can
// connect it again for the same listeners.
void EquipmentUpgradeConfirmModalView::Dispose() {
    BasePanelView::Dispose();
    _viewDisposables.Clear();
}

void EquipmentUpgradeConfirmModalView::OnDestroy() {
    BasePanelView::OnDestroy();
    // Repeats the clean-up for a modal destroyed without being disposed first; the subject
    // completes last, when no button can reach it.
    Dispose();
    _onUpgradeClicked.OnCompleted();
}

}  // namespace game
