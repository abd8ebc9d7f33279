/*
 * Drives a story episode through reactive signals and detached coroutines. Entering fills the
 * model, prepares the panel and binds both; from then on each published line with text starts a
 * routine that stages it, and a tap or the auto wait asks the model for the next one. The end
 * signal starts a closing routine that leads back to the main screen. Starting a line cancels the
 * waits of the one before it, while a generation number decides which routine may clear the
 * executing flag. Release cancels the token sources before it drops the subscriptions and the
 * model, so detached routines check liveness, the model and the view after their waits.
 */
#include "GameFlow/StateHandlers/StoryStageStateHandler.h"

#include <algorithm>
#include <exception>

#include "GameFlow/GameBGMManager.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/StateHandlers/StoryStageHandOffs.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/StoryStagePanel/StoryStageModel.h"
#include "UIParts/StoryStagePanel/StoryStagePanelView.h"

namespace game {

using platform::CancellationToken;
using platform::CancellationTokenSource;
using platform::Task;

namespace {

// Starts a task at once and gives a task that ends with it, for work that runs side by side
// with what follows and is waited for later.
Task<> StartNow(Task<> task) {
    // Shared by the two coroutines below, so it stays valid whichever of them ends first.
    auto done = std::make_shared<platform::CompletionSource<>>();
    // The task and the source are passed as parameters, not captured: parameters live in the
    // coroutine frame, while captures would vanish with this temporary lambda at its first
    // suspension.
    platform::Forget([](Task<> t, std::shared_ptr<platform::CompletionSource<>> d) -> Task<> {
        try {
            co_await std::move(t);
            d->TrySetResult();
        } catch (...) {
            // A failure or cancellation is stored here and surfaces where the returned task is
            // awaited, instead of being lost in the detached routine.
            d->TrySetException(std::current_exception());
        }
    }(std::move(task), done));
    return [](std::shared_ptr<platform::CompletionSource<>> d) -> Task<> { co_await d->Task(); }(done);
}

bool Pans(const StageScriptData& data) {
    return data.BackgroundMotion == BackgroundMotion::SlowPanLeft || data.BackgroundMotion == BackgroundMotion::SlowPanRight;
}
// Takes a plain function pointer, so the tests handed in must be lambdas without captures.
bool AnySlot(const StageScriptData& data, bool (*test)(const StageCharaData&)) {
    return test(data.LeftChara) || test(data.CenterChara) || test(data.RightChara);
}

std::string StagePanelName() { return std::string(PanelNames::StoryStage); }

}  // namespace

StoryStageStateHandler::~StoryStageStateHandler() {
    // Liveness goes first, so a routine that resumes because of the cancelling in ReleaseEntry
    // already finds the handler gone and leaves its members alone.
    _liveness.Invalidate();
    ReleaseEntry();
}

// Gives the entry's token until the first line runs, then that of the newest line. After a release
// it gives a token that never cancels, so code resuming late must also check the model or
// liveness.
CancellationToken StoryStageStateHandler::LineToken() const {
    return _cancellationTokenSource ? _cancellationTokenSource->Token() : CancellationToken::None();
}

// ---------------------------------------------------------------- lines

std::pair<std::string, int> StoryStageStateHandler::NaturalSortKey(const std::string& scriptKey) {
    // Splits at the last underscore so that numbers compare as numbers: "Ep18_123" gives {"Ep18",
    // 123}, and "Ep18_9" sorts before "Ep18_10", which plain text order would reverse.
    const std::size_t underscore = scriptKey.rfind('_');
    // With no underscore, or nothing after it, the whole key is the text part and the number is 0;
    // a tail that does not parse as a number ends the same way below.
    if (underscore == std::string::npos || underscore + 1 == scriptKey.size()) return {scriptKey, 0};
    if (auto number = TextRules::TryParseInt32(std::string_view(scriptKey).substr(underscore + 1)))
        return {scriptKey.substr(0, underscore), *number};
    return {scriptKey, 0};
}

std::optional<std::vector<StageScriptData>> StoryStageStateHandler::LoadStoryData(StoryEpisodeKey storyEpisodeKey) {
    const StaticDataStore* data = StoreAccess::Static();
    // Missing tables give nullopt, while an episode without lines gives an empty list. EnterAsync
    // treats both as nothing to play.
    if (!data) return std::nullopt;
    std::vector<StageScriptData> lines;
    for (const auto& [key, line] : data->StoryScriptDataDictionary())
        if (line.StoryEpisodeKey == storyEpisodeKey) lines.push_back(line);
    // The dictionary's own order is not relied on for playing order; the stable sort keeps it just
    // for lines whose keys compare equal.
    std::stable_sort(lines.begin(), lines.end(), [](const StageScriptData& a, const StageScriptData& b) {
        return NaturalSortKey(a.ScriptKey) < NaturalSortKey(b.ScriptKey);
    });
    return lines;
}

std::optional<std::string> StoryStageStateHandler::GetVideoAddressForEpisode(StoryEpisodeKey episodeKey) {
    if (episodeKey == StoryEpisodeKey::Ep01) return std::string(OpeningMovie);
    return std::nullopt;
}

std::optional<std::string> StoryStageStateHandler::GetMidEpisodeVideoAddress(const std::string& scriptKey) {
    if (scriptKey == MidEpisodeMovieLine) return std::string(MidEpisodeMovie);
    return std::nullopt;
}

std::string StoryStageStateHandler::SpeakerName(StoryCharaKey speaker) {
    if (speaker == StoryCharaKey::Chara_None) return {};
    const std::string key = EnumUtility::ToString(speaker);
    const std::string nameKey = key + "_name";
    std::string name = LocalizationHelper::GetString(CharaNameTable, nameKey);
    // The shipped name table is keyed by the character key alone.
    if (name == nameKey) name = LocalizationHelper::GetString(CharaNameTable, key);
    return name;
}

// ---------------------------------------------------------------- entry and exit

Task<> StoryStageStateHandler::EnterAsync(GameStateContextPtr context, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Clears whatever an earlier entry left, so entering twice without an exit does not leave two
    // sets of subscriptions.
    ReleaseEntry();
    _context = context ? context : std::make_shared<GameStateContext>();
    // ReleaseEntry has just disposed this container, and subscriptions added to a closed one are
    // released at once, so it must be reopened before binding.
    _disposables.Reopen();
    // Two sources with different lifetimes: this one lasts for the whole entry, while the next is
    // replaced whenever a line starts. Both follow the caller's token at first.
    _lifecycleCts = std::make_unique<CancellationTokenSource>(CancellationTokenSource::CreateLinked(ct));
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>(CancellationTokenSource::CreateLinked(ct));
    _model = std::make_unique<StoryStageModel>();
    const StoryEpisodeKey episode = _context->StoryEpisodeKey;

    if (StateStore* state = StoreAccess::State()) {
        // Remembered before the clock is stopped, so that ExitAsync does not start a clock that
        // was already standing still when the story began.
        _wasTimeRunning = state->IsWorldTimeRunning().Value();
        state->SetIsWorldTimeRunning(false);
    } else {
        _wasTimeRunning = true;
    }

    std::optional<std::vector<StageScriptData>> lines = LoadStoryData(episode);
    if (!lines || lines->empty()) {
        platform::Log::Warning("Story stage: episode {} has no lines; back to the main screen.", EnumUtility::ToString(episode));
        // The main screen hears of the episode that was asked for, and nothing stays covered.
        _model->SetStageScriptDataList(episode, {});
        co_await CloseLoadingPanelAsync(ct);
        co_await ReturnToPreviousStateAsync(ct, false);
        co_return;
    }
    _model->SetStageScriptDataList(episode, std::move(*lines));

    PanelManager* panels = PanelManager::Instance();
    StoryStagePanelView* view = nullptr;
    if (panels) {
        const std::string name = StagePanelName();
        // The panel is prepared hidden under the entry's token, so either the caller's
        // cancellation or a release stops the loading.
        view = co_await panels->PreparePanelAsync<StoryStagePanelView>(name, PanelCatalog::TemplateAddress(name),
                                                                      CanvasType::Main, LineToken());
    }
    if (!view) {
        platform::Log::Warning("Story stage: the stage panel could not be prepared; back to the main screen.");
        co_await CloseLoadingPanelAsync(ct);
        co_await ReturnToPreviousStateAsync(ct, false);
        co_return;
    }
    _view = view->Ref<StoryStagePanelView>();
    view->Initialize(episode);
    _model->ResetDisplayCharacterData();
    // Bound while _isPlaying is still false, so a line or auto mode value delivered during
    // subscribing starts no routine.
    BindViewAndModel();
    _isPlaying = true;
    // Sets the first line's pictures before the panel is shown, so that the loading panel opens
    // onto a dressed stage, not an empty one.
    if (std::optional<StageScriptData> first = _model->GetFirstStageScriptData())
        co_await PrepareFirstScriptDataAsync(*first);
    co_await panels->ShowPreparedPanelAsync(StagePanelName(), LineToken());
    co_await CloseLoadingPanelAsync(LineToken());
    // A release during the waits above drops the model, and there is then nothing left to start.
    if (!_model) co_return;
    // Publishing the first line is what sets playback going: the subscriber made in
    // BindViewAndModel runs ExecuteStageScriptAsync for it. Input is opened after that, so taps
    // made during loading are ignored.
    _model->SetFirstStageScriptData();
    _isInputReady = true;
}

Task<> StoryStageStateHandler::CloseLoadingPanelAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    PanelManager* panels = PanelManager::Instance();
    const std::string loading(PanelNames::Loading);
    if (panels && panels->HasPanel(loading)) co_await panels->DestroyPanelAsync(loading, ct);
}

