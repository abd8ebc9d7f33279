/*
 * Forwards look-ups by asset name to the address table, where GetValueByName throws for an unknown
 * name.
 */
#include "Addressable/AddressableAssetAddressUtility.h"

#include "Addressable/AddressableAssetAddress.h"

namespace game {

std::string_view AddressableAssetAddressUtility::GetValueByName(std::string_view name) {
    return AddressableAssetAddress::AddressList().At(name);
}

// An empty view means the name is missing or its address is empty.
std::string_view AddressableAssetAddressUtility::FindValueByName(std::string_view name) {
    return AddressableAssetAddress::AddressList().Find(name).value_or(std::string_view());
}

bool AddressableAssetAddressUtility::IsValueExist(std::string_view name) {
    return AddressableAssetAddress::AddressList().Contains(name);
}

}  // namespace game
