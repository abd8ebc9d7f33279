/*
 * Answers what is asked of one stream's set-up: whether it is complete, how its category relates
 * to the trend, and which multipliers follow from that and from the policy. The genre check
 * compares styles, which are derived from the category names.
 */
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/MasterData/StreamerRankingConstants.h"

namespace game {

bool StreamingSettingData::IsValid() const {
    return !TextRules::IsBlank(Title) && Style != StreamingStyle::None && Category != StreamingCategory::None;
}

bool StreamingSettingData::IsTrendCategory() const {
    return TrendCategory != StreamingCategory::None && TrendCategory == Category;
}

bool StreamingSettingData::IsTrendSameGenre() const {
    if (TrendCategory == StreamingCategory::None || Category == TrendCategory) return false;
    // A category without a style never matches, so two such categories do not count as the same
    // genre.
    StreamingStyle style = GetStyleFromCategory(Category);
    return style != StreamingStyle::None && style == GetStyleFromCategory(TrendCategory);
}

StreamingStyle StreamingSettingData::GetStyleFromCategory(StreamingCategory category) {
    // The prefix decides: Game01 gives Game, and a name with none of the four prefixes gives None.
    const std::string_view name = EnumUtility::ToIdentifier(category);
    if (name.starts_with("Planning")) return StreamingStyle::Planning;
    if (name.starts_with("Talk")) return StreamingStyle::Talk;
    if (name.starts_with("Voice")) return StreamingStyle::Voice;
    if (name.starts_with("Game")) return StreamingStyle::Game;
    return StreamingStyle::None;
}

float StreamingSettingData::GetTrendMultiplier() const {
    if (TrendCategory == StreamingCategory::None) return 1.0f;
    if (TrendCategory == Category) return StreamerRankingConstants::TrendMultiplier;
    // Reached only with a trend set and a different category, so false here means another genre or
    // a category without a style.
    return IsTrendSameGenre() ? StreamerRankingConstants::TrendSameGenreMultiplier
                              : StreamerRankingConstants::TrendDifferentGenreMultiplier;
}

float StreamingSettingData::GetPolicyMultiplier() const {
    switch (Policy) {
        case StreamingPolicy::QualityPriority: return 1.1f;
        case StreamingPolicy::PowerSaving: return 0.9f;
        default: return 1.0f;
    }
}

}  // namespace game
