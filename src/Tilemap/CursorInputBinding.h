#pragma once

#include "Tilemap/TileCursorPresenter.h"

namespace game {

// Binds a field's cursor to the player's input and the world's main camera, as far as they exist.
void BindCursorInput(TileCursorPresenter& presenter);

}  // namespace game
