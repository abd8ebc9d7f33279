/*
 * Shows a stream's result either as a staged reveal or at once. SetResultDataInitial puts the
 * panel in its zeroed, hidden starting state, PlayResultAnimationAsync then reveals viewers,
 * scores, rewards, rank, comments and notice in turn, and SetResultData writes the final values
 * directly. The reveal relies on that starting state, since it skips empty or zero items and
 * leaves them as they are. UI elements are held as weak references and checked before use, so a
 * missing element drops its own step. Cancellation is checked between steps, after the running
 * count or pop has ended.
 */
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelView.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StreamingCompletePanel/CommentItemView.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"
#include "Utilities/RankIcon.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Tween;

namespace {

void PlayCountSound() { platform::AudioManager::Instance().PlaySe(StreamingCompletePanelView::CountSound); }

// Unscaled time keeps the pauses running when the game's time scale is zero. The token goes into
// the delay, so a skip need not wait for the pause to finish.
Task<> PauseAsync(float seconds, CancellationToken ct) {
    co_await platform::Delay(seconds, ct, platform::DelayType::UnscaledDeltaTime);
}

// A count-up or pop runs to its end; a skip is noticed once it is over.
Task<> AwaitWhole(Tween tween, CancellationToken ct) {
    try {
        co_await tween.AwaitCompletionAsync();
    } catch (const platform::OperationCanceledException&) {
        // Killed by a skip's SetResultData or the panel's end: what follows decides.
    }
    // Only a cancelled token stops the caller here. A tween killed while the token is still live
    // lets the reveal go on to its next step.
    ct.ThrowIfCancellationRequested();
}

std::string Plus(std::int64_t n) { return "+" + std::to_string(n); }

}  // namespace

// Keeps a copy of the raw pointers and takes weak references from them; the methods below work
// through the weak references, which read as null when the element is gone.
void StreamingCompletePanelView::SetParts(const Parts& parts) {
    _parts = parts;
    _viewerCount = platform::RefOf(parts.viewerCount);
    _fanGain = platform::RefOf(parts.fanGain);
    _moneyGain = platform::RefOf(parts.moneyGain);
    _scores[0] = platform::RefOf(parts.scorePlanning);
    _scores[1] = platform::RefOf(parts.scoreVoice);
    _scores[2] = platform::RefOf(parts.scoreGame);
    _scores[3] = platform::RefOf(parts.scoreTalk);
    // This array runs Planning, Talk, Voice, Game, unlike _scores, which runs Planning, Voice,
    // Game, Talk. An index from one array must not be used on the other; SetStatusGain and
    // StatusGainsAsync list their gains in this order.
    _statusGains[0] = platform::RefOf(parts.statusGainPlanning);
    _statusGains[1] = platform::RefOf(parts.statusGainTalk);
    _statusGains[2] = platform::RefOf(parts.statusGainVoice);
    _statusGains[3] = platform::RefOf(parts.statusGainGame);
    _rankComment = platform::RefOf(parts.rankComment);
    _scoreComment = platform::RefOf(parts.scoreComment);
    _rankCommentGroup = platform::RefOf(parts.rankCommentGroup);
    _scoreCommentGroup = platform::RefOf(parts.scoreCommentGroup);
    _rankImage = platform::RefOf(parts.rankImage);
    _rankBonus = platform::RefOf(parts.rankBonus);
    _rankRevealEffect = parts.rankRevealEffect ? parts.rankRevealEffect->Ref() : platform::WeakRef<platform::GameObject>();
    _notice = platform::RefOf(parts.notice);
    _noticeGroup = platform::RefOf(parts.noticeGroup);
}

Task<> StreamingCompletePanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    co_await BasePanelView::InitializeAsync(parameter, ct);
    _disposables.Reopen();
}

// A second call returns at the flag. Tweens are killed first, so their callbacks stop before the
// base view is disposed.
void StreamingCompletePanelView::Dispose() {
    if (_disposed) return;
    _disposed = true;
    KillAllTweens();
    _disposables.Dispose();
    BasePanelView::Dispose();
}

// ---- formats ----

std::string StreamingCompletePanelView::RankIconAddress(StreamingRank rank) {
    // The game:: prefix is needed because this member has the same name as the free function and
    // hides it inside the class.
    return game::RankIconAddress(rank, RankIconSize::Large);
}

