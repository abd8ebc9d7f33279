#include "Platform/Assets/AssetCatalogBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "Platform/Assets/AssetCatalogException.h"
#include "Platform/Assets/AssetKeyRule.h"

namespace game::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAudioExtensions[] = {".ogg", ".wav"};

struct Collected {
    std::vector<AssetCatalogEntry> entries;
    std::vector<std::string> origins;  // where each entry came from, for messages
    std::vector<std::string> names;    // a manifest's own name for the entry; empty: from the address
    std::vector<std::string> faults;
};

std::string Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsPlainRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::istringstream parts{std::string(path)};
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return path.back() != '/';
}

void ReadManifest(const fs::path& root, const std::string& relative, Collected& out) {
    std::ifstream in(root / relative, std::ios::binary);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string where = "assets/" + relative + ":" + std::to_string(number);
        std::string text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        AssetCatalogEntry entry;
        std::string name;
        if (auto arrow = text.find("=>"); arrow != std::string::npos) {
            entry.address = Trim(std::string_view(text).substr(0, arrow));
            entry.path = Trim(std::string_view(text).substr(arrow + 2));
            // "address => path as Name": addresses whose file names hold no usable letters (or
            // collide once reduced to them) are named by the manifest instead.
            if (auto as = entry.path.rfind(" as "); as != std::string::npos) {
                name = Trim(std::string_view(entry.path).substr(as + 4));
                entry.path = Trim(std::string_view(entry.path).substr(0, as));
                if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameCharacter)) {
                    out.faults.push_back(where + ": alias name \"" + name +
                                         "\" must be ASCII letters, digits and '_' only");
                    continue;
                }
            }
            if (entry.address.empty()) {
                out.faults.push_back(where + ": empty address");
                continue;
            }
            if (!IsPlainRelative(entry.path)) {
                out.faults.push_back(where + ": alias path \"" + entry.path + "\" is not a plain path below assets/");
                continue;
            }
            std::error_code ec;
            if (!fs::is_regular_file(root / entry.path, ec)) {
                out.faults.push_back(where + ": alias path \"" + entry.path + "\" names no file");
                continue;
            }
        } else {
            entry.address = text;
        }
        if (entry.address.empty()) {
            out.faults.push_back(where + ": empty address");
            continue;
        }
        out.entries.push_back(std::move(entry));
        out.origins.push_back(where);
        out.names.push_back(std::move(name));
    }
}

void AddFile(const std::string& relative, Collected& out) {
    const std::string where = "assets/" + relative;
    auto add = [&](std::string address) {
        out.entries.push_back({std::move(address), relative});
        out.origins.push_back(where);
        out.names.emplace_back();
    };
    const fs::path path(relative);
    auto first = path.begin();
    const std::string top = first->string();
    const std::vector<std::string> parts(path.begin(), path.end());

    if (top == "Project") {
        add("Assets/" + relative);
    } else if (top == "Localization") {
        const std::string table = parts.size() == 3 ? parts[1] : std::string();
        const std::string stem = path.stem().string();
        if (parts.size() != 3 || path.extension() != ".json" || stem.size() <= table.size() + 1 ||
            stem.compare(0, table.size() + 1, table + "_") != 0) {
            out.faults.push_back(where + ": a string table must be Localization/<Table>/<Table>_<locale>.json");
            return;
        }
        add(stem);
    } else if (top == "Audio") {
        const bool known = std::any_of(std::begin(kAudioExtensions), std::end(kAudioExtensions),
                                       [&](const char* ext) { return path.extension() == ext; });
        if (parts.size() != 3 || (parts[1] != "SE" && parts[1] != "BGM") || !known) {
            out.faults.push_back(where + ": a sound must be Audio/SE/<name>.ogg|.wav or Audio/BGM/<name>.ogg|.wav");
            return;
        }
        add("Audio/" + parts[1] + "/" + path.stem().string());
    }
}

bool IsReservedIdentifier(const std::string& name) {
    return name.find("__") != std::string::npos || (name.size() >= 2 && name[0] == '_' && name[1] >= 'A' && name[1] <= 'Z');
}

