#pragma once

#include <cstdint>

#include <string>

#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectRef.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/IPanelView.h"
#include "UI/PanelSystem/PanelParameter.h"

namespace game {

// The registry record of one existing panel.
struct PanelInfo {
    std::string PanelName;
    std::string AssetAddress;
    game::CanvasType CanvasType = game::CanvasType::Main;
    platform::WeakRef<platform::GameObject> PanelObject;
    // Valid while PanelObject exists: the view is a component of it.
    IPanelView* View = nullptr;
    // The bag given to the preparation that created the panel, as passed (none when none was).
    PanelParameterPtr Parameter;
    bool IsVisible = false;
    bool AllowCameraControl = true;
    // The selection from before the panel's show is held for it and not yet given back.
    bool HoldsFocus = false;
    // When it took the focus, counted across panels: a higher one was shown over it.
    std::uint64_t FocusOrder = 0;

    // The view, or none once the panel's object is gone.
    IPanelView* LiveView() const { return PanelObject ? View : nullptr; }
};

}  // namespace game
