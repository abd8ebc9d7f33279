#pragma once

// The shipped content as the content tests read it: master-data tables as raw cells (so a
// misspelt cell is seen, not forgiven), string tables as JSON, and the sounds that ship.
#include "Platform/BuildPaths.h"
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace game::testing::content {

namespace fs = std::filesystem;
using Row = std::vector<std::string>;

inline const fs::path kAssets = RUVI_ASSET_ROOT;
inline const fs::path kParams = kAssets / "Project/Repository/Params";
inline const std::vector<std::string> kLocales = {"ja", "en", "ko", "zh-CN", "zh-TW"};

// The rows of a master-data table without its header. The shipped tables use no quotes, so a
// plain split is enough; a trailing comma is an empty last cell and a blank line no row.
inline std::vector<Row> ReadTable(const std::string& name) {
    std::ifstream in(kParams / (name + ".csv"));
    EXPECT_TRUE(in) << name;
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        Row row;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) row.push_back(cell);
        if (line.back() == ',') row.emplace_back();
        rows.push_back(std::move(row));
    }
    return rows;
}

inline std::string Cell(const Row& row, std::size_t i) { return i < row.size() ? row[i] : std::string(); }

// A JSON file; an empty object when the file is missing (and the case fails).
inline nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << file;
    return in ? nlohmann::json::parse(in) : nlohmann::json::object();
}

// One locale of a string table.
inline nlohmann::json ReadStringTable(const std::string& table, const std::string& locale) {
    return ReadJson(kAssets / "Localization" / table / (table + "_" + locale + ".json"));
}

// Every sound effect that ships, each at "Audio/SE/" + name.
inline const std::vector<std::string> kSoundEffects = {
    "SE_Common_ActionComplete", "SE_Common_ActionStart", "SE_Common_AllStoryClear", "SE_Common_BuildFail",
    "SE_Common_Cancel", "SE_Common_CommissionProgress", "SE_Common_Cursor", "SE_Common_Decide",
    "SE_Common_GameClear", "SE_Common_Load", "SE_Common_Lock", "SE_Common_MentalBreak", "SE_Common_MentalDown",
    "SE_Common_Move", "SE_Common_NotifyAchieveUnlock", "SE_Common_NotifyEquipBreak",
    "SE_Common_NotifyScenarioUnlock", "SE_Common_Place", "SE_Common_ProjectClick", "SE_Common_ProjectComplete",
    "SE_Common_ProjectStart", "SE_Common_Remove", "SE_Common_RewardGet", "SE_Common_Save",
    "SE_Common_SkillActivate", "SE_Common_StreamEnd", "SE_Common_StreamEndJingle", "SE_Common_StreamEndJingleA",
    "SE_Common_StreamStart1", "SE_Common_StreamStart2", "SE_Common_TextNext", "SE_Common_TutorialClear",
    "SE_STORY_Bell_Rin", "SE_STORY_Bell_Shan", "SE_STORY_Bishi", "SE_STORY_Button_Click", "SE_STORY_Cheers",
    "SE_STORY_Chime", "SE_STORY_Click", "SE_STORY_Commonn01", "SE_STORY_Commonn02", "SE_STORY_Commonn03",
    "SE_STORY_Commonn04", "SE_STORY_Commonn05", "SE_STORY_Commonn07", "SE_STORY_Commonn08", "SE_STORY_Dash",
    "SE_STORY_Door_Open", "SE_STORY_Dosu", "SE_STORY_EP10_01", "SE_STORY_EP10_02", "SE_STORY_EP10_03",
    "SE_STORY_EP10_04", "SE_STORY_EP10_05", "SE_STORY_EP10_06", "SE_STORY_EP10_07", "SE_STORY_EP10_08",
    "SE_STORY_EP10_09", "SE_STORY_EP10_10", "SE_STORY_EP10_11", "SE_STORY_Gaya", "SE_STORY_Goku_tei",
    "SE_STORY_Haishin_end", "SE_STORY_Hokou", "SE_STORY_Holo_Window", "SE_STORY_Josho", "SE_STORY_Kaisou",
    "SE_STORY_Kira", "SE_STORY_Kirikae", "SE_STORY_Kirikae2", "SE_STORY_Studium", "SE_STORY_Taoreru",
    "SE_STORY_Vanish", "SE_Stream_AppearEffect", "SE_Stream_ChoiceExecute", "SE_Stream_ChoiceFail",
    "SE_Stream_ChoiceSuccess", "SE_Stream_FanComment", "SE_Stream_HyperChatBlue", "SE_Stream_HyperChatRed",
    "SE_Stream_HyperChatYellow", "SE_Stream_IntroGesture", "SE_Stream_OutroGesture", "SE_Stream_ResultCount",
    "SE_Stream_ScoreGame", "SE_Stream_ScorePlanning", "SE_Stream_ScoreTalk", "SE_Stream_ScoreVoice",
};

// Every music track that ships, each at "Audio/BGM/" + name.
inline const std::vector<std::string> kMusicTracks = {
    "BGM_InsertSong", "BGM_Main", "BGM_OP_Duo", "BGM_OP_InstLoop_A_Master", "BGM_OP_InstLoop_B_Master",
    "BGM_Story_Cry", "BGM_Story_Down", "BGM_Story_Live", "BGM_Story_Main", "BGM_Story_Op_Inst_Loop",
    "BGM_Story_Serious", "BGM_Story_Stream", "BGM_Streaming_Game", "BGM_Streaming_Plan", "BGM_Streaming_Talk",
    "BGM_Streaming_Voice", "OP_Inst",
};

}  // namespace game::testing::content
