#pragma once

#include "Repository/MasterData/StoryData.h"

namespace game {

// An episode of the story list with what this save knows of it.
struct UnionStoryData {
    UnionStoryData(game::StoryData storyData, bool isUnlocked, bool isRead)
        : StoryData(std::move(storyData)), IsUnlocked(isUnlocked), IsRead(isRead) {}

    game::StoryData StoryData;
    bool IsUnlocked = false;
    bool IsRead = false;

    friend bool operator==(const UnionStoryData&, const UnionStoryData&) = default;
};

}  // namespace game
