#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game::platform {

// One addressable asset: a file below the asset root, or a virtual address (a template registered
// in code, a scene, a locale) with no file of its own.
struct AssetCatalogEntry {
    std::string address;
    std::string path;  // below the asset root, '/'-separated; empty for a virtual address
    bool IsVirtual() const { return path.empty(); }
};

// The run-time catalogue: address -> entry, read from the file tools/assetcatalog writes.
// Format: the header line, then one entry per line, "address<TAB>path" or "address" alone;
// blank lines and lines starting with '#' are skipped.
class AssetCatalog {
public:
    static constexpr std::string_view Header = "ruvi-asset-catalog 1";

    AssetCatalog() = default;
    // Both throw AssetCatalogException naming the file and line of the first fault.
    static AssetCatalog Parse(std::string_view text, std::string_view fileName);
    static AssetCatalog LoadFile(const std::filesystem::path& file);

    static std::string Write(const std::vector<AssetCatalogEntry>& entries);

    // nullptr when the address is not catalogued.
    const AssetCatalogEntry* Find(std::string_view address) const;
    const std::vector<AssetCatalogEntry>& Entries() const { return _entries; }
    std::size_t Size() const { return _entries.size(); }

private:
    void Add(AssetCatalogEntry entry);

    std::vector<AssetCatalogEntry> _entries;
    std::unordered_map<std::string, std::size_t> _index;
};

}  // namespace game::platform
