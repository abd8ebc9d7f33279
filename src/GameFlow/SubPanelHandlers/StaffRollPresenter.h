#pragma once

#include "GameFlow/StateHandlers/StoryStageHandOffs.h"

namespace game {

// The story stage's way to the staff roll: one StaffPanelHandler per showing, disposed after.
class StaffRollPresenter final : public IStaffRollPresenter {
public:
    platform::Task<> ShowAsync(bool isStoryClear, std::function<platform::Task<>()> onFadedOut,
                               platform::CancellationToken ct) override;
};

}  // namespace game
