/*
 * Shows a KeyConfigModel's bindings as a list of rows and passes the player's clicks on as events,
 * changing no binding itself. Data comes in through subscriptions made in Initialize: a new device
 * group or changed bindings throw the rows away and build them again, and the action being rebound
 * opens or closes the dialog. Clicks go out through two subjects for a host to act on. SetParts
 * has to come before Initialize, which reads the parts it stored. The model is kept as a plain
 * pointer, so it must outlive its use here.
 */
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelView.h"

#include <algorithm>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigItemView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigModel.h"

namespace game {

using platform::GameObject;
using platform::RefOf;
using platform::Unit;

// Parts are held as weak references and looked up again at each use, so a null or destroyed part
// is skipped instead of dereferenced.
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
    // A group with no label here is shown by its own name.
    return group;
}

std::string KeyConfigPanelView::RebindPrompt(const KeyBindingInfo& info) {
    const std::string name = KeyConfigItemView::RowName(info);
    return LocalizationHelper::GetString("StringUITable", PromptKey, {{"{0}", name}});
}

void KeyConfigPanelView::Initialize(KeyConfigModel* model) {
    _model = model;
    // Clearing first lets Initialize run again without two subscriptions answering one click.
    // Clear, unlike Dispose, leaves the collection open to new ones.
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
    // With a null model both calls return early, so a label and rows already on the page stay.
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
    // The row that had the selection gets it back in the new list, so a pad keeps its place.
    std::optional<KeyBindingInfo> selected;
    // Read before the rows go, since the binding is taken from the selected object's own row
    // component. Any other selection leaves `selected` empty, and SelectRow then falls back to the
    // first row.
    platform::EventSystem* events = platform::EventSystem::Current();
    if (GameObject* current = events ? events->CurrentSelectedGameObject() : nullptr)
        if (auto* row = current->GetComponent<KeyConfigItemView>()) selected = row->GetBindingInfo();
    // Row subscriptions have their own collection so that a rebuild drops them without touching
    // those on the model.
    _rowDisposables.Clear();
    for (auto& row : _bindingItems)
        if (KeyConfigItemView* item = row.Get()) GameObject::DestroyImmediate(&item->GetGameObject());
    _bindingItems.clear();
    if (!_rowTemplate) return;
    for (const KeyBindingInfo& info : _model->GetCurrentBindings()) {
        KeyConfigItemView* row = _rowTemplate(*container);
        // A binding the template returns no row for is left out, so positions in _bindingItems can
        // differ from those in the model's list.
        if (!row) continue;
        row->SetBindingInfo(info);
        row->OnItemClicked().Subscribe([this](const KeyBindingInfo& i) { _onRebindRequested.OnNext(i); }).AddTo(_rowDisposables);
        _bindingItems.push_back(RefOf(row));
    }
    // Neighbours are found by position, so the whole list must exist before it is linked.
    LinkRows();
    SelectRow(selected);
}

