/*
 * Parses a file's bytes into a JSON asset, rethrowing a parse error as a runtime_error that names
 * the file.
 */
#include "Platform/Assets/JsonAsset.h"

#include <stdexcept>

namespace game::platform {

std::shared_ptr<JsonAsset> JsonAsset::FromFile(const AssetFile& file) {
    std::string_view bytes = file.bytes;
    // Trims only the view, so file.bytes keeps its mark.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    try {
        return std::make_shared<JsonAsset>(nlohmann::json::parse(bytes));
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file.path.string() + " is not valid JSON: " + e.what());
    }
}

}  // namespace game::platform
