/*
 * Drives the save screen through its real view, dialogs and input, and checks what ends up in the
 * save store. Each test opens the screen with OpenSave, which starts ShowAsync and keeps the
 * running task in `showing`, then clicks slots, answers the confirm dialog and steps frames until
 * the handler reports no sub panel open. Writes run in the background, so a test has to wait for
 * the writer as well as for frames before it looks at results. One test swaps in its own save
 * layer on a disk that holds writes, and that swap must come before OpenSave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "GameFlow/SubPanelHandlers/SavePanelHandler.h"
#include "Repository/Storage/GameStorage.h"
#include "UIParts/SavePanel/SavePanelView.h"
#include "Repository/Storage/SystemStorage.h"
#include "UIParts/SettingPanel/OptionsTestSupport.h"
#include "support/SlowDisk.h"

namespace game::testing {
namespace {

// The screen's saves go to the game's own writer, off the frame, as in the game.
class SavePanelHandlerTest : public OptionsFixture {
protected:
    // Set in the constructor because GoogleTest runs it before SetUp, so the mode is already
    // chosen when OptionsFixture::SetUp runs.
    SavePanelHandlerTest() { writeMode = platform::SaveFileService::WriteMode::Background; }
    SavePanelView* OpenSave() {
        // The handler gets a raw pointer to whichever store exists at this moment: gameSaves if
        // the slow disk was set up first, otherwise the fixture's store. That store must outlive
        // the handler.
        handler = std::make_unique<SavePanelHandler>(gameSaves ? gameSaves.get() : store.get());
        showing = Start(handler->ShowAsync(cts.Token()));
        SavePanelView* view = WaitForPanel<SavePanelView>(PanelNames::Save);
        // Sounds from opening are dropped, so later PlayedCount checks cover only what the test
        // itself does.
        played->clear();
        return view;
    }
    // No state file can be written: a plain file stands where their folder goes.
    void BlockStateFolder() {
        const auto folder = files->Root() / "SaveData";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "GameStorageData") << "in the way";
    }
    // Frames until the screen takes input again, the disk done with each frame's writes before
    // the next frame.
    void FramesUntilTheWritesAreTold() {
        FramesUntil(
            [&] {
                // Blocks inside the condition, so the disk is finished each time the handler is
                // asked. The frame limit then measures the screen's own steps and not the speed of
                // the machine's disk.
                files->WaitForWrites();
                return !handler->IsSubPanelOpen();
            },
            120);
    }
    // Press and release are queued in separate frames, so a frame runs with the button down before
    // it goes up again.
    void PressPad(platform::GamepadButton button) {
        gamepad->QueueButton(button, true);
        Frame();
        gamepad->QueueButton(button, false);
        Frame();
    }
    void SetUp() override {
        OptionsFixture::SetUp();
        gamepad = &platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    }
    // The order matters. The handler goes first because it holds a raw pointer to the store; the
    // slow disk is released next so no write is still held when its service goes; gameSaves goes
    // before gameFiles because its repository was built on a reference to that service.
    void TearDown() override {
        handler.reset();
        slowDisk.Release();
        gameSaves.reset();
        gameFiles.reset();
        OptionsFixture::TearDown();
    }
    // The save layer as the game runs it, its files written on the writer's own thread, to a disk
    // that holds each write until the test lets it go.
    void UseTheGamesWriterOnASlowDisk() {
        gameFiles = std::make_unique<platform::SaveFileService>(test::FreshTestFolder() / "game",
                                                                platform::SaveFileService::WriteMode::Background);
        gameSaves = std::make_shared<SaveDataStore>(
            std::make_shared<SaveDataRepository>(statics, *gameFiles, SavedAt, [] { return Language::en; }));
        // Anything queued while the store was being built is written before the hook goes in.
        // Otherwise it could be held too and show up in the exact file list the slow disk test
        // compares.
        gameFiles->WaitForWrites();
        gameFiles->SetWriteFaultHookForTests(slowDisk.Hook());
    }
    // Declared before gameFiles, so it is destroyed after the service that was given its hook.
    test::SlowDisk slowDisk;
    std::unique_ptr<platform::SaveFileService> gameFiles;
    // Null unless UseTheGamesWriterOnASlowDisk has run; OpenSave falls back to `store` then.
    std::shared_ptr<SaveDataStore> gameSaves;
    platform::Gamepad* gamepad = nullptr;
    platform::CancellationTokenSource cts;
    std::unique_ptr<SavePanelHandler> handler;
    // The running ShowAsync call. It stays unfinished across saves and ends when the screen is
    // closed or `cts` is cancelled.
    Running<bool> showing;
};

TEST_F(SavePanelHandlerTest, AnEmptySlotIsSavedAfterConfirmingListedWithItsSummaryAndLoadsBackEqual) {
    SavePanelView* view = OpenSave();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TitleText()->GetText(), "Choose a slot to save to");
    EXPECT_EQ(view->AutoSaveButton(), nullptr);
    for (int b = 0; b < 5; ++b) {
        EXPECT_TRUE(Interactable(view->SlotButton(b)));
        EXPECT_FALSE(ShowsData(view->SlotButton(b)));
    }
    // Buttons count from 0 and slots from 1, so button 1 on the first page is slot 2 (0 * 5 + 1 +
    // 1).
    Click(view->SlotButton(1)->GetGameObject());
    ConfirmPanelView* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FindText(*dialog, "Message"), "Save to slot 2?");
    EXPECT_EQ(dialog->ConfirmButton()->Text(), "Save");
    Click(dialog->ConfirmButton()->GetGameObject());
    FramesUntilTheWritesAreTold();
    Frames(3);

    EXPECT_EQ(PlayedCount(SavePanelHandler::SaveSound), 1);
    EXPECT_TRUE(ShowsData(view->SlotButton(1)));
    EXPECT_EQ(Selected(), &view->SlotButton(1)->GetGameObject());
    EXPECT_FALSE(showing.Done());  // the screen stays until closed
    const std::optional<SaveDisplay> summary = store->FetchSaveDisplayData(2);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->Index(), 2);
    // The summary alone would not prove the save is usable, so the full state is fetched too and
    // compared as JSON with the current game.
    std::shared_ptr<GameStorage> loaded = repository->FetchGameStorageData(2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->ToJson(), store->CurrentGameStorage()->ToJson());

    PressCancel();
    WaitFor(showing);
    ASSERT_TRUE(showing.Done());
    // Closing with cancel yields false even though a save was made during this showing.
    EXPECT_FALSE(showing.Value());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Save));
}

// A save to a slow disk: the frames go on while the disk works, the screen waits for the write
// and then tells the player, and everything that reads the slot meanwhile sees the new save.
TEST_F(SavePanelHandlerTest, ASaveToASlowDiskKeepsTheFramesGoingAndIsToldOnceItIsOnTheDisk) {
    UseTheGamesWriterOnASlowDisk();
    // A recognisable day count, looked for later in the slot's summary while the write is still
    // held.
    gameSaves->CurrentGameStorage()->GetSystemStorage()->SetDateCount(123);
    SavePanelView* view = OpenSave();
    ASSERT_NE(view, nullptr);
    Click(view->SlotButton(0)->GetGameObject());
    ConfirmPanelView* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    Click(dialog->ConfirmButton()->GetGameObject());
    const std::string statePath = SaveDataRepository::GameStorageDataPath(1);
    FramesUntil([&] { return gameFiles->HasQueuedChange(statePath) || slowDisk.Stuck() > 0; }, 120);
    // The frames counted below mean something only if a write is really being held, so the test
    // stops here if none is.
    ASSERT_TRUE(slowDisk.WaitUntilHeld(1));
    const std::uint64_t frame = platform::FrameLoop::Instance().FrameCount();
    Frames(30);

    EXPECT_EQ(platform::FrameLoop::Instance().FrameCount(), frame + 30);
    EXPECT_EQ(slowDisk.Stuck(), 0) << "the frame waited for the disk";
    const auto stateFile = gameFiles->FullPath(statePath);
    EXPECT_FALSE(std::filesystem::exists(stateFile));
    EXPECT_EQ(PlayedCount(SavePanelHandler::SaveSound), 0);
    EXPECT_TRUE(handler->IsSubPanelOpen());  // the screen waits for the disk
    // The state file does not exist yet, so the 123 found here comes from the save still under
    // way.
    const std::optional<SaveDisplay> meanwhile = gameSaves->FetchSaveDisplayData(1);
    ASSERT_TRUE(meanwhile.has_value());
    EXPECT_EQ(meanwhile->DateCount(), 123);

    slowDisk.Release();
    gameFiles->WaitForWrites();
    // The writes are already done at this point, so a small frame limit is enough for the screen
    // to notice.
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 10);
    Frames(3);
    // One save writes two files, the state first and then the summary, each once.
    EXPECT_EQ(slowDisk.Files(), (std::vector<std::string>{"GameStorageData01.sav", "SaveDisplay01.sav"}));
    EXPECT_TRUE(std::filesystem::exists(stateFile));
    EXPECT_EQ(PlayedCount(SavePanelHandler::SaveSound), 1);
    EXPECT_TRUE(ShowsData(view->SlotButton(0)));
    EXPECT_EQ(Selected(), &view->SlotButton(0)->GetGameObject());
    EXPECT_FALSE(showing.Done());
}

TEST_F(SavePanelHandlerTest, AnOverwriteAsksFirstAndCancelAnswersOnlyTheQuestion) {
    SaveSlot(12, 40, 500, 60);
    const std::optional<SaveDisplay> before = store->FetchSaveDisplayData(12);
    SavePanelView* view = OpenSave();
    ASSERT_NE(view, nullptr);
    // Slot 12 is button 1 on page index 2 (2 * 5 + 1 + 1). One page is turned with the on-screen
    // button and the other with the shoulder button, so both ways are covered.
    Click(view->NextButton()->GetGameObject());
    Frames(6);
    PressPad(platform::GamepadButton::RightShoulder);
    ASSERT_EQ(handler->CurrentPage(), 2);
    ASSERT_TRUE(ShowsData(view->SlotButton(1)));
    Click(view->SlotButton(1)->GetGameObject());
    ConfirmPanelView* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FindText(*dialog, "Message"), "Overwrite the save in slot 12?");
    // Cleared after the page turns, so the single cancel sound expected below belongs to the
    // question.
    played->clear();
    PressCancel();
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
    Frames(3);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Confirm));
    EXPECT_TRUE(manager->HasPanel(PanelNames::Save));
    EXPECT_EQ(PlayedCount(SavePanelHandler::CancelSound), 1);
    EXPECT_EQ(PlayedCount(SavePanelHandler::SaveSound), 0);
    EXPECT_EQ(store->FetchSaveDisplayData(12)->DateCount(), before->DateCount());
    EXPECT_EQ(Selected(), &view->SlotButton(1)->GetGameObject());
    Frames(6);
    // With the question gone, the same input now closes the screen itself.
    PressCancel();
    WaitFor(showing);
    EXPECT_TRUE(showing.Done());
}

TEST_F(SavePanelHandlerTest, WhileTheQuestionIsOpenTheScreenTakesNoSlotPageOrCloseInput) {
    SavePanelView* view = OpenSave();
    ASSERT_NE(view, nullptr);
    Click(view->SlotButton(0)->GetGameObject());
    ConfirmPanelView* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // A second slot choice, page turns by shoulder and axis, all beneath the question.
    view->SelectSlotByButtonIndex(3);
    PressPad(platform::GamepadButton::RightShoulder);
    Frames(12);
    Tap("rightArrow");
    Frames(3);
    EXPECT_EQ(handler->CurrentPage(), 0);
    // The same dialog object is still up, so the second slot choice did not open another question
    // in its place.
    EXPECT_EQ(Dialog(), dialog);
    Click(dialog->ConfirmButton()->GetGameObject());
    FramesUntilTheWritesAreTold();
    Frames(3);
    EXPECT_TRUE(store->FetchSaveDisplayData(1).has_value());
    // Button 3 would have been slot 4; confirming saved slot 1, the one the question was about.
    EXPECT_FALSE(store->FetchSaveDisplayData(4).has_value());
    EXPECT_FALSE(showing.Done());
}

TEST_F(SavePanelHandlerTest, AFailingSaveIsToldToThePlayerAndTheSlotStaysEmpty) {
    BlockStateFolder();
    SavePanelView* view = OpenSave();
    ASSERT_NE(view, nullptr);
    Click(view->SlotButton(2)->GetGameObject());
    ConfirmPanelView* question = WaitForDialog();
    ASSERT_NE(question, nullptr);
    Click(question->ConfirmButton()->GetGameObject());
    // Waits for the notice's text and not just for a dialog, since the question is a
    // ConfirmPanelView too and could be taken for the notice.
    FramesUntil(
        [&] {
            files->WaitForWrites();
            return Dialog() && FindText(*Dialog(), "Message") == "The game could not be saved.";
        },
        120);
    ConfirmPanelView* notice = WaitForDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(FindText(*notice, "Message"), "The game could not be saved.");
    // The notice counts as a sub panel, so the screen takes no input until it is answered.
    EXPECT_TRUE(handler->IsSubPanelOpen());
    EXPECT_EQ(PlayedCount(SavePanelHandler::SaveSound), 0);
    Click(notice->ConfirmButton()->GetGameObject());
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
    Frames(3);
    EXPECT_FALSE(ShowsData(view->SlotButton(2)));
    // The summary must be missing as well; a slot listed without its state could not be loaded.
    EXPECT_FALSE(store->FetchSaveDisplayData(3).has_value());
    EXPECT_TRUE(manager->HasPanel(PanelNames::Save));
    EXPECT_EQ(Selected(), &view->SlotButton(2)->GetGameObject());
}

TEST_F(SavePanelHandlerTest, TenPagesOfFiveStopAtBothEnds) {
    SavePanelView* view = OpenSave();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(handler->TotalPages(), 10);
    EXPECT_FALSE(view->PrevButtonInteractable());
    PressPad(platform::GamepadButton::LeftShoulder);
    EXPECT_EQ(handler->CurrentPage(), 0);
    // Nine turns lead from page 0 to page 9, the last of ten.
    for (int page = 1; page <= 9; ++page) {
        Frames(12);
        PressPad(platform::GamepadButton::RightShoulder);
    }
    EXPECT_EQ(handler->CurrentPage(), 9);
    // The last page starts at 9 * 5 + 0 + 1 = 46 and ends at 9 * 5 + 4 + 1 = 50.
    EXPECT_EQ(NumberOf(view->SlotButton(0)), "46");
    EXPECT_EQ(NumberOf(view->SlotButton(4)), "50");
    EXPECT_FALSE(view->NextButtonInteractable());
    Frames(12);
    // Neither the shoulder button nor the arrow key wraps round to page 0.
    PressPad(platform::GamepadButton::RightShoulder);
    Tap("rightArrow");
    EXPECT_EQ(handler->CurrentPage(), 9);
}

TEST_F(SavePanelHandlerTest, AnEndedShowingLeavesNeitherTheScreenNorItsQuestion) {
    SavePanelView* view = OpenSave();
    ASSERT_NE(view, nullptr);
    Click(view->SlotButton(0)->GetGameObject());
    ASSERT_NE(WaitForDialog(), nullptr);
    // Cancels the token that OpenSave passed to ShowAsync while the question is still unanswered.
    // The showing then ends as cancelled, and slot 1 stays empty because nothing was confirmed.
    cts.Cancel();
    WaitFor(showing);
    ASSERT_TRUE(showing.Done());
    EXPECT_TRUE(showing.Canceled());
    Frames(3);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Save));
    EXPECT_FALSE(manager->HasPanel(PanelNames::Confirm));
    EXPECT_FALSE(store->FetchSaveDisplayData(1).has_value());
}

}  // namespace
}  // namespace game::testing
