/*
 * Opens the system menu as a running task and checks which screen each entry leads to, what a
 * cancel closes and where the selection returns. OpenMenu starts ShowAsync and waits for the
 * panel; a test then presses entries, waits for the save, settings or confirm panel, and reads the
 * task's value, true for a confirmed return to title and false for a menu closed otherwise.
 * IsSubPanelOpen tells whether a screen opened from the menu is still being handled, and until it
 * falls the other entries must not answer. The last test ends the menu while a slow disk holds its
 * save on the writer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"
#include "UIParts/SavePanel/SavePanelView.h"
#include "UIParts/SettingPanel/OptionsTestSupport.h"
#include "UIParts/SettingPanel/SettingPanelView.h"
#include "UIParts/SystemMenuPanel/SystemMenuPanelView.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "support/SlowDisk.h"

namespace game::testing {
namespace {

// The save screen it opens writes on the game's own writer, off the frame, as in the game.
class SystemMenuPanelHandlerTest : public OptionsFixture {
protected:
    // Set in the constructor because GoogleTest calls SetUp only after it, so the mode is in place
    // for whatever the base fixture builds there.
    SystemMenuPanelHandlerTest() { writeMode = platform::SaveFileService::WriteMode::Background; }
    // The list of played sounds is cleared once the menu is up, so that counts in a test begin
    // with its own presses and not with the opening. The view can be null when the panel does not
    // appear, so callers assert on it.
    SystemMenuPanelView* OpenMenu() {
        handler = std::make_unique<SystemMenuPanelHandler>();
        showing = Start(handler->ShowAsync(cts.Token()));
        SystemMenuPanelView* view = WaitForPanel<SystemMenuPanelView>(PanelNames::SystemMenu);
        played->clear();
        return view;
    }
    // The handler is disposed only after its task has ended. If the task does not end, the
    // assertion returns early and the handler is left to TearDown.
    void CloseAndDispose() {
        WaitFor(showing);
        ASSERT_TRUE(showing.Done());
        handler->Dispose();
        handler.reset();
    }
    // The handler goes first, then the disk is released even if a test stopped halfway, because a
    // write still held would keep the writer from finishing during the base tear-down. The flow
    // manager is a shared instance and is reset so that the next test starts with a new one.
    void TearDown() override {
        handler.reset();
        disk.Release();
        GameFlowManager::ResetInstance();
        OptionsFixture::TearDown();
    }
    static GameFlowManager& Flow() { return GameFlowManager::Instance(); }
    test::SlowDisk disk;
    platform::CancellationTokenSource cts;
    std::unique_ptr<SystemMenuPanelHandler> handler;
    Running<bool> showing;
};

TEST_F(SystemMenuPanelHandlerTest, SaveIsSelectedFirstAndTheEntriesFormARing) {
    SystemMenuPanelView* view = OpenMenu();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SaveButton()->Text(), "Save");
    EXPECT_EQ(view->SettingsButton()->Text(), "Settings");
    EXPECT_EQ(view->ReturnToTitleButton()->Text(), "Back to Title");
    EXPECT_EQ(Selected(), &view->SaveButton()->GetGameObject());
    // Up from Save wraps to the last entry, the first Down wraps back to Save, and the second
    // reaches Settings.
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->ReturnToTitleButton()->GetGameObject());
    Navigate({0, -1});
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->SettingsButton()->GetGameObject());
    EXPECT_FALSE(manager->GetPanelInfo(PanelNames::SystemMenu)->AllowCameraControl);
}

TEST_F(SystemMenuPanelHandlerTest, CancelClosesTheSettingsScreenFirstAndOnlyTheNextCancelClosesTheMenu) {
    SystemMenuPanelView* view = OpenMenu();
    ASSERT_NE(view, nullptr);
    view->SettingsButton()->Select();
    Submit();
    ASSERT_NE(WaitForPanel<SettingPanelView>(PanelNames::Setting), nullptr);
    EXPECT_TRUE(handler->IsSubPanelOpen());
    // The settings screen uses up this cancel. The menu's task goes on and the selection returns
    // to the entry that opened the screen, so the next cancel is the menu's own.
    PressCancel();
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 180);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Setting));
    EXPECT_TRUE(manager->HasPanel(PanelNames::SystemMenu));
    EXPECT_FALSE(showing.Done());
    EXPECT_EQ(Selected(), &view->SettingsButton()->GetGameObject());
    Frames(6);
    PressCancel();
    WaitFor(showing);
    ASSERT_TRUE(showing.Done());
    EXPECT_FALSE(showing.Value());
    EXPECT_FALSE(manager->HasPanel(PanelNames::SystemMenu));
}

TEST_F(SystemMenuPanelHandlerTest, TwoEntriesInOneFrameOpenOnlyTheFirst) {
    SystemMenuPanelView* view = OpenMenu();
    ASSERT_NE(view, nullptr);
    // Both buttons are submitted directly with no frame in between. The first call has to shut the
    // other entries at once, before its panel exists; if that waited for the next frame, Settings
    // would open too. The single decide sound shows that the second press was ignored altogether.
    platform::BaseEventData submit;
    view->SaveButton()->GetCustomButton()->OnSubmit(submit);
    view->SettingsButton()->GetCustomButton()->OnSubmit(submit);
    ASSERT_NE(WaitForPanel<SavePanelView>(PanelNames::Save), nullptr);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Setting));
    EXPECT_EQ(PlayedCount(SystemMenuPanelHandler::DecideSound), 1);
    PressCancel();
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 180);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Save));
    EXPECT_TRUE(manager->HasPanel(PanelNames::SystemMenu));
    EXPECT_EQ(Selected(), &view->SaveButton()->GetGameObject());
}

TEST_F(SystemMenuPanelHandlerTest, ADeclinedReturnToTitleKeepsTheMenuWithItsEntrySelectedAgain) {
    SystemMenuPanelView* view = OpenMenu();
    ASSERT_NE(view, nullptr);
    Click(view->ReturnToTitleButton()->GetGameObject());
    ConfirmPanelView* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FindText(*dialog, "Title"), "Back to Title");
    EXPECT_EQ(FindText(*dialog, "Message"), "Return to the title screen?\nUnsaved progress will be lost");
    Click(dialog->CancelButton()->GetGameObject());
    // The dialog counts as an open sub-panel too, so the fall of this flag marks the point where
    // the answer has been dealt with and the menu takes input again.
    FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Confirm));
    EXPECT_TRUE(manager->HasPanel(PanelNames::SystemMenu));
    EXPECT_EQ(Selected(), &view->ReturnToTitleButton()->GetGameObject());
    // Every entry answers again.
    Frames(6);
    Click(view->SaveButton()->GetGameObject());
    EXPECT_NE(WaitForPanel<SavePanelView>(PanelNames::Save), nullptr);
}

TEST_F(SystemMenuPanelHandlerTest, AConfirmedReturnToTitleClosesTheMenuAndNoEntryAnswersMeanwhile) {
    SystemMenuPanelView* view = OpenMenu();
    ASSERT_NE(view, nullptr);
    Click(view->ReturnToTitleButton()->GetGameObject());
    ConfirmPanelView* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    Click(dialog->ConfirmButton()->GetGameObject());
    // Between the answer and the menu's end the entries stay shut: a Save press opens nothing.
    EXPECT_TRUE(handler->IsSubPanelOpen());
    // The menu may already be gone at this point, so the press goes through a reference that can
    // turn null and is skipped in that case; the checks on the save panel and the task's value
    // hold either way.
    auto menu = view->Ref<SystemMenuPanelView>();
    if (menu) {
        platform::BaseEventData submit;
        menu->SaveButton()->GetCustomButton()->OnSubmit(submit);
    }
    Frames(3);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Save));
    WaitFor(showing);
    ASSERT_TRUE(showing.Done());
    EXPECT_TRUE(showing.Value());
    EXPECT_FALSE(manager->HasPanel(PanelNames::SystemMenu));
}

TEST_F(SystemMenuPanelHandlerTest, AnEndedShowingClosesTheMenuAndWhateverItHadOpen) {
    SystemMenuPanelView* view = OpenMenu();
    ASSERT_NE(view, nullptr);
    Click(view->SaveButton()->GetGameObject());
    ASSERT_NE(WaitForPanel<SavePanelView>(PanelNames::Save), nullptr);
    // The save screen is still open when the token is cancelled, so ending the menu has to take
    // that screen down as well. The value is false, as for a menu closed by hand.
    cts.Cancel();
    WaitFor(showing);
    ASSERT_TRUE(showing.Done());
    EXPECT_FALSE(showing.Value());
    Frames(20);
    EXPECT_FALSE(manager->HasPanel(PanelNames::SystemMenu));
    EXPECT_FALSE(manager->HasPanel(PanelNames::Save));
    CloseAndDispose();

    // Opened again: a fresh menu with Save selected.
    cts = platform::CancellationTokenSource();
    // This opening needs the new source assigned above: a cancelled one stays cancelled, and its
    // token would end the showing at once.
    SystemMenuPanelView* again = OpenMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Selected(), &again->SaveButton()->GetGameObject());
}

// The menu ended (its token cancelled, as a mental break does) and freed while the save it opened is
// still on its way to the disk: the screens go, and the slot reaches the disk whole.
TEST_F(SystemMenuPanelHandlerTest, AMenuEndedAndFreedWhileASaveIsOnTheWriterLeavesTheSlotWhole) {
    // Earlier writes are finished before the hook goes in, so that the first write the disk holds
    // is this test's save.
    files->WaitForWrites();
    files->SetWriteFaultHookForTests(disk.Hook());
    // The day count of 77 marks this save: it is looked for in the summary read back at the end,
    // and the loaded game is compared as a whole.
    store->CurrentGameStorage()->GetSystemStorage()->SetDateCount(77);
    SystemMenuPanelView* view = OpenMenu();
    ASSERT_NE(view, nullptr);
    Click(view->SaveButton()->GetGameObject());
    SavePanelView* save = WaitForPanel<SavePanelView>(PanelNames::Save);
    ASSERT_NE(save, nullptr);
    // Button 0 belongs to slot 1, which is why the paths and fetches below use 1.
    Click(save->SlotButton(0)->GetGameObject());
    ConfirmPanelView* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    Click(dialog->ConfirmButton()->GetGameObject());
    // The queued change shows that the save has been handed to the writer, and WaitUntilHeld that
    // the writer is now stopped on the disk. Ending the menu before both would not prove that a
    // save was under way.
    FramesUntil([&] { return files->HasQueuedChange(SaveDataRepository::GameStorageDataPath(1)); }, 120);
    ASSERT_TRUE(disk.WaitUntilHeld(1));
    Frames(3);

    cts.Cancel();
    WaitFor(showing);
    ASSERT_TRUE(showing.Done());
    handler->Dispose();
    handler.reset();
    Frames(3);
    // The write goes on only now, with the handler already destroyed, so finishing it cannot
    // depend on the menu. The release must come before WaitForWrites, which would otherwise wait
    // for a write that is being held.
    disk.Release();
    files->WaitForWrites();
    Frames(3);

    EXPECT_EQ(disk.Stuck(), 0);
    // The exact list means that the game and its summary both arrived and that no other file was
    // left beside them.
    EXPECT_EQ(disk.Files(), (std::vector<std::string>{"GameStorageData01.sav", "SaveDisplay01.sav"}));
    EXPECT_FALSE(manager->HasPanel(PanelNames::SystemMenu));
    EXPECT_FALSE(manager->HasPanel(PanelNames::Save));
    EXPECT_FALSE(manager->HasPanel(PanelNames::Confirm));
    const std::optional<SaveDisplay> summary = store->FetchSaveDisplayData(1);
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->DateCount(), 77);
    const std::shared_ptr<GameStorage> loaded = repository->FetchGameStorageData(1);
    ASSERT_NE(loaded, nullptr);
    // Comparing the whole JSON with the game still in memory would also catch a slot that loads
    // but lacks part of its content.
    EXPECT_EQ(loaded->ToJson(), store->CurrentGameStorage()->ToJson());
}

}  // namespace
}  // namespace game::testing
