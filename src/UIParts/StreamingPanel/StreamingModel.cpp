/*
 * Runs one live stream frame by frame and publishes each change through reactive properties and
 * subjects. Settings, rank rows and target values go in first, then StartStreaming resets the run
 * and Update moves time, phase, viewers, rank and the shown score until EndStreaming packs the
 * outcome. Points take a detour: AddScore only announces a popup, and AddPopupScore adds to the
 * bonus score that SyncScore publishes. Comments draw on the current rank, and a hyper chat raises
 * the odds of further ones for a while. All draws share one random source, so their order affects
 * every later result.
 */
#include "UIParts/StreamingPanel/StreamingModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "Platform/Random.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/StreamingPanel/StreamingRankRows.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game {

namespace {

// These must equal the CommentType text of the config rows exactly. Without a match ConfigRow
// returns null, and the row's weight and display time count as 0.
constexpr std::string_view NormalCommentType = "通常";
constexpr std::string_view HyperCommentType = "ハイパー";

// Nearest integer, ties to even, inside 32 bits.
std::int32_t RoundToInt(float value) {
    const float rounded = std::nearbyint(value);
    // NaN fails this comparison and becomes INT32_MIN. The upper test matters because the float
    // constant rounds up to 2147483648, which a 32-bit integer can't hold.
    if (!(rounded > -2147483648.0f)) return INT32_MIN;
    if (rounded >= 2147483647.0f) return INT32_MAX;
    return static_cast<std::int32_t>(rounded);
}

// Takes 64 bits so that callers can pass a sum that would overflow 32 bits and still get the cap.
std::int32_t CapScore(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, StreamingModel::MaxScoreValue));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

}  // namespace

// The random source is kept by reference, so one passed in must outlive the model. The score
// starts as an empty object rather than null, so early readers can dereference it.
StreamingModel::StreamingModel(platform::Random* random)
    : _random(random ? *random : platform::Random::Instance()),
      _score(std::make_shared<const StreamingScoreData>()) {}

StreamingScoreData StreamingModel::CalculateStreamingScore(const StreamingSettingData& settings,
                                                           platform::Random* random) {
    platform::Random& rng = random ? *random : platform::Random::Instance();
    const float trend = settings.GetTrendMultiplier();
    const float policy = settings.GetPolicyMultiplier();
    auto planned = [&](StreamingStyle doubledBy, std::int32_t status) {
        // Only the status that matches the chosen style is doubled. A matching status of 100 with
        // trend 1.5, policy 1 and a draw of 1.1 gives 330.
        const float style = settings.Style == doubledBy ? 2.0f : 1.0f;
        const float r = rng.Range(0.8f, 1.2f);
        return CapScore(RoundToInt(r * (policy * (trend * (style * static_cast<float>(status))))));
    };
    StreamingScoreData score;
    score.Planning = planned(StreamingStyle::Planning, settings.PlayerPlanningStatus);
    score.Talk = planned(StreamingStyle::Talk, settings.PlayerTalkStatus);
    score.Voice = planned(StreamingStyle::Voice, settings.PlayerVoiceStatus);
    score.Game = planned(StreamingStyle::Game, settings.PlayerGameStatus);
    return score;
}

std::int32_t StreamingModel::CalculateViewerCount(const StreamingScoreData& score) {
    const float sum = static_cast<float>(score.Total());
    // Grows faster than the score: a total of 1250 is a quarter of 5000, 0.25 to the power 1.5 is
    // 0.125, and the result is 12587.5, rounded to 12588. A total of 5000 gives 100000, and 0
    // gives 100.
    const float x = (std::pow(sum / 5000.0f, 1.5f) * 9990.0f + 10.0f) * 10.0f;
    return std::max(100, RoundToInt(x));
}

void StreamingModel::ApplySettings(std::shared_ptr<StreamingSettingData> settings) {
    Settings = std::move(settings);
    // The equipment list is copied, so later edits to the settings don't change the slots of this
    // stream. Null settings leave it empty.
    _selectedEquipments = Settings ? Settings->SelectedEquipments : std::vector<BuildingName>{};
}

