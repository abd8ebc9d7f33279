#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/PngCheck.h"
#include "support/PngFixtures.h"

namespace game::testing {

// Pictures too large to decode, as a damaged one is: each draws as the missing picture does, is told
// once, and never reaches the decoder. One claims more than `widestSide` pixels a side (no texture
// holds it), one a size a texture could hold but past the decode budget, and one is a whole valid
// picture past the budget that would decode. `frameWith(file, shotName)` draws the screen with the
// picture read from `file`; `decoded` is what the decode observer saw.
template <class FrameWith>
void ExpectTooLargePicturesDrawAsMissing(const std::filesystem::path& folder, const std::string& filePrefix,
                                         const std::string& shotPrefix, std::uint32_t widestSide, const FrameWith& frameWith,
                                         const platform::ImagePixels& missing, std::vector<std::string>& decoded) {
    struct Case {
        std::string name;
        std::string bytes;
        const char* told;
    };
    const std::string side = std::to_string(widestSide);
    const Case cases[] = {
        {side + "x" + side + "_header", PngFixtures::HeaderOnly(widestSide, widestSide), "more than 16384 pixels a side"},
        {"16384x16384_header", PngFixtures::HeaderOnly(16384, 16384), "more than the 64 MB allowed"},
        {"4200x4200_valid", PngFixtures::Transparent(4200, 4200), "more than the 64 MB allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder / (filePrefix + c.name + ".png");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        ASSERT_FALSE(platform::PngCheck::Problem(c.bytes)) << "whole, with right CRCs";
        decoded.clear();
        platform::ScopedLogCapture log;
        EXPECT_EQ(frameWith(file.string(), shotPrefix + c.name + ".png").rgba, missing.rgba);
        int told = 0;
        for (const auto& line : log.Lines())
            if (line.text.find(file.filename().string()) != std::string::npos) {
                ++told;
                EXPECT_NE(line.text.find(c.told), std::string::npos) << line.text;
            }
        EXPECT_EQ(told, 1);
        EXPECT_EQ(std::count(decoded.begin(), decoded.end(), file.string()), 0) << "never handed to the decoder";
    }
}

}  // namespace game::testing