std::string EscapeLiteral(std::string_view text) {
    // Octal escapes for every byte outside printable ASCII keep the literal independent of the
    // compiler's source and execution character sets.
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char buffer[5];
            std::snprintf(buffer, sizeof buffer, "\\%03o", byte);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<AssetCatalogBuilder::Named> AssetCatalogBuilder::Scan(const fs::path& assetRoot) {
    Collected collected;
    std::error_code ec;
    if (fs::exists(assetRoot, ec)) {
        std::vector<std::string> files;
        for (auto it = fs::recursive_directory_iterator(assetRoot, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!name.empty() && name.front() == '.') {
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file()) files.push_back(fs::relative(it->path(), assetRoot).generic_string());
        }
        if (ec) throw AssetCatalogException(assetRoot.string() + ": cannot scan: " + ec.message());
        std::sort(files.begin(), files.end());
        for (const auto& relative : files) {
            if (fs::path(relative).extension() == ".addresses")
                ReadManifest(assetRoot, relative, collected);
            else
                AddFile(relative, collected);
        }
    }
    auto named = NameEntries(std::move(collected.entries), std::move(collected.origins), std::move(collected.names),
                             collected.faults);
    ThrowIfAny(collected.faults);
    return named;
}

std::vector<AssetCatalogBuilder::Named> AssetCatalogBuilder::Name(std::vector<AssetCatalogEntry> entries,
                                                                  std::vector<std::string> origins) {
    std::vector<std::string> faults;
    auto named = NameEntries(std::move(entries), std::move(origins), {}, faults);
    ThrowIfAny(faults);
    return named;
}

std::vector<AssetCatalogBuilder::Named> AssetCatalogBuilder::NameEntries(std::vector<AssetCatalogEntry> entries,
                                                                         std::vector<std::string> origins,
                                                                         std::vector<std::string> names,
                                                                         std::vector<std::string>& faults) {
    origins.resize(entries.size());
    names.resize(entries.size());
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return entries[a].address < entries[b].address; });

    std::map<std::string, std::size_t> byAddress, byKey, byConstant;
    std::vector<Named> named;
    for (std::size_t i : order) {
        const auto& entry = entries[i];
        const std::string& where = origins[i];
        if (HasControlCharacter(entry.address) || HasControlCharacter(entry.path)) {
            faults.push_back(where + ": address or path holds a control character");
            continue;
        }
        if (auto [it, fresh] = byAddress.emplace(entry.address, i); !fresh) {
            faults.push_back(where + ": address \"" + entry.address + "\" is already given by " + origins[it->second]);
            continue;
        }
        std::string key = names[i].empty() ? AssetKeyRule::KeyOf(entry.address) : names[i];
        if (key.empty()) {
            faults.push_back(where + ": address \"" + entry.address + "\" gives an empty name (no ASCII letter or digit)");
            continue;
        }
        if (auto [it, fresh] = byKey.emplace(key, i); !fresh) {
            faults.push_back(where + ": name \"" + key + "\" of \"" + entry.address + "\" collides with \"" +
                             entries[it->second].address + "\" from " + origins[it->second]);
            continue;
        }
        // A name that starts with a digit is kept in the table; its constant gets a leading '_'.
        std::string constant = (key[0] >= '0' && key[0] <= '9') ? "_" + key : key;
        if (IsReservedIdentifier(constant) || constant == "AddressList") {
            faults.push_back(where + ": name \"" + key + "\" of \"" + entry.address + "\" cannot be a C++ constant; rename the asset");
            continue;
        }
        if (auto [it, fresh] = byConstant.emplace(constant, i); !fresh) {
            faults.push_back(where + ": constant \"" + constant + "\" of \"" + entry.address + "\" collides with \"" +
                             entries[it->second].address + "\" from " + origins[it->second]);
            continue;
        }
        named.push_back({entry, std::move(key), std::move(constant)});
    }
    return named;
}

void AssetCatalogBuilder::ThrowIfAny(const std::vector<std::string>& faults) {
    if (faults.empty()) return;
    std::string message = "asset catalogue: " + std::to_string(faults.size()) + " fault(s):";
    for (const auto& fault : faults) message += "\n  " + fault;
    throw AssetCatalogException(message);
}

std::string AssetCatalogBuilder::CatalogText(const std::vector<Named>& entries) {
    std::vector<AssetCatalogEntry> plain;
    plain.reserve(entries.size());
    for (const auto& n : entries) plain.push_back(n.entry);
    return AssetCatalog::Write(plain);
}

std::string AssetCatalogBuilder::TableHeader(const std::vector<Named>& entries) {
    std::string out =
        "// Generated by tools/assetcatalog from assets/; do not edit.\n"
        "#pragma once\n\n"
        "#include <string_view>\n\n"
        "#include \"Addressable/AddressTable.h\"\n\n"
        "namespace game {\n\n"
        "// Every asset's name and its address.\n"
        "class AddressableAssetAddress {\n"
        "public:\n";
    for (const auto& n : entries)
        out += "    static constexpr std::string_view " + n.constant + " = \"" + EscapeLiteral(n.entry.address) + "\";\n";
    out +=
        "\n"
        "    // Name -> address for all " + std::to_string(entries.size()) + " names, in table order.\n"
        "    static const AddressTable& AddressList();\n"
        "};\n\n"
        "}  // namespace game\n";
    return out;
}

std::string AssetCatalogBuilder::TableSource(const std::vector<Named>& entries) {
    std::string out =
        "// Generated by tools/assetcatalog from assets/; do not edit.\n"
        "#include \"Addressable/AddressableAssetAddress.h\"\n\n"
        "namespace game {\n\n"
        "namespace {\n\n"
        "// A constant array compiles in a fraction of the time a braced list of this size takes.\n"
        "constexpr AddressTable::Entry kEntries[] = {\n";
    for (const auto& n : entries)
        out += "    {\"" + EscapeLiteral(n.key) + "\", AddressableAssetAddress::" + n.constant + "},\n";
    out +=
        "};\n\n"
        "}  // namespace\n\n"
        "const AddressTable& AddressableAssetAddress::AddressList() {\n"
        "    static const AddressTable table(kEntries);\n"
        "    return table;\n"
        "}\n\n"
        "}  // namespace game\n";
    return out;
}

}  // namespace game::platform
