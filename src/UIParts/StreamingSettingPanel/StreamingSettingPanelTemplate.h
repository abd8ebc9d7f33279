#pragma once

namespace game {

// The stream set-up panel and its equipment popup, built in code: a card with three tabs over
// their pages, the check list and the start button; the popup is a card with a list of rows.
struct StreamingSettingPanelTemplate {
    static constexpr const char* TextTable = "StringStreamSetupTable";
    static void Register();
};

}  // namespace game
