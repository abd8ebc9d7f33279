#pragma once

#include "support/Game/GameTestFixture.h"

namespace game::testing {

// A scene with a game store holding the given master data, an empty save store and a state store.
// The shared game fixture under its older name; new tests use GameTestFixture.
using GameStateFixture = GameTestFixture;

}  // namespace game::testing
