/*
 * Plays one movie at a time between screen fades. PlayAsync first runs PlaybackAsync, which fades
 * out, gets the clip, prepares the panel and waits for the movie to end; CleanupAsync then removes
 * the panel and fades back in, whether playback ended, failed or was cancelled. Clips come from
 * the preload map if PreloadAsync put them there, otherwise they are loaded on the spot. The
 * manager may be destroyed during a wait, so the steps test a liveness token before they touch
 * members again.
 */
#include "Manager/VideoManager.h"

#include <exception>

#include "Addressable/AddressableWrapper.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameFlow/Transition/TransitionService.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/VideoPanel/VideoPanelView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

// Runs a step whose failure must not stop what follows; answers whether it ended normally.
Task<bool> Absorbed(Task<> step) {
    // Cancellation ends quietly, a standard exception is logged and anything else is swallowed;
    // all three answer false.
    try {
        co_await std::move(step);
        co_return true;
    } catch (const platform::OperationCanceledException&) {
        co_return false;
    } catch (const std::exception& error) {
        platform::Log::Warning("Movie: {}", error.what());
        co_return false;
    } catch (...) {
        co_return false;
    }
}

Task<> FadeOut(CancellationToken ct) {
    return TransitionService::Instance().FadeOutAsync(StateTransitionConfig::GlobalFade(), std::move(ct));
}

Task<> FadeIn(CancellationToken ct) {
    return TransitionService::Instance().FadeInAsync(StateTransitionConfig::GlobalFade(), std::move(ct));
}

}  // namespace

VideoManager::VideoManager() {}

VideoManager::~VideoManager() { _liveness.Invalidate(); }

VideoPanelView* VideoManager::View() const { return _view.Get(); }

Task<> VideoManager::PlayAsync(std::string videoAddress, Callback onFadedOut, Callback onBeforeFadeIn,
                               CancellationToken ct) {
    // A token cancelled beforehand throws here; one cancelled during playback is absorbed below
    // and still leads to the cleanup.
    ct.ThrowIfCancellationRequested();
    if (videoAddress.empty()) co_return;
    if (_cts) _cts->Cancel();
    // Linked, so the caller's token, a newer PlayAsync and OnDestroy can each stop this playback.
    _cts = std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(ct));
    _disposables.Clear();
    const platform::LivenessToken alive = _liveness.Token();

    co_await Absorbed(PlaybackAsync(videoAddress, std::move(onFadedOut), _cts->Token()));
    if (!alive) co_return;
    co_await CleanupAsync(std::move(onBeforeFadeIn));
    if (!alive) co_return;
    // A preloaded clip serves one showing; the next needs another PreloadAsync or a fresh load.
    ReleasePreloadedVideo(videoAddress);
}

