/*
 * Stacks children in a column: passing true picks the vertical direction of the shared base.
 */
#pragma once

#include "Platform/UI/HorizontalOrVerticalLayoutGroup.h"

namespace game::platform {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace game::platform
