#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_set>
#include <string>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Random.h"
#include "Platform/Reactive/Subscription.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Streaming/StreamingStageHooks.h"

namespace game::platform {
class GameObject;
class SpriteRenderer;
}  // namespace game::platform

namespace game {

class MapController;
class CharacterSheet;

// The crowd on the live floor in front of the live venue while a stream runs, and the passers-by on
// the road beside it who are called in as the viewers grow. It only follows the stream: it draws
// from its own random, so the stream's figures never depend on it.
//
// Everything it moves is driven by one per-frame tick that it owns; clearing the crowd drops the
// tick and every figure at once, so nothing of an ended stream can touch it later.
class StreamingAudienceManager : public IStreamingAudience {
public:
    using GridCell = platform::Vector3Int;

    static constexpr int c_minAudienceCount = 3;
    static constexpr int c_maxAudienceCount = 150;
    static constexpr float c_spawnIntervalSeconds = 0.15f;
    static constexpr int c_maxOccupantsPerCell = 3;
    static constexpr float c_cellRandomOffsetMax = 0.18f;
    static constexpr float c_venueAdjacentPushOffset = 0.3f;
    static constexpr float c_cellOffsetMoveDuration = 0.4f;
    static constexpr float c_jumpCheckInterval = 0.3f;
    static constexpr float c_jumpChancePerPerson = 0.08f;
    static constexpr float c_directionChangeChance = 0.05f;
    static constexpr float c_jumpHeight = 0.15f;
    static constexpr float c_jumpDuration = 0.3f;
    static constexpr float c_glanceAwayDurationMin = 0.3f;
    static constexpr float c_glanceAwayDurationMax = 0.8f;
    static constexpr float c_cheerDuration = 1.2f;
    static constexpr float c_cheerFrameSeconds = 0.15f;
    static constexpr float c_walkFrameSeconds = 0.125f;
    static constexpr float c_passerbyMoveSpeed = 1.5f;
    static constexpr float c_passerbyUpdateInterval = 0.1f;
    static constexpr float c_passerbyRecruitChance = 0.5f;
    static constexpr float c_passerbyRestartWait = 0.1f;
    static constexpr float c_passerbySpawnInterval = 2.0f;

    struct PasserbySettings {
        float SpawnInterval;
        int MaxCount;
    };

    // One figure: a member of the crowd, a passer-by on the road, or a recruit on its way in.
    struct Figure {
        int Id = 0;
        ResidentKey Key = ResidentKey::Resident_None;
        std::string KeyName;
        platform::WeakRef<platform::GameObject> Object;
        platform::WeakRef<platform::SpriteRenderer> Sprite;  // on Object; drawn every frame
        platform::Vector3 Position;
        UnitDirection Facing = UnitDirection::BottomLeft;
        // Where it walks next: each step a target and its length in seconds.
        struct Step {
            platform::Vector3 To;
            float Duration = 0.0f;
            bool EaseOut = false;
        };
        std::deque<Step> Path;
        platform::Vector3 StepFrom;
        float StepElapsed = 0.0f;
        float WalkClock = 0.0f;
        float JumpElapsed = -1.0f;  // below 0: not jumping
        float GlanceRemaining = 0.0f;
        float CheerRemaining = 0.0f;
        float WaitRemaining = 0.0f;  // a passer-by's pause before its next pass
        GridCell LaneStart;
        GridCell LaneEnd;
        std::optional<GridCell> TargetCell;  // a recruit's floor cell
        bool OnRoad = false;                 // walking the road as a passer-by
        bool Disposed = false;
    };

    // Reads the venue, the live floor, the road and the resident kinds from the map once.
    StreamingAudienceManager(const MapController* mapController, platform::GameObject* parent,
                             std::uint64_t seed = 0x5EA7u);
    ~StreamingAudienceManager() override;
    StreamingAudienceManager(const StreamingAudienceManager&) = delete;
    StreamingAudienceManager& operator=(const StreamingAudienceManager&) = delete;

    // The crowd size a viewer count asks for: 0.6 × viewers^0.55, within 3 … 150.
    static int TargetAudienceFor(int viewerCount);
    static PasserbySettings GetPasserbySettingsForRank(StreamingRank rank);
    // The cells a walker steps through from one cell to another: rows first, then columns around
    // the venue, then the rest of the rows. The start is not included.
    static std::vector<GridCell> GridWalk(GridCell from, GridCell to, const std::unordered_set<GridCell>& venueCells);
    // The venue-facing direction out of the four, for a figure at the given world position.
    static int FacingIndexToward(const platform::Vector3& from, const std::optional<platform::Vector3>& venue);
    static UnitDirection DirectionOf(const platform::Vector3& worldDirection);

