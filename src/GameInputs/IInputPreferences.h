#pragma once

#include <string>
#include <string_view>

namespace game {

// The key/value preference store as the input provider uses it (texts by key).
class IInputPreferences {
public:
    virtual ~IInputPreferences() = default;
    // The text under the key, or the default when there is none.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
};

}  // namespace game