void StreamingModel::SetRankRewardConfigList(std::vector<StreamingRankRewardConfigData> rows) {
    // The rank lookups walk this list from the end and stop at the first threshold reached, which
    // is right only in ascending order. Among equal thresholds the row given last wins, since the
    // sort is stable.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.ViewerThreshold < b.ViewerThreshold; });
    _rankRewardConfigList = std::move(rows);
}

// Only the viewer target drives the simulation, through UpdateViewers. The target score is just
// kept for GetTargetScore and never feeds the shown score.
void StreamingModel::SetTargetValues(StreamingScoreData targetScore, std::int32_t targetViewerCount) {
    _targetScore = targetScore;
    _targetViewerCount = targetViewerCount;
}

// Needs the rank rows beforehand, because the closing UpdateRank throws without them. Reward and
// status bonuses are cleared here, so those meant for this stream must be added after this call.
void StreamingModel::StartStreaming(std::int32_t initialMental, std::int32_t initialViewerCount,
                                    std::int32_t maxMental) {
    // Must come before the mental is set below, which is clamped to it. Keeping it at 0 or more
    // also gives that clamp a valid range.
    _maxMental = std::max(0, maxMental);
    _isStreaming.SetValue(true);
    SetPhase(StreamingPhase::Intro);
    const std::int32_t viewers = std::max(1, initialViewerCount);
    _viewerCount.SetValue(viewers);
    MaxViewerCount = viewers;
    _streamingTime.SetValue(0.0f);
    _mental.SetValue(std::clamp(initialMental, 0, _maxMental));
    _score.SetValue(std::make_shared<const StreamingScoreData>());
    _lastFanEffectTime = 0.0f;
    _phaseCommentCount = 0;
    _bonusScore = {};
    _rewardBonusMultipliers.clear();
    _rewardBonusAdditions.clear();
    _statusGainBonusMultiplier = 0.0f;
    _statusGainBonusAddition = 0;
    _hyperChatBonusWeight = 0;
    _hyperChatBonusRemainingComments = 0;
    _totalHyperChatCount = 0;
    _totalHyperChatAmount = 0;
    // Comes last because the rank is derived from the viewer count set above. An initial count
    // that reaches a higher rank than the current one raises OnRankUp at once.
    UpdateRank();
}

void StreamingModel::CompleteIntro() {
    // The guard keeps a late or repeated call from throwing a running stream back to Early.
    if (_currentPhase.Value() == StreamingPhase::Intro) SetPhase(StreamingPhase::Early);
}

void StreamingModel::Update(float deltaTime) {
    if (!_isStreaming.Value() || _currentPhase.Value() == StreamingPhase::None) return;
    // Time stands still in the intro, but the steps below still run, so viewers can already grow.
    // A negative delta counts as 0, so time never runs backwards.
    if (_currentPhase.Value() != StreamingPhase::Intro)
        _streamingTime.SetValue(_streamingTime.Value() + std::max(0.0f, deltaTime));
    // The phase is settled from the new time first, so that comments generated later in the frame
    // count towards the right phase.
    ApplyPhaseRule();
    UpdateViewers();
    SyncScore();
    CheckFanEffect();
}

void StreamingModel::SetPhase(StreamingPhase phase) {
    if (_currentPhase.Value() == phase) return;
    // Reset before publishing, so that subscribers to the new phase already read a comment count
    // of 0. Setting the current phase again returns above and keeps the count.
    _phaseCommentCount = 0;
    _currentPhase.SetValue(phase);
    _onPhaseChanged.OnNext(phase);
}

void StreamingModel::ApplyPhaseRule() {
    const float t = _streamingTime.Value();
    // Boundaries belong to the later phase: exactly 10 seconds is Middle and exactly 20 is Late.
    // Tested from the latest phase down, so one long frame can go from Early straight to Late. The
    // intro survives because its time stays at 0.
    if (t >= MiddlePhaseEndTime) SetPhase(StreamingPhase::Late);
    else if (t >= EarlyPhaseEndTime) SetPhase(StreamingPhase::Middle);
    else if (_currentPhase.Value() != StreamingPhase::Intro) SetPhase(StreamingPhase::Early);
}

