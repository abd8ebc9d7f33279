#pragma once

#include "support/Game/GameTestFixture.h"

namespace game::testing {

// A game store with small master data, and save files in a fresh folder of their own.
// The shared game fixture under its older name; new tests use GameTestFixture.
using SavesFixture = GameTestFixture;

}  // namespace game::testing
