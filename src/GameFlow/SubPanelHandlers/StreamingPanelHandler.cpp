#include "GameFlow/SubPanelHandlers/StreamingPanelHandler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "GameFlow/GameBGMManager.h"
#include "GameFlow/RuviActionManager.h"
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
#include "Repository/Enums/StreamingStyleStatus.h"

namespace game {

namespace {

constexpr std::array<StreamStatus, 4> kStatuses{StreamStatus::Status_Planning, StreamStatus::Status_Talk,
                                                StreamStatus::Status_Voice, StreamStatus::Status_Gameplay};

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

int ScoreOf(const StreamingScoreData& score, StreamStatus status) {
    switch (status) {
        case StreamStatus::Status_Planning: return score.Planning;
        case StreamStatus::Status_Talk: return score.Talk;
        case StreamStatus::Status_Voice: return score.Voice;
        case StreamStatus::Status_Gameplay: return score.Game;
        default: return 0;
    }
}

StreamingStageHooks& Hooks() { return StreamingStageHooks::Current(); }

// The first placed copy of an equipment in the office, in the map's order: the one whose charges a
// skill uses.
std::shared_ptr<Cell> FirstPlacedCell(BuildingName name) {
    GameStorage* game = CurrentGame();
    if (!game || !game->GetMapStorage() || !game->GetMapStorage()->GetOfficeMap()) return nullptr;
    for (const auto& cell : game->GetMapStorage()->GetOfficeMap()->GetAllCells()) {
        if (!cell || !cell->IsParentCell() || !cell->HasBuilding()) continue;
        if (const auto building = cell->CurrentBuilding(); building && building->BuildingName() == name) return cell;
    }
    return nullptr;
}

std::shared_ptr<Building> FirstPlaced(BuildingName name) {
    const auto cell = FirstPlacedCell(name);
    return cell ? cell->CurrentBuilding() : nullptr;
}

void PlaySound(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

// A score rises from over the head of whoever in the crowd cheers for it, as the main camera sees
// that head; without a crowd or a world it rises from the stage.
FloatingScoreManager::HeadOrigin HeadOrigin(const std::shared_ptr<IStreamingAudience>& audience) {
    if (!audience) return {};
    std::weak_ptr<IStreamingAudience> crowd = audience;
    return [crowd]() -> std::optional<platform::Vector2> {
        const auto live = crowd.lock();
        if (!live) return std::nullopt;
        const std::optional<platform::Vector3> head = live->CheerForScore();
        WorldController* world = WorldController::Instance();
        if (!head || !world || !world->IsInitialized()) return std::nullopt;
        return world->MainCamera().WorldToScreenPoint(*head);
    };
}

}  // namespace

StreamingPanelHandler::StreamingPanelHandler(platform::Random* random)
    : _random(random ? *random : platform::Random::Instance()) {}

StreamingPanelHandler::~StreamingPanelHandler() {
    _liveness.Invalidate();
    Dispose();
}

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

std::optional<StreamingPhase> StreamingPanelHandler::MapTimingToPhase(SkillActivationTiming timing) {
    switch (timing) {
        case SkillActivationTiming::Beginning:
        case SkillActivationTiming::Early: return StreamingPhase::Early;
        case SkillActivationTiming::Middle: return StreamingPhase::Middle;
        case SkillActivationTiming::Final: return StreamingPhase::Late;
        default: return std::nullopt;
    }
}

// ---- the run ----

platform::Task<std::optional<StreamingFinalResult>> StreamingPanelHandler::RunStreamingAsync(
    std::shared_ptr<StreamingSettingData> settings, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _token = ct;
    _settings = settings;
    _disposables = std::make_unique<platform::CompositeDisposable>();
    _isRunning = true;
    _lastProcessedPhase = StreamingPhase::None;
    _hasTriggeredEarlyAdvice = _hasTriggeredLateAdvice = _isProcessingAdviceEvent = false;
    _brokenEquipmentsAfterStreaming.clear();
    _result.reset();
    _hasEnded = false;

    GameStore* store = GameStore::Instance();
    std::shared_ptr<StateStore> state = store ? store->State.Shared() : nullptr;
    const bool worldTimeWasRunning = state ? state->IsWorldTimeRunning().Value() : true;
    if (state) state->SetIsWorldTimeRunning(false);

    std::exception_ptr error;
    try {
        if (!settings) settings = _settings = std::make_shared<StreamingSettingData>();
        PopulatePlayerStatus(*settings);

        _model = std::make_shared<StreamingModel>(&_random);
        _model->ApplySettings(settings);
        LoadRankRewardConfig();
        LoadFanCommentData();
        const StreamingScoreData planned = StreamingModel::CalculateStreamingScore(*settings, &_random);
        _model->SetTargetValues(planned, StreamingModel::CalculateViewerCount(planned));
        _selectedEquipments = GetEquipmentDataList(settings->SelectedEquipments);

        StreamingPanelView* view = nullptr;
        if (PanelManager* panels = PanelManager::Instance()) {
            const std::string name(PanelName);
            view = co_await panels->PreparePanelAsync<StreamingPanelView>(name, PanelCatalog::TemplateAddress(name),
                                                                         CanvasType::Main, false, ct);
        }
        if (view) {
            _view = view->Ref<StreamingPanelView>();
            // Only a stream that can be seen costs anything.
            ConsumeStreamingCost(*settings);
            SetupView();
            BindEvents();
            co_await PanelManager::Instance()->ShowPreparedPanelAsync(std::string(PanelName), ct);

            _audience = Hooks().Audience ? Hooks().Audience() : nullptr;
            if (Hooks().FocusCameraOnLiveVenueAsync) co_await Hooks().FocusCameraOnLiveVenueAsync(ct);
            if (Hooks().SetWorldExtrasVisible) {
                Hooks().SetWorldExtrasVisible(false);
                _worldExtrasHidden = true;
            }
            if (_audience) co_await _audience->StartStreamingAsync(ct);
            co_await TransitionService::Instance().FadeInAsync(StateTransitionConfig::GlobalFadeIn(), ct);
            co_await GameBGMManager::Instance().PlayBGMAsync(StreamingBGMPath(settings->Style), ct);
            _stageTouched = true;
            if (Hooks().PlayIntroSequenceAsync) co_await Hooks().PlayIntroSequenceAsync(ct);
            _floatingScoreManager = std::make_unique<FloatingScoreManager>(_model, _view, &_random, HeadOrigin(_audience));
            co_await RunStreamingLoopAsync(ct);
        }
    } catch (...) {
        error = std::current_exception();
    }
    // A failure before the loop's own end leaves no panel on screen either.
    if (error && !_hasEnded && PanelManager::Instance() && PanelManager::Instance()->HasPanel(PanelName))
        co_await PanelManager::Instance()->DestroyPanelAsync(std::string(PanelName), platform::CancellationToken::None());
    if (state) state->SetIsWorldTimeRunning(worldTimeWasRunning);
    _isRunning = false;
    std::optional<StreamingFinalResult> result = std::move(_result);
    Dispose();
    if (error) std::rethrow_exception(error);
    co_return result;
}

void StreamingPanelHandler::PopulatePlayerStatus(StreamingSettingData& settings) {
    ItemStorage* items = Items();
    if (!items) {
        settings.PlayerPlanningStatus = settings.PlayerTalkStatus = settings.PlayerVoiceStatus =
            settings.PlayerGameStatus = 100;
        return;
    }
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

void StreamingPanelHandler::ConsumeStreamingCost(const StreamingSettingData& settings) {
    ItemStorage* items = Items();
    if (!items) return;
    int target = _targetMentalConsumption;
    const StaticDataStore* statics = Statics();
    const StreamingPolicyData* policy = statics ? statics->StreamingPolicyDataDictionary().Find(settings.Policy) : nullptr;
    if (policy) {
        for (const ItemValue& entry : policy->ConsumptionList) {
            if (entry.Value <= 0) continue;
            if (entry.ItemName == ItemName::Item_Money || entry.ItemName == ItemName::Item_Power)
                items->SubtractItemCount(entry.ItemName, entry.Value);
        }
        if (const MentalConsumptionRangeData* range =
                statics->MentalConsumptionRangeDataDictionary().Find(policy->MentalCostKey)) {
            const int low = std::min(range->MinConsumption, range->MaxConsumption);
            const int high = std::max(range->MinConsumption, range->MaxConsumption);
            target = _random.Range(low, high + 1);
        }
    } else {
        items->SubtractItemCount(ItemName::Item_Power, 50);
        target = 10;
    }
    _targetMentalConsumption = target;
    _consumedMentalFloat = 0.0f;
    _lastConsumedMentalInt = 0;
}

void StreamingPanelHandler::LoadRankRewardConfig() {
    const StaticDataStore* statics = Statics();
    if (statics && !statics->StreamingRankRewardConfigDataList().empty())
        _model->SetRankRewardConfigList(statics->StreamingRankRewardConfigDataList());
}

void StreamingPanelHandler::LoadFanCommentData() {
    const StaticDataStore* statics = Statics();
    if (!statics) return;
    std::vector<std::string> icons;
    for (int i = 1; i <= 8; ++i)
        icons.push_back("Assets/Project/UIParts/Common/Image/FanIcon/FanIcon0" + std::to_string(i) + ".png");
    _model->SetFanCommentDataList(statics->FanCommentDataList(), std::move(icons));
    _model->SetRankCommentRatioDataList(statics->StreamingRankCommentRatioDataList());
    _model->SetHyperChatProbabilityDataList(statics->HyperChatProbabilityDataList());
    _model->SetHyperChatRewardDataList(statics->HyperChatRewardDataList());
    _model->SetFanCommentConfigDataList(statics->FanCommentConfigDataList());
    _fanCommentIntervalDataList = statics->FanCommentIntervalDataList();
}

std::vector<StreamingEquipmentSlot> StreamingPanelHandler::GetEquipmentDataList(
    const std::vector<BuildingName>& names) const {
    std::vector<StreamingEquipmentSlot> slots;
    const StaticDataStore* statics = Statics();
    if (!statics) return slots;
    for (BuildingName name : names) {
        const EquipmentData* row = statics->EquipmentDataDictionary().Find(name);
        if (!row) continue;
        StreamingEquipmentSlot slot{name, *row, std::nullopt, std::nullopt};
        if (!EquipmentUsageConstants::IsUnlimitedUsage(name))
            if (const auto placed = FirstPlaced(name)) slot.SkillUsesLeft = placed->SkillUsageRemaining();
        if (const EquipmentSkillData* skill = statics->EquipmentSkillDataDictionary().Find(name)) slot.Skill = *skill;
        slots.push_back(std::move(slot));
    }
    return slots;
}

void StreamingPanelHandler::SetupView() {
    StreamingPanelView* view = _view.Get();
    if (!view) return;
    view->SetSkillSlots(_selectedEquipments);
    ItemStorage* items = Items();
    const int mental = items ? items->GetItemCountRP(ItemName::Item_Mental).Value() : 100;
    view->SetViewerCount(1);
    view->SetMentalGaugeImmediate(mental, 100);
    view->UpdateMentalGaugeColor(mental, false);
    view->SetScore(std::make_shared<const StreamingScoreData>());
    view->SetTimer(0.0f, StreamingModel::TotalStreamingDuration);
    view->SetRank(StreamingRank::E);
}

void StreamingPanelHandler::BindEvents() {
    platform::CompositeDisposable& group = *_disposables;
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
    model->OnFanComment()
        .Subscribe([viewRef](const FanCommentEvent& comment) {
            const std::string text = LocalizationHelper::GetString("StringStreamingFanCommentTable", comment.CommentKey);
            if (text.empty()) return;
            if (StreamingPanelView* view = viewRef.Get())
                view->ShowFanComment(text, comment.DisplayTime, comment.IconSprite,
                                     static_cast<int>(comment.HyperChatType), comment.HyperChatAmount);
        })
        .AddTo(group);
}

// ---- the loop ----

platform::Task<> StreamingPanelHandler::RunStreamingLoopAsync(platform::CancellationToken ct) {
    ItemStorage* storage = Items();
    const int mental = storage ? storage->GetItemCountRP(ItemName::Item_Mental).Value() : 100;
    _model->StartStreaming(mental, 1, storage ? storage->GetMaxMental() : StreamingModel::MaxMentalValue);
    if (_audience) {
        std::weak_ptr<IStreamingAudience> audience = _audience;
        StreamingModel* model = _model.get();
        _model->ViewerCount()
            .Subscribe([audience, model](int count) {
                if (auto crowd = audience.lock()) crowd->UpdateViewerCount(count, model->CurrentRank().Value());
            })
            .AddTo(*_disposables);
    }
    _model->CompleteIntro();
    _scoreRelease = std::make_unique<StreamingScoreRelease>(&_random);
    _scoreRelease->StartContinuousScorePopups(_model);
    StartFanCommentLoop();
    StartRuviCommentLoop();

    std::exception_ptr error;
    try {
        while (_isRunning && !ct.IsCancellationRequested()) {
            _model->Update(std::max(0.0f, platform::FrameLoop::Instance().DeltaTime()));
            UpdateMentalConsumption(storage);
            if (StreamingPanelView* view = _view.Get())
                view->SetAdviceBuff(_model->IsAdviceBuffActive(), _model->IsAdviceBuffSuccess(),
                                    _model->AdviceBuffScoreMultiplier());
            co_await ProcessPhaseChangeAsync(ct);
            co_await ProcessAdviceEventAsync(ct);
            if (_model->IsMentalBreak()) {
                co_await HandleMentalBreakAsync(ct);
                break;
            }
            if (_model->StreamingTime().Value() < StreamingModel::TotalStreamingDuration) {
                co_await platform::Yield(ct);
                continue;
            }
            co_await ActivateEndTimingSkillsAsync(ct);
            if (Hooks().PlayOutroSequenceAsync) co_await Hooks().PlayOutroSequenceAsync(ct);
            break;
        }
        ct.ThrowIfCancellationRequested();
        if (_floatingScoreManager) co_await _floatingScoreManager->WaitForAllPopupsAsync(ct);
    } catch (...) {
        error = std::current_exception();
    }
    // The end runs whatever stopped the stream: nothing it used is left half done.
    co_await EndStreamAsync(storage, error == nullptr);
    if (error) std::rethrow_exception(error);
}

platform::Task<> StreamingPanelHandler::EndStreamAsync(ItemStorage* storage, bool completed) {
    _hasEnded = true;
    if (_scoreRelease) _scoreRelease->StopContinuousScorePopups();
    StopFanCommentLoop();
    if (_floatingScoreManager) _floatingScoreManager->Dispose();
    if (_audience) _audience->ClearAllAudience();
    FinalizeRemainingMentalConsumption(storage);
    // A stream stopped before its outro must not leave her on the stage.
    if (!completed) RuviActionManager::Instance().EndStreaming();
    if (completed) _result = _model->EndStreaming();
    try {
        EquipmentBreakHelper::ProcessBrokenEquipmentsAfterStreaming(_brokenEquipmentsAfterStreaming);
    } catch (const std::exception& e) {
        platform::Log::Error("Stream: broken equipment could not be handled: {}", e.what());
    }
    _brokenEquipmentsAfterStreaming.clear();
    if (completed) {
        const StreamingRank rank = _result->FinalRank;
        PlaySound(rank == StreamingRank::A || rank == StreamingRank::S ? EndJingleHighRank : EndJingle);
    }
    GameBGMManager::Instance().StopBGMImmediate();
    if (PanelManager* panels = PanelManager::Instance())
        co_await panels->DestroyPanelAsync(std::string(PanelName), platform::CancellationToken::None());
}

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

void StreamingPanelHandler::FinalizeRemainingMentalConsumption(ItemStorage* storage) {
    if (!storage || _targetMentalConsumption <= 0) return;
    const int rest = _targetMentalConsumption - _lastConsumedMentalInt;
    if (rest > 0) storage->SubtractItemCount(ItemName::Item_Mental, rest);
    _lastConsumedMentalInt = _targetMentalConsumption;
}

platform::Task<> StreamingPanelHandler::ProcessPhaseChangeAsync(platform::CancellationToken ct) {
    const StreamingPhase current = _model->CurrentPhase().Value();
    if (current == _lastProcessedPhase || _isProcessingPhaseSkill) co_return;
    if (current != StreamingPhase::Early && current != StreamingPhase::Middle && current != StreamingPhase::Late) {
        _lastProcessedPhase = current;
        co_return;
    }
    // A long frame may cross several phases: each one's work runs in turn, and only the phase the
    // frame ends in plays its reaction.
    const int from = _lastProcessedPhase < StreamingPhase::Early ? static_cast<int>(StreamingPhase::Early)
                                                                   : static_cast<int>(_lastProcessedPhase) + 1;
    for (int p = from; p <= static_cast<int>(current); ++p) {
        const auto phase = static_cast<StreamingPhase>(p);
        _lastProcessedPhase = phase;
        const bool crossed = phase != current;
        if (phase == StreamingPhase::Early) {
            co_await ProcessEarlyPhaseAsync(ct);
            continue;
        }
        if (crossed) {
            // Its line, its rewards and its skills, without the reaction.
            const char* key = phase == StreamingPhase::Middle ? "StreamingRuviAction02" : "StreamingRuviAction03";
            const std::string text = LocalizationHelper::GetString("StringStreamingRuvCommentTable", key);
            if (StreamingPanelView* view = _view.Get(); view && !text.empty()) view->ShowRuviComment(text);
            ApplyEquipmentActionRewards();
            co_await ActivatePhaseSkillsAsync(phase, ct);
        } else {
            co_await ProcessReactionPhaseAsync(phase, ct);
        }
    }
}

platform::Task<> StreamingPanelHandler::ProcessEarlyPhaseAsync(platform::CancellationToken ct) {
    PlaySound(StreamStartSound);
    _styleAnimTrigger = StyleAnimTrigger(_settings ? _settings->Style : StreamingStyle::None);
    PlayAnimation(*_styleAnimTrigger);
    ApplyEquipmentActionRewards();
    co_await ActivatePhaseSkillsAsync(StreamingPhase::Early, ct);
}

platform::Task<> StreamingPanelHandler::ProcessReactionPhaseAsync(StreamingPhase phase, platform::CancellationToken ct) {
    const std::size_t skills = GetSkillIndicesForPhase(phase).size();
    if (HasCharacter()) {
        std::string reaction;
        if (phase == StreamingPhase::Middle) {
            const StreamingRank rank = _model->GetRankFromViewerCount(_model->ViewerCount().Value());
            reaction = rank == StreamingRank::B || rank == StreamingRank::A || rank == StreamingRank::S
                           ? AnimTrigger_Jump
                           : AnimTrigger_Wavehand;
        } else {
            const int r = _random.Range(0, 100);
            reaction = r < 30 ? AnimTrigger_WinkStart : r < 60 ? AnimTrigger_Kiran : r < 90 ? AnimTrigger_NyanHeart
                                                                                         : AnimTrigger_Jump;
        }
        PlayAnimation(reaction);
        co_await platform::Delay(skills > 0 ? ReactionAnimationDuration : ReactionAnimationDurationShort, ct);
        PlayAnimation(_styleAnimTrigger ? *_styleAnimTrigger : std::string(AnimTrigger_SittingIdol));
    }
    ApplyEquipmentActionRewards();
    co_await ActivatePhaseSkillsAsync(phase, ct);
}

platform::Task<> StreamingPanelHandler::HandleMentalBreakAsync(platform::CancellationToken ct) {
    co_await GameBGMManager::Instance().StopBGMAsync(ct);
    if (Hooks().ShowMentalBreakAsync) co_await Hooks().ShowMentalBreakAsync(ct);
}

bool StreamingPanelHandler::HasCharacter() const { return Hooks().HasCharacter && Hooks().HasCharacter(); }

void StreamingPanelHandler::PlayAnimation(const std::string& trigger) const {
    if (HasCharacter() && Hooks().PlayStreamingAnimation) Hooks().PlayStreamingAnimation(trigger);
}

// ---- equipment skills and action rewards ----

std::vector<int> StreamingPanelHandler::GetSkillIndicesForPhase(StreamingPhase phase) const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < _selectedEquipments.size(); ++i) {
        const auto& skill = _selectedEquipments[i].Skill;
        if (skill && MapTimingToPhase(skill->Condition.ActivationTiming) == phase) indices.push_back(static_cast<int>(i));
    }
    return indices;
}

void StreamingPanelHandler::ApplyEquipmentActionRewards() {
    const StaticDataStore* statics = Statics();
    if (_selectedEquipments.empty() || !statics) return;
    for (const StreamingEquipmentSlot& slot : _selectedEquipments) {
        const EquipmentAction* action = statics->EquipmentActionDataDictionary().Find(slot.Name);
        if (!action) continue;
        for (const EquipmentActionReward& reward : action->ActionRewardList) {
            if (reward.Value == 0) continue;
            if (auto status = EnumUtility::TryParse<StreamStatus>(reward.Category, false);
                status && EnumUtility::IsDefined(*status) && *status != StreamStatus::None &&
                *status != StreamStatus::Status_All) {
                _model->AddScore(*status, reward.Value);
            } else if (auto item = EnumUtility::TryParse<ItemName>(reward.Category, false);
                       item && *item == ItemName::Item_Mental) {
                _model->RecoverMental(reward.Value);
            }
        }
    }
}

platform::Task<> StreamingPanelHandler::ActivatePhaseSkillsAsync(StreamingPhase phase, platform::CancellationToken ct) {
    co_await RunSkillsAsync(GetSkillIndicesForPhase(phase), ct);
}

platform::Task<> StreamingPanelHandler::ActivateEndTimingSkillsAsync(platform::CancellationToken ct) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < _selectedEquipments.size(); ++i) {
        const auto& skill = _selectedEquipments[i].Skill;
        if (skill && skill->Condition.ActivationTiming == SkillActivationTiming::End)
            indices.push_back(static_cast<int>(i));
    }
    co_await RunSkillsAsync(std::move(indices), ct);
}