std::string StreamingCompletePanelView::FanGainText(std::int64_t n) {
    return "+" + StreamingTextFormat::FormatPersonCount(n);
}

// The second amount is shown beside the gain and not added to it: a gain of 1200 with 300 gives
// +1200 followed by a coloured (+300), each number as FormatNumber writes it. Zero or less drops
// the bracket and with it the colour tags, so the result is then plain text.
std::string StreamingCompletePanelView::MoneyGainText(std::int64_t gain, std::int64_t hyperChatAmount) {
    if (hyperChatAmount <= 0) return "+" + StreamingTextFormat::FormatNumber(gain);
    return fmt::format("+{} <color=#FFC107>(+{})</color>", StreamingTextFormat::FormatNumber(gain),
                       StreamingTextFormat::FormatNumber(hyperChatAmount));
}

// Accepts two kinds of localized pattern. With 1.5, both "報酬{0}倍" and "報酬X倍" become "報酬1.5倍"; the
// 3 is the length of "{0}". A text with neither marker is returned unchanged, without the number.
// Searching for the single byte 'X' is sound in UTF-8, where it cannot occur inside a multibyte
// character.
std::string StreamingCompletePanelView::RankBonusText(float multiplier) {
    const std::string value = fmt::format("{:.1f}", multiplier);
    std::string text = LocalizationHelper::GetString("StringUITable", "報酬X倍");
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) return text.replace(at, 3, value);
    const std::size_t x = text.find('X');
    if (x != std::string::npos) return text.replace(x, 1, value);
    return text;
}

// High is tested first because a score that reaches it would pass the Medium test too. Both limits
// are inclusive.
ScoreEmphasisLevel StreamingCompletePanelView::EmphasisFor(std::int64_t score) {
    if (score >= HighThreshold) return ScoreEmphasisLevel::High;
    if (score >= MediumThreshold) return ScoreEmphasisLevel::Medium;
    return ScoreEmphasisLevel::None;
}

// ---- tweens ----

Tween StreamingCompletePanelView::Track(Tween tween) {
    // Finished tweens are dropped on each call, so the list does not grow over a long reveal. The
    // caller gets the tween back and can await it while the list keeps a handle for KillAllTweens.
    std::erase_if(_partTweens, [](const Tween& t) { return !t.IsActive(); });
    _partTweens.push_back(tween);
    return tween;
}

// Reaches the viewer count in _animationSequence and whatever went through Track. The score,
// reward and status counts are held in neither, so they run on to their targets.
void StreamingCompletePanelView::KillAllTweens() {
    _animationSequence.Kill();
    for (Tween& tween : _partTweens) tween.Kill();
    _partTweens.clear();
}

Tween StreamingCompletePanelView::Punch(platform::GameObject& object, float strength, int vibrato) {
    platform::WeakRef<platform::GameObject> ref = object.Ref();
    // A damped swing around the resting scale, back to exactly 1.
    return Track(Tween::To(0.0f, 1.0f, 0.3f,
                           [ref, strength, vibrato](float t) {
                               platform::GameObject* o = ref.Get();
                               if (!o) return;
                               // The factor 2 * vibrato + 1 is odd, so the sine ends on a multiple
                               // of pi. With vibrato 2 and strength 0.3, t = 0.1 gives sin(0.5 pi)
                               // = 1 and a scale of 1 + 0.3 * 0.9 = 1.27; t = 0.3 gives -1 and 1 -
                               // 0.3 * 0.7 = 0.79. The factor 1 - t shrinks each swing.
                               const float swing = std::sin(t * std::numbers::pi_v<float> * (2.0f * static_cast<float>(vibrato) + 1.0f));
                               const float s = 1.0f + strength * swing * (1.0f - t);
                               o->GetTransform().localScale = {t >= 1.0f ? 1.0f : s, t >= 1.0f ? 1.0f : s, 1.0f};
                           })
                     .SetUnscaled()
                     .SetLink(object));
}

// Scale is reset along with colour and weight because a punch killed midway leaves the text at an
// odd size. Kill running punches before calling this, or their next update overwrites the scale.
void StreamingCompletePanelView::ResetScoreLooks() {
    for (auto& ref : _scores)
        if (platform::Text* text = ref.Get()) {
            text->SetColor(_scoreDefaultColor);
            text->SetBold(false);
            text->GetGameObject().GetTransform().localScale = {1, 1, 1};
        }
}

