#pragma once

namespace game {

// The equipment list panel's object template, registered under its catalogue address.
class BuildingPanelTemplate {
public:
    static void Register();
};

}  // namespace game
