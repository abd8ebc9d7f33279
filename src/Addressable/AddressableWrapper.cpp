/*
 * Gives a handle of any asset type back to the store.
 */
#include "Addressable/AddressableWrapper.h"

namespace game {

void AddressableWrapper::Release(const platform::AssetHandleBase& handle) { platform::AssetStore::Instance().Release(handle); }

}  // namespace game
