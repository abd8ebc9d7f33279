#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Reactive/Subscription.h"
#include "Platform/UI/Ease.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/Tween.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/SplashPanel/SplashData.h"

namespace game::platform {
class CanvasGroup;
class GameObject;
class Image;
}

namespace game {

// The splash panel: plays a sequence of logos, each fading in, holding and fading out with its
// sounds; a tap, a submit or a cancel skips the rest while the data allows it.
class SplashPanelView : public BasePanelView, public platform::IPointerClickHandler {
public:
    // Template set-up.
    void SetLogoImage(platform::Image* image);
    void SetLogoCanvasGroup(platform::CanvasGroup* group);
    // A logo drawn in the template, shown instead of the image when a logo names its address.
    void AddDrawnLogo(const std::string& address, platform::GameObject* logo);

    platform::Task<> ShowAsync(platform::CancellationToken ct) override;
    platform::Task<> HideAsync(platform::CancellationToken ct) override;
    // Plays the whole sequence; returns at once while another plays or without logos.
    platform::Task<> PlaySplashSequenceAsync(SplashData splashData, platform::CancellationToken ct);

    void OnPointerClick(platform::PointerEventData& e) override;

    bool IsPlaying() const { return _isPlaying; }
    bool IsSkipRequested() const { return _isSkipRequested; }
    platform::Image* LogoImage() const { return _logoImage.Get(); }
    // The group that fades: the logo's own, else the panel's.
    platform::CanvasGroup* FadeGroup() const;
    // The drawn logo shown now, if any.
    platform::GameObject* ShownDrawnLogo() const;

protected:
    bool CloseOnCancel() const override { return false; }
    void OnDestroy() override;

private:
    platform::Task<bool> PlaySingleLogoAsync(SplashLogoData logoData, platform::CancellationToken ct);
    void PlaySounds(const SplashLogoData& logoData);
    void ShowLogoArt(const std::string& address);
    platform::Task<> FadeWithSkipAsync(platform::CanvasGroup* group, float targetAlpha, float duration,
                                       platform::Ease ease, platform::CancellationToken ct);
    platform::Task<> WaitWithSkipAsync(float duration, platform::CancellationToken ct);
    void RequestSkip();
    void RenewSkipSource();

    platform::WeakRef<platform::Image> _logoImage;
    platform::WeakRef<platform::CanvasGroup> _logoCanvasGroup;
    std::map<std::string, platform::WeakRef<platform::GameObject>> _drawnLogos;
    std::unique_ptr<platform::CancellationTokenSource> _skipCts;
    bool _isSkipRequested = false;
    bool _allowSkip = true;
    bool _isPlaying = false;
    platform::Subscription _inputSubscription;
    platform::Tween _fadeTween;
};

}  // namespace game
