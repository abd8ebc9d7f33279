#pragma once

#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace game::platform {

// A selectable that reports a left click, or a submit while it is selected.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    UIEvent<> _onClick;
};

}  // namespace game::platform
