/*
 * Enters the main screen with a finished episode in the context, waits for the clear panel, then
 * samples it once a frame until it reports itself revealed. Each event is kept as the number of
 * the frame that first showed it, and the tests compare differences between those numbers. The
 * expected gaps assume 60 frames a second, so 0.3 s is 18 frames. Item counts must be set before
 * the panel is reached.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/CanvasGroup.h"
#include "UIParts/ClearPanel/ClearPanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"

namespace game::testing {
namespace {

// The clear screens reached as the player does, from the last episode of each kind, watched frame
// by frame: when each picture, value and the bonus first shows, and when Continue comes alive.
class ClearPanelRevealTest : public MainScreenFixture {
protected:
    // Frame numbers count from the start of Watch, and -1 means the event was never seen.
    struct Timeline {
        std::vector<int> pictureShown, pictureWhole;
        int playTime = -1, fans = -1, money = -1, bonus = -1, continueLive = -1;
        // Both casts are tracked whichever one is being watched, so a test can check that the
        // other stays hidden.
        bool storyPictureShown = false, gamePictureShown = false;
    };

    // Returns null when the panel has not appeared within 120 frames, so callers assert the result
    // before using it.
    ClearPanelView* Reach(StoryEpisodeKey episode) {
        auto context = std::make_shared<GameStateContext>();
        context->CompletedStoryEpisodeKey = episode;
        Enter(context);
        ClearPanelView* clear = nullptr;
        FramesUntil([&] {
            clear = PanelManager::Instance()->GetPanel<ClearPanelView>("ClearPanel");
            return clear != nullptr;
        }, 120);
        return clear;
    }
    // Keeps the first frame only: at -1, a true at frame 12 stores 12, and a true at frame 13
    // leaves it at 12.
    static int Mark(int& at, bool now, int frame) {
        if (at < 0 && now) at = frame;
        return at;
    }
    // Samples before advancing, so frame 0 is the state at the call. It gives up after 600 frames,
    // which is why callers assert IsRevealed afterwards.
    Timeline Watch(ClearPanelView& clear, const ClearPanelView::CharacterList& pictures) {
        Timeline t;
        t.pictureShown.assign(pictures.size(), -1);
        t.pictureWhole.assign(pictures.size(), -1);
        int frame = 0;
        for (; frame < 600 && !clear.IsRevealed(); ++frame) {
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                // A missing picture reads as fully transparent, so its entries stay at -1.
                const float alpha = pictures[i] ? pictures[i]->Alpha() : 0.0f;
                Mark(t.pictureShown[i], alpha > 0.0f, frame);
                Mark(t.pictureWhole[i], alpha >= 1.0f, frame);
            }
            for (const auto& g : clear.StoryClearCharacterImages()) t.storyPictureShown |= g && g->Alpha() > 0.0f;
            for (const auto& g : clear.GameClearCharacterImages()) t.gamePictureShown |= g && g->Alpha() > 0.0f;
            Mark(t.playTime, !clear.PlayTimeText().empty(), frame);
            Mark(t.fans, !clear.FansText().empty(), frame);
            Mark(t.money, !clear.MoneyText().empty(), frame);
            Mark(t.bonus, clear.ClearBonusAlpha() > 0.0f, frame);
            Mark(t.continueLive, clear.ContinueButton()->GetCustomButton()->Interactable(), frame);
            Frame();
        }
        // The loop ends before sampling the frame that completed the reveal, so Continue is read
        // once more here; if it came alive in that very frame it would otherwise stay at -1.
        Mark(t.continueLive, clear.ContinueButton()->GetCustomButton()->Interactable(), frame);
        return t;
    }
};

TEST_F(ClearPanelRevealTest, TheStoryClearShowsItsCastOneByOneThenTypesTheFiguresAndFadesTheBonusIn) {
    Items().SetItemCount(ItemName::Item_Fans, 1234567);
    Items().SetItemCount(ItemName::Item_Money, 0);
    ClearPanelView* clear = Reach(StoryEpisodeKey::Ep20);
    ASSERT_TRUE(clear);
    ASSERT_EQ(clear->StoryClearCharacterImages().size(), 3u);
    EXPECT_FALSE(clear->ContinueButton()->GetCustomButton()->Interactable());
    const Timeline t = Watch(*clear, clear->StoryClearCharacterImages());
    ASSERT_TRUE(clear->IsRevealed());
    EXPECT_FALSE(t.gamePictureShown);
    // Each picture fades in over 0.3 s; the next starts 0.4 s after it is whole.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(t.pictureWhole[i] - t.pictureShown[i], 18, 2) << i;
        if (i > 0) {
            EXPECT_NEAR(t.pictureShown[i] - t.pictureWhole[i - 1], 24, 2) << i;
        }
    }
    // Then the figures, 0.3 s apart after each is typed in at 0.05 s a character.
    EXPECT_GT(t.playTime, t.pictureWhole[2]);
    EXPECT_GT(t.fans, t.playTime);
    // Both marks are the first typed character: nine characters at 3 frames each, plus 18 of
    // pause, makes 45 frames.
    EXPECT_NEAR(t.money - t.fans, 9 * 3 + 18, 3);  // "1,234,567" then the pause
    EXPECT_GT(t.bonus, t.money);
    EXPECT_NEAR(t.continueLive - t.bonus, 30, 3);  // the bonus fades in over 0.5 s
    EXPECT_EQ(clear->FansText(), "1,234,567");
    EXPECT_EQ(clear->MoneyText(), "0");
    EXPECT_FLOAT_EQ(clear->ClearBonusAlpha(), 1.0f);
    EXPECT_TRUE(clear->ContinueButton()->IsSelected());
}

TEST_F(ClearPanelRevealTest, TheGameClearShowsOnlyItsOwnCastAndNoBonus) {
    ClearPanelView* clear = Reach(StoryEpisodeKey::Ep25);
    ASSERT_TRUE(clear);
    ASSERT_EQ(clear->GameClearCharacterImages().size(), 4u);
    const Timeline t = Watch(*clear, clear->GameClearCharacterImages());
    ASSERT_TRUE(clear->IsRevealed());
    EXPECT_FALSE(t.storyPictureShown);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_GT(t.pictureShown[i], t.pictureWhole[i - 1]) << i;
    }
    EXPECT_GT(t.playTime, t.pictureWhole[3]);
    // Still -1 means that the bonus had no opacity in any sampled frame.
    EXPECT_EQ(t.bonus, -1);
    EXPECT_FLOAT_EQ(clear->ClearBonusAlpha(), 0.0f);
    EXPECT_GT(t.continueLive, t.money);
}

}  // namespace
}  // namespace game::testing
