#pragma once

#include <functional>

#include <memory>
#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Reactive/Reactive.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/TutorialGuidePanel/ITutorialVideoPlayer.h"

namespace game::platform {
class Image;
class Text;
class RectTransform;
}

namespace game {

// The tutorial's voice: in guide mode a dimmed screen that takes all input, a dialog typing the
// message and a bouncing pointer once it stands whole, optionally over a looping silent movie; in
// action mode only one instruction line, and every input goes through to the main screen.
class TutorialGuideView : public BasePanelView {
public:
    static constexpr float PrepareTimeoutSeconds = 10.0f;

    TutorialGuideView();

    // Template set-up.
    void SetBackgroundRoot(platform::GameObject* object) { _backgroundRoot = RefOfObject(object); }
    void SetVideoRoot(platform::GameObject* object) { _videoRoot = RefOfObject(object); }
    void SetVideoDisplay(platform::Image* image);
    void SetDialogRoot(platform::GameObject* object) { _dialogRoot = RefOfObject(object); }
    // Where the dialog box sits for a message and for an instruction: an instruction keeps clear
    // of the panels it asks the player to use.
    using DialogPlacement = std::function<void(platform::GameObject& dialog)>;
    void SetDialogPlacements(DialogPlacement guide, DialogPlacement action) {
        _guideDialogPlacement = std::move(guide);
        _actionDialogPlacement = std::move(action);
    }
    void SetMessageText(platform::Text* text);
    void SetNextIndicator(platform::RectTransform* indicator);
    void SetVideoPlayer(std::unique_ptr<ITutorialVideoPlayer> player) { _videoPlayer = std::move(player); }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    // Completes when the whole text is shown and the pointer bounces.
    platform::Task<> ShowMessageAsync(std::string message, platform::CancellationToken ct);
    // The next tap; a tap while the text still types shows it whole and waits for another.
    platform::Task<> WaitForTapAsync(platform::CancellationToken ct);
    void HideMessage();
    void SetGuideMode();
    void SetActionMode(const std::string& instruction);
    void SetPanelVisible(bool visible);

    // Throws when the clip cannot be loaded.
    platform::Task<> PreloadVideoAsync(std::string videoAddress, platform::CancellationToken ct);
    // True when the movie plays. A movie that cannot be loaded or prepared is left out.
    platform::Task<bool> ShowVideoAsync(std::string videoAddress, platform::CancellationToken ct);
    void HideVideo();
    void ReleaseVideo();

    // The reveal's steps: one character each, a rich-text tag with the character after it.
    static std::vector<std::string> RevealUnits(const std::string& text);

    bool IsTypewriting() const { return _isTypewriting; }
    bool IsVideoClipLoaded() const { return _isVideoClipLoaded; }
    bool IsNextIndicatorShown() const;
    ITutorialVideoPlayer* VideoPlayer() const { return _videoPlayer.get(); }
    platform::Text* MessageText() const { return _messageText.Get(); }
    platform::Image* VideoDisplay() const { return _videoDisplay.Get(); }
    platform::GameObject* VideoRoot() const { return _videoRoot.Get(); }
    platform::GameObject* BackgroundRoot() const { return _backgroundRoot.Get(); }
    platform::GameObject* DialogRoot() const { return _dialogRoot.Get(); }
    platform::RectTransform* NextIndicator() const { return _nextIndicator.Get(); }

protected:
    bool UseFadeAnimation() const override { return false; }
    bool CloseOnCancel() const override { return false; }

private:
    static platform::WeakRef<platform::GameObject> RefOfObject(platform::GameObject* object);
    platform::Task<> LoadClipAsync(std::string videoAddress, platform::CancellationToken ct);
    void BindTapInput();
    void ShowNextIndicator();
    void HideNextIndicator();
    static platform::Task<> BounceLoopAsync(platform::WeakRef<TutorialGuideView> self, platform::CancellationToken ct);

    platform::WeakRef<platform::GameObject> _backgroundRoot;
    platform::WeakRef<platform::GameObject> _videoRoot;
    std::unique_ptr<ITutorialVideoPlayer> _videoPlayer;
    platform::WeakRef<platform::Image> _videoDisplay;
    platform::WeakRef<platform::GameObject> _dialogRoot;
    DialogPlacement _guideDialogPlacement;
    DialogPlacement _actionDialogPlacement;
    platform::WeakRef<platform::Text> _messageText;
    platform::WeakRef<platform::RectTransform> _nextIndicator;
    float _pointerBounceHeight = 20.0f;
    float _pointerBounceSpeed = 3.0f;
    float _typewriterSpeed = 30.0f;

    platform::Subject<platform::Unit> _onTapped;
    bool _isTypewriting = false;
    std::string _fullMessage;
    std::optional<platform::CancellationTokenSource> _typewriterCts;
    bool _isVideoClipLoaded = false;
    std::string _preloadedVideoAddress;
    platform::Vector2 _pointerInitialPosition{};
    std::optional<platform::CancellationTokenSource> _pointerBounceCts;
    platform::CompositeDisposable _tapSubscriptions;
};

}  // namespace game