Task<> StoryStageStateHandler::ExitAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // Line routines are cancelled and subscriptions dropped before the view is taken apart.
    // ReleaseEntry leaves _view and _wasTimeRunning alone because both are needed below.
    ReleaseEntry();
    // The view can already be gone here, since the closing movie and the staff roll destroy the
    // panel once the screen is dark.
    if (StoryStagePanelView* view = _view.Get()) {
        view->DespawnAllCharacters();
        view->StopBackgroundMotion();
        view->ReleaseAllAssets();
    }
    if (PanelManager* panels = PanelManager::Instance()) co_await panels->DestroyPanelAsync(StagePanelName(), ct);
    _view.Reset();
    // What the stage loaded is unloaded with its handles; one frame lets the destroyed panel go.
    co_await platform::Yield();
    GameBGMManager::Instance().ResetCurrentBGMPath();
    if (StateStore* state = StoreAccess::State(); state && _wasTimeRunning) state->SetIsWorldTimeRunning(true);
}

void StoryStageStateHandler::Dispose() { ReleaseEntry(); }

// Shared by entering, leaving, Dispose and the destructor, so it may run several times in a row;
// each step does nothing when its part is already released. The flags fall first, so that anything
// woken by the cancelling sees playback as stopped.
void StoryStageStateHandler::ReleaseEntry() {
    _isPlayingMidEpisodeVideo = false;
    _isPlaying = false;
    _isInputReady = false;
    _isExecuting = false;
    _isSettingPanelOpen = false;
    if (_cancellationTokenSource) {
        // Moved out before cancelling: code that resumes inside Cancel() finds the member empty,
        // and the source stays alive until the call returns.
        auto source = std::move(_cancellationTokenSource);
        source->Cancel();
    }
    if (_lifecycleCts) {
        auto source = std::move(_lifecycleCts);
        source->Cancel();
    }
    _disposables.Dispose();
    if (_model) {
        _model->Dispose();
        _model.reset();
    }
    _context.reset();
}

