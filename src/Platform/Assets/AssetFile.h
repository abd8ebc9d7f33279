#pragma once

#include <filesystem>
#include <string>

namespace game::platform {

// What the store hands a file-backed asset kind to build itself from.
struct AssetFile {
    std::string address;
    std::filesystem::path path;
    std::string bytes;
};

// An asset kind that can be read from a file: `static std::shared_ptr<T> FromFile(const AssetFile&)`,
// throwing with a reason when the bytes do not make one.
template <typename T>
concept FileAsset = requires(const AssetFile& file) {
    { T::FromFile(file) } -> std::convertible_to<std::shared_ptr<T>>;
};

}  // namespace game::platform
