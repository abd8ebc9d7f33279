#pragma once

#include <stdexcept>
#include <string>

namespace game::platform {

// A catalogue that cannot be built or read: the message names the file and, where there is one,
// the line ("assets.catalog:12: ...").
class AssetCatalogException : public std::runtime_error {
public:
    explicit AssetCatalogException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game::platform
