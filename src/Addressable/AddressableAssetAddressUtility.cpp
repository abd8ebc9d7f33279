#include "Addressable/AddressableAssetAddressUtility.h"

#include "Addressable/AddressableAssetAddress.h"

namespace game {

std::string_view AddressableAssetAddressUtility::GetValueByName(std::string_view name) {
    return AddressableAssetAddress::AddressList().At(name);
}

bool AddressableAssetAddressUtility::IsValueExist(std::string_view name) {
    return AddressableAssetAddress::AddressList().Contains(name);
}

}  // namespace game
