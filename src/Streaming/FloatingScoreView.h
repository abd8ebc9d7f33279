#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace game::platform

namespace game {

// One score popup of a stream: its status icon and "+N" counting up from "+0" over the head of
// whoever cheered for it, then flying to its status score. It reports its value once it lands.
class FloatingScoreView : public platform::Component {
public:
    static constexpr float c_countUpDuration = 2.0f;
    static constexpr float c_flyDuration = 0.5f;
    // Screen units over the head it follows.
    static constexpr float c_headOffset = 24.0f;

    // Where the followed member stands now, as a screen point; none once it is gone.
    using FollowTarget = std::function<std::optional<platform::Vector2>()>;

    // A popup of its own under `parent`: icon, score text and opacity group.
    static FloatingScoreView* Create(platform::GameObject& parent);

    void SetParts(platform::Text* scoreText, platform::Image* icon, platform::CanvasGroup* canvasGroup);
    void Setup(FollowTarget followTarget, platform::Vector2 start, int finalScore, StreamStatus category);
    void SetupAtPosition(platform::Vector2 screenPosition, int finalScore, StreamStatus category);
    void SetScoreColor(platform::Color color);
    // Without a sprite the icon is hidden.
    void SetIcon(const std::string& sprite);
    // Lets go of whoever it followed, before it waits switched off for its next score.
    void StopFollowing() { _followTarget = nullptr; }
    // The count-up, then the flight to `targetRect` (90 % of the screen's width and height without
    // one); the value and status, or none when cancelled or the popup went meanwhile.
    platform::Task<std::optional<std::pair<int, StreamStatus>>> PlayAnimationAsync(platform::RectTransform* targetRect,
                                                                                  platform::CancellationToken ct);
    // From "+0" to the whole value over 2 s along an ease-out curve, following the head.
    platform::Task<> PlayCountUpAsync(platform::CancellationToken ct);
    // An ease-in over 0.5 s from where it stands to its status score.
    platform::Task<> FlyToTargetAsync(platform::RectTransform* targetRect, platform::CancellationToken ct);
    // Where it flies to on the screen the popups are drawn on: the middle of the target, or the
    // point at 90 % of the width near the top without one.
    platform::Vector2 CalcTargetWorldPos(platform::RectTransform* targetRect) const;
    void UpdatePosition();

    int FinalScore() const { return _finalScore; }
    StreamStatus Category() const { return _category; }
    bool IsAnimating() const { return _isAnimating; }
    std::string ShownText() const;
    platform::Image* Icon() const { return _icon.Get(); }
    platform::Text* ScoreText() const { return _scoreText.Get(); }

protected:
    void LateUpdate() override;

private:
    static platform::Task<std::optional<std::pair<int, StreamStatus>>> AnimateAsync(
        platform::WeakRef<FloatingScoreView> self, platform::WeakRef<platform::RectTransform> target,
        platform::CancellationToken ct);
    static platform::Task<> CountUpAsync(platform::WeakRef<FloatingScoreView> self, platform::CancellationToken ct);
    static platform::Task<> FlyAsync(platform::WeakRef<FloatingScoreView> self,
                                     platform::WeakRef<platform::RectTransform> target, platform::CancellationToken ct);
    void ShowValue(int value);
    void PlaceAt(platform::Vector2 screenPoint);
    platform::Vector2 ScreenPosition() const;

    platform::WeakRef<platform::Text> _scoreText;
    platform::WeakRef<platform::Image> _icon;
    platform::WeakRef<platform::CanvasGroup> _canvasGroup;
    platform::Color _scoreColor = platform::Color::White();  // the text's own, before any bonus colour
    FollowTarget _followTarget;
    platform::Vector2 _position{};
    int _finalScore = 0;
    int _shown = -1;
    bool _isAnimating = false;
    StreamStatus _category = StreamStatus::None;
};

}  // namespace game
