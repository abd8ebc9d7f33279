/*
 * Checks that a capture sees formatted lines, Debug ones included, and that the minimum level is
 * Info again once the capture's scope has ended.
 */
#include "Platform/Log.h"

#include <gtest/gtest.h>

using namespace game::platform;

TEST(Log, CaptureSeesLinesAtOrAboveTheMinimumAndRestoresTheSink) {
    {
        ScopedLogCapture capture;
        Log::Warning("slot {} is damaged", 3);
        Log::Debug("detail");
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "slot 3 is damaged"));
        EXPECT_TRUE(capture.Contains(LogLevel::Debug, "detail"));
        EXPECT_FALSE(capture.Contains(LogLevel::Error, "slot"));
    }
    EXPECT_EQ(Log::MinimumLevel(), LogLevel::Info);
}
