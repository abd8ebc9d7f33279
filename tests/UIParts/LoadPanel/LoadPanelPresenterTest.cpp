/*
 * Plays the screen that loads a saved game, with pointer, pad and keyboard, over save files on
 * disk. The presenter's task is held in "showing": it ends with true when a slot was confirmed and
 * with false when the screen was closed, and a confirmed slot's number is appended to "continued".
 * A test therefore writes its saves first, opens the screen, acts, lets frames pass until the task
 * is done, and then looks at the result, the sounds and the panels left. A test that opens the
 * screen twice drops the old presenter in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "Repository/Storage/SystemStorage.h"

#include "UIParts/LoadPanel/LoadPanelTestSupport.h"

namespace game::testing {
namespace {

class LoadPanelPresenterTest : public LoadPanelFixture {
protected:
    // Two saved slots on the first page and one on the third, slot 3 damaged, and the automatic slot.
    void SaveTheUsualSlots() {
        // The number -1 stands for the automatic slot throughout these tests.
        SaveSlot(-1, 200, 99000, 4321);
        SaveSlot(1);
        SaveSlot(2);
        SaveSlot(3);
        // The slot has to be saved first: only its summary is damaged, and it must exist for that.
        DamageSummary(3);
        // With five slots to a page, slot 12 lies on page (12 - 1) / 5 = 2, counted from zero, at
        // button (12 - 1) % 5 = 1.
        SaveSlot(12);
    }
    // One complete press: down and up get a frame each, and the button is up again when the call
    // returns.
    void PressPad(platform::GamepadButton button) {
        gamepad->QueueButton(button, true);
        Frame();
        gamepad->QueueButton(button, false);
        Frame();
    }
    void SetUp() override {
        LoadPanelFixture::SetUp();
        gamepad = &platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    }
    // The device belongs to the input system; this only points to it.
    platform::Gamepad* gamepad = nullptr;
};

TEST_F(LoadPanelPresenterTest, TheFirstPageListsTheAutomaticSlotAndFiveSlotsWithEmptyAndDamagedOnesDisabled) {
    SaveTheUsualSlots();
    LoadPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->TitleText()->GetText(), "Choose a slot to load");
    EXPECT_EQ(NumberOf(view->AutoSaveButton()), "Auto");
    EXPECT_TRUE(ShowsData(view->AutoSaveButton()));
    EXPECT_TRUE(Interactable(view->AutoSaveButton()));
    EXPECT_EQ(view->AutoSaveButtonView()->SlotNumber(), -1);

    // Slot 3 is damaged, 4 and 5 were never saved. The list treats them alike: no data and a
    // button that cannot be used.
    struct Row {
        const char* number;
        bool filled;
    } rows[] = {{"01", true}, {"02", true}, {"03", false}, {"04", false}, {"05", false}};
    ASSERT_EQ(view->GetSlotButtonCount(), 5);
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(rows[b].number);
        CustomButtonView* button = view->SlotButton(b);
        EXPECT_EQ(NumberOf(button), rows[b].number);
        EXPECT_EQ(ShowsData(button), rows[b].filled);
        EXPECT_EQ(Interactable(button), rows[b].filled);
    }
    // The first saved slot of the page has the selection, not the automatic slot.
    EXPECT_EQ(Selected(), &view->SlotButton(0)->GetGameObject());
    EXPECT_FALSE(view->PrevButtonInteractable());
    EXPECT_TRUE(view->NextButtonInteractable());
    // Ten pages of five slots give the numbers 1 to 50.
    EXPECT_EQ(presenter->TotalPages(), 10);
    // Up from the first slot wraps through the automatic slot and the close button in the corner;
    // down runs over the usable slots.
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->AutoSaveButton()->GetGameObject());
    Navigate({0, 1});
    EXPECT_EQ(Selected(), &view->CloseButton()->GetGameObject());
    Navigate({0, 1});
    // Slots 3 to 5 are disabled, so the way up from the close button passes over them to slot 2,
    // at index 1.
    EXPECT_EQ(Selected(), &view->SlotButton(1)->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->CloseButton()->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(Selected(), &view->AutoSaveButton()->GetGameObject());
}

// A state can be tens of megabytes: opening the screen looks only for each state's file, and reads
// a state, once, when the summary beside it is older (the game stopped between the two writes).
TEST_F(LoadPanelPresenterTest, OpeningTheScreenReadsAStateOnlyWhenItsSummaryIsOlderAndThenOnce) {
    // The date count tells the versions apart: three slots are written at 30, then the state of
    // slot 2 alone is written again at 77.
    store->CurrentGameStorage()->GetSystemStorage()->SetDateCount(30);
    SaveSlot(-1);
    SaveSlot(1);
    SaveSlot(2);
    store->CurrentGameStorage()->GetSystemStorage()->SetDateCount(77);
    store->SaveGameStorage(2, store->CurrentGameStorage());  // ... and no summary after it
    const auto state2 = files->FullPath(SaveDataRepository::GameStorageDataPath(2));
    // The two files are written so close together that their times might not differ, so the
    // summary is set three seconds before the state.
    std::filesystem::last_write_time(files->FullPath(SummaryFile(2)),
                                     std::filesystem::last_write_time(state2) - std::chrono::seconds(3));
    std::map<std::string, int> reads;
    // Counts reads by file name. It is set after the saves, so only what opening the screen reads
    // is counted.
    files->SetReadHookForTests([&reads](const std::filesystem::path& file) { ++reads[file.filename().string()]; });

    LoadPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // For a file that was never read, operator[] adds an entry of zero, so the comparison needs no
    // search first.
    EXPECT_EQ(reads["GameStorageData-01.sav"], 0);
    EXPECT_EQ(reads["GameStorageData01.sav"], 0);
    EXPECT_EQ(reads["GameStorageData02.sav"], 1);
    EXPECT_TRUE(ShowsData(view->AutoSaveButton()));
    EXPECT_TRUE(ShowsData(view->SlotButton(0)));
    // Slot 2 is listed as the game that loading it gives.
    ASSERT_TRUE(ShowsData(view->SlotButton(1)));
    EXPECT_EQ(FindText(*view->SlotButton(1), "GameTime"), SaveDataButtonView::FormatGameTime(77));
    // Slot 1 shows 30 although its state was not read, so that figure comes without opening the
    // large file.
    EXPECT_EQ(FindText(*view->SlotButton(0), "GameTime"), SaveDataButtonView::FormatGameTime(30));
    // The hook refers to the local map, so it is taken out before the map goes away.
    files->SetReadHookForTests({});
}

TEST_F(LoadPanelPresenterTest, PagesTurnByPointerPadAndKeyboardAndStopAtTheEnds) {
    SaveTheUsualSlots();
    LoadPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // Nothing turns back from the first page.
    PressPad(platform::GamepadButton::LeftShoulder);
    Tap("leftArrow");
    Frames(12);
    // Neither the pad nor the arrow key wraps round from the first page to the last.
    EXPECT_EQ(presenter->CurrentPage(), 0);

    Click(view->NextButton()->GetGameObject());
    EXPECT_EQ(presenter->CurrentPage(), 1);
    // Pages count from zero and slots from one: page 1 begins with slot 1 * 5 + 1 = 6.
    EXPECT_EQ(NumberOf(view->SlotButton(0)), "06");
    PressPad(platform::GamepadButton::RightShoulder);
    EXPECT_EQ(presenter->CurrentPage(), 2);
    // Slot 12 is on the third page, and it takes the selection.
    EXPECT_EQ(NumberOf(view->SlotButton(1)), "12");
    EXPECT_TRUE(ShowsData(view->SlotButton(1)));
    EXPECT_EQ(Selected(), &view->SlotButton(1)->GetGameObject());
    // Frames pass between one turn and the next so that each input stands as a turn of its own.
    Frames(12);
    Tap("leftArrow");  // the navigation axis turns pages too
    EXPECT_EQ(presenter->CurrentPage(), 1);
    Frames(12);
    Tap("rightArrow");
    EXPECT_EQ(presenter->CurrentPage(), 2);

    // From page 2, seven presses lead to page 9, the last.
    for (int page = 3; page <= 9; ++page) {
        Frames(12);
        PressPad(platform::GamepadButton::RightShoulder);
    }
    EXPECT_EQ(presenter->CurrentPage(), 9);
    // The last button of the last page: 9 * 5 + 4 + 1 = 50.
    EXPECT_EQ(NumberOf(view->SlotButton(4)), "50");
    EXPECT_FALSE(view->NextButtonInteractable());
    // Only the automatic slot can be chosen here, so it has the selection.
    EXPECT_EQ(Selected(), &view->AutoSaveButton()->GetGameObject());
    Frames(12);
    PressPad(platform::GamepadButton::RightShoulder);
    Tap("rightArrow");
    Click(view->NextButton()->GetGameObject());
    // Checked once after pad, key and pointer have all tried to go further.
    EXPECT_EQ(presenter->CurrentPage(), 9);
}

TEST_F(LoadPanelPresenterTest, AConfirmedSlotIsHandedOnOnceAndTheScreenCloses) {
    struct Case {
        const char* what;
        bool automatic;
        const char* message;
        // The dialog calls the automatic slot "Auto", but the number handed on is -1.
        std::int32_t slot;
    } cases[] = {{"slot 2 by pointer", false, "Load slot 2?", 2}, {"the automatic slot", true, "Load slot Auto?", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTheUsualSlots();
        // The list belongs to the fixture and keeps the number from the round before, which would
        // break the one-element comparison below.
        continued.clear();
        LoadPanelView* view = Open();
        ASSERT_NE(view, nullptr);
        Click((c.automatic ? view->AutoSaveButton() : view->SlotButton(1))->GetGameObject());
        ConfirmPanelView* dialog = WaitForDialog();
        ASSERT_NE(dialog, nullptr);
        // The dialog lies over the screen while it waits for an answer.
        EXPECT_FALSE(presenter->IsTopPanel());
        EXPECT_EQ(FindText(*dialog, "Message"), c.message);
        EXPECT_EQ(dialog->ConfirmButton()->Text(), "Load");
        Click(dialog->ConfirmButton()->GetGameObject());
        FramesUntil([&] { return showing.Done(); }, 120);
        // Must hold before Value is read; an assertion here stops the test if the wait ran out.
        ASSERT_TRUE(showing.Done());
        EXPECT_TRUE(showing.Value());
        // Comparing with a list of one element checks both the number and that it was handed on
        // only once.
        EXPECT_EQ(continued, std::vector<std::int32_t>{c.slot});
        EXPECT_EQ(PlayedCount(LoadPanelPresenter::LoadSound), 1);
        EXPECT_FALSE(manager->HasPanel(PanelNames::Load));
        EXPECT_FALSE(manager->HasPanel(PanelNames::Confirm));
        // Ends this round's presenter before the next round opens the screen again.
        presenter.reset();
    }
}

TEST_F(LoadPanelPresenterTest, CancellingTheConfirmationGivesTheSlotBackAndCancelThenClosesOnceWithOneSound) {
    SaveTheUsualSlots();
    LoadPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // Slot 2 is chosen because the screen starts on slot 1: only then does the check after the
    // dialog tell a restored selection from the starting one.
    view->SlotButton(1)->Select();
    Submit();
    ASSERT_NE(WaitForDialog(), nullptr);
    // Drops the sounds made on the way to the dialog, so that the count below belongs to the
    // cancel alone.
    played->clear();
    // Cancel answers the dialog only: the screen stays open and slot 2 is selected again.
    PressCancel();
    FramesUntil([&] { return presenter->IsTopPanel(); }, 60);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Confirm));
    EXPECT_TRUE(manager->HasPanel(PanelNames::Load));
    EXPECT_FALSE(showing.Done());
    EXPECT_EQ(PlayedCount(LoadPanelPresenter::CancelSound), 1);
    EXPECT_EQ(Selected(), &view->SlotButton(1)->GetGameObject());

    // Sets the second cancel apart from the first, with the sounds cleared again so that each
    // press is counted by itself.
    Frames(6);
    played->clear();
    PressCancel();
    FramesUntil([&] { return showing.Done(); }, 120);
    ASSERT_TRUE(showing.Done());
    EXPECT_FALSE(showing.Value());
    EXPECT_EQ(PlayedCount(LoadPanelPresenter::CancelSound), 1);
    EXPECT_TRUE(continued.empty());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Load));
}

TEST_F(LoadPanelPresenterTest, TheCloseButtonAndTheBackgroundCloseTheScreenWithOneSound) {
    for (const char* which : {"CloseButton", "Background"}) {
        SCOPED_TRACE(which);
        LoadPanelView* view = Open();
        ASSERT_NE(view, nullptr);
        platform::GameObject* target = FindDeep(view->GetGameObject(), which);
        ASSERT_NE(target, nullptr);
        // The name is a const char*, so == on it directly would compare addresses instead of
        // letters.
        if (std::string(which) == "Background") {
            PointAt(*target);
            // A press in the middle of the background could land on the card in front of it, so
            // this click is made by hand near the corner, with press and release in separate
            // frames.
            pointer.pointerPosition = {20, 20};  // beside the card
            Frame();
            pointer.Press();
            Frame();
            pointer.Release();
            Frame();
        } else {
            Click(*target);
        }
        FramesUntil([&] { return showing.Done(); }, 120);
        ASSERT_TRUE(showing.Done());
        EXPECT_FALSE(showing.Value());
        EXPECT_EQ(PlayedCount(LoadPanelPresenter::CancelSound), 1);
        presenter.reset();
    }
}

TEST_F(LoadPanelPresenterTest, WithoutManualSavesTheAutomaticSlotHasTheSelectionAndWithoutAnyNothingIsChosen) {
    SaveSlot(-1);
    LoadPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // Without manual saves none of the five buttons is usable, which leaves the automatic slot as
    // the first choice.
    for (int b = 0; b < 5; ++b) EXPECT_FALSE(Interactable(view->SlotButton(b)));
    EXPECT_EQ(Selected(), &view->AutoSaveButton()->GetGameObject());
    // An empty slot's button cannot be clicked into a confirmation.
    Click(view->SlotButton(0)->GetGameObject());
    // Gives a dialog time to appear; checked at once, a null would prove nothing.
    Frames(10);
    EXPECT_EQ(Dialog(), nullptr);
    PressCancel();
    FramesUntil([&] { return showing.Done(); }, 120);
    presenter.reset();

    // The automatic slot's files go while the screen is closed, so the next opening has to list it
    // as empty. Its label stays "Auto" all the same.
    files->DeleteFile(SummaryFile(-1));
    files->DeleteFile("SaveData/GameStorageData/GameStorageData-01");
    view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Interactable(view->AutoSaveButton()));
    EXPECT_EQ(NumberOf(view->AutoSaveButton()), "Auto");
    EXPECT_FALSE(ShowsData(view->AutoSaveButton()));
    Click(view->AutoSaveButton()->GetGameObject());
    Frames(10);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(LoadPanelPresenterTest, ASlotWhoseSummaryWentAfterListingIsNotOffered) {
    SaveTheUsualSlots();
    LoadPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // The list was made while the summary still existed, so the button is still usable and the
    // click goes through. The slot has to be checked again at that point, before a dialog is
    // shown.
    files->DeleteFile(SummaryFile(2));
    Click(view->SlotButton(1)->GetGameObject());
    Frames(10);
    EXPECT_EQ(Dialog(), nullptr);
    // The screen stays open and in front, so another slot can be chosen.
    EXPECT_TRUE(presenter->IsTopPanel());
}

TEST_F(LoadPanelPresenterTest, ACancelledCallerShowsNothing) {
    platform::CancellationTokenSource source;
    source.Cancel();
    // Built by hand here so that ShowAsync gets a token that was cancelled before the call.
    presenter = std::make_unique<LoadPanelPresenter>([this](std::int32_t slot) { continued.push_back(slot); }, store.get());
    showing = Start(presenter->ShowAsync(source.Token()));
    Frames(10);
    // The task ends as cancelled, which is neither of the two results, so its value is not read.
    EXPECT_TRUE(showing.Canceled());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Load));
}

TEST_F(LoadPanelPresenterTest, APresenterGoneWhileItsConfirmationIsOpenLeavesNoScreenBehind) {
    SaveTheUsualSlots();
    LoadPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    Click(view->SlotButton(0)->GetGameObject());
    ASSERT_NE(WaitForDialog(), nullptr);
    // The presenter is destroyed while its dialog still waits for an answer. The frames after it
    // let the pending work wind up: both panels must go, and no slot may be handed on.
    presenter.reset();
    Frames(30);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Confirm));
    EXPECT_FALSE(manager->HasPanel(PanelNames::Load));
    EXPECT_TRUE(continued.empty());
}

}  // namespace
}  // namespace game::testing
