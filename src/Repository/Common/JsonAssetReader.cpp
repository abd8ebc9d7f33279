/*
 * Turns JSON text into a document and reads typed fields out of it, throwing MasterDataException
 * for malformed input. A caller runs Parse once, then hands the resulting object, or objects
 * nested in it, to the typed readers. These look the key up through Field and check the JSON type
 * before converting, so a wrong type is reported and not coerced. The reader's only state is the
 * asset name used in messages, so one instance can serve many objects.
 */
#include "Repository/Common/JsonAssetReader.h"

#include <limits>

#include <fmt/format.h>

namespace game {

nlohmann::json JsonAssetReader::Parse(std::string_view text) const {
    // With exceptions off, a syntax error comes back as a discarded value, so callers see a
    // MasterDataException naming the asset and not the JSON library's own exception.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        throw MasterDataException(fmt::format("{}: the asset is not a valid JSON document", _assetName));
    }
    // Field finds nothing in a non-object, so an array at the root would otherwise load as a
    // document made up of defaults.
    if (!document.is_object()) throw MasterDataException(fmt::format("{}: the asset is not a JSON object", _assetName));
    return document;
}

void JsonAssetReader::Fail(std::string_view key, std::string_view what) const {
    throw MasterDataException(fmt::format("{}: field \"{}\" {}", _assetName, key, what));
}

// An explicit null counts as missing, just like an absent key. The returned pointer refers into
// the given object and is valid only while that object lives unchanged.
const nlohmann::json* JsonAssetReader::Field(const nlohmann::json& object, std::string_view key) const {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

const nlohmann::json* JsonAssetReader::Array(const nlohmann::json& object, std::string_view key) const {
    const nlohmann::json* value = Field(object, key);
    // Null is returned only for a missing field; an empty array gives a non-null pointer, so
    // callers can tell the two apart.
    if (value && !value->is_array()) Fail(key, "is not an array");
    return value;
}

const nlohmann::json* JsonAssetReader::Object(const nlohmann::json& object, std::string_view key) const {
    const nlohmann::json* value = Field(object, key);
    if (value && !value->is_object()) Fail(key, "is not an object");
    return value;
}

std::string JsonAssetReader::String(const nlohmann::json& object, std::string_view key, std::string fallback) const {
    const nlohmann::json* value = Field(object, key);
    if (!value) return fallback;
    if (!value->is_string()) Fail(key, "is not a text");
    return value->get<std::string>();
}

std::int32_t JsonAssetReader::Int(const nlohmann::json& object, std::string_view key, std::int32_t fallback) const {
    const nlohmann::json* value = Field(object, key);
    if (!value) return fallback;
    // The test is on the JSON number kind, so 3 is accepted but 3.0 is refused.
    if (!value->is_number_integer()) Fail(key, "is not a whole number");
    // Read at 64 bits first, so 2147483648 reaches the range check below and does not wrap to a
    // negative number in the cast.
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        Fail(key, "is out of the 32-bit range");
    }
    return static_cast<std::int32_t>(number);
}

bool JsonAssetReader::Bool(const nlohmann::json& object, std::string_view key, bool fallback) const {
    const nlohmann::json* value = Field(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(key, "is not true or false");
    return value->get<bool>();
}

platform::Vector3Int JsonAssetReader::Vector3Int(const nlohmann::json& object, std::string_view key) const {
    const nlohmann::json* value = Field(object, key);
    if (!value) return {};
    // The upper bound also keeps the loop index inside the three-element array. With two parts z
    // stays 0: [3, 4] gives (3, 4, 0).
    if (!value->is_array() || value->size() < 2 || value->size() > 3) Fail(key, "is not an [x, y] or [x, y, z] array");
    std::int32_t parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& part = (*value)[i];
        if (!part.is_number_integer()) Fail(key, "holds a part that is not a whole number");
        const auto number = part.get<std::int64_t>();
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
            Fail(key, "holds a part out of the 32-bit range");
        }
        parts[i] = static_cast<std::int32_t>(number);
    }
    return {parts[0], parts[1], parts[2]};
}

platform::Vector3 JsonAssetReader::Vector3(const nlohmann::json& object, std::string_view key) const {
    const nlohmann::json* value = Field(object, key);
    if (!value) return {};
    if (!value->is_array() || value->size() < 2 || value->size() > 3) Fail(key, "is not an [x, y] or [x, y, z] array");
    float parts[3] = {0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& part = (*value)[i];
        // Whole numbers are welcome too: [1, 2.5] gives (1, 2.5, 0).
        if (!part.is_number()) Fail(key, "holds a part that is not a number");
        parts[i] = part.get<float>();
    }
    return {parts[0], parts[1], parts[2]};
}

}  // namespace game
