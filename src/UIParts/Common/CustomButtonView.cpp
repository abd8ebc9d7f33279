/*
 * Draws a button's state as colours, sprite and scale. Awake subscribes to the button's streams,
 * and each reaction ends in ApplyLook, which also passes the state on to the additional elements.
 * Whether the button is selected is asked of the event system each time, while _isPointerInside is
 * tracked here to decide on the cursor sound. The subscriptions capture this view as a plain
 * pointer, so OnDestroy must dispose them.
 */
#include "UIParts/Common/CustomButtonView.h"

#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace game {

CustomButtonView::CustomButtonView(CustomButton* button, platform::Image* image, platform::Text* label) {
    SetCustomButton(button);
    SetButtonImage(image);
    SetButtonText(label);
}

CustomButtonView::~CustomButtonView() = default;

// Null clears the reference. Awake subscribes to the button held at that time, so a later change
// here moves no subscriptions.
void CustomButtonView::SetCustomButton(CustomButton* button) {
    _customButton = button ? button->Ref<CustomButton>() : platform::WeakRef<CustomButton>();
}
void CustomButtonView::SetButtonImage(platform::Image* image) {
    _buttonImage = image ? image->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
}
void CustomButtonView::SetButtonText(platform::Text* label) {
    _buttonText = label ? label->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}
void CustomButtonView::SetNotificationBadge(platform::GameObject* badge) {
    _notificationBadge = badge ? badge->Ref() : platform::WeakRef<platform::GameObject>();
}

std::string CustomButtonView::Text() const {
    const platform::Text* label = _buttonText.Get();
    return label ? label->GetText() : std::string();
}

void CustomButtonView::SetText(std::string text) {
    if (platform::Text* label = _buttonText.Get()) label->SetText(std::move(text));
}

// A missing button counts as not interactable, so the resting look is then the disabled one.
bool CustomButtonView::Interactable() const {
    const CustomButton* button = _customButton.Get();
    return button && button->IsInteractable();
}

bool CustomButtonView::IsSelected() const {
    const CustomButton* button = _customButton.Get();
    const platform::EventSystem* events = platform::EventSystem::Current();
    return button && events && events->CurrentSelectedGameObject() == &button->GetGameObject();
}

void CustomButtonView::Awake() {
    CustomButton* button = _customButton.Get();
    if (!button) {
        platform::Log::Error("CustomButton reference is not set in {}!", GetGameObject().Name());
        return;
    }
    // Taken before a press can change the scale, since RestoreScale returns to this value.
    _originalScale = GetGameObject().GetTransform().localScale;
    _isAwakeInitialized = true;

    // Wraps a reaction so that it is dropped if the button is not interactable when the event
    // arrives, which keeps the disabled look from being painted over.
    auto whenInteractable = [this](auto&& react) {
        return [this, react](const platform::Unit&) {
            if (Interactable()) react();
        };
    };
    button->OnPointerDownAsObservable()
        .Subscribe(whenInteractable([this] {
            ApplyLook(ButtonState::Pressed);
            if (_style.enablePressAnimation) GetGameObject().GetTransform().localScale = _style.pressedScale;
        }))
        .AddTo(_disposables);
    button->OnPointerUpAsObservable()
        .Subscribe(whenInteractable([this] {
            RestoreScale();
            ApplyLook(ButtonState::Hover);
        }))
        .AddTo(_disposables);
    button->OnPointerEnterAsObservable()
        .Subscribe(whenInteractable([this] {
            // Set before the selection test, so that a selection made while the pointer is inside
            // stays silent. A button already selected keeps its look and plays no sound.
            _isPointerInside = true;
            if (IsSelected()) return;
            ApplyLook(ButtonState::Hover);
            PlayCursorSound();
        }))
        .AddTo(_disposables);
    button->OnPointerExitAsObservable()
        .Subscribe(whenInteractable([this] {
            _isPointerInside = false;
            // Selection outlasts the pointer, so a selected button returns to its selected look
            // and not to the normal one.
            ApplyLook(IsSelected() ? ButtonState::Selected : ButtonState::Normal);
            RestoreScale();
        }))
        .AddTo(_disposables);
    button->OnSelectAsObservable()
        .Subscribe(whenInteractable([this] {
            ApplyLook(ButtonState::Selected);
            // A selection by navigation or code; a pointer press already sounded on hover.
            if (!_isPointerInside) PlayCursorSound();
        }))
        .AddTo(_disposables);
    button->OnDeselectAsObservable().Subscribe(whenInteractable([this] { ApplyLook(ButtonState::Normal); })).AddTo(_disposables);
    // Not wrapped in whenInteractable, because the disabled look has to be drawn exactly when that
    // test fails.
    button->OnInteractableChangedAsObservable()
        .Subscribe([this](bool interactable) {
            if (interactable) {
                // This also runs for transitions between enabled states. CustomButton publishes a
                // pointer event after its base call, so a pressed or hover look is drawn after
                // this one and stays.
                ApplyLook(IsSelected() ? ButtonState::Selected : ButtonState::Normal);
            } else {
                ApplyLook(ButtonState::Disabled);
                RestoreScale();
            }
        })
        .AddTo(_disposables);
    // Reached only when there is a button, and after the view's own subscriptions are in place.
    BindCustomEvent();
}