// Sets the lasting look for a finished score. Below Medium it changes nothing, so the text must
// already have been through ResetScoreLooks or it would keep an earlier result's colour.
void StreamingCompletePanelView::ApplyFinalEmphasis(platform::Text* text, std::int64_t score) {
    if (!text) return;
    switch (EmphasisFor(score)) {
        case ScoreEmphasisLevel::High: text->SetColor(HighColor); text->SetBold(true); break;
        case ScoreEmphasisLevel::Medium: text->SetColor(MediumColor); text->SetBold(true); break;
        default: break;
    }
}

// ---- the starting state and the final values ----

void StreamingCompletePanelView::SetResultDataInitial(const StreamingResultData* record) {
    if (!record) return;
    // Running tweens must go first; a later update would write over the zeros set below.
    KillAllTweens();
    SetViewerCount(0);
    if (platform::Text* t = _fanGain.Get()) t->SetText("+0");
    if (platform::Text* t = _moneyGain.Get()) t->SetText("+0");
    for (auto& ref : _scores)
        if (platform::Text* t = ref.Get()) t->SetText("0");
    for (auto& ref : _statusGains)
        if (platform::Text* t = ref.Get()) {
            t->SetText("+0");
            // Gains stay hidden until the reveal reaches them, and for good if no status gained
            // anything.
            t->GetGameObject().SetActive(false);
        }
    ResetScoreLooks();
    // The rank is hidden by zero scale instead of being deactivated, which is also where
    // RankRevealAsync starts its growth.
    if (platform::Image* rank = _rankImage.Get()) rank->GetGameObject().GetTransform().localScale = {0, 0, 1};
    if (platform::GameObject* effect = _rankRevealEffect.Get()) effect->SetActive(false);
    if (platform::Text* bonus = _rankBonus.Get()) {
        bonus->GetGameObject().GetTransform().localScale = {1, 1, 1};
        bonus->GetGameObject().SetActive(false);
    }
    if (platform::Text* notice = _notice.Get()) {
        notice->GetGameObject().SetActive(false);
        if (platform::CanvasGroup* group = _noticeGroup.Get()) group->SetAlpha(0.0f);
    }
    if (CommentItemView* item = _rankComment.Get()) item->SetActive(false);
    if (CommentItemView* item = _scoreComment.Get()) item->SetActive(false);
}

void StreamingCompletePanelView::SetViewerCount(std::int64_t n) {
    if (platform::Text* t = _viewerCount.Get()) t->SetText(StreamingTextFormat::FormatNumber(n));
}

void StreamingCompletePanelView::SetFanGain(std::int64_t n) {
    if (platform::Text* t = _fanGain.Get()) t->SetText(FanGainText(n));
}

void StreamingCompletePanelView::SetMoneyGain(std::int64_t gain, std::int64_t hyperChatAmount) {
    if (platform::Text* t = _moneyGain.Get()) {
        // Rich text has to be on, or the colour tags from MoneyGainText would appear as
        // characters.
        t->SetRichText(true);
        t->SetText(MoneyGainText(gain, hyperChatAmount));
    }
}

void StreamingCompletePanelView::SetScore(const StreamingScoreData* score) {
    if (!score) return;
    // Must follow the order of _scores as filled in SetParts.
    const std::int64_t values[4] = {score->Planning, score->Voice, score->Game, score->Talk};
    for (int i = 0; i < 4; ++i)
        if (platform::Text* t = _scores[i].Get()) t->SetText(std::to_string(values[i]));
}

// Writes the state that RankRevealAsync ends in, without its tweens. A multiplier of 1 or less
// means no bonus, so the label is hidden and its text is left alone.
void StreamingCompletePanelView::SetRank(StreamingRank rank, float multiplier) {
    if (platform::Image* image = _rankImage.Get()) {
        image->SetSprite(RankIconAddress(rank));
        image->GetGameObject().GetTransform().localScale = {1, 1, 1};
    }
    if (platform::GameObject* effect = _rankRevealEffect.Get()) effect->SetActive(true);
    if (platform::Text* bonus = _rankBonus.Get()) {
        if (multiplier > 1.0f) bonus->SetText(RankBonusText(multiplier));
        bonus->GetGameObject().SetActive(multiplier > 1.0f);
    }
}

