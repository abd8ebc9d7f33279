/*
 * Turns stream state into what the panel shows, writing through the widget pointers received in
 * SetParts. Setters called often remember what they last showed and skip equal values, and
 * InitializeAsync resets the timer and viewer memories so that a reopened panel writes again. Chat
 * lines circulate between an active and an idle list instead of being destroyed, while skill cards
 * are created for each activation from the slots given to SetSkillSlots, which must therefore come
 * first. Comments and cards are held by weak references, since their objects can be destroyed
 * independently of these lists.
 */
#include "UIParts/StreamingPanel/StreamingPanelView.h"

#include "UIParts/StreamingPanel/SkillItemView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Repository/Enums/EnumUtility.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"
#include "UIParts/StreamingPanel/FanCommentItemView.h"
#include "Utilities/RankIcon.h"

namespace game {

namespace {

// Maps array positions to statuses for the score texts, score targets and sprites. It has to match
// the row order the template builds and the order of the values in SetScore.
constexpr std::array<StreamStatus, 4> kSlotOrder{StreamStatus::Status_Planning, StreamStatus::Status_Talk,
                                                 StreamStatus::Status_Voice, StreamStatus::Status_Gameplay};

// Runs detached from its caller, so it holds weak references and looks at them again after the
// wait. Unscaled time keeps the effect's length the same when the game's time scale changes. If a
// second effect starts during the wait, the version goes from 1 to 2: the first timer wakes, sees
// 2 and leaves the effect on for the second timer. The current pointer leads into the view, so the
// view has to be checked before it is read.
platform::Task<> HideRankUpEffectLaterAsync(platform::WeakRef<StreamingPanelView> view,
                                            platform::WeakRef<platform::GameObject> effect, int version, int* current,
                                            platform::CancellationToken ct) {
    co_await platform::Delay(StreamingPanelView::RankUpEffectSeconds, ct, platform::DelayType::UnscaledDeltaTime);
    // Only the newest effect's timer may turn it off.
    if (!view.Get() || *current != version) co_return;
    if (platform::GameObject* object = effect.Get()) object->SetActive(false);
}


}  // namespace

void StreamingPanelView::SetParts(Parts parts) { _parts = std::move(parts); }

// Returns -1 for a status without a score row, so callers must test the result before using it as
// an index.
int StreamingPanelView::SlotOf(StreamStatus status) {
    for (std::size_t i = 0; i < kSlotOrder.size(); ++i)
        if (kSlotOrder[i] == status) return static_cast<int>(i);
    return -1;
}

platform::Task<> StreamingPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    _disposables.Reopen();
    // No clock value is ever -1, so the first SetTimer call after opening writes its text even at
    // 0:00. The same holds for the first viewer count, including 0.
    _lastViewerCount = -1;
    _lastTimerMinutes = -1;
    _lastTimerSeconds = -1;
    ClearAllComments();
}

// Comments are hidden and kept for reuse, not destroyed, so the next opening can draw on them. The
// view's own disposables are closed before the base class; InitializeAsync reopens them.
void StreamingPanelView::Dispose() {
    ClearAllComments();
    if (_parts.rankImage) _parts.rankImage->SetSprite({});
    _disposables.Dispose();
    BasePanelView::Dispose();
}

