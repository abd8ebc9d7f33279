/*
 * Passes the existing input provider and main camera to the cursor; a missing provider becomes an
 * empty TileCursorInput, a missing world a null camera.
 */
#include "Tilemap/CursorInputBinding.h"

#include "GameInputs/InputProvider.h"
#include "World/WorldController.h"

namespace game {

void BindCursorInput(TileCursorPresenter& presenter) {
    const InputProvider* input = InputProvider::ExistingInstance();
    WorldController* world = WorldController::Instance();
    presenter.BindInput(input ? TileCursorInput::From(*input) : TileCursorInput{}, world ? &world->MainCamera() : nullptr);
}

}  // namespace game
