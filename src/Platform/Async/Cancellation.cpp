#include "Platform/Async/Cancellation.h"

#include <algorithm>
#include <utility>

#include "Platform/Log.h"

namespace game::platform {
namespace detail {

struct CancellationState : std::enable_shared_from_this<CancellationState> {
    // A registered callback, or the link to a source made by CreateLinked: links are followed by
    // the cancelling loop itself, so a long chain of linked sources cancels without recursion.
    struct Entry {
        std::function<void()> callback;
        std::weak_ptr<CancellationState> linked;
    };

    using Slot = std::pair<std::uint64_t, Entry>;

    bool cancelled = false;
    std::uint64_t nextId = 1;
    // In registration order, which is id order: ids only grow. A wait registers and leaves every
    // frame, mostly at the end, so a flat list beats a tree here.
    std::vector<Slot> callbacks;
    // Taken over by Cancel and run from `runNext` on; a callback may still unregister later ones.
    std::vector<Slot> running;
    std::size_t runNext = 0;
    // Registrations on the tokens this source is linked to.
    std::vector<CancellationRegistration> links;

    // Runs the callbacks in order. A linked source's callbacks run where its link sits, before the
    // rest of its parent's, as if called from there.
    void Cancel() {
        if (cancelled) return;
        std::vector<std::shared_ptr<CancellationState>> pending;
        auto begin = [&pending](std::shared_ptr<CancellationState> state) {
            state->cancelled = true;
            state->running = std::move(state->callbacks);
            state->callbacks.clear();
            state->runNext = 0;
            pending.push_back(std::move(state));
        };
        begin(shared_from_this());
        while (!pending.empty()) {
            CancellationState& state = *pending.back();
            if (state.runNext >= state.running.size()) {
                state.running.clear();
                state.links.clear();
                pending.pop_back();
                continue;
            }
            auto entry = std::move(state.running[state.runNext++].second);
            if (!entry.callback) {
                auto child = entry.linked.lock();
                if (child && !child->cancelled) begin(std::move(child));
                continue;
            }
            try {
                entry.callback();
            } catch (const std::exception& e) {
                Log::Error("A cancellation callback failed: {}", e.what());
            }
        }
    }

    CancellationRegistration Add(Entry entry) {
        std::uint64_t id = nextId++;
        callbacks.emplace_back(id, std::move(entry));
        return CancellationRegistration(weak_from_this(), id);
    }
    void Remove(std::uint64_t id) {
        const auto byId = [](const Slot& slot, std::uint64_t key) { return slot.first < key; };
        if (auto it = std::lower_bound(callbacks.begin(), callbacks.end(), id, byId);
            it != callbacks.end() && it->first == id) {
            callbacks.erase(it);
            return;
        }
        // Not run yet by a cancel under way: emptied in place, so the run's place stays valid.
        const auto from = running.begin() + static_cast<std::ptrdiff_t>(std::min(runNext, running.size()));
        if (auto it = std::lower_bound(from, running.end(), id, byId); it != running.end() && it->first == id)
            it->second = Entry{};
    }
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
    return _state->Add({std::move(callback), {}});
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
        if (token._state) source._state->links.push_back(token._state->Add({nullptr, weak}));
    }
    return source;
}

bool CancellationTokenSource::IsCancellationRequested() const { return _state && _state->cancelled; }

void CancellationTokenSource::Cancel() {
    if (_state) _state->Cancel();
}

}  // namespace game::platform
