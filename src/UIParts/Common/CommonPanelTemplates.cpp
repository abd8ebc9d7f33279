#include "UIParts/Common/CommonPanelTemplates.h"

#include "UIParts/Common/PanelStyle.h"
#include "UIParts/ConfirmPanel/ConfirmPanelTemplate.h"
#include "UIParts/GlobalFade/GlobalFadeTemplate.h"
#include "UIParts/LoadingPanel/LoadingPanelTemplate.h"
#include "UIParts/LoadPanel/LoadPanelTemplate.h"
#include "UIParts/SplashPanel/SplashPanelTemplate.h"
#include "UIParts/StoryStagePanel/StoryStagePanelTemplate.h"
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelTemplate.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelTemplate.h"
#include "UIParts/TitleScreen/TitleScreenTemplate.h"

namespace game {

void CommonPanelTemplates::RegisterAll() {
    PanelStyle::Use();
    GlobalFadeTemplate::Register();
    LoadingPanelTemplate::Register();
    ConfirmPanelTemplate::Register();
    TitleScreenTemplate::Register();
    SplashPanelTemplate::Register();
    LoadPanelTemplate::Register();
    StoryStagePanelTemplate::Register();
    StreamingSettingPanelTemplate::Register();
    StreamingCompletePanelTemplate::Register();
}

}  // namespace game
