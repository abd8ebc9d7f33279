/*
 * Plays one movie at a time for the guide panel on a screen object created under the given
 * display. LoadClipAsync fetches the clip, Prepare hands it to the player and Play starts it; Stop
 * takes it off the player again but keeps it loaded. The player's events are turned into the
 * _prepared and _error values that the view polls.
 */
#include "UIParts/TutorialGuidePanel/TutorialVideoPlayer.h"

#include "Addressable/AddressableWrapper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/Video/MovieImage.h"
#include "Platform/Video/MovieTexture.h"
#include "Platform/Video/VideoClip.h"
#include "Platform/Video/VideoPlayer.h"

namespace game {

// A factory set in s_factory takes precedence over the standard player.
std::unique_ptr<ITutorialVideoPlayer> TutorialVideoPlayerFactory::Create(platform::GameObject& display) {
    if (s_factory) return s_factory(display);
    return std::make_unique<TutorialVideoPlayer>(display);
}

TutorialVideoPlayer::TutorialVideoPlayer(platform::GameObject& display) {
    _texture = std::make_shared<platform::MovieTexture>(platform::SizeI{960, 540}, RenderTextureName);
    platform::GameObject* screen = platform::UIFactory::CreateRect(&display, "MovieScreen");
    platform::UIFactory::Rect(*screen).Stretch();
    auto* image = screen->AddComponent<platform::MovieImage>();
    image->SetTexture(_texture);
    image->SetRaycastTarget(false);
    auto* player = screen->AddComponent<platform::VideoPlayer>();
    player->SetPlayOnAwake(false);
    player->SetLooping(true);
    player->SetTargetTexture(_texture);
    player->SetEnabled(false);
    _player = player->Ref<platform::VideoPlayer>();
    _subscriptions += player->OnPrepareCompleted().Subscribe([this](platform::Unit) { _prepared = true; });
    _subscriptions += player->OnErrorReceived().Subscribe([this](const std::string& message) { _error = message; });
}

// The callbacks capture this, so they are cut off before anything else.
TutorialVideoPlayer::~TutorialVideoPlayer() {
    _subscriptions.Dispose();
    ReleaseClip();
}

platform::VideoPlayer* TutorialVideoPlayer::Player() const { return _player.Get(); }

platform::Task<> TutorialVideoPlayer::LoadClipAsync(std::string address, platform::CancellationToken ct) {
    ReleaseClip();
    _handle = AddressableWrapper::LoadAssetAsync<platform::VideoClip>(address);
    // Set before the await, so a load that fails or is cancelled still has its handle released
    // later.
    _hasHandle = true;
    // The await works on a copy, as ReleaseClip may reset _handle while the load is running.
    platform::AssetHandle<platform::VideoClip> handle = _handle;
    std::shared_ptr<platform::VideoClip> clip = co_await handle.Task(ct);
    if (!clip) throw std::runtime_error("no movie at " + address);
    _clip = std::move(clip);
}

// Stop comes first, so the player lets go of the clip before its handle is released. Calling this
// with nothing loaded is harmless.
void TutorialVideoPlayer::ReleaseClip() {
    Stop();
    _clip.reset();
    if (_hasHandle && _handle.IsValid()) AddressableWrapper::Release(_handle);
    _handle = {};
    _hasHandle = false;
}

// Starts afresh by clearing the last result. A missing player or clip is reported through _error,
// not thrown.
void TutorialVideoPlayer::Prepare() {
    _prepared = false;
    _error.reset();
    platform::VideoPlayer* player = _player.Get();
    if (!player || !_clip) {
        _error = "no movie loaded";
        return;
    }
    // The movie plays without sound: no audio target.
    player->SetAudioTarget(nullptr);
    // Wipes the picture left by an earlier movie.
    _texture->Clear(platform::Color::Black());
    player->SetClip(_clip);
    player->SetEnabled(true);
    player->Prepare();
}

void TutorialVideoPlayer::Play() {
    if (platform::VideoPlayer* player = _player.Get()) player->Play();
}

// Leaves _clip alone, so Prepare can be called again without a new load.
void TutorialVideoPlayer::Stop() {
    _prepared = false;
    if (platform::VideoPlayer* player = _player.Get()) {
        player->Stop();
        player->SetClip(nullptr);
        player->SetEnabled(false);
    }
}

}  // namespace game
