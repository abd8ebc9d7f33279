#pragma once

#include <gtest/gtest.h>

#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/SceneManager.h"

namespace game::testing {

// A clean frame loop and scene for each test; frames are driven by hand.
class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }

    static void ResetPlatform() {
        platform::SceneManager::Instance().Reset();
        platform::FrameLoop::Instance().Reset();
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) platform::FrameLoop::Instance().Tick(dt);
    }
    // Steps frames until `done` holds or `limit` frames have run; answers whether it held.
    template <typename Pred>
    static bool FramesUntil(Pred done, int limit = 600, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < limit && !done(); ++i) platform::FrameLoop::Instance().Tick(dt);
        return done();
    }
};

}  // namespace game::testing