void StreamingCompletePanelView::SetComments(const std::string& rankComment, const std::string& scoreComment) {
    if (CommentItemView* item = _rankComment.Get()) {
        item->SetComment(rankComment);
        item->SetActive(true);
    }
    if (CommentItemView* item = _scoreComment.Get()) {
        item->SetComment(scoreComment);
        // An empty score comment is a normal result, meaning no status stood out, so its row is
        // hidden instead of showing a lone icon.
        item->SetActive(!scoreComment.empty());
    }
    // A fade stopped midway leaves the group partly transparent, and the starting alpha of a
    // reveal is 0, so full opacity is set explicitly.
    for (auto* group : {_rankCommentGroup.Get(), _scoreCommentGroup.Get()})
        if (group) group->SetAlpha(1.0f);
}

void StreamingCompletePanelView::SetStatusGain(const StreamingResultData& record) {
    const std::int64_t gains[4] = {record.StatusGainPlanning, record.StatusGainTalk, record.StatusGainVoice,
                                   record.StatusGainGame};
    for (int i = 0; i < 4; ++i)
        if (platform::Text* t = _statusGains[i].Get()) {
            t->SetText(Plus(gains[i]));
            // Visibility depends on the total, not on the single gain. Gains of 2, 0, 0, 0 show
            // "+2" and three times "+0"; four zeros hide the whole column.
            t->GetGameObject().SetActive(record.StatusGainTotal() > 0);
        }
}

// Order matters here: tweens are killed so they cannot overwrite the final values, then the looks
// are reset so that ApplyFinalEmphasis starts from the default. The notice is not touched;
// SetNoticeText handles it separately.
void StreamingCompletePanelView::SetResultData(const StreamingResultData* record) {
    if (!record) return;
    KillAllTweens();
    ResetScoreLooks();
    SetViewerCount(record->PeakViewers);
    SetFanGain(record->FanGain);
    // Widening MoneyGain before the addition makes the sum 64-bit. PlayResultAnimationAsync uses
    // the same sum, so the count-up and the direct display agree.
    SetMoneyGain(std::int64_t{record->MoneyGain} + record->BonusEarnings, record->HyperChatTotalAmount);
    SetScore(record->Score.get());
    if (record->Score) {
        const std::int64_t values[4] = {record->Score->Planning, record->Score->Voice, record->Score->Game,
                                        record->Score->Talk};
        for (int i = 0; i < 4; ++i) ApplyFinalEmphasis(_scores[i].Get(), values[i]);
    }
    SetRank(record->Rank, record->RewardMultiplier);
    SetComments(record->RankComment, record->ScoreComment);
    SetStatusGain(*record);
}

// Shows the notice in its final state with no movement. Empty text hides it and leaves the group's
// alpha unchanged.
void StreamingCompletePanelView::SetNoticeText(const std::string& text) {
    platform::Text* notice = _notice.Get();
    if (!notice) return;
    if (text.empty()) {
        notice->GetGameObject().SetActive(false);
        return;
    }
    notice->SetText(text);
    notice->GetGameObject().SetActive(true);
    if (platform::CanvasGroup* group = _noticeGroup.Get()) group->SetAlpha(1.0f);
}

void StreamingCompletePanelView::SetCommentIcons(const std::string& rankIcon, const std::string& scoreIcon) {
    if (CommentItemView* item = _rankComment.Get()) item->SetIcon(rankIcon);
    if (CommentItemView* item = _scoreComment.Get()) item->SetIcon(scoreIcon);
}

void StreamingCompletePanelView::SetCloseButtonText(const std::string& text) {
    CustomButton* close = CloseButton();
    if (!close) return;
    // The label belongs to the CustomButtonView on the button's object, not to the CustomButton
    // itself; without that component the call does nothing.
    if (auto* view = close->GetGameObject().GetComponent<CustomButtonView>()) view->SetText(text);
}

// Gives keyboard and gamepad navigation a starting point on the close button. With no close button
// or no current event system, the selection stays as it was.
void StreamingCompletePanelView::SelectInitial() {
    if (CustomButton* close = CloseButton())
        if (platform::EventSystem* events = platform::EventSystem::Current())
            events->SetSelectedGameObject(&close->GetGameObject());
}

