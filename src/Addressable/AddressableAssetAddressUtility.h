#pragma once

#include <string_view>

namespace game {

// Turns an asset's name into its address through the generated table.
class AddressableAssetAddressUtility {
public:
    // Throws KeyNotFoundException naming `name` when the table lacks it (the empty name too).
    static std::string_view GetValueByName(std::string_view name);
    // The address, or empty when the table lacks the name: for assets that may not ship.
    static std::string_view FindValueByName(std::string_view name);
    // Exact, case-sensitive.
    static bool IsValueExist(std::string_view name);
};

}  // namespace game
