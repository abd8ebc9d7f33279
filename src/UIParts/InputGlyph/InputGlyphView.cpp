/*
 * Redraws the icon slots whenever the input device kind changes, hiding them on touch screens if
 * so configured.
 */
#include "UIParts/InputGlyph/InputGlyphView.h"

#include "GameInputs/InputProvider.h"
#include "UIParts/InputGlyph/InputGlyphSlots.h"

namespace game {

void InputGlyphView::Start() {
    if (_iconImages.empty()) return;
    InputProvider* input = InputProvider::Instance();
    if (!input) return;
    // The callback captures this, so the subscription must end with the view: OnDestroy disposes
    // it.
    _disposables.Add(input->CurrentDeviceType().Subscribe([this](InputDeviceType type) { Refresh(type); }));
}

void InputGlyphView::Refresh(InputDeviceType deviceType) {
    if (deviceType == InputDeviceType::Touch && _hideOnTouch) {
        InputGlyphSlots::HideAll(_iconImages);
        return;
    }
    InputGlyphSlots::Refresh(_iconImages, _actionTypes, deviceType);
}

}  // namespace game
