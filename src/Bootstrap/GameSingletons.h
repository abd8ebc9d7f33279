#pragma once

namespace game {

// How far ResetGameSingletons goes.
enum class SingletonReset {
    // The return to title: the process-wide services (the game store with its master data and
    // settings, the input provider, the panels) stay; what belonged to the game being played is
    // dropped, in the order the return to title needs.
    ReturnToTitle,
    // Every game singleton forgotten, as before the first frame; test cases start from here.
    All,
};

// The one ordered reset of the game's singletons: a new singleton is added to its table, so the
// return to title and the tests reset it alike. A service that does not exist is skipped; the
// reset creates none.
void ResetGameSingletons(SingletonReset depth);

// Wires the data layer to the game services above it (who makes commission trips, who watches a
// running game). Start-up runs it once, before any game is started; running it again changes nothing.
void InstallGameServices();

}  // namespace game
