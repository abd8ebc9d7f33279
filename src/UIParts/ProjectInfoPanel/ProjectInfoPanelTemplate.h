#pragma once

namespace game {

// The commission info panel of the world map, registered under its address.
class ProjectInfoPanelTemplate {
public:
    static void Register();
};

}  // namespace game
