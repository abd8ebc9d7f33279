/*
 * Plays the title entrance as coroutines that each move one target a little per frame. The setters
 * supply the targets, SetupInitialState hides them, and PlayAsync then runs the stages in order,
 * overlapping only the object fades and leaving the logo's pulse running. The timed stages share
 * one pattern: add the frame's time, clamp progress to 0..1, ease it, write the result and yield.
 * Cancellation leaves those stages as an exception, while the pulse ends quietly.
 */
#include "UI/Animation/TitleScreenIntroAnimation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"

namespace game {

using platform::CancellationToken;
using platform::CanvasGroup;
using platform::Task;
using platform::WeakRef;

namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// A negative frame time counts as zero, so an animation's elapsed time can't run backwards; a zero
// one holds the pose for that frame.
float DeltaTime() { return std::max(0.0f, platform::FrameLoop::Instance().DeltaTime()); }

// Whole milliseconds, cut toward zero, as the waits are tuned in.
double WholeMilliseconds(float seconds) { return static_cast<double>(static_cast<int>(seconds * 1000.0f)) / 1000.0; }

void SetScale(CanvasGroup& group, float scale) { group.GetGameObject().GetTransform().localScale = {scale, scale, scale}; }

// Starts a task at once and gives back a handle to await its end (its error included).
platform::CompletionSource<> StartNow(Task<> task) {
    platform::CompletionSource<> done;
    // The task and the completion source go in as parameters, not captures: the closure is a
    // temporary that dies after this statement, while parameters live in the coroutine's own
    // frame. The source passed in and the one returned must share one completion.
    platform::Forget([](Task<> t, platform::CompletionSource<> d) -> Task<> {
        try {
            co_await std::move(t);
            d.TrySetResult();
        } catch (...) {
            // Cancellation comes through here too, so whoever awaits the handle sees it as if
            // awaiting the task itself.
            d.TrySetException(std::current_exception());
        }
    }(std::move(task), done));
    return done;
}

}  // namespace

// The targets are held weakly and looked up again at each use, so one that is destroyed midway is
// skipped; passing null clears the target.
void TitleScreenIntroAnimation::SetObject01(CanvasGroup* group) { _object01 = group ? group->Ref<CanvasGroup>() : nullptr; }
void TitleScreenIntroAnimation::SetObject02(CanvasGroup* group) { _object02 = group ? group->Ref<CanvasGroup>() : nullptr; }
void TitleScreenIntroAnimation::SetObject03(CanvasGroup* group) { _object03 = group ? group->Ref<CanvasGroup>() : nullptr; }
void TitleScreenIntroAnimation::SetLogo(CanvasGroup* group) { _logo = group ? group->Ref<CanvasGroup>() : nullptr; }
void TitleScreenIntroAnimation::SetUI(CanvasGroup* group) { _ui = group ? group->Ref<CanvasGroup>() : nullptr; }

// Runs from 0 at t = 0 to 1 at t = 1, passing 1 shortly before the end. With overshoot 1.08, s is
// 0.216: t = 0.5 gives about 0.902, and the peak near t = 0.88 is about 1.001.
float TitleScreenIntroAnimation::EaseOutBack(float t, float overshoot) {
    const float s = (overshoot - 1.0f) * 2.7f;
    const float u = t - 1.0f;
    return u * u * (s + u * (s + 1.0f)) + 1.0f;
}

void TitleScreenIntroAnimation::SetAlpha(CanvasGroup* group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

void TitleScreenIntroAnimation::SetupInitialState() {
    for (CanvasGroup* group : {_object01.Get(), _object02.Get(), _object03.Get(), _logo.Get(), _ui.Get()}) SetAlpha(group, 0.0f);
    if (CanvasGroup* logo = _logo.Get()) SetScale(*logo, LogoStartScale);
    if (CanvasGroup* ui = _ui.Get())
        if (auto* rect = ui->GetGameObject().GetComponent<platform::RectTransform>()) {
            platform::Vector2 p = rect->AnchoredPosition();
            // UISlideInAsync adds the same distance back to wherever it finds the area. A y of 100
            // becomes 60 here and ends at 100 again; without this step the area would finish 40
            // too high.
            p.y -= _uiSlideDistance;
            rect->SetAnchoredPosition(p);
        }
}

Task<> TitleScreenIntroAnimation::PlayAsync(CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Nothing below reads the component after a wait: the values are taken now.
    const double interval = WholeMilliseconds(_objectInterval);
    const float fade = _objectFadeDuration;
    const WeakRef<CanvasGroup> objects[] = {_object01, _object02, _object03};

    co_await platform::Delay(WholeMilliseconds(_initialDelay), token);
    // Started without being awaited, so the fades overlap: by default they begin about 0.3, 0.55
    // and 0.8 seconds in, each lasting 0.5.
    platform::CompletionSource<> first = StartNow(FadeInAsync(objects[0], fade, token));
    co_await platform::Delay(interval, token);
    platform::CompletionSource<> second = StartNow(FadeInAsync(objects[1], fade, token));
    co_await platform::Delay(interval, token);
    platform::CompletionSource<> third = StartNow(FadeInAsync(objects[2], fade, token));
    // The logo waits for the slowest fade. An error inside a fade surfaces here, not where the
    // fade was started.
    co_await platform::WhenAll(first.Task(token), second.Task(token), third.Task(token));

    // Must finish before the pulse starts, since both write the logo's scale each frame.
    co_await LogoAppearAsync(token);
    // Nobody watches the pulse: it ends with the token or the logo.
    platform::Forget(LogoIdleBounceAsync(token));
    co_await UISlideInAsync(token);
}

Task<> TitleScreenIntroAnimation::FadeInAsync(WeakRef<CanvasGroup> target, float duration, CancellationToken token) {
    if (!target) co_return;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        token.ThrowIfCancellationRequested();
        CanvasGroup* group = target.Get();
        if (!group) co_return;
        elapsed += DeltaTime();
        const float t = Clamp01(elapsed / duration);
        // Cubic ease-out, quick at first and then settling: halfway through, alpha is already
        // 0.875.
        group->SetAlpha(1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t));
        co_await platform::Yield(token);
    }
    // With a duration of zero or less the loop never runs, and this line alone makes the target
    // visible.
    SetAlpha(target.Get(), 1.0f);
}