Task<> VideoManager::PlaybackAsync(std::string videoAddress, Callback onFadedOut, CancellationToken ct) {
    const platform::LivenessToken alive = _liveness.Token();
    _isPlaying.SetValue(true);
    _canSkip = false;
    _isCleaningUp = false;

    // The callback, the loading and the panel's preparation all happen behind the fade.
    co_await FadeOut(ct);
    if (onFadedOut) co_await onFadedOut(ct);

    std::shared_ptr<platform::VideoClip> clip = GetPreloadedVideo(videoAddress);
    if (!clip) clip = co_await LoadVideoClipAsync(videoAddress, ct);
    if (!alive) co_return;
    // A missing clip ends the playback normally, and PlayAsync goes on to its cleanup.
    if (!clip) {
        co_await FadeIn(ct);
        co_return;
    }

    PanelManager* panels = PanelManager::Instance();
    VideoPanelView* view = nullptr;
    if (panels)
        view = co_await panels->PreparePanelAsync<VideoPanelView>(PanelName, PanelCatalog::TemplateAddress(PanelName),
                                                                  CanvasType::PopUp, ct);
    if (!alive) co_return;
    if (!view) {
        platform::Log::Warning("Movie: the movie panel cannot be prepared; {} is skipped", videoAddress);
        co_await FadeIn(ct);
        co_return;
    }
    _view = view->Ref<VideoPanelView>();

    auto& audio = platform::AudioManager::Instance();
    if (audio.HasMusicPlayer()) audio.PauseBgm();

    view->SetVideoClip(clip);
    const bool prepared = co_await view->PrepareAsync(ct);
    // When preparing fails the screen stays faded out; the fade-in of CleanupAsync brings it back.
    if (!alive || !prepared) co_return;

    co_await platform::Delay(AudioBufferDelay, ct);
    co_await panels->ShowPreparedPanelAsync(PanelName, ct);
    co_await FadeIn(ct);
    if (!alive || !View()) co_return;

    ApplyVideoVolume();
    platform::Observable<Unit> skipRequests = View()->OnSkipClicked();
    if (InputProvider* input = InputProvider::Instance())
        skipRequests = skipRequests.Merge(input->OnConvenienceObservable());
    // Until SkipEnableDelay has passed, requests from the button and from the input are both
    // ignored.
    skipRequests.Where([this](const Unit&) { return _canSkip; })
        .Subscribe([this](Unit) { Skip(); })
        .AddTo(_disposables);
    // An error and a normal end both just stop the view; the wait that closes this method then
    // finishes and the cleanup follows.
    View()->OnVideoError()
        .Take(1)
        .Subscribe([this](const std::string&) {
            if (View()) View()->Stop();
        })
        .AddTo(_disposables);
    View()->SetSkipButtonInteractable(false);
    View()->OnVideoEnded()
        .Take(1)
        .Subscribe([this](Unit) {
            if (View()) View()->Stop();
        })
        .AddTo(_disposables);
    // Started after the subscriptions, so an early error or end is not missed.
    View()->Play();

    co_await platform::Delay(SkipEnableDelay, ct);
    if (!alive) co_return;
    _canSkip = true;
    if (View()) View()->SetSkipButtonInteractable(true);
    // A vanished view ends the wait too; otherwise only cancellation could.
    co_await platform::WaitUntil([this] { return !View() || !View()->IsPlaying(); }, ct);
}

void VideoManager::Skip() {
    if (!_isPlaying.Value() || !_canSkip || _isCleaningUp) return;
    // Cleared first, so further requests during the same movie do nothing.
    _canSkip = false;
    if (View()) View()->Stop();
}

Task<> VideoManager::CleanupAsync(Callback onBeforeFadeIn) {
    // The flag stays set until the next PlaybackAsync clears it, so a finished cleanup does not
    // run again for the same movie.
    if (_isCleaningUp) co_return;
    _isCleaningUp = true;
    const platform::LivenessToken alive = _liveness.Token();
    // Dropped before the teardown, so no skip or end event reaches the view during it.
    _disposables.Clear();
    _isPlaying.SetValue(false);
    _canSkip = false;

    // Empty tokens here and below: the playback's own may already be cancelled, and the cleanup
    // has to go on regardless.
    co_await Absorbed(FadeOut({}));
    if (!alive) co_return;
    if (View()) View()->Cleanup();
    PanelManager* panels = PanelManager::ExistingInstance();
    if (panels && panels->HasPanel(PanelName)) co_await Absorbed(panels->DestroyPanelAsync(PanelName, {}));
    if (!alive) co_return;
    _view.Reset();
    // Released only after the panel that showed the clip has been dealt with.
    ReleaseVideoHandle();
    if (onBeforeFadeIn) co_await Absorbed(onBeforeFadeIn({}));
    if (!alive) co_return;
    co_await Absorbed(FadeIn({}));
}

