#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// The bag of named values a panel is initialised with. Values are stored as copies and read back
// only as the exact type they were stored as: nothing is converted. May be derived from, to carry
// typed properties beside the entries.
class PanelParameter {
public:
    PanelParameter() = default;
    PanelParameter(const PanelParameter&) = default;
    PanelParameter& operator=(const PanelParameter&) = default;
    virtual ~PanelParameter() = default;

    template <typename T>
    PanelParameter& Set(std::string key, T value) {
        _parameters.insert_or_assign(std::move(key), std::any(std::move(value)));
        return *this;
    }
    // A text literal is stored as a text, so that Get<std::string> finds it.
    PanelParameter& Set(std::string key, const char* value) {
        return Set<std::string>(std::move(key), value ? std::string(value) : std::string());
    }
    PanelParameter& Set(std::string key, std::string_view value) { return Set<std::string>(std::move(key), std::string(value)); }

    // The stored value when present and of type T; `defaultValue` for a missing key, a stored
    // none (an empty value) or a value of any other type.
    template <typename T>
    T Get(std::string_view key, T defaultValue) const {
        auto it = _parameters.find(key);
        if (it == _parameters.end()) return defaultValue;
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        return defaultValue;
    }
    std::string Get(std::string_view key, const char* defaultValue) const {
        return Get<std::string>(key, defaultValue ? std::string(defaultValue) : std::string());
    }

    bool Has(std::string_view key) const { return _parameters.find(key) != _parameters.end(); }
    // Stores a none under the key: Has answers true, every Get answers its default.
    PanelParameter& SetNone(std::string key) {
        _parameters.insert_or_assign(std::move(key), std::any());
        return *this;
    }

private:
    std::map<std::string, std::any, std::less<>> _parameters;
};

using PanelParameterPtr = std::shared_ptr<PanelParameter>;

// A fresh, empty bag for the chained form: `MakePanelParameter()->Set("title", t).Set("message", m)`.
inline PanelParameterPtr MakePanelParameter() { return std::make_shared<PanelParameter>(); }

}  // namespace game
