#include "Tilemap/TileCursorModel.h"

#include <algorithm>

namespace game {

void TileCursorModel::UpdateCursorPosition(const platform::Vector3Int& position) {
    platform::Vector3Int clamped = position;
    if (_cameraZoomerModel) {
        const auto min = _cameraZoomerModel->MinCellPos();
        const auto max = _cameraZoomerModel->MaxCellPos();
        clamped.x = position.x < min.x ? min.x : std::min(position.x, max.x);
        clamped.y = position.y < min.y ? min.y : std::min(position.y, max.y);
    }
    _cursorPosition.SetValue(clamped);
}

}  // namespace game
