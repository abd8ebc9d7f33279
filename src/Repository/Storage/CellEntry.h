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

    void WriteJson(SaveJsonValue& out) const {
        out["Position"] = SaveJson::Write(Position);
        out["Cell"] = SaveJson::Write(Cell);
    }
    void ReadJson(const SaveJsonValue& in) {
        SaveJson::ReadField(in, "Position", Position);
        SaveJson::ReadField(in, "Cell", Cell);
        if (!Cell) Cell = std::make_shared<game::Cell>();
    }
};

}  // namespace game
