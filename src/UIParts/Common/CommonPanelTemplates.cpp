/*
 * Puts the shared panel style in use and then has each listed panel template register itself, in
 * one straight run. RegisterAll keeps no state and has no guard, so a second call runs each step
 * again. A new panel template needs both its include above and its own call in the list.
 */
#include "UIParts/Common/CommonPanelTemplates.h"

#include "UIParts/AdviceChoicePanel/AdviceChoicePanelTemplate.h"
#include "UIParts/BaseFrame/BaseFrameTemplate.h"
#include "UIParts/BuildingControllerPanel/BuildingControllerPanelTemplate.h"
#include "UIParts/BuildingPanel/BuildingPanelTemplate.h"
#include "UIParts/EquipmentPanel/EquipmentPanelTemplate.h"
#include "UIParts/ClearPanel/ClearPanelTemplate.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/ConfirmPanel/ConfirmPanelTemplate.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelTemplate.h"
#include "UIParts/GlobalFade/GlobalFadeTemplate.h"
#include "UIParts/LoadPanel/LoadPanelTemplate.h"
#include "UIParts/LoadingPanel/LoadingPanelTemplate.h"
#include "UIParts/MainMenuPanel/MainMenuPanelTemplate.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelTemplate.h"
#include "UIParts/NoticeBox/NoticeBoxTemplate.h"
#include "UIParts/ProjectCompletePanel/ProjectCompletePanelTemplate.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelTemplate.h"
#include "UIParts/SavePanel/SavePanelTemplate.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelTemplate.h"
#include "UIParts/SettingPanel/SettingPanelTemplate.h"
#include "UIParts/SplashPanel/SplashPanelTemplate.h"
#include "UIParts/StaffPanel/StaffPanelTemplate.h"
#include "UIParts/StoryPanel/StoryPanelTemplate.h"
#include "UIParts/StoryStagePanel/StoryStagePanelTemplate.h"
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelTemplate.h"
#include "UIParts/StreamingPanel/StreamingPanelTemplate.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelTemplate.h"
#include "UIParts/SystemMenuPanel/SystemMenuPanelTemplate.h"
#include "UIParts/TitleScreen/TitleScreenTemplate.h"
#include "UIParts/TutorialGuidePanel/TutorialGuidePanelTemplate.h"
#include "UIParts/VideoPanel/VideoPanelTemplate.h"

namespace game {

void CommonPanelTemplates::RegisterAll() {
    // Comes ahead of the registrations, so a template that reads the style while registering finds
    // it already in use.
    PanelStyle::Use();
    // No result is looked at between the calls, and an exception that escapes one of them would
    // leave the templates after it unregistered.
    GlobalFadeTemplate::Register();
    LoadingPanelTemplate::Register();
    ConfirmPanelTemplate::Register();
    TitleScreenTemplate::Register();
    SplashPanelTemplate::Register();
    // A different template from LoadingPanelTemplate above; each needs its own call.
    LoadPanelTemplate::Register();
    StoryStagePanelTemplate::Register();
    MainMenuPanelTemplate::Register();
    BaseFrameTemplate::Register();
    NoticeBoxTemplate::Register();
    MentalBreakPanelTemplate::Register();
    ClearPanelTemplate::Register();
    GameAchievementPanelTemplate::Register();
    VideoPanelTemplate::Register();
    SettingPanelTemplate::Register();
    SavePanelTemplate::Register();
    SystemMenuPanelTemplate::Register();
    StaffPanelTemplate::Register();
    // Its header sits in the SettingPanel folder, yet it is registered by its own call and not
    // left to SettingPanelTemplate.
    KeyConfigPanelTemplate::Register();
    StreamingPanelTemplate::Register();
    AdviceChoicePanelTemplate::Register();
    TutorialGuidePanelTemplate::Register();
    StoryPanelTemplate::Register();
    BuildingControllerPanelTemplate::Register();
    StreamingSettingPanelTemplate::Register();
    StreamingCompletePanelTemplate::Register();
    ProjectCompletePanelTemplate::Register();
    ProjectInfoPanelTemplate::Register();
    BuildingPanelTemplate::Register();
    EquipmentPanelTemplate::Register();
}

}  // namespace game
