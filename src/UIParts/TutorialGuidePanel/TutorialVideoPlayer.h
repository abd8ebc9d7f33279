/*
 * Declares the movie player whose progress is polled: after Prepare, a caller watches IsPrepared
 * and PrepareError until one of them answers, then calls Play. The class holds the loaded clip and
 * its handle itself, but only refers weakly to the player component, which belongs to the scene.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Assets/AssetHandle.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/TutorialGuidePanel/ITutorialVideoPlayer.h"

namespace game::platform {
class GameObject;
class MovieTexture;
class VideoClip;
class VideoPlayer;
}

namespace game {

// The guide panel's movies through the platform's player: a clip loaded by address, played
// looping and silent into a 960 by 540 texture drawn over the panel's movie display.
class TutorialVideoPlayer final : public ITutorialVideoPlayer {
public:
    static constexpr const char* RenderTextureName = "TutorialGuide_VideoRT";

    explicit TutorialVideoPlayer(platform::GameObject& display);
    ~TutorialVideoPlayer() override;

    platform::Task<> LoadClipAsync(std::string address, platform::CancellationToken ct) override;
    void ReleaseClip() override;
    void Prepare() override;
    bool IsPrepared() const override { return _prepared; }
    std::optional<std::string> PrepareError() const override { return _error; }
    void Play() override;
    void Stop() override;

    platform::VideoPlayer* Player() const;
    const std::shared_ptr<platform::MovieTexture>& Texture() const { return _texture; }

private:
    // Empty once the component is gone; the calls that use it then skip the player.
    platform::WeakRef<platform::VideoPlayer> _player;
    std::shared_ptr<platform::MovieTexture> _texture;
    platform::AssetHandle<platform::VideoClip> _handle;
    // True from the start of a load, not from its success, until ReleaseClip.
    bool _hasHandle = false;
    std::shared_ptr<platform::VideoClip> _clip;
    bool _prepared = false;
    // Holds a value only after a failure; Prepare clears it, Stop does not.
    std::optional<std::string> _error;
    platform::CompositeDisposable _subscriptions;
};

}  // namespace game
