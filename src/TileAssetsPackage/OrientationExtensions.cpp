/*
 * Maps one orientation to another through fixed switches. Right turns run through the cycle BR,
 * BL, TL, TR and back to BR; left turns run through it backwards, so one of each restores the
 * start.
 */
#include "TileAssetsPackage/OrientationExtensions.h"

namespace game {

Orientation OrientationExtensions::GetRightRotate(Orientation orientation) {
    switch (orientation) {
        case Orientation::BR: return Orientation::BL;
        case Orientation::BL: return Orientation::TL;
        case Orientation::TL: return Orientation::TR;
        case Orientation::TR: return Orientation::BR;
    }
    return Orientation::BR;
}

Orientation OrientationExtensions::GetLeftRotate(Orientation orientation) {
    switch (orientation) {
        case Orientation::BR: return Orientation::TR;
        case Orientation::BL: return Orientation::BR;
        case Orientation::TL: return Orientation::BL;
        case Orientation::TR: return Orientation::TL;
    }
    return Orientation::BR;
}

// Swaps BR with BL and TL with TR, so flipping twice restores the start. It matches a right turn
// for BR and TL only: BL flips to BR but turns right to TL.
Orientation OrientationExtensions::GetFlipped(Orientation orientation) {
    switch (orientation) {
        case Orientation::BR: return Orientation::BL;
        case Orientation::BL: return Orientation::BR;
        case Orientation::TL: return Orientation::TR;
        case Orientation::TR: return Orientation::TL;
    }
    return Orientation::BR;
}

}  // namespace game
