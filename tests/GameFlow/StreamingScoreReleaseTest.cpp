/*
 * Checks how a planned score is split into popups over a 30 second stream. Begin prepares a model
 * with a plan, records its popup events and starts the release; Run then advances stream time and
 * engine frames side by side. The recorded events are the evidence, read through Sum for totals
 * and Of for timing. Freezing stream time while frames go on shows which of the two clocks the
 * release follows.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "GameFlow/SubPanelHandlers/StreamingScoreRelease.h"
#include "Platform/Random.h"
#include "support/PlatformFixture.h"
#include "UIParts/StreamingPanel/StreamingModel.h"

namespace game::testing {
namespace {

// One popup as it was raised: the stream time at that moment, the status it paid into and the
// points it carried.
struct Release {
    float time;
    StreamStatus status;
    int amount;
};

class StreamingScoreReleaseTest : public PlatformFixture {
protected:
    // Must stay above the model and the release, which are both built with its address. The fixed
    // seed makes the rhythm the same in every run.
    platform::Random random{77};
    std::shared_ptr<StreamingModel> model = std::make_shared<StreamingModel>(&random);
    StreamingScoreRelease release{&random};
    std::vector<Release> events;
    platform::Subscription subscription;

    // The order matters: the plan is set before the stream starts, the intro is completed so that
    // time can run, and the listener is attached before the release begins so that the first popup
    // is not missed.
    void Begin(StreamingScoreData planned) {
        model->SetRankRewardConfigList({{StreamingRank::E, 1, 1, 10, 0}});
        model->SetTargetValues(planned, 1000);
        model->StartStreaming(100, 1);
        model->CompleteIntro();
        subscription = model->OnScorePopup().Subscribe([this](const ScorePopupData& p) {
            events.push_back({model->StreamingTime().Value(), p.StatusType, p.Value});
        });
        release.StartContinuousScorePopups(model);
    }
    // Stream frames: stream time moves with the frame unless frozen.
    void Run(float seconds, bool frozen = false, float dt = 1.0f / 30.0f) {
        for (float t = 0; t < seconds; t += dt) {
            // Stream time moves before the frame runs, so the release sees the new time in that
            // frame. When frozen, the frame still passes but stream time stands still.
            if (!frozen) model->Update(dt);
            Frames(1, dt);
        }
    }
    int Sum(StreamStatus status) const {
        int sum = 0;
        for (const auto& e : events)
            if (e.status == status) sum += e.amount;
        return sum;
    }
    std::vector<Release> Of(StreamStatus status) const {
        std::vector<Release> out;
        for (const auto& e : events)
            if (e.status == status) out.push_back(e);
        return out;
    }
};

TEST_F(StreamingScoreReleaseTest, APlannedScoreIsPaidOutInChunksFollowingStreamTime) {
    Begin({0, 0, 0, 1000});
    // One second past the end, so that the closing release is included.
    Run(31.0f);
    const auto talk = Of(StreamStatus::Status_Talk);
    // With gaps of at most 1.56 s, 30 seconds hold about 19 releases, so more than 10 leaves ample
    // room.
    ASSERT_GT(talk.size(), 10u);
    EXPECT_GE(talk.front().time, 0.3f);
    EXPECT_LE(talk.front().time, 1.6f);
    int cumulative = 0;
    for (std::size_t i = 0; i < talk.size(); ++i) {
        cumulative += talk[i].amount;
        // The last chunk is left out: it takes whatever remains, which may be under 3 points, and
        // has no following gap to measure.
        if (i + 1 < talk.size()) {
            EXPECT_GE(talk[i].amount, 3);
            // The running total follows the share of time gone by: at 15 s it should be 15 / 30 ×
            // 1000 = 500, give or take 53.
            EXPECT_NEAR(cumulative, talk[i].time / 30.0f * 1000.0f, 50.0f + 3.0f) << "at " << talk[i].time;
            const float gap = talk[i + 1].time - talk[i].time;
            EXPECT_GE(gap, 0.74f);
            EXPECT_LE(gap, 1.56f);
        }
    }
    EXPECT_EQ(cumulative, 1000) << "the whole plan, nothing more";
    EXPECT_EQ(Sum(StreamStatus::Status_Planning) + Sum(StreamStatus::Status_Voice) + Sum(StreamStatus::Status_Gameplay), 0)
        << "a plan of 0 raises no event";
    EXPECT_EQ(release.RemainingScore(), (std::array<int, 4>{0, 0, 0, 0}));
}

// By time alone, 7 points would have earned 0.7 after 3 seconds. A plan this small is paid in full
// at its first release, not in crumbs.
TEST_F(StreamingScoreReleaseTest, ASmallPlanGoesOutAsOneChunk) {
    Begin({7, 0, 0, 0});
    Run(3.0f);
    const auto planning = Of(StreamStatus::Status_Planning);
    ASSERT_EQ(planning.size(), 1u);
    EXPECT_EQ(planning[0].amount, 7);
}

TEST_F(StreamingScoreReleaseTest, AtTheEndWhatIsLeftGoesOutAtOnce) {
    Begin({5000, 5000, 5000, 5000});
    Run(29.9f);
    const int before = Sum(StreamStatus::Status_Voice);
    // Something must still be unpaid just before the end, or the check after it would prove
    // nothing.
    EXPECT_LT(before, 5000);
    // Carries stream time from 29.9 s over the 30 s mark, where the remainder is due in one go.
    Run(0.5f);
    EXPECT_EQ(Sum(StreamStatus::Status_Voice), 5000);
    EXPECT_EQ(Sum(StreamStatus::Status_Gameplay), 5000);
}

TEST_F(StreamingScoreReleaseTest, AFrozenStreamReleasesAtMostOnceMorePerStatus) {
    Begin({3000, 3000, 3000, 3000});
    Run(10.0f);
    const std::size_t before = events.size();
    // Frames worth 5 seconds pass without stream time. A release driven by frame time would, at
    // gaps of up to 1.56 s, pay Talk about three times. A single one that was already due is
    // allowed.
    Run(5.0f, /*frozen=*/true);
    std::map<StreamStatus, int> during;
    // A status without an event in this span gets no entry, which counts as none.
    for (std::size_t i = before; i < events.size(); ++i) ++during[events[i].status];
    for (auto [status, count] : during) EXPECT_LE(count, 1) << static_cast<int>(status);
}

