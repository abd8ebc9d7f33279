#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Platform/Random.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/CommissionData.h"
#include "Repository/Stores/Commission.h"
#include "Repository/Stores/CommissionCompletedData.h"
#include "Repository/Stores/ICommissionTripHandler.h"

namespace game {

class ItemStorage;

// The commissions of the town: a status per commission building, the draw of waiting offers up to
// a maximum that grows with achievement rewards, the monthly reshuffle, and the running commission
// with its days, its daily mental cost and its completion. Part of the state store; nothing of it
// is saved.
class CommissionSlots {
public:
    using StatusValue = std::shared_ptr<platform::ReactiveProperty<CommissionStatus>>;
    using StatusMap = OrderedDictionary<BuildingName, StatusValue>;
    using BuildingSet = std::unordered_set<BuildingName>;

    static constexpr int InitialCommissionCount = 1;
    static constexpr const char* FirstTutorialKey = "Tutorial01";
    static constexpr const char* MentalDownSe = "Audio/SE/SE_Common_MentalDown";

    CommissionSlots();
    CommissionSlots(const CommissionSlots&) = delete;
    CommissionSlots& operator=(const CommissionSlots&) = delete;

    // Draws go through this source (nullptr: the process instance), so tests can seed them.
    void SetRandomSource(platform::Random* random) { _random = random; }

    // Who makes the trips (the protagonist's action manager), asked at each use so it may be created
    // on demand; installed once at start-up (InstallGameServices). Without one she never sets out.
    using TripHandlerSource = std::function<ICommissionTripHandler*()>;
    static void SetTripHandlerSource(TripHandlerSource source);

    // ---- state ----
    const game::Commission& Commission() const { return *_commission; }
    // Status values are changed through UpdateCommissionStatus and the draws, never directly.
    const StatusMap& PickCommissionStatusMap() const { return _statusMap; }
    // A building without an entry counts as Unselected.
    CommissionStatus GetCommissionStatus(BuildingName building) const;
    std::optional<platform::ReadOnlyReactiveProperty<CommissionStatus>> GetCommissionStatusRP(BuildingName building) const;
    platform::ReadOnlyReactiveProperty<bool> IsRuviMovingToCommission() const { return _isRuviMovingToCommission; }
    platform::ReadOnlyReactiveProperty<BuildingName> RuviCommissionTarget() const { return _ruviCommissionTarget; }
    platform::Observable<BuildingName> OnCommissionAdded() const { return _onCommissionAdded.AsObservable(); }
    platform::Observable<BuildingName> OnCommissionStarted() const { return _onCommissionStarted.AsObservable(); }
    platform::Observable<CommissionCompletedData> OnCommissionCompleted() const {
        return _onCommissionCompleted.AsObservable();
    }
    // While the offers are withdrawn and drawn afresh: an offer seen leaving then may be drawn again
    // before the end, so only what stands once the draw has ended counts as withdrawn.
    bool IsRedrawingOffers() const { return _redrawDepth > 0; }
    platform::Observable<platform::Unit> OnOffersRedrawn() const { return _onOffersRedrawn.AsObservable(); }

    // ---- slots ----
    // Every commission building Unselected, and no commission running.
    void InitializeCommissionStatusMap();
    int GetCurrentMaxCommissionCount() const;
    std::vector<BuildingName> GetAvailableCommissionBuildings(const BuildingSet* exclude = nullptr) const;
    std::vector<BuildingName> SelectAndActivateCommissions(const std::vector<BuildingName>& buildings, int count,
                                                           bool notifyAdded);
    // Withdraws every offer and draws afresh, quietly; a running commission keeps its slot.
    void SetAvailableCommissionList();
    void FillCommissionSlots();
    void ReshuffleWaitingCommissions();
    void UpdateCommissionStatus(BuildingName building, CommissionStatus status);
    bool ShouldForceConvenienceStoreCommission() const;
    void ForceActivateCommission(BuildingName building, bool notifyAdded);
    void RepopCommission();

    // ---- running commission ----
    // Sends the protagonist; when she cannot go, the offer stays as it was.
    void StartRuviMoveToCommission(BuildingName building);
    void OnRuviArrivedAtCommission(BuildingName building);
    // Starts the building's commission; false (nothing started) when the tables have no row for it.
    bool SetCommissionData(BuildingName building);
    std::optional<std::vector<int>> DistributeMentalCost(const CommissionData& record);
    // One day of the running commission: its cost, one day less, and the completion at 0.
    void ProcessCommissionProgress();
    void ProcessDailyMentalCost();
    void CompleteCommission();
    // Grants the rewards with the bonus multiplier of the moment; answers the record's rewards.
    std::vector<CommissionReward> GrantCommissionRewards(BuildingName building);
    std::vector<CommissionReward> GrantCommissionRewards(BuildingName building, float multiplier);
    static void GrantReward(const CommissionReward& reward, float multiplier, ItemStorage& items);
    float CalculateCommissionBonusMultiplier(BuildingName building) const;
    int GetBonusConditionValue(ItemCategory category, const std::string& subCategory) const;
    // No commission runs afterwards; the commission name is kept.
    void ResetCommissionData();
    bool IsCommission() const { return _commission->BuildingName() != BuildingName::None; }
    void ClearRuviMoveFlags();

protected:
    // Ends every value, stream and status entry.
    void DisposeCommissionSlots();

private:
    platform::Random& Rng() const { return _random ? *_random : platform::Random::Instance(); }
    // Sets the status, creating the entry when missing; no follow-up.
    void SetStatus(BuildingName building, CommissionStatus status);
    int CountStatus(CommissionStatus status) const;
    // Offers the convenience store first while the first tutorial runs; answers the slots left.
    int ForceConvenienceStoreIfDue(std::vector<BuildingName>& available, int count, bool notifyAdded);
    std::vector<BuildingName> RepopCommissionDrawn();
    // Marks a withdraw-and-draw for its whole length, the early returns included.
    class RedrawScope;

    platform::Random* _random = nullptr;
    std::unique_ptr<game::Commission> _commission;
    StatusMap _statusMap;
    platform::ReactiveProperty<bool> _isRuviMovingToCommission{false};
    platform::ReactiveProperty<BuildingName> _ruviCommissionTarget{BuildingName::None};
    platform::Subject<BuildingName> _onCommissionAdded;
    platform::Subject<BuildingName> _onCommissionStarted;
    platform::Subject<CommissionCompletedData> _onCommissionCompleted;
    int _redrawDepth = 0;
    platform::Subject<platform::Unit> _onOffersRedrawn;
};

}  // namespace game
