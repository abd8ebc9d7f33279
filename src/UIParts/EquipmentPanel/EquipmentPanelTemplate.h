#pragma once

namespace game {

// The office equipment panel's and the desk upgrade question's object templates.
class EquipmentPanelTemplate {
public:
    static void Register();
};

}  // namespace game
