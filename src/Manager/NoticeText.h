#pragma once

#include <string>
#include <string_view>

namespace game {

// Fills a notice or label text without ever throwing: every "{0}" takes the value; a text
// without one (the table's own key, shown as its fallback) has its first marker filled instead,
// "XXX" before a lone "X".
inline std::string FillPlaceholder(std::string_view text, std::string_view value, std::string_view marker = "{0}") {
    std::string out;
    if (text.find(marker) != std::string_view::npos) {
        for (std::size_t i = 0; i < text.size();) {
            if (text.compare(i, marker.size(), marker) == 0) {
                out.append(value);
                i += marker.size();
            } else {
                out.push_back(text[i++]);
            }
        }
        return out;
    }
    for (std::string_view fallback : {std::string_view("XXX"), std::string_view("X")}) {
        const std::size_t at = text.find(fallback);
        if (at == std::string_view::npos) continue;
        out.append(text.substr(0, at)).append(value).append(text.substr(at + fallback.size()));
        return out;
    }
    return std::string(text);
}

}  // namespace game
