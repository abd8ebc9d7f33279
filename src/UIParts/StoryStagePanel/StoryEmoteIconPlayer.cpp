/*
 * Loads one emote clip at a time and plays it on an image by sampling it each frame. PlayAsync
 * stops what ran before and starts the load, PlayRequestAsync builds the graph once the clip is
 * there, and Update advances it until Stop. The request and the player share the current icon,
 * handle, token source and graph, so a request that ends late checks whether they are still its
 * own.
 */
#include "UIParts/StoryStagePanel/StoryEmoteIconPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Addressable/AddressableWrapper.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "UIParts/StoryStagePanel/EmoteIconClipAddress.h"

namespace game {

void StoryEmoteIconPlayer::SetAnimator(platform::Image* image) {
    _animator = platform::RefOf(image);
    if (!IsPlaying()) SetShown(false);
}

void StoryEmoteIconPlayer::KeepInside(platform::RectTransform* area,
                                      const std::vector<platform::RectTransform*>& keepClear) {
    _area = platform::RefOf(area);
    _keepClear.clear();
    for (platform::RectTransform* rect : keepClear)
        if (rect) _keepClear.push_back(platform::RefOf(rect));
}

void StoryEmoteIconPlayer::Awake() {
    // Pose offsets are added to this point and ResetPose returns to it, so it has to be read
    // before a pose moves the rectangle.
    if (auto* rect = platform::RectTransform::Of(GetGameObject())) _restPosition = rect->AnchoredPosition();
    SetShown(false);
}

void StoryEmoteIconPlayer::SetShown(bool shown) {
    if (platform::Image* image = _animator.Get()) image->SetEnabled(shown);
}

void StoryEmoteIconPlayer::Stop() {
    if (_loadCts) {
        // Reset first: the cancelled request may look at the player while it winds down.
        auto source = std::move(_loadCts);
        source->Cancel();
    }
    // The graph lets go of the clip before the handle it came from is released.
    _graph.reset();
    ReleaseClip();
    SetShown(false);
    ResetPose();
    _currentIcon = EmoteIcon::None;
}

// Clearing the flag and handle makes a second call do nothing, so one load is not released twice.
void StoryEmoteIconPlayer::ReleaseClip() {
    if (_hasClipHandle && _currentClipHandle.IsValid()) AddressableWrapper::Release(_currentClipHandle);
    _hasClipHandle = false;
    _currentClipHandle = {};
}

platform::Task<> StoryEmoteIconPlayer::PlayAsync(EmoteIcon icon, platform::CancellationToken externalToken) {
    std::string address;
    if (icon == EmoteIcon::None || !EmoteIconClipAddress::TryGetAddress(icon, address)) {
        Stop();
        co_return;
    }
    // Has to run before the fields below are set, as it would cancel the new request and clear the
    // new icon.
    Stop();
    _currentIcon = icon;
    SetShown(true);
    // Either the caller's token or the destruction of this component cancels the request.
    _loadCts = std::make_unique<platform::CancellationTokenSource>(
        platform::CancellationTokenSource::CreateLinked(externalToken, GetCancellationTokenOnDestroy()));
    const platform::CancellationToken token = _loadCts->Token();
    _currentClipHandle = AddressableWrapper::LoadAssetAsync<EmoteIconClip>(address);
    _hasClipHandle = true;
    // Hands over a weak reference and its own handle and token, because the player may be
    // destroyed or given another icon during the load.
    co_await PlayRequestAsync(Ref<StoryEmoteIconPlayer>(), icon, _currentClipHandle, token);
}

platform::Task<> StoryEmoteIconPlayer::PlayRequestAsync(platform::WeakRef<StoryEmoteIconPlayer> self, EmoteIcon icon,
                                                         platform::AssetHandle<EmoteIconClip> handle,
                                                         platform::CancellationToken token) {
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            // The load itself is not cancelled; its end is where the request looks at the token.
            std::shared_ptr<EmoteIconClip> clip = co_await handle.Task();
            StoryEmoteIconPlayer* player = self.Get();
            if (!player) co_return;
            if (token.IsCancellationRequested()) {
                // A newer request owns the player, or a stop already ran: leave it alone.
                if (player->_currentIcon == icon && player->_currentClipHandle == handle) player->Stop();
            } else if (!clip) {
                // Stop cancels the old request before a new one starts, so a request that is not
                // cancelled is still the current one and may stop the player.
                player->Stop();
            } else {
                // Applied at once at time 0, so the first pose does not wait for the next Update.
                player->_graph = Graph{std::move(clip), 0.0f};
                player->ApplyGraph();
            }
        },
        [&] {
            // A newer request has its own source with another token, which this one must not
            // clear.
            if (StoryEmoteIconPlayer* player = self.Get(); player && player->_loadCts && player->_loadCts->Token() == token)
                player->_loadCts.reset();
        });
}

void StoryEmoteIconPlayer::Update() {
    if (!_graph) return;
    _graph->time += platform::FrameLoop::Instance().DeltaTime();
    ApplyGraph();
}

