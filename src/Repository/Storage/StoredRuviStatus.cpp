#include "Repository/Storage/StoredRuviStatus.h"

#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

void StoredRuviStatus::WriteJson(SaveJsonValue& out) const {
    out["_styleName"] = SaveJson::Write(_styleName);
    out["_count"] = SaveJson::Write(_count);
}

void StoredRuviStatus::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_styleName", _styleName);
    // Play never takes a status past its cap; a saved one beyond it is held there.
    SaveJson::ReadClamped(in, "_count", _count, 0, ItemStorage::StatusCap);
}

}  // namespace game
