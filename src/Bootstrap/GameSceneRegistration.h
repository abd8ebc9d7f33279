#pragma once

namespace game {

// Registers the build function of the game scene under its address, so the boot loader can load it,
// and installs the game services the data layer calls (InstallGameServices).
void RegisterGameScene();

// When the game scene could not be built again, its layers and the event system went with the old
// one: this puts them back (if the panel manager has no layers), so a title can still be shown and used.
void BuildScreensWithoutGameScene();

}  // namespace game
