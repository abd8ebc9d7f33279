/*
 * Paces the chat of a stream while the model decides what is said. The comment tables are loaded
 * into the model, Begin takes the model, view and settings, and a detached loop then asks for one
 * comment after another, waiting an interval drawn from the audience size. The comments come back
 * through the model's event and are turned into text for the panel. The protagonist's lines run on
 * subscriptions beside that loop. End stops the loop before it drops the model, and it also
 * forgets the pace table, so the tables are loaded again for the next stream.
 */
#include "GameFlow/SubPanelHandlers/StreamingFanComments.h"

#include <algorithm>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Random.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/StreamingPanel/StreamingModel.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game {

StreamingFanComments::StreamingFanComments(platform::Random& random) : _random(random) {}

StreamingFanComments::~StreamingFanComments() {
    // The token dies before the loop is cancelled, so a loop that resumes later leaves before it
    // reads a member.
    _liveness.Invalidate();
    End();
}

void StreamingFanComments::LoadFanCommentData(StreamingModel& model) {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return;
    // The data names its avatars by asset name; one that does not ship is left out.
    std::vector<std::string> icons;
    if (const auto& names = statics->FanIconSprites())
        for (const std::string& name : *names)
            if (AddressableAssetAddressUtility::IsValueExist(name))
                icons.emplace_back(AddressableAssetAddressUtility::GetValueByName(name));
    // The avatars go with the pool even when it is empty, for the fallback comments; any other table
    // that holds nothing is not handed on, and the model falls back as for a missing one.
    model.SetFanCommentDataList(statics->FanCommentDataList(), std::move(icons));
    if (!statics->StreamingRankCommentRatioDataList().empty())
        model.SetRankCommentRatioDataList(statics->StreamingRankCommentRatioDataList());
    LoadHyperChatData(model);
}

void StreamingFanComments::LoadHyperChatData(StreamingModel& model) {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return;
    if (!statics->HyperChatProbabilityDataList().empty())
        model.SetHyperChatProbabilityDataList(statics->HyperChatProbabilityDataList());
    if (!statics->HyperChatRewardDataList().empty()) model.SetHyperChatRewardDataList(statics->HyperChatRewardDataList());
    if (!statics->FanCommentConfigDataList().empty()) model.SetFanCommentConfigDataList(statics->FanCommentConfigDataList());
    // Unlike the other tables this one stays here, since GetFanCommentInterval picks the pace from
    // it.
    if (!statics->FanCommentIntervalDataList().empty()) _fanCommentIntervalDataList = statics->FanCommentIntervalDataList();
}

void StreamingFanComments::Begin(std::shared_ptr<StreamingModel> model, platform::WeakRef<StreamingPanelView> view,
                                 std::shared_ptr<StreamingSettingData> settings) {
    _model = std::move(model);
    _view = std::move(view);
    _settings = std::move(settings);
    // Lets the next loop start subscribe to the new model.
    _showsFanComments = false;
}

// The loop and the subscriptions go before the model, because both use it.
void StreamingFanComments::End() {
    StopFanCommentLoop();
    _disposables.Clear();
    _showsFanComments = false;
    _fanCommentIntervalDataList.reset();
    _model.reset();
    _settings.reset();
}

void StreamingFanComments::StartFanCommentLoop() {
    // A start replaces a running loop, so two loops cannot post side by side.
    StopFanCommentLoop();
    if (!_model) return;
    // The subscription outlives a stop of the loop. Without this flag, a restart after a pause
    // would add a second one and show each comment twice.
    if (!_showsFanComments) {
        _showsFanComments = true;
        platform::WeakRef<StreamingPanelView> viewRef = _view;
        _model->OnFanComment()
            .Subscribe([viewRef](const FanCommentEvent& comment) {
                // An empty text shows nothing; a hyper chat still counts in the totals.
                const std::string text = LocalizationHelper::GetString(FanCommentTable, comment.CommentKey);
                if (text.empty()) return;
                if (StreamingPanelView* view = viewRef.Get())
                    view->ShowFanComment(text, comment.DisplayTime, comment.IconSprite,
                                         static_cast<int>(comment.HyperChatType), comment.HyperChatAmount);
            })
            .AddTo(_disposables);
    }
    _fanCommentCts = std::make_unique<platform::CancellationTokenSource>();
    platform::Forget(FanCommentLoopAsync(_fanCommentCts->Token()));
}

