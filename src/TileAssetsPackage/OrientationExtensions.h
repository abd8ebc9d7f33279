#pragma once

#include "Repository/Enums/GameEnums.h"

namespace game {

// Quarter turns and the left-right flip of a placement orientation. A value outside the four
// orientations is read as BR.
class OrientationExtensions {
public:
    static Orientation GetRightRotate(Orientation orientation);
    static Orientation GetLeftRotate(Orientation orientation);
    static Orientation GetFlipped(Orientation orientation);
};

}  // namespace game
