/*
 * Registers a builder for the fade panel under its catalog address and name. The builder makes the
 * panel root, lays a black cover under it, then adds the view and hands it both canvas groups.
 */
#include "UIParts/GlobalFade/GlobalFadeTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIFactory.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/GlobalFade/GlobalFadeView.h"

namespace game {

void GlobalFadeTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::GlobalFade), std::string(PanelNames::GlobalFade),
                            [](platform::GameObject& root) {
                                platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
                                platform::Image* cover = PanelStyle::MakeFill(&root, "Cover", platform::Color::Black());
                                // The cover has a canvas group apart from the root's, so the
                                // view's fades change this one and leave the panel's own group
                                // alone.
                                auto* coverGroup = cover->GetGameObject().AddComponent<platform::CanvasGroup>();
                                // Transparent and letting input through, the same state
                                // SetFadeInImmediate sets, so a freshly built cover hides nothing.
                                coverGroup->SetAlpha(0.0f);
                                coverGroup->SetInteractable(false);
                                coverGroup->SetBlocksRaycasts(false);
                                auto* view = root.AddComponent<GlobalFadeView>();
                                view->SetCanvasGroup(group);
                                view->SetFadeCanvasGroup(coverGroup);
                            });
}

}  // namespace game
