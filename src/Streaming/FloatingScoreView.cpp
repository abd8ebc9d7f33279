/*
 * Builds a score popup and animates it through a count-up and a flight. Create makes the objects,
 * Setup resets them for one score, and PlayAnimationAsync runs both phases and returns the value
 * if the flight completes. The coroutines are static and hold weak references, so the view may be
 * destroyed at any suspension. Positions are kept in screen points and turned into anchored
 * coordinates by PlaceAt. Setup must come before each animation, since a reused view still holds
 * the last score's text, colour and position.
 */
#include "Streaming/FloatingScoreView.h"

#include <algorithm>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"

namespace game {

namespace {

platform::Vector2 RectCentre(const platform::RectF& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

}  // namespace

FloatingScoreView* FloatingScoreView::Create(platform::GameObject& parent) {
    platform::GameObject* root = platform::UIFactory::CreateRect(&parent, "ScorePopup");
    platform::RectTransform& rect = platform::UIFactory::Rect(*root);
    // Anchored to the parent's top left corner, which is what the conversion in PlaceAt relies on.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({150, 40});
    auto* group = root->AddComponent<platform::CanvasGroup>();
    // Popups pass over the panel, so they must not catch clicks meant for the controls below.
    group->SetBlocksRaycasts(false);
    platform::Image* icon = platform::UIFactory::CreateImage(root, "Icon");
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    platform::RectTransform& iconRect = platform::UIFactory::Rect(icon->GetGameObject());
    iconRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    iconRect.SetPivot({0, 0.5f});
    iconRect.SetAnchoredPosition({0, 0});
    iconRect.SetSizeDelta({34, 34});
    platform::Text* text = platform::UIFactory::CreateText(root, "Score", "+0", 30);
    text->SetBold(true);
    text->SetRaycastTarget(false);
    text->SetAlignment(platform::TextAnchor::MiddleLeft);
    platform::RectTransform& textRect = platform::UIFactory::Rect(text->GetGameObject());
    textRect.SetAnchors({0, 0}, {1, 1});
    // The text starts 38 units in, leaving a gap of 4 after the 34-unit icon.
    textRect.SetOffsets({38, 0}, {0, 0});
    auto* view = root->AddComponent<FloatingScoreView>();
    view->SetParts(text, icon, group);
    return view;
}

void FloatingScoreView::SetParts(platform::Text* scoreText, platform::Image* icon, platform::CanvasGroup* canvasGroup) {
    _scoreText = platform::RefOf(scoreText);
    // Remembers the text's own colour so that Setup can restore it after a bonus colour.
    if (scoreText) _scoreColor = scoreText->GetColor();
    _icon = platform::RefOf(icon);
    _canvasGroup = platform::RefOf(canvasGroup);
}

void FloatingScoreView::Setup(FollowTarget followTarget, platform::Vector2 start, int finalScore, StreamStatus category) {
    _followTarget = std::move(followTarget);
    _position = start;
    _finalScore = finalScore;
    _category = category;
    // Forgets the number shown last, so ShowValue writes "+0" even if the view already showed 0.
    _shown = -1;
    ShowValue(0);
    if (platform::Text* text = _scoreText.Get()) text->SetColor(_scoreColor);
    if (platform::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
    // The start point applies first; if a member is followed and still there, the next call moves
    // the popup above its head. Otherwise it stays at the start.
    PlaceAt(start);
    UpdatePosition();
}

void FloatingScoreView::SetupAtPosition(platform::Vector2 screenPosition, int finalScore, StreamStatus category) {
    Setup({}, screenPosition, finalScore, category);
}

void FloatingScoreView::SetScoreColor(platform::Color color) {
    if (platform::Text* text = _scoreText.Get()) text->SetColor(color);
}

void FloatingScoreView::SetIcon(const std::string& sprite) {
    platform::Image* icon = _icon.Get();
    if (!icon) return;
    icon->SetSprite(sprite);
    icon->GetGameObject().SetActive(!sprite.empty());
}

std::string FloatingScoreView::ShownText() const {
    const platform::Text* text = _scoreText.Get();
    return text ? text->GetText() : std::string();
}

void FloatingScoreView::ShowValue(int value) {
    // The text is laid out again only when the number changes.
    if (value == _shown) return;
    _shown = value;
    if (platform::Text* text = _scoreText.Get()) text->SetText("+" + StreamingTextFormat::FormatNumber(value));
}

void FloatingScoreView::PlaceAt(platform::Vector2 screenPoint) {
    // The screen point is stored because the flight later starts from it.
    _position = screenPoint;
    platform::GameObject* parent = GetGameObject().Parent();
    const platform::RectF area = parent ? platform::UIFactory::Rect(*parent).ScreenRect() : platform::RectF{};
    // Screen y grows downwards and anchored y upwards, hence the minus. With the parent's area at
    // (100, 50), the screen point (300, 150) becomes (200, -100).
    platform::UIFactory::Rect(GetGameObject()).SetAnchoredPosition({screenPoint.x - area.x, -(screenPoint.y - area.y)});
}

platform::Vector2 FloatingScoreView::ScreenPosition() const { return _position; }

void FloatingScoreView::UpdatePosition() {
    if (!_followTarget) return;
    // Once the member has gone, the popup keeps its last place. A head at y 200 puts it at 176,
    // which is higher on the screen.
    if (const std::optional<platform::Vector2> head = _followTarget())
        PlaceAt({head->x, head->y - c_headOffset});
}

void FloatingScoreView::LateUpdate() {
    // During an animation the count-up follows the head itself, and the flight must not be pulled
    // back to it.
    if (!_isAnimating) UpdatePosition();
}

platform::Vector2 FloatingScoreView::CalcTargetWorldPos(platform::RectTransform* targetRect) const {
    if (targetRect) return RectCentre(targetRect->ScreenRect());
    const platform::Vector2 screen = platform::Canvas::CanvasSize();
    // On a 1920 by 1080 canvas this is (1728, 108), near the top right corner.
    return {screen.x * 0.9f, screen.y * 0.1f};
}

platform::Task<std::optional<std::pair<int, StreamStatus>>> FloatingScoreView::PlayAnimationAsync(
    platform::RectTransform* targetRect, platform::CancellationToken ct) {
    // Passes weak references instead of this and the plain pointer, since the view or the target
    // can vanish while the coroutine is suspended.
    return AnimateAsync(Ref<FloatingScoreView>(), platform::RefOf(targetRect), ct);
}

platform::Task<> FloatingScoreView::PlayCountUpAsync(platform::CancellationToken ct) {
    return CountUpAsync(Ref<FloatingScoreView>(), ct);
}

platform::Task<> FloatingScoreView::FlyToTargetAsync(platform::RectTransform* targetRect, platform::CancellationToken ct) {
    return FlyAsync(Ref<FloatingScoreView>(), platform::RefOf(targetRect), ct);
}

platform::Task<> FloatingScoreView::CountUpAsync(platform::WeakRef<FloatingScoreView> self, platform::CancellationToken ct) {
    // With no text to count on, the phase ends at once instead of waiting out its two seconds.
    if (FloatingScoreView* view = self.Get(); !view || !view->_scoreText.Get()) co_return;
    float elapsed = 0.0f;
    while (FloatingScoreView* view = self.Get()) {
        if (elapsed >= c_countUpDuration || ct.IsCancellationRequested()) {
            // Written straight from the integer, so the end value is exact whatever the float
            // curve rounded to. A cancelled count-up seen here also shows the full value.
            view->ShowValue(view->_finalScore);
            co_return;
        }
        // A negative frame time is taken as zero, so the count never runs backwards.
        elapsed += std::max(0.0f, platform::FrameLoop::Instance().DeltaTime());
        const float t = std::clamp(elapsed / c_countUpDuration, 0.0f, 1.0f);
        // Fast at first, slower towards the end: for a score of 100, half a second gives t = 0.25
        // and shows 43, and one second gives t = 0.5 and shows 75. Fractions are cut off.
        view->ShowValue(static_cast<int>((1.0f - (1.0f - t) * (1.0f - t)) * static_cast<float>(view->_finalScore)));
        view->UpdatePosition();
        co_await platform::Yield(ct);
    }
}

platform::Task<> FloatingScoreView::FlyAsync(platform::WeakRef<FloatingScoreView> self,
                                             platform::WeakRef<platform::RectTransform> target,
                                             platform::CancellationToken ct) {
    FloatingScoreView* view = self.Get();
    if (!view) co_return;
    const platform::Vector2 from = view->ScreenPosition();
    // Both ends are fixed here, so a target that moves during the flight does not bend the path. A
    // target already gone leads to the fallback point.
    const platform::Vector2 to = view->CalcTargetWorldPos(target.Get());
    float elapsed = 0.0f;
    while (elapsed < c_flyDuration && !ct.IsCancellationRequested()) {
        elapsed += std::max(0.0f, platform::FrameLoop::Instance().DeltaTime());
        // Squaring makes the start slow: after 0.25 s of 0.5 s the popup has covered a quarter of
        // the way. The cap at 1 makes the last step land exactly on the target.
        const float t = std::min((elapsed / c_flyDuration) * (elapsed / c_flyDuration), 1.0f);
        // Looked up again on each pass, because the view may have been destroyed during the yield.
        view = self.Get();
        if (!view) co_return;
        view->PlaceAt({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        co_await platform::Yield(ct);
    }
}

platform::Task<std::optional<std::pair<int, StreamStatus>>> FloatingScoreView::AnimateAsync(
    platform::WeakRef<FloatingScoreView> self, platform::WeakRef<platform::RectTransform> target,
    platform::CancellationToken ct) {
    FloatingScoreView* view = self.Get();
    // A view already animating refuses a second run, so two loops never move it at the same time.
    if (!view || view->_isAnimating) co_return std::nullopt;
    view->_isAnimating = true;
    bool finished = false;
    try {
        co_await CountUpAsync(self, ct);
        if (self.Get()) co_await FlyAsync(self, target, ct);
        // The loops can also end quietly on cancellation or a lost view, without an exception, so
        // both are checked before the flight counts as complete.
        finished = self.Get() && !ct.IsCancellationRequested();
    } catch (const platform::OperationCanceledException&) {
        finished = false;
    }
    view = self.Get();
    if (!view) co_return std::nullopt;
    // Cleared after a cancellation too, so that LateUpdate follows the head again and the manager
    // can reuse the view.
    view->_isAnimating = false;
    if (!finished) co_return std::nullopt;
    co_return std::pair{view->_finalScore, view->_category};
}

}  // namespace game