// ---- the reveal ----

Task<> StreamingCompletePanelView::ScoreCountUpAsync(WRef<platform::Text> ref, std::int64_t target) {
    if (!ref.Get()) co_return;
    // Shared because the callback has to change it between updates, and a lambda's captured copies
    // are read-only by default.
    auto reached = std::make_shared<ScoreEmphasisLevel>(ScoreEmphasisLevel::None);
    Tween count = Tween::CountUp(0, target, CountDuration, [this, ref, reached](long long value) {
                      platform::Text* text = ref.Get();
                      if (!text) return;
                      text->SetText(std::to_string(value));
                      const ScoreEmphasisLevel level = EmphasisFor(value);
                      // The level reached only ever rises, so a score punches at most twice, once
                      // at Medium and once at High, however many updates follow above a threshold.
                      if (level <= *reached) return;
                      // One step that passes both thresholds takes the higher one.
                      *reached = level;
                      const bool high = level == ScoreEmphasisLevel::High;
                      text->SetColor(high ? HighColor : MediumColor);
                      // High gets the larger swing, 0.3 with vibrato 2 against 0.2 with vibrato 1
                      // for Medium.
                      Punch(text->GetGameObject(), high ? 0.3f : 0.2f, high ? 2 : 1);
                  })
                      .SetEase(platform::Ease::OutCubic)
                      .SetUnscaled();
    try {
        co_await count.AwaitCompletionAsync();
    } catch (const platform::OperationCanceledException&) {
    }
    // Applied from the target, not from the last counted value, so the look is right even if the
    // count was cut short. Bold is added here; during the count only the colour changes.
    ApplyFinalEmphasis(ref.Get(), target);
}

Task<> StreamingCompletePanelView::RewardCountUpAsync(WRef<platform::Text> ref, std::int64_t target, bool fans) {
    // With nothing to count, the text keeps the "+0" from SetResultDataInitial.
    if (!ref.Get() || target <= 0) co_return;
    Tween count = Tween::CountUp(0, target, CountDuration, [ref, fans](long long value) {
                      if (platform::Text* text = ref.Get()) text->SetText(fans ? FanGainText(value) : MoneyGainText(value, 0));
                  })
                      .SetEase(platform::Ease::OutCubic)
                      .SetUnscaled();
    try {
        co_await count.AwaitCompletionAsync();
    } catch (const platform::OperationCanceledException&) {
    }
}

// The record is held by reference across the awaits, so the caller must keep it alive;
// PlayResultAnimationAsync does so with its own shared pointer.
Task<> StreamingCompletePanelView::StatusGainsAsync(const StreamingResultData& record) {
    const std::int64_t gains[4] = {record.StatusGainPlanning, record.StatusGainTalk, record.StatusGainVoice,
                                   record.StatusGainGame};
    std::vector<Tween> counts;
    for (int i = 0; i < 4; ++i) {
        platform::Text* text = _statusGains[i].Get();
        if (!text) continue;
        text->GetGameObject().SetActive(true);
        // The label was already made visible, so a status that gained nothing shows the "+0" of
        // the starting state.
        if (gains[i] <= 0) continue;
        WRef<platform::Text> ref = _statusGains[i];
        counts.push_back(Tween::CountUp(0, gains[i], CountDuration, [ref](long long value) {
                             if (platform::Text* t = ref.Get()) t->SetText(Plus(value));
                         })
                             .SetEase(platform::Ease::OutCubic)
                             .SetUnscaled());
    }
    // The counts were started in the loop above and run side by side, so the wait takes about one
    // CountDuration, not four. Catching inside the loop means one cancelled count does not end the
    // wait for the others.
    for (Tween& count : counts) {
        try {
            co_await count.AwaitCompletionAsync();
        } catch (const platform::OperationCanceledException&) {
        }
    }
}

