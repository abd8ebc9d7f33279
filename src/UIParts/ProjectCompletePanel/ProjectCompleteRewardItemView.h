#pragma once

#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_RewardItemView.h"

namespace game {

// One granted reward on the completion panel: the info panel's reward line, showing what was granted.
using ProjectCompleteRewardItemView = ProjectInfoPanel_RewardItemView;

}  // namespace game
