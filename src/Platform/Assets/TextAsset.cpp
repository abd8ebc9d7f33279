/*
 * Copies a file's bytes into a text asset minus a leading byte-order mark, without validating the
 * encoding.
 */
#include "Platform/Assets/TextAsset.h"

namespace game::platform {

std::shared_ptr<TextAsset> TextAsset::FromFile(const AssetFile& file) {
    std::string_view bytes = file.bytes;
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return std::make_shared<TextAsset>(std::string(bytes));
}

}  // namespace game::platform
