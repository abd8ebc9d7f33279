#pragma once

#include "Platform/Reactive/Reactive.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/Selectable.h"
#include "UIParts/Common/ButtonEnums.h"

namespace game::platform {
class EventTrigger;
class Image;
class Text;
}

namespace game {

// One choice of a group: a mark telling whether it is the chosen one, a hover highlight, and a
// label that clicks like the button. The group lives in the owner, which hears the clicks and
// calls SetSelected on every button; a click never changes the button's own state.
class RadioButton : public platform::Selectable, public platform::IPointerClickHandler, public platform::ISubmitHandler {
public:
    // The per-instance values a template sets before the button's object first becomes active.
    struct Style {
        bool enableTextColorChange = false;
        platform::Color normalTextColor{1, 1, 1, 1};
        platform::Color hoverTextColor{1, 0.92156863f, 0.015686275f, 1};
    };

    RadioButton() = default;
    ~RadioButton() override;

    // Template set-up.
    void SetButtonText(platform::Text* text);
    void SetNormalImage(platform::Image* image);
    void SetSelectedImage(platform::Image* image);
    void SetHoverImage(platform::Image* image);
    void SetLabelText(platform::Text* text);
    void SetLabelEventTrigger(platform::EventTrigger* trigger);
    Style& GetStyle() { return _style; }

    platform::Observable<platform::Unit> OnClickAsObservable() const { return _onClickSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnPointerEnterAsObservable() const { return _onPointerEnterSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnPointerExitAsObservable() const { return _onPointerExitSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnSelectAsObservable() const { return _onSelectSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnDeselectAsObservable() const { return _onDeselectSubject.AsObservable(); }

    bool IsSelected() const { return _isSelected; }
    // Sets the chosen flag and redraws the marks; no stream fires.
    void SetSelected(bool isSelected);
    void Toggle() { SetSelected(!_isSelected); }
    void SetNavigationTarget(NavigationDirection direction, platform::Selectable* target);
    bool IsHoverShown() const { return _hoverShown; }

    void OnPointerClick(platform::PointerEventData& e) override;
    void OnSubmit(platform::BaseEventData& e) override;
    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnSelect(platform::BaseEventData& e) override;
    void OnDeselect(platform::BaseEventData& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void DoStateTransition(platform::SelectionState state, bool instant) override;

private:
    void Click();
    void DrawMarks();
    void SetHover(bool on);

    platform::WeakRef<platform::Text> _buttonText;
    Style _style;
    platform::WeakRef<platform::Image> _normalImage;
    platform::WeakRef<platform::Image> _selectedImage;
    platform::WeakRef<platform::Image> _hoverImage;
    platform::WeakRef<platform::Text> _labelText;
    platform::WeakRef<platform::EventTrigger> _labelEventTrigger;
    bool _isSelected = false;
    bool _hoverShown = false;
    bool _pointerOver = false;
    bool _focused = false;
    platform::Subject<platform::Unit> _onClickSubject;
    platform::Subject<platform::Unit> _onPointerEnterSubject;
    platform::Subject<platform::Unit> _onPointerExitSubject;
    platform::Subject<platform::Unit> _onSelectSubject;
    platform::Subject<platform::Unit> _onDeselectSubject;
    platform::CompositeDisposable _disposable;
};

}  // namespace game
