/*
 * Extends SaveJson to enumerations, records, shared records and lists by letting the element type
 * pick the next overload. A list of records thus goes from the list to each record's ReadJson,
 * from there to ReadField, and back into TryRead for each field. ReadField is the point where a
 * failed read turns into a warning and a kept value.
 */
#pragma once

// The bodies of SaveJson's templates, for the source files of saved records.

#include <nlohmann/json.hpp>

#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

template <GameEnum E>
SaveJsonValue SaveJson::Write(E value) {
    return static_cast<std::int32_t>(value);
}

template <SaveRecord T>
SaveJsonValue SaveJson::Write(const T& record) {
    SaveJsonValue out = SaveJsonValue::object();
    record.WriteJson(out);
    return out;
}

template <typename T>
SaveJsonValue SaveJson::Write(const std::shared_ptr<T>& record) {
    if (!record) return Write(T{});
    return Write(*record);
}

template <typename T>
SaveJsonValue SaveJson::Write(const std::vector<T>& list) {
    SaveJsonValue out = SaveJsonValue::array();
    for (const T& element : list) out.push_back(Write(element));
    return out;
}

template <GameEnum E>
bool SaveJson::TryRead(const SaveJsonValue& in, E& out) {
    // The number is checked in a local first, so a value naming no member never reaches out.
    std::int32_t number = 0;
    if (!TryRead(in, number)) return false;
    const E value = static_cast<E>(number);
    if (!EnumUtility::IsDefined(value)) return false;
    out = value;
    return true;
}

template <SaveRecord T>
bool SaveJson::TryRead(const SaveJsonValue& in, T& out) {
    if (!in.is_object()) return false;
    // ReadJson reports no failure, so any object counts as read, even if some of its fields kept
    // their defaults.
    out.ReadJson(in);
    return true;
}

template <typename T>
bool SaveJson::TryRead(const SaveJsonValue& in, std::shared_ptr<T>& out) {
    // Reading goes into a new record, so the one out pointed to before stays unchanged for its
    // other holders.
    auto record = std::make_shared<T>();
    const bool ok = TryRead(in, *record);
    out = std::move(record);
    return ok;
}

template <typename T>
bool SaveJson::TryRead(const SaveJsonValue& in, std::vector<T>& out) {
    if (!in.is_array()) return false;
    // Built apart and moved in at the end, so old elements are replaced, not added to. Dropping
    // shifts what follows: for integers, 1, "a", 3 reads as 1, 3.
    std::vector<T> list;
    list.reserve(in.size());
    for (const SaveJsonValue& element : in) {
        T value{};
        if (TryRead(element, value)) {
            list.push_back(std::move(value));
        } else {
            WarnDroppedElement(element);
        }
    }
    out = std::move(list);
    return true;
}

template <typename T>
void SaveJson::ReadField(const SaveJsonValue& object, std::string_view key, T& field) {
    auto it = object.find(key);
    if (it == object.end()) return;
    // The copy starts from the current value, so a nested record keeps what its JSON lacks, and a
    // failed read leaves the field alone.
    T value = field;
    if (TryRead(*it, value)) {
        field = std::move(value);
    } else {
        WarnUnexpected(key, *it);
    }
}

template <SaveRecord T>
void SaveJson::ReadRoot(const SaveJsonValue& root, T& record, std::string_view what) {
    if (!root.is_object()) {
        WarnNotAnObject(what);
        // The record stays as passed in, so it gives defaults just when the caller hands over a
        // freshly made one.
        return;
    }
    record.ReadJson(root);
}

}  // namespace game
