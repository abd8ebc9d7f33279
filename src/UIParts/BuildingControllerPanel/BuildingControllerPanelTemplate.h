#pragma once

namespace game {

// The "BuildingControllerPanel" template, built in code: the guide and alert banners along the top,
// the chosen equipment's card and the money on the right, the mode toggles bottom left and the
// rotate, cancel and decide buttons bottom right. The office stays visible between them.
struct BuildingControllerPanelTemplate {
    static void Register();
};

}  // namespace game
