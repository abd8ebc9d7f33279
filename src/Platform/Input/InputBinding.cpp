/*
 * Searches a ';'-joined group list element by element. Matches are whole and case-sensitive, and
 * an empty group never matches.
 */
#include "Platform/Input/InputBinding.h"

namespace game::platform {

bool InputBinding::InGroup(std::string_view group) const {
    std::string_view rest = groups;
    while (true) {
        const std::size_t semi = rest.find(';');
        if (rest.substr(0, semi) == group && !group.empty()) return true;
        if (semi == std::string_view::npos) return false;
        rest.remove_prefix(semi + 1);
    }
}

}  // namespace game::platform