platform::Task<> StreamingPanelHandler::RunSkillsAsync(std::vector<int> indices, platform::CancellationToken ct) {
    if (indices.empty()) co_return;
    _isProcessingPhaseSkill = true;
    std::exception_ptr error;
    try {
        for (int index : indices) co_await ActivateSingleSkillAsync(index, ct);
    } catch (...) {
        error = std::current_exception();
    }
    _isProcessingPhaseSkill = false;
    if (error) std::rethrow_exception(error);
}

platform::Task<> StreamingPanelHandler::ActivateSingleSkillAsync(int index, platform::CancellationToken ct) {
    if (index < 0 || index >= static_cast<int>(_selectedEquipments.size())) co_return;
    const StreamingEquipmentSlot slot = _selectedEquipments[static_cast<std::size_t>(index)];
    if (!slot.Skill || !CheckSkillCondition(slot.Skill->Condition)) co_return;
    PlaySound(SkillSound);
    if (StreamingPanelView* view = _view.Get()) co_await view->PlaySkillActivationAsync(index, ct);
    co_await platform::Delay(SkillSettleSeconds, ct);
    StreamingPanelView* view = _view.Get();
    ApplySkillEffect(*slot.Skill, view ? view->GetLastSkillItemTransform() : nullptr);
    co_await platform::Delay(SkillShowSeconds, ct);
    // By its own name: the slots skip equipment without data, so positions can differ.
    _model->ActivateEquipmentSkill(slot.Name);
    ConsumeEquipmentSkillUsage(index);
    if (GameStorage* game = CurrentGame(); game && game->GetSystemStorage())
        game->GetSystemStorage()->AddActivatedEquipmentSkill(EnumUtility::ToString(slot.Name));
}

