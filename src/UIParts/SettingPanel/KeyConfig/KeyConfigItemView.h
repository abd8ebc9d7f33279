#pragma once

#include <optional>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/SettingPanel/KeyConfig/KeyBindingInfo.h"

namespace game::platform {
class Image;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;

// One row of the key configuration: the action's label, its key, and a button that asks to
// rebind it; while rebinding it shows "..." on a warm background.
class KeyConfigItemView : public platform::Component {
public:
    static constexpr platform::Color NormalBackgroundColor{0.2f, 0.2f, 0.2f, 0.8f};
    static constexpr platform::Color SelectedBackgroundColor{0.3f, 0.5f, 0.7f, 0.9f};
    static constexpr platform::Color RebindingBackgroundColor{0.7f, 0.5f, 0.3f, 0.9f};
    // The name of a row written for one make of pad: "{0}" the action, "{1}" the pad.
    static constexpr const char* PadRowKey = "{0}（{1}）";

    // Template set-up.
    void SetParts(platform::Text* actionNameText, platform::Text* bindingText, platform::Image* bindingBackground,
                  CustomButtonView* rebindButton);

    // The row's name in the player's language: the action's label, and the pad's name on a row
    // written for one make of pad ("OK (Xbox)").
    static std::string RowName(const KeyBindingInfo& info);

    void SetBindingInfo(const KeyBindingInfo& info);
    const std::optional<KeyBindingInfo>& GetBindingInfo() const { return _bindingInfo; }
    void SetRebindingState(bool rebinding);
    void UpdateBindingText(const std::string& text);
    platform::Observable<KeyBindingInfo> OnItemClicked() const { return _onItemClicked.AsObservable(); }
    CustomButtonView* RebindButton() const { return _rebindButton.Get(); }
    platform::Text* BindingText() const { return _bindingText.Get(); }
    platform::Text* ActionNameText() const { return _actionNameText.Get(); }

protected:
    void OnDestroy() override;

private:
    void ShowDisplay();

    platform::WeakRef<platform::Text> _actionNameText;
    platform::WeakRef<platform::Text> _bindingText;
    platform::WeakRef<platform::Image> _bindingBackground;
    platform::WeakRef<CustomButtonView> _rebindButton;
    std::optional<KeyBindingInfo> _bindingInfo;
    platform::CompositeDisposable _disposables;
    bool _isRebinding = false;
    platform::Subject<KeyBindingInfo> _onItemClicked;
};

}  // namespace game
