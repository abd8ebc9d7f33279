#pragma once

#include <memory>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// Who walks the protagonist's figure. The action manager decides what she does and tells the mover
// where she is going; the mover reports the end of the two trips that wait for her feet
// (RuviActionManager::OnArrivedAtCommissionBuilding and ArriveAtOffice). The walks to equipment and
// to her bed are her figure's business only: their actions run whether or not she has got there.
class IRuviMover {
public:
    virtual ~IRuviMover() = default;

    // She sets out for a commission's building; on arrival the mover calls OnArrivedAtCommissionBuilding.
    virtual void MoveToCommission(BuildingName building) = 0;
    // She heads back from a commission; on arrival the mover calls ArriveAtOffice.
    virtual void MoveToOffice() = 0;
    // She goes to a piece of equipment (a bed included) at its office cell to use it.
    virtual void MoveToEquipment(BuildingName equipment, const platform::Vector3Int& cell) = 0;
    // Whatever walk is under way is dropped: a stream, a break or a new game took her away.
    virtual void StopMoving() = 0;
};

// The mover of a game without a map (headless runs, tests): every trip ends at the next frame, and
// an arrival is dropped when another trip or a stop came in between.
class ImmediateRuviMover : public IRuviMover {
public:
    ImmediateRuviMover();
    ~ImmediateRuviMover() override;

    void MoveToCommission(BuildingName building) override;
    void MoveToOffice() override;
    void MoveToEquipment(BuildingName, const platform::Vector3Int&) override {}
    void StopMoving() override;

private:
    void ArriveNextFrame(bool atCommission);

    // Shared with the pending arrival, so one outliving the mover (or a newer trip) does nothing.
    std::shared_ptr<unsigned> _trip;
};

}  // namespace game
