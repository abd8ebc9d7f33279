#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Assets/AssetCatalog.h"

namespace game::platform {

// Build-time side of the catalogue (run by tools/assetcatalog; no run-time dependencies):
// turns the asset folder into catalogue entries and writes the generated asset-name table.
//
// Addresses: assets/Project/<p> -> "Assets/Project/<p>"; assets/Localization/<T>/<T>_<locale>.json
// -> "<T>_<locale>"; assets/Audio/SE|BGM/<name>.<ogg|wav> -> "Audio/SE|BGM/<name>"; each line of a
// "*.addresses" manifest adds "ADDRESS" (virtual) or "ADDRESS => path/below/assets" (an alias);
// "ADDRESS => path/below/assets as Name" gives the alias its name instead of the address's letters.
// Other folders are not addressed. Hidden files and folders are skipped.
class AssetCatalogBuilder {
public:
    struct Named {
        AssetCatalogEntry entry;
        std::string key;       // by AssetKeyRule, or the name a manifest line gives
        std::string constant;  // the C++ name of its constant (the key, made a valid identifier)
    };

    // Sorted by address. Throws AssetCatalogException listing every fault found (collisions,
    // unusable names, broken manifest lines), each with the file it came from.
    static std::vector<Named> Scan(const std::filesystem::path& assetRoot);

    // Checks keys and constant names of already collected entries (Scan does this itself).
    static std::vector<Named> Name(std::vector<AssetCatalogEntry> entries, std::vector<std::string> origins);

    static std::string CatalogText(const std::vector<Named>& entries);
    static std::string TableHeader(const std::vector<Named>& entries);
    static std::string TableSource(const std::vector<Named>& entries);

private:
    static std::vector<Named> NameEntries(std::vector<AssetCatalogEntry> entries, std::vector<std::string> origins,
                                          std::vector<std::string> names, std::vector<std::string>& faults);
    static void ThrowIfAny(const std::vector<std::string>& faults);
};

}  // namespace game::platform
