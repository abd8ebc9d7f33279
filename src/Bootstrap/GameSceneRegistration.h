#pragma once

namespace game {

// Registers the build function of the game scene under its address, so the boot loader can load it,
// and installs the game services the data layer calls (InstallGameServices).
void RegisterGameScene();

}  // namespace game
