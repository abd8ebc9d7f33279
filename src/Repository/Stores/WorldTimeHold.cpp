/*
 * Stops world time on construction and restarts it on destruction, if it was running before and
 * the same state store is still the live one.
 */
#include "Repository/Stores/WorldTimeHold.h"

#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StateStore.h"

namespace game {

namespace {

StateStore* LiveState() {
    GameStore* store = GameStore::ExistingInstance();
    return store && store->State ? store->State.get() : nullptr;
}

}  // namespace

WorldTimeHold::WorldTimeHold() : _state(LiveState()) {
    if (!_state) return;
    // An inner hold finds time stopped and leaves it so.
    _wasRunning = _state->IsWorldTimeRunning().Value();
    _state->SetIsWorldTimeRunning(false);
}

WorldTimeHold::~WorldTimeHold() {
    if (_state && _wasRunning && LiveState() == _state) _state->SetIsWorldTimeRunning(true);
}

}  // namespace game
