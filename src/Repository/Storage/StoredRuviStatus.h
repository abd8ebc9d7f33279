/*
 * Pairs a stream status with its value for saving. A default-built record holds None and 0; the
 * constructor takes a count as given, while ReadJson holds a saved one between 0 and
 * ItemStorage::StatusCap.
 */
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

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    StreamStatus _styleName = StreamStatus::None;
    std::int32_t _count = 0;
};

}  // namespace game
