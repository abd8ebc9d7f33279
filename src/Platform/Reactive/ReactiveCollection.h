/*
 * Keeps a vector and publishes each kind of change to it through a separate subject. A change
 * first passes the index check where it takes an index, then alters the vector, then sends its
 * add, remove, replace or reset event, and last the count if the size changed. Add and Remove go
 * through Insert and RemoveAt, so they announce the same events. Handlers run inside the changing
 * call, before it returns.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Reactive/Subject.h"

namespace game::platform {

template <class T>
struct CollectionAddEvent {
    int Index;
    T Value;
};

template <class T>
struct CollectionRemoveEvent {
    // The position the element had; when this event is first sent, the elements behind it have
    // already moved down by one.
    int Index;
    T Value;
};

template <class T>
struct CollectionReplaceEvent {
    int Index;
    T OldValue;
    T NewValue;
};

// A list that announces its changes. Each change is made first, then announced, so handlers read
// the list as it now is. A bad index throws std::out_of_range and changes nothing.
template <class T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    ReactiveCollection(std::initializer_list<T> items) : _items(items) {}
    explicit ReactiveCollection(std::vector<T> items) : _items(std::move(items)) {}
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    int Count() const { return static_cast<int>(_items.size()); }
    bool Empty() const { return _items.empty(); }
    // The reference points into the vector, so a later insertion or removal can invalidate it.
    const T& operator[](int index) const { return _items.at(Checked(index, false)); }
    const std::vector<T>& Items() const { return _items; }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    int IndexOf(const T& value) const {
        auto it = std::find(_items.begin(), _items.end(), value);
        return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
    }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }

    void Add(T value) { Insert(Count(), std::move(value)); }
    void Insert(int index, T value) {
        const auto at = Checked(index, true);
        // Copied here and not moved, because the event below still needs the value.
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(at), value);
        _onAdd.OnNext(CollectionAddEvent<T>{index, std::move(value)});
        // Counted after the add handlers have run: if the list had 3 elements and a handler added
        // one more, this sends 5, not 4.
        _onCountChanged.OnNext(Count());
    }
    void RemoveAt(int index) {
        const auto at = Checked(index, false);
        // Taken out before erase destroys the slot, so the event can carry the removed value.
        T removed = std::move(_items[at]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(at));
        _onRemove.OnNext(CollectionRemoveEvent<T>{index, std::move(removed)});
        _onCountChanged.OnNext(Count());
    }
    // Removes the first equal element; false when there is none.
    bool Remove(const T& value) {
        const int index = IndexOf(value);
        if (index < 0) return false;
        // The argument may refer to an element of this very list; from here on only the index is
        // used.
        RemoveAt(index);
        return true;
    }
    void Set(int index, T value) {
        const auto at = Checked(index, false);
        // There is no comparison with the old value, so setting an equal one is announced too.
        T old = std::exchange(_items[at], value);
        _onReplace.OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }
    void Clear() {
        const bool hadItems = !_items.empty();
        _items.clear();
        // Sent even when the list was already empty; the count follows only if elements were
        // dropped.
        _onReset.OnNext(Unit{});
        if (hadItems) _onCountChanged.OnNext(0);
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return _onAdd.AsObservable(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return _onRemove.AsObservable(); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return _onReplace.AsObservable(); }
    Observable<Unit> ObserveReset() const { return _onReset.AsObservable(); }
    Observable<int> ObserveCountChanged() const { return _onCountChanged.AsObservable(); }

private:
    std::size_t Checked(int index, bool allowEnd) const {
        // With 3 elements an insertion accepts 0 to 3 and an access 0 to 2. On an empty list the
        // access limit is -1, so every index fails.
        const int limit = allowEnd ? Count() : Count() - 1;
        if (index < 0 || index > limit) {
            throw std::out_of_range("ReactiveCollection index " + std::to_string(index) + " out of range (count " +
                                    std::to_string(Count()) + ")");
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<T> _items;
    Subject<CollectionAddEvent<T>> _onAdd;
    Subject<CollectionRemoveEvent<T>> _onRemove;
    Subject<CollectionReplaceEvent<T>> _onReplace;
    Subject<Unit> _onReset;
    Subject<int> _onCountChanged;
};

}  // namespace game::platform
