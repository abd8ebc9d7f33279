/*
 * Drives the movie panel's player, sound, picture and skip button. After InitializeAsync the order
 * is SetVideoClip, PrepareAsync, then Play; the picture is kept black from the moment a clip is
 * set until it has been prepared. Skip clicks, the end of the movie and player errors are passed
 * on through the view's own subjects, so listeners need not know the player. Cleanup stops
 * playback, and Dispose also ends the subjects and drops a texture the view made itself.
 */
#include "UIParts/VideoPanel/VideoPanelView.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/WhenAny.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

VideoPanelView::VideoPanelView() = default;

VideoPanelView::~VideoPanelView() = default;

void VideoPanelView::SetVideoPlayer(platform::VideoPlayer* player) {
    _videoPlayer = player ? player->Ref<platform::VideoPlayer>() : platform::WeakRef<platform::VideoPlayer>();
}

void VideoPanelView::SetVideoDisplay(platform::MovieImage* display) {
    _videoDisplay = display ? display->Ref<platform::MovieImage>() : platform::WeakRef<platform::MovieImage>();
}

void VideoPanelView::SetSkipButton(CustomButtonView* button) {
    _skipButton = button ? button->Ref<CustomButtonView>() : platform::WeakRef<CustomButtonView>();
}

void VideoPanelView::SetAudioSource(platform::VideoAudioSource* source) {
    _audioSource = source ? source->Ref<platform::VideoAudioSource>() : platform::WeakRef<platform::VideoAudioSource>();
}

Task<> VideoPanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(parameter, ct);
    InitializeVideoPlayer();
    SetupUI();
    // The panel's root takes the selection, not the skip button.
    if (auto* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&GetGameObject());
}

// Finds the player if none was set and connects it to texture, sound and display. With no player
// at all it returns early, and PrepareAsync later answers false.
void VideoPanelView::InitializeVideoPlayer() {
    if (!_videoPlayer) {
        std::vector<platform::VideoPlayer*> found;
        GetGameObject().GetComponentsInChildren<platform::VideoPlayer>(found, true);
        if (found.empty()) return;
        SetVideoPlayer(found.front());
    }
    platform::VideoPlayer* player = _videoPlayer.Get();
    // Records who made the texture: Dispose detaches and drops only one created here, not one that
    // was already present.
    if (!_renderTexture) {
        _renderTexture = std::make_shared<platform::MovieTexture>(RenderTextureSize, RenderTextureName);
        _ownsRenderTexture = true;
    } else {
        _ownsRenderTexture = false;
    }
    player->SetTargetTexture(_renderTexture);
    player->SetPlayOnAwake(false);
    player->SetLooping(false);
    // Cleared first, so a repeated set-up does not report each event twice.
    _playerSubscriptions.Clear();
    player->OnLoopPointReached().Subscribe([this](Unit) { _onVideoEnded.OnNext(Unit{}); }).AddTo(_playerSubscriptions);
    player->OnErrorReceived()
        .Subscribe([this](const std::string& message) { _onVideoError.OnNext(message); })
        .AddTo(_playerSubscriptions);
    if (!_audioSource) SetAudioSource(GetGameObject().AddComponent<platform::VideoAudioSource>());
    _audioSource->SetPlayOnAwake(false);
    _audioSource->SetSpatialBlend(0.0f);
    player->SetAudioTarget(_audioSource.Get());
    if (_videoDisplay) {
        _videoDisplay->SetTexture(_renderTexture);
        _videoDisplay->SetColor(platform::Color::White());
    }
    // Stays off until SetVideoClip brings a clip.
    player->SetEnabled(false);
}

void VideoPanelView::SetupUI() {
    CustomButtonView* skip = _skipButton.Get();
    if (!skip) return;
    // Kept in _disposables, apart from the player's subscriptions, so the skip button still works
    // after Cleanup and is disconnected only by Dispose.
    if (CustomButton* button = skip->GetCustomButton())
        button->OnClickAsObservable().Subscribe([this](Unit) { _onSkipClicked.OnNext(Unit{}); }).AddTo(_disposables);
    skip->SetText(LocalizationHelper::GetString("StringUITable", "スキップ"));
}

// Puts a clip on the player, or with null takes it off and disables the player. Does nothing when
// there is no player.
void VideoPanelView::SetVideoClip(std::shared_ptr<platform::VideoClip> clip) {
    platform::VideoPlayer* player = _videoPlayer.Get();
    if (!player) return;
    // Must be read before the move below, which leaves clip empty.
    const bool present = clip != nullptr;
    player->SetClip(std::move(clip));
    player->SetEnabled(present);
    if (!present) return;
    // Hides the display until PrepareAsync turns it white again; the texture is cleared too, so no
    // picture of an earlier movie remains.
    if (_videoDisplay) _videoDisplay->SetColor(platform::Color::Black());
    if (_renderTexture) _renderTexture->Clear(platform::Color::Black());
    player->SetTargetTexture(_renderTexture);
    player->RewindToStart();
}

