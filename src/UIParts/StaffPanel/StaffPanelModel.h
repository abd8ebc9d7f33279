#pragma once

#include <string>

#include "Platform/Reactive/ReactiveProperty.h"

namespace game {

// The credits text of the staff roll, from the credits table, or the built-in credits when the
// table's text is empty.
class StaffPanelModel {
public:
    static constexpr const char* Table = "StringCreditsTable";
    static constexpr const char* Key = "StaffRole";

    StaffPanelModel();
    platform::ReadOnlyReactiveProperty<std::string> CreditsText() const { return _creditsText; }
    void Dispose();

    // This game's own credits: its title, then each role with its people.
    static std::string DefaultCredits();

private:
    void LoadCredits();

    platform::ReactiveProperty<std::string> _creditsText{std::string()};
};

}  // namespace game
