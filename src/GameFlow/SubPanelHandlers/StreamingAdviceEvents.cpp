/*
 * Interrupts a running stream with up to two choice panels, one at each phase boundary, and turns
 * the answer into a cost, a success roll and a score or fan effect. Begin takes the shared model,
 * settings and stage callbacks, and End drops them. In between, ProcessAdviceEventAsync compares
 * the stream time with the boundaries and hands a matching event to ShowAdviceEventAsync, which
 * cleans up around the dialogue in RunAdviceEventAsync. Effects that outlast the panel run as
 * detached tasks with their own reference to the model.
 */
#include "GameFlow/SubPanelHandlers/StreamingAdviceEvents.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <limits>

#include "GameFlow/SubPanelHandlers/StreamingFanComments.h"
#include "GameFlow/SubPanelHandlers/StreamingSkills.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Random.h"
#include "Repository/Enums/StreamingStyleStatus.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/MainMenuPanel/BaseStatus.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"
#include "UIParts/StreamingPanel/StreamingModel.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"
#include "Utilities/CommissionTexts.h"

namespace game {

namespace {

// Null without a current game; CheckChoiceCost then refuses every choice and
// ConsumeAdviceChoiceCost takes nothing. The pointer is borrowed from the game storage.
ItemStorage* AdviceItems() {
    GameStorage* game = StoreAccess::CurrentGameStorage();
    return game ? game->GetItemStorage().get() : nullptr;
}

}  // namespace

StreamingAdviceEvents::StreamingAdviceEvents(platform::Random& random, StreamingFanComments& comments)
    : _random(random), _comments(comments) {}

// A ShowAdviceEventAsync that resumes after its panel's removal finds its token dead and leaves
// the comment loop and the stage callbacks alone.
StreamingAdviceEvents::~StreamingAdviceEvents() { _liveness.Invalidate(); }

// The token is kept for the detached effect tasks; the panels themselves run under the token given
// to ProcessAdviceEventAsync.
void StreamingAdviceEvents::Begin(std::shared_ptr<StreamingModel> model, std::shared_ptr<StreamingSettingData> settings,
                                  platform::CancellationToken token, Stage stage) {
    _model = std::move(model);
    _settings = std::move(settings);
    _token = token;
    _playAnimation = std::move(stage.PlayAnimation);
    _styleAnimation = std::move(stage.StyleAnimation);
    _isRunning = std::move(stage.IsRunning);
    // Both events become available again for the new stream.
    _hasTriggeredEarlyAdvice = _hasTriggeredLateAdvice = _isProcessingAdviceEvent = false;
}

// Without a model IsAdviceEventDue answers false, so no new event starts. Effect tasks already
// running keep their own shared reference and are not cut off by the reset.
void StreamingAdviceEvents::End() {
    _model.reset();
    _settings.reset();
    _playAnimation = nullptr;
    _styleAnimation = nullptr;
    _isRunning = nullptr;
}

void StreamingAdviceEvents::PlayAnimation(const std::string& trigger) const {
    if (_playAnimation) _playAnimation(trigger);
}


// The first match in list order wins. Style is compared exactly, so StreamingStyle::None matches
// just the entries marked None and is no wildcard. The result points into the list and is valid
// only as long as the list is.
const AdviceEventData* StreamingAdviceEvents::FindAdviceEvent(const std::vector<AdviceEventData>& list,
                                                              AdviceEventTiming timing,
                                                              AdviceEventConditionType condition,
                                                              StreamingStyle style) {
    for (const AdviceEventData& event : list)
        if (event.Timing == timing && event.ConditionType == condition && event.TargetStyle == style) return &event;
    return nullptr;
}

// The script policy takes precedence over the style: its entry is looked up under None, and when
// the list has no such entry the style's normal event is not tried instead.
const AdviceEventData* StreamingAdviceEvents::FindEarlyToMiddleAdviceEvent(const std::vector<AdviceEventData>& list,
                                                                           StreamingStyle style, bool isScriptPolicy) {
    return isScriptPolicy ? FindAdviceEvent(list, AdviceEventTiming::EarlyToMiddle,
                                            AdviceEventConditionType::ScriptPolicy, StreamingStyle::None)
                          : FindAdviceEvent(list, AdviceEventTiming::EarlyToMiddle, AdviceEventConditionType::Normal,
                                            style);
}

// Expects one of the milestones from GetLatestUnlockedEpisode; a key other than Ep17, Ep15 or Ep13
// counts as AfterEp01. A milestone without an entry gives null, with no step back to an earlier
// one.
const AdviceEventData* StreamingAdviceEvents::FindMiddleToLateAdviceEvent(const std::vector<AdviceEventData>& list,
                                                                          StoryEpisodeKey latestEpisode) {
    const AdviceEventConditionType condition = latestEpisode == StoryEpisodeKey::Ep17   ? AdviceEventConditionType::AfterEp17
                                               : latestEpisode == StoryEpisodeKey::Ep15 ? AdviceEventConditionType::AfterEp15
                                               : latestEpisode == StoryEpisodeKey::Ep13 ? AdviceEventConditionType::AfterEp13
                                                                                        : AdviceEventConditionType::AfterEp01;
    return FindAdviceEvent(list, AdviceEventTiming::MiddleToLate, condition, StreamingStyle::None);
}

StoryEpisodeKey StreamingAdviceEvents::GetLatestUnlockedEpisode() {
    GameStorage* game = StoreAccess::CurrentGameStorage();
    if (!game || !game->GetSystemStorage()) return StoryEpisodeKey::Ep01;
    // Newest first, so a player who has read Ep13 and Ep15 gets Ep15. Only these four milestones
    // are asked about, and the test is whether the story was read.
    for (StoryEpisodeKey key : {StoryEpisodeKey::Ep17, StoryEpisodeKey::Ep15, StoryEpisodeKey::Ep13, StoryEpisodeKey::Ep01})
        if (game->GetSystemStorage()->IsReadStoryName(key)) return key;
    return StoryEpisodeKey::Ep01;
}

// An empty key falls through to the next older text: Ep17 without its own text uses the Ep13 one,
// and Ep15 starts there. The >= compares enum values, so StoryEpisodeKey has to stay in episode
// order.
std::string StreamingAdviceEvents::GetSuccessTextKey(const AdviceEventData& event, StoryEpisodeKey latestEpisode) {
    if (latestEpisode == StoryEpisodeKey::Ep17 && !event.SuccessTextKeyEp17.empty()) return event.SuccessTextKeyEp17;
    if (latestEpisode >= StoryEpisodeKey::Ep13 && !event.SuccessTextKeyEp13.empty()) return event.SuccessTextKeyEp13;
    return event.SuccessTextKeyEp1;
}

namespace {

// Null stands for no mental cost: the cost check, the payment and the cost text all skip the
// mental part then.
const MentalConsumptionRangeData* AdviceMentalRange(MentalCostKey key) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics && key != MentalCostKey::None ? statics->MentalConsumptionRangeDataDictionary().Find(key) : nullptr;
}

std::string AdviceText(const std::string& key) { return LocalizationHelper::GetString("StringAdviceEventTable", key); }

// Rich text in one of the advice's colours.
std::string AdviceColored(const char* color, const std::string& text) {
    return std::string("<color=") + color + ">" + text + "</color>";
}

// Puts the values into the numbered marks in order: "{0} x{1}" with "A" and "1.5" becomes "A
// x1.5". A mark that the text lacks is simply not filled.
std::string AdviceFill(std::string text, std::initializer_list<std::string> values) {
    int index = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        // The search goes on behind the inserted value, so a value that contains its own mark is
        // not filled again and the loop ends.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// The tolerance grows with the larger value: around 1.5 it is 0.0000015, so 1.5 and 1.51 differ.
// The tiny floor keeps it above zero, without which 0 and 0 would fail the strict comparison.
bool AdviceRoughlyEqual(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

// Used for the button state, the shortage note and the final answer, so the three agree on the
// rule. Without storage even a free choice is refused.
bool StreamingAdviceEvents::CheckChoiceCost(const AdviceChoiceData& choice, const ItemStorage* storage,
                                            int streamMental) {
    if (!storage) return false;
    if (choice.PowerCost > 0 && storage->GetItemCountRP(ItemName::Item_Power).Value() < choice.PowerCost) return false;
    if (choice.MoneyCost > 0 && storage->GetItemCountRP(ItemName::Item_Money).Value() < choice.MoneyCost) return false;
    // Only the least possible consumption has to be covered. With a range of 10 to 30 and 15
    // mental left the choice is allowed, although the later draw may exceed 15.
    if (const MentalConsumptionRangeData* range = AdviceMentalRange(choice.MentalCostKey))
        if (streamMental < range->MinConsumption) return false;
    return true;
}

// Does not look at the balance itself: the caller has to have passed the choice through
// CheckChoiceCost, and _model must be set when there is a mental cost.
void StreamingAdviceEvents::ConsumeAdviceChoiceCost(const AdviceChoiceData& choice, ItemStorage* storage) {
    if (!storage) return;
    if (choice.PowerCost > 0) storage->SubtractItemCount(ItemName::Item_Power, choice.PowerCost);
    if (choice.MoneyCost > 0) storage->SubtractItemCount(ItemName::Item_Money, choice.MoneyCost);
    // Mental is paid from the stream's own mental, which is also what may break the stream.
    if (const MentalConsumptionRangeData* range = AdviceMentalRange(choice.MentalCostKey)) {
        // Ordering the two ends keeps the draw valid when the data has them swapped: 30 and 10 are
        // drawn from as 10 to 30.
        const int low = std::min(range->MinConsumption, range->MaxConsumption);
        const int high = std::max(range->MinConsumption, range->MaxConsumption);
        // The one added to the upper end lets the maximum itself be drawn.
        _model->ReduceMental(_random.Range(low, high + 1));
    }
}

// One line for each cost that applies, in the order power, mental, money. Mental appears as a
// range because the real amount is drawn only on payment. No value, rather than an empty text,
// tells FormatChoiceDescription to write its "no cost" wording.
std::optional<std::string> StreamingAdviceEvents::FormatChoiceCost(const AdviceChoiceData& choice) {
    std::vector<std::string> lines;
    if (choice.PowerCost > 0) lines.push_back(LocalizationHelper::UiText("パワー") + " " + StreamingTextFormat::FormatNumber(choice.PowerCost));
    if (const MentalConsumptionRangeData* range = AdviceMentalRange(choice.MentalCostKey))
        lines.push_back(LocalizationHelper::UiText("メンタル") + " " + StreamingTextFormat::FormatNumber(range->MinConsumption) + "~" +
                        StreamingTextFormat::FormatNumber(range->MaxConsumption));
    if (choice.MoneyCost > 0) lines.push_back(LocalizationHelper::UiText("資金") + " " + SaveDataButtonView::GroupDigits(choice.MoneyCost));
    if (lines.empty()) return std::nullopt;
    std::string out = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) out += "\n" + lines[i];
    return out;
}

// A style without a name of its own, None included, gives an empty text, which then fills the
// style's place in the multiplier sentence.
std::string StreamingAdviceEvents::GetStyleDisplayName(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Planning: return LocalizationHelper::UiText("企画");
        case StreamingStyle::Game: return LocalizationHelper::UiText("ゲーム");
        case StreamingStyle::Talk: return LocalizationHelper::UiText("トーク");
        case StreamingStyle::Voice: return LocalizationHelper::UiText("ボイス");
        default: return {};
    }
}

std::string StreamingAdviceEvents::FormatChoiceDescription(const AdviceChoiceData& choice, const AdviceEventData& event,
                                                           bool isFanEvent, bool canAfford) {
    const std::optional<std::string> cost = FormatChoiceCost(choice);
    std::string text = AdviceColored(ColorLabel, "【" + AdviceText("advice_cost_label") + "】");
    // The note needs a cost to refer to: without storage a free choice also counts as
    // unaffordable, yet it gets no shortage note.
    if (cost && !canAfford) text += " <color=#FF4444>" + LocalizationHelper::UiText("資材が不足しています") + "</color>";
    text += "\n";
    text += (cost ? AdviceColored(ColorCost, *cost) : AdviceColored(ColorCostNone, AdviceText("advice_cost_none"))) + "\n";
    text += AdviceColored(ColorLabel, "【" + AdviceText("advice_boost_label") + "】") + "\n";
    // A fan event's sentence takes the multiplier alone, a style event's also the name of the
    // style it raises.
    auto effect = [&](float value) {
        return isFanEvent ? AdviceFill(AdviceText("advice_fan_multiplier"), {CommissionTexts::FormatReal(value)})
                          : AdviceFill(AdviceText("advice_status_multiplier"), {GetStyleDisplayName(event.TargetStyle), CommissionTexts::FormatReal(value)});
    };
    // Rounded for display only; the roll uses the exact SuccessRate. A failure rate of 0.004
    // becomes 0 percent here, which also drops the failure line below.
    const int s = static_cast<int>(std::nearbyint(choice.SuccessRate * 100.0f));
    const int f = static_cast<int>(std::nearbyint(choice.FailureRate * 100.0f));
    text += AdviceColored(ColorSuccessRate, "(" + std::to_string(s) + "%)") + "  " + effect(choice.SuccessValue);
    // When failing has the same effect as succeeding, a second line would tell the player nothing
    // new.
    if (f > 0 && !AdviceRoughlyEqual(choice.FailureValue, choice.SuccessValue))
        text += "\n" + AdviceColored(ColorFailureRate, "(" + std::to_string(f) + "%)  " + effect(choice.FailureValue));
    // The text holds multi-byte characters whose bytes can be negative as plain char; std::isspace
    // is defined only for the unsigned value.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.pop_back();
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    return std::string(first, text.end());
}

StreamStatus StreamingAdviceEvents::ConvertStyleToStreamStatus(StreamingStyle style) {
    return StreamStatusOfStyle(style);
}

// Only the part of the multiplier above 1 counts, applied to the present score of the stream's own
// style: 1.5 on a score of 2000 gives 1000. At 1 or below the result is 0, so a poor outcome never
// takes score away.
int StreamingAdviceEvents::CalcStyleScoreBonus(float effectValue) const {
    if (!_settings || !_model || effectValue <= 1.0f) return 0;
    const StreamStatus status = ConvertStyleToStreamStatus(_settings->Style);
    if (status == StreamStatus::None) return 0;
    const auto score = _model->Score().Value();
    const float bonus = (effectValue - 1.0f) * static_cast<float>(score ? StreamingSkills::GetScoreByStatus(*score, status) : 0);
    return static_cast<int>(std::nearbyint(bonus));
}

// The style branch depends on the score at the moment of the call. RunAdviceEventAsync therefore
// uses this for fan events only and formats its already fixed bonus itself.
std::string StreamingAdviceEvents::CalcDisplayValue(const AdviceEventData& event, float effectValue) const {
    if (event.Timing == AdviceEventTiming::MiddleToLate) return "x" + CommissionTexts::FormatReal(effectValue);
    return "+" + StreamingTextFormat::FormatNumber(std::max(CalcStyleScoreBonus(effectValue), 0));
}

// False while a panel is being handled, so repeated polling cannot open a second one, and false
// for the rest of the stream once both events are used up.
bool StreamingAdviceEvents::IsAdviceEventDue() const {
    if (_isProcessingAdviceEvent || !_model) return false;
    const float t = _model->StreamingTime().Value();
    return (!_hasTriggeredEarlyAdvice && t >= StreamingModel::EarlyPhaseEndTime) ||
           (!_hasTriggeredLateAdvice && t >= StreamingModel::MiddlePhaseEndTime);
}

platform::Task<> StreamingAdviceEvents::ProcessAdviceEventAsync(platform::CancellationToken ct) {
    if (!IsAdviceEventDue()) co_return;
    // Read once for both checks. If the time is already past both boundaries, the early and the
    // late event run one after the other in this call; a boundary crossed while the early panel is
    // open waits for the next call.
    const float t = _model->StreamingTime().Value();
    GameStorage* game = StoreAccess::CurrentGameStorage();
    SystemStorage* system = game ? game->GetSystemStorage().get() : nullptr;
    const StaticDataStore* statics = StoreAccess::Static();
    // Gives list something to refer to without static data; as a local of the coroutine it lasts
    // across the awaits below.
    const std::vector<AdviceEventData> empty;
    const std::vector<AdviceEventData>& list = statics ? statics->AdviceEventDataList() : empty;
    if (!_hasTriggeredEarlyAdvice && t >= StreamingModel::EarlyPhaseEndTime) {
        // Marked before the unlock and lookup, so an event that is locked or has no entry is used
        // up and not looked for again in this stream.
        _hasTriggeredEarlyAdvice = true;
        if (system && system->IsAdviceEventEarlyUnlocked().Value() && !list.empty()) {
            const StreamingStyle style = _settings ? _settings->Style : StreamingStyle::None;
            const bool script = _settings && _settings->Policy == StreamingPolicy::Script;
            if (const AdviceEventData* event = FindEarlyToMiddleAdviceEvent(list, style, script))
                co_await ShowAdviceEventAsync(*event, ct);
        }
    }
    if (!_hasTriggeredLateAdvice && t >= StreamingModel::MiddlePhaseEndTime) {
        // As with the early event, the chance is spent even if nothing can be shown.
        _hasTriggeredLateAdvice = true;
        if (system && system->IsAdviceEventLateUnlocked().Value() && !list.empty())
            if (const AdviceEventData* event = FindMiddleToLateAdviceEvent(list, GetLatestUnlockedEpisode()))
                co_await ShowAdviceEventAsync(*event, ct);
    }
}

// Takes the event by value, so the references held by RunAdviceEventAsync and its subscriptions
// point into this frame. However the dialogue ends, by answer, skip, cancellation or error, the
// cleanup below runs before an error is passed on.
platform::Task<> StreamingAdviceEvents::ShowAdviceEventAsync(AdviceEventData event, platform::CancellationToken ct) {
    // An event without choices has nothing to offer: it is passed over.
    if (event.Choices.empty()) co_return;
    const platform::LivenessToken alive = _liveness.Token();
    _isProcessingAdviceEvent = true;
    // Kept for later because co_await is not allowed inside a catch block, and the cleanup has to
    // wait for the panel.
    std::exception_ptr error;
    try {
        co_await RunAdviceEventAsync(event, ct);
    } catch (...) {
        error = std::current_exception();
    }
    _isProcessingAdviceEvent = false;
    // An answered dialogue removes its own panel; a skip or an exception leaves it to this step.
    // The empty token matters because ct may be the very thing that was cancelled, and the panel
    // must still go.
    if (PanelManager* panels = PanelManager::Instance(); panels && panels->HasPanel(AdvicePanelName))
        co_await panels->DestroyPanelAsync(AdvicePanelName, platform::CancellationToken::None());
    // Liveness comes first, since _isRunning and _comments belong to an object that may have gone
    // during the wait. Comments restart only for a stream that is still running.
    if (alive.IsAlive() && _isRunning && _isRunning()) _comments.StartFanCommentLoop();
    if (error) std::rethrow_exception(error);
}

// Shows the panel, waits for an answer, takes the cost, rolls, shows the result and applies the
// effect once the panel is gone. Early returns need no cleanup of their own beyond the status bar,
// as ShowAdviceEventAsync does the rest.
platform::Task<> StreamingAdviceEvents::RunAdviceEventAsync(const AdviceEventData& event, platform::CancellationToken ct) {
    ItemStorage* storage = AdviceItems();
    const bool isFanEvent = event.Timing == AdviceEventTiming::MiddleToLate;
    // Choices beyond the panel's places are left out.
    const std::size_t count = std::min<std::size_t>(event.Choices.size(), AdviceChoicePanelView::MaxChoices);
    std::vector<std::string> texts;
    std::vector<std::string> descriptions;
    for (std::size_t i = 0; i < count; ++i) {
        const AdviceChoiceData& choice = event.Choices[i];
        texts.push_back(AdviceText(choice.ChoiceTextKey));
        descriptions.push_back(FormatChoiceDescription(choice, event, isFanEvent, CheckChoiceCost(choice, storage, _model->Mental().Value())));
    }
    _comments.StopFanCommentLoop();
    PanelManager* panels = PanelManager::Instance();
    if (!panels) co_return;
    AdviceChoicePanelView* view = co_await panels->ShowPanelAsync<AdviceChoicePanelView>(
        AdvicePanelName, PanelCatalog::TemplateAddress(AdvicePanelName), CanvasType::PopUp, ct);
    if (!view) co_return;
    // The panel can be destroyed during a later await, so from here on the view is fetched again
    // through this reference before use.
    platform::WeakRef<AdviceChoicePanelView> viewRef = view->Ref<AdviceChoicePanelView>();
    // The status bar follows the holdings while the choice is open; a choice's cost shows at once.
    if (storage) {
        BaseStatus status{storage->GetItemCountRP(ItemName::Item_Money).AsObservable().Select(
                              [](const int& money) { return std::int64_t{money}; }),
                          storage->GetItemCountRP(ItemName::Item_Fans).AsObservable(),
                          storage->GetItemCountRP(ItemName::Item_Power).AsObservable()};
        view->BindStatus(status);
    }
    view->Setup(AdviceText(event.ManagerTextKey), texts, descriptions);
    // A place the event offers no choice for cannot be reached or pressed.
    for (std::size_t i = 0; i < static_cast<std::size_t>(AdviceChoicePanelView::MaxChoices); ++i)
        view->SetChoiceInteractable(static_cast<int>(i), i < count && CheckChoiceCost(event.Choices[i], storage,
                                                                                       _model->Mental().Value()));
    // Has to follow the loop above, which settles which choices can be selected.
    view->SelectFirstInteractable();
    platform::AudioManager::Instance().PlaySe(StreamingSkills::SkillSound);

    // The first answer wins: a choice's index, or -1 for the skip.
    platform::CompletionSource<int> answer;
    platform::CompositeDisposable listening;
    // The model is captured as a shared reference of its own, so mental can still be read if End
    // clears _model while the panel is waiting. Holdings are checked as they are at the press, not
    // as they were when the buttons were set.
    view->OnChoiceSelected()
        .Subscribe([answer, storage, &event, model = _model](int index) mutable {
            // A choice the player cannot pay for is refused, whatever sent it.
            if (index < 0 || static_cast<std::size_t>(index) >= event.Choices.size() ||
                !CheckChoiceCost(event.Choices[static_cast<std::size_t>(index)], storage, model->Mental().Value()))
                return;
            answer.TrySetResult(index);
        })
        .AddTo(listening);
    view->OnSkipClicked().Subscribe([answer](platform::Unit) mutable { answer.TrySetResult(-1); }).AddTo(listening);
    const int index = co_await answer.Task(ct);
    // From here the loading and result pages follow, during which further presses must not be
    // heard.
    listening.Dispose();
    // A skip costs nothing and has no effect; the panel is removed by ShowAdviceEventAsync.
    if (index < 0) {
        if (AdviceChoicePanelView* v = viewRef.Get()) v->UnbindStatus();
        co_return;
    }

    const AdviceChoiceData choice = event.Choices[static_cast<std::size_t>(index)];
    if (AdviceChoicePanelView* v = viewRef.Get()) co_await v->ShowLoadingPageAsync();
    platform::AudioManager::Instance().PlaySe("Audio/SE/SE_Stream_ChoiceExecute");
    ConsumeAdviceChoiceCost(choice, storage);
    // With a rate of 0.7 a draw of 0.65 succeeds and one of 0.8 fails. FailureRate plays no part
    // here; it is only displayed.
    const bool success = _random.Range(0.0f, 1.0f) <= choice.SuccessRate;
    const float value = success ? choice.SuccessValue : choice.FailureValue;
    co_await platform::Delay(AdviceRollSeconds, ct);
    PlayAnimation(success ? "sitting_jump" : "sitting_idol");
    platform::AudioManager::Instance().PlaySe(success ? "Audio/SE/SE_Stream_ChoiceSuccess" : "Audio/SE/SE_Stream_ChoiceFail");
    const std::string message =
        AdviceText(success ? GetSuccessTextKey(event, GetLatestUnlockedEpisode()) : event.FailureTextKey);
    // An event without a style of its own, such as a script policy one, shows the stream's style,
    // which is also the one CalcStyleScoreBonus works from.
    const StreamingStyle targetStyle = event.TargetStyle != StreamingStyle::None ? event.TargetStyle
                                       : _settings                               ? _settings->Style
                                                                                 : StreamingStyle::None;
    // The bonus is fixed when it is shown, so what the player reads is what is added.
    const int styleBonus = isFanEvent ? 0 : CalcStyleScoreBonus(value);
    const std::string shown = isFanEvent ? CalcDisplayValue(event, value) : "+" + StreamingTextFormat::FormatNumber(std::max(styleBonus, 0));
    if (AdviceChoicePanelView* v = viewRef.Get())
        co_await v->ShowResultPageAsync(success, shown, isFanEvent, targetStyle, message, ct);
    co_await platform::Delay(AdviceResultSeconds, ct);
    if (AdviceChoicePanelView* v = viewRef.Get()) v->UnbindStatus();
    co_await panels->DestroyPanelAsync(AdvicePanelName, ct);
    // Ends the success or failure animation by returning to the one the stage names for the style.
    PlayAnimation(_styleAnimation ? _styleAnimation() : std::string("sitting_idol"));
    ApplyAdviceEffect(event, success, value, styleBonus);
}

void StreamingAdviceEvents::ApplyAdviceEffect(const AdviceEventData& event, bool isSuccess, float effectValue,
                                              int styleBonus) {
    // End may have dropped the model while the panel was open.
    if (!_model) return;
    if (event.Timing == AdviceEventTiming::MiddleToLate) {
        ApplyFanMultiplier(effectValue);
    } else {
        const int bonus = styleBonus;
        if (bonus > 0) {
            _model->SetAdviceBonusColor(bonus, {1.0f, 0.373f, 0.635f, 1.0f});
            // Detached, so the stream goes on while the score arrives in portions. The task gets
            // the model and the token from Begin, because it outlasts this call and the panel's
            // own token.
            platform::Forget(SpreadBonusPopupsAsync(_model, ConvertStyleToStreamStatus(_settings->Style), bonus, _token));
        }
    }
    // A failed choice starts the buff too. Fan events pass a neutral 1.0, as their value has
    // already gone through ApplyFanMultiplier.
    _model->StartAdviceBuff(isSuccess, event.Timing == AdviceEventTiming::EarlyToMiddle ? effectValue : 1.0f,
                            std::nullopt, isSuccess ? 2.0f : 1.0f);
    // An event without a positive duration keeps its buff for 5 seconds.
    platform::Forget(ClearAdviceBuffAfterDelayAsync(_model, event.EffectDuration > 0.0f ? event.EffectDuration : 5.0f,
                                                    _token));
}

// A value of 1.5 adds a fan reward bonus of 0.5 and sets the multiplier to 1.5; 0.8 sets the
// multiplier alone. Zero or less changes nothing.
void StreamingAdviceEvents::ApplyFanMultiplier(float effectValue) {
    if (effectValue > 1.0f) {
        _model->AddRewardBonus(ItemName::Item_Fans, EffectValueType::Multiplier, effectValue - 1.0f);
        _model->SetAdviceFanMultiplier(effectValue);
    } else if (effectValue > 0.0f) {
        _model->SetAdviceFanMultiplier(effectValue);
    }
}

platform::Task<> StreamingAdviceEvents::SpreadBonusPopupsAsync(std::shared_ptr<StreamingModel> model,
                                                               StreamStatus status, int totalBonus,
                                                               platform::CancellationToken ct) {
    // Three to five portions that always add up to the total: 17 gives three, of 5, 6 and 6. The
    // last takes whatever integer division left over, and a total of 2 ends after two portions of
    // 1.
    const int n = std::clamp(totalBonus / 5, 3, 5);
    int remaining = totalBonus;
    for (int i = 0; i < n && remaining > 0; ++i) {
        const int chunk = i == n - 1 ? remaining : std::max(1, remaining / (n - i));
        remaining -= chunk;
        model->AddScore(status, chunk, std::nullopt, true);
        // No pause after the final portion. Once cancellation is requested the remaining portions
        // follow without waiting, so the bonus is still paid in full.
        if (i < n - 1 && remaining > 0 && !ct.IsCancellationRequested()) co_await platform::Delay(0.15, ct);
    }
}

// Owns a reference to the model, so the buff can be cleared after End has released the one held
// here.
platform::Task<> StreamingAdviceEvents::ClearAdviceBuffAfterDelayAsync(std::shared_ptr<StreamingModel> model,
                                                                       float duration, platform::CancellationToken ct) {
    co_await platform::Delay(duration, ct);
    model->ClearAdviceBuff();
}


}  // namespace game
