/*
 * Checks the shared TextInput: whether text is wanted, the composition in progress, and the queue
 * of commits and backspaces that TakeEvents hands out. The fixture resets the instance around each
 * test because all of them use the same one.
 */
#include "Platform/Input/TextInput.h"

#include <gtest/gtest.h>

using namespace game::platform;

namespace {

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override { TextInput::Instance().Reset(); }
    void TearDown() override { TextInput::Instance().Reset(); }
};

TEST_F(TextInputTest, TheWishIsCountedSoTheBackendAppliesEachChangeOnce) {
    TextInput& text = TextInput::Instance();
    // Compared with its starting value, so the test does not rely on what Reset leaves in the
    // count.
    const auto before = text.Revision();
    text.Start();
    text.Start();
    EXPECT_EQ(text.Revision(), before + 1);
    text.Stop();
    text.Stop();
    EXPECT_EQ(text.Revision(), before + 2);
    EXPECT_FALSE(text.IsActive());
}

TEST_F(TextInputTest, OnlyFinalTextIsQueuedAndAStopForgetsWhatTheOldFocusHadNotRead) {
    TextInput& text = TextInput::Instance();
    text.QueueCommit("early");
    text.SetComposition("early");
    EXPECT_TRUE(text.TakeEvents().empty()) << "off: typing belongs to nobody";
    EXPECT_FALSE(text.IsComposing());

    text.Start();
    text.SetComposition("か");
    EXPECT_TRUE(text.TakeEvents().empty()) << "composed text is not committed";
    text.QueueCommit("漢字");
    EXPECT_FALSE(text.IsComposing()) << "the final text ends the composition";
    // An empty commit queues nothing, which is why two events are expected below and not three.
    text.QueueCommit("");
    text.QueueBackspace();
    const std::vector<TextInputEvent> events = text.TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, TextInputEvent::Type::Commit);
    EXPECT_EQ(events[0].text, "漢字");
    EXPECT_EQ(events[1].type, TextInputEvent::Type::Backspace);

    text.QueueCommit("unread");
    text.SetComposition("み");
    // Stop drops both the unread commit and the open composition, so the next Start begins with
    // neither.
    text.Stop();
    text.Start();
    EXPECT_TRUE(text.TakeEvents().empty());
    EXPECT_FALSE(text.IsComposing());
}

}  // namespace
