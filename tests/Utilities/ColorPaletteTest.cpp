/*
 * Pins the two resource cost colours by value and ties the insufficient one to the HP danger
 * colour, so changing one alone fails here.
 */
#include "Utilities/ColorPalette.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

TEST(ColorPalette, CostsAreWhiteWhenAffordableAndTheDangerRedWhenShort) {
    using Resource = ColorPalette::ResourceColor;
    EXPECT_EQ(Resource::NormalColor, platform::Color::White());
    // 255, 95, 95, opaque.
    EXPECT_FLOAT_EQ(Resource::InsufficientColor.r, 1.0f);
    // 95 / 255 = 0.37255, hence a tolerance instead of float equality.
    EXPECT_NEAR(Resource::InsufficientColor.g, 0.3725f, 1e-4f);
    EXPECT_NEAR(Resource::InsufficientColor.b, 0.3725f, 1e-4f);
    EXPECT_FLOAT_EQ(Resource::InsufficientColor.a, 1.0f);
    EXPECT_EQ(Resource::InsufficientColor, ColorPalette::HPColor::DangerColor);
}

}  // namespace
