/*
 * Drives time-based animations from one shared list of tween states that a frame-loop callback
 * steps once per update. Starting a tween puts its state on the list at once, and the chained
 * setters then edit that same state through the handle. Each step turns elapsed time into a
 * position within the current loop, eases it and hands it to the stored function. A tween ends by
 * finishing or by being aborted, and either outcome settles the completion source that awaiting
 * code waits on.
 */
#include "Platform/UI/Tween.h"

#include <cmath>
#include <optional>
#include <vector>

#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {

// At most one of `finished` and `killed` is ever set, and neither is cleared, so an ended tween
// cannot be restarted.
struct Tween::State {
    std::function<void(float)> apply;  // takes the eased fraction
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    std::optional<float> overshoot;  // a Back ease's own, else the ease's usual one
    bool unscaled = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // Kept apart from `link` because an empty reference alone could not tell a tween that was
    // never linked from one whose object is gone.
    bool linked = false;
    WeakRef<GameObject> link;
    std::function<void()> onComplete;
    float elapsed = 0.0f;
    bool finished = false;
    bool killed = false;
    CompletionSource<> done;
};

namespace {

struct Runner {
    std::vector<std::shared_ptr<Tween::State>> tweens;
    FrameCallbackHandle hook;
};

Runner& TheRunner() {
    static Runner runner;
    return runner;
}

// `finished` is set before the callback runs, so a Kill from inside it does nothing and IsComplete
// already answers true. Awaiting code is released only after the callback, even when the callback
// throws a standard exception.
void Finish(Tween::State& s) {
    if (s.finished || s.killed) return;
    s.finished = true;
    if (s.onComplete) {
        // Moved out so that whatever the callback captured is released here, even if handles keep
        // the state alive.
        auto callback = std::move(s.onComplete);
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("A tween's completion callback failed: {}", e.what());
        }
    }
    s.done.TrySetResult();
}

// The completion callback is not run. The flag is set before the cancellation, so code resumed by
// it already sees an inactive tween.
void Abort(Tween::State& s) {
    if (s.finished || s.killed) return;
    s.killed = true;
    s.done.TrySetCanceled();
}

// The eased fraction, a Back ease bent by the tween's own overshoot when it has one.
float TweenEasedFraction(const Tween::State& s, float t) {
    // The two ends skip the formulas below.
    if (!s.overshoot || t <= 0.0f || t >= 1.0f) return Evaluate(s.ease, t);
    const float c = *s.overshoot;
    switch (s.ease) {
        // Dips below 0 before rising: with c = 2 and t = 0.5 it gives 3 * 0.125 - 2 * 0.25 =
        // -0.125. OutBack mirrors it, giving 1.125 at the same point.
        case Ease::InBack: return (c + 1.0f) * t * t * t - c * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
        // Both halves reach 0.5 at t = 0.5 whatever the overshoot, so the curve has no jump there.
        case Ease::InOutBack: {
            const float k = c * 1.525f;
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((k + 1.0f) * 2.0f * t - k)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((k + 1.0f) * (t * 2.0f - 2.0f) + k) + 2.0f) / 2.0f;
        }
        default: return Evaluate(s.ease, t);
    }
}

// False means the tween is already aborted, and the caller must not go on to finish it.
bool Apply(Tween::State& s, float fraction) {
    try {
        s.apply(fraction);
        return true;
    } catch (const std::exception& e) {
        Log::Error("A tween failed and was stopped: {}", e.what());
        Abort(s);
        return false;
    }
}

// The eased fraction at the end of all loops.
float EndFraction(const Tween::State& s) {
    // An even number of Yoyo loops ends back at the start: 2 loops end at 0, 3 at 1. An endless
    // tween completed by hand ends at 1.
    if (s.loopType == Tween::LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0) return 0.0f;
    return 1.0f;
}