// ---------------------------------------------------------------- binding and input

void StoryStageStateHandler::BindViewAndModel() {
    StoryStagePanelView* view = _view.Get();
    if (!view || !_model) return;
    if (SaveDataStore* save = StoreAccess::Save(); save && save->Setting()) {
        save->Setting()->CurrentAutoSpeed()
            .Subscribe([this](AutoSpeed speed) {
                if (_model) _model->SetAutoSpeed(speed);
            })
            .AddTo(_disposables);
    }
    _model->CurrentStageScriptData()
        .Subscribe([this](const std::optional<StageScriptData>& line) {
            // A line without a content key is not staged, and lines published while playback is
            // stopped are ignored.
            if (line && !line->ContentKey.empty() && _isPlaying) platform::Forget(ExecuteStageScriptAsync(*line));
        })
        .AddTo(_disposables);
    // One flag per binding, shared through a pointer so that copies of the callback see the same
    // value; a second end signal then cannot start the closing routine again.
    auto endStarted = std::make_shared<bool>(false);
    _model->OnStoryEnd()
        .Subscribe([this, endStarted] {
            if (*endStarted || !_isPlaying) return;
            *endStarted = true;
            platform::Forget(OnStoryEndedAsync());
        })
        .AddTo(_disposables);
    _model->IsAutoMode()
        .Subscribe([this](bool isAuto) {
            if (StoryStagePanelView* v = _view.Get()) v->UpdateAutoModeDisplay(isAuto);
            // Covers auto mode being switched on while a finished line is waiting for a tap.
            // During a running line nothing starts here, because that line begins its own auto
            // wait when it ends.
            if (isAuto && _isPlaying && !_isExecuting) platform::Forget(AutoAdvanceAsync(0.0f));
        })
        .AddTo(_disposables);
    view->OnNextPageRequested()
        .Subscribe([this] {
            // An open settings screen blocks page taps, so a tap meant for it does not also turn
            // the page.
            if (!_isInputReady || _isSettingPanelOpen || !_model) return;
            if (_model->IsAutoMode().Value()) {
                // A tap in auto mode only hands the pace back to the player.
                _model->SetAutoMode(false);
                return;
            }
            StoryStagePanelView* v = _view.Get();
            // While text is still appearing, a tap completes it and goes no further; the next tap
            // turns the page.
            if (v && v->IsTextDisplaying()) {
                v->CompleteTextDisplay();
                return;
            }
            // The sound follows the result, so a tap refused because a line is still running stays
            // silent.
            if (AdvanceToNext()) platform::AudioManager::Instance().PlaySe(TextNextSound);
        })
        .AddTo(_disposables);
    view->OnAutoButtonClicked()
        .Subscribe([this] {
            if (_isInputReady && _model) _model->ToggleAutoMode();
        })
        .AddTo(_disposables);
    view->OnSettingButtonClicked()
        .Subscribe([this] {
            if (_isInputReady) platform::Forget(OpenSettingPanelAsync());
        })
        .AddTo(_disposables);
    view->OnSkipButtonClicked()
        .Subscribe([this] {
            if (_isInputReady) OnSkipRequested();
        })
        .AddTo(_disposables);
}

