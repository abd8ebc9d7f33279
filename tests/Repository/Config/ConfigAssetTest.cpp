/*
 * Checks how two configuration assets are read from JSON text. Absent fields fall back to
 * defaults, while a wrong type or an unknown name raises MasterDataException, so a damaged asset
 * cannot pass for an empty one. The icon table is then searched by action name, with a null
 * pointer for a miss.
 */
#include <gtest/gtest.h>

#include "support/Game/GameTestFixture.h"
#include "Repository/Config/BuildConfigSO.h"
#include "Repository/Config/KeyIconDataListSO.h"
#include "Repository/MasterData/MasterDataException.h"

namespace game {
namespace {

TEST(BuildConfigSOTest, ReadsTheAssetButKeepsDebugLoggingOff) {
    const BuildConfigSO fixture = StaticDataLoader::ParseBuildConfig(test::DataSetWith());
    EXPECT_EQ(fixture.DeployStore(), DeployStore::Steam);
    EXPECT_FALSE(fixture.HasSplash());
    EXPECT_FALSE(fixture.EnableDebugLog());

    // An empty object is valid and shows the defaults. The splash default is true, so the false
    // read from the fixture above must have come from its data.
    const BuildConfigSO defaults = BuildConfigSO::FromJson("{}");
    EXPECT_EQ(defaults.DeployStore(), DeployStore::Steam);
    EXPECT_TRUE(defaults.HasSplash());
    // A store may be given by name, in any letter case here, or by its number as on the next line.
    EXPECT_EQ(BuildConfigSO::FromJson(R"({"_deployStore": "googleplay"})").DeployStore(), DeployStore::GooglePlay);
    EXPECT_EQ(BuildConfigSO::FromJson(R"({"_deployStore": 4})").DeployStore(), DeployStore::NintendoEShop);
    EXPECT_THROW(BuildConfigSO::FromJson(R"({"_deployStore": "Arcade"})"), MasterDataException);
    EXPECT_THROW(BuildConfigSO::FromJson(R"({"_hasSplash": "no"})"), MasterDataException);
    EXPECT_THROW(BuildConfigSO::FromJson("[1]"), MasterDataException);
    EXPECT_THROW(BuildConfigSO::FromJson("not json"), MasterDataException);
}

TEST(KeyIconDataListSOTest, FirstRowWithTheExactActionNameWins) {
    const KeyIconDataListSO table = KeyIconDataListSO::FromJson(R"({"Data": [
        {"Name": "zoom", "ActionType": "CameraZoom", "PCIcon": "Icons/Wheel", "PSIcon": "Icons/R2"},
        {"Name": "zoom again", "ActionType": "CameraZoom", "PCIcon": "Icons/Other"},
        {"Name": "submit", "ActionType": "Submit", "SwitchIcon": "Icons/A"}]})");
    // The assertion ends the test on null, before the lines below dereference the result.
    ASSERT_NE(table.GetKeyIconData("CameraZoom"), nullptr);
    EXPECT_EQ(table.GetKeyIconData("CameraZoom")->PCIcon, "Icons/Wheel");
    // The winning row has no XBoxIcon, so the field stays empty; it is not filled from the later
    // CameraZoom row.
    EXPECT_EQ(table.GetKeyIconData("CameraZoom")->XBoxIcon, "");
    EXPECT_EQ(table.GetKeyIconData("camerazoom"), nullptr);
    EXPECT_EQ(table.GetKeyIconData("Cancel"), nullptr);
    EXPECT_EQ(table.GetKeyIconData("Submit")->SwitchIcon, "Icons/A");
    EXPECT_TRUE(KeyIconDataListSO::FromJson("{}").Data.empty());
    EXPECT_THROW(KeyIconDataListSO::FromJson(R"({"Data": [3]})"), MasterDataException);
}

}  // namespace
}  // namespace game
