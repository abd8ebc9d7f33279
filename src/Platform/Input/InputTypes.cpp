/*
 * Gives the input enums printable names and compares names without regard to letter case.
 */
#include "Platform/Input/InputTypes.h"

#include <algorithm>
#include <cctype>

namespace game::platform {

const char* ToString(InputActionType type) {
    switch (type) {
        case InputActionType::Button: return "Button";
        case InputActionType::Value: return "Value";
        case InputActionType::PassThrough: return "PassThrough";
    }
    // Reached only when the value matches no enumerator.
    return "?";
}

const char* ToString(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled: return "Disabled";
        case InputActionPhase::Waiting: return "Waiting";
        case InputActionPhase::Started: return "Started";
        case InputActionPhase::Performed: return "Performed";
        case InputActionPhase::Canceled: return "Canceled";
    }
    return "?";
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal takes only the start of b and would read past a
    // shorter one. The unsigned char parameters keep std::tolower away from negative values, for
    // which it is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace game::platform