bool StoryStageStateHandler::AdvanceToNext() {
    // Refusing while a line or movie is executing keeps taps and auto waits from skipping past a
    // line that is still being staged.
    if (!_isPlaying || _isExecuting || !_model) return false;
    if (StoryStagePanelView* view = _view.Get()) view->StopSE();
    const std::optional<StageScriptData>& current = _model->CurrentStageScriptData().Value();
    // The movie belongs to the line being left, not the one coming up: on leaving "Ep18_123" the
    // movie plays first, and its routine moves the model on afterwards.
    if (current)
        if (std::optional<std::string> movie = GetMidEpisodeVideoAddress(current->ScriptKey)) {
            platform::Forget(PlayMidEpisodeVideoAndAdvanceAsync(*movie));
            return true;
        }
    _model->NextStageScriptData();
    return true;
}

Task<> StoryStageStateHandler::AutoAdvanceAsync(float additionalDelay) {
    // The token is taken once, at the start, so this wait belongs to the current line and ends as
    // soon as a newer line replaces the source.
    const CancellationToken token = LineToken();
    const platform::LivenessToken alive = _liveness.Token();
    if (!_model) co_return;
    // For example, an auto delay of 2 seconds and an additional 1.5 give a wait of 3.5 seconds.
    const double wait = static_cast<double>(_model->AutoDelaySeconds()) + static_cast<double>(additionalDelay);
    try {
        co_await platform::Delay(wait, token);
    } catch (const platform::OperationCanceledException&) {
        co_return;
    }
    if (!alive || !_model) co_return;
    // Auto mode is read again because a tap during the wait may have turned it off.
    if (_model->IsAutoMode().Value()) AdvanceToNext();
}

