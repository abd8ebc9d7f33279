/*
 * Saves one ranking row under keys named after its public fields and reads it back field by field.
 */
#include "Repository/Storage/StreamerRankingEntry.h"

#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

void StreamerRankingEntry::WriteJson(SaveJsonValue& out) const {
    out["StreamerId"] = StreamerId;
    out["Name"] = Name;
    out["Description"] = Description;
    out["ThumbnailKey"] = ThumbnailKey;
    out["FanCount"] = FanCount;
    out["FixedRank"] = FixedRank;
    out["CurrentRank"] = CurrentRank;
}

// Each key must be spelled as in WriteJson; a name changed on one side alone would drop that field
// from the round trip.
void StreamerRankingEntry::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "StreamerId", StreamerId);
    SaveJson::ReadField(in, "Name", Name);
    SaveJson::ReadField(in, "Description", Description);
    SaveJson::ReadField(in, "ThumbnailKey", ThumbnailKey);
    SaveJson::ReadField(in, "FanCount", FanCount);
    SaveJson::ReadField(in, "FixedRank", FixedRank);
    SaveJson::ReadField(in, "CurrentRank", CurrentRank);
}

}  // namespace game
