/*
 * Draws a button that can be toggled, by reducing its state to one look and applying that look's
 * sprite and colours. Events from the CustomButton set the hover and press flags, the toggled
 * value is watched on its own, and both paths end in UpdateVisual, which asks ChooseLook and
 * repaints background, text, icon and indicator. Awake makes the subscriptions, so a button set
 * after it is not listened to. The parts are held weakly, and a missing one is skipped.
 */
#include "UIParts/Common/ToggleButtonView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"

namespace game {

ToggleButtonView::ToggleButtonView(CustomButton* button) { SetCustomButton(button); }

ToggleButtonView::~ToggleButtonView() = default;

void ToggleButtonView::SetCustomButton(CustomButton* button) {
    _customButton = button ? button->Ref<CustomButton>() : platform::WeakRef<CustomButton>();
}
void ToggleButtonView::SetBackgroundImage(platform::Image* image) {
    _backgroundImage = image ? image->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
}
void ToggleButtonView::SetButtonText(platform::Text* text) {
    _buttonText = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}
void ToggleButtonView::SetIconImage(platform::Image* image) {
    _iconImage = image ? image->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
}
void ToggleButtonView::SetSelectionIndicator(platform::GameObject* indicator) {
    _selectionIndicator = indicator ? indicator->Ref() : platform::WeakRef<platform::GameObject>();
}

std::string ToggleButtonView::Text() const {
    const platform::Text* label = _buttonText.Get();
    return label ? label->GetText() : std::string();
}

void ToggleButtonView::SetText(std::string text) {
    if (platform::Text* label = _buttonText.Get()) label->SetText(std::move(text));
}

void ToggleButtonView::Awake() {
    // A button given beforehand wins; otherwise the one on the same object is used.
    if (!_customButton) SetCustomButton(GetGameObject().GetComponent<CustomButton>());
    // The scale RestoreScale returns to, so it must be read before a press can change it.
    _originalScale = GetGameObject().GetTransform().localScale;
    _isAwakeInitialized = true;
    _isToggled.Subscribe([this](bool) { UpdateVisual(); }).AddTo(_disposables);
    CustomButton* button = _customButton.Get();
    if (!button) return;

    // Wraps a reaction for the pointer and focus streams: the button is looked up afresh at each
    // event, nothing happens while it is missing or disabled, and the repaint comes after the
    // flags have changed.
    auto whenInteractable = [this](auto&& react) {
        return [this, react](const platform::Unit&) {
            const CustomButton* b = _customButton.Get();
            if (!b || !b->IsInteractable()) return;
            react();
            UpdateVisual();
        };
    };
    button->OnPointerDownAsObservable()
        .Subscribe(whenInteractable([this] {
            _isPressed = true;
            if (_style.enablePressAnimation) GetGameObject().GetTransform().localScale = _style.pressedScale;
        }))
        .AddTo(_disposables);
    button->OnPointerUpAsObservable()
        .Subscribe(whenInteractable([this] {
            _isPressed = false;
            RestoreScale();
        }))
        .AddTo(_disposables);
    // Pointer and focus share _isHovering, so the latest event of either one decides it.
    button->OnPointerEnterAsObservable().Subscribe(whenInteractable([this] { _isHovering = true; })).AddTo(_disposables);
    button->OnSelectAsObservable().Subscribe(whenInteractable([this] { _isHovering = true; })).AddTo(_disposables);
    button->OnPointerExitAsObservable()
        .Subscribe(whenInteractable([this] {
            // Leaving ends the press as well, so a pointer dragged off while held down does not
            // leave the button scaled.
            _isHovering = _isPressed = false;
            RestoreScale();
        }))
        .AddTo(_disposables);
    button->OnDeselectAsObservable().Subscribe(whenInteractable([this] { _isHovering = false; })).AddTo(_disposables);
    // Not wrapped in whenInteractable, which would swallow the very change to disabled that has to
    // be drawn here.
    button->OnInteractableChangedAsObservable()
        .Subscribe([this](bool interactable) {
            if (!interactable) {
                _isHovering = _isPressed = false;
                RestoreScale();
            }
            UpdateVisual();
        })
        .AddTo(_disposables);
}

// Draws the first look, once Awake has found the button.
void ToggleButtonView::Start() { UpdateVisual(); }

void ToggleButtonView::OnDisable() {
    // Forgets hover and press, so the button does not come back from being disabled still marked
    // as held or hovered.
    _isHovering = _isPressed = false;
    RestoreScale();
}

void ToggleButtonView::OnDestroy() { _disposables.Dispose(); }

void ToggleButtonView::RestoreScale() {
    // With the animation off the scale is never written, which leaves it free for others to set.
    if (_style.enablePressAnimation) GetGameObject().GetTransform().localScale = _originalScale;
}

void ToggleButtonView::SetInteractable(bool interactable) {
    if (!_isAwakeInitialized) _originalScale = GetGameObject().GetTransform().localScale;
    if (CustomButton* button = _customButton.Get()) button->SetInteractable(interactable);
}

// The order of the tests is the priority: a toggled button that is hovered and pressed gives
// Pressed, and on release becomes ToggledHover. A missing button counts as disabled.
ToggleButtonView::Look ToggleButtonView::ChooseLook() const {
    const CustomButton* button = _customButton.Get();
    const bool toggled = _isToggled.Value();
    if (!button || !button->IsInteractable()) return Look::Disabled;
    if (_isPressed) return Look::Pressed;
    if (toggled && _isHovering) return Look::ToggledHover;
    if (toggled) return Look::Toggled;
    if (_isHovering) return Look::Hover;
    return Look::Normal;
}

void ToggleButtonView::UpdateVisual() {
    // Without a button nothing is painted, so the parts keep the look they were set up with.
    if (!_customButton) return;
    const Look look = ChooseLook();
    _currentLook = look;
    const Style& s = _style;
    // Starts from the normal look, which is why the Normal case below has nothing to do. The
    // pointer avoids copying a name and always refers to a member of _style.
    const std::string* sprite = &s.normalBackgroundSprite;
    platform::Color background = s.normalBackgroundColor, text = s.normalTextColor, icon = s.normalIconColor;
    bool indicator = false;
    switch (look) {
        // The indicator stays off here even when the button is toggled.
        case Look::Disabled:
            sprite = &s.disabledBackgroundSprite;
            background = s.disabledBackgroundColor, text = s.disabledTextColor, icon = s.disabledIconColor;
            break;
        case Look::Pressed:
            sprite = &s.pressedBackgroundSprite;
            background = s.pressedBackgroundColor, text = s.pressedTextColor, icon = s.pressedIconColor;
            // Pressed has one look for both toggle states, so the indicator alone still tells them
            // apart.
            indicator = _isToggled.Value();
            break;
        case Look::ToggledHover:
            // Without a sprite of its own, this look borrows the toggled one and differs by its
            // colours; Hover falls back to the normal sprite in the same way.
            sprite = s.toggledHoverBackgroundSprite.empty() ? &s.toggledBackgroundSprite : &s.toggledHoverBackgroundSprite;
            background = s.toggledHoverBackgroundColor, text = s.toggledHoverTextColor, icon = s.toggledHoverIconColor;
            indicator = true;
            break;
        case Look::Toggled:
            sprite = &s.toggledBackgroundSprite;
            background = s.toggledBackgroundColor, text = s.toggledTextColor, icon = s.toggledIconColor;
            indicator = true;
            break;
        case Look::Hover:
            sprite = s.hoverBackgroundSprite.empty() ? &s.normalBackgroundSprite : &s.hoverBackgroundSprite;
            background = s.hoverBackgroundColor, text = s.hoverTextColor, icon = s.hoverIconColor;
            break;
        case Look::Normal: break;
    }
    if (platform::Image* image = _backgroundImage.Get()) {
        // An empty name leaves the image's present sprite in place; the colour is applied either
        // way.
        if (!sprite->empty()) image->SetSprite(*sprite);
        image->SetColor(background);
    }
    if (platform::Text* label = _buttonText.Get()) label->SetColor(text);
    if (platform::Image* image = _iconImage.Get()) image->SetColor(icon);
    if (platform::GameObject* object = _selectionIndicator.Get()) object->SetActive(indicator);
}

}  // namespace game
