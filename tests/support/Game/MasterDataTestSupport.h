#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/Stores/StaticDataLoader.h"

namespace game::test {

inline CsvRow Row(std::string_view line) { return CsvTableReader::SplitLine(line); }

inline std::filesystem::path DataSetDir() { return std::filesystem::path(RUVI_FIXTURES_DIR) / "masterdata" / "dataset"; }

// The fixture data set, with some addresses' texts replaced (nullopt: the asset is missing).
inline TextSource DataSetWith(std::map<std::string, std::optional<std::string>> overrides = {}) {
    TextSource folder = StaticDataLoader::FolderTextSource(DataSetDir());
    return [folder, overrides = std::move(overrides)](const std::string& address) -> std::optional<std::string> {
        if (auto it = overrides.find(address); it != overrides.end()) return it->second;
        return folder(address);
    };
}

// Runs fn and returns the message of the exception of type E it throws; fails the test otherwise.
template <typename E, typename Fn>
std::string MessageOf(Fn&& fn) {
    try {
        fn();
    } catch (const E& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "threw another error: " << e.what();
        return {};
    }
    ADD_FAILURE() << "did not throw";
    return {};
}

}  // namespace game::test
