#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Log.h"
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
class SaveJson {
public:
    // ---- writing ----
    static SaveJsonValue Write(bool value) { return value; }
    static SaveJsonValue Write(std::int32_t value) { return value; }
    static SaveJsonValue Write(std::int64_t value) { return value; }
    static SaveJsonValue Write(float value) { return value; }
    static SaveJsonValue Write(const std::string& value) { return value; }
    template <GameEnum E>
    static SaveJsonValue Write(E value) {
        return static_cast<std::int32_t>(value);
    }
    static SaveJsonValue Write(const platform::Vector3Int& value) {
        SaveJsonValue out = SaveJsonValue::object();
        out["x"] = value.x;
        out["y"] = value.y;
        out["z"] = value.z;
        return out;
    }
    static SaveJsonValue Write(const platform::Vector3& value) {
        SaveJsonValue out = SaveJsonValue::object();
        out["x"] = value.x;
        out["y"] = value.y;
        out["z"] = value.z;
        return out;
    }
    template <SaveRecord T>
    static SaveJsonValue Write(const T& record) {
        SaveJsonValue out = SaveJsonValue::object();
        record.WriteJson(out);
        return out;
    }
    template <typename T>
    static SaveJsonValue Write(const std::shared_ptr<T>& record) {
        // The serializer has no empty record: an absent one is written with its zero values.
        if (!record) return Write(T{});
        return Write(*record);
    }
    template <typename T>
    static SaveJsonValue Write(const std::vector<T>& list) {
        SaveJsonValue out = SaveJsonValue::array();
        for (const T& element : list) out.push_back(Write(element));
        return out;
    }

    // ---- reading one value; false when the JSON value has the wrong type ----
    static bool TryRead(const SaveJsonValue& in, bool& out) {
        if (!in.is_boolean()) return false;
        out = in.get<bool>();
        return true;
    }
    static bool TryRead(const SaveJsonValue& in, std::int32_t& out) {
        if (!in.is_number_integer()) return false;
        if (in.is_number_unsigned()) {
            const auto v = in.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
            out = static_cast<std::int32_t>(v);
            return true;
        }
        const auto v = in.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    static bool TryRead(const SaveJsonValue& in, std::int64_t& out) {
        if (!in.is_number_integer()) return false;
        if (in.is_number_unsigned() && in.get<std::uint64_t>() > static_cast<std::uint64_t>(
                                                                    std::numeric_limits<std::int64_t>::max())) {
            return false;
        }
        out = in.get<std::int64_t>();
        return true;
    }
    static bool TryRead(const SaveJsonValue& in, float& out) {
        if (!in.is_number()) return false;
        out = in.get<float>();
        return true;
    }
    static bool TryRead(const SaveJsonValue& in, std::string& out) {
        if (!in.is_string()) return false;
        out = in.get<std::string>();
        return true;
    }
    template <GameEnum E>
    static bool TryRead(const SaveJsonValue& in, E& out) {
        std::int32_t number = 0;
        if (!TryRead(in, number)) return false;
        const E value = static_cast<E>(number);
        if (!EnumUtility::IsDefined(value)) return false;
        out = value;
        return true;
    }
    static bool TryRead(const SaveJsonValue& in, platform::Vector3Int& out) {
        if (!in.is_object()) return false;
        ReadField(in, "x", out.x);
        ReadField(in, "y", out.y);
        ReadField(in, "z", out.z);
        return true;
    }
    static bool TryRead(const SaveJsonValue& in, platform::Vector3& out) {
        if (!in.is_object()) return false;
        ReadField(in, "x", out.x);
        ReadField(in, "y", out.y);
        ReadField(in, "z", out.z);
        return true;
    }
    template <SaveRecord T>
    static bool TryRead(const SaveJsonValue& in, T& out) {
        if (!in.is_object()) return false;
        out.ReadJson(in);
        return true;
    }
    template <typename T>
    static bool TryRead(const SaveJsonValue& in, std::shared_ptr<T>& out) {
        auto record = std::make_shared<T>();
        // A null or damaged record still reads as one with its zero values: records are never none.
        const bool ok = TryRead(in, *record);
        out = std::move(record);
        return ok;
    }
    // Elements of the wrong type are dropped with a warning; the rest of the list is kept.
    template <typename T>
    static bool TryRead(const SaveJsonValue& in, std::vector<T>& out) {
        if (!in.is_array()) return false;
        std::vector<T> list;
        list.reserve(in.size());
        for (const SaveJsonValue& element : in) {
            T value{};
            if (TryRead(element, value)) {
                list.push_back(std::move(value));
            } else {
                platform::Log::Warning("Save data: dropped a list element of unexpected type {}", element.type_name());
            }
        }
        out = std::move(list);
        return true;
    }

    // Reads `key` of `object` into `field`; a missing key leaves it untouched.
    template <typename T>
    static void ReadField(const SaveJsonValue& object, std::string_view key, T& field) {
        auto it = object.find(key);
        if (it == object.end()) return;
        T value = field;
        if (TryRead(*it, value)) {
            field = std::move(value);
        } else {
            platform::Log::Warning("Save data: \"{}\" has an unexpected value ({}); the default is kept", key,
                                   it->type_name());
        }
    }

    // Reads a whole record from a JSON text's root; a root that is not an object gives the defaults.
    template <SaveRecord T>
    static void ReadRoot(const SaveJsonValue& root, T& record, std::string_view what) {
        if (!root.is_object()) {
            platform::Log::Warning("Save data: {} is not an object; defaults are used", what);
            return;
        }
        record.ReadJson(root);
    }
};

}  // namespace game
