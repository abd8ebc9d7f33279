#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/Cell.h"
#include "Wander/ResidenceData.h"
#include "Wander/WanderResidentPresenter.h"

namespace game::platform {
class GameObject;
class ObjectPool;
}  // namespace game::platform

namespace game {

class MapController;
class BuildingTilemapView;
class WorldController;

// Who lives where in the town: finds the houses and their capacities, draws which resident moves
// into each free slot, creates and owns every resident, places the plaza resident by the story,
// fills houses the story adds, shows and hides them all, and releases everything at the end.
class WanderResidentManager {
public:
    using Cell = platform::Vector3Int;
    static constexpr int c_houseMaxResidents = 1;
    static constexpr int c_cyberApartmentMaxResidents = 5;
    static constexpr int c_solvaneHouseMaxResidents = 5;
    static constexpr int c_maxTotalResidents = 2147483647;
    static constexpr ResidentKey s_solvaneResidentKeys[5]{
        ResidentKey::Resident_Solvane_Guest1, ResidentKey::Resident_Solvane_Guest2, ResidentKey::Resident_Solvane_Guest3,
        ResidentKey::Resident_Solvane_Guest4, ResidentKey::Resident_Solvane_Guest5};
    static constexpr Cell s_ravuradaOffsetInPark{1, 0, 0};
    // The initial fill gives the frame back after this many attempts.
    static constexpr int FillAttemptsPerFrame = 10;

    // Builds a resident's figure object under the parent; none when that character cannot be made.
    using FigureFactory = std::function<platform::GameObject*(ResidentKey key, platform::GameObject* parent)>;

    WanderResidentManager(MapController* mapController, const BuildingTilemapView* buildingTilemapView,
                          platform::GameObject* parent, FigureFactory figures = {});
    ~WanderResidentManager();
    WanderResidentManager(const WanderResidentManager&) = delete;
    WanderResidentManager& operator=(const WanderResidentManager&) = delete;

    platform::Task<> CreateResidentsForActiveResidencesAsync(platform::CancellationToken cancellationToken = {});
    platform::Task<> AddResidenceAndSpawnResidentsAsync(std::shared_ptr<game::Cell> cell,
                                                        platform::CancellationToken cancellationToken = {});
    void SetAllResidentsVisible(bool visible);
    int CurrentResidentCount() const { return static_cast<int>(_presenters.size()); }
    const std::vector<ResidenceData>& Residences() const { return _residences; }
    const std::vector<std::shared_ptr<WanderResidentPresenter>>& Presenters() const { return _presenters; }
    const std::shared_ptr<WanderResidentPresenter>& RavuradaPresenter() const { return _ravuradaPresenter; }
    void Dispose();

    // A figure of a character at a cell for another part of the game (the stream's audience): the
    // caller owns and disposes it; it is not one of the town's residents. Stationary figures only
    // idle until moved. None when the figure cannot be made.
    std::shared_ptr<WanderResidentPresenter> SpawnFigure(ResidentKey key, const Cell& cell, bool isStationary = true);

    ResidentKey GetRandomResidentKey(StoryEpisodeKey appearEpisode);
    platform::Task<std::shared_ptr<WanderResidentPresenter>> CreateResidentAsync(
        Cell cellPos, ResidentKey residentKey = ResidentKey::Resident_None, bool isStationary = false,
        platform::CancellationToken cancellationToken = {}, std::optional<Cell> residenceBuildingPos = std::nullopt,
        std::optional<Cell> homeCellPos = std::nullopt);
    platform::Task<std::shared_ptr<WanderResidentPresenter>> CreateResidentForResidenceAsync(
        ResidenceData* residence, ResidentKey residentKey, platform::CancellationToken cancellationToken);
    Cell FindSpawnPositionNearResidence(const Cell& residencePos) const;
    static bool IsEp05Read();

    // Adds the town's residents to the world: built after the town, released before it.
    static void AddToWorld(WorldController& world);
    // The population of the world built now, or none.
    static WanderResidentManager* InWorld();

private:
    std::shared_ptr<WanderResidentPresenter> MakeResident(Cell cellPos, ResidentKey residentKey, bool isStationary,
                                                          std::optional<Cell> residenceBuildingPos,
                                                          std::optional<Cell> homeCellPos);
    void CacheNonUniqueResidentKeys();
    void CollectResidences();
    static int CapacityOf(BuildingName name);
    StoryEpisodeKey AppearEpisodeAt(const Cell& position) const;
    platform::Task<> HandleRavuradaAsync(bool isEp05Read, platform::CancellationToken cancellationToken);
    platform::Task<> FillContentPackHouseAsync(ResidenceData* residence, platform::CancellationToken token, int* attempts);
    platform::ObjectPool* PoolFor(ResidentKey key);
    void ClearAllResidents(bool forceDestroy);
    int GenerateId() { return _nextId++; }
    void CleanupResidentPools();

    MapController* _mapController;
    const BuildingTilemapView* _buildingTilemapView;
    platform::WeakRef<platform::GameObject> _parent;
    FigureFactory _figures;
    std::vector<std::shared_ptr<WanderResidentPresenter>> _presenters;
    std::vector<ResidenceData> _residences;
    std::unordered_set<ResidentKey> _spawnedUniqueResidents;
    std::vector<ResidentKey> _nonUniqueResidentKeys;
    std::vector<ResidentKey> _veteranResidentKeys;
    std::unordered_map<ResidentKey, int> _residentSpawnCounts;
    std::unordered_map<ResidentKey, platform::WeakRef<platform::ObjectPool>> _loadedTemplates;
    int _nextId = 0;
    std::shared_ptr<WanderResidentPresenter> _ravuradaPresenter;
    std::optional<Cell> _fountainPlazaPosition;
    // False once the manager is gone: a fill still suspended ends without touching it.
    platform::Liveness _liveness;
};

}  // namespace game