Task<> StreamingCompletePanelView::RankRevealAsync(StreamingRank rank, float multiplier, CancellationToken ct) {
    platform::Image* image = _rankImage.Get();
    if (!image) co_return;
    image->SetSprite(RankIconAddress(rank));
    ct.ThrowIfCancellationRequested();
    platform::GameObject& object = image->GetGameObject();
    // Zero scale is set before the tween's first update, so the new sprite is not seen at full
    // size for a moment.
    object.GetTransform().localScale = {0, 0, 1};
    const platform::WeakRef<platform::GameObject> ref = object.Ref();
    // The pop has two legs: 0 to 1.2 in 0.3 s, then 1.2 to 1 in 0.2 s. OutBack overshoots its end
    // value, so the peak lies slightly above 1.2.
    Tween grow = Track(Tween::To(0.0f, 1.2f, 0.3f, [ref](float s) {
                     if (platform::GameObject* o = ref.Get()) o->GetTransform().localScale = {s, s, 1};
                 })
                     .SetEase(platform::Ease::OutBack)
                     .SetUnscaled()
                     .SetLink(object));
    if (platform::GameObject* effect = _rankRevealEffect.Get()) effect->SetActive(true);
    co_await AwaitWhole(grow, ct);
    Tween settle = Track(Tween::To(1.2f, 1.0f, 0.2f, [ref](float s) {
                             if (platform::GameObject* o = ref.Get()) o->GetTransform().localScale = {s, s, 1};
                         })
                             .SetEase(platform::Ease::InOutSine)
                             .SetUnscaled()
                             .SetLink(object));
    co_await AwaitWhole(settle, ct);
    if (platform::Text* bonus = _rankBonus.Get()) {
        if (multiplier > 1.0f) {
            bonus->SetText(RankBonusText(multiplier));
            bonus->GetGameObject().SetActive(true);
            platform::GameObject& b = bonus->GetGameObject();
            b.GetTransform().localScale = {0, 0, 1};
            // Not awaited: the bonus grows while the caller is already in its next pause. Track
            // lets KillAllTweens stop it.
            Track(Tween::Scale(b, {1, 1, 1}, 0.3f).SetEase(platform::Ease::OutBack).SetUnscaled());
        } else {
            bonus->GetGameObject().SetActive(false);
        }
    }
}

Task<> StreamingCompletePanelView::CommentRevealAsync(WRef<CommentItemView> itemRef, WRef<platform::CanvasGroup> groupRef,
                                                      std::string comment) {
    CommentItemView* item = itemRef.Get();
    platform::CanvasGroup* group = groupRef.Get();
    // An empty comment leaves its row hidden, as SetResultDataInitial set it.
    if (!item || !group || comment.empty()) co_return;
    item->SetComment(comment);
    item->SetActive(true);
    group->SetAlpha(0.0f);
    platform::RectTransform& rect = platform::UIFactory::Rect(item->GetGameObject());
    // The resting position must be read before the shift, since it is the target of the move. A
    // home x of 60 starts the row at 90 and slides it left by 30 while it fades in.
    const platform::Vector2 home = rect.AnchoredPosition();
    rect.SetAnchoredPosition({home.x + 30.0f, home.y});
    Tween fade = Track(Tween::Fade(*group, 1.0f, 0.35f).SetEase(platform::Ease::OutQuad).SetUnscaled());
    Tween move = Track(Tween::Move(rect, home, 0.35f).SetEase(platform::Ease::OutCubic).SetUnscaled());
    try {
        // Both tweens are already running, so awaiting them in turn takes about 0.35 s, not twice
        // that.
        co_await fade.AwaitCompletionAsync();
        co_await move.AwaitCompletionAsync();
    } catch (const platform::OperationCanceledException&) {
    }
}

Task<> StreamingCompletePanelView::NoticeRevealAsync(std::string text) {
    platform::Text* notice = _notice.Get();
    if (!notice) co_return;
    notice->SetText(text);
    notice->GetGameObject().SetActive(true);
    platform::CanvasGroup* group = _noticeGroup.Get();
    // Without a group there is no fade, and the text just shown stays visible at its resting
    // place.
    if (!group) co_return;
    group->SetAlpha(0.0f);
    platform::RectTransform& rect = platform::UIFactory::Rect(notice->GetGameObject());
    const platform::Vector2 home = rect.AnchoredPosition();
    // Lower y is further down, so the notice starts 20 units below its place and rises into it.
    rect.SetAnchoredPosition({home.x, home.y - 20.0f});
    Tween fade = Track(Tween::Fade(*group, 1.0f, 0.4f).SetEase(platform::Ease::OutQuad).SetUnscaled());
    Tween move = Track(Tween::Move(rect, home, 0.4f).SetEase(platform::Ease::OutQuad).SetUnscaled());
    try {
        co_await fade.AwaitCompletionAsync();
        co_await move.AwaitCompletionAsync();
    } catch (const platform::OperationCanceledException&) {
    }
}

