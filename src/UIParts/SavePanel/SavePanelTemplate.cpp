/*
 * Registers a builder for the save screen under the address the catalog gives it. The layout is
 * the load panel's slot screen; the callback only decides which view component it gets, so a
 * change to BuildSlotScreen reaches this screen too.
 */
#include "UIParts/SavePanel/SavePanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/LoadPanel/LoadPanelTemplate.h"
#include "UIParts/SavePanel/SavePanelView.h"

namespace game {

void SavePanelTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::Save), std::string(PanelNames::Save),
                            [](platform::GameObject& root) {
                                LoadPanelTemplate::BuildSlotScreen(
                                    root, [](platform::GameObject& r) -> LoadPanelView* { return r.AddComponent<SavePanelView>(); },
                                    false);
                            });
}

}  // namespace game
