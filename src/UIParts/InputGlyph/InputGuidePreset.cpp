/*
 * Turns each screen state into an ordered list of label and action pairs for the input guide.
 * List-like panels share one three-row base, some with a tab row appended, while the building
 * modes spell out their own rows. InputGuideView builds its rows in vector order, so the order
 * here is the order shown.
 */
#include "UIParts/InputGlyph/InputGuidePreset.h"

#include <string_view>

#include "GameInputs/InputActionTypeName.h"
#include "Localization/LocalizationHelper.h"

namespace game {

namespace {

using Name = InputActionTypeName;

// The key is looked up in StringUITable, and the action names are copied into strings the entry
// owns, since the initializer list ends with the call.
InputGuideEntry Entry(std::string_view key, std::initializer_list<std::string_view> actions) {
    std::vector<std::string> names(actions.begin(), actions.end());
    return InputGuideEntry(LocalizationHelper::GetString("StringUITable", key), std::move(names));
}

// Confirm, back out, move the cursor: the rows of every list-like sub-panel.
std::vector<InputGuideEntry> SubmitCancelNavigate(std::string_view cancelKey) {
    // Only the label of the second row varies: SystemMenu passes 閉じる, yet the icon is still that
    // of Cancel.
    return {Entry("決定", {Name::Submit}), Entry(cancelKey, {Name::Cancel}), Entry("カーソル移動", {Name::Navigate})};
}

// The panels with tabs name the keys that switch them, the keyboard's as the pad's shoulders.
std::vector<InputGuideEntry> WithTabs(std::vector<InputGuideEntry> rows) {
    // Both shoulders go in one entry, so their icons share a label; StoryPanel thus gets four
    // rows, not five.
    rows.push_back(Entry("タブ切替", {Name::LeftShoulder, Name::RightShoulder}));
    return rows;
}

}  // namespace

std::vector<InputGuideEntry> InputGuidePreset::MainIdle() {
    // The cursor here is the tile cursor, which the player map moves.
    return {Entry("メニュー有効化", {Name::MenuActive}), Entry("カーソル移動", {Name::MoveTileCursorForTilemap})};
}

std::vector<InputGuideEntry> InputGuidePreset::MainMenuActive() {
    return {Entry("決定", {Name::Submit}), Entry("カーソル移動", {Name::Navigate})};
}

std::vector<InputGuideEntry> InputGuidePreset::SubPanelDefault() { return SubmitCancelNavigate("キャンセル"); }
std::vector<InputGuideEntry> InputGuidePreset::BuildingPanel() { return SubmitCancelNavigate("キャンセル"); }
std::vector<InputGuideEntry> InputGuidePreset::StreamingSettingPanel() { return WithTabs(SubmitCancelNavigate("キャンセル")); }
std::vector<InputGuideEntry> InputGuidePreset::SystemMenu() { return SubmitCancelNavigate("閉じる"); }
std::vector<InputGuideEntry> InputGuidePreset::AchievementPanel() { return SubmitCancelNavigate("キャンセル"); }
std::vector<InputGuideEntry> InputGuidePreset::StoryPanel() { return WithTabs(SubmitCancelNavigate("キャンセル")); }

std::vector<InputGuideEntry> InputGuidePreset::BuildingModeBuild() {
    // Confirming here is the Build action, not Submit as in the panels.
    return {Entry("配置決定", {Name::Build}), Entry("回転", {Name::LeftRotate, Name::RightRotate}),
            Entry("移設", {Name::BuildingMoveMode}), Entry("撤去", {Name::BuildingDeleteMode}),
            Entry("キャンセル", {Name::Cancel})};
}

std::vector<InputGuideEntry> InputGuidePreset::BuildingModeRelocationPick() {
    return {Entry("選択", {Name::Build}), Entry("撤去", {Name::BuildingDeleteMode}), Entry("キャンセル", {Name::Cancel})};
}

std::vector<InputGuideEntry> InputGuidePreset::BuildingModeRelocationPlace() {
    return {Entry("配置決定", {Name::Build}), Entry("回転", {Name::LeftRotate, Name::RightRotate}),
            Entry("キャンセル", {Name::Cancel})};
}

std::vector<InputGuideEntry> InputGuidePreset::BuildingModeRemoval() {
    // Build carries the 撤去 label in this mode, whereas in BuildingModeBuild that label belongs to
    // BuildingDeleteMode.
    return {Entry("撤去", {Name::Build}), Entry("移設", {Name::BuildingMoveMode}), Entry("キャンセル", {Name::Cancel})};
}

}  // namespace game