void StreamingModel::UpdateViewers() {
    const float p = Clamp01(_streamingTime.Value() / TotalStreamingDuration);
    // Rises quickly at first and flattens towards the end: halfway through the stream p is 0.5 and
    // the curve is already 0.75. With a target of 1010 the base is then 760, and the random factor
    // spreads it to roughly 684 to 836.
    const float curve = Clamp01(1.0f - (1.0f - p) * (1.0f - p));
    const float r = _random.Range(0.9f, 1.1f);
    const float base = static_cast<float>(_targetViewerCount - 10) * curve + 10.0f;
    const std::int32_t v = RoundToInt(r * base);
    // Taking the previous count into the maximum means a low draw never makes the audience shrink
    // during a stream. The count also stays at 10 or more.
    const std::int32_t viewers = std::max({v, _viewerCount.Value(), 10});
    _viewerCount.SetValue(viewers);
    MaxViewerCount = std::max(MaxViewerCount, viewers);
    UpdateRank();
}

const std::vector<StreamingRankRewardConfigData>& StreamingModel::RowsOrThrow() const {
    // Only a list that was never set throws. An empty list passes, and the lookups then answer
    // with rank E.
    if (!_rankRewardConfigList) throw std::logic_error(std::string(StreamingRankRows::NotLoadedMessage));
    return *_rankRewardConfigList;
}

void StreamingModel::UpdateRank() {
    const auto& rows = RowsOrThrow();
    const StreamingRank oldRank = _currentRank.Value();
    const std::int32_t viewers = _viewerCount.Value();
    StreamingRank rank = StreamingRank::E;
    // Used when no threshold is reached: the rank stays E and the distance runs to the second row.
    // With fewer than two rows the distance becomes 0.
    std::int32_t distanceTarget = rows.size() >= 2 ? rows[1].ViewerThreshold : viewers;
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (rows[i].ViewerThreshold <= viewers) {
            rank = rows[i].Rank;
            // With thresholds 0, 100 and 500, 250 viewers take the row of 100 and lack 250 for the
            // next. On the top row the target equals the viewers, so the distance is 0.
            distanceTarget = i + 1 < rows.size() ? rows[i + 1].ViewerThreshold : viewers;
            break;
        }
    }
    _currentRank.SetValue(rank);
    _viewersToNextRank.SetValue(static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{distanceTarget} - viewers)));
    // Raised after both properties are set, so that subscribers read the new rank and distance. A
    // jump over several ranks raises one event with the rank reached, and a fall raises none.
    if (rank > oldRank) _onRankUp.OnNext(rank);
}

// The same threshold rule as UpdateRank, for any count and without changing or publishing
// anything.
StreamingRank StreamingModel::GetRankFromViewerCount(std::int32_t viewerCount) const {
    const auto& rows = RowsOrThrow();
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i].ViewerThreshold <= viewerCount) return rows[i].Rank;
    return StreamingRank::E;
}

// The reference points into the stored list and is valid until SetRankRewardConfigList replaces
// it. A missing list and a missing rank throw with different messages.
const StreamingRankRewardConfigData& StreamingModel::GetRankRewardConfigOrThrow(StreamingRank rank) const {
    const auto& rows = RowsOrThrow();
    for (const auto& row : rows)
        if (row.Rank == rank) return row;
    throw std::logic_error(fmt::format(fmt::runtime(StreamingRankRows::MissingRankMessage), EnumUtility::ToString(rank)));
}

// Changes no score: whoever shows the popup must report its landing through AddPopupScore, or the
// points never count. Values of 0 or less raise no popup.
void StreamingModel::AddScore(StreamStatus statusType, std::int32_t value, std::optional<platform::Vector3> worldPosition,
                              bool isAdviceBonus) {
    if (value <= 0) return;
    ScorePopupData popup;
    popup.StatusType = statusType;
    popup.Value = value;
    popup.WorldPosition = worldPosition.value_or(platform::Vector3{});
    popup.IsAdviceBonus = isAdviceBonus;
    _onScorePopup.OnNext(popup);
}

