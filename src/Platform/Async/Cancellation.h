#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::platform {

// Raised at the awaiting point of a cancelled operation; ends a task quietly at its Forget root.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

namespace detail {
struct CancellationState;
}

// Unregisters its callback when destroyed; move-only.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }

    void Dispose();

private:
    std::weak_ptr<detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;  // the same as None(): never cancelled
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }
    // Runs `callback` once when cancellation is requested; at once if it already was.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    bool operator==(const CancellationToken& other) const { return _state == other._state; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source that is cancelled when any of the given tokens is.
    static CancellationTokenSource CreateLinked(const CancellationToken& a);
    static CancellationTokenSource CreateLinked(const CancellationToken& a, const CancellationToken& b);
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource() = default;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const;
    // Idempotent; callbacks run synchronously, in registration order.
    void Cancel();

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace game::platform
