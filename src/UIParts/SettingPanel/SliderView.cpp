/*
 * Relays a platform slider's value changes, and the pointer, submit and selection events of its
 * object, as reactive streams, and swaps two background images to show hover or selection.
 * SetSlider has to run before OnValueChangedAsObservable, which decides at the call whether there
 * is a slider to follow. The input handlers publish only while the slider is interactable, whereas
 * the background look follows the input regardless.
 */
#include "UIParts/SettingPanel/SliderView.h"

#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"

namespace game {

using platform::Observable;
using platform::Unit;

void SliderView::SetSlider(platform::Slider* slider) {
    // The old slider has to lose its listener before the reference is replaced; otherwise it would
    // go on feeding this view's stream beside the new one.
    if (platform::Slider* old = _slider.Get(); old && _valueListener) old->OnValueChanged().RemoveListener(_valueListener);
    _valueListener = 0;
    _slider = platform::RefOf(slider);
    if (!slider) return;
    // Explicit from the start: the template's neighbours stay, nothing is searched for.
    slider->SetNavigationMode(platform::Navigation::Mode::Explicit);
    _valueListener = slider->OnValueChanged().AddListener([this](float value) { _onValueChanged.OnNext(value); });
}

void SliderView::SetBackgroundImages(platform::Image* normal, platform::Image* selected) {
    _normalBackgroundImage = platform::RefOf(normal);
    _selectBackgroundImage = platform::RefOf(selected);
    ShowHover(_hoverShown);
}

// Without a slider the result is empty for good: one set later does not bring it to life.
// Otherwise the value is read at each subscription, so with the slider at 40 when the stream is
// taken and at 70 when someone subscribes, the first value is 70. If the slider is gone by then,
// that first value is left out.
Observable<float> SliderView::OnValueChangedAsObservable() const {
    if (!_slider) return Observable<float>::Empty();
    auto slider = _slider;
    Observable<float> changes = _onValueChanged.AsObservable();
    return Observable<float>([slider, changes](const platform::Observer<float>& observer) {
        if (platform::Slider* s = slider.Get()) observer.OnNext(s->Value());
        return changes.Subscribe(observer);
    });
}

void SliderView::SetNavigationTarget(NavigationDirection direction, platform::Selectable* target) {
    platform::Slider* slider = _slider.Get();
    if (!slider) return;
    slider->SetNavigationMode(platform::Navigation::Mode::Explicit);
    switch (direction) {
        case NavigationDirection::Up: slider->SetNavigationTarget(platform::MoveDirection::Up, target); break;
        case NavigationDirection::Down: slider->SetNavigationTarget(platform::MoveDirection::Down, target); break;
        case NavigationDirection::Left: slider->SetNavigationTarget(platform::MoveDirection::Left, target); break;
        case NavigationDirection::Right: slider->SetNavigationTarget(platform::MoveDirection::Right, target); break;
    }
}

bool SliderView::Interactable() const {
    const platform::Slider* slider = _slider.Get();
    return slider && slider->IsInteractable();
}

// The flag is stored even when the images are missing, so that SetBackgroundImages can apply the
// current look to images that arrive later.
void SliderView::ShowHover(bool hover) {
    _hoverShown = hover;
    if (platform::Image* normal = _normalBackgroundImage.Get()) normal->GetGameObject().SetActive(!hover);
    if (platform::Image* selected = _selectBackgroundImage.Get()) selected->GetGameObject().SetActive(hover);
}

void SliderView::OnPointerEnter(platform::PointerEventData&) {
    ShowHover(true);
    if (Interactable()) _onPointerEnterSubject.OnNext(Unit{});
}

void SliderView::OnPointerExit(platform::PointerEventData&) {
    ShowHover(false);
    if (Interactable()) _onPointerExitSubject.OnNext(Unit{});
}

void SliderView::OnPointerClick(platform::PointerEventData&) {
    if (Interactable()) _onClickSubject.OnNext(Unit{});
}

void SliderView::OnSubmit(platform::BaseEventData&) {
    if (Interactable()) _onClickSubject.OnNext(Unit{});
}

void SliderView::OnSelect(platform::BaseEventData&) {
    ShowHover(true);
    // A disabled slider still takes the selected look, but makes no sound and publishes nothing.
    if (!Interactable()) return;
    platform::AudioManager::Instance().PlaySe(CursorSound);
    _onSelectSubject.OnNext(Unit{});
}

void SliderView::OnDeselect(platform::BaseEventData&) {
    ShowHover(false);
    if (Interactable()) _onDeselectSubject.OnNext(Unit{});
}

void SliderView::Awake() { ShowHover(false); }

void SliderView::OnDestroy() {
    // The listener holds a raw pointer to this view, so it must be removed while the view still
    // exists; the weak reference covers a slider destroyed earlier.
    if (platform::Slider* slider = _slider.Get(); slider && _valueListener) slider->OnValueChanged().RemoveListener(_valueListener);
    _valueListener = 0;
    _disposable.Dispose();
    _onClickSubject.Dispose();
    _onSelectSubject.Dispose();
    _onDeselectSubject.Dispose();
    _onPointerEnterSubject.Dispose();
    _onPointerExitSubject.Dispose();
    _onValueChanged.Dispose();
}

}  // namespace game