void StoryStageStateHandler::OnSkipRequested() {
    // During a mid-episode movie the skip goes to the movie alone, and the story then continues
    // with the next line; otherwise the model handles it as a skip of the story.
    if (_isPlayingMidEpisodeVideo) {
        if (IStoryMoviePlayer* movie = StoryStageHandOffs::MoviePlayer()) movie->Skip();
        return;
    }
    if (_model) _model->OnSkipRequested();
}

Task<> StoryStageStateHandler::OpenSettingPanelAsync() {
    if (_isSettingPanelOpen) co_return;
    _isSettingPanelOpen = true;
    const platform::LivenessToken alive = _liveness.Token();
    // Uses the entry's token, not the line's: an auto wait already running can start a new line
    // while the screen is open, and that must not cancel the screen.
    const CancellationToken token = _lifecycleCts ? _lifecycleCts->Token() : CancellationToken::None();
    try {
        co_await StoryStageHandOffs::SettingsScreen().ShowAsync(token);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        platform::Log::Error("Story stage: the settings screen failed: {}", platform::DescribeError(std::current_exception()));
    }
    if (!alive) co_return;
    // Reached after a cancel or failure too, since both are caught above; otherwise page taps
    // would stay blocked.
    _isSettingPanelOpen = false;
    // Starts a fresh auto wait if the stage is idle, as the one begun by the line may have run out
    // or been cancelled meanwhile.
    if (_model && _model->IsAutoMode().Value() && _isPlaying && !_isExecuting) platform::Forget(AutoAdvanceAsync(0.0f));
}

Task<> StoryStageStateHandler::ReturnToPreviousStateAsync(CancellationToken ct, bool skipFadeOut) {
    ct.ThrowIfCancellationRequested();
    auto context = std::make_shared<GameStateContext>();
    // Read before the transition, which can release this handler's entry and with it the model.
    if (_model) context->CompletedStoryEpisodeKey = _model->ReadEpisodeKey();
    StateTransitionConfigPtr config = skipFadeOut ? StateTransitionConfig::GlobalFadeIn() : nullptr;
    co_await GameFlowManager::Instance().GoToMainAsync(context, config, ct);
}

// ---------------------------------------------------------------- one line

