/*
 * Reduces an address to a name in three steps: cut to the last path element, rewrite the
 * extension, then filter and capitalise. The result can be empty or start with a digit, and
 * callers have to handle both.
 */
#include "Platform/Assets/AssetKeyRule.h"

namespace game::platform {
namespace {

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The letters that the extension contributes to the key.
std::string ExtensionSuffix(std::string_view extension) {
    const std::string lower = Lower(extension);
    // Matching ignores case, but an extension not listed here keeps its own: "MP4" stays "MP4".
    if (lower == "png" || lower == "jpeg" || lower == "jpg" || lower == "asset") return {};
    if (lower == "csv") return "CSV";
    return std::string(extension);
}

}  // namespace

std::string AssetKeyRule::KeyOf(std::string_view address) {
    std::string_view name = address;
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);

    std::string raw(name);
    // A dot at position 0 starts no extension, so ".png" keeps its letters and ends as "Png".
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        raw = std::string(name.substr(0, dot)) + ExtensionSuffix(name.substr(dot + 1));

    std::string key;
    key.reserve(raw.size());
    for (char c : raw)
        if (IsKeyCharacter(c)) key += c;
    if (!key.empty() && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
    return key;
}

}  // namespace game::platform
