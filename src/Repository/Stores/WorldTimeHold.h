#pragma once

namespace game {

class StateStore;

// Stops world time for the life of a screen and gives back what it found: a pause the player set
// stays set. Nothing is given back to a game that is gone by then (a return to title made a new one).
class WorldTimeHold {
public:
    WorldTimeHold();
    ~WorldTimeHold();
    WorldTimeHold(const WorldTimeHold&) = delete;
    WorldTimeHold& operator=(const WorldTimeHold&) = delete;

private:
    StateStore* _state = nullptr;
    bool _wasRunning = true;
};

}  // namespace game