Task<> StoryStageStateHandler::ExecuteStageScriptAsync(StageScriptData data) {
    _isExecuting = true;
    const int generation = ++_lineGeneration;
    // Ends the waits of the previous line or of the entry. The new source is not linked to the
    // caller's token, so a later line or ReleaseEntry is what cancels it.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_unique<CancellationTokenSource>();
    const CancellationToken token = _cancellationTokenSource->Token();
    const platform::LivenessToken alive = _liveness.Token();
    // Only this line's routine may touch the flag: a newer line owns it once it has started.
    auto stillCurrent = [this, alive, generation] { return alive.IsAlive() && _lineGeneration == generation; };
    try {
        StoryStagePanelView* view = _view.Get();
        // Thrown to reach the shared ending below, where cancellation is swallowed without a log
        // entry.
        if (!view || !_model) throw platform::OperationCanceledException();
        const platform::WeakRef<StoryStagePanelView> viewRef = _view;
        view->PlayBGM(data.BGMPlay, data.BGMName, data.BGMFadeTime);
        view->HighlightSpeaker(data.Speaker, data.LeftChara, data.CenterChara, data.RightChara);
        const bool pans = Pans(data);
        const bool zooms = AnySlot(data, [](const StageCharaData& c) { return c.Zoom != CharacterZoom::None; });
        const bool moves = AnySlot(data, [](const StageCharaData& c) { return c.Animation != CharacterAnimation::None; });
        const bool emotes = AnySlot(data, [](const StageCharaData& c) { return c.EmoteIcon != EmoteIcon::None; });
        // With both a pan and a zoom, the background motion is held back until the zoom has been
        // applied; in other cases it starts right away.
        if (!pans || !zooms) view->ApplyBackgroundMotion(data.BackgroundMotion);
        auto changes = _model->GetDisplayCharacterData(data.LeftChara, data.CenterChara, data.RightChara);

        std::vector<Task<>> scenery;
        scenery.push_back(StartNow(view->DisplayCharacterAsync(std::move(changes), _model->Duration(), token)));
        scenery.push_back(StartNow(
            view->DisplayBackgroundImageAsync(data.BackgroundDisplay, data.BackgroundKey, _model->BackgroundDuration(), token)));
        scenery.push_back(
            StartNow(view->DisplayStillImageAsync(data.StillDisplay, data.StillKey, _model->StillDuration(), token)));
        const std::string speaker = SpeakerName(data.Speaker);
        const std::string text = LocalizationHelper::GetString(_model->ContentLocalizationTableName(), data.ContentKey);
        // Kept out of the scenery list so that long text does not hold up the zoom and animations;
        // it is awaited with the ending tasks.
        Task<> textTask = StartNow(view->DisplayContentTextAsync(data.TextDisplay, speaker, text, token));
        view->PlaySE(data.SeKey, data.SeWaitTime);
        if (data.ScreenEffect != ScreenEffect::None) scenery.push_back(StartNow(view->ApplyScreenEffectAsync(data.ScreenEffect, token)));
        // Characters and pictures must have settled before zooms and animations act on them.
        co_await platform::WhenAll(std::move(scenery));

        view = viewRef.Get();
        // Checked again after the wait, since the panel may have been destroyed or a newer line
        // started without this routine being cancelled by an exception.
        if (!view || !stillCurrent()) throw platform::OperationCanceledException();
        if (zooms) {
            if (pans) {
                // On a panning line the zoom is set at once instead of animated, and the pan then
                // starts. A line with SlowPanLeft and a zoomed left character therefore takes this
                // branch, while the same zoom without a pan is animated below.
                view->ApplyCharacterZoomImmediate(data.LeftChara, data.CenterChara, data.RightChara);
                view->ApplyBackgroundMotion(data.BackgroundMotion);
            } else {
                co_await view->ApplyCharacterZoomAsync(data.LeftChara, data.CenterChara, data.RightChara,
                                                       _model ? _model->Duration() : 0.2f, token);
            }
        }
        view = viewRef.Get();
        if (!view || !stillCurrent()) throw platform::OperationCanceledException();
        std::vector<Task<>> ending;
        ending.push_back(std::move(textTask));
        // Character animations are left out on panning lines.
        if (moves && !pans)
            ending.push_back(StartNow(view->PlayCharacterAnimationsAsync(data.LeftChara, data.CenterChara, data.RightChara, token)));
        if (emotes)
            ending.push_back(StartNow(view->PlayEmoteIconsAsync(data.LeftChara, data.CenterChara, data.RightChara, token)));
        else
            view->StopAllEmoteIcons();
        co_await platform::WhenAll(std::move(ending));

        if (!stillCurrent()) co_return;
        // Cleared before the auto wait, because AdvanceToNext refuses while it is set. The line's
        // music fade time is added to that wait.
        _isExecuting = false;
        if (_model && _model->IsAutoMode().Value() && _isPlaying) co_await AutoAdvanceAsync(data.BGMFadeTime);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        platform::Log::Warning("Story stage: line {} stopped: {}", data.ScriptKey, platform::DescribeError(std::current_exception()));
    }
    // Covers the cancelled and failed paths, so a line that broke off still lets the player go on.
    // If the auto wait has already started a newer line, the generation differs and the flag is
    // left to it.
    if (stillCurrent()) _isExecuting = false;
}

