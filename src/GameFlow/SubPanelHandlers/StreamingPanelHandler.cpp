/*
 * Runs one stream from its settings to its final result. RunStreamingAsync stops world time,
 * builds the model, prepares the panel and the venue, and enters a frame loop that is the sole
 * place where stream time advances; phase work, advice and a mental break are awaited inside it,
 * so the stream stands still meanwhile. Score popups feed points back into the model, whose values
 * reach the panel through subscriptions. The chat, advice and skill helpers share that model and
 * must begin before the loop. EndStreamAsync follows the loop however it stopped, and Dispose then
 * releases what the run used.
 */
#include "GameFlow/SubPanelHandlers/StreamingPanelHandler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "GameFlow/GameBGMManager.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/SubPanelHandlers/StreamingAdviceEvents.h"
#include "GameFlow/SubPanelHandlers/StreamingFanComments.h"
#include "GameFlow/SubPanelHandlers/StreamingScoreRelease.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/UI/RectTransform.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Streaming/FloatingScoreManager.h"
#include "Streaming/StreamingStageHooks.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"
#include "UIParts/StreamingPanel/StreamingModel.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"
#include "Utilities/EquipmentBreakHelper.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/Building.h"
#include "Utilities/EquipmentUsageConstants.h"
#include "World/WorldController.h"
#include "Streaming/StreamingAudienceManager.h"
#include "Wander/CharacterSheet.h"
#include "Repository/Enums/StreamingStyleStatus.h"

namespace game {

namespace {

// This lookup and the two below return borrowed pointers, null when a link of the chain is absent.
// Callers test them and either skip the step or use a fixed value.
StaticDataStore* Statics() {
    GameStore* store = GameStore::Instance();
    return store ? store->Static.Shared().get() : nullptr;
}

GameStorage* CurrentGame() {
    GameStore* store = GameStore::Instance();
    if (!store || !store->Save.Shared()) return nullptr;
    return store->Save.Shared()->CurrentGameStorage().get();
}

ItemStorage* Items() {
    GameStorage* game = CurrentGame();
    return game ? game->GetItemStorage().get() : nullptr;
}

StreamingStageHooks& Hooks() { return StreamingStageHooks::Current(); }

void PlaySound(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

// The members of the crowd at the venue as the main camera sees them, for the score popups.
FloatingScoreManager::AudiencePresenters CrowdPresenters(const std::shared_ptr<IStreamingAudience>& audience) {
    // Null or another kind of audience leaves this empty, and the popups then get no presenters.
    // The weak pointer keeps the popups from holding the crowd alive.
    std::weak_ptr<StreamingAudienceManager> crowd = std::dynamic_pointer_cast<StreamingAudienceManager>(audience);
    if (crowd.expired()) return {};
    return [crowd]() {
        std::vector<FloatingScoreManager::AudiencePresenter> presenters;
        const auto live = crowd.lock();
        if (!live) return presenters;
        const auto sheet = CharacterSheet::Shared();
        // Without a character sheet a height of 1 stands in, so the popups still start above the
        // figures.
        const float height = sheet ? sheet->WorldSize().y : 1.0f;
        presenters.reserve(live->AudiencePresenters().size());
        for (const auto& member : live->AudiencePresenters()) {
            if (!member->Object.Get()) continue;
            std::weak_ptr<StreamingAudienceManager::Figure> figure = member;
            presenters.push_back(
                {member.get(),
                 [figure, height]() -> std::optional<platform::Vector2> {
                     // Checked at each call, because a popup asks later than the list was made and
                     // the figure or the world may be gone by then. The empty answer says there is
                     // no position any more.
                     const auto f = figure.lock();
                     WorldController* w = WorldController::ExistingInstance();
                     if (!f || f->Disposed || !f->Object.Get() || !w || !w->IsInitialized()) return std::nullopt;
                     // The point lies one character height above the figure's position.
                     return w->MainCamera().WorldToScreenPoint(f->Position + platform::Vector3{0.0f, height, 0.0f});
                 },
                 [figure]() {
                     if (const auto f = figure.lock()) f->CheerRemaining = StreamingAudienceManager::c_cheerDuration;
                 }});
        }
        return presenters;
    };
}

}  // namespace

// The advice keeps a reference to the fan comments and both use _random. Members are initialised
// in the order the class declares them, so _random and _fanComments have to be declared before
// _advice.
StreamingPanelHandler::StreamingPanelHandler(platform::Random* random)
    : _random(random ? *random : platform::Random::Instance()),
      _fanComments(std::make_unique<StreamingFanComments>(_random)),
      _advice(std::make_unique<StreamingAdviceEvents>(_random, *_fanComments)) {}

StreamingPanelHandler::~StreamingPanelHandler() {
    // Marked dead before the teardown, so work that checks the token does not carry on with a
    // handler being destroyed.
    _liveness.Invalidate();
    Dispose();
}

// Styles other than the three named ones, including none, use the planning music. StyleAnimTrigger
// follows the same rule for her pose.
std::string StreamingPanelHandler::StreamingBGMPath(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Game: return "Audio/BGM/BGM_Streaming_Game";
        case StreamingStyle::Talk: return "Audio/BGM/BGM_Streaming_Talk";
        case StreamingStyle::Voice: return "Audio/BGM/BGM_Streaming_Voice";
        default: return "Audio/BGM/BGM_Streaming_Plan";
    }
}

std::string StreamingPanelHandler::StyleAnimTrigger(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Game: return AnimTrigger_KeyboardGaming;
        case StreamingStyle::Talk: return AnimTrigger_Talk;
        case StreamingStyle::Voice: return AnimTrigger_Singing;
        default: return AnimTrigger_KeyboardPlanning;
    }
}

