#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "Platform/Reactive/Observer.h"
#include "Platform/Reactive/Subscription.h"

namespace game::platform::detail {

template <class T>
class ObserverList;

template <class T>
class ObserverNode final : public IDisposable {
public:
    ObserverNode(Observer<T> observer, std::weak_ptr<ObserverList<T>> owner)
        : observer(std::move(observer)), owner(std::move(owner)) {}
    void Dispose() override {
        if (!active) return;
        active = false;
        if (auto list = owner.lock()) list->Remove(this);
    }

    // The observer stays alive while an emission still holds the node, so a handler that disposes
    // itself never destroys the code it is running.
    Observer<T> observer;
    std::weak_ptr<ObserverList<T>> owner;
    bool active = true;
};

// The multicast core of subjects and properties. Emissions run over a snapshot of the subscribers,
// so handlers may subscribe, dispose anyone, or destroy the owning subject while it emits; a node
// disposed mid-emission is skipped. Subscribing mid-emission does not receive the current value.
template <class T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
    using Node = ObserverNode<T>;
    using Nodes = std::vector<std::shared_ptr<Node>>;

public:
    ObserverList() : _nodes(std::make_shared<Nodes>()) {}

    // Adds an observer; a stopped list tells it how it ended instead, a closed one ignores it.
    Subscription Add(Observer<T> observer) { return Subscription(AddNode(std::move(observer))); }

    // As Add; the node (null when not added) lets the caller replay a value while it is still active.
    std::shared_ptr<Node> AddNode(Observer<T> observer) {
        if (_closed) return nullptr;
        if (_stopped) {
            if (_error) {
                observer.OnError(_error);
            } else {
                observer.OnCompleted();
            }
            return nullptr;
        }
        auto node = std::make_shared<Node>(std::move(observer), this->weak_from_this());
        Writable().push_back(node);
        return node;
    }

    void OnNext(const T& value) {
        if (_stopped || _closed) return;
        auto keepAlive = this->shared_from_this();
        auto snapshot = _nodes;
        ++_emission;
        for (const auto& node : *snapshot) {
            if (node->active) node->observer.OnNext(value);
        }
    }

    // For state values: when a handler publishes a newer value, that emission has reached every
    // subscriber, so this older one stops rather than arrive after it.
    void OnNextLatest(const T& value) {
        if (_stopped || _closed) return;
        auto keepAlive = this->shared_from_this();
        auto snapshot = _nodes;
        const unsigned long long mine = ++_emission;
        for (const auto& node : *snapshot) {
            if (_emission != mine || _closed) return;
            if (node->active) node->observer.OnNext(value);
        }
    }

    void OnError(std::exception_ptr error) {
        if (_stopped || _closed) return;
        _stopped = true;
        _error = error;
        auto keepAlive = this->shared_from_this();
        const auto detached = DetachAll();
        for (const auto& node : *detached) {
            if (!node->active) continue;
            node->active = false;
            node->observer.OnError(error);
        }
    }

    void OnCompleted() {
        if (_stopped || _closed) return;
        _stopped = true;
        auto keepAlive = this->shared_from_this();
        const auto detached = DetachAll();
        for (const auto& node : *detached) {
            if (!node->active) continue;
            node->active = false;
            node->observer.OnCompleted();
        }
    }

    // Drops every observer without telling them; later subscriptions are ignored.
    void Close() {
        _closed = true;
        const auto detached = DetachAll();
        for (const auto& node : *detached) node->active = false;
    }

    bool IsStopped() const { return _stopped; }
    bool IsClosed() const { return _closed; }
    std::size_t Count() const { return _nodes->size(); }

    void Remove(const Node* node) {
        auto& nodes = Writable();
        auto it = std::find_if(nodes.begin(), nodes.end(), [node](const auto& n) { return n.get() == node; });
        if (it != nodes.end()) nodes.erase(it);
    }

private:
    // Copy-on-write: a running emission keeps the list it started with.
    Nodes& Writable() {
        if (_nodes.use_count() > 1) _nodes = std::make_shared<Nodes>(*_nodes);
        return *_nodes;
    }

    // Empties the list and returns what it held; the caller decides what the nodes hear.
    std::shared_ptr<Nodes> DetachAll() {
        auto detached = std::move(_nodes);
        _nodes = std::make_shared<Nodes>();
        return detached;
    }

    std::shared_ptr<Nodes> _nodes;
    std::exception_ptr _error;
    unsigned long long _emission = 0;
    bool _stopped = false;
    bool _closed = false;
};

}  // namespace game::platform::detail
