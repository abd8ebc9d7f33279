#pragma once

#include <functional>
#include <memory>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/UI/Ease.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

// An animation of a value over time, stepped once per frame in the update phase (scaled game
// time unless told otherwise). A handle: copies refer to the same tween. Tweens of UI objects are
// linked to their object and die with it.
class Tween {
public:
    enum class LoopType { Restart, Yoyo };

    Tween() = default;

    // Calls `setter` each frame with the value eased from `from` to `to`; exactly `to` at the end.
    static Tween To(float from, float to, float duration, std::function<void(float)> setter);
    static Tween To(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter);
    // Whole numbers counting from `from` to `to` (rounded half to even); the setter runs on each change.
    static Tween CountUp(long long from, long long to, float duration, std::function<void(long long)> setter);
    // A tween with no value: completes after `seconds`.
    static Tween Wait(float seconds);

    static Tween Fade(CanvasGroup& group, float to, float duration);
    static Tween Fade(Graphic& graphic, float to, float duration);
    static Tween Move(RectTransform& rect, Vector2 anchoredPosition, float duration);
    static Tween Scale(GameObject& object, Vector3 to, float duration);

    Tween& SetEase(Ease ease);
    // A Back ease with its own overshoot (the plain ease overshoots by 1.70158).
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetDelay(float seconds);
    // Runs on real frame time, unaffected by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    // -1 loops forever (it then never completes by itself).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Killed (without completing) once `object` is destroyed.
    Tween& SetLink(GameObject& object);
    Tween& OnComplete(std::function<void()> callback);

    bool IsActive() const;    // neither completed nor killed
    bool IsComplete() const;
    float Elapsed() const;    // seconds since the start, delay included

    // Stops where it is; with `complete`, jumps to the end and completes instead.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Completes when the tween does; raises OperationCanceledException when it is killed first.
    // Cancelling `ct` kills the tween.
    Task<> AwaitCompletionAsync(CancellationToken ct = {}) const;

    // Kills every tween (return to title, tests).
    static void KillAll();
    // Kills, without completing, the running tweens linked to `object` (a fade, move or scale of it).
    static void KillLinkedTo(const GameObject& object);
    static std::size_t ActiveCount();

    struct State;

private:
    explicit Tween(std::shared_ptr<State> state) : _state(std::move(state)) {}
    static Tween Start(float duration, std::function<void(float)> apply);
    static Task<> Await(std::shared_ptr<State> state, CancellationToken ct);

    std::shared_ptr<State> _state;
};

}  // namespace game::platform