// Races the player's answer against a time limit. It gives true once the first picture is ready to
// be seen and false on an error, a timeout or a missing player; cancellation is thrown.
Task<bool> VideoPanelView::PrepareAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    platform::VideoPlayer* player = _videoPlayer.Get();
    if (!player) co_return false;
    // The callbacks and the wait below each hold a copy, and all copies complete the same result.
    platform::CompletionSource<bool> prepared;
    // Both subscriptions end with this operation, however it ends.
    platform::Subscription onPrepared =
        player->OnPrepareCompleted().Subscribe([prepared](Unit) mutable { prepared.TrySetResult(true); });
    platform::Subscription onError = player->OnErrorReceived().Subscribe([prepared](const std::string& message) mutable {
        prepared.TrySetException(std::make_exception_ptr(std::runtime_error("Video prepare failed: " + message)));
    });
    std::string failure;
    bool timedOut = false;
    // Named, not temporaries of the awaiting expression: GCC 12 destroys captured temporaries there twice.
    std::vector<platform::TaskFactory> waits;
    // The order matters: WhenAny returns the index of the wait that ended first, so 0 is the
    // player's answer and 1 the time limit.
    waits.emplace_back([prepared](CancellationToken t) -> Task<> { co_await prepared.Task(t); });
    waits.emplace_back([](CancellationToken t) -> Task<> { co_await platform::Delay(PrepareTimeoutSeconds, t); });
    try {
        // Called only after the subscriptions and waits are in place, so even an answer given at
        // once is caught.
        player->Prepare();
        const std::size_t first = co_await platform::WhenAny(std::move(waits), ct);
        timedOut = first == 1;
    } catch (const platform::OperationCanceledException&) {
        // Kept apart from the handler below, which would report a cancellation as a failed movie.
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        platform::Log::Warning("Movie panel: {}", failure);
        co_return false;
    }
    if (timedOut) {
        platform::Log::Warning("Movie panel: the movie was not prepared within {} s", PrepareTimeoutSeconds);
        co_return false;
    }
    ct.ThrowIfCancellationRequested();
    // Back to the start: the first picture is drawn into the texture at once.
    if (_videoPlayer) _videoPlayer->RewindToStart();
    // The display stays black for ten more frames after the rewind before the picture is
    // uncovered.
    co_await platform::DelayFrame(10, ct);
    // The references are tested again here, as the display may have gone during the awaits.
    if (_videoDisplay) _videoDisplay->SetColor(platform::Color::White());
    co_return true;
}

void VideoPanelView::Play() {
    if (_videoPlayer) _videoPlayer->Play();
}

void VideoPanelView::Stop() {
    if (_videoPlayer) _videoPlayer->Stop();
}

void VideoPanelView::SetVolume(float volume) {
    if (_audioSource) _audioSource->SetVolume(volume);
}

void VideoPanelView::SetSkipButtonInteractable(bool interactable) {
    // Needs both the button view and the button inside it; without either, the call does nothing.
    if (_skipButton && _skipButton->GetCustomButton()) _skipButton->SetInteractable(interactable);
}

bool VideoPanelView::IsPlaying() const { return _videoPlayer && _videoPlayer->IsPlaying(); }

void VideoPanelView::Cleanup() {
    if (platform::VideoPlayer* player = _videoPlayer.Get()) {
        // Dropped before the player is stopped, so stopping it cannot be passed on as an end or an
        // error. They return only with InitializeVideoPlayer.
        _playerSubscriptions.Clear();
        player->Stop();
        player->SetClip(nullptr);
        player->SetEnabled(false);
    }
    if (_audioSource) _audioSource->Stop();
}

// Playback stops and the callbacks are cut off before the subjects they push into are disposed.
void VideoPanelView::Dispose() {
    Cleanup();
    _disposables.Dispose();
    _onSkipClicked.Dispose();
    _onVideoEnded.Dispose();
    _onVideoError.Dispose();
    if (_ownsRenderTexture && _renderTexture) {
        // Display and player are detached only if they still use this texture, so one assigned by
        // someone else stays in place.
        if (_videoDisplay && _videoDisplay->Texture() == _renderTexture) _videoDisplay->SetTexture(nullptr);
        if (_videoPlayer && _videoPlayer->TargetTexture() == _renderTexture) _videoPlayer->SetTargetTexture(nullptr);
        _renderTexture.reset();
        _ownsRenderTexture = false;
    }
    BasePanelView::Dispose();
}

}  // namespace game
