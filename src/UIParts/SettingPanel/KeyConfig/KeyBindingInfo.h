#pragma once

#include <string>

namespace game {

// One rebindable binding of the key configuration, as listed for a device group.
struct KeyBindingInfo {
    std::string ActionName;
    std::string ActionDisplayName;
    int BindingIndex = 0;
    std::string DeviceGroup;
    std::string CurrentPath;
    std::string OriginalPath;
    std::string DisplayString;
    bool IsComposite = false;
    bool IsPartOfComposite = false;

    friend bool operator==(const KeyBindingInfo&, const KeyBindingInfo&) = default;
    bool SameBinding(const KeyBindingInfo& other) const {
        return ActionName == other.ActionName && BindingIndex == other.BindingIndex;
    }
};

}  // namespace game
