#pragma once

#include <memory>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// A position and its cell: the saved form of a map's cells.
class CellEntry {
public:
    CellEntry() = default;
    CellEntry(platform::Vector3Int position, std::shared_ptr<game::Cell> cell)
        : Position(position), Cell(std::move(cell)) {}

    platform::Vector3Int Position;
    std::shared_ptr<game::Cell> Cell;

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);
};

}  // namespace game
