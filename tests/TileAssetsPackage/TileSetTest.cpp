/*
 * Pins down how tile sets are found, parsed and turned into footprints, along with the orientation
 * turns and the repeating floor pattern they sit beside. Most tests load one fixture asset and
 * query it by key, either directly or through a building or equipment record that carries the key.
 * Unknown keys, null pointers and out-of-range orientations are expected to give an empty result
 * or fall back to BR, whereas a malformed document has to throw.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/Game/GameTestFixture.h"
#include "Repository/MasterData/MasterDataException.h"
#include "TileAssetsPackage/BuildingHelper.h"
#include "TileAssetsPackage/Floor2x2Tile.h"
#include "TileAssetsPackage/OrientationExtensions.h"

namespace game {
namespace {

using platform::Vector3Int;
using O = OrientationExtensions;

constexpr Orientation kAll[] = {Orientation::BR, Orientation::BL, Orientation::TL, Orientation::TR};

TEST(OrientationTest, TurnsAndFlipsComposeToIdentity) {
    // Four turns the same way return to the start, opposite turns cancel in either order, and a
    // flip undoes itself.
    for (Orientation o : kAll) {
        EXPECT_EQ(O::GetRightRotate(O::GetRightRotate(O::GetRightRotate(O::GetRightRotate(o)))), o);
        EXPECT_EQ(O::GetLeftRotate(O::GetLeftRotate(O::GetLeftRotate(O::GetLeftRotate(o)))), o);
        EXPECT_EQ(O::GetLeftRotate(O::GetRightRotate(o)), o);
        EXPECT_EQ(O::GetRightRotate(O::GetLeftRotate(o)), o);
        EXPECT_EQ(O::GetFlipped(O::GetFlipped(o)), o);
    }
    // The identities above would also hold for functions that return their input unchanged, so
    // these three fix the actual directions.
    EXPECT_EQ(O::GetRightRotate(Orientation::BR), Orientation::BL);
    EXPECT_EQ(O::GetLeftRotate(Orientation::BR), Orientation::TR);
    EXPECT_EQ(O::GetFlipped(Orientation::TL), Orientation::TR);
    // A value outside the four orientations does not pass through: each function answers BR for
    // it.
    const auto outside = static_cast<Orientation>(9);
    EXPECT_EQ(O::GetRightRotate(outside), Orientation::BR);
    EXPECT_EQ(O::GetLeftRotate(outside), Orientation::BR);
    EXPECT_EQ(O::GetFlipped(outside), Orientation::BR);
}

// Parses the fixture anew on each call, so no test sees another's changes. Tests keep the result
// in a local while they use pointers from Find.
TileSetSO FixtureTileSets() {
    std::ifstream in(test::DataSetDir() / "Project" / "Repository" / "Config" / "TileSetSO.json");
    std::ostringstream text;
    text << in.rdbuf();
    return TileSetSO::FromJson(text.str());
}

TEST(TileSetSOTest, LooksUpTheFirstSetByExactKeyAndHandsOutCopies) {
    const TileSetSO asset = FixtureTileSets();
    // An empty key, an unknown key and a key in the wrong case all miss alike; the match is
    // case-sensitive.
    EXPECT_EQ(asset.GetTileSet(""), std::nullopt);
    EXPECT_EQ(asset.GetTileSet("Building_Unknown"), std::nullopt);
    EXPECT_EQ(asset.GetTileSet("building_path"), std::nullopt);

    std::optional<TileSetData> path = asset.GetTileSet("Building_Path");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Name, "Path");  // the first of the two sets with this key

    std::optional<TileSetData> house1 = asset.GetTileSet("Building_House");
    std::optional<TileSetData> house2 = asset.GetTileSet("Building_House");
    // The first copy is edited and then emptied. The second copy must keep its four tiles and the
    // asset its original position, so the lists may not be shared between them.
    house1->BRTileInfoList[0].Pos = {9, 9, 9};
    house1->BRTileInfoList.clear();
    EXPECT_EQ(house2->BRTileInfoList.size(), 4u);
    EXPECT_EQ(asset.Find("Building_House")->BRTileInfoList[0].Pos, Vector3Int(0, 0, 0));

    // Spot checks that nested values survive parsing: a flag, a layer, the optional single tile
    // and a whole interaction point.
    const TileSetData& house = *asset.Find("Building_House");
    EXPECT_TRUE(house.TLTileInfoList[0].IsTransformMatrix);
    EXPECT_EQ(house.BRTileInfoList[3].Layer, 1);
    EXPECT_EQ(asset.Find("Office_Floor")->SingleTileInfo->Tile, "Tiles/Floor");
    const InteractionPoint& seat = asset.Find("Equipment_SimpleDesk")->BRInteractionPoints.at(0);
    EXPECT_EQ(seat, (InteractionPoint{"Seat", {0.25f, 0.5f, 0.0f}, "Working", Orientation::TL, 2}));
}

// Broken syntax, an object in place of a list and a string as a coordinate all surface as the same
// exception type, so a caller needs only one handler.
TEST(TileSetSOTest, FaultyDocumentsFailWithTheField) {
    EXPECT_THROW(TileSetSO::FromJson("{"), MasterDataException);
    EXPECT_THROW(TileSetSO::FromJson(R"({"_dataList": {}})"), MasterDataException);
    EXPECT_THROW(TileSetSO::FromJson(R"({"_dataList": [{"BRTileInfoList": [{"Pos": [0, "a", 0]}]}]})"), MasterDataException);
    // Well-formed values are checked too: a layer of 3 is a number and "Up" is a string, yet
    // neither is accepted.
    EXPECT_THROW(TileSetSO::FromJson(R"({"_dataList": [{"BRTileInfoList": [{"Layer": 3}]}]})"), MasterDataException);
    EXPECT_THROW(TileSetSO::FromJson(R"({"_dataList": [{"BRInteractionPoints": [{"AnimationDirection": "Up"}]}]})"),
                 MasterDataException);
    // A missing list is not a fault; it gives an asset with no sets.
    EXPECT_EQ(TileSetSO::FromJson("{}").DataList().size(), 0u);
}

TEST(TileSetDataTest, OrientationListsAndFootprintExtents) {
    const TileSetSO asset = FixtureTileSets();
    const TileSetData* house = asset.Find("Building_House");
    // Addresses are compared rather than contents, so the accessors must return references to the
    // stored lists. Both 7 and -1 select the BR list.
    EXPECT_EQ(&house->GetTileInfoList(static_cast<Orientation>(7)), &house->BRTileInfoList);
    EXPECT_EQ(&house->GetTileInfoList(Orientation::TL), &house->TLTileInfoList);
    EXPECT_EQ(&house->GetInteractionPoints(static_cast<Orientation>(-1)), &house->BRInteractionPoints);

    // The extent is the largest offset on each axis, not a cell count, so a house two cells wide
    // and two deep gives (1, 1, 0).
    EXPECT_EQ(BuildingHelper::GetStoreTileInfoListSize(house, Orientation::BR), Vector3Int(1, 1, 0));
    EXPECT_EQ(BuildingHelper::GetStoreTileInfoListSize(house, Orientation::TL), Vector3Int(0, 0, 0));
    EXPECT_EQ(BuildingHelper::GetStoreTileInfoListSize(house, Orientation::BL), Vector3Int(0, 0, 0));
    // A null tile set has zero extent.
    EXPECT_EQ(BuildingHelper::GetStoreTileInfoListSize(nullptr, Orientation::BR), Vector3Int(0, 0, 0));
    EXPECT_EQ(BuildingHelper::GetStoreTileInfoListSize(asset.Find("Equipment_SimpleDesk"), Orientation::BR),
              Vector3Int(0, 1, 0));

    TileSetData negative;
    // The maximum is taken per axis: -1 comes from the second tile and -3 from the first. Starting
    // the search at zero would wrongly give (0, 0, 0).
    negative.BRTileInfoList = {{"a", {-2, -3, 0}}, {"b", {-1, -4, 0}}};
    EXPECT_EQ(BuildingHelper::GetStoreTileInfoListSize(&negative, Orientation::BR), Vector3Int(-1, -3, 0));
}

TEST(BuildingHelperTest, RecordsWithoutAKnownTileSetGetEmptyLists) {
    const TileSetSO asset = FixtureTileSets();
    BuildingData house{BuildingName::Building_House, "Building_House", "n", BuildingCategory::BasicFacility, BuildingType::House};
    EXPECT_EQ(BuildingHelper::GetStoreTileInfoList(house, &asset, Orientation::BR).size(), 4u);
    EXPECT_TRUE(BuildingHelper::GetStoreTileInfoList(house, nullptr, Orientation::BR).empty());
    // The same record is reused with only its key changed, so the empty lists that follow come
    // from the lookup and not from other fields.
    house.TileSetKey = "";
    EXPECT_TRUE(BuildingHelper::GetStoreTileInfoList(house, &asset, Orientation::BR).empty());
    house.TileSetKey = "Building_Castle";
    EXPECT_TRUE(BuildingHelper::GetStoreTileInfoList(house, &asset, Orientation::BR).empty());

    EquipmentData desk;
    desk.TileSetKey = "Equipment_SimpleDesk";
    EXPECT_EQ(BuildingHelper::GetInteractionPoints(desk, &asset, Orientation::BR).size(), 1u);
    // TR is a valid orientation whose own list is empty, and it stays empty; the BR fallback is
    // not used to fill it.
    EXPECT_TRUE(BuildingHelper::GetInteractionPoints(desk, &asset, Orientation::TR).empty());
    EXPECT_EQ(BuildingHelper::GetStoreTileInfoList(desk, &asset, Orientation::BR).size(), 2u);
    desk.TileSetKey = "Equipment_Missing";
    EXPECT_TRUE(BuildingHelper::GetInteractionPoints(desk, &asset, Orientation::BR).empty());
    // This overload takes the tile set itself, so null stands for a lookup that found nothing.
    EXPECT_TRUE(BuildingHelper::GetStoreTileInfoList(nullptr, Orientation::BR).empty());
}

TEST(Floor2x2TileTest, PatternRepeatsOverNegativeCells) {
    const Floor2x2Tile floor({"s0", "s1", "s2", "s3"});
    // The index is x mod 2 plus twice y mod 2, with remainders that are never negative. For (-1,
    // -1) that is 1 + 2 = 3, so s3, and for (-2, 3) it is 0 + 2 = 2, so s2. The plain % operator
    // would give -1 for -1 and break the pattern left of and below the origin.
    const std::tuple<int, int, std::string> cases[] = {
        {0, 0, "s0"}, {1, 0, "s1"}, {0, 1, "s2"}, {1, 1, "s3"}, {-1, -1, "s3"}, {-2, 3, "s2"}, {5, -4, "s1"}};
    for (const auto& [x, y, sprite] : cases) {
        const Floor2x2Tile::TileData data = floor.GetTileData(x, y);
        EXPECT_EQ(data.Sprite, sprite) << x << "," << y;
        EXPECT_TRUE(data.TransformLocked);
        EXPECT_FALSE(data.HasCollider);
    }
    // A floor made without sprites still answers, with no sprite.
    EXPECT_EQ(Floor2x2Tile().GetTileData(0, 0).Sprite, std::nullopt);
}

}  // namespace
}  // namespace game
