/*
 * Carries the result of a finished stream from building it to the return of the main music.
 * ShowAsync is the one path: it fills a model, prepares and reveals the panel, waits for the
 * close, pays the rewards and tears the panel down. The wait rests on a completion source that the
 * close button or a cancellation resolves. The same button skips the reveal or closes the screen,
 * depending on _isAnimating and _isActive. Rewards can be reached from the normal close, from a
 * panel that could not be prepared and from the failure path, so one flag keeps them to a single
 * payment.
 */
#include "GameFlow/SubPanelHandlers/StreamingCompletePanelHandler.h"

#include <exception>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/SubPanelHandlers/StreamPanelClosing.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/StreamingCompletePanel/StreamingCompleteModel.h"
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelView.h"
#include "UIParts/StreamingPanel/StreamingFinalResult.h"
#include "Constants/CommonSounds.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

constexpr const char* DecideSound = CommonSounds::Decide;
constexpr const char* RewardSound = "Audio/SE/SE_Common_RewardGet";

// One set of hooks is shared by all handlers. It is built on the first call, so it exists however
// early the world sets it.
StreamingCompletePanelHandler::WorldHooks& Hooks() {
    static StreamingCompletePanelHandler::WorldHooks hooks;
    return hooks;
}


// A name the address table does not know is passed through unchanged, so the view still receives
// something to look up.
std::string SpriteAddress(const std::string& sprite) {
    const std::string_view address = AddressableAssetAddressUtility::FindValueByName(sprite);
    return address.empty() ? sprite : std::string(address);
}

}  // namespace

void StreamingCompletePanelHandler::SetWorldHooks(WorldHooks hooks) { Hooks() = std::move(hooks); }

StreamingCompletePanelHandler::StreamingCompletePanelHandler(platform::Random* random) : _random(random) {}

StreamingCompletePanelHandler::~StreamingCompletePanelHandler() {
    // Invalidated before the teardown, so a ShowAsync still suspended finds its token dead and
    // returns without touching the members.
    _liveness.Invalidate();
    Dispose();
}

StreamingCompletePanelView* StreamingCompletePanelHandler::View() const { return _view.Get(); }

// Can run more than once: ShowAsync ends with it and the destructor calls it again, when there is
// no model left to dispose.
void StreamingCompletePanelHandler::Dispose() {
    if (_model) {
        _model->Dispose();
        _model.reset();
    }
    _disposables.Dispose();
}

