/*
 * Fills a panel with ready-made texts and reports clicks, without knowing the data behind either.
 * SetParts stores weak references to the widgets, InitializeAsync connects the buttons, and the
 * setters then show, hide or recolour parts. Button clicks and clicks on the panel's body leave
 * through subjects, so listeners need not know the widgets. A part that is absent or gone is
 * skipped by the setter that uses it. Dispose cuts the button connections, while OnDestroy also
 * completes the subjects.
 */
#include "UIParts/EquipmentPanel/EquipmentPanelView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventData.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {

// The interactable state is set even on a hidden button, so it already holds when the button is
// shown again.
void ShowButton(const platform::WeakRef<CustomButtonView>& button, bool show, bool interactable) {
    CustomButtonView* view = button.Get();
    if (!view) return;
    view->GetGameObject().SetActive(show);
    view->SetInteractable(interactable);
}

}  // namespace

// Must come before InitializeAsync, which subscribes only to the buttons it finds here.
void EquipmentPanelView::SetParts(const Parts& parts) {
    _equipmentNameText = platform::RefOf(parts.name);
    _installEffectContainer = platform::RefOf(parts.installEffectContainer);
    _installEffectText = platform::RefOf(parts.installEffect);
    _skillContainer = platform::RefOf(parts.skillContainer);
    _skillText = platform::RefOf(parts.skill);
    _actionEffectContainer = platform::RefOf(parts.actionEffectContainer);
    _actionEffectText = platform::RefOf(parts.actionEffect);
    _actionTimeContainer = platform::RefOf(parts.actionTimeContainer);
    _actionTimeText = platform::RefOf(parts.actionTime);
    _skillUsageContainer = platform::RefOf(parts.skillUsageContainer);
    _skillUsageCountText = platform::RefOf(parts.skillUsage);
    _actionUsageContainer = platform::RefOf(parts.actionUsageContainer);
    _actionUsageCountText = platform::RefOf(parts.actionUsage);
    _upgradeButton = platform::RefOf(parts.upgradeButton);
    _actionButton = platform::RefOf(parts.actionButton);
    _lockBackground = platform::RefOf(parts.lockBackground);
}

platform::Task<> EquipmentPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    co_await BasePanelView::InitializeAsync(parameter, ct);
    // Earlier subscriptions are dropped first; otherwise a second initialisation would report one
    // click twice.
    _viewDisposables.Clear();
    if (CustomButtonView* upgrade = _upgradeButton.Get())
        if (CustomButton* button = upgrade->GetCustomButton())
            button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onUpgradeClicked.OnNext({}); }).AddTo(_viewDisposables);
    if (CustomButtonView* action = _actionButton.Get())
        if (CustomButton* button = action->GetCustomButton())
            button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onActionClicked.OnNext({}); }).AddTo(_viewDisposables);
}

// An empty value hides the whole row, caption included, and leaves the old text in the hidden
// widget. A value such as "3" shows the row and replaces the text.
void EquipmentPanelView::SetWithContainer(const platform::WeakRef<platform::GameObject>& container,
                                          const platform::WeakRef<platform::Text>& text, const std::string& value) {
    if (platform::GameObject* box = container.Get()) box->SetActive(!value.empty());
    if (value.empty()) return;
    if (platform::Text* t = text.Get()) t->SetText(value);
}

void EquipmentPanelView::SetEquipmentName(const std::string& name) {
    if (platform::Text* text = _equipmentNameText.Get()) text->SetText(name);
}
void EquipmentPanelView::SetInstallEffectText(const std::string& text) { SetWithContainer(_installEffectContainer, _installEffectText, text); }
void EquipmentPanelView::SetSkillText(const std::string& text) { SetWithContainer(_skillContainer, _skillText, text); }
void EquipmentPanelView::SetActionEffectText(const std::string& text) { SetWithContainer(_actionEffectContainer, _actionEffectText, text); }
void EquipmentPanelView::SetActionTimeText(const std::string& text) { SetWithContainer(_actionTimeContainer, _actionTimeText, text); }
void EquipmentPanelView::SetSkillUsageText(const std::string& count) { SetWithContainer(_skillUsageContainer, _skillUsageCountText, count); }
void EquipmentPanelView::SetActionUsageText(const std::string& count) { SetWithContainer(_actionUsageContainer, _actionUsageCountText, count); }

void EquipmentPanelView::SetUpgradeInfo(bool show, bool interactable) { ShowButton(_upgradeButton, show, interactable); }
void EquipmentPanelView::SetActionButton(bool show, bool interactable) { ShowButton(_actionButton, show, interactable); }

void EquipmentPanelView::SetLockIndicator(bool isLocked) {
    // Only the colour changes; the image stays visible in both states as the panel's frame.
    if (platform::Image* image = _lockBackground.Get()) image->SetColor(isLocked ? _lockedColor : _unlockedColor);
}

void EquipmentPanelView::ClearContent() {
    // The name has no container to hide, so it is blanked instead.
    SetEquipmentName("");
    for (auto* container : {&_installEffectContainer, &_skillContainer, &_actionEffectContainer, &_actionTimeContainer,
                            &_skillUsageContainer, &_actionUsageContainer})
        if (platform::GameObject* box = container->Get()) box->SetActive(false);
    // Both buttons are hidden, but the action button stays interactable while the upgrade button
    // does not.
    SetUpgradeInfo(false, false);
    SetActionButton(false, true);
    SetLockIndicator(false);
}

// Remembered so that the click that follows can be measured against the place of the press.
void EquipmentPanelView::OnPointerDown(platform::PointerEventData& e) { _pointerDownPosition = e.position; }

void EquipmentPanelView::OnPointerClick(platform::PointerEventData& e) {
    // Exactly 10 still counts as a click: a move of (6, 8) has length 10 and is reported, while
    // (8, 8) is about 11.3 and is taken as a drag.
    if ((e.position - _pointerDownPosition).Magnitude() > DragThreshold) return;
    _onPanelClicked.OnNext({});
}

// The subjects stay open here, so the view can be initialised again and its listeners keep
// receiving clicks.
void EquipmentPanelView::Dispose() {
    BasePanelView::Dispose();
    _viewDisposables.Clear();
}

void EquipmentPanelView::OnDestroy() {
    BasePanelView::OnDestroy();
    Dispose();
    // Completed after the button subscriptions are gone, so no click is forwarded to a finished
    // subject. Completion tells listeners that nothing more will come.
    _onUpgradeClicked.OnCompleted();
    _onActionClicked.OnCompleted();
    _onPanelClicked.OnCompleted();
}

}  // namespace game
