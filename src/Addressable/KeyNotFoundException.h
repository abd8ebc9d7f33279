#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// A look-up by a key that the table does not hold; the message names the key.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(std::string_view key)
        : std::out_of_range("The given key '" + std::string(key) + "' was not present in the dictionary."), _key(key) {}
    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

}  // namespace game
