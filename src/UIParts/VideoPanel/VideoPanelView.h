#pragma once

#include <memory>
#include <string>

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Video/MovieImage.h"
#include "Platform/Video/MovieTexture.h"
#include "Platform/Video/VideoAudioSource.h"
#include "Platform/Video/VideoClip.h"
#include "Platform/Video/VideoPlayer.h"
#include "UIParts/Common/BasePanelView.h"

namespace game {

class CustomButtonView;

// The full-screen movie: a video player drawing into a texture that an image shows, its sound
// through the panel's audio source, and a skip button on top. It turns the player's events into
// three streams and offers a preparation that waits for the first picture, so the picture is
// there when the panel is revealed. The movie manager drives it.
class VideoPanelView : public BasePanelView {
public:
    static constexpr float PrepareTimeoutSeconds = 10.0f;
    static constexpr platform::SizeI RenderTextureSize{1920, 1080};
    static constexpr const char* RenderTextureName = "VideoPanelView_RuntimeRT";

    VideoPanelView();
    ~VideoPanelView() override;

    // Template set-up; each part is optional.
    void SetVideoPlayer(platform::VideoPlayer* player);
    void SetVideoDisplay(platform::MovieImage* display);
    void SetRenderTexture(std::shared_ptr<platform::MovieTexture> texture) { _renderTexture = std::move(texture); }
    void SetSkipButton(CustomButtonView* button);
    void SetAudioSource(platform::VideoAudioSource* source);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    void SetVideoClip(std::shared_ptr<platform::VideoClip> clip);
    // True once the first picture is in the texture; false on a player error, after
    // PrepareTimeoutSeconds of game time, or without a player. A cancellation throws.
    platform::Task<bool> PrepareAsync(platform::CancellationToken ct);
    void Play();
    void Stop();
    void SetVolume(float volume);
    void SetSkipButtonInteractable(bool interactable);
    void Cleanup();

    platform::Observable<platform::Unit> OnSkipClicked() const { return _onSkipClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnVideoEnded() const { return _onVideoEnded.AsObservable(); }
    platform::Observable<std::string> OnVideoError() const { return _onVideoError.AsObservable(); }

    platform::VideoPlayer* VideoPlayer() const { return _videoPlayer.Get(); }
    platform::MovieImage* VideoDisplay() const { return _videoDisplay.Get(); }
    const std::shared_ptr<platform::MovieTexture>& RenderTexture() const { return _renderTexture; }
    platform::VideoAudioSource* AudioSource() const { return _audioSource.Get(); }
    CustomButtonView* SkipButton() const { return _skipButton.Get(); }
    bool IsPlaying() const;
    bool OwnsRenderTexture() const { return _ownsRenderTexture; }

private:
    void InitializeVideoPlayer();
    void SetupUI();

    platform::WeakRef<platform::VideoPlayer> _videoPlayer;
    platform::WeakRef<platform::MovieImage> _videoDisplay;
    std::shared_ptr<platform::MovieTexture> _renderTexture;
    platform::WeakRef<CustomButtonView> _skipButton;
    platform::WeakRef<platform::VideoAudioSource> _audioSource;

    platform::Subject<platform::Unit> _onSkipClicked;
    platform::Subject<platform::Unit> _onVideoEnded;
    platform::Subject<std::string> _onVideoError;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    platform::CompositeDisposable _playerSubscriptions;  // end and error of the player
    bool _ownsRenderTexture = false;
};

}  // namespace game
