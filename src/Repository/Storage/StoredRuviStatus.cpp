#include "Repository/Storage/StoredRuviStatus.h"

#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

void StoredRuviStatus::WriteJson(SaveJsonValue& out) const {
    out["_styleName"] = SaveJson::Write(_styleName);
    out["_count"] = SaveJson::Write(_count);
}

void StoredRuviStatus::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_styleName", _styleName);
    SaveJson::ReadField(in, "_count", _count);
}

}  // namespace game
