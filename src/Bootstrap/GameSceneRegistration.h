#pragma once

namespace game {

// Registers the build function of the game scene under its address, so the boot loader can load it.
void RegisterGameScene();

}  // namespace game
