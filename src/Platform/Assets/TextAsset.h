#pragma once

#include <memory>
#include <string>

#include "Platform/Assets/AssetFile.h"

namespace game::platform {

// A text file (tables, scripts), UTF-8 without its byte-order mark.
class TextAsset {
public:
    explicit TextAsset(std::string text) : _text(std::move(text)) {}
    static std::shared_ptr<TextAsset> FromFile(const AssetFile& file);

    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

}  // namespace game::platform
