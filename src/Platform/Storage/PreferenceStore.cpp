/*
 * Keeps the whole preferences object in memory, loaded by the first access, and rewrites the file
 * on each change. Getters go through Find, which loads on demand and leaves type checks to them.
 * Setters build a changed copy and give it to Persist, which makes the text, writes it and only
 * then takes the copy as current. The load also settles whether writing is allowed: an unreadable
 * file blocks it, while a missing or damaged one does not.
 */
#include "Platform/Storage/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "Platform/Log.h"
#include "Platform/Storage/BackupFile.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/JsonNesting.h"
#include "Platform/Storage/StorageException.h"

namespace game::platform {

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)), _values(nlohmann::json::object()) {}

PreferenceStore& PreferenceStore::Instance() {
    static std::unique_ptr<PreferenceStore> instance;
    auto file = DataFolder::Root() / FileName;
    // A changed root destroys the old store, so a reference from an earlier call must not be kept
    // across SetRoot.
    if (!instance || instance->File() != file) instance = std::make_unique<PreferenceStore>(file);
    return *instance;
}

void PreferenceStore::EnsureLoaded() const {
    if (_loaded) return;
    // Set before the read, so a failed load is not tried again; its outcome stands for the life of
    // the object.
    _loaded = true;
    _values = nlohmann::json::object();
    std::string text;
    try {
        text = AtomicFileWriter::Read(_file);
    } catch (const StorageException& e) {
        if (e.Error() != StorageError::FileNotFound) {
            // Not damaged, only out of reach: it is left as it is and never written over.
            _unreadable = true;
            Log::Warning("preferences unreadable, using defaults: {}", e.what());
        }
        return;
    }
    // Too deep a text becomes the same discarded value that a failed parse gives, so both take the
    // damaged branch without the deep text being parsed.
    auto parsed = IsJsonNestedDeeperThan(text) ? nlohmann::json(nlohmann::json::value_t::discarded)
                                               : nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Keep the damaged file for inspection; the next write starts a fresh one.
        std::string kept = "nowhere (it could not be moved aside)";
        try {
            kept = BackupFile::MoveAside(_file).string();
        } catch (const StorageException&) {
        }
        Log::Warning("preferences file {} is damaged; kept as {} and starting from defaults", _file.string(), kept);
        return;
    }
    _values = std::move(parsed);
}

// The pointer leads into _values and lasts only until the next successful write replaces them.
const nlohmann::json* PreferenceStore::Find(std::string_view key) const {
    EnsureLoaded();
    auto it = _values.find(std::string(key));
    return it == _values.end() ? nullptr : &*it;
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const auto* value = Find(key);
    if (!value || !value->is_number_integer()) return defaultValue;
    // Unsigned numbers count as integers too and need their own upper check: 3000000000 gives the
    // default instead of wrapping to a negative int.
    if (value->is_number_unsigned()) {
        auto v = value->get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? defaultValue : static_cast<int>(v);
    }
    auto v = value->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find(key);
    // Whole numbers are accepted as well, so a 3 stored by SetInt reads back as 3.0f.
    return value && value->is_number() ? value->get<float>() : defaultValue;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; storing one would make the file unreadable.
    if (!std::isfinite(value))
        throw StorageException(StorageError::InvalidArgument, "preference \"" + std::string(key) + "\" is not finite");
    Put(key, static_cast<double>(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    EnsureLoaded();
    // An absent key ends here, without a disk write.
    if (!_values.contains(std::string(key))) return;
    nlohmann::json next = _values;
    next.erase(std::string(key));
    Persist(next);
}

void PreferenceStore::Put(std::string_view key, nlohmann::json value) {
    if (key.empty()) throw StorageException(StorageError::InvalidArgument, "empty preference key");
    EnsureLoaded();
    // The change is made on a copy because Persist can throw, and _values must then still hold the
    // old state.
    nlohmann::json next = _values;
    next[std::string(key)] = std::move(value);
    Persist(next);
}

void PreferenceStore::Persist(const nlohmann::json& values) {
    std::string text;
    try {
        // dump() raises type_error for text that is not UTF-8; this happens before the file is
        // touched.
        text = values.dump(2);
    } catch (const nlohmann::json::type_error&) {
        throw StorageException(StorageError::InvalidArgument, "preference text is not valid UTF-8");
    }
    text += '\n';
    if (_unreadable)
        throw StorageException(StorageError::Io, "preferences file " + _file.string() + " cannot be read; it is not written over");
    AtomicFileWriter::Write(_file, text, _faultHook);
    // Reached only when the write did not throw, so memory never runs ahead of the disk.
    _values = values;
}

}  // namespace game::platform
