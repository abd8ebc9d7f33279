/*
 * Saves and loads one map position with its cell under two fixed keys; WriteJson and ReadJson must
 * use the same names.
 */
#include "Repository/Storage/CellEntry.h"

#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

void CellEntry::WriteJson(SaveJsonValue& out) const {
    out["Position"] = SaveJson::Write(Position);
    out["Cell"] = SaveJson::Write(Cell);
}

void CellEntry::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "Position", Position);
    SaveJson::ReadField(in, "Cell", Cell);
    // Callers such as Map read the cell's position without expecting null.
    if (!Cell) Cell = std::make_shared<game::Cell>();
}

}  // namespace game
