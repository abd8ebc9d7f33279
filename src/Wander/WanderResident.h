#pragma once

#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"

namespace game {

// One resident's plain data: its id, the cell it stands on and where its figure is in the world.
class WanderResident {
public:
    WanderResident(int id, platform::Vector3Int cellPos, platform::Vector3 worldPos)
        : _id(id), _currentCellPos(cellPos), _currentWorldPos(worldPos) {}

    int Id() const { return _id; }
    platform::Vector3Int CurrentCellPos() const { return _currentCellPos; }
    platform::ReadOnlyReactiveProperty<platform::Vector3> CurrentWorldPos() const { return _currentWorldPos; }

    void UpdatePosition(platform::Vector3Int cellPos, platform::Vector3 worldPos) {
        _currentCellPos = cellPos;
        _currentWorldPos.SetValue(worldPos);
    }
    // Between two cells: the figure moves, the cell stays.
    void UpdateWorldPosition(platform::Vector3 worldPos) { _currentWorldPos.SetValue(worldPos); }

private:
    int _id;
    platform::Vector3Int _currentCellPos;
    platform::ReactiveProperty<platform::Vector3> _currentWorldPos;
};

}  // namespace game
