#pragma once

#include <string>

#include "Platform/UI/Ease.h"
#include "Platform/UI/Tween.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class GameObject;
class Slider;
class Text;
}

namespace game {

// The loading screen: a bar, its percentage and a message line. The bar moves smoothly towards
// each reported value and never moves backwards.
class LoadingPanelView : public BasePanelView {
public:
    static constexpr const char* InitialMessage = "Loading...";
    static constexpr const char* InitializationFailedMessage = "Initialization failed. Please restart.";
    static constexpr float DefaultAnimationDuration = 0.3f;

    void SetProgressBar(platform::Slider* bar);
    void SetProgressText(platform::Text* text);
    void SetLoadingMessageText(platform::Text* text);
    void SetLoadingIndicator(platform::GameObject* indicator);
    void SetDetailText(platform::Text* text);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;

    // Animates towards `progress` (0..1); a smaller value than the one shown leaves the bar where it is.
    void SetProgress(float progress);
    // Shows `progress` at once, also backwards.
    void SetProgressImmediate(float progress);
    void SetLoadingMessage(const std::string& message);
    // A second line beneath the message: what the player can act on when the start failed.
    void SetDetailMessage(const std::string& message);
    void SetIndicatorVisible(bool visible);

    float CurrentDisplayProgress() const { return _currentDisplayProgress; }
    bool IsAnimating() const { return _progressTween.IsActive(); }
    // The time the bar takes from `current` to `target`.
    static float AnimationDuration(float longest, float current, float target);
    // "{0}%" of a progress, the percentage rounded half to even.
    static std::string PercentText(float progress);

protected:
    void OnDestroy() override;

private:
    void UpdateProgressUI(float progress);
    void StopAnimation();

    platform::WeakRef<platform::Slider> _progressBar;
    platform::WeakRef<platform::Text> _progressText;
    platform::WeakRef<platform::Text> _loadingMessageText;
    platform::WeakRef<platform::GameObject> _loadingIndicator;
    platform::WeakRef<platform::Text> _detailText;
    float _progressAnimationDuration = DefaultAnimationDuration;
    platform::Ease _progressEase = platform::Ease::OutQuad;
    platform::Tween _progressTween;
    float _currentDisplayProgress = 0.0f;
};

}  // namespace game
