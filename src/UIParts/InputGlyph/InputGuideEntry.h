#pragma once

#include <string>
#include <vector>

namespace game {

// One row of the on-screen input guide: the icons of its actions, then its label.
struct InputGuideEntry {
    InputGuideEntry(std::string label, std::vector<std::string> actionTypes)
        : Label(std::move(label)), ActionTypes(std::move(actionTypes)) {}

    // Display text, already localised.
    std::string Label;
    // Usually one action; two for a pair such as the two rotations (icons in this order).
    std::vector<std::string> ActionTypes;

    friend bool operator==(const InputGuideEntry&, const InputGuideEntry&) = default;
};

}  // namespace game