Task<> StoryStageStateHandler::PrepareFirstScriptDataAsync(StageScriptData data) {
    const CancellationToken token = LineToken();
    StoryStagePanelView* view = _view.Get();
    if (!view || !_model) co_return;
    // Prepares the same background, still and characters as the line's routine, but with zero
    // durations and without text or sound; those come when the line is published.
    auto changes = _model->GetDisplayCharacterData(data.LeftChara, data.CenterChara, data.RightChara);
    std::vector<Task<>> steps;
    steps.push_back(StartNow(view->DisplayBackgroundImageAsync(data.BackgroundDisplay, data.BackgroundKey, 0.0f, token)));
    steps.push_back(StartNow(view->DisplayStillImageAsync(data.StillDisplay, data.StillKey, 0.0f, token)));
    steps.push_back(StartNow(view->DisplayCharacterAsync(std::move(changes), 0.0f, token)));
    co_await platform::WhenAll(std::move(steps));
}

// ---------------------------------------------------------------- the end

Task<> StoryStageStateHandler::OnStoryEndedAsync() {
    if (!_isPlaying) co_return;
    // The application's token is used because going to the main screen leaves this state, and
    // ReleaseEntry then cancels the line and entry tokens; a transition waiting on those would
    // cancel itself.
    const CancellationToken ct = GameFlowManager::Instance().ApplicationCancellationToken();
    const platform::LivenessToken alive = _liveness.Token();
    // Stops taps, auto waits and further lines before the first wait.
    _isPlaying = false;
    _isInputReady = false;
    co_await platform::Yield(ct);
    if (!alive || !_model) co_return;
    _model->EndStoryStage();
    // Copied now, since the model may be released before the steps below use the key.
    const StoryEpisodeKey episode = _model->ReadEpisodeKey();
    if (StoryStagePanelView* view = _view.Get()) view->DespawnAllCharacters();

    IStoryMoviePlayer* movie = StoryStageHandOffs::MoviePlayer();
    // Without a movie for the episode, or without a player, the ordinary ending further down is
    // used.
    if (std::optional<std::string> address = GetVideoAddressForEpisode(episode); address && movie) {
        auto onFadedOut = [this, alive, ct]() -> Task<> {
            // Liveness is checked before and after destroying the panel, because the handler
            // itself may go during that wait; its members are touched just while it lives.
            if (!alive) co_return;
            if (PanelManager* panels = PanelManager::Instance()) co_await panels->DestroyPanelAsync(StagePanelName(), ct);
            if (alive.IsAlive()) _view.Reset();
            co_await GameBGMManager::Instance().StopBGMAsync(ct);
        };
        // Captures no handler state: by this time the stage may already have been left. The main
        // screen is entered behind the dark picture, without a fade of its own, as the movie does
        // the fading in.
        auto onBeforeFadeIn = [episode, ct]() -> Task<> {
            auto context = std::make_shared<GameStateContext>();
            context->CompletedStoryEpisodeKey = episode;
            StateTransitionConfigPtr config = StateTransitionConfig::NoFade(false);
            co_await GameFlowManager::Instance().GoToMainAsync(context, config, ct);
        };
        co_await movie->PlayAsync(*address, onFadedOut, onBeforeFadeIn, ct);
        // The step above has already gone to the main screen, so the ordinary ending must not do
        // it a second time.
        co_return;
    }

    bool staffRollShown = false;
    if (episode == StoryEpisodeKey::Ep19) {
        auto onFadedOut = [this, alive, ct]() -> Task<> {
            if (!alive) co_return;
            if (PanelManager* panels = PanelManager::Instance()) co_await panels->DestroyPanelAsync(StagePanelName(), ct);
            if (alive.IsAlive()) _view.Reset();
        };
        co_await StoryStageHandOffs::StaffRoll().ShowAsync(true, onFadedOut, ct);
        staffRollShown = true;
    }
    // The music gets 3 seconds to fade after the staff roll and 1 second after an ordinary
    // episode.
    co_await FadeOutStageMusicAsync(staffRollShown ? 3.0f : 1.0f, ct);
    if (!alive) co_return;
    auto context = std::make_shared<GameStateContext>();
    context->CompletedStoryEpisodeKey = episode;
    // Named first: a temporary made by ?: inside an awaited call is destroyed twice by one of our compilers.
    StateTransitionConfigPtr config = staffRollShown ? StateTransitionConfig::GlobalFadeIn() : nullptr;
    co_await GameFlowManager::Instance().GoToMainAsync(context, config, ct);
}

