#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace game::platform {

// A list of listeners called in the order they were added. Invoke works on a snapshot, so a
// listener may add or remove listeners (or destroy the owner's object) while it runs.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Answers an id for RemoveListener.
    std::uint64_t AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{++_nextId, std::move(listener), true});
        _entries.push_back(entry);
        return entry->id;
    }
    void RemoveListener(std::uint64_t id) {
        std::erase_if(_entries, [id](const auto& e) {
            if (e->id != id) return false;
            e->alive = false;
            return true;
        });
    }

    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
};

}  // namespace game::platform
