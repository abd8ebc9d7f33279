#pragma once

#include "Repository/MasterData/CommonConstants.h"

namespace game {

// The prepared constants asset.
struct CommonConstantsSO {
    CommonConstants Data;

    CommonConstants CloneData() const { return Data.Clone(); }
};

}  // namespace game
