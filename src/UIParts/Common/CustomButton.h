#pragma once

#include <functional>

#include "Platform/Async/Cancellation.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/Selectable.h"
#include "UIParts/Common/ButtonEnums.h"

namespace game {

// The button of every panel: the toolkit's pointer, selection and submit events as streams, plus
// a long press. It never acts itself; its owner subscribes and decides. Its looks belong to the
// CustomButtonView beside it, so the toolkit's own state tint is off.
class CustomButton : public platform::Selectable, public platform::IPointerClickHandler, public platform::ISubmitHandler {
public:
    static constexpr float DefaultLongPressDuration = 1.0f;
    static constexpr double SubmitPulseSeconds = 0.1;

    CustomButton();
    ~CustomButton() override;

    platform::Observable<platform::Unit> OnClickAsObservable() const { return _onClickSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnPointerDownAsObservable() const { return _onPointerDownSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnPointerUpAsObservable() const { return _onPointerUpSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnPointerEnterAsObservable() const { return _onPointerEnterSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnPointerExitAsObservable() const { return _onPointerExitSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnLongPressAsObservable() const { return _onLongPressSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnSelectAsObservable() const { return _onSelectSubject.AsObservable(); }
    platform::Observable<platform::Unit> OnDeselectAsObservable() const { return _onDeselectSubject.AsObservable(); }
    // After each state evaluation: false when the new state is the disabled one.
    platform::Observable<bool> OnInteractableChangedAsObservable() const {
        return _onInteractableChangedSubject.AsObservable();
    }

    void SetLongPressDuration(float seconds) { _longPressDuration = seconds; }
    // Asked at each pointer press: a press it refuses does nothing, and its release clicks nothing.
    using PressFilter = std::function<bool(const platform::PointerEventData&)>;
    void SetPointerPressFilter(PressFilter accepts) { _acceptsPress = std::move(accepts); }

    // Sets one explicit neighbour and keeps the other three.
    void SetNavigationTarget(NavigationDirection direction, platform::Selectable* target);

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;
    void OnSubmit(platform::BaseEventData& e) override;
    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnSelect(platform::BaseEventData& e) override;
    void OnDeselect(platform::BaseEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DoStateTransition(platform::SelectionState state, bool instant) override;

private:
    platform::Task<> SubmitPulseAsync(platform::CancellationToken ct);

    float _longPressDuration = DefaultLongPressDuration;
    platform::Subject<platform::Unit> _onClickSubject;
    platform::Subject<platform::Unit> _onPointerDownSubject;
    platform::Subject<platform::Unit> _onPointerUpSubject;
    platform::Subject<platform::Unit> _onPointerEnterSubject;
    platform::Subject<platform::Unit> _onPointerExitSubject;
    platform::Subject<platform::Unit> _onLongPressSubject;
    platform::Subject<platform::Unit> _onSelectSubject;
    platform::Subject<platform::Unit> _onDeselectSubject;
    platform::Subject<bool> _onInteractableChangedSubject;
    PressFilter _acceptsPress;
    bool _pressRefused = false;
    bool _isPointerDown = false;
    double _pointerDownTime = 0.0;
    bool _longPressTriggered = false;
    bool _disabling = false;
    // Cancelled when the object is deactivated, which stops a running submit pulse.
    platform::CancellationTokenSource _activeLifetime;
};

}  // namespace game
