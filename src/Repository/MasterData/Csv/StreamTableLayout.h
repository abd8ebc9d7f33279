/*
 * Offers one stateless builder per stream table, each taking a whole row and returning a finished
 * record by value. The signatures fit the RowBuilder of DataListSO, so a builder can be handed
 * straight to FromCsv for its record type. Header rows are not handled here; a builder treats
 * whatever row it gets as data.
 */
#pragma once

#include "Repository/MasterData/AdviceEventData.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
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