Task<> StreamingCompletePanelHandler::ShowAsync(StreamingFinalResult result, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const platform::LivenessToken alive = _liveness.Token();
    _token = ct;
    _disposables.Reopen();
    _isActive = false;
    // A new source for this showing. The one from an earlier showing is already resolved and would
    // end the close wait at once.
    _closeTcs = platform::CompletionSource<void>();
    platform::CompletionSource<void> closeTcs = _closeTcs;
    // The close wait takes no token of its own, so a cancellation has to resolve it or it would
    // hang. The callback holds a copy of the source rather than the handler.
    platform::CancellationRegistration registration = ct.Register([closeTcs]() mutable { closeTcs.TrySetResult(); });

    std::exception_ptr error;
    try {
        _model = std::make_unique<StreamingCompleteModel>(_random);
        const StaticDataStore* statics = StoreAccess::Static();
        if (statics) {
            _model->SetCommentConfig(statics->StreamingResultCommentConfigDataList());
            // A rank without its row leaves the result unattached, so the gains fail clearly.
            for (const StreamingRankRewardConfigData& row : statics->StreamingRankRewardConfigDataList())
                if (row.Rank == result.FinalRank) {
                    result.RankRewardConfig = row;
                    break;
                }
        }
        // The rank's reward row has to be attached before this call, because the model takes the
        // result over here.
        _model->SetResultFromStreaming(&result);

        PanelManager* panels = PanelManager::Instance();
        StreamingCompletePanelView* view =
            panels ? co_await panels->PreparePanelAsync<StreamingCompletePanelView>(
                         PanelName, PanelCatalog::TemplateAddress(PanelName), CanvasType::Main, ct)
                   : nullptr;
        if (!alive) co_return;
        // Held as a shared pointer, so the reveal and the skip keep their data independently of
        // the model.
        const std::shared_ptr<const StreamingResultData> record = _model->Result().Value();
        if (!view) {
            // The screen cannot be shown; what the stream earned is still the player's.
            platform::Log::Warning("#StreamingComplete# the result panel could not be prepared; rewards applied unseen");
            ApplyRewardsOnce();
        } else {
            // Kept as a weak reference. The panel can be destroyed during a wait, which is why the
            // view is fetched again before the later uses.
            _view = view->Ref<StreamingCompletePanelView>();
            if (record) view->SetResultDataInitial(record.get());
            SetupCommentIcons();
            BindEvents();
            co_await panels->ShowPreparedPanelAsync(PanelName, ct);
            if (!alive) co_return;

            if (record) {
                // Linked to the caller's token but cancellable on its own. A skip cancels just
                // this source, and that difference is how the handler below tells a skip from a
                // real cancellation.
                _animationCts.emplace(platform::CancellationTokenSource::CreateLinked(ct));
                _isAnimating = true;
                if (StreamingCompletePanelView* v = _view.Get()) {
                    v->SetCloseButtonText(LocalizationHelper::UiText("スキップ"));
                    v->SelectInitial();
                }
                std::optional<std::string> notice = record->UnlockedContent;
                if (notice && notice->empty()) notice.reset();
                // An error of the reveal is held back until the flag, the source and the button
                // label are reset, and thrown on after that.
                std::exception_ptr revealError;
                try {
                    if (StreamingCompletePanelView* v = _view.Get())
                        co_await v->PlayResultAnimationAsync(record, _animationCts->Token(), notice);
                } catch (const platform::OperationCanceledException&) {
                    if (ct.IsCancellationRequested()) revealError = std::current_exception();
                    else if (StreamingCompletePanelView* v = _view.Get()) {
                        // Skipped: everything at its final value at once.
                        v->SetResultData(record.get());
                        if (notice) v->SetNoticeText(*notice);
                    }
                } catch (...) {
                    revealError = std::current_exception();
                }
                if (!alive) co_return;
                _isAnimating = false;
                _animationCts.reset();
                if (StreamingCompletePanelView* v = _view.Get()) v->SetCloseButtonText(LocalizationHelper::UiText("閉じる"));
                if (revealError) std::rethrow_exception(revealError);
            }

            // From here a press means close. No wait lies between the end of the reveal and this
            // line, so no press can fall between the two states.
            _isActive = true;
            if (StreamingCompletePanelView* v = _view.Get()) v->SelectInitial();
            co_await _closeTcs.Task();
            if (!alive) co_return;
            // Paid while the model still exists and before the fade, so a failure in the closing
            // steps cannot cost the player the rewards.
            ApplyRewardsOnce();
            platform::AudioManager::Instance().PlaySe(RewardSound);
            co_await CloseAsync(ct);
            if (!alive) co_return;
            co_await GameBGMManager::Instance().PlayBGMAsync(MainBgm, ct);
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!alive) co_return;
    // A screen that failed on the way still pays out what the stream earned; a cancelled one is
    // the game going away, which keeps nothing.
    if (error) {
        bool cancelled = false;
        try {
            // An exception pointer cannot be inspected, so it is thrown again locally just to
            // learn whether it is a cancellation.
            std::rethrow_exception(error);
        } catch (const platform::OperationCanceledException&) {
            cancelled = true;
        } catch (...) {
        }
        // A failure from before the model had a result leaves nothing to pay. If the rewards were
        // already applied, the flag makes the call below do nothing.
        if (!cancelled && _model && _model->Result().Value()) {
            try {
                ApplyRewardsOnce();
            } catch (const std::exception& e) {
                platform::Log::Error("#StreamingComplete# applying the rewards failed: {}", e.what());
            }
        }
    }
    _isActive = false;
    _isAnimating = false;
    _animationCts.reset();
    // An error must not leave the result covering the screen.
    if (error) {
        // CloseAsync clears _view before its own teardown, so a failure after that point reports
        // here that no panel is held.
        StreamPanelClosing::DestroyPanelAfterFailure(PanelName, static_cast<bool>(_view));
        _view = nullptr;
    }
    Dispose();
    if (error) std::rethrow_exception(error);
}

void StreamingCompletePanelHandler::ApplyRewardsOnce() {
    if (_rewardsApplied || !_model) return;
    // Set before the work, not after it. If ApplyResult throws halfway, the failure path does not
    // apply the same rewards a second time.
    _rewardsApplied = true;
    _model->ApplyResult();
}

void StreamingCompletePanelHandler::SetupCommentIcons() {
    StreamingCompletePanelView* view = _view.Get();
    const StaticDataStore* statics = StoreAccess::Static();
    if (!view || !statics) return;
    const std::optional<std::vector<std::string>>& icons = statics->FanIconSprites();
    if (!icons || icons->empty()) return;
    platform::Random& random = _random ? *_random : platform::Random::Instance();
    const int count = static_cast<int>(icons->size());
    // Draws two indices from 0 to count - 1 and repeats the second until they differ. With three
    // icons and rank at 1, score ends as 0 or 2. With a single icon both stay 0, and the count
    // test keeps the loop from running forever.
    const int rank = random.Range(0, count);
    int score = random.Range(0, count);
    while (score == rank && count > 1) score = random.Range(0, count);
    view->SetCommentIcons(SpriteAddress((*icons)[static_cast<std::size_t>(rank)]),
                          SpriteAddress((*icons)[static_cast<std::size_t>(score)]));
}

void StreamingCompletePanelHandler::BindEvents() {
    StreamingCompletePanelView* view = _view.Get();
    if (!view) return;
    view->OnCloseButtonClicked().Subscribe([this](Unit) { OnClose(); }).AddTo(_disposables);
}

// With neither flag set, as before the reveal or once closing has begun, a press does nothing and
// makes no sound.
void StreamingCompletePanelHandler::OnClose() {
    if (_isAnimating) {
        platform::AudioManager::Instance().PlaySe(DecideSound);
        if (_animationCts) _animationCts->Cancel();
    } else if (_isActive) {
        platform::AudioManager::Instance().PlaySe(DecideSound);
        // Cleared before the wait is resolved, so a second quick press finds the screen inactive.
        _isActive = false;
        _closeTcs.TrySetResult();
    }
}

Task<> StreamingCompletePanelHandler::CloseAsync(CancellationToken ct) {
    _isActive = false;
    _closeTcs.TrySetResult();
    // The fade comes first, so the changes to the audience, residents and panel happen behind it.
    co_await TransitionService::Instance().FadeOutAsync(StateTransitionConfig::GlobalFadeOut(), ct);
    // A copy, so the functions in use stay valid if the hooks are replaced while the audience is
    // leaving.
    const WorldHooks hooks = Hooks();
    try {
        if (hooks.EndAudienceAsync) co_await hooks.EndAudienceAsync();
    } catch (const std::exception& e) {
        platform::Log::Warning("#StreamingComplete# ending the audience failed: {}", e.what());
    }
    try {
        if (hooks.ShowAllResidents) hooks.ShowAllResidents();
    } catch (const std::exception& e) {
        platform::Log::Warning("#StreamingComplete# showing the residents failed: {}", e.what());
    }
    if (hooks.ShowTileCursor) hooks.ShowTileCursor();
    // Noted before the reference is cleared, because the teardown has to be told whether a panel
    // was held.
    const bool shown = static_cast<bool>(_view);
    _view = nullptr;
    co_await StreamPanelClosing::DestroyPanelAndReleaseAsync(PanelName, shown, _liveness.Token(), &_disposables);
}

}  // namespace game
