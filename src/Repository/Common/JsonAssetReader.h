#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {

// Reads the fields of a prepared JSON asset: a missing field takes its default, a field of the
// wrong type fails with a message naming the asset and the field.
class JsonAssetReader {
public:
    explicit JsonAssetReader(std::string assetName) : _assetName(std::move(assetName)) {}

    nlohmann::json Parse(std::string_view text) const;

    const nlohmann::json* Array(const nlohmann::json& object, std::string_view key) const;
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view key) const;
    std::string String(const nlohmann::json& object, std::string_view key, std::string fallback = {}) const;
    std::int32_t Int(const nlohmann::json& object, std::string_view key, std::int32_t fallback = 0) const;
    bool Bool(const nlohmann::json& object, std::string_view key, bool fallback = false) const;
    platform::Vector3Int Vector3Int(const nlohmann::json& object, std::string_view key) const;
    platform::Vector3 Vector3(const nlohmann::json& object, std::string_view key) const;

    // An identifier (any letter case) or the member's number.
    template <GameEnum E>
    E Enum(const nlohmann::json& object, std::string_view key, E fallback) const {
        const nlohmann::json* value = Field(object, key);
        if (!value) return fallback;
        if (value->is_number_integer()) return static_cast<E>(Int(object, key));
        if (value->is_string()) {
            if (auto parsed = EnumUtility::TryParse<E>(value->get_ref<const std::string&>())) return *parsed;
        }
        Fail(key, fmt::format("is not a member of {}", EnumTraits<E>::Name));
    }

    [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

private:
    const nlohmann::json* Field(const nlohmann::json& object, std::string_view key) const;

    std::string _assetName;
};

}  // namespace game