// Writes the text only when a shown minute or second changes, though it may be called every frame.
// 125.7 seconds gives minutes 2 and seconds 5, written as the digits 02 and 05. Index 2 of the
// buffer is not touched, so the separator must already be there. Negative time counts as 0.
void StreamingPanelView::SetTimer(float currentTime, float totalTime) {
    if (platform::Text* text = _parts.timerText) {
        const float t = std::max(currentTime, 0.0f);
        const int minutes = static_cast<int>(std::floor(t / 60.0f));
        const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
        if (minutes != _lastTimerMinutes || seconds != _lastTimerSeconds) {
            _lastTimerMinutes = minutes;
            _lastTimerSeconds = seconds;
            // Two digits are all the buffer has for minutes. From 100 minutes on the display stays
            // at 99 while the seconds keep running.
            const int shownMinutes = std::min(minutes, 99);
            _timerChars[0] = static_cast<char>('0' + shownMinutes / 10);
            _timerChars[1] = static_cast<char>('0' + shownMinutes % 10);
            _timerChars[3] = static_cast<char>('0' + seconds / 10);
            _timerChars[4] = static_cast<char>('0' + seconds % 10);
            text->SetText(std::string(_timerChars.begin(), _timerChars.end()));
            ++_timerWrites;
        }
    }
    // The bar moves on each call, even when the text stays the same, so it advances smoothly
    // between seconds. A total of zero or less gives an empty bar instead of a division by zero.
    if (platform::Slider* bar = _parts.timerProgressBar)
        bar->SetValueWithoutNotify(totalTime > 0.0f ? std::clamp(currentTime / totalTime, 0.0f, 1.0f) : 0.0f);
}

void StreamingPanelView::SetViewerCount(int count) {
    if (!_parts.viewerCountText || count == _lastViewerCount) return;
    _lastViewerCount = count;
    _parts.viewerCountText->SetText(PersonCount(count));
    ++_viewerWrites;
}

namespace {

constexpr std::string_view PersonCountKey = "X人";

// Puts the grouped digits in place of each X in the translated pattern, so a language can set its
// unit before or after the number: digits 250 in "X人" give "250人". Going byte by byte is fine for
// UTF-8 text, because an ASCII X never occurs inside a multi-byte character. An empty pattern
// falls back to the Japanese unit.
std::string FillPersonCount(int count, const std::string& pattern) {
    const std::string digits = SaveDataButtonView::GroupDigits(count);
    if (pattern.empty()) return digits + "人";
    std::string out;
    for (char c : pattern) {
        if (c == 'X')
            out += digits;
        else
            out += c;
    }
    return out;
}

}  // namespace

// Looks up the pattern on each call and keeps nothing; PersonCount is the cached counterpart for
// frequent updates.
std::string StreamingPanelView::FormatPersonCount(int count) {
    return FillPersonCount(count, LocalizationHelper::GetString("StringUITable", PersonCountKey));
}

std::string StreamingPanelView::PersonCount(int count) {
    // Written several times a frame while the audience grows: the pattern is read once a language.
    std::string code = LocalizationHelper::CurrentLocaleCode();
    // The code is unset until the first call, which forces the first lookup. After that only a
    // change of language reloads the pattern.
    if (!_personPatternCode || *_personPatternCode != code) {
        _personPattern = LocalizationHelper::GetString("StringUITable", PersonCountKey);
        _personPatternCode = std::move(code);
    }
    return FillPersonCount(count, _personPattern);
}

void StreamingPanelView::SetViewersToNextRank(int count) {
    if (_parts.viewersToNextRankText) _parts.viewersToNextRankText->SetText(PersonCount(count));
}

void StreamingPanelView::SetEstimatedFanGain(int count) {
    if (_parts.estimatedFanGainText) _parts.estimatedFanGainText->SetText("+" + PersonCount(count));
}

