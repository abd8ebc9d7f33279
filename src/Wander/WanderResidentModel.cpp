/*
 * Picks where a resident goes and carries out its production, while the pacing of steps and
 * behaviours is left to the caller. Destination queries ask the map controller, which fills member
 * buffers that are reused by later queries, and a random or nearest cell is then returned by copy.
 * Production runs in one chain: announce the start, wait out the duration in world time, draw a
 * type and then an amount by weight, add it to the game's storage and publish the result. Results
 * and animation changes leave through subjects, which fall silent once disposed. Without a map the
 * queries return nothing, and without static data production falls back to one Money.
 */
#include "Wander/WanderResidentModel.h"

#include <cstdlib>
#include <stdexcept>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Random.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Tilemap/BuildingTilemapView.h"
#include "World/MapController.h"

namespace game {

const char* ToTriggerName(ResidentAnimationToggle toggle) {
    // The enum value is the index, so the order here has to follow ResidentAnimationToggle
    // exactly. Inserting a name in the middle shifts every later trigger.
    static constexpr const char* names[] = {"Idle",     "Walk",       "Fall",       "Building_WheatField", "Building_Smith",
                                            "Speed",    "Direction",  "Sleep",      "Reading",             "Working",
                                            "Watching01", "Watching02", "PlayingThePiano", "Gaming01",     "Gaming02",
                                            "VTuberStyleDesk"};
    // A negative value becomes a huge index in this cast, so the single upper-bound test below
    // catches it too and yields "Idle".
    const auto index = static_cast<std::size_t>(toggle);
    return index < std::size(names) ? names[index] : "Idle";
}

WanderResidentModel::WanderResidentModel(std::shared_ptr<WanderResident> resident, MapController* mapController,
                                         const BuildingTilemapView* buildingTilemapView, game::ResidentKey residentKey,
                                         std::optional<Cell> residenceBuildingPos, std::optional<Cell> homeCellPos)
    : _resident(std::move(resident)),
      _mapController(mapController),
      _buildingTilemapView(buildingTilemapView),
      _residentKey(residentKey),
      _residenceBuildingPos(residenceBuildingPos) {
    // Capacity only, to spare allocations while wandering; a longer result still fits because the
    // vectors grow.
    _adjacentCellsBuffer.reserve(4);
    _adjacentBuildingsBuffer.reserve(4);
    _walkableCellsAroundBuildingBuffer.reserve(8);
    _facilitySearchBuffer.reserve(1);
    // These pointers refer to tables owned by the static data store, so they must stay valid for
    // as long as the model lives. They stay null when there is no store, and both Select methods
    // test for that.
    if (const StaticDataStore* statics = StoreAccess::Static()) {
        _productionRatioList = &statics->ResidentProductionRatioList();
        _productionResourceRatioDictionary = &statics->ProductionResourceRatioDictionary();
    }
    // Reads the member, not the parameter, which was moved from in the initializer list. The
    // resident must not be null. With no home given, the cell it stands on now becomes its home
    // for good.
    _homeCellPos = homeCellPos.value_or(_resident->CurrentCellPos());
}

WanderResidentModel::~WanderResidentModel() { Dispose(); }

// Runs again from the destructor after an explicit call, hence the check on each subject.
void WanderResidentModel::Dispose() {
    if (!_onIdleSubject.IsDisposed()) _onIdleSubject.Dispose();
    if (!_onWalkSubject.IsDisposed()) _onWalkSubject.Dispose();
    if (!_onProductionStartSubject.IsDisposed()) _onProductionStartSubject.Dispose();
    if (!_onProductionCompleteSubject.IsDisposed()) _onProductionCompleteSubject.Dispose();
}

bool WanderResidentModel::IsWorldTimeRunning() {
    const StateStore* state = StoreAccess::State();
    return !state || state->IsWorldTimeRunning().Value();
}

float WanderResidentModel::WorldTimeScale() {
    const SaveDataStore* save = StoreAccess::Save();
    return save && save->Setting() && save->Setting()->CurrentGameSpeed().Value() == GameSpeed::High ? 2.0f : 1.0f;
}

// Relies on an integer Range that excludes its upper bound: three cells give index 0 to 2, and an
// empty list must return first because there is no valid index.
std::optional<WanderResidentModel::Cell> WanderResidentModel::RandomOf(const std::vector<Cell>& cells) const {
    if (cells.empty()) return std::nullopt;
    return cells[static_cast<std::size_t>(platform::Random::Instance().Range(0, static_cast<int>(cells.size())))];
}

std::optional<WanderResidentModel::Cell> WanderResidentModel::GetNextDestination(bool, bool forceBuilding) {
    if (!_mapController) return std::nullopt;
    const Cell current = CurrentCellPos();
    // A forced building is all or nothing: with no enterable building next to the resident the
    // result is empty, and no walkable cell is offered instead.
    if (forceBuilding) {
        _mapController->GetAdjacentEnterableBuildings(current, _adjacentBuildingsBuffer);
        return RandomOf(_adjacentBuildingsBuffer);
    }
    _mapController->GetAdjacentWalkableCells(current, _adjacentCellsBuffer);
    // With no walkable neighbour, as can happen inside a building's footprint, the cells around
    // the building are tried.
    if (_adjacentCellsBuffer.empty()) _mapController->GetAdjacentWalkableCellsAroundBuilding(current, _adjacentCellsBuffer);
    return RandomOf(_adjacentCellsBuffer);
}

std::optional<WanderResidentModel::Cell> WanderResidentModel::GetAdjacentResidenceBuildingCell() {
    if (!_residenceBuildingPos) return std::nullopt;
    return GetAdjacentEnterableBuildingFrom(CurrentCellPos());
}

std::optional<WanderResidentModel::Cell> WanderResidentModel::GetAdjacentEnterableBuildingFrom(const Cell& position) {
    if (!_mapController) return std::nullopt;
    _mapController->GetAdjacentEnterableBuildings(position, _adjacentBuildingsBuffer);
    if (_adjacentBuildingsBuffer.empty()) return std::nullopt;
    // Takes the first entry and not a random one, so the choice follows the order in which the map
    // lists the buildings.
    return _adjacentBuildingsBuffer.front();
}

std::optional<WanderResidentModel::Cell> WanderResidentModel::GetAdjacentWalkableCellFromCurrent() {
    if (!_mapController) return std::nullopt;
    const Cell current = CurrentCellPos();
    _mapController->GetAdjacentWalkableCells(current, _adjacentCellsBuffer);
    if (!_adjacentCellsBuffer.empty()) return _adjacentCellsBuffer.front();
    _mapController->GetAdjacentWalkableCellsAroundBuilding(current, _adjacentCellsBuffer);
    if (_adjacentCellsBuffer.empty()) return std::nullopt;
    // Picks the fewest grid steps in x and y. From (4,4), cell (6,5) is 3 away and (4,5) is 1
    // away, so (4,5) wins; on a tie the earlier cell stays. The pointer is into the buffer, which
    // must not change before the copy is returned.
    const Cell* best = nullptr;
    int bestDistance = 0;
    for (const Cell& cell : _adjacentCellsBuffer) {
        const int distance = std::abs(cell.x - current.x) + std::abs(cell.y - current.y);
        if (!best || distance < bestDistance) {
            best = &cell;
            bestDistance = distance;
        }
    }
    return *best;
}

std::optional<WanderResidentModel::Cell> WanderResidentModel::GetRandomWalkableCellAroundBuilding(const Cell& buildingCell) {
    if (!_mapController) return std::nullopt;
    _mapController->GetAdjacentWalkableCellsAroundBuilding(buildingCell, _walkableCellsAroundBuildingBuffer);
    return RandomOf(_walkableCellsAroundBuildingBuffer);
}

std::optional<WanderResidentModel::Cell> WanderResidentModel::GetRandomProductionFacility() {
    if (!_mapController) return std::nullopt;
    _facilitySearchBuffer.clear();
    // The search starts from home, not from the current cell, so how far the resident has strayed
    // does not alter which facilities qualify.
    _facilitySearchBuffer.push_back(_homeCellPos);
    return RandomOf(_mapController->GetReachableProductionFacilities(_facilitySearchBuffer));
}

std::vector<WanderResidentModel::Cell> WanderResidentModel::GetShortestPath(const Cell& targetCell) const {
    if (!_mapController) return {};
    return _mapController->GetShortestPath(CurrentCellPos(), targetCell);
}

float WanderResidentModel::GetMoveSpeed() {
    const StaticDataStore* statics = StoreAccess::Static();
    const CommonConstants constants = statics ? statics->CommonConstants() : CommonConstants{};
    const bool high = WorldTimeScale() > 1.0f;
    platform::Random& random = platform::Random::Instance();
    // High speed draws from its own pair of bounds instead of scaling the normal one.
    return high ? random.Range(constants.HighInhabitantMaxSpeed, constants.HighInhabitantMinSpeed)
                : random.Range(constants.NormalInhabitantMaxSpeed, constants.NormalInhabitantMinSpeed);
}

platform::Vector3 WanderResidentModel::CellToWorldPosition(const Cell& cellPos) const {
    return _buildingTilemapView ? _buildingTilemapView->ConvertCellToWorldPosition(cellPos)
                                : platform::Tilemap::CellToWorld(cellPos);
}

// Only Walk and Idle have a subject; other toggles pass without notice.
void WanderResidentModel::NotifyAnimation(ResidentAnimationToggle toggle) {
    if (toggle == ResidentAnimationToggle::Walk && !_onWalkSubject.IsDisposed()) _onWalkSubject.OnNext();
    else if (toggle == ResidentAnimationToggle::Idle && !_onIdleSubject.IsDisposed()) _onIdleSubject.OnNext();
}

ResidentProductionType WanderResidentModel::SelectProductionType() const {
    if (!_productionRatioList || _productionRatioList->empty()) return ResidentProductionType::Money;
    float total = 0.0f;
    for (const auto& row : *_productionRatioList) total += row.Ratio;
    // Ratios need not add up to 1 or 100, since the draw spans their own total. With ratios 5, 3
    // and 2 the total is 10; a draw of 6 passes the first row (5) and stops at the second (8).
    const float r = platform::Random::Instance().Range(0.0f, total);
    float sum = 0.0f;
    for (const auto& row : *_productionRatioList) {
        sum += row.Ratio;
        if (sum >= r) return row.ProductionType;
    }
    return ResidentProductionType::Money;
}

int WanderResidentModel::SelectProductionAmount(ResidentProductionType productionType) const {
    if (!_productionResourceRatioDictionary) return 1;
    const ProductionResourceRatioData* data = _productionResourceRatioDictionary->Find(productionType);
    if (!data || data->Entries.empty()) return 1;
    float total = 0.0f;
    for (const auto& entry : data->Entries) total += entry.Weight;
    // Same running-sum draw as for the type. Weights 70, 25 and 5 with a draw of 80 go past 70 and
    // stop at 95, giving the second entry's amount.
    const float r = platform::Random::Instance().Range(0.0f, total);
    float sum = 0.0f;
    for (const auto& entry : data->Entries) {
        sum += entry.Weight;
        if (sum >= r) return entry.Amount;
    }
    return 1;
}

ResidentProductionResult WanderResidentModel::ApplyProductionResult(ResidentProductionType productionType) {
    const int amount = SelectProductionAmount(productionType);
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    // Thrown before anything is added, so a failure leaves the stores unchanged.
    if (!storage || !storage->GetItemStorage()) throw std::runtime_error("No game to add a resident's production to");
    // A table's amount of 0 or less produces nothing: it takes nothing away either.
    if (amount <= 0) return ResidentProductionResult{productionType, 0};
    ItemStorage& items = *storage->GetItemStorage();
    switch (productionType) {
        case ResidentProductionType::Money: items.AddItemCount(ItemName::Item_Money, amount); break;
        case ResidentProductionType::Power: items.AddItemCount(ItemName::Item_Power, amount); break;
        case ResidentProductionType::Planning: items.AddRuviStatusCount(StreamStatus::Status_Planning, amount); break;
        case ResidentProductionType::Talk: items.AddRuviStatusCount(StreamStatus::Status_Talk, amount); break;
        case ResidentProductionType::Game: items.AddRuviStatusCount(StreamStatus::Status_Gameplay, amount); break;
        case ResidentProductionType::Voice: items.AddRuviStatusCount(StreamStatus::Status_Voice, amount); break;
        // What the popup shows is what she gets: a mental result adds to her mental too.
        case ResidentProductionType::Mental: items.AddItemCount(ItemName::Item_Mental, amount); break;
        case ResidentProductionType::Fan:
            items.AddItemCount(ItemName::Item_Fans, amount);
            // The fans are added first because the ranking receives the new total, not the gain:
            // 100 fans plus 5 passes 105. A game without a ranking still keeps the fans.
            if (const auto& ranking = storage->GetStreamerRankingStorage())
                ranking->UpdatePlayerFanCount(items.GetItemCountRP(ItemName::Item_Fans).Value());
            break;
    }
    return ResidentProductionResult{productionType, amount};
}

platform::Task<> WanderResidentModel::ExecuteProduction(platform::CancellationToken token, float productionDurationSeconds) {
    // A token cancelled beforehand ends here, before listeners hear of a start.
    token.ThrowIfCancellationRequested();
    if (!_onProductionStartSubject.IsDisposed()) _onProductionStartSubject.OnNext();
    float elapsed = 0.0f;
    // Time stopped is waited out first and adds nothing to elapsed. Each counted frame adds its
    // length times the scale, so 3 seconds at High speed take about 1.5 real seconds. A duration
    // of 0 or less skips the wait and produces at once.
    while (elapsed < productionDurationSeconds) {
        while (!IsWorldTimeRunning()) co_await platform::Yield(token);
        co_await platform::Yield(token);
        elapsed += platform::FrameLoop::Instance().DeltaTime() * WorldTimeScale();
    }
    // Type and amount are drawn only now, so nothing is credited while the work is still going on.
    // Listeners must not expect a completion for every start: a zero amount or an exception here
    // ends the run without one.
    const ResidentProductionResult result = ApplyProductionResult(SelectProductionType());
    // Nothing produced, nothing to show.
    if (result.Amount > 0 && !_onProductionCompleteSubject.IsDisposed()) _onProductionCompleteSubject.OnNext(result);
}

}  // namespace game
