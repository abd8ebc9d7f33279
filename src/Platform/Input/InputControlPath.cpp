#include "Platform/Input/InputControlPath.h"

namespace game::platform {

std::optional<InputControlPath> InputControlPath::Parse(std::string_view text) {
    if (text.size() < 4 || text.front() != '<') return std::nullopt;
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    if (close + 1 >= text.size() || text[close + 1] != '/') return std::nullopt;
    const std::string_view family = text.substr(1, close - 1);
    const std::string_view control = text.substr(close + 2);
    if (control.empty() || control.back() == '/' || family.find_first_of("</ ") != std::string_view::npos) return std::nullopt;
    return InputControlPath{std::string(family), std::string(control)};
}

}  // namespace game::platform