// Sets length and text only; the colour is left to UpdateMentalGaugeColor. 35 of 100 fills 0.35,
// and a maximum of zero or less shows an empty gauge.
void StreamingPanelView::SetMentalGaugeImmediate(int current, int max) {
    if (_parts.mentalGaugeFill)
        _parts.mentalGaugeFill->SetFillAmount(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
    if (_parts.mentalGaugeText) _parts.mentalGaugeText->SetText(std::to_string(current) + " / " + std::to_string(max));
}

// The limits are compared with the mental value itself, not with its share of the maximum: 70 is
// high, 69 and 30 are medium, 29 is low.
void StreamingPanelView::UpdateMentalGaugeColor(int mentalValue, bool) {
    if (!_parts.mentalGaugeFill) return;
    _parts.mentalGaugeFill->SetColor(mentalValue >= 70   ? MentalHighColor
                                     : mentalValue >= 30 ? MentalMediumColor
                                                         : MentalLowColor);
}

void StreamingPanelView::SetScore(const std::shared_ptr<const StreamingScoreData>& score) {
    if (!score) return;
    // Listed in kSlotOrder's order, because the index selects the text. A null score has already
    // returned and leaves the old numbers standing.
    const std::array<int, 4> values{score->Planning, score->Talk, score->Voice, score->Game};
    for (std::size_t i = 0; i < values.size(); ++i)
        if (platform::Text* text = _parts.scoreTexts[i]) text->SetText(std::to_string(values[i]));
}

platform::Text* StreamingPanelView::ScoreText(StreamStatus status) const {
    const int slot = SlotOf(status);
    return slot < 0 ? nullptr : _parts.scoreTexts[static_cast<std::size_t>(slot)];
}

// A slot without a target of its own uses the rect of its score text. If that is absent too, the
// status is still in the map with a null pointer, so callers must check the value and not just the
// key.
std::map<StreamStatus, platform::RectTransform*> StreamingPanelView::GetScoreTargetRectTransforms() const {
    std::map<StreamStatus, platform::RectTransform*> targets;
    for (std::size_t i = 0; i < kSlotOrder.size(); ++i) {
        platform::RectTransform* rect = _parts.scoreTargets[i];
        if (!rect && _parts.scoreTexts[i]) rect = _parts.scoreTexts[i]->GetGameObject().GetComponent<platform::RectTransform>();
        targets[kSlotOrder[i]] = rect;
    }
    return targets;
}

std::map<StreamStatus, std::string> StreamingPanelView::GetCategoryIconDictionary() const {
    std::map<StreamStatus, std::string> icons;
    for (std::size_t i = 0; i < kSlotOrder.size(); ++i) icons[kSlotOrder[i]] = _parts.statusSprites[i];
    return icons;
}

std::string StreamingPanelView::RankIconAddress(StreamingRank rank) {
    // The namespace qualifier is needed: inside the class the plain name finds this one-parameter
    // member and hides the free function.
    return game::RankIconAddress(rank, RankIconSize::Large);
}

void StreamingPanelView::SetRank(StreamingRank rank) {
    if (!_parts.rankImage) return;
    _parts.rankImage->SetSprite(RankIconAddress(rank));
    if (_parts.rankText) _parts.rankText->SetText(EnumUtility::ToString(rank));
}

void StreamingPanelView::ShowRankUpEffect() {
    platform::GameObject* effect = _parts.rankUpEffect;
    if (!effect) return;
    effect->SetActive(true);
    // Each call takes a new version, which disarms the timers of earlier calls, so a repeated
    // rank-up extends the effect instead of being cut short.
    const int version = ++_rankUpVersion;
    platform::Forget(HideRankUpEffectLaterAsync(Ref<StreamingPanelView>(), effect->Ref(), version, &_rankUpVersion,
                                                GetCancellationTokenOnDestroy()));
}

void StreamingPanelView::ShowFanComment(const std::string& text, float displayTime, const std::string& icon,
                                        int hyperChatType, int hyperChatAmount) {
    if (!_parts.fanCommentTemplate || !_parts.fanCommentContainer) return;
    // Lines that have finished showing move to the idle list, and destroyed ones are simply
    // dropped. The predicate does the moving itself, so it relies on being run once per element.
    std::erase_if(_activeComments, [this](const platform::WeakRef<FanCommentItemView>& item) {
        if (item.Get() && !item->IsShowing()) _idleComments.push_back(item);
        return !item.Get() || !item->IsShowing();
    });
    // At least 1, because with a limit of 0 the loop below would go on to read the front of an
    // empty list.
    const std::size_t limit = static_cast<std::size_t>(std::max(_parts.maxVisibleComments, 1));
    // Makes room before the new line is added: with a limit of 5 and five lines showing, the
    // oldest is hidden and the new one becomes the fifth. The active list is in order of
    // appearance, so its front is the oldest.
    while (_activeComments.size() >= limit) {
        if (FanCommentItemView* oldest = _activeComments.front().Get()) {
            oldest->HideImmediate();
            _idleComments.push_back(_activeComments.front());
        }
        _activeComments.erase(_activeComments.begin());
    }
    FanCommentItemView* item = nullptr;
    // An idle line may have been destroyed since it was stored, so dead entries are popped until a
    // live one turns up or the list runs out.
    while (!item && !_idleComments.empty()) {
        item = _idleComments.back().Get();
        _idleComments.pop_back();
    }
    if (!item) item = _parts.fanCommentTemplate(*_parts.fanCommentContainer);
    if (!item) return;
    // The column lays out its children in sibling order, so index 0 puts the newest line on top,
    // including a reused one that sat further down.
    item->GetGameObject().SetSiblingIndex(0);
    item->Show(text, displayTime, icon, hyperChatType, hyperChatAmount);
    _activeComments.push_back(item->Ref<FanCommentItemView>());
}

std::vector<FanCommentItemView*> StreamingPanelView::ActiveComments() const {
    std::vector<FanCommentItemView*> out;
    for (const auto& item : _activeComments)
        if (FanCommentItemView* view = item.Get(); view && view->IsShowing()) out.push_back(view);
    return out;
}

void StreamingPanelView::ShowRuviComment(const std::string& text) {
    if (_parts.ruviCommentView) _parts.ruviCommentView->UpdateComment(text);
}

// Hides the lines and returns the live ones to the idle list for ShowFanComment. It runs on both
// opening and disposal, so it has to cope with empty lists and a destroyed comment view.
void StreamingPanelView::ClearAllComments() {
    for (const auto& item : _activeComments)
        if (FanCommentItemView* view = item.Get()) {
            view->HideImmediate();
            _idleComments.push_back(item);
        }
    _activeComments.clear();
    if (_parts.ruviCommentView && !_parts.ruviCommentView->IsDestroyed()) _parts.ruviCommentView->HideImmediate();
}

// Destroys the cards still on screen along with the old slots, since slot indices from now on
// refer to the new list.
void StreamingPanelView::SetSkillSlots(std::vector<StreamingEquipmentSlot> slots) {
    for (const auto& card : _skillInstances)
        if (SkillItemView* view = card.Get()) platform::GameObject::Destroy(&view->GetGameObject());
    _skillInstances.clear();
    _equipmentDataList = std::move(slots);
}

// An unknown index, missing parts or an empty slot ends the task quietly without a card. Otherwise
// the task completes when the slide-in has finished, not when the card has gone.
platform::Task<> StreamingPanelView::PlaySkillActivationAsync(int slotIndex, platform::CancellationToken ct) {
    if (!_equipmentDataList || slotIndex < 0 || slotIndex >= static_cast<int>(_equipmentDataList->size()) ||
        !_parts.skillItemTemplate || !_parts.skillSpawnParent)
        co_return;
    // A copy, held by the coroutine until the slide-in ends, so replacing the slot list in the
    // meantime does not affect it.
    const StreamingEquipmentSlot slot = (*_equipmentDataList)[static_cast<std::size_t>(slotIndex)];
    if (slot.Equipment.BuildingName == BuildingName::None) co_return;
    SkillItemView* card = _parts.skillItemTemplate(*_parts.skillSpawnParent, slot);
    if (!card) co_return;
    // Cards that have gone leave dead references behind; clearing them here keeps the list from
    // growing with each activation.
    std::erase_if(_skillInstances, [](const platform::WeakRef<SkillItemView>& item) { return !item.Get(); });
    _skillInstances.push_back(card->Ref<SkillItemView>());
    card->Setup(slot.Equipment, slot.Skill);
    // The card stays a while after it came in, then leaves on its own.
    co_await card->PlaySlideInAnimationAsync(ct);
}

// Looks at the newest entry only. If that card has been destroyed the result is null, even when an
// older card is still showing.
SkillItemView* StreamingPanelView::LastSkillCard() const {
    return _skillInstances.empty() ? nullptr : _skillInstances.back().Get();
}

platform::RectTransform* StreamingPanelView::GetLastSkillItemTransform() const {
    SkillItemView* card = LastSkillCard();
    return card ? card->CardTransform() : nullptr;
}

void StreamingPanelView::SetAdviceBuff(bool active, bool success, float scoreMultiplier) {
    platform::GameObject* bar = _parts.adviceBuffBar;
    if (!bar) return;
    // Outcome and multiplier are compared as a pair, with nullopt for no buff. The text is rebuilt
    // only when one of them changes or the bar's active state does not match the request.
    const std::optional<std::pair<bool, float>> wanted =
        active ? std::optional<std::pair<bool, float>>{{success, scoreMultiplier}} : std::nullopt;
    if (wanted == _shownAdviceBuff && bar->ActiveSelf() == active) return;
    _shownAdviceBuff = wanted;
    bar->SetActive(active);
    if (!active || !_parts.adviceBuffText) return;
    const std::string outcome = LocalizationHelper::GetString(
        "StringAdviceEventTable", success ? "advice_result_success" : "advice_result_failure");
    _parts.adviceBuffText->SetText(outcome + "  " + FormatMultiplier(scoreMultiplier));
    _parts.adviceBuffText->SetColor(success ? AdviceSuccessColor : AdviceFailureColor);
}

// Finds the fewest decimals that read back as exactly the same float. For 1.5 no decimals give
// "2", which differs, and one decimal gives "1.5", so the result is "x1.5"; 2.0 stops at once with
// "x2". Values that nine decimals cannot reproduce, such as very small ones, use the general
// format instead.
std::string StreamingPanelView::FormatMultiplier(float value) {
    for (int digits = 0; digits <= 9; ++digits) {
        const std::string text = fmt::format("{:.{}f}", value, digits);
        if (std::strtof(text.c_str(), nullptr) == value) return "x" + text;
    }
    return fmt::format("x{}", value);
}

// Changes the stored slot only. A card already on screen keeps its number, and the next activation
// of this slot reads the new one.
void StreamingPanelView::SetSkillUsesLeft(int slotIndex, std::optional<int> usesLeft) {
    if (!_equipmentDataList || slotIndex < 0 || slotIndex >= static_cast<int>(_equipmentDataList->size())) return;
    (*_equipmentDataList)[static_cast<std::size_t>(slotIndex)].SkillUsesLeft = usesLeft;
}

void StreamingPanelView::AddBrokenEquipment(const std::string& equipmentTitleKey) {
    platform::GameObject* list = _parts.brokenEquipmentList;
    if (!list) return;
    std::string line = LocalizationHelper::GetString("StringUITable", "Xが壊れました");
    const std::string name = LocalizationHelper::GetString("StringEquipmentNameTable", equipmentTitleKey);
    // The search resumes after the inserted name, so an X within the equipment's name is not
    // replaced in turn, which could otherwise loop forever.
    for (std::size_t at = line.find('X'); at != std::string::npos; at = line.find('X', at + name.size()))
        line.replace(at, 1, name);
    platform::Text* text = platform::UIFactory::CreateText(list, "BrokenEquipment", line, 20);
    text->SetColor(AdviceFailureColor);
    text->SetRaycastTarget(false);
    text->SetBestFit(true, 12);
    text->SetEllipsis(true);
    platform::UIFactory::Rect(text->GetGameObject()).SetSizeDelta({360, 30});
    // The list starts hidden and is shown once it has a line; later calls add further lines below
    // one another.
    list->SetActive(true);
}

// Reads the lines back from the list's children, in the order they were added, and skips a child
// that has no text.
std::vector<platform::Text*> StreamingPanelView::BrokenEquipmentLines() const {
    std::vector<platform::Text*> lines;
    if (!_parts.brokenEquipmentList) return lines;
    for (std::size_t i = 0; i < _parts.brokenEquipmentList->ChildCount(); ++i)
        if (auto* text = _parts.brokenEquipmentList->Child(i)->GetComponent<platform::Text>()) lines.push_back(text);
    return lines;
}

}  // namespace game