Task<> TitleScreenIntroAnimation::LogoAppearAsync(CancellationToken token) {
    const WeakRef<CanvasGroup> logo = _logo;
    const float duration = _logoFadeDuration;
    const float overshoot = _logoScaleOvershoot;
    if (!logo) co_return;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        token.ThrowIfCancellationRequested();
        CanvasGroup* group = logo.Get();
        if (!group) co_return;
        elapsed += DeltaTime();
        const float t = Clamp01(elapsed / duration);
        // Quadratic, so gentler than the object fades: alpha is 0.75 halfway.
        group->SetAlpha(1.0f - (1.0f - t) * (1.0f - t));
        // The curve overshoots; the clamp keeps the logo from passing full size.
        const float e = Clamp01(EaseOutBack(t, overshoot));
        // Maps the eased 0..1 onto 0.9..1: at t = 0.5 with the default overshoot, 0.9 + 0.1 ×
        // 0.902 is about 0.99. From roughly t = 0.82 on, the clamped curve holds the logo at full
        // size while it goes on fading in.
        SetScale(*group, LogoStartScale + (1.0f - LogoStartScale) * e);
        co_await platform::Yield(token);
    }
    if (CanvasGroup* group = logo.Get()) {
        group->SetAlpha(1.0f);
        SetScale(*group, 1.0f);
    }
}

Task<> TitleScreenIntroAnimation::UISlideInAsync(CancellationToken token) {
    const WeakRef<CanvasGroup> ui = _ui;
    const float duration = _uiFadeDuration;
    const float distance = _uiSlideDistance;
    if (!ui) co_return;
    auto* startRect = ui->GetGameObject().GetComponent<platform::RectTransform>();
    if (!startRect) co_return;
    const WeakRef<platform::RectTransform> rect = startRect->Ref<platform::RectTransform>();
    // The start is read from the live position, so SetupInitialState must have lowered the area
    // before this runs.
    const platform::Vector2 start = startRect->AnchoredPosition();
    const platform::Vector2 end{start.x, start.y + distance};
    float elapsed = 0.0f;
    while (elapsed < duration) {
        token.ThrowIfCancellationRequested();
        CanvasGroup* group = ui.Get();
        platform::RectTransform* r = rect.Get();
        // The group and its rect are separate weak references; losing either one ends the slide.
        if (!group || !r) co_return;
        elapsed += DeltaTime();
        const float t = Clamp01(elapsed / duration);
        const float e = Clamp01(1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t));
        group->SetAlpha(e);
        r->SetAnchoredPosition({start.x + (end.x - start.x) * e, start.y + (end.y - start.y) * e});
        co_await platform::Yield(token);
    }
    SetAlpha(ui.Get(), 1.0f);
    if (platform::RectTransform* r = rect.Get()) r->SetAnchoredPosition(end);
}

// Runs unawaited, so cancellation ends it by returning, both at the check and out of the yield,
// instead of throwing. The scale stays as last written.
Task<> TitleScreenIntroAnimation::LogoIdleBounceAsync(CancellationToken token) {
    const WeakRef<CanvasGroup> logo = _logo;
    const float amplitude = _logoBounceScale;
    const float period = _logoBounceDuration;
    while (true) {
        if (token.IsCancellationRequested()) co_return;
        CanvasGroup* group = logo.Get();
        if (!group) co_return;
        // A period of zero or less would have no phase: the logo then rests at full size.
        const double phase = period > 0.0f ? platform::FrameLoop::Instance().Time() * 2.0 * std::numbers::pi / period : 0.0;
        // The phase follows the frame clock, not the pulse's own start, so the first frame may
        // land anywhere on the wave, at most 0.008 from full size by default. With a period of 2,
        // clock time 0.5 gives 1.008 and 1.5 gives 0.992.
        SetScale(*group, 1.0f + amplitude * static_cast<float>(std::sin(phase)));
        try {
            co_await platform::Yield(token);
        } catch (const platform::OperationCanceledException&) {
            co_return;
        }
    }
}

}  // namespace game
