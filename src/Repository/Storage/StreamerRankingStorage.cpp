/*
 * Turns the player's fan count into a rank by the static threshold table, and saves the count, the
 * ranking rows and the rivals' order. The rank itself is not saved, so Initialize must follow
 * ReadJson to work it out again.
 */
#include "Repository/Storage/StreamerRankingStorage.h"

#include "Repository/Storage/SaveJsonTemplates.h"

#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

int StreamerRankingStorage::CalculatePlayerRank() const {
    const StaticDataStore* data = StoreAccess::Static();
    if (!data) return Unranked;
    const auto& table = data->StreamerRankingDataDictionary();
    for (int rank = 1; rank <= RankCount; ++rank) {
        // A rank without a row is skipped. With thresholds of 1000 for rank 1 and 500 for rank 2,
        // 600 fans fail the first and return 2.
        const StreamerRankingStaticData* row = table.Find(rank);
        if (row && _playerFanCount >= row->FanThreshold) return rank;
    }
    return Unranked;
}

void StreamerRankingStorage::UpdatePlayerFanCount(int fanCount) {
    // Stored first, because CalculatePlayerRank reads this field.
    _playerFanCount = fanCount;
    _playerRank.SetValue(CalculatePlayerRank());
}

void StreamerRankingStorage::WriteJson(SaveJsonValue& out) const {
    out["_rankings"] = SaveJson::Write(_rankings);
    out["_playerFanCount"] = _playerFanCount;
    out["_npcRankingOrder"] = SaveJson::Write(_npcRankingOrder);
}

void StreamerRankingStorage::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_rankings", _rankings);
    SaveJson::ReadField(in, "_playerFanCount", _playerFanCount);
    SaveJson::ReadField(in, "_npcRankingOrder", _npcRankingOrder);
}

}  // namespace game