void StreamingModel::AddScoreFromSkillCard(StreamStatus statusType, std::int32_t value,
                                           platform::WeakRef<platform::RectTransform> skillCard) {
    if (value <= 0) return;
    ScorePopupData popup;
    popup.StatusType = statusType;
    popup.Value = value;
    popup.IsFromSkillCard = true;
    // The popup carries a reference to the card instead of a world position, which keeps its
    // default here.
    popup.SkillCardTransform = std::move(skillCard);
    _onScorePopup.OnNext(popup);
}

void StreamingModel::AddPopupScore(std::int32_t value, StreamStatus status) {
    if (value <= 0) return;
    // Capped on each addition, so the excess is lost for good: 99990 plus 50 is stored as 99999.
    auto add = [value](std::int32_t& field) { field = CapScore(std::int64_t{field} + value); };
    switch (status) {
        case StreamStatus::Status_Planning: add(_bonusScore.Planning); break;
        case StreamStatus::Status_Talk: add(_bonusScore.Talk); break;
        case StreamStatus::Status_Voice: add(_bonusScore.Voice); break;
        case StreamStatus::Status_Gameplay: add(_bonusScore.Game); break;
        // Each of the four statuses gets the full value; it isn't split between them.
        case StreamStatus::Status_All:
            add(_bonusScore.Planning);
            add(_bonusScore.Talk);
            add(_bonusScore.Voice);
            add(_bonusScore.Game);
            break;
        default: return;
    }
    SyncScore();
}

void StreamingModel::SyncScore() {
    // Filled by position, not by name, so this order has to follow the one in which
    // StreamingScoreData takes its values.
    StreamingScoreData shown{CapScore(_bonusScore.Planning), CapScore(_bonusScore.Voice), CapScore(_bonusScore.Game),
                             CapScore(_bonusScore.Talk)};
    const auto& current = _score.Value();
    // Update calls this every frame, so an unchanged score is not published again.
    if (current && *current == shown) return;
    // A new object replaces the old one instead of changing it, so a score that a subscriber or a
    // final result still holds stays as it was.
    _score.SetValue(std::make_shared<const StreamingScoreData>(shown));
}

void StreamingModel::CheckFanEffect() {
    const float t = _streamingTime.Value();
    if (t - _lastFanEffectTime < FanEffectInterval) return;
    // The timer restarts whether or not the draw below succeeds, so a failed draw costs a full
    // interval: one chance of one half about every 10 seconds.
    _lastFanEffectTime = t;
    if (_random.Range(0.0f, 1.0f) < FanEffectProbability) GenerateFanComment();
}

void StreamingModel::ReduceMental(std::int32_t amount) {
    if (amount <= 0) return;
    _mental.SetValue(static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{_mental.Value()} - amount)));
    // Publishes the damage asked for, not the part that fitted: a hit of 20 on a mental of 5
    // leaves 0 and reports 20. Reaching 0 doesn't stop the stream here; callers check
    // IsMentalBreak.
    _onMentalDamage.OnNext(amount);
}

void StreamingModel::RecoverMental(std::int32_t amount) {
    if (amount <= 0) return;
    _mental.SetValue(static_cast<std::int32_t>(std::min<std::int64_t>(_maxMental, std::int64_t{_mental.Value()} + amount)));
}

void StreamingModel::AddRewardBonus(ItemName item, EffectValueType valueType, float value) {
    if (item == ItemName::None) return;
    // Bonuses for one item add up from 0, and multipliers are stored as the part above 1: 0.25 and
    // 0.5 make 0.75, which EndStreaming turns into 1.75. Other value types are ignored.
    if (valueType == EffectValueType::RealValue) _rewardBonusAdditions[item] += value;
    else if (valueType == EffectValueType::Multiplier) _rewardBonusMultipliers[item] += value;
}