Task<> StoryStageStateHandler::FadeOutStageMusicAsync(float seconds, CancellationToken ct) {
    auto& audio = platform::AudioManager::Instance();
    if (!audio.HasMusicPlayer() || !audio.IsBgmPlaying()) co_return;
    // Held by the callback as well, which may be called after this routine has stopped waiting.
    auto faded = std::make_shared<bool>(false);
    audio.FadeOutBgm(seconds, [faded] { *faded = true; });
    // The end of a fade may never be reported (a player gone meanwhile): it is not waited for past its length.
    const double limit = platform::FrameLoop::Instance().Time() + seconds + 1.0;
    co_await platform::WaitUntil([faded, limit] { return *faded || platform::FrameLoop::Instance().Time() >= limit; }, ct);
    // The player is checked again because it may have gone during the wait; stopping here also
    // ends a fade that was never reported.
    if (audio.HasMusicPlayer()) audio.StopBgm();
}

Task<> StoryStageStateHandler::PlayMidEpisodeVideoAndAdvanceAsync(std::string videoAddress) {
    IStoryMoviePlayer* movie = StoryStageHandOffs::MoviePlayer();
    if (!movie) co_return;
    // Blocks AdvanceToNext for as long as the movie runs, while the next flag sends skip requests
    // to the movie.
    _isExecuting = true;
    _isPlayingMidEpisodeVideo = true;
    // The movie owns the executing phase from here: the line that asked for it (its auto wait ends
    // inside that line's routine) must not clear the flag and let a page press ask again.
    ++_lineGeneration;
    const platform::LivenessToken alive = _liveness.Token();
    // No new line can start through a tap or auto wait during the movie, so this token lasts until
    // the entry is released.
    const CancellationToken token = LineToken();
    bool finished = false;
    try {
        auto onFadedOut = []() -> Task<> {
            auto& audio = platform::AudioManager::Instance();
            if (audio.HasMusicPlayer()) audio.StopBgm();
            co_return;
        };
        // No step is needed before fading in, because the stage panel stays in place behind the
        // movie.
        co_await movie->PlayAsync(videoAddress, onFadedOut, nullptr, token);
        finished = true;
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        platform::Log::Error("Story stage: the movie failed: {}", platform::DescribeError(std::current_exception()));
        // A movie that failed counts as finished, so the story goes on; a cancelled one does not,
        // and the model is not advanced.
        finished = true;
    }
    if (!alive) co_return;
    if (auto& audio = platform::AudioManager::Instance(); audio.HasMusicPlayer()) audio.StopBgm();
    // Cleared before the model moves on: the next line sets the flag for itself, and clearing it
    // afterwards would open that line to taps too early.
    _isExecuting = false;
    _isPlayingMidEpisodeVideo = false;
    if (finished && _model && _isPlaying) _model->NextStageScriptData();
}

}  // namespace game
