#include "UIParts/EquipmentPanel/EquipmentPanelView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventData.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {

template <typename T>
platform::WeakRef<T> LinkTo(T* part) {
    return part ? part->template Ref<T>() : platform::WeakRef<T>();
}

platform::WeakRef<platform::GameObject> LinkTo(platform::GameObject* object) {
    return object ? object->Ref() : platform::WeakRef<platform::GameObject>();
}

void ShowButton(const platform::WeakRef<CustomButtonView>& button, bool show, bool interactable) {
    CustomButtonView* view = button.Get();
    if (!view) return;
    view->GetGameObject().SetActive(show);
    view->SetInteractable(interactable);
}

}  // namespace

void EquipmentPanelView::SetParts(const Parts& parts) {
    _equipmentNameText = LinkTo(parts.name);
    _installEffectContainer = LinkTo(parts.installEffectContainer);
    _installEffectText = LinkTo(parts.installEffect);
    _skillContainer = LinkTo(parts.skillContainer);
    _skillText = LinkTo(parts.skill);
    _actionEffectContainer = LinkTo(parts.actionEffectContainer);
    _actionEffectText = LinkTo(parts.actionEffect);
    _actionTimeContainer = LinkTo(parts.actionTimeContainer);
    _actionTimeText = LinkTo(parts.actionTime);
    _skillUsageContainer = LinkTo(parts.skillUsageContainer);
    _skillUsageCountText = LinkTo(parts.skillUsage);
    _actionUsageContainer = LinkTo(parts.actionUsageContainer);
    _actionUsageCountText = LinkTo(parts.actionUsage);
    _upgradeButton = LinkTo(parts.upgradeButton);
    _actionButton = LinkTo(parts.actionButton);
    _lockBackground = LinkTo(parts.lockBackground);
}

platform::Task<> EquipmentPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    co_await BasePanelView::InitializeAsync(parameter, ct);
    if (_viewDisposables) _viewDisposables->Dispose();
    _viewDisposables = std::make_unique<platform::CompositeDisposable>();
    if (CustomButtonView* upgrade = _upgradeButton.Get())
        if (CustomButton* button = upgrade->GetCustomButton())
            button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onUpgradeClicked.OnNext({}); }).AddTo(*_viewDisposables);
    if (CustomButtonView* action = _actionButton.Get())
        if (CustomButton* button = action->GetCustomButton())
            button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onActionClicked.OnNext({}); }).AddTo(*_viewDisposables);
}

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
    if (platform::Image* image = _lockBackground.Get()) image->SetColor(isLocked ? _lockedColor : _unlockedColor);
}

void EquipmentPanelView::ClearContent() {
    SetEquipmentName("");
    for (auto* container : {&_installEffectContainer, &_skillContainer, &_actionEffectContainer, &_actionTimeContainer,
                            &_skillUsageContainer, &_actionUsageContainer})
        if (platform::GameObject* box = container->Get()) box->SetActive(false);
    SetUpgradeInfo(false, false);
    SetActionButton(false, true);
    SetLockIndicator(false);
}

void EquipmentPanelView::OnPointerDown(platform::PointerEventData& e) { _pointerDownPosition = e.position; }

void EquipmentPanelView::OnPointerClick(platform::PointerEventData& e) {
    if ((e.position - _pointerDownPosition).Magnitude() > DragThreshold) return;
    _onPanelClicked.OnNext({});
}

void EquipmentPanelView::Dispose() {
    BasePanelView::Dispose();
    if (_viewDisposables) {
        _viewDisposables->Dispose();
        _viewDisposables.reset();
    }
}

void EquipmentPanelView::OnDestroy() {
    BasePanelView::OnDestroy();
    Dispose();
    _onUpgradeClicked.OnCompleted();
    _onActionClicked.OnCompleted();
    _onPanelClicked.OnCompleted();
}

}  // namespace game
