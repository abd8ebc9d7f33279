/*
 * Converts plain values and vectors to JSON and back. The TryRead overloads here test the kind of
 * the JSON value before converting it, and return false with the target untouched when it does not
 * fit, so the caller decides what to do. ReadClamped is the separate path for integers with a
 * range, which pulls a number to the nearest bound rather than refusing it. The warning functions
 * at the end also serve the templates.
 */
#include "Repository/Storage/SaveJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Log.h"
#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

SaveJsonValue SaveJson::Write(bool value) { return value; }
SaveJsonValue SaveJson::Write(std::int32_t value) { return value; }
SaveJsonValue SaveJson::Write(std::int64_t value) { return value; }
SaveJsonValue SaveJson::Write(float value) { return value; }
SaveJsonValue SaveJson::Write(const std::string& value) { return value; }

// The axis names must match the ones TryRead looks up for vectors.
SaveJsonValue SaveJson::Write(const platform::Vector3Int& value) {
    SaveJsonValue out = SaveJsonValue::object();
    out["x"] = value.x;
    out["y"] = value.y;
    out["z"] = value.z;
    return out;
}

SaveJsonValue SaveJson::Write(const platform::Vector3& value) {
    SaveJsonValue out = SaveJsonValue::object();
    out["x"] = value.x;
    out["y"] = value.y;
    out["z"] = value.z;
    return out;
}

bool SaveJson::TryRead(const SaveJsonValue& in, bool& out) {
    if (!in.is_boolean()) return false;
    out = in.get<bool>();
    return true;
}

bool SaveJson::TryRead(const SaveJsonValue& in, std::int32_t& out) {
    if (!in.is_number_integer()) return false;
    // The JSON library keeps parsed non-negative integers as unsigned, so this is the usual
    // branch. Comparing before the cast refuses 2147483648 instead of letting it turn negative.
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

bool SaveJson::TryRead(const SaveJsonValue& in, std::int64_t& out) {
    if (!in.is_number_integer()) return false;
    // Just unsigned values can exceed the signed 64-bit range; a signed one fits as it is.
    if (in.is_number_unsigned() &&
        in.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return false;
    }
    out = in.get<std::int64_t>();
    return true;
}

bool SaveJson::TryRead(const SaveJsonValue& in, float& out) {
    // Integers pass too, so a stored 5 reads as 5.0.
    if (!in.is_number()) return false;
    // A text such as 1e999 reads as infinity; a finite value beyond single precision is held at
    // its largest, since converting it as it is has no defined result.
    const double v = in.get<double>();
    if (!std::isfinite(v)) return false;
    constexpr double largest = std::numeric_limits<float>::max();
    out = static_cast<float>(std::clamp(v, -largest, largest));
    return true;
}

bool SaveJson::TryRead(const SaveJsonValue& in, std::string& out) {
    if (!in.is_string()) return false;
    out = in.get<std::string>();
    return true;
}

// Each axis is read on its own, so an object succeeds even when an axis is missing or mistyped.
// From a zero start, x 3 and z "a" give (3, 0, 0) with a warning for z.
bool SaveJson::TryRead(const SaveJsonValue& in, platform::Vector3Int& out) {
    if (!in.is_object()) return false;
    ReadField(in, "x", out.x);
    ReadField(in, "y", out.y);
    ReadField(in, "z", out.z);
    return true;
}

bool SaveJson::TryRead(const SaveJsonValue& in, platform::Vector3& out) {
    if (!in.is_object()) return false;
    ReadField(in, "x", out.x);
    ReadField(in, "y", out.y);
    ReadField(in, "z", out.z);
    return true;
}

// Expects min not above max, and max not negative because it is cast to unsigned below. A missing
// key or a value that is not a finite number leaves the field as it was.
void SaveJson::ReadClamped(const SaveJsonValue& object, std::string_view key, std::int32_t& field, std::int32_t min,
                           std::int32_t max) {
    auto it = object.find(key);
    if (it == object.end()) return;
    // Compared in the widest form the value has, so no size of number wraps around.
    std::int32_t value = 0;
    bool clamped = false;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        // Just the upper bound is tested here; a value under min is caught after the branches.
        // With a range of 0 to 100, 250 becomes 100.
        clamped = v > static_cast<std::uint64_t>(max);
        value = clamped ? max : static_cast<std::int32_t>(v);
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        value = static_cast<std::int32_t>(std::clamp<std::int64_t>(v, min, max));
        clamped = v != value;
    } else if (it->is_number_float() && std::isfinite(it->get<double>())) {
        // Fractions are rounded first, with halves going to the even neighbour in the default
        // rounding mode, so 10.5 reads as 10. The comparison uses the rounded number, so rounding
        // alone gives no warning. Clamping comes before the cast because converting an oversized
        // double to an integer is undefined.
        const double v = std::nearbyint(it->get<double>());
        value = static_cast<std::int32_t>(std::clamp(v, static_cast<double>(min), static_cast<double>(max)));
        clamped = v != value;
    } else {
        WarnUnexpected(key, *it);
        return;
    }
    // Reached by the unsigned branch alone, since the other two have already clamped to min.
    if (value < min) {
        value = min;
        clamped = true;
    }
    if (clamped) platform::Log::Warning("Save data: \"{}\" is out of range; it reads as {}", key, value);
    field = value;
}

void SaveJson::WarnUnexpected(std::string_view key, const SaveJsonValue& value) {
    // Logs the JSON kind, such as string or null, and not the content.
    platform::Log::Warning("Save data: \"{}\" has an unexpected value ({}); the default is kept", key,
                           value.type_name());
}

void SaveJson::WarnDroppedElement(const SaveJsonValue& element) {
    platform::Log::Warning("Save data: dropped a list element of unexpected type {}", element.type_name());
}

void SaveJson::WarnNotAnObject(std::string_view what) {
    platform::Log::Warning("Save data: {} is not an object; defaults are used", what);
}

}  // namespace game
