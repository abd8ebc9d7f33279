#include "Platform/Async/Cancellation.h"

#include <map>

#include "Platform/Log.h"

namespace game::platform {
namespace detail {

struct CancellationState : std::enable_shared_from_this<CancellationState> {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    // Keyed by registration id, so it runs in registration order and many waits on one token
    // register and leave cheaply.
    std::map<std::uint64_t, std::function<void()>> callbacks;
    // Registrations on the tokens this source is linked to.
    std::vector<CancellationRegistration> links;

    void Cancel() {
        if (cancelled) return;
        cancelled = true;
        auto keepAlive = shared_from_this();
        // Run in order; a callback may unregister later ones, so look each one up again.
        while (!callbacks.empty()) {
            auto callback = std::move(callbacks.begin()->second);
            callbacks.erase(callbacks.begin());
            try {
                callback();
            } catch (const std::exception& e) {
                Log::Error("A cancellation callback failed: {}", e.what());
            }
        }
        links.clear();
    }

    void Remove(std::uint64_t id) { callbacks.erase(id); }
};

}  // namespace detail

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::move(other._state);
        _id = other._id;
        other._state.reset();
        other._id = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (auto state = _state.lock()) state->Remove(_id);
    _state.reset();
    _id = 0;
}

bool CancellationToken::IsCancellationRequested() const { return _state && _state->cancelled; }

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->cancelled) {
        callback();
        return {};
    }
    std::uint64_t id = _state->nextId++;
    _state->callbacks.emplace(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(const CancellationToken& a) {
    return CreateLinked(std::vector<CancellationToken>{a});
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const CancellationToken& a, const CancellationToken& b) {
    return CreateLinked(std::vector<CancellationToken>{a, b});
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source._state;
    for (const auto& token : tokens) {
        if (token.IsCancellationRequested()) {
            source.Cancel();
            break;
        }
        // The parent holds only a weak link, so a parent that outlives this source keeps nothing alive.
        auto registration = token.Register([weak] {
            if (auto state = weak.lock()) state->Cancel();
        });
        source._state->links.push_back(std::move(registration));
    }
    return source;
}

bool CancellationTokenSource::IsCancellationRequested() const { return _state && _state->cancelled; }

void CancellationTokenSource::Cancel() {
    if (_state) _state->Cancel();
}

}  // namespace game::platform