// Awake only subscribes, so the first look is drawn here from the button's current state.
void CustomButtonView::Start() { ApplyRestingLook(); }

// A view hidden in mid-press may get no release or exit, so scale, pointer flag and look are put
// back here and it reappears at rest.
void CustomButtonView::OnDisable() {
    RestoreScale();
    _isPointerInside = false;
    ApplyRestingLook();
}

void CustomButtonView::OnDestroy() { _disposables.Dispose(); }

void CustomButtonView::ApplyRestingLook() {
    if (!Interactable())
        ApplyLook(ButtonState::Disabled);
    else
        ApplyLook(IsSelected() ? ButtonState::Selected : ButtonState::Normal);
}

void CustomButtonView::RestoreScale() {
    // With the press animation off the scale is left alone, so a scale set elsewhere is kept.
    if (_style.enablePressAnimation) GetGameObject().GetTransform().localScale = _originalScale;
}

void CustomButtonView::SetInteractable(bool interactable) {
    // Before Awake no scale has been captured, yet disabling calls RestoreScale below. Taking the
    // current scale first makes that call leave the object's size as it is.
    if (!_isAwakeInitialized) _originalScale = GetGameObject().GetTransform().localScale;
    if (CustomButton* button = _customButton.Get()) button->SetInteractable(interactable);
    if (interactable) {
        ApplyLook(ButtonState::Normal);
    } else {
        ApplyLook(ButtonState::Disabled);
        RestoreScale();
    }
}

void CustomButtonView::SetNavigationTarget(NavigationDirection direction, platform::Selectable* target) {
    if (CustomButton* button = _customButton.Get()) button->SetNavigationTarget(direction, target);
}

// The event system is told even if the button is not interactable; only the selected look is held
// back. Drawing it here directly also covers a view whose Awake has not yet subscribed.
void CustomButtonView::Select() {
    CustomButton* button = _customButton.Get();
    if (!button) return;
    if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&button->GetGameObject());
    if (button->IsInteractable()) ApplyLook(ButtonState::Selected);
}

void CustomButtonView::SetNotificationBadgeActive(bool active) {
    if (platform::GameObject* badge = _notificationBadge.Get()) badge->SetActive(active);
}

void CustomButtonView::ApplyLook(ButtonState state) {
    _currentLook = state;
    const Style& s = _style;
    platform::Color color = s.normalColor, textColor = s.normalTextColor;
    // Starts from the normal values, which the other states replace. A pointer avoids copying the
    // name and stays valid because _style is a member.
    const std::string* sprite = &s.normalSprite;
    switch (state) {
        case ButtonState::Normal: break;
        case ButtonState::Selected: color = s.selectedColor; textColor = s.selectedTextColor; sprite = &s.selectedSprite; break;
        case ButtonState::Hover: color = s.hoverColor; textColor = s.hoverTextColor; sprite = &s.hoverSprite; break;
        case ButtonState::Pressed: color = s.pressedColor; textColor = s.pressedTextColor; sprite = &s.pressedSprite; break;
        case ButtonState::Disabled: color = s.disabledColor; textColor = s.disabledTextColor; sprite = &s.disabledSprite; break;
    }
    if (platform::Image* image = _buttonImage.Get()) {
        // An empty name leaves the sprite already shown, which may be that of the previous state.
        // In Color mode no sprite is set, so a hover changes just the tint.
        if (s.visualMode == ButtonVisualMode::Sprite && !sprite->empty()) image->SetSprite(*sprite);
        image->SetColor(color);
    }
    if (platform::Text* label = _buttonText.Get(); label && s.enableTextColorChange) label->SetColor(textColor);
    // Elements receive the state whether or not the main image and label exist.
    for (const auto& element : _additionalElements) element.Apply(state);
}

void CustomButtonView::PlayCursorSound() const { platform::AudioManager::Instance().PlaySe(CursorSound); }

}  // namespace game