float StreamingModel::GetRewardBonusMultiplier(ItemName item) const {
    auto it = _rewardBonusMultipliers.find(item);
    return it == _rewardBonusMultipliers.end() ? 0.0f : it->second;
}

float StreamingModel::GetRewardBonusAddition(ItemName item) const {
    auto it = _rewardBonusAdditions.find(item);
    return it == _rewardBonusAdditions.end() ? 0.0f : it->second;
}

void StreamingModel::AddStatusGainBonus(EffectValueType valueType, float value) {
    // Each addition is rounded on its own before it is summed, so two bonuses of 0.4 add nothing.
    if (valueType == EffectValueType::RealValue) _statusGainBonusAddition += RoundToInt(value);
    else if (valueType == EffectValueType::Multiplier) _statusGainBonusMultiplier += value;
}

void StreamingModel::ActivateEquipmentSkill(int skillIndex) {
    // An index outside the selected equipment is ignored and publishes nothing.
    if (skillIndex < 0 || static_cast<std::size_t>(skillIndex) >= _selectedEquipments.size()) return;
    _onEquipmentSkillActivated.OnNext(_selectedEquipments[static_cast<std::size_t>(skillIndex)]);
}

// Uses the current rank's row and the peak audience, grouped like
// StreamingFinalResult::CalculateFanGain so that rounding agrees. With 1000 viewers, a fan
// multiplier of 2, a bonus of 0.25 and a reward multiplier of 1.5, 10 becomes 20, 25 and 37.5,
// floored to 37.
std::int32_t StreamingModel::GetEstimatedFanGain() const {
    const auto& row = GetRankRewardConfigOrThrow(_currentRank.Value());
    const float f = 1.0f + GetRewardBonusMultiplier(ItemName::Item_Fans) + GetRewardBonusAddition(ItemName::Item_Fans);
    const float gain = std::floor(row.RewardMultiplier *
                                  (f * (row.FanMultiplier * (static_cast<float>(MaxViewerCount) / 100.0f))));
    return gain >= 2147483647.0f ? INT32_MAX : static_cast<std::int32_t>(std::max(gain, -2147483648.0f));
}

// --- Fan comments, hyper chats and the protagonist's lines ---

void StreamingModel::SetFanCommentDataList(std::vector<FanCommentData> comments, std::vector<std::string> fanIcons) {
    _fanCommentDataList = std::move(comments);
    _fanIconSprites = std::move(fanIcons);
}

void StreamingModel::SetRankCommentRatioDataList(std::vector<StreamingRankCommentRatioData> rows) {
    _rankCommentRatioDataList = std::move(rows);
}

// Hyper chats stay off until this list, the reward list and the comment config list have all been
// set.
void StreamingModel::SetHyperChatProbabilityDataList(std::vector<HyperChatProbabilityData> rows) {
    _hyperChatProbabilityDataList = std::move(rows);
}

void StreamingModel::SetHyperChatRewardDataList(std::vector<HyperChatRewardData> rows) {
    _hyperChatRewardDataList = std::move(rows);
}

void StreamingModel::SetFanCommentConfigDataList(std::vector<FanCommentConfigData> rows) {
    _fanCommentConfigDataList = std::move(rows);
}

// Null means that no list was set or no row has this type, so callers must check. The pointer is
// valid until the list is replaced.
const FanCommentConfigData* StreamingModel::ConfigRow(std::string_view commentType) const {
    if (!_fanCommentConfigDataList) return nullptr;
    for (const auto& row : *_fanCommentConfigDataList)
        if (row.CommentType == commentType) return &row;
    return nullptr;
}

std::string StreamingModel::RandomFanIcon() {
    if (_fanIconSprites.empty()) return {};
    return _fanIconSprites[static_cast<std::size_t>(_random.Range(0, static_cast<int>(_fanIconSprites.size())))];
}

void StreamingModel::PublishComment(FanCommentEvent comment) {
    // Counted before publishing, so that subscribers see a count that includes this comment. A
    // hyper chat goes to its own subscribers first and then to those of ordinary comments too.
    ++_phaseCommentCount;
    if (comment.IsHyperChat()) _onHyperChat.OnNext(comment);
    _onFanComment.OnNext(comment);
}