// ---- the run ----

platform::Task<std::optional<StreamingFinalResult>> StreamingPanelHandler::RunStreamingAsync(
    std::shared_ptr<StreamingSettingData> settings, platform::CancellationToken ct) {
    // Checked before anything is changed, so a run cancelled in advance leaves the world clock and
    // the handler as they were.
    ct.ThrowIfCancellationRequested();
    _token = ct;
    _settings = settings;
    // The previous run ended by disposing this group, so it has to be reopened before BindEvents
    // adds to it.
    _disposables.Reopen();
    _isRunning = true;
    // None differs from the first real phase, which makes the loop see that phase as a change.
    _lastProcessedPhase = StreamingPhase::None;
    _result.reset();
    _hasEnded = false;

    GameStore* store = GameStore::Instance();
    std::shared_ptr<StateStore> state = store ? store->State.Shared() : nullptr;
    // The earlier state is remembered, not assumed, so the end of the stream does not start a
    // clock that was already stopped.
    const bool worldTimeWasRunning = state ? state->IsWorldTimeRunning().Value() : true;
    if (state) state->SetIsWorldTimeRunning(false);

    std::exception_ptr error;
    try {
        // The replacement goes to the member as well, so the helpers and the phase code read the
        // same settings object.
        if (!settings) settings = _settings = std::make_shared<StreamingSettingData>();
        // Has to come before the score is calculated, since the calculation is given these
        // settings. It writes into the caller's object.
        PopulatePlayerStatus(*settings);

        _model = std::make_shared<StreamingModel>(&_random);
        _model->ApplySettings(settings);
        LoadRankRewardConfig();
        _fanComments->LoadFanCommentData(*_model);
        const StreamingScoreData planned = StreamingModel::CalculateStreamingScore(*settings, &_random);
        _model->SetTargetValues(planned, StreamingModel::CalculateViewerCount(planned));
        // Begins without a view because the panel does not exist yet; the view is handed over once
        // it is prepared.
        _skills.Begin(_model, {}, settings, StreamingSkills::GetEquipmentDataList(settings->SelectedEquipments));

        StreamingPanelView* view = nullptr;
        if (PanelManager* panels = PanelManager::Instance()) {
            const std::string name(PanelName);
            view = co_await panels->PreparePanelAsync<StreamingPanelView>(name, PanelCatalog::TemplateAddress(name),
                                                                         CanvasType::Main, ct);
        }
        // Without a panel no stream takes place: nothing is paid, the loop is not entered and the
        // returned result stays empty.
        if (view) {
            _view = view->Ref<StreamingPanelView>();
            _skills.SetView(_view);
            _fanComments->Begin(_model, _view, settings);
            // The callbacks capture this handler. That holds because it owns the advice and ends
            // it in Dispose.
            _advice->Begin(_model, settings, ct,
                           {[this](const std::string& trigger) { PlayAnimation(trigger); },
                            [this] { return _styleAnimTrigger.value_or(AnimTrigger_SittingIdol); },
                            [this] { return _isRunning; }});
            // Only a stream that can be seen costs anything.
            ConsumeStreamingCost(*settings);
            SetupView();
            BindEvents();
            co_await PanelManager::Instance()->ShowPreparedPanelAsync(std::string(PanelName), ct);

            _audience = Hooks().Audience ? Hooks().Audience() : nullptr;
            if (Hooks().FocusCameraOnLiveVenueAsync) co_await Hooks().FocusCameraOnLiveVenueAsync(ct);
            if (Hooks().SetWorldExtrasVisible) {
                Hooks().SetWorldExtrasVisible(false);
                // Remembers that this run hid the extras, so Dispose shows again just what was
                // hidden here.
                _worldExtrasHidden = true;
            }
            if (_audience) co_await _audience->StartStreamingAsync(ct);
            co_await TransitionService::Instance().FadeInAsync(StateTransitionConfig::GlobalFadeIn(), ct);
            co_await GameBGMManager::Instance().PlayBGMAsync(StreamingBGMPath(settings->Style), ct);
            // Set before the intro starts, so an intro that fails halfway still has the stage
            // restored.
            _stageTouched = true;
            if (Hooks().PlayIntroSequenceAsync) co_await Hooks().PlayIntroSequenceAsync(ct);
            co_await InitializeFloatingScoreManagerAsync(_audience, ct);
            co_await RunStreamingLoopAsync(ct);
        }
    } catch (...) {
        // Stored instead of handled here, because a coroutine cannot await inside a catch clause
        // and the cleanup below has to.
        error = std::current_exception();
    }
    // A failure before the loop's own end leaves no panel on screen either.
    if (error && !_hasEnded && PanelManager::Instance() && PanelManager::Instance()->HasPanel(PanelName))
        co_await PanelManager::Instance()->DestroyPanelAsync(std::string(PanelName), platform::CancellationToken::None());
    // She took the stage in the intro: a failure before the loop's end still takes her off it.
    if (error && !_hasEnded) RuviActionManager::Instance().EndStreaming();
    // Restored on success and failure alike, before the error is passed on.
    if (state) state->SetIsWorldTimeRunning(worldTimeWasRunning);
    _isRunning = false;
    std::optional<StreamingFinalResult> result = std::move(_result);
    Dispose();
    // Thrown after the cleanup, so the caller gets the error with the clock, the stage and the
    // subscriptions already settled.
    if (error) std::rethrow_exception(error);
    co_return result;
}

