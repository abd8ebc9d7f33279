/*
 * Draws one row of the drop-down list and turns pointer events into streams that carry the row's
 * index. Handlers and setters change the flags _isInteractable, _isPressed, _isHovering and
 * _isSelected, then call UpdateVisual, which derives one state from them and paints it. The row
 * does not choose anything itself: its owner listens to the streams and sets the selected and
 * hover flags back, calling UpdateVisual afterwards.
 */
#include "UIParts/Common/CustomDropdownItem.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace game {

using platform::RefOf;

CustomDropdownItem::~CustomDropdownItem() {
    _onClicked.Dispose();
    _onHovered.Dispose();
}

void CustomDropdownItem::SetBackgroundImage(platform::Image* image) { _backgroundImage = RefOf(image); }
void CustomDropdownItem::SetNormalRadioImage(platform::Image* image) { _normalRadioImage = RefOf(image); }
void CustomDropdownItem::SetSelectedRadioImage(platform::Image* image) { _selectedRadioImage = RefOf(image); }
void CustomDropdownItem::SetLabelText(platform::Text* label) { _labelText = RefOf(label); }

// Kept as the base for the press animation, so a scale given to the row after this point is lost
// at the next press or release.
void CustomDropdownItem::Awake() { _originalScale = GetGameObject().GetTransform().localScale; }

void CustomDropdownItem::OnDestroy() {
    _onClicked.Dispose();
    _onHovered.Dispose();
}

void CustomDropdownItem::Setup(int index, const std::string& text, bool isSelected) {
    _index = index;
    _isSelected = isSelected;
    SetText(text);
    UpdateVisual();
}

void CustomDropdownItem::SetText(const std::string& text) {
    if (platform::Text* label = _labelText.Get()) label->SetText(text);
}

std::string CustomDropdownItem::Text() const {
    const platform::Text* label = _labelText.Get();
    return label ? label->GetText() : std::string();
}

void CustomDropdownItem::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    // Clears both flags so that a row enabled again does not come back looking hovered or pressed.
    if (!interactable) _isHovering = _isPressed = false;
    UpdateVisual();
}

DropdownItemState CustomDropdownItem::CurrentState() const {
    // The order is the priority: disabled beats pressed, and pressed beats hover.
    if (!_isInteractable) return DropdownItemState::Disabled;
    if (_isPressed) return DropdownItemState::Pressed;
    if (_isHovering) return DropdownItemState::Hover;
    // Rows never show Selected: the radio mark tells the chosen one.
    return DropdownItemState::Normal;
}

void CustomDropdownItem::UpdateVisual() {
    // The two marks swap by activation, so exactly one shows when both are set.
    if (platform::Image* mark = _normalRadioImage.Get()) mark->GetGameObject().SetActive(!_isSelected);
    if (platform::Image* mark = _selectedRadioImage.Get()) mark->GetGameObject().SetActive(_isSelected);
    ApplyState(CurrentState());
}

void CustomDropdownItem::ApplyState(DropdownItemState state) {
    const DropdownItemVisualSettings& s = _visualSettings;
    if (platform::Image* background = _backgroundImage.Get()) {
        background->SetColor(s.BackgroundColor(state));
        // The colour tints the background in either mode. A state with no sprite name keeps
        // whichever sprite was shown before.
        if (s.VisualMode == ButtonVisualMode::Sprite && !s.BackgroundSprite(state).empty())
            background->SetSprite(s.BackgroundSprite(state));
    }
    if (platform::Text* label = _labelText.Get(); label && s.EnableLabelColorChange) label->SetColor(s.LabelColor(state));
    if (s.EnableRadioColorChange) {
        if (platform::Image* mark = _normalRadioImage.Get()) mark->SetColor(s.RadioColor(state));
        if (platform::Image* mark = _selectedRadioImage.Get()) mark->SetColor(s.RadioColor(state));
    }
}

void CustomDropdownItem::OnPointerClick(platform::PointerEventData&) {
    if (_isInteractable) _onClicked.OnNext(_index);
}

void CustomDropdownItem::OnPointerEnter(platform::PointerEventData&) {
    if (!_isInteractable) return;
    // Set before the stream fires, so the owner finds this row already lit and only has to unlight
    // the others.
    _isHovering = true;
    UpdateVisual();
    _onHovered.OnNext(_index);
}

void CustomDropdownItem::OnPointerExit(platform::PointerEventData&) {
    // The pressed flag stays, so a row dragged off while held keeps its pressed look until the
    // release.
    _isHovering = false;
    UpdateVisual();
}

void CustomDropdownItem::OnPointerDown(platform::PointerEventData&) {
    if (!_isInteractable) return;
    _isPressed = true;
    if (_visualSettings.EnablePressAnimation) {
        const platform::Vector3& p = _visualSettings.PressedScale;
        // Scaled from the stored original, not the current value, so repeated presses do not add
        // up: 1.2 with a factor of 0.95 gives 1.14 each time.
        GetGameObject().GetTransform().localScale = {_originalScale.x * p.x, _originalScale.y * p.y, _originalScale.z * p.z};
    }
    UpdateVisual();
}

void CustomDropdownItem::OnPointerUp(platform::PointerEventData&) {
    // Runs without an interactable check, so a row disabled in the middle of a press still gets
    // its scale back.
    _isPressed = false;
    if (_visualSettings.EnablePressAnimation) GetGameObject().GetTransform().localScale = _originalScale;
    UpdateVisual();
}

}  // namespace game
