#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Localization/LocalizationHelper.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "World/BuildingControllerPanelModel.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {

using platform::Vector3Int;

// The office as the world controller keeps it: the anchor holds the building, the rest of the
// footprint links to it, and a removal clears the anchor and every linked cell.
class FakeOfficeWorld : public IOfficePlacementWorld {
public:
    bool officeShown = true;
    enum class Fault { None, Refuse, ThrowAfterPlacing } fault = Fault::None;
    // How many placements the fault spoils; the rest succeed.
    int faultyPlacements = 0;
    int bonusRecalculations = 0;

    bool IsOfficeFieldShown() const override { return officeShown; }

    platform::Task<> SetOfficeBuildingAsync(std::shared_ptr<Cell> mainCell) override {
        const Fault now = faultyPlacements > 0 ? fault : Fault::None;
        if (faultyPlacements > 0) --faultyPlacements;
        if (now == Fault::Refuse) co_return;
        Place(mainCell);
        if (now == Fault::ThrowAfterPlacing) throw std::runtime_error("the tiles could not be drawn");
        co_return;
    }

    void RemoveOfficeBuilding(const Vector3Int& position) override {
        auto map = Office();
        auto cell = map->GetCell(position);
        if (!cell || !cell->HasBuilding()) return;
        if (!cell->IsParentCell()) cell = cell->ParentCell();
        for (const auto& other : map->GetAllCells())
            if (other != cell && other->ParentCell() == cell) other->RemoveBuilding();
        cell->RemoveBuilding();
    }

    void RecalculateAndApplyEquipmentBonus() override { ++bonusRecalculations; }

    static std::shared_ptr<Map> Office() {
        return StoreAccess::CurrentGameStorage()->GetMapStorage()->GetOfficeMap();
    }

private:
    static void Place(const std::shared_ptr<Cell>& mainCell) {
        const StaticDataStore* statics = StoreAccess::Static();
        auto map = Office();
        const auto building = mainCell->CurrentBuilding();
        const auto footprint = Map::GetTileInfosForBuilding(building->BuildingName(), building->BuildingDirection(),
                                                            statics->TileSetSO().get(), &statics->BuildingDataDictionary(),
                                                            &statics->EquipmentDataDictionary());
        auto cellAt = [&](const Vector3Int& at) {
            auto cell = map->GetCell(at);
            if (!cell) {
                cell = std::make_shared<Cell>(at, TerrainName::None, nullptr);
                map->SetCell(at, cell);
            }
            return cell;
        };
        auto anchor = cellAt(mainCell->GridPosition());
        anchor->SetBuilding(building);
        if (!footprint) return;
        for (const StoreTileInfo& tile : *footprint)
            if (tile.Pos != Vector3Int{0, 0, 0}) cellAt(mainCell->GridPosition() + tile.Pos)->SetParentCell(anchor);
    }
};

constexpr BuildingName Desk = BuildingName::Building_SimpleDesk;
constexpr BuildingName Sofa = BuildingName::Building_Sofa;
constexpr BuildingName Shelf = BuildingName::Building_Bookshelf;       // no maximum-count row
constexpr BuildingName Broken = BuildingName::Building_CyberDesk;      // no tile set
constexpr BuildingName Boxes = BuildingName::Building_StackOfCardboardBoxes02;  // a natural object

constexpr int DeskCost = 100;

inline EquipmentData EquipmentRow(BuildingName name, std::string tileSet, int cost, bool relocate = true, bool remove = true) {
    EquipmentData row;
    row.BuildingName = name;
    row.TileSetKey = std::move(tileSet);
    row.TitleKey = "title";
    row.ConstructionCost = cost;
    row.IsRelocate = relocate;
    row.IsRemove = remove;
    return row;
}

// An L-shaped piece: (0,0), (1,0) facing BR; (0,0), (0,1) facing BL. It fits one way where it
// does not fit the other.
inline TileSetData LongTileSet() {
    TileSetData set;
    set.Key = "Long";
    StoreTileInfo a;
    StoreTileInfo b;
    b.Pos = {1, 0, 0};
    StoreTileInfo c;
    c.Pos = {0, 1, 0};
    set.BRTileInfoList = {a, b};
    set.TLTileInfoList = {a, b};
    set.BLTileInfoList = {a, c};
    set.TRTileInfoList = {a, c};
    return set;
}

inline std::string Text(std::string_view key) { return LocalizationHelper::GetString("StringUITable", key); }

