#pragma once

#include <string>
#include <string_view>

namespace game::platform {

// How an asset's name (its key in the asset-name table) follows from its address: the last path
// element; image and data-asset extensions dropped, ".csv" turned into "CSV", any other extension's
// letters kept; everything but ASCII letters, digits and '_' removed; the first letter upper-cased.
// "…/rank_S_lg.png" -> "Rank_S_lg", "StringUITable_zh-CN" -> "StringUITable_zhCN",
// "…/BuildingList.csv" -> "BuildingListCSV", "…/Video_Op.mp4" -> "Video_Opmp4".
class AssetKeyRule {
public:
    static std::string KeyOf(std::string_view address);
};

}  // namespace game::platform