    int CurrentAudienceCount() const { return static_cast<int>(_audiencePresenters.size()); }
    int PasserbyCount() const { return static_cast<int>(_passerbyPresenters.size()); }
    int RecruitCount() const { return static_cast<int>(_recruits.size()); }
    int TargetAudienceCount() const { return _targetAudienceCount; }
    int PendingAudienceToAdd() const { return _pendingAudienceToAdd; }
    bool IsStreaming() const { return _isStreaming; }
    StreamingRank CurrentRank() const { return _currentRank; }
    bool HasLiveVenue() const { return _liveVenuePosition.has_value(); }
    std::optional<GridCell> LiveVenuePosition() const { return _liveVenuePosition; }
    std::optional<platform::Vector3> LiveVenueWorldPosition() const { return _venueWorldPosCache; }
    // Where the streaming camera looks: between the venue and its floor.
    std::optional<platform::Vector3> StageViewCentre() const;
    const std::vector<GridCell>& LiveFloorCells() const { return _liveFloorCells; }
    const std::unordered_set<GridCell>& LiveVenueBuildingCells() const { return _liveVenueBuildingCells; }
    const std::vector<ResidentKey>& AudienceResidentKeys() const { return _audienceResidentKeys; }
    const std::vector<std::shared_ptr<Figure>>& AudiencePresenters() const { return _audiencePresenters; }
    const std::vector<std::shared_ptr<Figure>>& PasserbyPresenters() const { return _passerbyPresenters; }
    GridCell PasserbyLaneStart() const { return _laneStart; }
    GridCell PasserbyLaneEnd() const { return _laneEnd; }
    GridCell VenueEntry() const { return _venueEntry; }
    // How many members stand on, or walk to, each floor cell.
    int OccupantsOf(const GridCell& cell) const;
    // Scene objects of every figure made and not yet handed back.
    int SpawnedObjectCount() const { return static_cast<int>(_spawned.size()); }

    // Starts a stream's crowd and returns once its first members stand (or none can be made).
    platform::Task<> StartStreamingAsync(platform::CancellationToken ct) override;
    void UpdateViewerCount(int viewerCount, StreamingRank rank) override;
    // A member cheers for a score; the head it cheers from, or none without a crowd.
    std::optional<platform::Vector3> CheerForScore() override;
    platform::Task<> EndStreamingAsync(platform::CancellationToken ct);
    void ClearAllAudience() override;
    void Dispose();

    std::optional<GridCell> FindAvailableSpawnPosition();
    // Advances every figure by a frame of scaled time.
    void Tick(float deltaTime);

private:
    void ScanMap();
    std::shared_ptr<Figure> CreateFigure(const GridCell& cell, ResidentKey key);
    void ReleaseFigure(Figure& figure);
    // Makes one member of the first crowd and starts it settling; it joins once settled.
    std::shared_ptr<Figure> SpawnSingleAudience(const GridCell& cell);
    void SpawnSinglePasserby();
    void StartLanePass(Figure& figure);
    void RecruitOne();
    void SettleInto(Figure& figure, const GridCell& cell);
    platform::Vector3 SettleTarget(const GridCell& cell);
    void SetVenueFacingDirection(Figure& figure);
    void TriggerRandomJumps();
    void PerformJump(Figure& member);
    void StartPasserbyManagement();
    platform::Task<> SpawnPasserbyLoopAsync(platform::CancellationToken ct);
    void UpdatePasserby();
    void ClearAllPasserby();
    void AdvanceFigure(Figure& figure, float dt);
    void Draw(Figure& figure);
    bool HasTerrain(const GridCell& cell) const;
    void StopTicking();

    const MapController* _mapController;
    platform::WeakRef<platform::GameObject> _parent;
    platform::Random _random;
    std::shared_ptr<const CharacterSheet> _sheet;
    std::optional<GridCell> _liveVenuePosition;
    std::unordered_set<GridCell> _liveVenueBuildingCells;
    std::vector<GridCell> _liveFloorCells;
    std::vector<ResidentKey> _audienceResidentKeys;
    std::optional<platform::Vector3> _venueWorldPosCache;
    GridCell _laneStart;
    GridCell _laneEnd;
    GridCell _venueEntry;
    bool _hasLane = false;
    // Figures stand with the town's buildings, so they sort by depth with them.
    int _sortingOrder = 2;

    std::vector<std::shared_ptr<Figure>> _audiencePresenters;
    std::vector<std::shared_ptr<Figure>> _passerbyPresenters;
    std::vector<std::shared_ptr<Figure>> _recruits;
    // The member of the first crowd still settling into its cell.
    std::shared_ptr<Figure> _arriving;
    std::vector<platform::WeakRef<platform::GameObject>> _spawned;
    std::vector<platform::WeakRef<platform::GameObject>> _pool;
    std::vector<GridCell> _occupiedCells;
    std::vector<int> _cellOccupancyCache;
    std::vector<GridCell> _leastOccupiedCellsCache;
    int _nextId = 0;
    int _targetAudienceCount = 0;
    int _pendingAudienceToAdd = 0;
    StreamingRank _currentRank = StreamingRank::E;
    bool _isStreaming = false;
    std::unique_ptr<platform::CancellationTokenSource> _spawnCts;
    // Ends the passers-by's spawning.
    std::unique_ptr<platform::CancellationTokenSource> _passerbyCts;
    // Moves every figure a frame on.
    platform::Subscription _tick;
    // The recruitment every 0.1 s and the crowd's jumps and glances every 0.3 s.
    platform::Subscription _passerbyUpdateSubscription;
    platform::Subscription _jumpUpdateSubscription;
    // Each stream has its own number, so a start that a clear overtook stops at its next step.
    unsigned _streamVersion = 0;
};

}  // namespace game