void StreamingModel::GenerateFanComment() {
    if (_fanCommentDataList.empty()) {
        GenerateFallbackComment();
        return;
    }
    // A hyper chat takes the place of the ordinary comment, so one call publishes one comment.
    if (TryGenerateHyperChat()) return;
    const FanCommentData& picked = PickComment(SelectEmotionByRank());
    FanCommentEvent comment;
    comment.CommentKey = picked.CommentKey;
    const FanCommentConfigData* normal = ConfigRow(NormalCommentType);
    comment.DisplayTime = normal ? normal->DisplayTime : 0.0f;
    comment.IconSprite = RandomFanIcon();
    PublishComment(std::move(comment));
    // Reached only after an ordinary comment, so hyper chats and fallback comments don't use up
    // the bonus duration.
    DecrementHyperChatBonus();
}

void StreamingModel::GenerateFallbackComment() {
    std::string key;
    // Draws again until the key differs from the last one. The upper bound is exclusive, so the
    // keys run from 01 to 90 and a different one can always be found.
    do {
        key = fmt::format("StreamingFanComment{:02}", _random.Range(1, 91));
    } while (key == _lastFanCommentKey);
    _lastFanCommentKey = key;
    FanCommentEvent comment;
    comment.CommentKey = std::move(key);
    const FanCommentConfigData* normal = ConfigRow(NormalCommentType);
    comment.DisplayTime = normal ? normal->DisplayTime : 0.0f;
    comment.IconSprite = RandomFanIcon();
    PublishComment(std::move(comment));
}

bool StreamingModel::TryGenerateHyperChat() {
    if (!_hyperChatProbabilityDataList || !_hyperChatRewardDataList || !_fanCommentConfigDataList) return false;
    const FanCommentConfigData* normal = ConfigRow(NormalCommentType);
    const FanCommentConfigData* hyper = ConfigRow(HyperCommentType);
    const std::int64_t normalWeight = normal ? normal->Weight : 0;
    // Weights of 90 and 10 give a 10 percent chance; a bonus of 20 makes it 30 out of 120, or 25
    // percent. The sums use 64 bits so that the total can be checked before it is narrowed for the
    // draw.
    const std::int64_t hyperWeight = std::int64_t{hyper ? hyper->Weight : 0} + _hyperChatBonusWeight;
    const std::int64_t total = normalWeight + hyperWeight;
    if (total <= 0 || hyperWeight <= 0 || total > INT32_MAX) return false;
    if (_random.Range(0, static_cast<int>(total)) >= hyperWeight) return false;

    const StreamingRank rank = _currentRank.Value();
    const HyperChatProbabilityData* tiers = nullptr;
    for (const auto& row : *_hyperChatProbabilityDataList)
        if (row.Rank <= rank && (!tiers || row.Rank > tiers->Rank)) tiers = &row;
    if (!tiers || tiers->TotalWeight() <= 0) return false;
    const int d = _random.Range(0, tiers->TotalWeight());
    HyperChatType type = HyperChatType::Blue;
    // One draw is split into bands: with red 10, yellow 30 and a total of 100, 0 to 9 is red, 10
    // to 39 yellow and the rest blue.
    if (d < tiers->RedWeight) type = HyperChatType::Red;
    else if (d < tiers->RedWeight + tiers->YellowWeight) type = HyperChatType::Yellow;
    GenerateHyperChatComment(type);
    return true;
}

