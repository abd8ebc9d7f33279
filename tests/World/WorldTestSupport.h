/*
 * Provides a tiny hand-made town and office, and a fixture that puts a world controller on top of
 * them. The town's constructor fills the master data tables; the fixture installs them, starts a
 * new game and creates the controller, but leaves building the world to the test. A test can thus
 * change the game first, call Build, and then reach the field managers and stored maps through the
 * short accessors.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Scene/GameObject.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StateStore.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {

// Shorthand for one tile of a tile set; the position is relative to the cell the building stands
// on.
inline StoreTileInfo Tile(std::string tile, platform::Vector3Int pos, bool mirrored = false, int layer = 0) {
    return {std::move(tile), pos, mirrored, layer};
}

inline BuildingData BuildingRow(BuildingName name, std::string tileSetKey) {
    BuildingData row;
    row.BuildingName = name;
    row.TileSetKey = std::move(tileSetKey);
    return row;
}

// For terrain: one tile at the origin, named like the set itself, held in SingleTileInfo. The
// lists per orientation stay empty, as those are filled for buildings and equipment.
inline TileSetData SingleTileSet(const std::string& key) {
    TileSetData set;
    set.Key = key;
    set.SingleTileInfo = Tile(key, {0, 0, 0});
    return set;
}

// A small town: a 6 x 6 block of area 1 (grass, a river cell, a road and a house standing from the
// start) beside a 3 x 3 block of area 2 whose shack comes with episode 1; an office of 4 x 4 floor
// with a two-cell desk. The skyscraper has a row but no tile set.
struct SmallTown : TestMasterData {
    // The house's footprint differs in each orientation: two cells, one on layer 1, mirrored in two.
    static TileSetData HouseTiles() {
        // House_B moves round House_A with the orientation. For a house at (2,2) it lies on (3,2)
        // for BR, (2,3) for BL, (1,2) for TL and (2,1) for TR. Its layer changes too, being 1, 1,
        // 2 and 5, so a mixed-up orientation shows in position, mirroring or layer.
        TileSetData set;
        set.Key = "Building_House";
        set.BRTileInfoList = {Tile("House_A", {0, 0, 0}), Tile("House_B", {1, 0, 0}, false, 1)};
        set.BLTileInfoList = {Tile("House_A", {0, 0, 0}, true), Tile("House_B", {0, 1, 0}, true, 1)};
        set.TLTileInfoList = {Tile("House_A", {0, 0, 0}, true), Tile("House_B", {-1, 0, 0}, true, 2)};
        set.TRTileInfoList = {Tile("House_A", {0, 0, 0}), Tile("House_B", {0, -1, 0}, false, 5)};
        return set;
    }

    SmallTown() {
        // The terrain table is CSV text with a header row. Both grass terrains name the same tile
        // set, so the two areas differ by terrain name and not by tile.
        TerrainTable =
            "TerrainName,TileSetKey\nArea01_Grass,Terrain_Grass\nArea01_River,Terrain_River\n"
            "Area02_Grass,Terrain_Grass\nOffice_Floor,Office_Floor\n";
        // This assignment replaces the whole list, so it has to stand before the push_back calls
        // that add the other sets.
        TileSets = {SingleTileSet("Terrain_Grass"), SingleTileSet("Terrain_River"), SingleTileSet("Office_Floor"),
                    HouseTiles()};
        TileSetData path;
        path.Key = "Building_Path";
        // The same list serves all four orientations, so turning a path changes nothing; the
        // shack, the desk and the boxes below do likewise.
        path.BRTileInfoList = path.BLTileInfoList = path.TLTileInfoList = path.TRTileInfoList = {Tile("Path", {0, 0, 0})};
        TileSetData shack;
        shack.Key = "Building_Shack";
        shack.BRTileInfoList = shack.BLTileInfoList = shack.TLTileInfoList = shack.TRTileInfoList = {Tile("Shack", {0, 0, 0})};
        TileSetData desk;
        desk.Key = "Equipment_SimpleDesk";
        desk.BRTileInfoList = desk.BLTileInfoList = desk.TLTileInfoList = desk.TRTileInfoList = {
            Tile("Desk_0", {0, 0, 0}), Tile("Desk_1", {1, 0, 0})};
        for (const char* stack : {"Building_StackOfCardboardBoxes02", "Building_StackOfCardboardBoxes03",
                                  "Building_StackOfCardboardBoxes04"}) {
            TileSetData boxes;
            boxes.Key = stack;
            // Tile names are built from the set's key, for example
            // Building_StackOfCardboardBoxes02_1_0 for the tile at (1,0).
            boxes.BRTileInfoList = boxes.BLTileInfoList = boxes.TLTileInfoList = boxes.TRTileInfoList = {
                Tile(std::string(stack) + "_0_0", {0, 0, 0}), Tile(std::string(stack) + "_1_0", {1, 0, 0})};
            TileSets.push_back(boxes);
        }
        TileSets.push_back(path);
        TileSets.push_back(shack);
        TileSets.push_back(desk);
        Buildings = {BuildingRow(BuildingName::Building_Path, "Building_Path"),
                     BuildingRow(BuildingName::Building_House, "Building_House"),
                     BuildingRow(BuildingName::Building_Shack, "Building_Shack"),
                     BuildingRow(BuildingName::Building_StackOfCardboardBoxes02, "Building_StackOfCardboardBoxes02"),
                     BuildingRow(BuildingName::Building_StackOfCardboardBoxes03, "Building_StackOfCardboardBoxes03"),
                     BuildingRow(BuildingName::Building_StackOfCardboardBoxes04, "Building_StackOfCardboardBoxes04"),
                     BuildingRow(BuildingName::Building_Skyscraper, "")};
        EquipmentData deskRow;
        deskRow.BuildingName = BuildingName::Building_SimpleDesk;
        deskRow.TileSetKey = "Equipment_SimpleDesk";
        // The desk is listed as equipment and not among the buildings, although its name is a
        // BuildingName too.
        Equipment = {deskRow};
        // 36 cells with x and y from 0 to 5. The river takes the corner (5,5), away from the house
        // and the path.
        for (int x = 0; x < 6; ++x) {
            for (int y = 0; y < 6; ++y) {
                CellInfoData cell;
                cell.Position = {x, y, 0};
                cell.TerrainName = x == 5 && y == 5 ? TerrainName::Area01_River : TerrainName::Area01_Grass;
                // Only the origin cell names the building. Facing BR, the house also covers (3,2),
                // whose own cell data says nothing of it.
                if (x == 2 && y == 2) cell.BuildingInfoData = {BuildingName::Building_House, Orientation::BR};
                if (x == 0 && y == 4) cell.BuildingInfoData = {BuildingName::Building_Path, Orientation::BR};
                WorldCells.push_back(cell);
            }
        }
        // Nine cells that continue the town at x = 6, directly beside the first block, which makes
        // 45 in all.
        for (int x = 6; x < 9; ++x) {
            for (int y = 0; y < 3; ++y) {
                CellInfoData cell;
                cell.Position = {x, y, 0};
                cell.TerrainName = TerrainName::Area02_Grass;
                if (x == 7 && y == 1) {
                    cell.BuildingInfoData = {BuildingName::Building_Shack, Orientation::BR};
                    // The episode is set on the shack's cell alone; the ground around it carries
                    // no such condition.
                    cell.AppearEpisode = StoryEpisodeKey::Ep01;
                }
                WorldCells.push_back(cell);
            }
        }
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                CellInfoData cell;
                cell.Position = {x, y, 0};
                cell.TerrainName = TerrainName::Office_Floor;
                // The desk's origin; its second tile falls on (2,1), still inside the 4 x 4 floor.
                if (x == 1 && y == 1) cell.BuildingInfoData = {BuildingName::Building_SimpleDesk, Orientation::BR};
                OfficeCells.push_back(cell);
            }
        }
    }
};

// A game scene with a world controller on the installed master data and a new game.
class WorldFixture : public GameTestFixture {
protected:
    // The order matters: a new game is created from the installed static data, and the state is
    // initialised for that game. The controller is only created here, so a test can still mark
    // stories or change the map before Build.
    void SetUp() override {
        GameTestFixture::SetUp();
        Install(_town);
        StartNewGame();
        GameStore::Instance()->State->Initialize();
        _object = platform::GameObject::Create("World");
        _world = _object->AddComponent<WorldController>();
    }
    // The controller lets go of the game before the base tear-down resets the singletons. A test
    // that destroys the world object itself must set _world to null first.
    void TearDown() override {
        if (_world) _world->Cleanup();
        GameTestFixture::TearDown();
    }

    // Runs the asynchronous initialisation through the fixture. The accessors below dereference
    // what they find without a check, so use them only once the object they return exists.
    void Build() { Run(_world->InitializeAsync()); }
    FieldManager& Fields() { return *FieldManager::ExistingInstance(); }
    WorldTilemapManager& Town() { return *Fields().GetWorldTilemapManager(); }
    OfficeTilemapManager& Office() { return *Fields().GetOfficeTilemapManager(); }
    MapController& MapControl() { return *_world->GetMapController(); }
    Map& WorldMap() { return *_storage->GetMapStorage()->GetMap(); }
    Map& OfficeMap() { return *_storage->GetMapStorage()->GetOfficeMap(); }

    SmallTown _town;
    platform::GameObject* _object = nullptr;
    WorldController* _world = nullptr;
};

}  // namespace game::testing