// Taking the record as a shared pointer by value keeps it alive over all the awaits, including
// those of StatusGainsAsync. The starting state is not set here, so SetResultDataInitial has to
// come first.
Task<> StreamingCompletePanelView::PlayResultAnimationAsync(std::shared_ptr<const StreamingResultData> record,
                                                            CancellationToken ct, std::optional<std::string> noticeText) {
    if (!record) co_return;
    _animationSequence.Kill();
    PlayCountSound();
    const WRef<platform::Text> viewers = _viewerCount;
    // Kept in _animationSequence so that KillAllTweens can stop it. The callback captures a copy
    // of the weak reference and does not need the view itself.
    _animationSequence = Tween::CountUp(0, record->PeakViewers, ViewerCountDuration, [viewers](long long value) {
                             if (platform::Text* t = viewers.Get()) t->SetText(StreamingTextFormat::FormatNumber(value));
                         })
                             .SetEase(platform::Ease::OutCubic)
                             .SetUnscaled();
    co_await AwaitWhole(_animationSequence, ct);
    co_await PauseAsync(SectionPause, ct);

    ResetScoreLooks();
    if (const StreamingScoreData* score = record->Score.get()) {
        // Planning, Game, Talk, Voice: the order the scores are read out in.
        const std::pair<int, std::int64_t> order[4] = {
            {0, score->Planning}, {2, score->Game}, {3, score->Talk}, {1, score->Voice}};
        for (int i = 0; i < 4; ++i) {
            // Pauses fall between scores only, so four scores have three; the section pause before
            // and after covers the ends.
            if (i > 0) co_await PauseAsync(ItemPause, ct);
            PlayCountSound();
            co_await ScoreCountUpAsync(_scores[order[i].first], order[i].second);
            // ScoreCountUpAsync swallows a cancellation and returns normally, so without this
            // check a skipped reveal would go on to the next score. The checks after the reward,
            // status and comment steps serve the same purpose.
            ct.ThrowIfCancellationRequested();
        }
    }
    co_await PauseAsync(SectionPause, ct);

    PlayCountSound();
    co_await RewardCountUpAsync(_fanGain, record->FanGain, true);
    ct.ThrowIfCancellationRequested();
    co_await PauseAsync(ItemPause, ct);
    PlayCountSound();
    const std::int64_t money = std::int64_t{record->MoneyGain} + record->BonusEarnings;
    co_await RewardCountUpAsync(_moneyGain, money, false);
    ct.ThrowIfCancellationRequested();
    // The count-up passes 0 for the second amount, so the bracketed part is added once the number
    // has settled, and only when there was at least one hyper chat with a positive total.
    if (record->HyperChatCount >= 1 && record->HyperChatTotalAmount >= 1) SetMoneyGain(money, record->HyperChatTotalAmount);
    // With no gain at all, the pause, sound and count are skipped and the labels stay hidden.
    if (record->StatusGainTotal() >= 1) {
        co_await PauseAsync(ItemPause, ct);
        PlayCountSound();
        co_await StatusGainsAsync(*record);
        ct.ThrowIfCancellationRequested();
    }
    co_await PauseAsync(SectionPause, ct);
    co_await RankRevealAsync(record->Rank, record->RewardMultiplier, ct);
    co_await PauseAsync(SectionPause, ct);

    // Both comments come in together, and the wait ends when the slower one is done. An empty one
    // finishes at once.
    co_await platform::WhenAll(CommentRevealAsync(_scoreComment, _scoreCommentGroup, record->ScoreComment),
                               CommentRevealAsync(_rankComment, _rankCommentGroup, record->RankComment));
    ct.ThrowIfCancellationRequested();
    // A missing notice and an empty one are treated alike: no extra pause, and the text stays
    // hidden.
    if (noticeText && !noticeText->empty()) {
        co_await PauseAsync(SectionPause, ct);
        co_await NoticeRevealAsync(*noticeText);
        ct.ThrowIfCancellationRequested();
    }
}

}  // namespace game
