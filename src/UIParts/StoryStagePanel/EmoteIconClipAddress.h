#pragma once

#include <map>
#include <string>

#include "Repository/Enums/GameEnums.h"

namespace game {

// Where each emote icon's animation clip lives.
class EmoteIconClipAddress {
public:
    static constexpr const char* BasePath = "Assets/Project/UIParts/StoryStagePanel/icon_anime_v2/";
    static constexpr const char* ClipExtension = ".anim";

    // One entry for every icon but None.
    static const std::map<EmoteIcon, std::string>& ClipAddressMap();
    // False, and the address untouched, for None and values outside the table.
    static bool TryGetAddress(EmoteIcon icon, std::string& address);
};

}  // namespace game
