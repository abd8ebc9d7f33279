/*
 * Gives each UI event an interface of its own with one pure virtual method, so a component
 * inherits just the ones it reacts to and must then implement them. Button, for example, adds
 * clicks and submits. The data arrives by non-const reference, so a handler can mark it used or
 * change fields, and whoever holds the same data afterwards sees that.
 */
#pragma once

#include "Platform/UI/EventData.h"

namespace game::platform {

// The events the event system sends; a component takes one by implementing its interface.
class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
// The wheel travel is in scrollDelta, in notches with y up, unlike screen positions, whose y runs
// down.
class IScrollHandler { public: virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData& e) = 0; };
// Selection events carry plain BaseEventData, so a handler gets no pointer position or button.
class ISelectHandler { public: virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData& e) = 0; };
class IDeselectHandler { public: virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData& e) = 0; };
// The data holds both a moveVector and a MoveDirection, which is None unless the sender sets it.
class IMoveHandler { public: virtual ~IMoveHandler() = default; virtual void OnMove(AxisEventData& e) = 0; };
class ISubmitHandler { public: virtual ~ISubmitHandler() = default; virtual void OnSubmit(BaseEventData& e) = 0; };
class ICancelHandler { public: virtual ~ICancelHandler() = default; virtual void OnCancel(BaseEventData& e) = 0; };

}  // namespace game::platform