// Each cell of the office as saved: position, terrain, building, facing, whether it is an anchor.
using CellView = std::tuple<int, int, TerrainName, BuildingName, Orientation, bool>;
inline std::vector<CellView> Snapshot(const Map& map) {
    std::vector<CellView> cells;
    for (const auto& cell : map.GetAllCells()) {
        const auto building = cell->CurrentBuilding();
        cells.emplace_back(cell->GridPosition().x, cell->GridPosition().y, cell->TerrainName(),
                           building ? building->BuildingName() : BuildingName::None,
                           building ? building->BuildingDirection() : Orientation::BR, cell->IsParentCell());
    }
    return cells;
}

// A small office with a desk, an L-shaped sofa, a shelf without a limit, a desk without art and a
// box stack, and the placement model over a world that writes the office map as the game's does.
class BuildingOfficeFixture : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // A 4 x 3 floor, a grass cell at (4, 0) and a box stack at (3, 2).
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                CellInfoData cell;
                cell.Position = {x, y, 0};
                cell.TerrainName = TerrainName::Office_Floor;
                if (x == 3 && y == 2) cell.BuildingInfoData.BuildingName = Boxes;
                _data.OfficeCells.push_back(cell);
            }
        }
        CellInfoData grass;
        grass.Position = {4, 0, 0};
        grass.TerrainName = TerrainName::Area01_Grass;
        _data.OfficeCells.push_back(grass);
        _data.TileSets = {SquareTileSet("One", 1), SquareTileSet("Two", 2), LongTileSet()};
        _data.Equipment = {EquipmentRow(Desk, "One", DeskCost), EquipmentRow(Sofa, "Long", 50, true, false),
                           EquipmentRow(Shelf, "One", 0), EquipmentRow(Broken, "", 0)};
        BuildingData boxes;
        boxes.BuildingName = Boxes;
        boxes.TileSetKey = "One";
        boxes.Category = BuildingCategory::NaturalObject;
        _data.Buildings = {boxes};
        _data.EquipmentMaxCounts = {{Desk, 2}, {Sofa, 1}, {Broken, 5}};
        Tables(_data);
        Install(_data);
        StartNewGame();
        model = std::make_unique<BuildingControllerPanelModel>(&world);
    }

    // A suite's own changes to the tables, before they are installed.
    virtual void Tables(TestMasterData&) {}

    void TearDown() override {
        model.reset();
        GameTestFixture::TearDown();
    }

    static BuildingData Record(BuildingName name) {
        BuildingData data;
        data.BuildingName = name;
        const EquipmentData* row = StoreAccess::Static()->EquipmentDataDictionary().Find(name);
        data.TileSetKey = row ? row->TileSetKey : "";
        data.Category = BuildingCategory::Equipment;
        data.BuildingType = BuildingType::EquipmentAction;
        return data;
    }

    void SetMoney(int money) {
        Items().SubtractItemCount(ItemName::Item_Money, Money());
        Items().AddItemCount(ItemName::Item_Money, money);
    }
    int Money() { return Items().GetItemCountRP(ItemName::Item_Money).Value(); }

    BuildCheckResult CheckAt(int x, int y, bool relocation = false) {
        model->UpdateSelectCell({x, y, 0});
        return model->CheckCanBuild(model->SelectedCell().Value(), relocation);
    }

    // Checks and places as the Building state does; the check's answer.
    BuildCheckResult PlaceAt(BuildingName name, int x, int y) {
        model->SetBuildingData(Record(name));
        const BuildCheckResult result = CheckAt(x, y);
        if (result.CanBuild) model->Build();
        return result;
    }

    BuildingName At(int x, int y) {
        const auto cell = FakeOfficeWorld::Office()->GetCell({x, y, 0});
        const auto building = cell ? cell->CurrentBuilding() : nullptr;
        return building ? building->BuildingName() : BuildingName::None;
    }

    // The office written and read back as a save does gives the same cells.
    void ExpectOfficeSurvivesSave() {
        auto& maps = *StoreAccess::CurrentGameStorage()->GetMapStorage();
        SaveJsonValue json;
        maps.WriteJson(json);
        MapStorage loaded;
        loaded.ReadJson(json);
        loaded.Initialize();
        EXPECT_EQ(Snapshot(*loaded.GetOfficeMap()), Snapshot(*maps.GetOfficeMap()));
    }

    FakeOfficeWorld world;
    std::unique_ptr<BuildingControllerPanelModel> model;
};

}  // namespace game::testing
