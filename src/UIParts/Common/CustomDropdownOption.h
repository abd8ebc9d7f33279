#pragma once

#include <any>
#include <string>
#include <utility>

namespace game {

// One choice of a drop-down: its display text and whatever the owner attaches to it (the text
// itself when the owner attaches nothing).
struct CustomDropdownOption {
    std::string Text;
    std::any Value;

    CustomDropdownOption() = default;
    explicit CustomDropdownOption(std::string text, std::any value = {})
        : Text(std::move(text)), Value(value.has_value() ? std::move(value) : std::any(Text)) {}
};

}  // namespace game
