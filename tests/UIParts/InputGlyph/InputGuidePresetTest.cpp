/*
 * Calls the input guide's preset functions and compares the label and the action names of their
 * entries, in order, with tables written out here. Labels follow the locale held by the
 * localization service, a singleton, so each test selects a language before it calls a preset.
 */
#include "UIParts/InputGlyph/InputGuidePreset.h"

#include <gtest/gtest.h>

#include <functional>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Localization/LocalizationService.h"

namespace game {
namespace {

using Rows = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Keeps only the label and the actions of an entry. A single == on the result then checks the
// number of rows, their order and the order of the actions within a row.
Rows Of(const std::vector<InputGuideEntry>& entries) {
    Rows rows;
    for (const auto& e : entries) rows.emplace_back(e.Label, e.ActionTypes);
    return rows;
}

class InputGuidePresetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame loop is shared by the whole process, so it is reset before and after each
        // test.
        platform::FrameLoop::Instance().Reset();
        platform::LocalizationService::Instance().WaitForInitialization();
    }
    void TearDown() override { platform::FrameLoop::Instance().Reset(); }
};

TEST_F(InputGuidePresetTest, EachScreenStateHasItsRowsInOrder) {
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
    // The rows that several screens share; the tables below repeat them by name.
    const Rows standard = {{"決定", {"Submit"}}, {"キャンセル", {"Cancel"}}, {"カーソル移動", {"Navigate"}}};
    struct Case {
        const char* name;
        std::function<std::vector<InputGuideEntry>()> preset;
        Rows rows;
    };
    Rows withTabs = standard;
    // Added to a copy, so "standard" keeps its three rows. The tab row must come last, and it
    // holds two actions under one label.
    withTabs.push_back({"タブ切替", {"LeftShoulder", "RightShoulder"}});
    const Case cases[] = {
        {"MainIdle", InputGuidePreset::MainIdle, {{"メニュー有効化", {"MenuActive"}}, {"カーソル移動", {"MoveTileCursorForTilemap"}}}},
        {"MainMenuActive", InputGuidePreset::MainMenuActive, {{"決定", {"Submit"}}, {"カーソル移動", {"Navigate"}}}},
        {"SubPanelDefault", InputGuidePreset::SubPanelDefault, standard},
        {"BuildingPanel", InputGuidePreset::BuildingPanel, standard},
        {"StreamingSettingPanel", InputGuidePreset::StreamingSettingPanel, withTabs},
        {"SystemMenu", InputGuidePreset::SystemMenu, {{"決定", {"Submit"}}, {"閉じる", {"Cancel"}}, {"カーソル移動", {"Navigate"}}}},
        {"BuildingModeBuild", InputGuidePreset::BuildingModeBuild,
         {{"配置決定", {"Build"}}, {"回転", {"LeftRotate", "RightRotate"}}, {"移設", {"BuildingMoveMode"}},
          {"撤去", {"BuildingDeleteMode"}}, {"キャンセル", {"Cancel"}}}},
        {"BuildingModeRelocationPick", InputGuidePreset::BuildingModeRelocationPick,
         {{"選択", {"Build"}}, {"撤去", {"BuildingDeleteMode"}}, {"キャンセル", {"Cancel"}}}},
        {"BuildingModeRelocationPlace", InputGuidePreset::BuildingModeRelocationPlace,
         {{"配置決定", {"Build"}}, {"回転", {"LeftRotate", "RightRotate"}}, {"キャンセル", {"Cancel"}}}},
        {"BuildingModeRemoval", InputGuidePreset::BuildingModeRemoval,
         {{"撤去", {"Build"}}, {"移設", {"BuildingMoveMode"}}, {"キャンセル", {"Cancel"}}}},
        {"AchievementPanel", InputGuidePreset::AchievementPanel, standard},
        {"StoryPanel", InputGuidePreset::StoryPanel, withTabs},
    };
    // EXPECT goes on after a mismatch, so one wrong preset does not hide the others; the name
    // tells which it was.
    for (const Case& c : cases) EXPECT_EQ(Of(c.preset()), c.rows) << c.name;
}

TEST_F(InputGuidePresetTest, LabelsAreLookedUpAtEachCallInTheLanguageInUse) {
    platform::LocalizationService::Instance().SetSelectedLocale("en");
    // The same preset as in the Japanese table above: the labels change with the language, the
    // action names do not.
    EXPECT_EQ(Of(InputGuidePreset::BuildingModeRelocationPlace()),
              (Rows{{"Place", {"Build"}}, {"Rotate", {"LeftRotate", "RightRotate"}}, {"Cancel", {"Cancel"}}}));
    platform::LocalizationService::Instance().SetSelectedLocale("zh-CN");
    // Index 1 is the second row, "閉じる" in Japanese. Selecting the locale is the only step between
    // the two calls.
    EXPECT_EQ(InputGuidePreset::SystemMenu()[1].Label, "关闭");
    // TearDown resets the frame loop but not the locale, so the test puts Japanese back itself.
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
}

}  // namespace
}  // namespace game
