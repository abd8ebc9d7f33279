#pragma once

#include <optional>

#include "UIParts/Common/BasePanelView.h"

namespace game {

// The full-screen cover on the top layer: fading out covers the screen, fading in uncovers it.
// While covered, or being covered, the cover catches pointer input.
class GlobalFadeView : public BasePanelView {
public:
    static constexpr float DefaultFadeDuration = 0.3f;

    void SetFadeCanvasGroup(platform::CanvasGroup* cover);
    platform::CanvasGroup* Cover() const { return _fadeCanvasGroup.Get(); }
    bool IsWired() const override { return PanelRect() && Group() && _fadeCanvasGroup; }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    platform::Task<> FadeOutAsync(platform::CancellationToken ct, std::optional<float> duration = std::nullopt);
    platform::Task<> FadeInAsync(platform::CancellationToken ct, std::optional<float> duration = std::nullopt);
    void SetFadeInImmediate();
    void SetFadeOutImmediate();

    // 2t² up to the middle, then 1 − (2 − 2t)² / 2: flat at both ends.
    static float EaseInOutQuad(float t);

private:
    platform::Task<> AnimateFadeAsync(float from, float to, float duration, platform::CancellationToken ct);

    platform::WeakRef<platform::CanvasGroup> _fadeCanvasGroup;
    float _defaultFadeDuration = DefaultFadeDuration;
};

}  // namespace game