// Multiplies two percentages: music 80 and master 50 give 0.8 * 0.5 = 0.4. Without a store, save,
// setting or view the volume is left as it is.
void VideoManager::ApplyVideoVolume() {
    GameStore* store = GameStore::ExistingInstance();
    if (!store || !store->Save || !store->Save->Setting() || !View()) return;
    const Setting& setting = *store->Save->Setting();
    const float music = static_cast<float>(setting.CurrentBGMVolume().Value()) / 100.0f;
    const float master = static_cast<float>(setting.CurrentMasterVolume().Value()) / 100.0f;
    View()->SetVolume(music * master);
}

Task<std::shared_ptr<platform::VideoClip>> VideoManager::LoadVideoClipAsync(std::string videoAddress,
                                                                            CancellationToken ct) {
    ReleaseVideoHandle();
    _videoHandle = AddressableWrapper::LoadAssetAsync<platform::VideoClip>(videoAddress);
    _hasVideoHandle = true;
    // Waits on a local copy, as the member may be replaced or gone by the time the load ends;
    // nothing after the wait touches members.
    ClipHandle handle = _videoHandle;
    std::shared_ptr<platform::VideoClip> clip;
    try {
        clip = co_await handle.Task(ct);
    } catch (...) {
        clip = nullptr;
    }
    if (!clip) platform::Log::Warning("Movie: {} cannot be loaded; it is skipped", videoAddress);
    co_return clip;
}

void VideoManager::ReleaseVideoHandle() {
    // Flag and handle are reset together, so repeated calls do nothing.
    if (!_hasVideoHandle) return;
    if (_videoHandle.IsValid()) AddressableWrapper::Release(_videoHandle);
    _videoHandle = {};
    _hasVideoHandle = false;
}

Task<> VideoManager::PreloadAsync(std::string videoAddress, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (videoAddress.empty() || _preloadedVideos.contains(videoAddress)) co_return;
    ClipHandle handle = AddressableWrapper::LoadAssetAsync<platform::VideoClip>(videoAddress);
    const platform::LivenessToken alive = _liveness.Token();
    std::shared_ptr<platform::VideoClip> clip;
    try {
        clip = co_await handle.Task(ct);
    } catch (...) {
        clip = nullptr;
    }
    // The map is no longer there to own the handle, so it is released here.
    if (!alive) {
        if (handle.IsValid()) AddressableWrapper::Release(handle);
        co_return;
    }
    // Looked up again because another preload of the same address may have finished during the
    // wait. The first keeps its handle; a later one, or a failed load, gives its own back.
    if (clip && !_preloadedVideos.contains(videoAddress)) {
        _preloadedVideos.emplace(videoAddress, handle);
    } else if (handle.IsValid()) {
        AddressableWrapper::Release(handle);
    }
}

// Null also when the stored handle is no longer valid, which makes PlaybackAsync load the clip
// itself.
std::shared_ptr<platform::VideoClip> VideoManager::GetPreloadedVideo(const std::string& videoAddress) const {
    auto it = _preloadedVideos.find(videoAddress);
    if (it == _preloadedVideos.end() || !it->second.IsValid()) return nullptr;
    return it->second.Result();
}

void VideoManager::ReleasePreloadedVideo(const std::string& videoAddress) {
    if (videoAddress.empty()) return;
    auto it = _preloadedVideos.find(videoAddress);
    if (it == _preloadedVideos.end()) return;
    if (it->second.IsValid()) AddressableWrapper::Release(it->second);
    _preloadedVideos.erase(it);
}

void VideoManager::ReleaseAllPreloadedVideos() {
    for (auto& [address, handle] : _preloadedVideos)
        if (handle.IsValid()) AddressableWrapper::Release(handle);
    _preloadedVideos.clear();
}

void VideoManager::OnDestroy() {
    // Must precede Cancel, so that steps woken by the cancellation already see the manager as gone
    // and stop.
    _liveness.Invalidate();
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    _disposables.Clear();
    ReleaseVideoHandle();
    ReleaseAllPreloadedVideos();
    SceneSingleton<VideoManager>::OnDestroy();
}

}  // namespace game
