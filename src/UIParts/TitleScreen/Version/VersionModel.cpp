/*
 * Returns the GameInfo::Version constant as a string of the caller's own.
 */
#include "UIParts/TitleScreen/Version/VersionModel.h"

#include "Constants/GameInfo.h"

namespace game {

std::string VersionModel::GetVersion() const { return GameInfo::Version; }

}  // namespace game
