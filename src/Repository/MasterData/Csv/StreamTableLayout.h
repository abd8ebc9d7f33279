#pragma once

#include "Repository/MasterData/AdviceEventData.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/Csv/TableShape.h"
#include "Repository/MasterData/FanCommentConfigData.h"
#include "Repository/MasterData/FanCommentData.h"
#include "Repository/MasterData/FanCommentIntervalData.h"
#include "Repository/MasterData/HyperChatProbabilityData.h"
#include "Repository/MasterData/HyperChatRewardData.h"
#include "Repository/MasterData/StreamerData.h"
#include "Repository/MasterData/StreamerRankingStaticData.h"
#include "Repository/MasterData/StreamingCategoryData.h"
#include "Repository/MasterData/StreamingPolicyData.h"
#include "Repository/MasterData/StreamingRankCommentRatioData.h"
#include "Repository/MasterData/StreamingRankRewardConfigData.h"
#include "Repository/MasterData/StreamingResultCommentConfigData.h"

namespace game {

// Row builders of the stream tables.
class StreamTableLayout {
public:
    // The tables' shapes. None may be empty: the stream falls back on built-in values for some of
    // them, but a stream without its hyper chats, advice or ranking is not the game.
    static constexpr TableShape StreamingCategoryListShape = TableShape::Exactly("StreamingCategoryList", 4);
    static constexpr TableShape StreamingPolicyListShape = TableShape::Exactly("StreamingPolicyList", 10);
    static constexpr TableShape StreamingFanCommentListShape = TableShape::Exactly("StreamingFanCommentList", 2);
    static constexpr TableShape FanCommentConfigShape = TableShape::Exactly("FanCommentConfig", 4);
    static constexpr TableShape FanCommentIntervalConfigShape = TableShape::Exactly("FanCommentIntervalConfig", 3);
    static constexpr TableShape StreamingRankCommentRatioShape = TableShape::Exactly("StreamingRankCommentRatio", 4);
    static constexpr TableShape StreamingRankRewardConfigShape = TableShape::Exactly("StreamingRankRewardConfig", 5);
    static constexpr TableShape StreamingResultCommentConfigShape = TableShape::Exactly("StreamingResultCommentConfig", 6);
    static constexpr TableShape HyperChatProbabilityConfigShape = TableShape::Exactly("HyperChatProbabilityConfig", 4);
    // The type and weight, then the amounts to the end of the row: at least one.
    static constexpr TableShape HyperChatRewardConfigShape{"HyperChatRewardConfig", 3, TableShape::ToTheEnd, 1, false};
    static constexpr TableShape StreamerListShape = TableShape::Exactly("StreamerList", 2);
    static constexpr TableShape StreamerRankingListShape = TableShape::UpTo("StreamerRankingList", 2, 3);
    // Ten cells of the event, then one to three choices of eight cells each.
    static constexpr TableShape AdviceEventListShape{"AdviceEventList", 18, 34, 8, false};

    static StreamingCategoryData CreateStreamingCategoryData(const CsvRow& row);
    static StreamingPolicyData CreateStreamingPolicyData(const CsvRow& row);
    static FanCommentData CreateStreamingFanCommentData(const CsvRow& row);
    static FanCommentConfigData CreateFanCommentConfigData(const CsvRow& row);
    static FanCommentIntervalData CreateFanCommentIntervalData(const CsvRow& row);
    static StreamingRankCommentRatioData CreateStreamingRankCommentRatioData(const CsvRow& row);
    // The fan multiplier and the money divisor come out as at least 1 and the viewer threshold as
    // at least 0; the reward multiplier is not limited.
    static StreamingRankRewardConfigData CreateStreamingRankRewardConfigData(const CsvRow& row);
    static StreamingResultCommentConfigData CreateStreamingResultCommentConfigData(const CsvRow& row);
    static HyperChatProbabilityData CreateHyperChatProbabilityData(const CsvRow& row);
    // The row has no fixed width: cells from the third on are money amounts.
    static HyperChatRewardData CreateHyperChatRewardData(const CsvRow& row);
    static StreamerData CreateStreamerData(const CsvRow& row);
    static StreamerRankingStaticData CreateStreamerRankingData(const CsvRow& row);
    // Never fails: every cell falls back.
    static AdviceEventData CreateAdviceEventData(const CsvRow& row);
};

}  // namespace game
