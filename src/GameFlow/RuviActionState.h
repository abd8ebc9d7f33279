#pragma once

namespace game {

// What the protagonist is doing; saved as its number.
enum class RuviActionState {
    IdleAtOffice = 0,
    MovingToCommission = 1,
    DoingCommission = 2,
    ReturningToOffice = 3,
    DoingEquipmentAction = 4,
    Streaming = 5,
    MentalBreak = 6,
    Resting = 7,
};

}  // namespace game
