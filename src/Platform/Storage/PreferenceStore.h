#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Platform/Storage/AtomicFileWriter.h"

namespace game::platform {

// Small typed values by key (texts, whole numbers, reals), kept in one JSON file and written
// through at every change. A value read as the wrong kind gives the default.
class PreferenceStore {
public:
    static constexpr std::string_view FileName = "Preferences.json";

    explicit PreferenceStore(std::filesystem::path file);

    // The store in DataFolder::Root(); follows a later DataFolder::SetRoot.
    static PreferenceStore& Instance();

    const std::filesystem::path& File() const { return _file; }

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    // Each write goes to disk at once; a failed write throws StorageException and keeps the old value.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);

    void SetWriteFaultHookForTests(AtomicFileWriter::FaultHook hook) { _faultHook = std::move(hook); }

private:
    const nlohmann::json* Find(std::string_view key) const;
    void Put(std::string_view key, nlohmann::json value);
    void Persist(const nlohmann::json& values);
    void EnsureLoaded() const;

    std::filesystem::path _file;
    mutable nlohmann::json _values;
    mutable bool _loaded = false;
    mutable bool _unreadable = false;  // there, but it could not be read: kept, not replaced
    AtomicFileWriter::FaultHook _faultHook;
};

}  // namespace game::platform
