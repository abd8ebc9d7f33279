#pragma once

#include "support/Game/GameTestFixture.h"

namespace game::testing {

// A game store with the given master data, a new game made current and set up, the slots rebuilt
// and every draw going through a seeded source (Start).
// The shared game fixture under its older name; new tests use GameTestFixture.
using CommissionFixture = GameTestFixture;

}  // namespace game::testing
