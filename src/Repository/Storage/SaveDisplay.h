/*
 * Holds one slot's summary as plain values that are set by the constructor or by ReadJson and then
 * read through getters. A default-made summary followed by ReadJson is the loading path, the full
 * constructor the saving one.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Repository/Storage/SaveJson.h"

namespace game {

// The summary written beside each slot, so the save and load screens can list slots without
// reading their game states. Made whole and never changed.
class SaveDisplay {
public:
    // Shared by WriteJson and ReadJson. Changing a name makes existing saves lose that field
    // without a warning, since a missing key is not an error.
    struct Keys {
        static constexpr const char* Index = "_index";
        static constexpr const char* DateCount = "_dateCount";
        static constexpr const char* IsStoryClear = "_isStoryClear";
        static constexpr const char* IsGameClear = "_isGameClear";
        static constexpr const char* SaveDate = "_saveDate";
        static constexpr const char* Money = "_money";
        static constexpr const char* FanCount = "_fanCount";
    };

    SaveDisplay() = default;
    SaveDisplay(std::int32_t index, std::int32_t dateCount, bool isStoryClear, bool isGameClear, std::string saveDate,
                std::int64_t money, std::int32_t fanCount)
        : _index(index), _dateCount(dateCount), _isStoryClear(isStoryClear), _isGameClear(isGameClear),
          _saveDate(std::move(saveDate)), _money(money), _fanCount(fanCount) {}

    std::int32_t Index() const { return _index; }
    std::int32_t DateCount() const { return _dateCount; }
    bool IsStoryClear() const { return _isStoryClear; }
    bool IsGameClear() const { return _isGameClear; }
    // The reference points into this object, so it must not outlive the summary.
    const std::string& SaveDate() const { return _saveDate; }
    std::int64_t Money() const { return _money; }
    std::int32_t FanCount() const { return _fanCount; }

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    // These starting values are what remains after loading when a key is missing or has the wrong
    // type.
    std::int32_t _index = 0;
    std::int32_t _dateCount = 0;
    bool _isStoryClear = false;
    bool _isGameClear = false;
    std::string _saveDate;
    std::int64_t _money = 0;
    std::int32_t _fanCount = 0;
};

}  // namespace game
