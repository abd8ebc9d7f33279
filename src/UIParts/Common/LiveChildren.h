#pragma once

#include <cstddef>

#include "Platform/Scene/GameObject.h"

namespace game {

// Children on their way out stay children until the frame ends: a line added now goes below the
// live ones only.
inline int LiveChildCount(const platform::GameObject& container) {
    int count = 0;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        const platform::GameObject* child = container.Child(i);
        count += child->ActiveSelf() && !child->IsPendingDestroy() ? 1 : 0;
    }
    return count;
}

}  // namespace game