void Step(Tween::State& s, float dt) {
    // Tested before the delay and before any apply, so a destroyed object ends the tween even
    // while it is still waiting.
    if (s.linked && !s.link) {
        Abort(s);
        return;
    }
    s.elapsed += dt;
    // Nothing is applied during the delay, so the target keeps its current value until then.
    if (s.elapsed < s.delay) return;
    float local = s.elapsed - s.delay;
    // A zero duration ends here even with endless loops, which also keeps the divisions below from
    // dividing by zero. With duration 2 and 3 loops the end comes at local = 6.
    if (s.duration <= 0.0f || (s.loops >= 0 && local >= s.duration * static_cast<float>(s.loops))) {
        if (Apply(s, EndFraction(s))) Finish(s);
        return;
    }
    // With duration 2 and local 3.5, cycle is 1 and t is 0.75; Yoyo turns that into 0.25. The flip
    // comes before easing, so the way back retraces the same curve.
    float cycle = std::floor(local / s.duration);
    float t = (local - cycle * s.duration) / s.duration;
    if (s.loopType == Tween::LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1) t = 1.0f - t;
    Apply(s, TweenEasedFraction(s, t));
}

void Tick() {
    Runner& runner = TheRunner();
    FrameLoop& loop = FrameLoop::Instance();
    // A snapshot: tweens started during this step begin with the next frame, and a callback may
    // kill any tween (or all of them) while the step runs.
    auto tweens = runner.tweens;
    for (auto& state : tweens) {
        // An earlier tween's callback may have ended this one after the snapshot was taken.
        if (state->finished || state->killed) continue;
        Step(*state, state->unscaled ? loop.UnscaledDeltaTime() : loop.DeltaTime());
    }
    std::erase_if(runner.tweens, [](const auto& s) { return s->finished || s->killed; });
}

void Track(const std::shared_ptr<Tween::State>& state) {
    Runner& runner = TheRunner();
    // Also true for the very first tween, when the list is still empty.
    if (!runner.hook.IsActive()) {
        // The frame loop was reset: whatever ran before belongs to a world that is gone.
        auto old = std::move(runner.tweens);
        // A moved-from vector has unspecified contents, so it is emptied explicitly.
        runner.tweens.clear();
        for (auto& s : old) Abort(*s);
        runner.hook = FrameLoop::Instance().Register(FramePhase::Update, [] { Tick(); });
    }
    runner.tweens.push_back(state);
}

}  // namespace

// The function is not called here: the first value arrives with a later step, which leaves the
// caller time to chain setters.
Tween Tween::Start(float duration, std::function<void(float)> apply) {
    auto state = std::make_shared<State>();
    state->apply = std::move(apply);
    state->duration = duration;
    Track(state);
    return Tween(state);
}

Tween Tween::To(float from, float to, float duration, std::function<void(float)> setter) {
    return Start(duration, [from, to, setter = std::move(setter)](float e) {
        // The exact comparisons avoid rounding at the ends: from 100000000 to 1, the float formula
        // would end at 0.
        setter(e == 1.0f ? to : (e == 0.0f ? from : from + (to - from) * e));
    });
}

Tween Tween::To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter) {
    return Start(duration, [from, to, setter = std::move(setter)](float e) {
        setter(e == 1.0f ? to : (e == 0.0f ? from : Vector2::Lerp(from, to, e)));
    });
}

Tween Tween::CountUp(long long from, long long to, float duration, std::function<void(long long)> setter) {
    // Held by pointer because the lambda's captures are const when it is called. `first` makes the
    // setter run once even if the number still equals `from`.
    auto last = std::make_shared<long long>(from);
    auto first = std::make_shared<bool>(true);
    return Start(duration, [from, to, last, first, setter = std::move(setter)](float e) {
        double value = static_cast<double>(from) + static_cast<double>(to - from) * static_cast<double>(e);
        // An ease that overshoots past 1 stays at `to`. From 0 to 10, e = 0.25 gives 2.5 and so 2,
        // while e = 0.75 gives 7.5 and so 8.
        long long n = e >= 1.0f ? to : static_cast<long long>(std::nearbyint(value));
        if (*first || n != *last) {
            *first = false;
            *last = n;
            setter(n);
        }
    });
}

Tween Tween::Wait(float seconds) {
    // The do-nothing lambda is needed: calling an empty std::function throws, and the tween would
    // be aborted instead of completing.
    return Start(seconds, [](float) {});
}

Tween Tween::Fade(CanvasGroup& group, float to, float duration) {
    // The weak reference is checked on each call as well as the link, since completing a tween by
    // hand applies its end value without the link test. The starting opacity is read now, not when
    // a delay ends.
    WeakRef<CanvasGroup> ref = group.Ref<CanvasGroup>();
    Tween t = To(group.Alpha(), to, duration, [ref](float a) {
        if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
    });
    return t.SetLink(group.GetGameObject());
}

