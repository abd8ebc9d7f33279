#include "UIParts/Common/CommonPanelTemplates.h"

#include "UIParts/ConfirmPanel/ConfirmPanelTemplate.h"
#include "UIParts/GlobalFade/GlobalFadeTemplate.h"
#include "UIParts/LoadingPanel/LoadingPanelTemplate.h"

namespace game {

void CommonPanelTemplates::RegisterAll() {
    GlobalFadeTemplate::Register();
    LoadingPanelTemplate::Register();
    ConfirmPanelTemplate::Register();
}

}  // namespace game
