#pragma once

#include "Common/SceneSingleton.h"

namespace game {

// Holds whether the store platform's overlay is up. This build has no store platform to hear it
// from, so the flag stays down; it exists so the start-up makes it where the store needs it.
class SteamOverlayManager : public SceneSingleton<SteamOverlayManager> {
public:
    bool IsOverlayActive() const { return _isOverlayActive; }

private:
    bool _isOverlayActive = false;
};

}  // namespace game
