#pragma once

#include <string>
#include <vector>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Storage/SaveJson.h"
#include "Repository/Storage/StreamerRankingEntry.h"

namespace game {

// The player's fan count as the ranking sees it, the rank it gives, and the last order of the
// rivals without a fixed rank.
class StreamerRankingStorage {
public:
    static constexpr int RankCount = 30;
    static constexpr int Unranked = 31;

    StreamerRankingStorage() { Initialize(); }
    StreamerRankingStorage(const StreamerRankingStorage&) = delete;
    StreamerRankingStorage& operator=(const StreamerRankingStorage&) = delete;

    void Initialize() { _playerRank = platform::ReactiveProperty<int>(CalculatePlayerRank()); }

    // The first rank from 1 to 30 whose threshold the fan count meets; 31 when none is.
    int CalculatePlayerRank() const;
    void UpdatePlayerFanCount(int fanCount);
    int PlayerFanCount() const { return _playerFanCount; }
    platform::ReadOnlyReactiveProperty<int> PlayerRank() const { return _playerRank; }

    bool HasNpcRankingOrder() const { return !_npcRankingOrder.empty(); }
    void SaveNpcRankingOrder(const std::vector<std::string>& order) { _npcRankingOrder = order; }
    std::vector<std::string> GetNpcRankingOrder() const { return _npcRankingOrder; }

    void WriteJson(SaveJsonValue& out) const;
    void ReadJson(const SaveJsonValue& in);

private:
    std::vector<StreamerRankingEntry> _rankings;
    std::int32_t _playerFanCount = 0;
    std::vector<std::string> _npcRankingOrder;
    platform::ReactiveProperty<int> _playerRank{Unranked};
};

}  // namespace game
