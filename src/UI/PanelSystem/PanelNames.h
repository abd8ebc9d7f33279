/*
 * Holds the strings under which panels are registered, catalogued and looked up, with no logic of
 * its own.
 */
#pragma once

#include <string_view>

namespace game {

// The registry name of every panel of the game.
struct PanelNames {
    // Each value also serves as folder and file name in PanelCatalog::TemplateAddress unless that
    // function makes an exception, so changing one moves the address its template is loaded from.
    static constexpr std::string_view Splash = "SplashPanel";
    static constexpr std::string_view MainMenu = "MainMenuPanel";
    // Not every value ends in "Panel": this one leads to "TitleScreen/TitleScreen.prefab" under
    // the template root.
    static constexpr std::string_view Title = "TitleScreen";
    static constexpr std::string_view BaseFrame = "BaseFrame";
    static constexpr std::string_view GameAchievement = "GameAchievementPanel";
    static constexpr std::string_view Story = "StoryPanel";
    static constexpr std::string_view Building = "BuildingPanel";
    static constexpr std::string_view Equipment = "EquipmentPanel";
    static constexpr std::string_view EquipmentSelect = "EquipmentSelectPanel";
    static constexpr std::string_view MentalBreak = "MentalBreakPanel";
    static constexpr std::string_view ProjectComplete = "ProjectCompletePanel";
    static constexpr std::string_view ProjectInfo = "ProjectInfoPanel";
    static constexpr std::string_view StreamingSetting = "StreamingSettingPanel";
    static constexpr std::string_view BuildingController = "BuildingControllerPanel";
    static constexpr std::string_view Streaming = "StreamingPanel";
    static constexpr std::string_view StreamingComplete = "StreamingCompletePanel";
    static constexpr std::string_view StoryStage = "StoryStagePanel";
    static constexpr std::string_view Clear = "ClearPanel";
    // The value, not the constant's name, is what lookups compare: "TutorialGuide" would find
    // nothing.
    static constexpr std::string_view TutorialGuide = "TutorialGuidePanel";
    static constexpr std::string_view NoticeBox = "NoticeBox";
    static constexpr std::string_view Load = "LoadPanel";
    // Has a template address of its own, so this value is only the key there; the same holds for
    // EquipmentSelect and Video.
    static constexpr std::string_view Setting = "SettingPanel";
    static constexpr std::string_view Staff = "StaffPanel";
    static constexpr std::string_view Confirm = "ConfirmPanel";
    static constexpr std::string_view EquipmentUpgradeConfirm = "EquipmentUpgradeConfirmModal";
    static constexpr std::string_view Video = "VideoPanel";
    static constexpr std::string_view AdviceChoice = "AdviceChoicePanel";
    static constexpr std::string_view SystemMenu = "SystemMenuPanel";
    static constexpr std::string_view Save = "SavePanel";
    static constexpr std::string_view Loading = "LoadingPanel";
    // DestroyAllPanelsAsync compares with this value to leave the panel standing.
    static constexpr std::string_view GlobalFade = "GlobalFade";
};

}  // namespace game