void StreamingFanComments::StopFanCommentLoop() {
    if (!_fanCommentCts) return;
    // Moved out before the cancel, so code that runs in response to it already sees no loop, and a
    // nested stop returns at once.
    auto cts = std::move(_fanCommentCts);
    cts->Cancel();
}

platform::Task<> StreamingFanComments::FanCommentLoopAsync(platform::CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    co_await platform::Delay(_random.Range(1.0f, 2.0f), ct);
    // Liveness is tested first: after a destruction during the wait, reading _model would touch
    // freed memory.
    while (alive.IsAlive() && !ct.IsCancellationRequested() && _model) {
        _model->GenerateFanComment();
        co_await platform::Delay(GetFanCommentInterval(), ct);
    }
}

// A missing table, missing settings or an unknown policy gives the neutral rate of 1.
float StreamingFanComments::GetCommentRateMultiplier() const {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics || !_settings) return 1.0f;
    const StreamingPolicyData* policy = statics->StreamingPolicyDataDictionary().Find(_settings->Policy);
    return policy ? policy->CommentRateMultiplier : 1.0f;
}

// Takes the row with the highest minimum that the audience reaches, whatever the table's order.
// With minimums 0, 100 and 1000, 250 viewers use the row of 100. A draw of 6 s at a policy rate of
// 1.5 and an advice multiplier of 2 becomes 6 / 1.5 / 2 = 2 s. If no row fits, the range stays at
// 5 to 8 s.
float StreamingFanComments::GetFanCommentInterval() {
    const int viewers = _model ? _model->ViewerCount().Value() : 0;
    float low = 5.0f;
    float high = 8.0f;
    if (_fanCommentIntervalDataList) {
        const FanCommentIntervalData* best = nullptr;
        for (const FanCommentIntervalData& row : *_fanCommentIntervalDataList)
            if (row.ViewerCountMin <= viewers && (!best || row.ViewerCountMin > best->ViewerCountMin)) best = &row;
        if (best) {
            low = best->MinInterval;
            high = best->MaxInterval;
        }
    }
    // The bounds are put in order here, so a row with its two intervals swapped still gives a
    // proper range.
    float interval = _random.Range(std::min(low, high), std::max(low, high));
    // A rate of zero or below is ignored, which avoids a division by zero or a negative wait.
    if (const float rate = GetCommentRateMultiplier(); rate > 0.0f) interval /= rate;
    const float advice = _model ? _model->AdviceBuffCommentIntervalMultiplier() : 1.0f;
    if (advice > 0.0f) interval /= advice;
    // The loop's wait always lasts at least a frame, so even a zero interval cannot spin.
    return interval;
}

void StreamingFanComments::ShowRuviLine(const std::string& key) {
    const std::string text = LocalizationHelper::GetString(RuviCommentTable, key);
    // A key without text leaves the line on screen as it is.
    if (StreamingPanelView* view = _view.Get(); view && !text.empty()) view->ShowRuviComment(text);
}

void StreamingFanComments::StartRuviCommentLoop() {
    if (!_model) return;
    // A raw pointer, so the model's own subscription does not keep the model alive. End clears the
    // subscriptions before it releases the model.
    StreamingModel* model = _model.get();
    const platform::LivenessToken alive = _liveness.Token();
    model->OnRuviComment()
        .Subscribe([this, alive](const std::string& key) {
            if (alive.IsAlive()) ShowRuviLine(key);
        })
        .AddTo(_disposables);
    // A new phase just asks the model for a line, and the subscription above shows it.
    model->OnPhaseChanged().Subscribe([model](StreamingPhase) { model->GenerateRuviComment(); }).AddTo(_disposables);
}

// Picks the line by a fixed key without going through the model. Phases other than these three
// have none.
void StreamingFanComments::ShowPhaseLine(StreamingPhase phase) {
    switch (phase) {
        case StreamingPhase::Early: ShowRuviLine("StreamingRuviAction01"); break;
        case StreamingPhase::Middle: ShowRuviLine("StreamingRuviAction02"); break;
        case StreamingPhase::Late: ShowRuviLine("StreamingRuviAction03"); break;
        default: break;
    }
}

}  // namespace game
