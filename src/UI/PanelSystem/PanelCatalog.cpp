/*
 * Answers two questions about a panel name: which fixed settings it has and where its template
 * lies. The settings sit in one constant table that Entries exposes whole and Find searches by
 * exact name. TemplateAddress does not consult that table: it works from the name alone, so a name
 * without a row still gets an address. Nothing here changes at run time, so no call has to come
 * before another.
 */
#include "UI/PanelSystem/PanelCatalog.h"

#include <array>

#include "UI/PanelSystem/PanelNames.h"

namespace game {

namespace {

using enum CanvasType;
// Short names for the rows below. A row that stops after its opening takes the struct's defaults;
// NoticeBox spells out false, true, false: no fade, Cancel closes it, the focus is left alone.
constexpr auto Prepare = PanelOpening::Prepare;
constexpr auto Show = PanelOpening::Show;

// name, view class, layer, camera, opening, fades, Cancel closes, takes the focus
constexpr std::array<PanelCatalogEntry, 31> kEntries{{
    {PanelNames::Splash, "SplashPanelView", Main, true, Show},
    {PanelNames::Title, "TitleScreenView", Main, true, Prepare},
    {PanelNames::Loading, "LoadingPanelView", Loading, true, Show},
    {PanelNames::MainMenu, "MainMenuPanelView", Main, true, Prepare},
    {PanelNames::BaseFrame, "BaseFrameView", MainCover, true, Prepare},
    {PanelNames::BuildingController, "BuildingControllerPanelView", Main, true, Prepare},
    {PanelNames::StoryStage, "StoryStagePanelView", Main, true, Prepare},
    {PanelNames::TutorialGuide, "TutorialGuideView", Main, true, Prepare, false, false},
    {PanelNames::Building, "BuildingPanelView", Main, false, Show, true},
    {PanelNames::Equipment, "EquipmentPanelView", Main, true, Prepare, true},
    {PanelNames::EquipmentUpgradeConfirm, "EquipmentUpgradeConfirmModalView", PopUp, false, Prepare, true},
    {PanelNames::ProjectInfo, "ProjectInfoPanelView", Main, true, Prepare},
    {PanelNames::ProjectComplete, "ProjectCompletePanelView", MainCover, true, Show},
    {PanelNames::GameAchievement, "GameAchievementPanelView", Main, false, Prepare, true, false},
    {PanelNames::Story, "StoryPanelView", Main, false, Show, true, false},
    {PanelNames::MentalBreak, "MentalBreakPanelView", MainCover, true, Show, true},
    {PanelNames::Clear, "ClearPanelView", PopUp, false, Show},
    {PanelNames::SystemMenu, "SystemMenuPanelView", Main, false, Show, true},
    {PanelNames::Load, "LoadPanelView", Main, true, Prepare, true},
    {PanelNames::Save, "SavePanelView", Main, true, Prepare, true},
    {PanelNames::Setting, "SettingPanelView", PopUp, true, Prepare, true},
    {PanelNames::Staff, "StaffPanelView", PopUp, true, Prepare, true},
    {PanelNames::Confirm, "ConfirmPanelView", PopUp, false, Show, true},
    {PanelNames::StreamingSetting, "StreamingSettingPanelView", Main, false, Prepare, true, false},
    {PanelNames::EquipmentSelect, "EquipmentSelectPanelView", PopUp, false, Prepare, true},
    {PanelNames::Streaming, "StreamingPanelView", Main, false, Prepare, false, false},
    {PanelNames::AdviceChoice, "AdviceChoicePanelView", PopUp, true, Show, true},
    {PanelNames::StreamingComplete, "StreamingCompletePanelView", Main, false, Prepare, true},
    {PanelNames::NoticeBox, "NoticeBoxView", PopUp, true, Prepare, false, true, false},
    {PanelNames::Video, "VideoPanelView", PopUp, true, Prepare},
    {PanelNames::GlobalFade, "GlobalFadeView", Transition, true, Show},
}};

std::string WithExtension(std::string_view path) {
    std::string address(path);
    address += PanelCatalog::TemplateExtension;
    return address;
}

}  // namespace

// The exceptions are tested before the general pattern, because the pattern would accept their
// names too. The bonus flag matters for ProjectComplete alone; without it that panel falls through
// to the pattern.
std::string PanelCatalog::TemplateAddress(std::string_view panelName, bool withCommissionBonus) {
    if (panelName == PanelNames::EquipmentSelect)
        return WithExtension("Assets/Project/UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanel");
    // Only the file name departs from the pattern here, which would give
    // SettingPanel/SettingPanel.
    if (panelName == PanelNames::Setting) return WithExtension("Assets/Project/UIParts/SettingPanel/SettingPanel_Mobile");
    if (panelName == PanelNames::Video) return WithExtension("Assets/Project/UIParts/VideoPanel/VideoPlayerPanel");
    if (panelName == PanelNames::ProjectComplete && withCommissionBonus)
        return WithExtension("Assets/Project/UIParts/ProjectCompletePanel/ProjectCompletePanel_With_Bounus");
    // "StoryPanel" becomes "Assets/Project/UIParts/" + "StoryPanel" + "/" + "StoryPanel", then
    // ".prefab".
    std::string address(TemplateRoot);
    address.append(panelName).append("/").append(panelName);
    return WithExtension(address);
}

std::span<const PanelCatalogEntry> PanelCatalog::Entries() { return kEntries; }

// Gives null for an unlisted name, which callers must handle. The entry lies in static storage, so
// the pointer stays good for the whole run.
const PanelCatalogEntry* PanelCatalog::Find(std::string_view panelName) {
    for (const auto& entry : kEntries)
        if (entry.name == panelName) return &entry;
    return nullptr;
}

}  // namespace game
