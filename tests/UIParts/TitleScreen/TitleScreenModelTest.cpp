#include <gtest/gtest.h>

#include "Repository/Save/SaveDataRepository.h"
#include "UIParts/TitleScreen/TitleScreenModel.h"
#include "support/Game/GameTestFixture.h"

namespace game::testing {
namespace {

// The model reads the game store's save files once, when it is made.
class TitleScreenModelTest : public GameTestFixture {};

TEST_F(TitleScreenModelTest, ASaveInAnySlotOrTheAutomaticOneCounts) {
    MakeStore();
    EXPECT_FALSE(TitleScreenModel().HasSaveData());
    for (int slot : {-1, 50}) {
        SCOPED_TRACE(slot);
        SaveSlot(slot);
        EXPECT_TRUE(TitleScreenModel().HasSaveData());
        Files().DeleteFile(SaveDataRepository::GameStorageDataPath(slot));
        // Half a slot is no save, and the test clears it away.
        EXPECT_FALSE(TitleScreenModel().HasSaveData());
        EXPECT_FALSE(Files().FileExists(SaveDataRepository::SaveDisplayPath(slot)));
    }
}

TEST_F(TitleScreenModelTest, TheAnswerIsTakenOnceWhenTheModelIsMade) {
    MakeStore();
    const TitleScreenModel model;
    SaveSlot(3);
    EXPECT_FALSE(model.HasSaveData());
    EXPECT_TRUE(TitleScreenModel().HasSaveData());
}

TEST_F(TitleScreenModelTest, WithoutASaveStoreThereIsNoSave) { EXPECT_FALSE(TitleScreenModel(nullptr).HasSaveData()); }

}  // namespace
}  // namespace game::testing
