/*
 * Fixes the shared row-or-column layout to a row by passing false for vertical.
 */
#pragma once

#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

namespace game::platform {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace game::platform
