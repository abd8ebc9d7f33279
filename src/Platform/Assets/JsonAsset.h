#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "Platform/Assets/AssetFile.h"

namespace game::platform {

// A JSON document; a file that does not parse fails the load.
class JsonAsset {
public:
    explicit JsonAsset(nlohmann::json document) : _document(std::move(document)) {}
    static std::shared_ptr<JsonAsset> FromFile(const AssetFile& file);

    const nlohmann::json& Document() const { return _document; }

private:
    nlohmann::json _document;
};

}  // namespace game::platform