void StreamingPanelHandler::PopulatePlayerStatus(StreamingSettingData& settings) {
    ItemStorage* items = Items();
    if (!items) {
        // Without item storage each of the four abilities counts as 100, so a score can still be
        // calculated.
        settings.PlayerPlanningStatus = settings.PlayerTalkStatus = settings.PlayerVoiceStatus =
            settings.PlayerGameStatus = 100;
        return;
    }
    // The ability plus its equipment bonus: 120 with a bonus of 15 gives 135, and a missing bonus
    // counts as 0.
    auto value = [items](StreamStatus status) {
        const auto bonus = items->GetEquipmentBonusRP(status);
        return items->GetRuviStatusRP(status).Value() + (bonus ? bonus->Value() : 0);
    };
    settings.PlayerPlanningStatus = value(StreamStatus::Status_Planning);
    settings.PlayerTalkStatus = value(StreamStatus::Status_Talk);
    settings.PlayerVoiceStatus = value(StreamStatus::Status_Voice);
    settings.PlayerGameStatus = value(StreamStatus::Status_Gameplay);
    if (GameStorage* game = CurrentGame(); game && game->GetSystemStorage())
        settings.TrendCategory = game->GetSystemStorage()->TrendCategoryRP().Value();
}

// Takes money and power at once, but for mental just settles the total. UpdateMentalConsumption
// spreads that total over the stream and FinalizeRemainingMentalConsumption takes the rest.
void StreamingPanelHandler::ConsumeStreamingCost(const StreamingSettingData& settings) {
    ItemStorage* items = Items();
    if (!items) return;
    int target = _targetMentalConsumption;
    const StaticDataStore* statics = Statics();
    const StreamingPolicyData* policy = statics ? statics->StreamingPolicyDataDictionary().Find(settings.Policy) : nullptr;
    if (policy) {
        for (const ItemValue& entry : policy->ConsumptionList) {
            // Entries of zero or less are skipped, as subtracting a negative amount would add to
            // the item.
            if (entry.Value <= 0) continue;
            if (entry.ItemName == ItemName::Item_Money || entry.ItemName == ItemName::Item_Power)
                items->SubtractItemCount(entry.ItemName, entry.Value);
        }
        if (const MentalConsumptionRangeData* range =
                statics->MentalConsumptionRangeDataDictionary().Find(policy->MentalCostKey)) {
            // The bounds are sorted in case a row has them swapped, and the upper one is raised by
            // 1 because the draw leaves it out. A row of 5 to 8 becomes a draw over 5 to 9 and
            // yields 5, 6, 7 or 8.
            const int low = std::min(range->MinConsumption, range->MaxConsumption);
            const int high = std::max(range->MinConsumption, range->MaxConsumption);
            target = _random.Range(low, high + 1);
        }
    } else {
        // A policy without data still has a price: 50 power now and 10 mental over the stream.
        items->SubtractItemCount(ItemName::Item_Power, 50);
        target = 10;
    }
    _targetMentalConsumption = target;
    // Both counters start from zero with the new target; an old count would make the first steps
    // of this stream free.
    _consumedMentalFloat = 0.0f;
    _lastConsumedMentalInt = 0;
}