// Needs a non-empty comment list, which GenerateFanComment checks before the call chain gets here.
// A type without a reward row or amounts is still counted and published, with an amount of 0.
void StreamingModel::GenerateHyperChatComment(HyperChatType type) {
    const HyperChatRewardData* reward = nullptr;
    if (_hyperChatRewardDataList)
        for (const auto& row : *_hyperChatRewardDataList)
            if (row.Type == type) {
                reward = &row;
                break;
            }
    std::int32_t amount = 0;
    if (reward && !reward->MoneyAmounts.empty())
        amount = reward->MoneyAmounts[static_cast<std::size_t>(_random.Range(0, static_cast<int>(reward->MoneyAmounts.size())))];
    // The totals are raised before publishing, so that a subscriber reading them finds this hyper
    // chat included.
    ++_totalHyperChatCount;
    _totalHyperChatAmount = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{_totalHyperChatAmount} + amount, 0, INT32_MAX));

    const FanCommentData& picked = PickComment(CommentEmotion::Positive);
    const FanCommentConfigData* hyper = ConfigRow(HyperCommentType);
    FanCommentEvent comment;
    comment.CommentKey = picked.CommentKey;
    comment.DisplayTime = hyper ? hyper->DisplayTime : 0.0f;
    comment.IconSprite = RandomFanIcon();
    comment.HyperChatType = type;
    comment.HyperChatAmount = amount;
    PublishComment(std::move(comment));

    // Applied after the chat, so it affects later draws only. The weight stacks on what earlier
    // chats left, while the duration starts afresh instead of adding up.
    if (reward) _hyperChatBonusWeight += reward->BonusProbabilityWeight;
    _hyperChatBonusRemainingComments = hyper ? hyper->BonusDurationComments : 0;
}

CommentEmotion StreamingModel::SelectEmotionByRank() {
    const StreamingRank rank = _currentRank.Value();
    const StreamingRankCommentRatioData* ratio = nullptr;
    for (const auto& row : _rankCommentRatioDataList)
        if (row.Rank == rank) {
            ratio = &row;
            break;
        }
    // Without a usable row for this exact rank, the three lowest enum values are equally likely.
    if (!ratio || ratio->TotalWeight() <= 0) return static_cast<CommentEmotion>(_random.Range(0, 3));
    const int b = _random.Range(0, ratio->TotalWeight());
    if (b < ratio->NegativeWeight) return CommentEmotion::Negative;
    if (b < ratio->NegativeWeight + ratio->NeutralWeight) return CommentEmotion::Neutral;
    return CommentEmotion::Positive;
}

// The comment list must not be empty, since some entry is always returned. The reference points
// into that list.
const FanCommentData& StreamingModel::PickComment(CommentEmotion emotion) {
    std::vector<const FanCommentData*> candidates;
    for (const auto& row : _fanCommentDataList)
        if (row.Emotion == emotion) candidates.push_back(&row);
    if (candidates.empty())
        for (const auto& row : _fanCommentDataList) candidates.push_back(&row);
    if (candidates.size() > 1) {
        std::vector<const FanCommentData*> fresh;
        for (const auto* row : candidates)
            if (row->CommentKey != _lastFanCommentKey) fresh.push_back(row);
        // A pool that repeats one key may leave nothing new: keep the repeat then.
        if (!fresh.empty()) candidates = std::move(fresh);
    }
    const FanCommentData& picked = *candidates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(candidates.size())))];
    _lastFanCommentKey = picked.CommentKey;
    return picked;
}

void StreamingModel::DecrementHyperChatBonus() {
    if (_hyperChatBonusRemainingComments <= 0) return;
    // With a duration of 5, the next five ordinary comments are drawn with the bonus, and the
    // fifth clears the whole stacked weight.
    if (--_hyperChatBonusRemainingComments == 0) _hyperChatBonusWeight = 0;
}

void StreamingModel::GenerateRuviComment() {
    switch (_currentPhase.Value()) {
        case StreamingPhase::Early: _onRuviComment.OnNext("StreamingRuviAction01"); break;
        case StreamingPhase::Middle: _onRuviComment.OnNext("StreamingRuviAction02"); break;
        case StreamingPhase::Late: _onRuviComment.OnNext("StreamingRuviAction03"); break;
        default: break;
    }
}

// --- Advice buff ---

void StreamingModel::StartAdviceBuff(bool isSuccess, float scoreMultiplier, std::optional<platform::Color> scoreColor,
                                     float commentIntervalMultiplier) {
    // Nothing here times the buff: it lasts until ClearAdviceBuff, and a second start replaces all
    // its values. The interval multiplier is stored even on failure, but its getter returns 1
    // then.
    _isAdviceBuffActive = true;
    _isAdviceBuffSuccess = isSuccess;
    _adviceBuffScoreMultiplier = scoreMultiplier;
    _adviceBuffScoreColor = scoreColor;
    _adviceBuffCommentIntervalMultiplier = commentIntervalMultiplier;
}

