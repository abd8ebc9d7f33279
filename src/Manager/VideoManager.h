#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Common/SceneSingleton.h"
#include "Platform/Assets/AssetHandle.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/Video/VideoClip.h"

namespace game {

class VideoPanelView;

// Plays a full-screen movie by address behind the global fade: fade to black, the caller's
// tear-down, the movie loaded and prepared under the black screen, fade in on the movie with its
// sound, skippable after half a second; at its end the panel goes behind a black screen, the
// caller sets up what comes next, and the screen fades in. A movie that cannot be loaded is left
// out (logged) and the screen comes back all the same. Lives with the game scene.
class VideoManager : public SceneSingleton<VideoManager> {
public:
    using Callback = std::function<platform::Task<>(platform::CancellationToken)>;

    static constexpr float SkipEnableDelay = 0.5f;
    static constexpr float AudioBufferDelay = 0.3f;
    static constexpr const char* PanelName = "VideoPanel";

    VideoManager();
    ~VideoManager() override;

    platform::ReadOnlyReactiveProperty<bool> IsPlaying() const { return _isPlaying.AsReadOnly(); }

    // Ends normally whatever happens inside the playback; throws only when `ct` is cancelled on
    // entry. An empty address does nothing.
    platform::Task<> PlayAsync(std::string videoAddress, Callback onFadedOut, Callback onBeforeFadeIn,
                               platform::CancellationToken ct);
    // Stops the movie when it plays and skipping is allowed; otherwise ignored.
    void Skip();
    platform::Task<> PreloadAsync(std::string videoAddress, platform::CancellationToken ct);
    void ReleaseAllPreloadedVideos();

    // Tests and the return to title.
    bool HasVideoHandle() const { return _hasVideoHandle; }
    std::size_t PreloadedVideoCount() const { return _preloadedVideos.size(); }
    bool CanSkip() const { return _canSkip; }

protected:
    bool dontDestroyOnLoad() const override { return false; }
    void OnDestroy() override;

private:
    using ClipHandle = platform::AssetHandle<platform::VideoClip>;

    platform::Task<> PlaybackAsync(std::string videoAddress, Callback onFadedOut, platform::CancellationToken ct);
    std::shared_ptr<platform::VideoClip> GetPreloadedVideo(const std::string& videoAddress) const;
    platform::Task<std::shared_ptr<platform::VideoClip>> LoadVideoClipAsync(std::string videoAddress,
                                                                           platform::CancellationToken ct);
    void ApplyVideoVolume();
    platform::Task<> CleanupAsync(Callback onBeforeFadeIn);
    void ReleaseVideoHandle();
    void ReleasePreloadedVideo(const std::string& videoAddress);
    VideoPanelView* View() const;

    platform::ReactiveProperty<bool> _isPlaying{false};
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _cts;
    ClipHandle _videoHandle;
    bool _hasVideoHandle = false;
    platform::WeakRef<VideoPanelView> _view;
    bool _canSkip = false;
    bool _isCleaningUp = false;
    std::map<std::string, ClipHandle, std::less<>> _preloadedVideos;
    // Set by the destructor step, so a playback still awaiting stops touching this manager.
    platform::Liveness _liveness;
};

}  // namespace game