void StreamingPanelHandler::ConsumeEquipmentSkillUsage(int index) {
    StreamingEquipmentSlot& slot = _selectedEquipments[static_cast<std::size_t>(index)];
    if (EquipmentUsageConstants::IsUnlimitedUsage(slot.Name)) return;
    const std::shared_ptr<Building> building = FirstPlaced(slot.Name);
    if (!building) return;
    const std::shared_ptr<Cell> anchor = FirstPlacedCell(slot.Name);
    const bool broken = building->ConsumeSkillUsage();
    slot.SkillUsesLeft = building->SkillUsageRemaining();
    StreamingPanelView* view = _view.Get();
    if (view) view->SetSkillUsesLeft(index, slot.SkillUsesLeft);
    // A broken one stays placed until the stream is over.
    if (broken) {
        _brokenEquipmentsAfterStreaming.emplace_back(slot.Name, anchor->GridPosition());
        if (view) view->AddBrokenEquipment(slot.Equipment.TitleKey);
    }
}

bool StreamingPanelHandler::CheckSkillCondition(const SkillConditionData& condition) const {
    const std::shared_ptr<const StreamingScoreData> score = _model->Score().Value();
    const StreamingScoreData current = score ? *score : StreamingScoreData{};
    switch (condition.ConditionType) {
        case SkillConditionType::StatusOver:
            return ScoreOf(current, condition.ConditionTargetStatus) > condition.ConditionThreshold;
        case SkillConditionType::StatusIsHighest: {
            const int own = ScoreOf(current, condition.ConditionTargetStatus);
            return std::all_of(kStatuses.begin(), kStatuses.end(),
                               [&](StreamStatus s) { return own >= ScoreOf(current, s); });
        }
        case SkillConditionType::IsTrend: return _settings && _settings->IsTrendCategory();
        default: return true;
    }
}