// Treats the buttons as a grid of _columns to a line and finds each one's neighbours by index.
// With 7 buttons in 3 columns the lines are 0-2, 3-5 and 6: button 4 gets 3 on its left, 5 on its
// right and 1 above, while index 7 below it is out of range, so down leads to the reset button.
void KeyConfigPanelView::LinkRows() {
    std::vector<CustomButtonView*> buttons;
    for (auto& ref : _bindingItems)
        if (KeyConfigItemView* row = ref.Get(); row && row->RebindButton()) buttons.push_back(row->RebindButton());
    const int n = static_cast<int>(buttons.size());
    CustomButtonView* reset = _resetAllButton.Get();
    auto at = [&](int i) -> platform::Selectable* { return i >= 0 && i < n ? buttons[i]->GetCustomButton() : nullptr; };
    for (int i = 0; i < n; ++i) {
        CustomButtonView* b = buttons[i];
        if (CustomButton* button = b->GetCustomButton()) button->SetNavigationMode(platform::Navigation::Mode::Explicit);
        const bool firstInLine = i % _columns == 0;
        // The second test ends a last line that is not full. Without line ends, right from button
        // 2 would run on to button 3 in the next line.
        const bool lastInLine = i % _columns == _columns - 1 || i == n - 1;
        b->SetNavigationTarget(NavigationDirection::Left, firstInLine ? nullptr : at(i - 1));
        b->SetNavigationTarget(NavigationDirection::Right, lastInLine ? nullptr : at(i + 1));
        // Up from the first line is the close button in the card's corner.
        b->SetNavigationTarget(NavigationDirection::Up, i < _columns ? CloseButton() : at(i - _columns));
        platform::Selectable* below = at(i + _columns);
        if (!below && reset) below = reset->GetCustomButton();
        b->SetNavigationTarget(NavigationDirection::Down, below);
    }
    if (reset && n > 0) {
        if (CustomButton* button = reset->GetCustomButton()) button->SetNavigationMode(platform::Navigation::Mode::Explicit);
        // Integer division gives the first button of the last line: 7 buttons in 3 columns give 6
        // / 3 * 3 = 6, and 6 buttons give 5 / 3 * 3 = 3.
        reset->SetNavigationTarget(NavigationDirection::Up, at((n - 1) / _columns * _columns));
    }
    if (CustomButton* close = CloseButton(); close && n > 0) {
        close->SetNavigationTarget(NavigationDirection::Down, at(0));
        // The end of the first line, which may be short: 2 buttons in 3 columns give index 1.
        close->SetNavigationTarget(NavigationDirection::Left, at(std::min(n, _columns) - 1));
    }
}

// The first row is the fallback when nothing is preferred or no row matches; an empty list selects
// nothing.
void KeyConfigPanelView::SelectRow(const std::optional<KeyBindingInfo>& preferred) {
    KeyConfigItemView* target = _bindingItems.empty() ? nullptr : _bindingItems.front().Get();
    for (auto& ref : _bindingItems)
        if (KeyConfigItemView* row = ref.Get(); row && preferred && row->GetBindingInfo()->SameBinding(*preferred)) target = row;
    if (target && target->RebindButton()) target->RebindButton()->Select();
}

platform::Task<> KeyConfigPanelView::ShowAsync(platform::CancellationToken ct) {
    // The view may be destroyed while the base class is still showing it, so the reference is
    // taken before the wait and tested before members are touched.
    auto self = Ref<KeyConfigPanelView>();
    co_await BasePanelView::ShowAsync(ct);
    if (self) SelectRow(std::nullopt);
}

void KeyConfigPanelView::ShowRebindDialog(const std::optional<KeyBindingInfo>& rebinding) {
    GameObject* dialog = _rebindDialog.Get();
    if (rebinding) {
        if (dialog) dialog->SetActive(true);
        if (platform::Text* text = _rebindDialogText.Get()) text->SetText(RebindPrompt(*rebinding));
        for (auto& row : _bindingItems) {
            KeyConfigItemView* item = row.Get();
            if (item && item->GetBindingInfo() && item->GetBindingInfo()->SameBinding(*rebinding)) {
                item->SetRebindingState(true);
                break;
            }
        }
        return;
    }
    // No binding is given here to find a row by, so the mark is cleared on every row.
    if (dialog) dialog->SetActive(false);
    for (auto& row : _bindingItems)
        if (KeyConfigItemView* item = row.Get()) item->SetRebindingState(false);
}

void KeyConfigPanelView::OnDestroy() {
    // The subscriptions capture a plain `this`, so they end before the subjects they feed are
    // disposed.
    _disposables.Dispose();
    _rowDisposables.Dispose();
    _bindingItems.clear();
    _onResetAllClicked.Dispose();
    _onRebindRequested.Dispose();
    BasePanelView::OnDestroy();
}

}  // namespace game