Tween Tween::Fade(Graphic& graphic, float to, float duration) {
    WeakRef<Graphic> ref = graphic.Ref<Graphic>();
    Tween t = To(graphic.Alpha(), to, duration, [ref](float a) {
        if (Graphic* g = ref.Get()) g->SetAlpha(a);
    });
    return t.SetLink(graphic.GetGameObject());
}

Tween Tween::Move(RectTransform& rect, Vector2 anchoredPosition, float duration) {
    WeakRef<RectTransform> ref = rect.Ref<RectTransform>();
    Tween t = To(rect.AnchoredPosition(), anchoredPosition, duration, [ref](Vector2 p) {
        if (RectTransform* r = ref.Get()) r->SetAnchoredPosition(p);
    });
    return t.SetLink(rect.GetGameObject());
}

Tween Tween::Scale(GameObject& object, Vector3 to, float duration) {
    WeakRef<GameObject> ref = object.Ref();
    Vector3 from = object.GetTransform().localScale;
    Tween t = Start(duration, [ref, from, to](float e) {
        GameObject* o = ref.Get();
        if (!o) return;
        o->GetTransform().localScale = e == 1.0f ? to : from + (to - from) * e;
        // A scale set directly reaches no setter: a UI rectangle says it moved itself.
        if (o->GetComponent<RectTransform>()) Canvas::MarkShownChanged(*o);
    });
    return t.SetLink(object);
}

Tween& Tween::SetEase(Ease ease) {
    if (_state) {
        _state->ease = ease;
        // Otherwise an earlier custom overshoot would carry over to the new ease.
        _state->overshoot.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (_state) {
        _state->ease = ease;
        _state->overshoot = overshoot;
    }
    return *this;
}
// A negative delay would start the tween partway through, so it becomes 0.
Tween& Tween::SetDelay(float seconds) { if (_state) _state->delay = seconds < 0.0f ? 0.0f : seconds; return *this; }
Tween& Tween::SetUnscaled(bool unscaled) { if (_state) _state->unscaled = unscaled; return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_state) {
        // Any negative count means endless. Zero becomes 1, as a total length of zero would end
        // the tween on its first step.
        _state->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _state->loopType = type;
    }
    return *this;
}
Tween& Tween::SetLink(GameObject& object) {
    if (_state) {
        _state->linked = true;
        _state->link = object.Ref();
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) { if (_state) _state->onComplete = std::move(callback); return *this; }

bool Tween::IsActive() const { return _state && !_state->finished && !_state->killed; }
bool Tween::IsComplete() const { return _state && _state->finished; }
float Tween::Elapsed() const { return _state ? _state->elapsed : 0.0f; }

// Completing applies the end value first and then takes the same path as a natural end, callback
// included, even during the delay.
void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (complete) {
        if (Apply(*_state, EndFraction(*_state))) Finish(*_state);
    } else {
        Abort(*_state);
    }
}

Task<> Tween::AwaitCompletionAsync(CancellationToken ct) const { return Await(_state, std::move(ct)); }

// Static, with the state taken by value, so the coroutine keeps it alive after the handle it came
// from is gone.
Task<> Tween::Await(std::shared_ptr<State> state, CancellationToken ct) {
    if (!state || state->finished) co_return;
    if (state->killed) throw OperationCanceledException();
    // Held in a local so that it lasts until the wait is over.
    auto registration = ct.Register([state] { Abort(*state); });
    co_await state->done.Task();
}

void Tween::KillAll() {
    // The list is emptied before the aborts, so a tween started by code they resume goes on the
    // new list and survives.
    auto tweens = std::move(TheRunner().tweens);
    TheRunner().tweens.clear();
    for (auto& s : tweens) Abort(*s);
}

void Tween::KillLinkedTo(const GameObject& object) {
    // A copy: aborting resumes awaiting code, which may start or kill tweens.
    const auto tweens = TheRunner().tweens;
    for (const auto& s : tweens)
        if (s->linked && s->link.Get() == &object) Abort(*s);
}

// Ended tweens stay listed until the end of a tick, so the flags are tested rather than the list's
// size taken.
std::size_t Tween::ActiveCount() {
    std::size_t n = 0;
    for (const auto& s : TheRunner().tweens)
        if (!s->finished && !s->killed) ++n;
    return n;
}

}  // namespace game::platform
