/*
 * Ends a trip one frame after it starts, without a figure or a map. A shared counter numbers the
 * trips, and a stop, a newer trip or the destructor raises it, so an older arrival finds another
 * number and reports nothing.
 */
#include "Ruvi/IRuviMover.h"

#include "GameFlow/RuviActionManager.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/Task.h"

namespace game {

ImmediateRuviMover::ImmediateRuviMover() : _trip(std::make_shared<unsigned>(0)) {}

ImmediateRuviMover::~ImmediateRuviMover() { ++*_trip; }

void ImmediateRuviMover::MoveToCommission(BuildingName) { ArriveNextFrame(true); }

void ImmediateRuviMover::MoveToOffice() { ArriveNextFrame(false); }

void ImmediateRuviMover::StopMoving() { ++*_trip; }

void ImmediateRuviMover::ArriveNextFrame(bool atCommission) {
    const unsigned trip = ++*_trip;
    // Passed as parameters, not captures: the lambda dies with this statement, while the coroutine
    // keeps its parameters.
    platform::Forget([](std::shared_ptr<unsigned> current, unsigned mine, bool commission) -> platform::Task<> {
        co_await platform::Yield();
        if (*current != mine) co_return;
        RuviActionManager* ruvi = RuviActionManager::ExistingInstance();
        if (!ruvi) co_return;
        // Each arrival acts only in its own trip's state, so a late one changes nothing.
        if (commission)
            ruvi->OnArrivedAtCommissionBuilding();
        else
            ruvi->ArriveAtOffice();
    }(_trip, trip, atCommission));
}

}  // namespace game
