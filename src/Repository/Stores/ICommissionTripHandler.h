#pragma once

#include "Repository/Enums/GameEnums.h"

namespace game {

// Who walks to a commission: the commission slots ask it to set out and tell it when the work is
// over. The protagonist's action manager answers; the slots only know this face of it, so the data
// layer never reaches up into the game flow.
class ICommissionTripHandler {
public:
    virtual ~ICommissionTripHandler() = default;

    // Asks her to set out for the building; true when she is now on her way there.
    virtual bool TryStartTripToCommission(BuildingName building) = 0;
    // The commission at her target is over (done, or nothing to do there): she heads home.
    virtual void OnCommissionTripEnded() = 0;
};

}  // namespace game
