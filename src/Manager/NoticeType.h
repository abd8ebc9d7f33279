/*
 * Kinds of notice that code posting a toast can choose from.
 */
#pragma once

namespace game {

enum class NoticeType { Info = 0, Success = 1, Warning = 2, Error = 3, Achievement = 4, Event = 5, StoryUnlock = 6, EquipmentBreak = 7 };

}  // namespace game
