/*
 * Keeps one process-wide map from address to builder; AssetStore looks here before its catalogue,
 * so a registered address wins.
 */
#include "Platform/Assets/TemplateRegistry.h"

namespace game::platform {

std::unordered_map<std::string, TemplateRegistry::Entry>& TemplateRegistry::Entries() {
    static std::unordered_map<std::string, Entry> entries;
    return entries;
}

void TemplateRegistry::Put(std::string address, Entry entry) { Entries().insert_or_assign(std::move(address), std::move(entry)); }

void TemplateRegistry::Unregister(std::string_view address) { Entries().erase(std::string(address)); }

// The pointer survives later insertions of other addresses, but dangles once its own entry is
// erased or the map is cleared.
const TemplateRegistry::Entry* TemplateRegistry::Find(std::string_view address) {
    auto& entries = Entries();
    auto it = entries.find(std::string(address));
    return it == entries.end() ? nullptr : &it->second;
}

void TemplateRegistry::ClearForTests() { Entries().clear(); }

}  // namespace game::platform
