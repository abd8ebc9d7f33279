/*
 * Turns up and down moves into scroll positions of a list and draws a handle that mirrors them.
 * OnMove shifts the ScrollRect by one step, while PlaceHandle reads the position back from it, so
 * the ScrollRect alone holds the scroll state. Update places the handle again each time it runs,
 * which also picks up scrolling done elsewhere.
 */
#include "UIParts/StreamingSettingPanel/RankingPage/RankingScrollbar.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/EventData.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"

namespace game {

void RankingScrollbar::SetParts(platform::ScrollRect* scrollRect, platform::RectTransform* handle) {
    _scrollRect = scrollRect ? scrollRect->Ref<platform::ScrollRect>() : platform::WeakRef<platform::ScrollRect>();
    _handle = handle ? handle->Ref<platform::RectTransform>() : platform::WeakRef<platform::RectTransform>();
    PlaceHandle();
}

void RankingScrollbar::OnMove(platform::AxisEventData& e) {
    platform::ScrollRect* scroll = _scrollRect.Get();
    const bool vertical = e.moveDir == platform::MoveDirection::Up || e.moveDir == platform::MoveDirection::Down;
    if (!scroll || !vertical || !IsInteractable()) {
        Selectable::OnMove(e);
        return;
    }
    // One step of the bar; without steps, a tenth of the list.
    const float step = _numberOfSteps > 1 ? 1.0f / static_cast<float>(_numberOfSteps - 1) : 0.1f;
    const float direction = e.moveDir == platform::MoveDirection::Up ? 1.0f : -1.0f;  // 1 is the top
    // At its end a move leaves the bar, the way its navigation leads (up to the tab).
    const float at = scroll->VerticalNormalizedPosition();
    if ((direction > 0 && at >= 1.0f - 1e-4f) || (direction < 0 && at <= 1e-4f)) {
        Selectable::OnMove(e);
        return;
    }
    float value = at + direction * step;
    // Snaps to the step grid, so a list left between two steps joins it again: with 5 steps the
    // step is 0.25, and down from 0.6 gives 0.35, which rounds to 0.25.
    if (_numberOfSteps > 1) value = std::round(value / step) * step;
    scroll->SetVerticalNormalizedPosition(std::clamp(value, 0.0f, 1.0f));
    PlaceHandle();
}

void RankingScrollbar::Update() {
    Selectable::Update();
    PlaceHandle();
}

void RankingScrollbar::PlaceHandle() {
    platform::ScrollRect* scroll = _scrollRect.Get();
    platform::RectTransform* handle = _handle.Get();
    if (!scroll || !handle) return;
    const float value = std::clamp(scroll->VerticalNormalizedPosition(), 0.0f, 1.0f);
    constexpr float HandleShare = 0.2f;
    // The handle fills a fifth of the track and travels the other 0.8: position 1 spans 0.8 to
    // 1.0, position 0 spans 0 to 0.2.
    const float bottom = (1.0f - HandleShare) * value;
    handle->SetAnchors({0.0f, bottom}, {1.0f, bottom + HandleShare});
    handle->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
}

}  // namespace game