// Leaves the fan multiplier and the bonus color budget alone, as they outlast the buff.
void StreamingModel::ClearAdviceBuff() {
    _adviceBuffScoreMultiplier = 1.0f;
    _adviceBuffCommentIntervalMultiplier = 1.0f;
    _isAdviceBuffActive = false;
    _isAdviceBuffSuccess = false;
    _adviceBuffScoreColor.reset();
}

void StreamingModel::SetAdviceBonusColor(std::int32_t totalBonus, platform::Color color) {
    _adviceBonusColorRemaining = totalBonus;
    _adviceBonusColor = color;
}

std::optional<platform::Color> StreamingModel::ConsumeAdviceBonusColor(std::int32_t popupScore) {
    if (!HasAdviceBonusColorRemaining()) return std::nullopt;
    std::optional<platform::Color> color = _adviceBonusColor;
    // A popup that overruns the budget still gets the color: with 100 left, two popups of 60 are
    // both colored, and the third gets none.
    _adviceBonusColorRemaining -= popupScore;
    if (_adviceBonusColorRemaining <= 0) {
        _adviceBonusColorRemaining = 0;
        _adviceBonusColor.reset();
    }
    return color;
}

// --- End ---

StreamingFinalResult StreamingModel::EndStreaming() {
    // Cleared first, so that an Update triggered by the phase change below does nothing.
    _isStreaming.SetValue(false);
    SetPhase(StreamingPhase::None);
    StreamingFinalResult result;
    result.Settings = Settings;
    result.MaxViewerCount = MaxViewerCount;
    result.FinalViewerCount = _viewerCount.Value();
    result.TotalTime = _streamingTime.Value();
    result.FinalScore = _score.Value();
    result.FinalMental = _mental.Value();
    result.FinalRank = _currentRank.Value();
    // Additions count as further parts of the multiplier, not as a flat amount: a multiplier bonus
    // of 0.25 and an addition of 0.5 give 1.75.
    result.MoneyBonusMultiplier =
        (GetRewardBonusMultiplier(ItemName::Item_Money) + 1.0f) + GetRewardBonusAddition(ItemName::Item_Money);
    result.FansBonusMultiplier =
        (GetRewardBonusMultiplier(ItemName::Item_Fans) + 1.0f) + GetRewardBonusAddition(ItemName::Item_Fans);
    result.StatusGainBonusMultiplier = _statusGainBonusMultiplier + 1.0f;
    result.StatusGainBonusAddition = _statusGainBonusAddition;
    result.HyperChatCount = _totalHyperChatCount;
    result.HyperChatTotalAmount = _totalHyperChatAmount;
    // Keeps only the part above 1: 1.5 becomes 0.5, while 1 or less, including the initial 0,
    // means no advice bonus.
    result.AdviceFanBonusValue = _adviceFanMultiplier > 1.0f ? _adviceFanMultiplier - 1.0f : 0.0f;
    return result;
}

void StreamingModel::Dispose() {
    // The destructor calls this too, so an explicit earlier call must make the second one do
    // nothing.
    if (_disposed) return;
    _disposed = true;
    _disposables.Dispose();
    _isStreaming.Dispose();
    _currentPhase.Dispose();
    _viewerCount.Dispose();
    _streamingTime.Dispose();
    _mental.Dispose();
    _score.Dispose();
    _viewersToNextRank.Dispose();
    _currentRank.Dispose();
    _onPhaseChanged.Dispose();
    _onScorePopup.Dispose();
    _onMentalDamage.Dispose();
    _onFanComment.Dispose();
    _onHyperChat.Dispose();
    _onEquipmentSkillActivated.Dispose();
    _onRuviComment.Dispose();
    _onRankUp.Dispose();
}

}  // namespace game
