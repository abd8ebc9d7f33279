#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Assets/AssetHandle.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "UIParts/StoryStagePanel/EmoteIconClip.h"

namespace game::platform {
class Image;
class RectTransform;
}

namespace game {

// The emote icon above a story character: loads the icon's clip when asked, plays it until
// stopped, and holds the clip only while it loads or plays. Hidden while idle.
class StoryEmoteIconPlayer : public platform::Component {
public:
    // Template set-up: the picture the clip drives.
    void SetAnimator(platform::Image* image);
    // Stage set-up: the area the icon stays inside and the controls it never covers. A character
    // at the stage's edge, zoomed in or under the corner buttons gets its icon moved just enough.
    void KeepInside(platform::RectTransform* area, const std::vector<platform::RectTransform*>& keepClear);

    bool IsPlaying() const { return _currentIcon != EmoteIcon::None; }
    EmoteIcon CurrentIcon() const { return _currentIcon; }
    bool HoldsClip() const { return _hasClipHandle; }
    bool IsGraphPlaying() const { return _graph.has_value(); }
    // The clip being played, while it plays.
    const EmoteIconClip* PlayingClip() const { return _graph ? _graph->clip.get() : nullptr; }

    // Completes once the clip plays, or when the request ended without playing (no clip, a failed
    // load, a cancellation); it does not wait for the animation.
    platform::Task<> PlayAsync(EmoteIcon icon, platform::CancellationToken externalToken);
    void Stop();

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Graph {
        std::shared_ptr<EmoteIconClip> clip;
        float time = 0.0f;
    };
    static platform::Task<> PlayRequestAsync(platform::WeakRef<StoryEmoteIconPlayer> self, EmoteIcon icon,
                                             platform::AssetHandle<EmoteIconClip> handle,
                                             platform::CancellationToken token);
    void ReleaseClip();
    void SetShown(bool shown);
    void ApplyGraph();
    void ResetPose();
    void KeepClear();

    platform::WeakRef<platform::Image> _animator;
    EmoteIcon _currentIcon = EmoteIcon::None;
    std::unique_ptr<platform::CancellationTokenSource> _loadCts;
    std::optional<Graph> _graph;
    platform::AssetHandle<EmoteIconClip> _currentClipHandle;
    bool _hasClipHandle = false;
    platform::Vector2 _restPosition;
    platform::WeakRef<platform::RectTransform> _area;
    std::vector<platform::WeakRef<platform::RectTransform>> _keepClear;
};

}  // namespace game
