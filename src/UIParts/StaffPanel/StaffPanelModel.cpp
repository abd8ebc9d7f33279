/*
 * Fills the credits text once, at construction, and falls back to credits built in code when the
 * localized lookup yields an empty string.
 */
#include "UIParts/StaffPanel/StaffPanelModel.h"

#include "Constants/GameInfo.h"
#include "Localization/LocalizationHelper.h"

namespace game {

StaffPanelModel::StaffPanelModel() { LoadCredits(); }

void StaffPanelModel::LoadCredits() {
    std::string text = LocalizationHelper::GetString(Table, Key);
    if (text.empty()) text = DefaultCredits();
    _creditsText.SetValue(text);
}

std::string StaffPanelModel::DefaultCredits() {
    std::string text = "<size=24><b>" + std::string(GameInfo::Title) + "</b></size>\n\n";
    const std::pair<const char*, const char*> groups[] = {
        {"企画・開発", "The Ruvi Team"}, {"プロデューサー", "-"}, {"ディレクター", "-"}, {"プログラマー", "-"},
        {"アーティスト", "-"},          {"サウンド", "-"},
        {"Special Thanks", "SDL, FFmpeg, zlib, nlohmann/json, {fmt}, GoogleTest"}};
    bool first = true;
    // An entry ends with one newline, so the extra newline before all but the first leaves a blank
    // line between groups. The title's own "\n\n" already spaces the first one.
    for (const auto& [role, name] : groups) {
        if (!first) text += "\n";
        first = false;
        text += "<b>" + std::string(role) + "</b>\n" + name + "\n";
    }
    return text;
}

void StaffPanelModel::Dispose() { _creditsText.Dispose(); }

}  // namespace game
