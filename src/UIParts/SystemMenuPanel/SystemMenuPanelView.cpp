/*
 * Links the three menu entries into a wrap-around navigation ring and forwards their clicks to the
 * view's own subjects, so listeners never touch the buttons. The buttons must be set before
 * InitializeAsync, which links them, selects a default and then subscribes to clicks and
 * selections. Each selection is remembered in a weak reference that SelectDefaultButton reads
 * later.
 */
#include "UIParts/SystemMenuPanel/SystemMenuPanelView.h"

#include "Platform/Scene/GameObject.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

using platform::CancellationToken;
using platform::RefOf;
using platform::Task;
using platform::Unit;

void SystemMenuPanelView::SetButtons(CustomButtonView* save, CustomButtonView* settings, CustomButtonView* returnToTitle) {
    _saveButton = RefOf(save);
    _settingsButton = RefOf(settings);
    _returnToTitleButton = RefOf(returnToTitle);
}

Task<> SystemMenuPanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(parameter, ct);
    CustomButtonView* save = _saveButton.Get();
    CustomButtonView* settings = _settingsButton.Get();
    CustomButtonView* back = _returnToTitleButton.Get();
    // The ring is built only when all three entries exist; otherwise no links are set and nothing
    // is selected here, though the entries present still get their click bindings below.
    if (save && settings && back) {
        save->SetNavigationTarget(NavigationDirection::Up, back->GetCustomButton());
        save->SetNavigationTarget(NavigationDirection::Down, settings->GetCustomButton());
        settings->SetNavigationTarget(NavigationDirection::Up, save->GetCustomButton());
        settings->SetNavigationTarget(NavigationDirection::Down, back->GetCustomButton());
        back->SetNavigationTarget(NavigationDirection::Up, settings->GetCustomButton());
        back->SetNavigationTarget(NavigationDirection::Down, save->GetCustomButton());
        // The close button in the card's corner, right of the column.
        if (CustomButton* close = CloseButton()) {
            for (CustomButtonView* entry : {save, settings, back}) entry->SetNavigationTarget(NavigationDirection::Right, close);
            close->SetNavigationTarget(NavigationDirection::Left, save->GetCustomButton());
            close->SetNavigationTarget(NavigationDirection::Down, save->GetCustomButton());
        }
        // Runs before the selection subscriptions below, so on a first showing nothing is
        // remembered yet and Save is selected.
        SelectDefaultButton();
    }
    _disposables.Reopen();
    const std::pair<CustomButtonView*, platform::Subject<Unit>*> entries[] = {
        {save, &_onSaveButtonClicked}, {settings, &_onSettingsButtonClicked}, {back, &_onReturnToTitleButtonClicked}};
    for (const auto& [view, subject] : entries) {
        CustomButton* button = view ? view->GetCustomButton() : nullptr;
        if (!button) continue;
        button->OnClickAsObservable().Subscribe([subject = subject](const Unit&) { subject->OnNext(Unit{}); }).AddTo(_disposables);
        // The handler holds this reference rather than the raw pointer, so a destroyed button
        // reads as null later.
        auto ref = button->Ref<CustomButton>();
        button->OnSelectAsObservable().Subscribe([this, ref](const Unit&) { _lastSelectButton = ref; }).AddTo(_disposables);
    }
}

void SystemMenuPanelView::SelectDefaultButton() {
    // The remembered button counts only while it still belongs to one of the three entries;
    // otherwise Save is selected.
    if (CustomButton* last = _lastSelectButton.Get()) {
        for (CustomButtonView* view : {_saveButton.Get(), _settingsButton.Get(), _returnToTitleButton.Get()})
            if (view && view->GetCustomButton() == last) {
                view->Select();
                return;
            }
    }
    if (CustomButtonView* save = _saveButton.Get()) save->Select();
}

void SystemMenuPanelView::Dispose() {
    // Subscriptions go first, since their handlers hold raw pointers to the subjects disposed
    // next.
    _disposables.Dispose();
    _onSaveButtonClicked.Dispose();
    _onSettingsButtonClicked.Dispose();
    _onReturnToTitleButtonClicked.Dispose();
    BasePanelView::Dispose();
}

}  // namespace game
