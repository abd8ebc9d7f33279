/*
 * Takes a story model through loading, stepping, skipping and ending, and checks what it announces
 * on the way. The model walks a list of lines by index: the list is loaded, the first line is then
 * chosen by a separate call, and stepping past the last one raises the end event. The fixture
 * counts end events and records announced lines from set-up on, so the model's starting state is
 * part of what is compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Repository/Storage/SystemStorage.h"
#include "UIParts/StoryStagePanel/StoryStageModel.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

StageScriptData Line(const std::string& key) {
    StageScriptData line;
    line.ScriptKey = key;
    line.ContentKey = key;
    line.StoryEpisodeKey = StoryEpisodeKey::Ep02;
    return line;
}

StageCharaData Chara(StoryCharaKey key) {
    StageCharaData chara;
    chara.CharaName = key;
    return chara;
}

class StoryStageModelTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        model.OnStoryEnd().Subscribe([this] { ++ends; }).AddTo(subscriptions);
        // Subscribing delivers the current value at once, so the record begins with "-" for the
        // state without a line.
        model.CurrentStageScriptData()
            .Subscribe([this](const std::optional<StageScriptData>& line) { announced.push_back(line ? line->ScriptKey : "-"); })
            .AddTo(subscriptions);
    }
    void TearDown() override {
        // The handlers write into members of this fixture, so they are detached before the base
        // class tears down.
        subscriptions.Dispose();
        GameTestFixture::TearDown();
    }
    StoryStageModel model;
    int ends = 0;
    std::vector<std::string> announced;
    platform::CompositeDisposable subscriptions;
};

TEST_F(StoryStageModelTest, LinesAreAnnouncedOneByOneAndPassingTheLastEndsTheStory) {
    model.SetStageScriptDataList(StoryEpisodeKey::Ep02, {Line("Ep02_1"), Line("Ep02_2")});
    EXPECT_EQ(model.CurrentIndex(), -1);
    model.NextStageScriptData();  // before the first line
    EXPECT_EQ(ends, 1);
    model.SetFirstStageScriptData();
    model.NextStageScriptData();
    EXPECT_EQ(announced, (std::vector<std::string>{"-", "Ep02_1", "Ep02_2"}));
    model.NextStageScriptData();
    model.NextStageScriptData();
    // One end came from the step before the first line and two from the steps past the second, 1 +
    // 2 = 3; the index meanwhile stays on the last line.
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(model.CurrentIndex(), 1);
    model.OnSkipRequested();
    EXPECT_EQ(ends, 4);
}

TEST_F(StoryStageModelTest, AnEmptyEpisodeHasNoFirstLineAndEndsAtOnce) {
    model.SetStageScriptDataList(StoryEpisodeKey::Ep02, {});
    EXPECT_FALSE(model.GetFirstStageScriptData());
    model.SetFirstStageScriptData();
    // With nothing to select the index stays at -1, and no second value is announced.
    EXPECT_EQ(model.CurrentIndex(), -1);
    model.NextStageScriptData();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(announced, (std::vector<std::string>{"-"}));
}

TEST_F(StoryStageModelTest, TheTextTableFollowsTheEpisodesKind) {
    struct Case {
        StoryEpisodeKey episode;
        const char* table;
    };
    // An episode of None counts as a story episode and not as a tutorial.
    for (const Case& c : {Case{StoryEpisodeKey::Tutorial03, "StringTutorialScriptTable"},
                          Case{StoryEpisodeKey::Ep03, "StringStoryScriptTable"},
                          Case{StoryEpisodeKey::None, "StringStoryScriptTable"}}) {
        model.SetStageScriptDataList(c.episode, {});
        EXPECT_EQ(model.ContentLocalizationTableName(), c.table);
        EXPECT_EQ(model.ReadEpisodeKey(), c.episode);
    }
}

TEST_F(StoryStageModelTest, SlotChangesAreReportedOnceAgainstTheLastRecordedCharacter) {
    using K = StoryCharaKey;
    struct Step {
        K left, center, right;
        std::vector<bool> changed;
    };
    // The call both compares and records, which is why a repeated step reports no change. A slot
    // that was empty and stays empty is no change either. In the third step the left goes from
    // Ruvi to none and the right from Manager to Ruvi.
    const std::vector<Step> steps{
        {K::Chara_Ruvi, K::Chara_None, K::Chara_Manager, {true, false, true}},
        {K::Chara_Ruvi, K::Chara_None, K::Chara_Manager, {false, false, false}},
        // Ruvi crosses to the right: both slots change.
        {K::Chara_None, K::Chara_None, K::Chara_Ruvi, {true, false, true}},
        {K::Chara_None, K::Chara_None, K::Chara_Ruvi, {false, false, false}},
    };
    for (const Step& step : steps) {
        auto result = model.GetDisplayCharacterData(Chara(step.left), Chara(step.center), Chara(step.right));
        ASSERT_EQ(result.size(), 3u);
        std::vector<bool> changed;
        for (const auto& slot : result) changed.push_back(slot.second);
        EXPECT_EQ(changed, step.changed);
    }
    // After the reset the same Ruvi on the right counts as new, while the left, empty before and
    // now, does not.
    model.ResetDisplayCharacterData();
    auto result = model.GetDisplayCharacterData(Chara(K::Chara_None), Chara(K::Chara_None), Chara(K::Chara_Ruvi));
    EXPECT_TRUE(result[2].second);
    EXPECT_FALSE(result[0].second);
}

TEST_F(StoryStageModelTest, AutoSwitchAndDelay) {
    std::vector<bool> autos;
    model.IsAutoMode().Subscribe([&](bool on) { autos.push_back(on); }).AddTo(subscriptions);
    model.SetAutoMode(false);
    model.ToggleAutoMode();
    model.SetAutoMode(true);
    // Setting the value the mode already has announces nothing: the false comes from subscribing
    // and the true from the toggle.
    EXPECT_EQ(autos, (std::vector<bool>{false, true}));
    EXPECT_EQ(model.AutoDelaySeconds(), 2.0f);
    model.SetAutoSpeed(AutoSpeed::Fast);
    EXPECT_EQ(model.AutoDelaySeconds(), 1.0f);
}

TEST_F(StoryStageModelTest, EndingRecordsTheEpisodeOnceAndClearsTheLine) {
    // The list of read episodes is kept in System(), so a game has to be started before an ending
    // can be recorded there.
    Install(_data);
    StartNewGame();
    model.SetStageScriptDataList(StoryEpisodeKey::Ep02, {Line("Ep02_1")});
    model.SetFirstStageScriptData();
    model.EndStoryStage();
    model.EndStoryStage();
    EXPECT_TRUE(System().IsReadStoryName(StoryEpisodeKey::Ep02));
    EXPECT_FALSE(model.CurrentStageScriptData().Value());
    const auto& read = System().ReadStoryEpisodeKeyList();
    EXPECT_EQ(std::count(read.begin(), read.end(), StoryEpisodeKey::Ep02), 1);
}

TEST_F(StoryStageModelTest, EndingWithoutARunningGameStillClearsTheLine) {
    model.SetStageScriptDataList(StoryEpisodeKey::Ep02, {Line("Ep02_1")});
    model.SetFirstStageScriptData();
    // No game was started, so the ending has to get past the recording step and still clear the
    // line.
    model.EndStoryStage();
    EXPECT_FALSE(model.CurrentStageScriptData().Value());
}

}  // namespace
}  // namespace game::testing