TEST_F(StreamingScoreReleaseTest, AStreamStoppedEarlyLosesTheRest) {
    Begin({2000, 0, 0, 0});
    Run(14.0f);
    release.StopContinuousScorePopups();
    // Stopping again must change nothing; the sum is taken after both calls.
    release.StopContinuousScorePopups();
    const int released = Sum(StreamStatus::Status_Planning);
    // Integer arithmetic gives 2000 × 14 / 30 = 933, and the wide margin covers a chunk that is
    // just about to go out or has just gone.
    EXPECT_NEAR(released, 2000 * 14 / 30, 200);
    // Takes stream time to 34 s, past the point where a running release would pay the remainder.
    Run(20.0f);
    EXPECT_EQ(Sum(StreamStatus::Status_Planning), released) << "no final release after a stop";
    EXPECT_FALSE(release.IsRunning());
}

TEST_F(StreamingScoreReleaseTest, LaterSlotsReleaseAtASlowerRhythm) {
    Begin({3000, 0, 0, 3000});
    Run(29.0f);
    EXPECT_GT(Of(StreamStatus::Status_Planning).size(), Of(StreamStatus::Status_Gameplay).size());
}

// The model is streaming but SetTargetValues was not called, so there is nothing to pay out and
// the release must not start.
TEST_F(StreamingScoreReleaseTest, WithoutAPlanNothingRuns) {
    model->SetRankRewardConfigList({{StreamingRank::E, 1, 1, 10, 0}});
    model->StartStreaming(100, 1);
    release.StartContinuousScorePopups(model);
    EXPECT_FALSE(release.IsRunning());
    // A null model is accepted and likewise leaves the release idle.
    release.StartContinuousScorePopups(nullptr);
    EXPECT_FALSE(release.IsRunning());
}

}  // namespace
}  // namespace game::testing