void StreamingPanelHandler::ApplySkillEffect(const EquipmentSkillData& skill, platform::RectTransform* card) {
    for (const SkillEffectData& effect : skill.SkillEffectDataList) {
        if (effect.Category == ItemCategory::StreamingScore && effect.Style != StreamStatus::None) {
            std::vector<StreamStatus> targets;
            if (effect.Style == StreamStatus::Status_All)
                targets.assign(kStatuses.begin(), kStatuses.end());
            else
                targets.push_back(effect.Style);
            for (StreamStatus status : targets) {
                float amount = 0.0f;
                if (effect.ValueType == EffectValueType::RealValue) {
                    amount = effect.Value;
                } else if (effect.ValueType == EffectValueType::Multiplier) {
                    const auto score = _model->Score().Value();
                    amount = effect.Value * static_cast<float>(score ? ScoreOf(*score, status) : 0);
                }
                const int value = static_cast<int>(std::nearbyint(amount));
                if (value <= 0) continue;
                if (card)
                    _model->AddScoreFromSkillCard(status, value, card->Ref<platform::RectTransform>());
                else
                    _model->AddScore(status, value);
            }
        } else if (effect.Category == ItemCategory::Reward && effect.ItemName != ItemName::None) {
            if (effect.ItemName == ItemName::Item_Status)
                _model->AddStatusGainBonus(effect.ValueType, effect.Value);
            else
                _model->AddRewardBonus(effect.ItemName, effect.ValueType, effect.Value);
        }
    }
}

