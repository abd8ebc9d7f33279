#pragma once

#include <functional>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyBindingInfo.h"

namespace game::platform {
class GameObject;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;
class KeyConfigItemView;
class KeyConfigModel;

// The key configuration page: the device the list is for, one row per binding, a dialog while
// a key is awaited and a button that resets every binding.
class KeyConfigPanelView : public BasePanelView {
public:
    using RowTemplate = std::function<KeyConfigItemView*(platform::GameObject& container)>;

    // Template set-up.
    void SetParts(platform::Text* currentDeviceText, platform::GameObject* bindingListContainer, RowTemplate rowTemplate,
                  platform::GameObject* rebindDialog, platform::Text* rebindDialogText, CustomButtonView* resetAllButton);

    // The rows are laid out this many to a line; pad moves follow the lines.
    void SetColumns(int columns) { _columns = columns < 1 ? 1 : columns; }
    void Initialize(KeyConfigModel* model);
    // Selects the first row once shown: the panel manager keeps the focus from before until then.
    platform::Task<> ShowAsync(platform::CancellationToken ct) override;
    platform::Observable<platform::Unit> OnResetAllClicked() const { return _onResetAllClicked.AsObservable(); }
    platform::Observable<KeyBindingInfo> OnRebindRequested() const { return _onRebindRequested.AsObservable(); }
    // A hook for a host that wants to tell the player about a swapped key.
    void ShowDuplicateWarning(const KeyBindingInfo&, const KeyBindingInfo&) {}

    static std::string DeviceLabel(const std::string& group);
    // The prompt's table key: the Japanese text, with the action's label for "{0}".
    static constexpr std::string_view PromptKey = "'{0}' に割り当てるキーを押してください\n\n(Escでキャンセル)";
    static std::string RebindPrompt(const KeyBindingInfo& info);

    const std::vector<platform::WeakRef<KeyConfigItemView>>& Rows() const { return _bindingItems; }
    platform::Text* CurrentDeviceText() const { return _currentDeviceText.Get(); }
    platform::GameObject* RebindDialog() const { return _rebindDialog.Get(); }
    platform::Text* RebindDialogText() const { return _rebindDialogText.Get(); }
    CustomButtonView* ResetAllButton() const { return _resetAllButton.Get(); }
    // Rows are rebuilt when the list changes: a count the tests read.
    int RebuildCount() const { return _rebuildCount; }

protected:
    void OnDestroy() override;

private:
    void RebuildList();
    void SelectRow(const std::optional<KeyBindingInfo>& preferred);
    void LinkRows();
    void ShowDeviceLabel();
    void ShowRebindDialog(const std::optional<KeyBindingInfo>& rebinding);

    platform::WeakRef<platform::Text> _currentDeviceText;
    platform::WeakRef<platform::GameObject> _bindingListContainer;
    RowTemplate _rowTemplate;
    platform::WeakRef<platform::GameObject> _rebindDialog;
    platform::WeakRef<platform::Text> _rebindDialogText;
    platform::WeakRef<CustomButtonView> _resetAllButton;
    KeyConfigModel* _model = nullptr;
    std::vector<platform::WeakRef<KeyConfigItemView>> _bindingItems;
    platform::CompositeDisposable _disposables;
    platform::CompositeDisposable _rowDisposables;
    platform::Subject<platform::Unit> _onResetAllClicked;
    platform::Subject<KeyBindingInfo> _onRebindRequested;
    int _rebuildCount = 0;
    int _columns = 1;
};

}  // namespace game
