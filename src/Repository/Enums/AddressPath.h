#pragma once

#include <string_view>

namespace game {

// Suffixes that turn an identifier into an asset name ("Building_House" + "_thumbnail").
struct AddressPath {
    static constexpr std::string_view iconAddressSuffix = "_icon";
    static constexpr std::string_view imageAddressSuffix = "_image";
    static constexpr std::string_view thumbnailAddressSuffix = "_thumbnail";
};

}  // namespace game
