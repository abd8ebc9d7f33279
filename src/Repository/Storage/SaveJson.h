#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/EnumUtility.h"

namespace game {

using SaveJsonValue = nlohmann::ordered_json;

// A saved record writes its fields into an object and reads them back from one.
template <typename T>
concept SaveRecord = requires(const T& constRecord, T& record, SaveJsonValue& out, const SaveJsonValue& in) {
    constRecord.WriteJson(out);
    record.ReadJson(in);
};

// The JSON form of every saved record: fields under their names in declaration order, enumerations
// as integers. Reading is forgiving, because a save may come from an older or newer build: unknown
// keys are ignored, a missing key keeps the field's default, and a value of the wrong type keeps
// the default with a warning. Enumeration values that name no member also fall back to the default.
//
// Only the declarations live here, so a record's header stays light; the bodies of the templates
// are in SaveJsonTemplates.h, which the records' source files include.
class SaveJson {
public:
    // ---- writing ----
    static SaveJsonValue Write(bool value);
    static SaveJsonValue Write(std::int32_t value);
    static SaveJsonValue Write(std::int64_t value);
    static SaveJsonValue Write(float value);
    static SaveJsonValue Write(const std::string& value);
    template <GameEnum E>
    static SaveJsonValue Write(E value);
    static SaveJsonValue Write(const platform::Vector3Int& value);
    static SaveJsonValue Write(const platform::Vector3& value);
    template <SaveRecord T>
    static SaveJsonValue Write(const T& record);
    // The serializer has no empty record: an absent one is written with its zero values.
    template <typename T>
    static SaveJsonValue Write(const std::shared_ptr<T>& record);
    template <typename T>
    static SaveJsonValue Write(const std::vector<T>& list);

    // ---- reading one value; false when the JSON value has the wrong type ----
    static bool TryRead(const SaveJsonValue& in, bool& out);
    static bool TryRead(const SaveJsonValue& in, std::int32_t& out);
    static bool TryRead(const SaveJsonValue& in, std::int64_t& out);
    static bool TryRead(const SaveJsonValue& in, float& out);
    static bool TryRead(const SaveJsonValue& in, std::string& out);
    template <GameEnum E>
    static bool TryRead(const SaveJsonValue& in, E& out);
    static bool TryRead(const SaveJsonValue& in, platform::Vector3Int& out);
    static bool TryRead(const SaveJsonValue& in, platform::Vector3& out);
    template <SaveRecord T>
    static bool TryRead(const SaveJsonValue& in, T& out);
    // A null or damaged record still reads as one with its zero values: records are never none.
    template <typename T>
    static bool TryRead(const SaveJsonValue& in, std::shared_ptr<T>& out);
    // Elements of the wrong type are dropped with a warning; the rest of the list is kept.
    template <typename T>
    static bool TryRead(const SaveJsonValue& in, std::vector<T>& out);

    // Reads `key` of `object` into `field`; a missing key leaves it untouched.
    template <typename T>
    static void ReadField(const SaveJsonValue& object, std::string_view key, T& field);
    // The same for a number with a sane range: any number, however large, is brought into
    // [min, max] (with a warning) instead of falling back to the default.
    static void ReadClamped(const SaveJsonValue& object, std::string_view key, std::int32_t& field, std::int32_t min,
                            std::int32_t max);

    // Reads a whole record from a JSON text's root; a root that is not an object gives the defaults.
    template <SaveRecord T>
    static void ReadRoot(const SaveJsonValue& root, T& record, std::string_view what);

private:
    static void WarnUnexpected(std::string_view key, const SaveJsonValue& value);
    static void WarnDroppedElement(const SaveJsonValue& element);
    static void WarnNotAnObject(std::string_view what);
};

}  // namespace game
