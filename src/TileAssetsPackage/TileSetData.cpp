/*
 * Selects the stored list for an orientation and returns it by reference, without copying. The
 * reference is good only while this TileSetData lives, so a caller that keeps the list longer must
 * copy it.
 */
#include "TileAssetsPackage/TileSetData.h"

namespace game {

const std::vector<StoreTileInfo>& TileSetData::GetTileInfoList(Orientation orientation) const {
    switch (orientation) {
        case Orientation::BL: return BLTileInfoList;
        case Orientation::TL: return TLTileInfoList;
        case Orientation::TR: return TRTileInfoList;
        default: return BRTileInfoList;
    }
}

const std::vector<InteractionPoint>& TileSetData::GetInteractionPoints(Orientation orientation) const {
    switch (orientation) {
        case Orientation::BL: return BLInteractionPoints;
        case Orientation::TL: return TLInteractionPoints;
        case Orientation::TR: return TRInteractionPoints;
        default: return BRInteractionPoints;
    }
}

}  // namespace game
