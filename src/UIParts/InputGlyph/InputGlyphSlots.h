#pragma once

#include <string>
#include <vector>

#include "GameInputs/InputDeviceType.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Image.h"

namespace game {

// The icon rule shared by glyph views and guide rows: slot i shows the icon of action i on the
// device kind, or is hidden when there is no action, no loaded table or no icon. An action whose
// four-way keys were rebound apart shows one icon per key, in as many slots, and the actions after
// it move along.
class InputGlyphSlots {
public:
    static void Refresh(const std::vector<platform::WeakRef<platform::Image>>& slots,
                        const std::vector<std::string>& actionTypes, InputDeviceType deviceType);
    static void HideAll(const std::vector<platform::WeakRef<platform::Image>>& slots);
};

}  // namespace game
