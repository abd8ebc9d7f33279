#include "Platform/Input/InputTypes.h"

namespace game::platform {

const char* ToString(InputActionType type) {
    switch (type) {
        case InputActionType::Button: return "Button";
        case InputActionType::Value: return "Value";
        case InputActionType::PassThrough: return "PassThrough";
    }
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

}  // namespace game::platform