void StreamingPanelHandler::LoadRankRewardConfig() {
    const StaticDataStore* statics = Statics();
    if (statics && !statics->StreamingRankRewardConfigDataList().empty())
        _model->SetRankRewardConfigList(statics->StreamingRankRewardConfigDataList());
}

void StreamingPanelHandler::SetupView() {
    StreamingPanelView* view = _view.Get();
    if (!view) return;
    view->SetSkillSlots(_skills.SelectedEquipments());
    ItemStorage* items = Items();
    const int mental = items ? items->GetItemCountRP(ItemName::Item_Mental).Value() : 100;
    // One viewer matches the count the model is started with, so the display does not jump when
    // the loop begins.
    view->SetViewerCount(1);
    view->SetMentalGaugeImmediate(mental, 100);
    view->UpdateMentalGaugeColor(mental, false);
    view->SetScore(std::make_shared<const StreamingScoreData>());
    view->SetTimer(0.0f, StreamingModel::TotalStreamingDuration);
    view->SetRank(StreamingRank::E);
}

// The callbacks hold the view weakly and the model as a raw pointer. The raw pointer is valid
// because Dispose releases this group before it lets the model go.
void StreamingPanelHandler::BindEvents() {
    platform::CompositeDisposable& group = _disposables;
    platform::WeakRef<StreamingPanelView> viewRef = _view;
    StreamingModel* model = _model.get();
    model->ViewerCount()
        .Subscribe([viewRef, model](int count) {
            if (StreamingPanelView* view = viewRef.Get()) {
                view->SetViewerCount(count);
                view->SetEstimatedFanGain(model->GetEstimatedFanGain());
            }
        })
        .AddTo(group);
    model->ViewersToNextRank()
        .Subscribe([viewRef](int count) {
            if (StreamingPanelView* view = viewRef.Get()) view->SetViewersToNextRank(count);
        })
        .AddTo(group);
    // The gauge follows the stored item itself, so a change of mental shows here whoever makes it.
    if (ItemStorage* items = Items()) {
        const int max = items->GetMaxMental();
        items->GetItemCountRP(ItemName::Item_Mental)
            .Subscribe([viewRef, max](int mental) {
                if (StreamingPanelView* view = viewRef.Get()) {
                    view->SetMentalGaugeImmediate(mental, max);
                    view->UpdateMentalGaugeColor(mental, false);
                }
            })
            .AddTo(group);
    }
    model->Score()
        .Subscribe([viewRef](const std::shared_ptr<const StreamingScoreData>& score) {
            if (StreamingPanelView* view = viewRef.Get()) view->SetScore(score);
        })
        .AddTo(group);
    model->StreamingTime()
        .Subscribe([viewRef](float time) {
            if (StreamingPanelView* view = viewRef.Get()) view->SetTimer(time, StreamingModel::TotalStreamingDuration);
        })
        .AddTo(group);
    // The fan estimate is refreshed here as well as on a new viewer count, so the shown figure
    // follows both.
    model->CurrentRank()
        .Subscribe([viewRef, model](StreamingRank rank) {
            if (StreamingPanelView* view = viewRef.Get()) {
                view->SetRank(rank);
                view->SetEstimatedFanGain(model->GetEstimatedFanGain());
            }
        })
        .AddTo(group);
    model->OnRankUp()
        .Subscribe([viewRef, model](StreamingRank) {
            model->GenerateRuviComment();
            if (StreamingPanelView* view = viewRef.Get()) view->ShowRankUpEffect();
        })
        .AddTo(group);
}

