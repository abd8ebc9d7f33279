#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "Platform/Reactive/ReadOnlyReactiveProperty.h"

namespace game::platform {

// A value that tells its subscribers when it changes: a new subscriber gets the current value at
// once; SetValue notifies only when the new value differs (operator==), synchronously, in
// subscription order, before it returns. If a handler sets a newer value meanwhile, the older
// notification stops, so every subscriber ends on the latest value.
//
// The property is its own identity: not copyable. Moving it moves its subscribers along.
// Hand out ReadOnlyReactiveProperty<T> (a slice or AsReadOnly()) to readers.
template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
    using Base = ReadOnlyReactiveProperty<T>;
    using Core = detail::PropertyCore<T>;

public:
    ReactiveProperty()
        requires std::is_default_constructible_v<T>
        : Base(std::make_shared<Core>(T{})) {}
    explicit ReactiveProperty(T initial) : Base(std::make_shared<Core>(std::move(initial))) {}

    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    // The moved-from property keeps a copy of the value and no subscribers.
    ReactiveProperty(ReactiveProperty&& other) : Base(std::make_shared<Core>(other._core->value)) {
        std::swap(this->_core, other._core);
    }
    ReactiveProperty& operator=(ReactiveProperty&& other) {
        if (this != &other) {
            this->_core->list->Close();
            this->_core = std::move(other._core);
            other._core = std::make_shared<Core>(this->_core->value);
        }
        return *this;
    }
    ~ReactiveProperty() { this->_core->list->Close(); }

    using Base::Value;
    void Value(T value) { SetValue(std::move(value)); }

    void SetValue(T value) {
        if (this->_core->value == value) return;
        Publish(std::move(value));
    }
    void SetValueAndForceNotify(T value) { Publish(std::move(value)); }

    ReadOnlyReactiveProperty<T> AsReadOnly() const { return *this; }

    // Ends the property: subscribers get OnCompleted and are dropped; the value stays readable.
    void Dispose() {
        auto core = this->_core;
        core->list->OnCompleted();
        core->list->Close();
    }

private:
    void Publish(T value) {
        auto core = this->_core;
        core->value = std::move(value);
        if (core->list->Count() == 0) return;
        // A copy: a handler may change the stored value while the others are still being told.
        const T published = core->value;
        core->list->OnNextLatest(published);
    }
};

}  // namespace game::platform
