#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// One saved stream-status value.
class StoredRuviStatus {
public:
    StoredRuviStatus() = default;
    StoredRuviStatus(StreamStatus styleName, std::int32_t count) : _styleName(styleName), _count(count) {}

    StreamStatus StyleName() const { return _styleName; }
    std::int32_t Count() const { return _count; }

    void WriteJson(SaveJsonValue& out) const {
        out["_styleName"] = SaveJson::Write(_styleName);
        out["_count"] = SaveJson::Write(_count);
    }
    void ReadJson(const SaveJsonValue& in) {
        SaveJson::ReadField(in, "_styleName", _styleName);
        SaveJson::ReadField(in, "_count", _count);
    }

private:
    StreamStatus _styleName = StreamStatus::None;
    std::int32_t _count = 0;
};

}  // namespace game
