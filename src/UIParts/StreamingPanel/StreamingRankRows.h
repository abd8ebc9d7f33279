#pragma once

#include <string_view>

namespace game {

// The errors of a stream whose rank reward rows are missing.
struct StreamingRankRows {
    static constexpr std::string_view NotLoadedMessage = "StreamingRankRewardConfig がロードされていません。";
    // {0} is the rank's name.
    static constexpr std::string_view MissingRankMessage = "StreamingRankRewardConfig にランク {0} の設定が見つかりません。";
};

}  // namespace game