// ---- the loop ----

platform::Task<> StreamingPanelHandler::RunStreamingLoopAsync(platform::CancellationToken ct) {
    // Without storage the stream starts with a mental of 100, and the drain below does nothing.
    ItemStorage* storage = Items();
    const int mental = storage ? storage->GetItemCountRP(ItemName::Item_Mental).Value() : 100;
    _model->StartStreaming(mental, 1, storage ? storage->GetMaxMental() : StreamingModel::MaxMentalValue);
    if (_audience) {
        // Held weakly, so the subscription does not keep the crowd alive after the handler lets it
        // go.
        std::weak_ptr<IStreamingAudience> audience = _audience;
        StreamingModel* model = _model.get();
        _model->ViewerCount()
            .Subscribe([audience, model](int count) {
                if (auto crowd = audience.lock()) crowd->UpdateViewerCount(count, model->CurrentRank().Value());
            })
            .AddTo(_disposables);
    }
    _model->CompleteIntro();
    _scoreRelease = std::make_unique<StreamingScoreRelease>(&_random);
    _scoreRelease->StartContinuousScorePopups(_model);
    _fanComments->StartFanCommentLoop();
    _fanComments->StartRuviCommentLoop();

    std::exception_ptr error;
    try {
        while (_isRunning && !ct.IsCancellationRequested()) {
            // The model moves first because the drain, the phase check and the advice check read
            // the time and phase it sets. A negative frame time counts as zero, so the stream
            // cannot run backwards.
            _model->Update(std::max(0.0f, platform::FrameLoop::Instance().DeltaTime()));
            UpdateMentalConsumption(storage);
            if (StreamingPanelView* view = _view.Get())
                view->SetAdviceBuff(_model->IsAdviceBuffActive(), _model->IsAdviceBuffSuccess(),
                                    _model->AdviceBuffScoreMultiplier());
            // Most frames have neither: the checks spare starting two tasks a frame.
            if (IsPhaseChangeDue()) co_await ProcessPhaseChangeAsync(ct);
            // Comes after the phase work of the same frame. The model is not updated while either
            // is awaited, so no stream time is lost to them.
            if (_advice->IsAdviceEventDue()) co_await _advice->ProcessAdviceEventAsync(ct);
            // Tested before the time check, so a break on the last frame still counts as one. It
            // skips the end skills and the outro, but the stream ends as completed and has a
            // result.
            if (_model->IsMentalBreak()) {
                co_await HandleMentalBreakAsync(ct);
                break;
            }
            if (_model->StreamingTime().Value() < StreamingModel::TotalStreamingDuration) {
                co_await platform::Yield(ct);
                continue;
            }
            co_await _skills.ActivateEndTimingSkillsAsync(ct);
            if (Hooks().PlayOutroSequenceAsync) co_await Hooks().PlayOutroSequenceAsync(ct);
            break;
        }
        // A cancellation can also end the loop quietly through its condition. Throwing here turns
        // that into an error, so EndStreamAsync does not treat the stream as completed.
        ct.ThrowIfCancellationRequested();
        // New popups stop first, then those still under way are awaited. Their points reach the
        // model through OnScorePopupAdded, so ending earlier would leave them out of the result.
        _scoreRelease->StopContinuousScorePopups();
        _fanComments->StopFanCommentLoop();
        _fanComments->StopRuviCommentLoop();
        if (_floatingScoreManager) co_await _floatingScoreManager->WaitForAllPopupsAsync(ct);
    } catch (...) {
        error = std::current_exception();
    }
    // The end runs whatever stopped the stream: nothing it used is left half done.
    co_await EndStreamAsync(storage, error == nullptr);
    if (error) std::rethrow_exception(error);
}

