/*
 * Ends a subscription by running its release action at most once, even if that action calls back
 * in. Both the handle and the action object give up what they hold before calling out.
 */
#include "Platform/Reactive/Subscription.h"

#include "Platform/Reactive/CompositeDisposable.h"

namespace game::platform {

namespace {
class ActionDisposable final : public detail::IDisposable {
public:
    explicit ActionDisposable(std::function<void()> action) : _action(std::move(action)) {}
    void Dispose() override {
        // Move out first so a re-entrant Dispose from inside the action is a no-op.
        auto action = std::move(_action);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        _action = nullptr;
        if (action) action();
    }

private:
    std::function<void()> _action;
};
}  // namespace

Subscription Subscription::Create(std::function<void()> onDispose) {
    if (!onDispose) return {};
    return Subscription(std::make_shared<ActionDisposable>(std::move(onDispose)));
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    // Without this test, self-assignment would end the live subscription.
    if (this != &other) {
        Dispose();
        _target = std::move(other._target);
    }
    return *this;
}

void Subscription::Dispose() {
    if (auto target = std::move(_target)) {
        _target = nullptr;
        target->Dispose();
    }
}

void Subscription::AddTo(CompositeDisposable& group) && { group.Add(std::move(*this)); }

}  // namespace game::platform
