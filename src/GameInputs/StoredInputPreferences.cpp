/*
 * Passes the input preferences straight through to the shared preference store, with keys and
 * default values unchanged and no cache of its own.
 */
#include "GameInputs/StoredInputPreferences.h"

#include "Platform/Storage/PreferenceStore.h"

namespace game {

std::string StoredInputPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return platform::PreferenceStore::Instance().GetString(key, defaultValue);
}

void StoredInputPreferences::SetString(std::string_view key, std::string_view value) {
    platform::PreferenceStore::Instance().SetString(key, value);
}

}  // namespace game