platform::Task<> StreamingPanelHandler::EndStreamAsync(ItemStorage* storage, bool completed) {
    // Set first, so RunStreamingAsync leaves the panel and her exit from the stage to this method,
    // even if a later step here fails.
    _hasEnded = true;
    // A completed stream has stopped these already, but a failed one has not. The repeated stop
    // costs nothing.
    if (_scoreRelease) _scoreRelease->StopContinuousScorePopups();
    _fanComments->StopFanCommentLoop();
    _fanComments->StopRuviCommentLoop();
    if (_floatingScoreManager) _floatingScoreManager->Dispose();
    if (_audience) _audience->ClearAllAudience();
    // What is left of the mental cost is taken even when the stream broke off early, and before
    // the result is made.
    FinalizeRemainingMentalConsumption(storage);
    // A stream stopped before its outro must not leave her on the stage.
    if (!completed) RuviActionManager::Instance().EndStreaming();
    // A stream that did not complete leaves _result empty. The jingle below reads it under the
    // same condition.
    if (completed) _result = _model->EndStreaming();
    // Broken equipment is handled for failed streams too. An error here is logged, so it cannot
    // take the finished result away.
    try {
        EquipmentBreakHelper::ProcessBrokenEquipmentsAfterStreaming(_skills.TakeBrokenEquipments());
    } catch (const std::exception& e) {
        platform::Log::Error("Stream: broken equipment could not be handled: {}", e.what());
    }
    if (completed) {
        const StreamingRank rank = _result->FinalRank;
        PlaySound(rank == StreamingRank::A || rank == StreamingRank::S ? EndJingleHighRank : EndJingle);
    }
    GameBGMManager::Instance().StopBGMImmediate();
    // Removed with an empty token, because the run's own token may be the very reason for ending
    // and would stop the removal.
    if (PanelManager* panels = PanelManager::Instance())
        co_await panels->DestroyPanelAsync(std::string(PanelName), platform::CancellationToken::None());
}

// Works from the share of the whole stream, not from amounts per frame, so rounding errors do not
// add up. Halfway through with a target of 15, 7.5 is rounded down to 7; if 5 were already taken,
// 2 more go now. The clamp keeps a frame that overruns the end from taking more than the target.
void StreamingPanelHandler::UpdateMentalConsumption(ItemStorage* storage) {
    if (!storage || _targetMentalConsumption <= 0) return;
    const float share = std::clamp(_model->StreamingTime().Value() / StreamingModel::TotalStreamingDuration, 0.0f, 1.0f);
    _consumedMentalFloat = share * static_cast<float>(_targetMentalConsumption);
    const int due = static_cast<int>(std::floor(_consumedMentalFloat));
    if (due - _lastConsumedMentalInt > 0) {
        storage->SubtractItemCount(ItemName::Item_Mental, due - _lastConsumedMentalInt);
        _lastConsumedMentalInt = due;
    }
}

// With a target of 20 and 7 taken so far, 13 go here. The count is then set to the target, so a
// second call takes nothing.
void StreamingPanelHandler::FinalizeRemainingMentalConsumption(ItemStorage* storage) {
    if (!storage || _targetMentalConsumption <= 0) return;
    const int rest = _targetMentalConsumption - _lastConsumedMentalInt;
    if (rest > 0) storage->SubtractItemCount(ItemName::Item_Mental, rest);
    _lastConsumedMentalInt = _targetMentalConsumption;
}

// While a phase skill is being processed the change stays due and is picked up on a later frame.
bool StreamingPanelHandler::IsPhaseChangeDue() const {
    return _model->CurrentPhase().Value() != _lastProcessedPhase && !_skills.IsProcessingPhaseSkill();
}

