/*
 * Drives the confirm dialog through the panel manager and checks its texts, the selected button,
 * the answer it gives, the sounds it plays and the selection it leaves behind. The usual path is
 * to show the dialog on the pop-up canvas, start WaitForResultAsync, then click, submit or press
 * Cancel; the finished wait holds true for confirm and false for a cancel. The wait has to be
 * running before the answer is given, and the list of played sounds is cleared in between so that
 * opening the dialog does not count. A second fixture selects a menu button beforehand to follow
 * the selection across the dialog's life.
 */
#include <gtest/gtest.h>

#include "support/Game/PanelViewTestSupport.h"
#include "Platform/Localization/LocalizationService.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"

namespace game::testing {
namespace {

// Adds lookup and show helpers to the panel fixture. The focus fixture further down builds on it,
// so a change to Show or Selected affects both groups of tests.
class ConfirmPanelViewTest : public GamePanelFixture {
protected:
    // Waits for the show task to end and runs one more frame, so the caller can read the selection
    // at once. A null bag leaves the dialog on its defaults. It may be called again while the
    // dialog is up, as the bag cases do.
    ConfirmPanelView* Show(PanelParameterPtr bag) {
        auto* view = Await(manager->ShowPanelAsync<ConfirmPanelView>(std::string(PanelNames::Confirm),
                                                                     PanelCatalog::TemplateAddress(PanelNames::Confirm),
                                                                     CanvasType::PopUp, {}, std::move(bag)));
        Frame();
        return view;
    }
    // The name must belong to an object in the view's tree that carries a Text, because callers
    // read the label straight away.
    platform::Text* Label(const char* name, ConfirmPanelView& view) {
        return FindDeep(view.GetGameObject(), name)->GetComponent<platform::Text>();
    }
    // Searches depth first, parent before children, and starts with the root itself. With
    // duplicate names the first one met wins; null means that no object has the name.
    static platform::GameObject* FindDeep(platform::GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (auto* found = FindDeep(*root.Child(i), name)) return found;
        return nullptr;
    }
    platform::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }
};

TEST_F(ConfirmPanelViewTest, WithoutABagTheDialogHasDefaultLabelsAndSelectsCancel) {
    ConfirmPanelView* view = Show(nullptr);
    ASSERT_NE(view, nullptr);
    // Index 2 is the canvas that CanvasType::PopUp stands for here, so the dialog must hang
    // directly below it.
    EXPECT_EQ(view->GetGameObject().Parent(), &canvases[2]->GetGameObject());
    EXPECT_EQ(Label("Title", *view)->GetText(), "");
    EXPECT_EQ(Label("Message", *view)->GetText(), "");
    EXPECT_EQ(view->ConfirmButton()->Text(), "OK");
    EXPECT_EQ(view->CancelButton()->Text(), "Cancel");
    EXPECT_TRUE(view->CancelButton()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(view->AllowCancelInput());
    // Cancel holds the selection at the start, so a submit right after opening answers false. The
    // focus cases below count on this.
    EXPECT_EQ(Selected(), &view->CancelButton()->GetGameObject());
    // The confirm button lies to the left of the cancel button.
    Navigate({-1, 0});
    EXPECT_EQ(Selected(), &view->ConfirmButton()->GetGameObject());
    Navigate({1, 0});
    EXPECT_EQ(Selected(), &view->CancelButton()->GetGameObject());
}

TEST_F(ConfirmPanelViewTest, TheBagFillsTextsAndDecidesTheCancelButton) {
    auto bag = MakePanelParameter();
    // All four texts differ from the defaults, so a label that ignored the bag would still read
    // empty, "OK" or "Cancel" and fail.
    bag->Set("title", "Quit").Set("message", "Quit the game?").Set("confirmText", "Quit").Set("cancelText", "Stay");
    ConfirmPanelView* view = Show(bag);
    EXPECT_EQ(Label("Title", *view)->GetText(), "Quit");
    EXPECT_EQ(Label("Message", *view)->GetText(), "Quit the game?");
    EXPECT_EQ(view->ConfirmButton()->Text(), "Quit");
    EXPECT_EQ(view->CancelButton()->Text(), "Stay");

    // Unless the bag sets it, the cancel input follows the button: showCancelButton false alone
    // turns both off, while allowCancelInput true beside it keeps the input on with the button
    // hidden. A value of another type, such as the text "true" or the number 1, counts as false
    // and does not fall back to the default of true.
    struct Case {
        const char* what;
        std::function<void(PanelParameter&)> fill;
        bool cancelShown;
        bool cancelInput;
    } cases[] = {
        {"hidden cancel", [](PanelParameter& b) { b.Set("showCancelButton", false); }, false, false},
        {"a text is no bool", [](PanelParameter& b) { b.Set("showCancelButton", "true"); }, false, false},
        {"input kept", [](PanelParameter& b) { b.Set("showCancelButton", false).Set("allowCancelInput", true); }, false, true},
        {"input refused", [](PanelParameter& b) { b.Set("allowCancelInput", false); }, true, false},
        {"input as text", [](PanelParameter& b) { b.Set("allowCancelInput", 1); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = MakePanelParameter();
        c.fill(*b);
        // No case destroys the dialog. The fourth therefore also checks that the cancel button
        // hidden by the third is shown again when its bag does not mention it.
        view = Show(b);
        EXPECT_EQ(view->CancelButton()->GetGameObject().ActiveSelf(), c.cancelShown);
        EXPECT_EQ(view->AllowCancelInput(), c.cancelInput);
        // With the cancel button hidden the selection has to go to confirm, or keyboard players
        // would have nothing to submit.
        EXPECT_EQ(Selected(), c.cancelShown ? &view->CancelButton()->GetGameObject() : &view->ConfirmButton()->GetGameObject());
    }
}

TEST_F(ConfirmPanelViewTest, EveryAnswerGivesItsResultAndItsSound) {
    // The view is a parameter of the answer because each round shows a new dialog. The submit case
    // selects confirm first; without that the submit would land on cancel and give false.
    struct Case {
        const char* what;
        std::function<void(ConfirmPanelView&)> answer;
        bool result;
        const char* sound;
    } cases[] = {
        {"confirm clicked", [this](ConfirmPanelView& v) { Click(v.ConfirmButton()->GetGameObject()); }, true, ConfirmPanelView::DecideSound},
        {"cancel clicked", [this](ConfirmPanelView& v) { Click(v.CancelButton()->GetGameObject()); }, false, ConfirmPanelView::CancelSound},
        {"Cancel pressed", [this](ConfirmPanelView&) { PressCancel(); }, false, ConfirmPanelView::CancelSound},
        {"confirm submitted", [this](ConfirmPanelView& v) { v.ConfirmButton()->Select(); Submit(); }, true, ConfirmPanelView::DecideSound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfirmPanelView* view = Show(nullptr);
        Frames(6);
        auto wait = Start(view->WaitForResultAsync({}));
        // Cleared after the dialog is up and just before the answer, so the counts below belong to
        // the answer alone.
        played->clear();
        c.answer(*view);
        Frame();
        ASSERT_TRUE(wait.Done());
        EXPECT_EQ(wait.Value(), c.result);
        EXPECT_EQ(PlayedCount(c.sound), 1);
        // The sound of the opposite answer must stay silent, which catches a dialog that plays
        // both.
        EXPECT_EQ(PlayedCount(c.result ? ConfirmPanelView::CancelSound : ConfirmPanelView::DecideSound), 0);
        // The answer does not stand in for the removal: the test destroys the panel itself, so
        // that the next round begins without the answered dialog.
        Await(manager->DestroyPanelAsync(std::string(PanelNames::Confirm), {}));
    }
}

TEST_F(ConfirmPanelViewTest, TheCloseAndBackgroundButtonsOfATemplateCancelToo) {
    constexpr const char* kAddress = "Assets/Project/UIParts/Test/ConfirmWithClose.prefab";
    // The lambda builds the panel in code for this address, and the same address is passed to
    // ShowPanelAsync below. The template adds a close and a background button to the confirm and
    // cancel pair.
    PanelTemplate::Register(kAddress, "ConfirmWithClose", [](platform::GameObject& root) {
        platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
        CustomButtonView* background =
            PanelStyle::MakeButton(&root, "Background", PanelStyle::ButtonRole::Secondary, {0, 0}, {1600, 900});
        // Confirm is centred on x -200 and cancel on 200, each 240 wide. They reach from -320 to
        // -80 and from 80 to 320, which leaves the middle of the background free.
        CustomButtonView* confirm = PanelStyle::MakeButton(&root, "ConfirmButton", PanelStyle::ButtonRole::Primary, {-200, 0}, {240, 64});
        CustomButtonView* cancel = PanelStyle::MakeButton(&root, "CancelButton", PanelStyle::ButtonRole::Secondary, {200, 0}, {240, 64});
        CustomButtonView* close = PanelStyle::MakeButton(&root, "Close", PanelStyle::ButtonRole::Primary, {700, 380}, {80, 80});
        auto* view = root.AddComponent<ConfirmPanelView>();
        view->SetCanvasGroup(group);
        view->SetConfirmButton(confirm);
        view->SetCancelButton(cancel);
        view->SetCloseButton(close);
        view->SetPanelBackgroundButton(background);
    });
    // Holds the getter and not a button, since the panel is destroyed after each round and the
    // button has to be fetched from the view just shown.
    struct Case {
        const char* what;
        CustomButton* (ConfirmPanelView::*button)() const;
    } cases[] = {{"close button", &ConfirmPanelView::CloseButton}, {"background button", &ConfirmPanelView::PanelBackgroundButton}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* view = Await(manager->ShowPanelAsync<ConfirmPanelView>("ConfirmWithClose", kAddress, CanvasType::PopUp, {}));
        ASSERT_NE(view, nullptr);
        Frames(6);
        auto wait = Start(view->WaitForResultAsync({}));
        played->clear();
        CustomButton* button = (view->*c.button)();
        // Counts on the button itself that exactly one click arrived, so the false result below
        // can be put down to this button. The counter is captured by reference and declared before
        // the subscription, which therefore goes first at the end of the round.
        int clicks = 0;
        auto counting = button->OnClickAsObservable().Subscribe([&] { ++clicks; });
        Click(button->GetGameObject());
        EXPECT_EQ(clicks, 1);
        ASSERT_TRUE(wait.Done());
        EXPECT_FALSE(wait.Value());
        EXPECT_EQ(PlayedCount(ConfirmPanelView::CancelSound), 1);
        EXPECT_EQ(PlayedCount(ConfirmPanelView::DecideSound), 0);
        Await(manager->DestroyPanelAsync("ConfirmWithClose", {}));
    }
}

TEST_F(ConfirmPanelViewTest, ACancelPressStillCancelsWhenTheDialogRefusesItThroughTheCloseStream) {
    auto bag = MakePanelParameter();
    // Hiding the button also turns AllowCancelInput off, as the bag cases show. The press must
    // still end the wait with false, yet without passing through OnCancelButtonClicked, which the
    // zero count proves.
    bag->Set("showCancelButton", false);
    ConfirmPanelView* view = Show(bag);
    int ownCancels = 0;
    auto subscription = view->OnCancelButtonClicked().Subscribe([&] { ++ownCancels; });
    auto wait = Start(view->WaitForResultAsync({}));
    PressCancel();
    ASSERT_TRUE(wait.Done());
    EXPECT_FALSE(wait.Value());
    EXPECT_EQ(ownCancels, 0);
}

TEST_F(ConfirmPanelViewTest, DestroyingTheDialogEndsTheWaitWithACancellationAndNoSound) {
    ConfirmPanelView* view = Show(nullptr);
    auto wait = Start(view->WaitForResultAsync({}));
    played->clear();
    Await(manager->DestroyPanelAsync(std::string(PanelNames::Confirm), {}));
    // Leaves twelve frames for a late sound or a late end of the wait to show up before the
    // checks.
    Frames(12);
    ASSERT_TRUE(wait.Done());
    // A destroyed dialog was not answered, so the wait ends as cancelled and not with false.
    // Callers can tell the two apart.
    EXPECT_TRUE(wait.Canceled());
    EXPECT_EQ(PlayedCount(ConfirmPanelView::DecideSound) + PlayedCount(ConfirmPanelView::CancelSound), 0);

    // A token cancelled beforehand ends the wait at once: no frame runs between the start and the
    // check, although the dialog is up and unanswered.
    platform::CancellationTokenSource cancelled;
    cancelled.Cancel();
    view = Show(nullptr);
    EXPECT_TRUE(Start(view->WaitForResultAsync(cancelled.Token())).Canceled());
}

// Keyboard and pad players: the selection from before the dialog comes back after it, however
// it was answered, and also when the dialog goes while it is still fading in.
class ConfirmPanelFocusTest : public ConfirmPanelViewTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the button below needs its canvases. The button sits
        // on another canvas than the dialog, so it outlives the dialog.
        ConfirmPanelViewTest::SetUp();
        menuButton = PanelStyle::MakeButton(&canvases[0]->GetGameObject(), "MenuButton", PanelStyle::ButtonRole::Primary,
                                            {0, -300}, {240, 64});
        menuButton->Select();
        Frame();
        // Without this starting point the later checks for a returned selection would prove
        // nothing.
        ASSERT_EQ(Selected(), MenuButton());
    }
    platform::GameObject* MenuButton() const { return &menuButton->GetCustomButton()->GetGameObject(); }
    // Returns the running task, unlike Show, which waits for it. That lets a test act while the
    // dialog is still fading in.
    platform::Task<ConfirmPanelView*> ShowDialog() {
        return manager->ShowPanelAsync<ConfirmPanelView>(std::string(PanelNames::Confirm),
                                                         PanelCatalog::TemplateAddress(PanelNames::Confirm), CanvasType::PopUp,
                                                         {});
    }
    CustomButtonView* menuButton = nullptr;
};

TEST_F(ConfirmPanelFocusTest, ClosingTheDialogGivesTheEarlierSelectionBack) {
    // The first two answers rely on the selection being on cancel: a bare submit gives false, and
    // one step to the left before it gives true.
    struct Case {
        const char* what;
        std::function<void(ConfirmPanelView&)> answer;
        bool result;
    } cases[] = {
        {"cancel submitted", [this](ConfirmPanelView&) { Submit(); }, false},
        {"confirm submitted", [this](ConfirmPanelView&) { Navigate({-1, 0}); Submit(); }, true},
        {"Cancel pressed", [this](ConfirmPanelView&) { PressCancel(); }, false},
        {"confirm clicked", [this](ConfirmPanelView& v) { Click(v.ConfirmButton()->GetGameObject()); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfirmPanelView* view = Show(nullptr);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Selected(), &view->CancelButton()->GetGameObject());
        auto wait = Start(view->WaitForResultAsync({}));
        c.answer(*view);
        ASSERT_TRUE(wait.Done());
        EXPECT_EQ(wait.Value(), c.result);
        Await(manager->DestroyPanelAsync(std::string(PanelNames::Confirm), {}));
        // The selection is checked after the panel is gone and a frame has passed. The saved entry
        // under the panel's name must be gone too, as the next round saves the menu button again.
        Frame();
        EXPECT_EQ(Selected(), MenuButton());
        EXPECT_EQ(input->LastSelected(), MenuButton());
        EXPECT_FALSE(input->HasFocusState(std::string(PanelNames::Confirm)));
    }
}

TEST_F(ConfirmPanelFocusTest, ADialogDestroyedWhileFadingInLeavesNoSavedSelectionBehind) {
    auto showing = Start(ShowDialog());
    Frames(3);  // a fifth of the fade-in
    // Both conditions are needed for the test to mean something: the show is still running, and
    // the earlier selection has already been saved.
    ASSERT_FALSE(showing.Done());
    ASSERT_TRUE(input->HasFocusState(std::string(PanelNames::Confirm)));
    Await(manager->DestroyPanelAsync(std::string(PanelNames::Confirm), {}));
    // Three frames are the limit, so the check after it tells whether the show really ended or the
    // frames ran out.
    FramesUntil([&] { return showing.Done(); }, 3);  // the fade ends once its object is gone
    EXPECT_TRUE(showing.Done());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Confirm));
    EXPECT_FALSE(input->HasFocusState(std::string(PanelNames::Confirm)));
    EXPECT_EQ(Selected(), MenuButton());

    // Shown again, the dialog saves the menu button afresh and gives it back once more.
    ConfirmPanelView* view = Show(nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Selected(), &view->CancelButton()->GetGameObject());
    Await(manager->DestroyPanelAsync(std::string(PanelNames::Confirm), {}));
    EXPECT_EQ(Selected(), MenuButton());
}

}  // namespace
}  // namespace game::testing
