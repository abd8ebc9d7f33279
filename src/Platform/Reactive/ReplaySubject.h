/*
 * Publishes values to its subscribers and remembers the newest for those who come later. The
 * subscriber list and the remembered value sit in one shared State, which an Observable made here
 * also holds, so that stream may outlive the subject. OnNext stores, then publishes; Add treats a
 * new observer according to whether the list is open, ended or closed. Once the subject is
 * disposed or destroyed, subscribing returns an empty handle.
 */
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

#include "Platform/Reactive/Detail/ObserverList.h"
#include "Platform/Reactive/Observable.h"

namespace game::platform {

// A subject that keeps its last value and gives it to each new subscriber at once (then, if it has
// ended, the end). Constructed with a value it starts holding one, like a behaviour subject.
template <class T>
class ReplaySubject {
public:
    ReplaySubject() = default;
    explicit ReplaySubject(T initial) { _state->last.emplace(std::move(initial)); }
    ReplaySubject(const ReplaySubject&) = delete;
    ReplaySubject& operator=(const ReplaySubject&) = delete;
    ~ReplaySubject() { _state->list->Close(); }

    void OnNext(const T& value) {
        // A handler may destroy the subject; this copy keeps the list alive until the call
        // returns.
        auto state = _state;
        // Without this test a value sent after the end would replace the one late subscribers get.
        if (state->list->IsStopped() || state->list->IsClosed()) return;
        // Stored before publishing, so a handler that subscribes during the call is given this
        // value, not the previous one.
        state->last = value;
        state->list->OnNext(value);
    }
    void OnNext()
        requires std::is_same_v<T, Unit>
    {
        OnNext(Unit{});
    }
    void OnError(std::exception_ptr error) {
        auto state = _state;
        state->list->OnError(error);
    }
    void OnCompleted() {
        auto state = _state;
        state->list->OnCompleted();
    }
    void Dispose() { _state->list->Close(); }

    bool HasObservers() const { return _state->list->Count() > 0; }

    [[nodiscard]] Subscription Subscribe(const Observer<T>& observer) const { return Add(_state, observer); }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Observer<T>>)
    [[nodiscard]] Subscription Subscribe(F&& onNext) const {
        return Subscribe(Observer<T>(detail::AdaptOnNext<T>(std::forward<F>(onNext))));
    }
    Observable<T> AsObservable() const {
        return Observable<T>([state = _state](const Observer<T>& observer) { return Add(state, observer); });
    }
    operator Observable<T>() const { return AsObservable(); }

private:
    struct State {
        std::shared_ptr<detail::ObserverList<T>> list = std::make_shared<detail::ObserverList<T>>();
        std::optional<T> last;
    };

    // By value: a handler called during the replay may destroy the subject.
    static Subscription Add(std::shared_ptr<State> state, const Observer<T>& observer) {
        if (state->list->IsClosed()) return {};
        if (state->list->IsStopped()) {
            // An observer ignores values after its end, so the value goes out before the ended
            // list gets the observer.
            if (state->last) observer.OnNext(*state->last);
            return state->list->Add(observer);
        }
        auto node = state->list->AddNode(observer);
        if (node && state->last) {
            // Copied because the handler may publish again and overwrite the stored value while
            // still reading it.
            const T value = *state->last;
            node->observer.OnNext(value);
        }
        return Subscription(std::move(node));
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace game::platform
