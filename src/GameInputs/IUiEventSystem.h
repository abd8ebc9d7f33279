#pragma once

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

// What the input provider needs of the UI event system: the selected object, and selecting one.
// The provider uses the current platform EventSystem unless it is given one of these (tests that
// hold the selection by hand).
class IUiEventSystem {
public:
    virtual ~IUiEventSystem() = default;
    // The selected object, or an empty reference when nothing is selected.
    virtual platform::WeakRef<platform::GameObject> CurrentSelectedGameObject() const = 0;
    virtual void SetSelectedGameObject(platform::WeakRef<platform::GameObject> target) = 0;
};

}  // namespace game
