#pragma once

#include <string>

#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}

namespace game {

class CustomButton;

// The look of a two-state button (a tab, a mode switch) on a CustomButton. A click does not flip
// it: the owner hears the button's click stream and sets the state of all its toggles itself.
// Keyboard or pad selection shows the hover look, like the pointer over it. No sound of its own.
class ToggleButtonView : public platform::Component {
public:
    // The per-instance values a template sets before the view's object first becomes active.
    struct Style {
        std::string normalBackgroundSprite;
        platform::Color normalBackgroundColor{1, 1, 1, 1};
        platform::Color normalTextColor{1, 1, 1, 1};
        platform::Color normalIconColor{1, 1, 1, 1};
        std::string hoverBackgroundSprite;
        platform::Color hoverBackgroundColor{0.9f, 0.9f, 0.9f, 1};
        platform::Color hoverTextColor{0.9f, 0.9f, 0.9f, 1};
        platform::Color hoverIconColor{0.9f, 0.9f, 0.9f, 1};
        std::string pressedBackgroundSprite;
        platform::Color pressedBackgroundColor{0.8f, 0.8f, 0.8f, 1};
        platform::Color pressedTextColor{0.8f, 0.8f, 0.8f, 1};
        platform::Color pressedIconColor{0.8f, 0.8f, 0.8f, 1};
        std::string toggledBackgroundSprite;
        platform::Color toggledBackgroundColor{1, 0.9f, 0.5f, 1};
        platform::Color toggledTextColor{1, 0.92156863f, 0.015686275f, 1};
        platform::Color toggledIconColor{1, 0.92156863f, 0.015686275f, 1};
        std::string toggledHoverBackgroundSprite;
        platform::Color toggledHoverBackgroundColor{1, 0.95f, 0.6f, 1};
        platform::Color toggledHoverTextColor{1, 1, 0.5f, 1};
        platform::Color toggledHoverIconColor{1, 1, 0.5f, 1};
        std::string disabledBackgroundSprite;
        platform::Color disabledBackgroundColor{0.5f, 0.5f, 0.5f, 1};
        platform::Color disabledTextColor{0.5f, 0.5f, 0.5f, 1};
        platform::Color disabledIconColor{0.5f, 0.5f, 0.5f, 1};
        bool enablePressAnimation = true;
        platform::Vector3 pressedScale{0.95f, 0.95f, 1.0f};
    };

    // The rows of the look table, first match wins.
    enum class Look { Disabled, Pressed, ToggledHover, Toggled, Hover, Normal };

    explicit ToggleButtonView(CustomButton* button = nullptr);
    ~ToggleButtonView() override;

    // Template set-up.
    void SetCustomButton(CustomButton* button);
    void SetBackgroundImage(platform::Image* image);
    void SetButtonText(platform::Text* text);
    void SetIconImage(platform::Image* image);
    void SetSelectionIndicator(platform::GameObject* indicator);
    Style& GetStyle() { return _style; }
    void SetStyle(const Style& style) { _style = style; }

    // The button owners subscribe to (its click stream above all).
    CustomButton* GetCustomButton() const { return _customButton.Get(); }
    platform::ReadOnlyReactiveProperty<bool> IsToggled() const { return _isToggled.AsReadOnly(); }
    platform::ReadOnlyReactiveProperty<bool> IsSelected() const { return IsToggled(); }
    // The label's text; empty, and writes ignored, without a label.
    std::string Text() const;
    void SetText(std::string text);

    void SetToggled(bool toggled) { _isToggled.SetValue(toggled); }
    void SetSelected(bool selected) { SetToggled(selected); }
    void Toggle() { SetToggled(!_isToggled.Value()); }
    void ToggleSelection() { Toggle(); }
    void SetInteractable(bool interactable);

    // What the view shows now (the row of the look table last drawn).
    Look CurrentLook() const { return _currentLook; }
    void UpdateVisual();

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Look ChooseLook() const;
    void RestoreScale();

    platform::WeakRef<CustomButton> _customButton;
    platform::WeakRef<platform::Image> _backgroundImage;
    platform::WeakRef<platform::Text> _buttonText;
    platform::WeakRef<platform::Image> _iconImage;
    platform::WeakRef<platform::GameObject> _selectionIndicator;
    Style _style;
    platform::ReactiveProperty<bool> _isToggled{false};
    platform::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
    bool _isAwakeInitialized = false;
    bool _isHovering = false;
    bool _isPressed = false;
    Look _currentLook = Look::Normal;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
