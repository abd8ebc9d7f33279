/*
 * File helpers for tests: a folder per test, cleared on each request, plus whole-file reads and
 * writes in binary mode, so bytes are compared unchanged.
 */
#pragma once

#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace game::test {

// A fresh, empty folder below the build's test output, named after the running test.
inline std::filesystem::path FreshTestFolder() {
    // Needs a running test: outside one there is no current test info to name the folder.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised names hold slashes; "A/Suite.Case/0" becomes "A_Suite.Case_0", a single folder
    // level.
    for (char& c : name)
        if (c == '/') c = '_';
    auto folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "services" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

inline std::filesystem::path ServicesFixtures() { return std::filesystem::path(RUVI_FIXTURES_DIR) / "services"; }

}  // namespace game::test
