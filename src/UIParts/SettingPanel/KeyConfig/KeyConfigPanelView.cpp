#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelView.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigItemView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigModel.h"

namespace game {

using platform::GameObject;
using platform::RefOf;
using platform::Unit;

void KeyConfigPanelView::SetParts(platform::Text* currentDeviceText, GameObject* bindingListContainer,
                                  RowTemplate rowTemplate, GameObject* rebindDialog, platform::Text* rebindDialogText,
                                  CustomButtonView* resetAllButton) {
    _currentDeviceText = RefOf(currentDeviceText);
    _bindingListContainer = bindingListContainer ? bindingListContainer->Ref() : platform::WeakRef<GameObject>();
    _rowTemplate = std::move(rowTemplate);
    _rebindDialog = rebindDialog ? rebindDialog->Ref() : platform::WeakRef<GameObject>();
    _rebindDialogText = RefOf(rebindDialogText);
    _resetAllButton = RefOf(resetAllButton);
}

std::string KeyConfigPanelView::DeviceLabel(const std::string& group) {
    // The labels are the table's keys; a language without them shows the Japanese text.
    if (group == "Keyboard&Mouse") return LocalizationHelper::GetString("StringUITable", "キーボード / マウス");
    if (group == "Gamepad") return LocalizationHelper::GetString("StringUITable", "ゲームパッド");
    return group;
}

std::string KeyConfigPanelView::RebindPrompt(const std::string& displayName) {
    return "'" + displayName + "' に割り当てるキーを押してください\n\n(Escでキャンセル)";
}

void KeyConfigPanelView::Initialize(KeyConfigModel* model) {
    _model = model;
    _disposables.Clear();
    if (CustomButton* reset = _resetAllButton ? _resetAllButton.Get()->GetCustomButton() : nullptr)
        reset->OnClickAsObservable().Subscribe([this](const Unit&) { _onResetAllClicked.OnNext(Unit{}); }).AddTo(_disposables);
    if (model) {
        model->CurrentDeviceGroup()
            .AsObservable()
            .Subscribe([this](const std::string&) {
                ShowDeviceLabel();
                RebuildList();
            })
            .AddTo(_disposables);
        model->OnBindingsUpdated().Subscribe([this](const Unit&) { RebuildList(); }).AddTo(_disposables);
        model->RebindingAction()
            .AsObservable()
            .Subscribe([this](const std::optional<KeyBindingInfo>& info) { ShowRebindDialog(info); })
            .AddTo(_disposables);
    }
    ShowDeviceLabel();
    RebuildList();
}

void KeyConfigPanelView::ShowDeviceLabel() {
    if (platform::Text* text = _currentDeviceText.Get(); text && _model)
        text->SetText(DeviceLabel(_model->CurrentDeviceGroup().Value()));
}

void KeyConfigPanelView::RebuildList() {
    GameObject* container = _bindingListContainer.Get();
    if (!_model || !container) return;
    ++_rebuildCount;
    _rowDisposables.Clear();
    for (auto& row : _bindingItems)
        if (KeyConfigItemView* item = row.Get()) GameObject::DestroyImmediate(&item->GetGameObject());
    _bindingItems.clear();
    if (!_rowTemplate) return;
    for (const KeyBindingInfo& info : _model->GetCurrentBindings()) {
        KeyConfigItemView* row = _rowTemplate(*container);
        if (!row) continue;
        row->SetBindingInfo(info);
        row->OnItemClicked().Subscribe([this](const KeyBindingInfo& i) { _onRebindRequested.OnNext(i); }).AddTo(_rowDisposables);
        _bindingItems.push_back(RefOf(row));
    }
}

void KeyConfigPanelView::ShowRebindDialog(const std::optional<KeyBindingInfo>& rebinding) {
    GameObject* dialog = _rebindDialog.Get();
    if (rebinding) {
        if (dialog) dialog->SetActive(true);
        if (platform::Text* text = _rebindDialogText.Get()) text->SetText(RebindPrompt(rebinding->ActionDisplayName));
        for (auto& row : _bindingItems) {
            KeyConfigItemView* item = row.Get();
            if (item && item->GetBindingInfo() && item->GetBindingInfo()->SameBinding(*rebinding)) {
                item->SetRebindingState(true);
                break;
            }
        }
        return;
    }
    if (dialog) dialog->SetActive(false);
    for (auto& row : _bindingItems)
        if (KeyConfigItemView* item = row.Get()) item->SetRebindingState(false);
}

void KeyConfigPanelView::OnDestroy() {
    _disposables.Dispose();
    _rowDisposables.Dispose();
    _bindingItems.clear();
    _onResetAllClicked.Dispose();
    _onRebindRequested.Dispose();
    BasePanelView::OnDestroy();
}

}  // namespace game