// ---- advice events ----

const AdviceEventData* StreamingPanelHandler::FindAdviceEvent(const std::vector<AdviceEventData>& list,
                                                              AdviceEventTiming timing,
                                                              AdviceEventConditionType condition,
                                                              StreamingStyle style) {
    for (const AdviceEventData& event : list)
        if (event.Timing == timing && event.ConditionType == condition && event.TargetStyle == style) return &event;
    return nullptr;
}

const AdviceEventData* StreamingPanelHandler::FindEarlyToMiddleAdviceEvent(const std::vector<AdviceEventData>& list,
                                                                           StreamingStyle style, bool isScriptPolicy) {
    return isScriptPolicy ? FindAdviceEvent(list, AdviceEventTiming::EarlyToMiddle,
                                            AdviceEventConditionType::ScriptPolicy, StreamingStyle::None)
                          : FindAdviceEvent(list, AdviceEventTiming::EarlyToMiddle, AdviceEventConditionType::Normal,
                                            style);
}

const AdviceEventData* StreamingPanelHandler::FindMiddleToLateAdviceEvent(const std::vector<AdviceEventData>& list,
                                                                          StoryEpisodeKey latestEpisode) {
    const AdviceEventConditionType condition = latestEpisode == StoryEpisodeKey::Ep17   ? AdviceEventConditionType::AfterEp17
                                               : latestEpisode == StoryEpisodeKey::Ep15 ? AdviceEventConditionType::AfterEp15
                                               : latestEpisode == StoryEpisodeKey::Ep13 ? AdviceEventConditionType::AfterEp13
                                                                                        : AdviceEventConditionType::AfterEp01;
    return FindAdviceEvent(list, AdviceEventTiming::MiddleToLate, condition, StreamingStyle::None);
}

StoryEpisodeKey StreamingPanelHandler::GetLatestUnlockedEpisode() {
    GameStorage* game = CurrentGame();
    if (!game || !game->GetSystemStorage()) return StoryEpisodeKey::Ep01;
    for (StoryEpisodeKey key : {StoryEpisodeKey::Ep17, StoryEpisodeKey::Ep15, StoryEpisodeKey::Ep13, StoryEpisodeKey::Ep01})
        if (game->GetSystemStorage()->IsReadStoryName(key)) return key;
    return StoryEpisodeKey::Ep01;
}

