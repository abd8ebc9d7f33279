#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "UI/PanelSystem/CanvasType.h"

namespace game {

// How a panel is opened: prepared first and shown later, or shown in one step.
enum class PanelOpening { Prepare, Show };

// What the openers and the templates of one panel agree on.
struct PanelCatalogEntry {
    std::string_view name;
    std::string_view viewClass;
    CanvasType layer;
    bool allowCameraControl;
    PanelOpening opening;
    // The view's choices against the base view's defaults (no fade, Cancel closes, takes the focus).
    bool fades = false;
    bool closeOnCancel = true;
    bool affectsFocus = true;
};

// The panels of the game with their template addresses, layers and camera flags.
class PanelCatalog {
public:
    // Every template address ends with the object-template extension.
    static constexpr std::string_view TemplateExtension = ".prefab";
    static constexpr std::string_view TemplateRoot = "Assets/Project/UIParts/";

    // "Assets/Project/UIParts/<name>/<name>.prefab", except for the panels whose templates lie
    // elsewhere. A commission completed with its bonus has a template of its own.
    static std::string TemplateAddress(std::string_view panelName, bool withCommissionBonus = false);

    static std::span<const PanelCatalogEntry> Entries();
    static const PanelCatalogEntry* Find(std::string_view panelName);
};

}  // namespace game
