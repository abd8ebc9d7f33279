#pragma once

#include <optional>
#include <vector>
#include <string>
#include <string_view>

namespace game::platform {

// One binding of an action map, as the action-set document stores it, with its run-time overrides.
struct InputBinding {
    std::string name;          // empty, the composite's name, or the part name
    std::string id;
    std::string path;          // control path, or the composite kind ("2DVector", "OneModifier")
    std::string interactions;
    std::string processors;
    std::string groups;        // control schemes, joined by ';'
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    std::optional<std::string> overridePath;          // an empty override switches the binding off
    std::optional<std::string> overrideInteractions;
    std::optional<std::string> overrideProcessors;

    const std::string& EffectivePath() const { return overridePath ? *overridePath : path; }
    bool HasOverrides() const { return overridePath || overrideInteractions || overrideProcessors; }
    // Whether the group list names the scheme (empty elements and order do not matter).
    bool InGroup(std::string_view group) const;
};

struct InputControlScheme {
    struct DeviceRequirement {
        std::string devicePath;
        bool isOptional = false;
        bool isOR = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> devices;
};

}  // namespace game::platform