std::string StreamingPanelHandler::GetSuccessTextKey(const AdviceEventData& event, StoryEpisodeKey latestEpisode) {
    if (latestEpisode == StoryEpisodeKey::Ep17 && !event.SuccessTextKeyEp17.empty()) return event.SuccessTextKeyEp17;
    if (latestEpisode >= StoryEpisodeKey::Ep13 && !event.SuccessTextKeyEp13.empty()) return event.SuccessTextKeyEp13;
    return event.SuccessTextKeyEp1;
}

namespace {

const MentalConsumptionRangeData* MentalRange(MentalCostKey key) {
    const StaticDataStore* statics = Statics();
    return statics && key != MentalCostKey::None ? statics->MentalConsumptionRangeDataDictionary().Find(key) : nullptr;
}

std::string Advice(const std::string& key) { return LocalizationHelper::GetString("StringAdviceEventTable", key); }

// The shortest text with at most two decimals: 1.5 reads 1.5, 1.25 reads 1.25, 2 reads 2.
std::string TwoDecimals(float value) {
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string Fill(std::string text, std::initializer_list<std::string> values) {
    int index = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(index++) + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

bool RoughlyEqual(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * scale, 8.0f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

bool StreamingPanelHandler::CheckChoiceCost(const AdviceChoiceData& choice, const ItemStorage* storage,
                                            int streamMental) {
    if (!storage) return false;
    if (choice.PowerCost > 0 && storage->GetItemCountRP(ItemName::Item_Power).Value() < choice.PowerCost) return false;
    if (choice.MoneyCost > 0 && storage->GetItemCountRP(ItemName::Item_Money).Value() < choice.MoneyCost) return false;
    if (const MentalConsumptionRangeData* range = MentalRange(choice.MentalCostKey))
        if (streamMental < range->MinConsumption) return false;
    return true;
}

void StreamingPanelHandler::ConsumeAdviceChoiceCost(const AdviceChoiceData& choice, ItemStorage* storage) {
    if (!storage) return;
    if (choice.PowerCost > 0) storage->SubtractItemCount(ItemName::Item_Power, choice.PowerCost);
    if (choice.MoneyCost > 0) storage->SubtractItemCount(ItemName::Item_Money, choice.MoneyCost);
    // Mental is paid from the stream's own mental, which is also what may break the stream.
    if (const MentalConsumptionRangeData* range = MentalRange(choice.MentalCostKey)) {
        const int low = std::min(range->MinConsumption, range->MaxConsumption);
        const int high = std::max(range->MinConsumption, range->MaxConsumption);
        _model->ReduceMental(_random.Range(low, high + 1));
    }
}

std::optional<std::string> StreamingPanelHandler::FormatChoiceCost(const AdviceChoiceData& choice) {
    std::vector<std::string> lines;
    if (choice.PowerCost > 0) lines.push_back(LocalizationHelper::UiText("パワー") + " " + std::to_string(choice.PowerCost));
    if (const MentalConsumptionRangeData* range = MentalRange(choice.MentalCostKey))
        lines.push_back(LocalizationHelper::UiText("メンタル") + " " + std::to_string(range->MinConsumption) + "~" +
                        std::to_string(range->MaxConsumption));
    if (choice.MoneyCost > 0) lines.push_back(LocalizationHelper::UiText("資金") + " " + SaveDataButtonView::GroupDigits(choice.MoneyCost));
    if (lines.empty()) return std::nullopt;
    std::string out = lines[0];
    for (std::size_t i = 1; i < lines.size(); ++i) out += "\n" + lines[i];
    return out;
}

std::string StreamingPanelHandler::GetStyleDisplayName(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Planning: return LocalizationHelper::UiText("企画");
        case StreamingStyle::Game: return LocalizationHelper::UiText("ゲーム");
        case StreamingStyle::Talk: return LocalizationHelper::UiText("トーク");
        case StreamingStyle::Voice: return LocalizationHelper::UiText("ボイス");
        default: return {};
    }
}

std::string StreamingPanelHandler::FormatChoiceDescription(const AdviceChoiceData& choice, const AdviceEventData& event,
                                                           bool isFanEvent, bool canAfford) {
    const std::optional<std::string> cost = FormatChoiceCost(choice);
    std::string text = "<color=#90C8E8>【" + Advice("advice_cost_label") + "】</color>";
    if (cost && !canAfford) text += " <color=#FF4444>" + LocalizationHelper::UiText("資材が不足しています") + "</color>";
    text += "\n";
    text += cost ? "<color=#FFB060>" + *cost + "</color>\n" : "<color=#80E8A0>" + Advice("advice_cost_none") + "</color>\n";
    text += "<color=#90C8E8>【" + Advice("advice_boost_label") + "】</color>\n";
    auto effect = [&](float value) {
        return isFanEvent ? Fill(Advice("advice_fan_multiplier"), {TwoDecimals(value)})
                          : Fill(Advice("advice_status_multiplier"), {GetStyleDisplayName(event.TargetStyle), TwoDecimals(value)});
    };
    const int s = static_cast<int>(std::nearbyint(choice.SuccessRate * 100.0f));
    const int f = static_cast<int>(std::nearbyint(choice.FailureRate * 100.0f));
    text += "<color=#FFE070>(" + std::to_string(s) + "%)</color>  " + effect(choice.SuccessValue);
    if (f > 0 && !RoughlyEqual(choice.FailureValue, choice.SuccessValue))
        text += "\n<color=#A0B8D0>(" + std::to_string(f) + "%)  " + effect(choice.FailureValue) + "</color>";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

StreamStatus StreamingPanelHandler::ConvertStyleToStreamStatus(StreamingStyle style) {
    return StreamStatusOfStyle(style);
}

int StreamingPanelHandler::CalcStyleScoreBonus(float effectValue) const {
    if (!_settings || !_model || effectValue <= 1.0f) return 0;
    const StreamStatus status = ConvertStyleToStreamStatus(_settings->Style);
    if (status == StreamStatus::None) return 0;
    const auto score = _model->Score().Value();
    const float bonus = (effectValue - 1.0f) * static_cast<float>(score ? ScoreOf(*score, status) : 0);
    return static_cast<int>(std::nearbyint(bonus));
}

std::string StreamingPanelHandler::CalcDisplayValue(const AdviceEventData& event, float effectValue) const {
    if (event.Timing == AdviceEventTiming::MiddleToLate) return "x" + TwoDecimals(effectValue);
    return "+" + std::to_string(std::max(CalcStyleScoreBonus(effectValue), 0));
}

platform::Task<> StreamingPanelHandler::ProcessAdviceEventAsync(platform::CancellationToken ct) {
    if (_isProcessingAdviceEvent || !_model) co_return;
    const float t = _model->StreamingTime().Value();
    GameStorage* game = CurrentGame();
    SystemStorage* system = game ? game->GetSystemStorage().get() : nullptr;
    const StaticDataStore* statics = Statics();
    const std::vector<AdviceEventData> empty;
    const std::vector<AdviceEventData>& list = statics ? statics->AdviceEventDataList() : empty;
    if (!_hasTriggeredEarlyAdvice && t >= StreamingModel::EarlyPhaseEndTime) {
        _hasTriggeredEarlyAdvice = true;
        if (system && system->IsAdviceEventEarlyUnlocked().Value() && !list.empty()) {
            const StreamingStyle style = _settings ? _settings->Style : StreamingStyle::None;
            const bool script = _settings && _settings->Policy == StreamingPolicy::Script;
            if (const AdviceEventData* event = FindEarlyToMiddleAdviceEvent(list, style, script))
                co_await ShowAdviceEventAsync(*event, ct);
        }
    }
    if (!_hasTriggeredLateAdvice && t >= StreamingModel::MiddlePhaseEndTime) {
        _hasTriggeredLateAdvice = true;
        if (system && system->IsAdviceEventLateUnlocked().Value() && !list.empty())
            if (const AdviceEventData* event = FindMiddleToLateAdviceEvent(list, GetLatestUnlockedEpisode()))
                co_await ShowAdviceEventAsync(*event, ct);
    }
}

platform::Task<> StreamingPanelHandler::ShowAdviceEventAsync(AdviceEventData event, platform::CancellationToken ct) {
    // An event without choices has nothing to offer: it is passed over.
    if (event.Choices.empty()) co_return;
    _isProcessingAdviceEvent = true;
    std::exception_ptr error;
    try {
        co_await RunAdviceEventAsync(event, ct);
    } catch (...) {
        error = std::current_exception();
    }
    _isProcessingAdviceEvent = false;
    if (PanelManager* panels = PanelManager::Instance(); panels && panels->HasPanel(AdvicePanelName))
        co_await panels->DestroyPanelAsync(AdvicePanelName, platform::CancellationToken::None());
    if (_liveness.IsAlive() && _isRunning) StartFanCommentLoop();
    if (error) std::rethrow_exception(error);
}

platform::Task<> StreamingPanelHandler::RunAdviceEventAsync(const AdviceEventData& event, platform::CancellationToken ct) {
    ItemStorage* storage = Items();
    const bool isFanEvent = event.Timing == AdviceEventTiming::MiddleToLate;
    const std::size_t count = std::min<std::size_t>(event.Choices.size(), AdviceChoicePanelView::MaxChoices);
    std::vector<std::string> texts;
    std::vector<std::string> descriptions;
    for (std::size_t i = 0; i < count; ++i) {
        const AdviceChoiceData& choice = event.Choices[i];
        texts.push_back(Advice(choice.ChoiceTextKey));
        descriptions.push_back(FormatChoiceDescription(choice, event, isFanEvent, CheckChoiceCost(choice, storage, _model->Mental().Value())));
    }
    StopFanCommentLoop();
    PanelManager* panels = PanelManager::Instance();
    if (!panels) co_return;
    AdviceChoicePanelView* view = co_await panels->ShowPanelAsync<AdviceChoicePanelView>(
        AdvicePanelName, PanelCatalog::TemplateAddress(AdvicePanelName), CanvasType::PopUp, ct);
    if (!view) co_return;
    platform::WeakRef<AdviceChoicePanelView> viewRef = view->Ref<AdviceChoicePanelView>();
    view->Setup(Advice(event.ManagerTextKey), texts, descriptions);
    for (std::size_t i = 0; i < count; ++i)
        view->SetChoiceInteractable(static_cast<int>(i), CheckChoiceCost(event.Choices[i], storage, _model->Mental().Value()));
    view->SelectFirstInteractable();
    PlaySound(SkillSound);

    // The first answer wins: a choice's index, or -1 for the skip.
    platform::CompletionSource<int> answer;
    platform::CompositeDisposable listening;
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
    listening.Dispose();
    if (index < 0) co_return;

    const AdviceChoiceData choice = event.Choices[static_cast<std::size_t>(index)];
    if (AdviceChoicePanelView* v = viewRef.Get()) co_await v->ShowLoadingPageAsync();
    PlaySound("Audio/SE/SE_Stream_ChoiceExecute");
    ConsumeAdviceChoiceCost(choice, storage);
    const bool success = _random.Range(0.0f, 1.0f) <= choice.SuccessRate;
    const float value = success ? choice.SuccessValue : choice.FailureValue;
    co_await platform::Delay(AdviceRollSeconds, ct);
    PlayAnimation(success ? AnimTrigger_Jump : AnimTrigger_SittingIdol);
    PlaySound(success ? "Audio/SE/SE_Stream_ChoiceSuccess" : "Audio/SE/SE_Stream_ChoiceFail");
    const std::string message =
        Advice(success ? GetSuccessTextKey(event, GetLatestUnlockedEpisode()) : event.FailureTextKey);
    const StreamingStyle targetStyle = event.TargetStyle != StreamingStyle::None ? event.TargetStyle
                                       : _settings                               ? _settings->Style
                                                                                 : StreamingStyle::None;
    // The bonus is fixed when it is shown, so what the player reads is what is added.
    const int styleBonus = isFanEvent ? 0 : CalcStyleScoreBonus(value);
    const std::string shown = isFanEvent ? CalcDisplayValue(event, value) : "+" + std::to_string(std::max(styleBonus, 0));
    if (AdviceChoicePanelView* v = viewRef.Get())
        co_await v->ShowResultPageAsync(success, shown, isFanEvent, targetStyle, message, ct);
    co_await platform::Delay(AdviceResultSeconds, ct);
    co_await panels->DestroyPanelAsync(AdvicePanelName, ct);
    PlayAnimation(_styleAnimTrigger ? *_styleAnimTrigger : std::string(AnimTrigger_SittingIdol));
    ApplyAdviceEffect(event, success, value, styleBonus);
}

void StreamingPanelHandler::ApplyAdviceEffect(const AdviceEventData& event, bool isSuccess, float effectValue,
                                              int styleBonus) {
    if (event.Timing == AdviceEventTiming::MiddleToLate) {
        if (effectValue > 1.0f) {
            _model->AddRewardBonus(ItemName::Item_Fans, EffectValueType::Multiplier, effectValue - 1.0f);
            _model->SetAdviceFanMultiplier(effectValue);
        } else if (effectValue > 0.0f) {
            _model->SetAdviceFanMultiplier(effectValue);
        }
    } else {
        const int bonus = styleBonus;
        if (bonus > 0) {
            _model->SetAdviceBonusColor(bonus, {1.0f, 0.373f, 0.635f, 1.0f});
            platform::Forget(SpreadBonusPopupsAsync(_model, ConvertStyleToStreamStatus(_settings->Style), bonus, _token));
        }
    }
    _model->StartAdviceBuff(isSuccess, event.Timing == AdviceEventTiming::EarlyToMiddle ? effectValue : 1.0f,
                            std::nullopt, isSuccess ? 2.0f : 1.0f);
    platform::Forget(ClearAdviceBuffAfterDelayAsync(_model, event.EffectDuration > 0.0f ? event.EffectDuration : 5.0f,
                                                    _token));
}

platform::Task<> StreamingPanelHandler::SpreadBonusPopupsAsync(std::shared_ptr<StreamingModel> model,
                                                               StreamStatus status, int totalBonus,
                                                               platform::CancellationToken ct) {
    const int n = std::clamp(totalBonus / 5, 3, 5);
    int remaining = totalBonus;
    for (int i = 0; i < n && remaining > 0; ++i) {
        const int chunk = i == n - 1 ? remaining : std::max(1, remaining / (n - i));
        remaining -= chunk;
        model->AddScore(status, chunk, std::nullopt, true);
        if (i < n - 1 && remaining > 0 && !ct.IsCancellationRequested()) co_await platform::Delay(0.15, ct);
    }
}

platform::Task<> StreamingPanelHandler::ClearAdviceBuffAfterDelayAsync(std::shared_ptr<StreamingModel> model,
                                                                       float duration, platform::CancellationToken ct) {
    co_await platform::Delay(duration, ct);
    model->ClearAdviceBuff();
}

// ---- fan comments and the protagonist's lines ----

void StreamingPanelHandler::StartFanCommentLoop() {
    StopFanCommentLoop();
    _fanCommentCts = std::make_unique<platform::CancellationTokenSource>();
    platform::Forget(FanCommentLoopAsync(_fanCommentCts->Token()));
}

void StreamingPanelHandler::StopFanCommentLoop() {
    if (!_fanCommentCts) return;
    auto cts = std::move(_fanCommentCts);
    cts->Cancel();
}

platform::Task<> StreamingPanelHandler::FanCommentLoopAsync(platform::CancellationToken ct) {
    platform::LivenessToken alive = _liveness.Token();
    co_await platform::Delay(_random.Range(1.0f, 2.0f), ct);
    while (alive.IsAlive() && !ct.IsCancellationRequested() && _model) {
        _model->GenerateFanComment();
        co_await platform::Delay(GetFanCommentInterval(), ct);
    }
}

float StreamingPanelHandler::GetFanCommentInterval() {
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
    float interval = _random.Range(std::min(low, high), std::max(low, high));
    float rate = 1.0f;
    if (const StaticDataStore* statics = Statics(); statics && _settings)
        if (const StreamingPolicyData* policy = statics->StreamingPolicyDataDictionary().Find(_settings->Policy))
            rate = policy->CommentRateMultiplier;
    if (rate > 0.0f) interval /= rate;
    const float advice = _model ? _model->AdviceBuffCommentIntervalMultiplier() : 1.0f;
    if (advice > 0.0f) interval /= advice;
    // Never a comment every frame, whatever the table says.
    return std::max(interval, 0.1f);
}

void StreamingPanelHandler::StartRuviCommentLoop() {
    platform::WeakRef<StreamingPanelView> viewRef = _view;
    StreamingModel* model = _model.get();
    model->OnRuviComment()
        .Subscribe([viewRef](const std::string& key) {
            const std::string text = LocalizationHelper::GetString("StringStreamingRuvCommentTable", key);
            if (StreamingPanelView* view = viewRef.Get(); view && !text.empty()) view->ShowRuviComment(text);
        })
        .AddTo(*_disposables);
    model->OnPhaseChanged().Subscribe([model](StreamingPhase) { model->GenerateRuviComment(); }).AddTo(*_disposables);
}

void StreamingPanelHandler::Dispose() {
    StopFanCommentLoop();
    if (_scoreRelease) {
        _scoreRelease->StopContinuousScorePopups();
        _scoreRelease.reset();
    }
    _floatingScoreManager.reset();
    if (_stageTouched && Hooks().RestoreStage) Hooks().RestoreStage();
    _stageTouched = false;
    if (_worldExtrasHidden && Hooks().SetWorldExtrasVisible) Hooks().SetWorldExtrasVisible(true);
    _worldExtrasHidden = false;
    _audience.reset();
    _fanCommentIntervalDataList.reset();
    if (_disposables) {
        _disposables->Dispose();
        _disposables.reset();
    }
    if (_model) {
        _model->Dispose();
        _model.reset();
    }
}

}  // namespace game
