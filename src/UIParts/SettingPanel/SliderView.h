/*
 * Declares the view that stands between a platform slider and the code that reacts to it. Set-up
 * hands over the slider and its images; after that the event handlers and a listener on the slider
 * push into private subjects, which outsiders see only as observables. Scene objects are held
 * weakly, so each use first checks that the object still exists.
 */
#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/EventHandlers.h"
#include "UIParts/Common/ButtonEnums.h"
#include "Constants/CommonSounds.h"

namespace game::platform {
class Image;
class Selectable;
class Slider;
}  // namespace game::platform

namespace game {

// One volume slider of the settings screen: a hover and selection look, a cursor sound when it is
// reached, and the slider's value as a stream that starts with the current value.
class SliderView : public platform::Component,
                   public platform::IPointerEnterHandler,
                   public platform::IPointerExitHandler,
                   public platform::IPointerClickHandler,
                   public platform::ISubmitHandler,
                   public platform::ISelectHandler,
                   public platform::IDeselectHandler {
public:
    static constexpr const char* CursorSound = CommonSounds::Cursor;

    // May be called again to swap sliders, or with null to detach. A slider passed in is switched
    // to explicit navigation.
    void SetSlider(platform::Slider* slider);
    // Either image may be null; the current look is applied at once.
    void SetBackgroundImages(platform::Image* normal, platform::Image* selected);

    platform::Slider* Slider() const { return _slider.Get(); }
    // The current value at once to every new subscriber, then each change made with notification.
    platform::Observable<float> OnValueChangedAsObservable() const;
    // Fires for a pointer click and for a submit alike, as long as the slider is interactable.
    platform::Observable<platform::Unit> OnClickAsObservable() const { return _onClickSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnSelectAsObservable() const { return _onSelectSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnDeselectAsObservable() const { return _onDeselectSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnPointerEnterAsObservable() const { return _onPointerEnterSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnPointerExitAsObservable() const { return _onPointerExitSubject.AsObservable(); }

    // Does nothing without a slider, so SetSlider has to come first.
    void SetNavigationTarget(NavigationDirection direction, platform::Selectable* target);
    // Tracks the look, not the pointer: selection sets it too, and so does a pointer over a
    // disabled slider.
    bool IsHoverShown() const { return _hoverShown; }

    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;
    void OnSubmit(platform::BaseEventData& e) override;
    void OnSelect(platform::BaseEventData& e) override;
    void OnDeselect(platform::BaseEventData& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // False without a slider as well, which keeps the input streams quiet until one is set.
    bool Interactable() const;
    void ShowHover(bool hover);

    platform::WeakRef<platform::Slider> _slider;
    platform::WeakRef<platform::Image> _normalBackgroundImage;
    platform::WeakRef<platform::Image> _selectBackgroundImage;
    platform::Subject<platform::Unit> _onClickSubject;
    platform::Subject<platform::Unit> _onSelectSubject;
    platform::Subject<platform::Unit> _onDeselectSubject;
    platform::Subject<platform::Unit> _onPointerEnterSubject;
    platform::Subject<platform::Unit> _onPointerExitSubject;
    // Belongs to the view, not the slider, so existing subscribers go on receiving changes after a
    // swap of sliders.
    platform::Subject<float> _onValueChanged;
    platform::CompositeDisposable _disposable;
    // Handle needed to remove the listener from the slider; 0 means none is registered.
    std::uint64_t _valueListener = 0;
    bool _hoverShown = false;
};

}  // namespace game
