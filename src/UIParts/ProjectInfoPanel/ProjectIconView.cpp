/*
 * Moves a sprite up and down around a resting position and tests whether a point hits it. The
 * resting position is the shared state: placing the icon changes it, each frame derives the drawn
 * position from it, and stopping returns to it. Enabling starts the frame subscription; disabling
 * or destroying ends it.
 */
#include "UIParts/ProjectInfoPanel/ProjectIconView.h"

#include <cmath>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Reactive/FrameObservables.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"

namespace game {

void ProjectIconView::Awake() {
    if (!_spriteRenderer) _spriteRenderer = platform::RefOf(GetGameObject().GetComponent<platform::SpriteRenderer>());
}

void ProjectIconView::OnEnable() {
    platform::Vector3 position = GetGameObject().GetTransform().localPosition;
    position.y += c_yOffset;
    _basePosition = position;
    MoveTo(position);
    StartBouncing();
}

void ProjectIconView::OnDisable() { StopBouncing(); }

void ProjectIconView::OnDestroy() { StopBouncing(); }

// The value is written as a local position, so any offset of the parent is added on top.
void ProjectIconView::SetWorldPosition(platform::Vector3 position) {
    position.y += c_yOffset;
    _basePosition = position;
    MoveTo(position);
}

bool ProjectIconView::ContainsWorldPoint(platform::Vector3 point) const {
    const platform::SpriteRenderer* renderer = _spriteRenderer.Get();
    if (!renderer || !GetGameObject().ActiveInHierarchy()) return false;
    const platform::Transform& transform = GetGameObject().GetTransform();
    const float width = renderer->size.x * transform.localScale.x;
    const float height = renderer->size.y * transform.localScale.y;
    // The resting point in the world: the parent's offset plus the resting local position.
    const platform::Vector3 now = GetGameObject().WorldPosition();
    // Taking away the live local position cancels the current bounce. A 0.55 square at scale 1
    // resting at (2, 3.05) is hit for x from 1.725 to 2.275 and y from 2.90 to 3.75, edges
    // included.
    const float baseX = now.x - transform.localPosition.x + _basePosition.x;
    const float baseY = now.y - transform.localPosition.y + _basePosition.y;
    // The picture stands on its pivot, the bottom centre.
    return point.x >= baseX - width / 2 && point.x <= baseX + width / 2 && point.y >= baseY - c_bounceHeight &&
           point.y <= baseY + height + c_bounceHeight;
}

void ProjectIconView::SetSortingOrder(int order) {
    if (platform::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->sortingOrder = order;
}

void ProjectIconView::StartBouncing() {
    // Ends any running bounce first, so a second call cannot leave two subscriptions moving the
    // icon.
    StopBouncing();
    auto self = Ref<ProjectIconView>();
    _bounceDisposable = platform::EveryUpdate().Subscribe([self](std::uint64_t) {
        ProjectIconView* view = self.Get();
        if (!view) return;
        // Frame time, not world time: every icon bounces in step, paused world or not.
        const double t = platform::FrameLoop::Instance().Time();
        platform::Vector3 position = view->_basePosition;
        // Computed from the resting position, so errors do not add up. One cycle takes 2π / 3,
        // about 2.1 seconds, and swings 0.15 either way.
        position.y += c_bounceHeight * static_cast<float>(std::sin(c_bounceSpeed * t));
        view->MoveTo(position);
    });
}

void ProjectIconView::StopBouncing() {
    if (_bounceDisposable) {
        _bounceDisposable->Dispose();
        _bounceDisposable.reset();
    }
    MoveTo(_basePosition);
}

void ProjectIconView::MoveTo(platform::Vector3 position) { GetGameObject().GetTransform().localPosition = position; }

}  // namespace game
