/*
 * Builds the asset path of a streaming rank's icon from a letter and a size suffix.
 */
#include "Utilities/RankIcon.h"

namespace game {

std::string RankIconAddress(StreamingRank rank, RankIconSize size) {
    // Covers rank E and values outside the enum, since both end in the default branch and keep
    // this letter.
    const char* letter = "E";
    switch (rank) {
        case StreamingRank::D: letter = "D"; break;
        case StreamingRank::C: letter = "C"; break;
        case StreamingRank::B: letter = "B"; break;
        case StreamingRank::A: letter = "A"; break;
        case StreamingRank::S: letter = "S"; break;
        default: break;
    }
    return std::string("Assets/Project/UIParts/Common/Image/RankIcon/rank_") + letter +
           (size == RankIconSize::Large ? "_lg.png" : ".png");
}

}  // namespace game
