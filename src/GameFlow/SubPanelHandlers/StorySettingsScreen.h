#pragma once

#include "GameFlow/StateHandlers/StoryStageHandOffs.h"

namespace game {

// The story stage's way to the settings screen: one SettingPanelHandler on the pop-up layer per
// showing, disposed after.
class StorySettingsScreen final : public IStorySettingsScreen {
public:
    platform::Task<> ShowAsync(platform::CancellationToken ct) override;
};

}  // namespace game