void StoryEmoteIconPlayer::ApplyGraph() {
    if (!_graph) return;
    const EmoteIconClip& clip = *_graph->clip;
    const EmoteIconClip::Pose pose = clip.Sample(_graph->time);
    if (platform::Image* image = _animator.Get()) {
        // Holds the index at the last frame: with 4 frames, an index of 4 shows frame 3.
        image->SetSprite(clip.Frames()[std::min(pose.frame, clip.Frames().size() - 1)]);
        image->SetAlpha(pose.alpha);
    }
    // A character facing the other way is drawn mirrored; its sign is not: a "?" or a "Z" must read.
    float facing = 1.0f;
    if (platform::RectTransform* parent = platform::RectTransform::ParentOf(GetGameObject()))
        if (parent->Frame().scale.x < 0.0f) facing = -1.0f;
    platform::Transform& transform = GetGameObject().GetTransform();
    // Under a mirrored parent the two negative signs cancel out.
    transform.localScale = {facing * pose.scale, pose.scale, 1.0f};
    if (auto* rect = platform::RectTransform::Of(GetGameObject()))
        rect->SetAnchoredPosition({_restPosition.x + pose.offset.x, _restPosition.y + pose.offset.y});
    // The pose has just overwritten the last shift, so the icon is moved clear again from its new
    // place.
    KeepClear();
}

void StoryEmoteIconPlayer::ResetPose() {
    platform::Transform& transform = GetGameObject().GetTransform();
    transform.localScale = {1.0f, 1.0f, 1.0f};
    if (auto* rect = platform::RectTransform::Of(GetGameObject())) rect->SetAnchoredPosition(_restPosition);
    if (platform::Image* image = _animator.Get()) image->SetAlpha(1.0f);
}

void StoryEmoteIconPlayer::LateUpdate() {
    // After the character's own motion of this frame, so the icon is placed where it is drawn.
    if (_graph) KeepClear();
}

void StoryEmoteIconPlayer::KeepClear() {
    auto* rect = platform::RectTransform::Of(GetGameObject());
    platform::RectTransform* parent = rect ? platform::RectTransform::ParentOf(GetGameObject()) : nullptr;
    if (!parent) return;
    const platform::Vector2 parentScale = parent->Frame().scale;
    // The shift is divided by this scale at the end, so a parent shrunk to almost nothing is
    // skipped.
    if (std::abs(parentScale.x) < 1e-4f || std::abs(parentScale.y) < 1e-4f) return;
    constexpr float margin = 8.0f;
    const platform::UIRect icon = rect->CanvasRect();
    // The shift is gathered in canvas units and turned into the parent's units only at the end.
    float dx = 0.0f;
    float dy = 0.0f;
    platform::UIRect area{};
    const bool hasArea = _area.Get() != nullptr;
    if (hasArea) area = _area->CanvasRect();
    auto inside = [&] {
        if (!hasArea) return;
        const float left = icon.x + dx;
        const float bottom = icon.y + dy;
        // Right comes before left and top before bottom, so an icon too large for the area lines
        // up with the left and bottom edges. In an area from 0 to 1000, an icon at 950 with a
        // width of 100 gets dx = -58 and ends at the 992 limit.
        if (left + icon.width > area.x + area.width - margin) dx -= left + icon.width - (area.x + area.width - margin);
        if (icon.x + dx < area.x + margin) dx += area.x + margin - (icon.x + dx);
        if (bottom + icon.height > area.y + area.height - margin) dy -= bottom + icon.height - (area.y + area.height - margin);
        if (icon.y + dy < area.y + margin) dy += area.y + margin - (icon.y + dy);
    };
    inside();
    // Under a control the icon drops below it: that keeps it beside the character's head.
    for (const auto& weak : _keepClear) {
        platform::RectTransform* control = weak.Get();
        // A hidden control does not push the icon away.
        if (!control || !control->GetGameObject().ActiveInHierarchy()) continue;
        const platform::UIRect c = control->CanvasRect();
        const float left = icon.x + dx;
        const float bottom = icon.y + dy;
        const bool overlaps = left < c.x + c.width + margin && c.x - margin < left + icon.width &&
                              bottom < c.y + c.height + margin && c.y - margin < bottom + icon.height;
        // Brings the icon's top to the margin under the control: a top at 600 over a control whose
        // bottom is 560 gives dy = -48. The shift carries over to the test against the next
        // control.
        if (overlaps) dy -= bottom + icon.height - (c.y - margin);
    }
    if (dx == 0.0f && dy == 0.0f) return;
    const platform::Vector2 at = rect->AnchoredPosition();
    // Under a parent scale of 1.5, a canvas shift of -48 becomes -32.
    rect->SetAnchoredPosition({at.x + dx / parentScale.x, at.y + dy / parentScale.y});
}

// Frees the load and the clip as Stop does, but leaves the image and the transform alone.
void StoryEmoteIconPlayer::OnDestroy() {
    if (_loadCts) {
        auto source = std::move(_loadCts);
        source->Cancel();
    }
    _graph.reset();
    ReleaseClip();
}

}  // namespace game