platform::Task<> StreamingPanelHandler::ProcessPhaseChangeAsync(platform::CancellationToken ct) {
    if (!IsPhaseChangeDue()) co_return;
    const StreamingPhase current = _model->CurrentPhase().Value();
    // Other phases have no work. They are still recorded, or the check would report them as due on
    // each frame.
    if (current != StreamingPhase::Early && current != StreamingPhase::Middle && current != StreamingPhase::Late) {
        _lastProcessedPhase = current;
        co_return;
    }
    // A long frame may cross several phases: each one's work runs in turn, and only the phase the
    // frame ends in plays its reaction.
    const int from = _lastProcessedPhase < StreamingPhase::Early ? static_cast<int>(StreamingPhase::Early)
                                                                   : static_cast<int>(_lastProcessedPhase) + 1;
    bool crossedAny = false;
    // Starts after the last phase handled: from Early to Late this runs Middle as crossed and Late
    // as reached, and from None to Middle it runs Early, then Middle. It relies on None coming
    // before Early and on Early, Middle and Late having consecutive values.
    for (int p = from; p <= static_cast<int>(current); ++p) {
        const auto phase = static_cast<StreamingPhase>(p);
        // Recorded before the work is awaited, so a phase that has begun is not begun again.
        _lastProcessedPhase = phase;
        const bool crossed = phase != current;
        if (phase == StreamingPhase::Early) {
            co_await ProcessEarlyPhaseAsync(ct, !crossed);
            continue;
        }
        if (crossed) {
            // Its line, its rewards and its skills, without the reaction.
            _fanComments->ShowPhaseLine(phase);
            crossedAny = true;
            _skills.ApplyEquipmentActionRewards();
            co_await _skills.ActivatePhaseSkillsAsync(phase, ct);
        } else {
            // The phase the frame ends in has the last word: its line replaces a crossed one's.
            if (crossedAny) _fanComments->ShowPhaseLine(phase);
            if (phase == StreamingPhase::Middle) co_await ProcessMiddlePhaseAsync(ct);
            else co_await ProcessLatePhaseAsync(ct);
        }
    }
}

platform::Task<> StreamingPanelHandler::ProcessEarlyPhaseAsync(platform::CancellationToken ct, bool played) {
    // The start is heard even when the first frame ran past Early; only its pose gives way.
    PlaySound(StreamStartSound);
    // Kept even when the pose is not played, because the later reactions and the advice return her
    // to it.
    _styleAnimTrigger = StyleAnimTrigger(_settings ? _settings->Style : StreamingStyle::None);
    if (played) PlayAnimation(*_styleAnimTrigger);
    _skills.ApplyEquipmentActionRewards();
    co_await _skills.ActivatePhaseSkillsAsync(StreamingPhase::Early, ct);
}

platform::Task<> StreamingPanelHandler::ProcessMiddlePhaseAsync(platform::CancellationToken ct) {
    return ProcessReactionPhaseAsync(StreamingPhase::Middle, ct);
}

platform::Task<> StreamingPanelHandler::ProcessLatePhaseAsync(platform::CancellationToken ct) {
    return ProcessReactionPhaseAsync(StreamingPhase::Late, ct);
}

platform::Task<> StreamingPanelHandler::ProcessReactionPhaseAsync(StreamingPhase phase, platform::CancellationToken ct) {
    // Counted before the reaction because it sets the pause: with skills to follow the reaction
    // gets its full duration, otherwise the short one.
    const std::size_t skills = _skills.GetSkillIndicesForPhase(phase).size();
    if (HasCharacter()) {
        std::string reaction;
        if (phase == StreamingPhase::Middle) {
            // The rank is worked out from the current viewers: B, A and S earn a jump, lower ranks
            // a wave.
            const StreamingRank rank = _model->GetRankFromViewerCount(_model->ViewerCount().Value());
            reaction = rank == StreamingRank::B || rank == StreamingRank::A || rank == StreamingRank::S
                           ? AnimTrigger_Jump
                           : AnimTrigger_Wavehand;
        } else {
            // The limits are cumulative over a draw of 0 to 99, which gives 30, 30, 30 and 10
            // percent. A 45 fails the first test and passes the second, so it plays Kiran; a 95
            // passes none and becomes the jump.
            const int r = _random.Range(0, 100);
            reaction = r < 30 ? AnimTrigger_WinkStart : r < 60 ? AnimTrigger_Kiran : r < 90 ? AnimTrigger_NyanHeart
                                                                                         : AnimTrigger_Jump;
        }
        PlayAnimation(reaction);
        co_await platform::Delay(skills > 0 ? ReactionAnimationDuration : ReactionAnimationDurationShort, ct);
        // Returns her to the pose of the stream's style, or to sitting if Early has not set one.
        PlayAnimation(_styleAnimTrigger ? *_styleAnimTrigger : std::string(AnimTrigger_SittingIdol));
    }
    // Stands outside the character check, so rewards and skills take effect on an empty stage too,
    // just without the reaction and its pause.
    _skills.ApplyEquipmentActionRewards();
    co_await _skills.ActivatePhaseSkillsAsync(phase, ct);
}

