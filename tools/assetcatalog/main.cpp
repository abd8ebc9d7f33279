// Build step: catalogues assets/ and writes the run-time catalogue and the asset-name table.
// Usage: assetcatalog <asset root> <catalogue out> <table header out> <table source out>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Assets/AssetCatalogBuilder.h"
#include "Platform/Assets/AssetCatalogException.h"

namespace {

// Leaves an unchanged file alone so that its dependants are not rebuilt.
bool WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
    {
        // The inner scope closes the reader before the file is replaced. A missing file skips the
        // comparison and is written.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == text) return true;
        }
    }
    // This error is not checked here: without the folder, the temporary file fails to open and the
    // flush below reports it.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside the target and then renamed over it, so a failed write leaves the old file
    // whole.
    const auto temp = std::filesystem::path(file.string() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out write errors while they can still stop the rename; the scope then
        // closes the file.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <asset root> <catalogue> <table header> <table source>\n", argv[0]);
        return 2;
    }
    using game::platform::AssetCatalogBuilder;
    try {
        const auto entries = AssetCatalogBuilder::Scan(argv[1]);
        // All three texts are built before the first write, so an exception while scanning or
        // generating leaves every output as it was.
        const std::pair<const char*, std::string> outputs[] = {
            {argv[2], AssetCatalogBuilder::CatalogText(entries)},
            {argv[3], AssetCatalogBuilder::TableHeader(entries)},
            {argv[4], AssetCatalogBuilder::TableSource(entries)},
        };
        for (const auto& [file, text] : outputs) {
            // The first failure ends the run; outputs written before it stay.
            if (!WriteIfChanged(file, text)) {
                std::fprintf(stderr, "assetcatalog: cannot write %s\n", file);
                return 1;
            }
        }
    } catch (const game::platform::AssetCatalogException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetcatalog: %s\n", e.what());
        return 1;
    }
    return 0;
}
