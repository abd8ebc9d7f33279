/*
 * Saves one archived stream field by field and restores it from the same keys. Enumerations pass
 * through SaveJson::Write, while the title and the numbers are assigned to the JSON value
 * directly.
 */
#include "Repository/Storage/StreamingArchiveStorageData.h"

#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

void StreamingArchiveStorageData::WriteJson(SaveJsonValue& out) const {
    out["_title"] = _title;
    out["_style"] = SaveJson::Write(_style);
    out["_category"] = SaveJson::Write(_category);
    out["_policy"] = SaveJson::Write(_policy);
    out["_rank"] = SaveJson::Write(_rank);
    out["_viewerCount"] = _viewerCount;
    out["_fanCount"] = _fanCount;
    out["_money"] = _money;
    out["_scorePlanning"] = _scorePlanning;
    out["_scoreVoice"] = _scoreVoice;
    out["_scoreGame"] = _scoreGame;
    out["_scoreTalk"] = _scoreTalk;
    // The time is saved as a bare 64-bit tick count, so its meaning rests on the epoch and tick
    // length set in the header; changing either would shift the dates of existing saves.
    out["_streamedAtTicks"] = _streamedAtTicks;
}

// A key renamed here must be renamed in WriteJson too.
void StreamingArchiveStorageData::ReadJson(const SaveJsonValue& in) {
    SaveJson::ReadField(in, "_title", _title);
    SaveJson::ReadField(in, "_style", _style);
    SaveJson::ReadField(in, "_category", _category);
    SaveJson::ReadField(in, "_policy", _policy);
    SaveJson::ReadField(in, "_rank", _rank);
    SaveJson::ReadField(in, "_viewerCount", _viewerCount);
    SaveJson::ReadField(in, "_fanCount", _fanCount);
    SaveJson::ReadField(in, "_money", _money);
    SaveJson::ReadField(in, "_scorePlanning", _scorePlanning);
    SaveJson::ReadField(in, "_scoreVoice", _scoreVoice);
    SaveJson::ReadField(in, "_scoreGame", _scoreGame);
    SaveJson::ReadField(in, "_scoreTalk", _scoreTalk);
    SaveJson::ReadField(in, "_streamedAtTicks", _streamedAtTicks);
}

}  // namespace game