platform::Task<> StreamingPanelHandler::HandleMentalBreakAsync(platform::CancellationToken ct) {
    // The music is stopped before the break is charged and shown.
    co_await GameBGMManager::Instance().StopBGMAsync(ct);
    // Paid before the panel shows, so it shows what was taken; once, with or without a bed.
    RuviActionManager::Instance().BeginMentalBreakShownByStream();
    if (Hooks().ShowMentalBreakAsync) co_await Hooks().ShowMentalBreakAsync(ct);
}

platform::Task<> StreamingPanelHandler::InitializeFloatingScoreManagerAsync(std::shared_ptr<IStreamingAudience> audience,
                                                                           platform::CancellationToken) {
    // Made whatever is missing: the popups are how scores reach the model, so a score no popup can
    // show still counts through it.
    _floatingScoreManager = std::make_unique<FloatingScoreManager>();
    // May be null, in which case the popups get no canvas and no icons. With a view, its popup
    // parent is preferred and the panel itself is the fallback.
    StreamingPanelView* view = _view.Get();
    // Named first: temporaries inside an awaited call's arguments do not outlive it reliably.
    platform::GameObject* canvas = view ? (view->ScorePopupParent() ? view->ScorePopupParent() : &view->GetGameObject()) : nullptr;
    std::map<StreamStatus, std::string> icons;
    if (view) icons = view->GetCategoryIconDictionary();
    // Captures this handler, which owns the popup manager and resets it in Dispose before the
    // model goes.
    FloatingScoreManager::ScoreAdded onScoreAdded = [this](int score, StreamStatus category) {
        OnScorePopupAdded(score, category);
    };
    try {
        co_await _floatingScoreManager->InitializeAsync(canvas, std::move(icons), _model, std::move(onScoreAdded));
        if (view) _floatingScoreManager->SetScoreTargetRects(view->GetScoreTargetRectTransforms());
        _floatingScoreManager->StartScorePopups(CrowdPresenters(audience));
    } catch (const platform::OperationCanceledException&) {
        // Passed on ahead of the general clause, so a cancelled run does not carry on as if just
        // the popups had failed.
        throw;
    } catch (const std::exception& e) {
        // Other failures are logged and the stream goes on.
        platform::Log::Error("Stream: the score popups could not be set up: {}", e.what());
    }
}

void StreamingPanelHandler::OnScorePopupAdded(int score, StreamStatus category) {
    // Points that arrive when there is no model are dropped.
    if (_model) _model->AddPopupScore(score, category);
}

bool StreamingPanelHandler::HasCharacter() const { return Hooks().HasCharacter && Hooks().HasCharacter(); }

void StreamingPanelHandler::PlayAnimation(const std::string& trigger) const {
    // With no character on stage, or no hook to play it, the request is ignored, so callers need
    // no check of their own.
    if (HasCharacter() && Hooks().PlayStreamingAnimation) Hooks().PlayStreamingAnimation(trigger);
}

// Can run again without effect, as the destructor does after a run: each flag and pointer is
// cleared once used. The helpers end first because they work on the model, which goes last.
void StreamingPanelHandler::Dispose() {
    _fanComments->End();
    _advice->End();
    _skills.End();
    if (_scoreRelease) {
        _scoreRelease->StopContinuousScorePopups();
        _scoreRelease.reset();
    }
    _floatingScoreManager.reset();
    // Restored just when this run reached the intro, so a stream that failed earlier leaves the
    // stage alone.
    if (_stageTouched && Hooks().RestoreStage) Hooks().RestoreStage();
    _stageTouched = false;
    if (_worldExtrasHidden && Hooks().SetWorldExtrasVisible) Hooks().SetWorldExtrasVisible(true);
    _worldExtrasHidden = false;
    _audience.reset();
    // Has to come before the model is released, since the subscriptions made in BindEvents hold
    // raw pointers to it.
    _disposables.Dispose();
    if (_model) {
        _model->Dispose();
        _model.reset();
    }
}

}  // namespace game
