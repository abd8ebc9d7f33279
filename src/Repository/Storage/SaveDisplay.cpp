/*
 * Writes the slot summary into a JSON object and reads it back under the same Keys. A field whose
 * key is absent keeps the value it had.
 */
#include "Repository/Storage/SaveDisplay.h"

#include <limits>

#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

void SaveDisplay::WriteJson(SaveJsonValue& out) const {
    out[Keys::Index] = _index;
    out[Keys::DateCount] = _dateCount;
    out[Keys::IsStoryClear] = _isStoryClear;
    out[Keys::IsGameClear] = _isGameClear;
    out[Keys::SaveDate] = _saveDate;
    out[Keys::Money] = _money;
    out[Keys::FanCount] = _fanCount;
}

void SaveDisplay::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, Keys::Index, _index);
    // The day count is held to zero or more: a stored -3 reads as 0 with a warning, where
    // ReadField would accept it.
    SaveJson::ReadClamped(in, Keys::DateCount, _dateCount, 0, std::numeric_limits<std::int32_t>::max());
    SaveJson::ReadField(in, Keys::IsStoryClear, _isStoryClear);
    SaveJson::ReadField(in, Keys::IsGameClear, _isGameClear);
    SaveJson::ReadField(in, Keys::SaveDate, _saveDate);
    SaveJson::ReadField(in, Keys::Money, _money);
    SaveJson::ReadField(in, Keys::FanCount, _fanCount);
}

}  // namespace game
