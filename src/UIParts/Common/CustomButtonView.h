#pragma once

#include <string>
#include <vector>

#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/Common/ButtonEnums.h"
#include "UIParts/Common/ButtonVisualElement.h"
#include "UIParts/Common/CustomButton.h"
#include "Constants/CommonSounds.h"

namespace game::platform {
class GameObject;
class Image;
class Selectable;
class Text;
}

namespace game {

// The looks of a CustomButton: a colour or sprite per state for its image, a text colour per
// state, extra elements with their own state colours, a press scale, a notification badge, and
// the cursor sound when the button is hovered or reached by navigation.
class CustomButtonView : public platform::Component {
public:
    static constexpr const char* CursorSound = CommonSounds::Cursor;

    // The per-instance values a template sets before the view's object first becomes active.
    struct Style {
        ButtonVisualMode visualMode = ButtonVisualMode::Color;
        platform::Color normalColor{1, 1, 1, 1};
        platform::Color selectedColor{1, 1, 0.7f, 1};
        platform::Color hoverColor{0.9f, 0.9f, 0.9f, 1};
        platform::Color pressedColor{0.8f, 0.8f, 0.8f, 1};
        platform::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
        bool enableTextColorChange = false;
        platform::Color normalTextColor{1, 1, 1, 1};
        platform::Color selectedTextColor{1, 0.92156863f, 0.015686275f, 1};
        platform::Color hoverTextColor{1, 1, 1, 1};
        platform::Color pressedTextColor{0.5f, 0.5f, 0.5f, 1};
        platform::Color disabledTextColor{0.5f, 0.5f, 0.5f, 1};
        std::string normalSprite, selectedSprite, hoverSprite, pressedSprite, disabledSprite;
        bool enablePressAnimation = true;
        platform::Vector3 pressedScale{0.95f, 0.95f, 1.0f};
    };

    explicit CustomButtonView(CustomButton* button = nullptr, platform::Image* image = nullptr,
                              platform::Text* label = nullptr);
    ~CustomButtonView() override;

    // Template set-up.
    void SetCustomButton(CustomButton* button);
    void SetButtonImage(platform::Image* image);
    void SetButtonText(platform::Text* label);
    Style& GetStyle() { return _style; }
    void SetStyle(const Style& style) { _style = style; }
    void AddAdditionalElement(ButtonVisualElement element) { _additionalElements.push_back(std::move(element)); }
    void SetNotificationBadge(platform::GameObject* badge);

    CustomButton* GetCustomButton() const { return _customButton.Get(); }
    // The label's text; empty, and writes ignored, without a label.
    std::string Text() const;
    void SetText(std::string text);

    void SetInteractable(bool interactable);
    void SetNavigationTarget(NavigationDirection direction, platform::Selectable* target);
    // Makes the button the current selection and shows it selected when it is interactable.
    void Select();
    void SetNotificationBadgeActive(bool active);

    // The look applied last (what the button shows now).
    ButtonState CurrentLook() const { return _currentLook; }
    bool IsSelected() const;

protected:
    // Subclasses subscribe to further streams here; called once after the standard bindings.
    virtual void BindCustomEvent() {}

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ApplyLook(ButtonState state);
    platform::CompositeDisposable& Disposables() { return _disposables; }

private:
    bool Interactable() const;
    void ApplyRestingLook();
    void RestoreScale();
    void PlayCursorSound() const;

    platform::WeakRef<CustomButton> _customButton;
    platform::WeakRef<platform::Image> _buttonImage;
    platform::WeakRef<platform::Text> _buttonText;
    Style _style;
    std::vector<ButtonVisualElement> _additionalElements;
    platform::WeakRef<platform::GameObject> _notificationBadge;
    platform::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
    bool _isAwakeInitialized = false;
    bool _isPointerInside = false;
    ButtonState _currentLook = ButtonState::Normal;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
