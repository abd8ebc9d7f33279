#pragma once

#include <memory>

namespace game::platform {

// What a callback or a detached task keeps of its owner to learn, when it comes back, whether the
// owner is still there. Copyable and cheap; an empty token is never alive.
class LivenessToken {
public:
    LivenessToken() = default;
    bool IsAlive() const noexcept { return !_anchor.expired(); }
    explicit operator bool() const noexcept { return IsAlive(); }

private:
    friend class Liveness;
    explicit LivenessToken(std::weak_ptr<const void> anchor) noexcept : _anchor(std::move(anchor)) {}
    std::weak_ptr<const void> _anchor;
};

// Held by an owner whose callbacks or detached tasks may outlive it. Its tokens stop being alive
// when the owner is destroyed, or earlier when the owner calls Invalidate (first thing in a
// destructor that does more work, so nothing it sets off mistakes the owner for alive). Neither
// copied nor moved: a copy of the owner is another owner.
class Liveness {
public:
    Liveness() = default;
    Liveness(const Liveness&) = delete;
    Liveness& operator=(const Liveness&) = delete;
    ~Liveness() = default;

    LivenessToken Token() const noexcept { return LivenessToken(_anchor); }
    bool IsAlive() const noexcept { return static_cast<bool>(_anchor); }
    void Invalidate() noexcept { _anchor.reset(); }

private:
    std::shared_ptr<const void> _anchor = std::make_shared<char>(0);
};

}  // namespace game::platform
