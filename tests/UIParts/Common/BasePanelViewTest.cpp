/*
 * Runs a minimal panel view through the panel manager, and at times directly, to pin down how
 * showing, hiding, fading, cancelling and close requests behave. Panel builders are registered by
 * address in the set-up; a test prepares one of them, shows or hides it, and reads the result from
 * its opacity group and its active state. Tasks begun with Start are stepped frame by frame, so
 * the state halfway through a fade can be checked, while Await runs a task to its end. The
 * expected fade length assumes 60 frames a second.
 */
#include <gtest/gtest.h>

#include "support/Game/PanelViewTestSupport.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"

namespace game::testing {
namespace {

using platform::CancellationTokenSource;

// Turns the two choices a panel makes by overriding into constructor arguments, so one type serves
// the plain, fading and no-cancel panels.
class TestPanelView : public BasePanelView {
public:
    TestPanelView(bool fade, bool closeOnCancel) : _fade(fade), _closeOnCancel(closeOnCancel) {}

protected:
    bool UseFadeAnimation() const override { return _fade; }
    bool CloseOnCancel() const override { return _closeOnCancel; }

private:
    bool _fade;
    bool _closeOnCancel;
};

// The builder is stored and run later, when a panel is prepared, so it captures the flags by
// value. The address tells the variants apart; they share the panel name TestPanel, by which the
// tests then show and hide them.
void RegisterTestPanel(const char* address, bool fade, bool closeOnCancel) {
    PanelTemplate::Register(address, "TestPanel", [fade, closeOnCancel](platform::GameObject& root) {
        platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
        CustomButtonView* background =
            PanelStyle::MakeButton(&root, "Background", PanelStyle::ButtonRole::Secondary, {0, 0}, {1600, 900});
        CustomButtonView* close =
            PanelStyle::MakeButton(&root, "Close", PanelStyle::ButtonRole::Primary, {700, 380}, {80, 80});
        auto* view = root.AddComponent<TestPanelView>(fade, closeOnCancel);
        view->SetCanvasGroup(group);
        view->SetCloseButton(close);
        view->SetPanelBackgroundButton(background);
    });
}

constexpr const char* kPlain = "Assets/Project/UIParts/Test/Plain.prefab";
constexpr const char* kFading = "Assets/Project/UIParts/Test/Fading.prefab";
constexpr const char* kNoCancel = "Assets/Project/UIParts/Test/NoCancel.prefab";

class BasePanelViewTest : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        RegisterTestPanel(kPlain, false, true);
        RegisterTestPanel(kFading, true, true);
        RegisterTestPanel(kNoCancel, false, false);
    }
    // Leaves the panel built but not shown. The group is remembered only when a view comes back,
    // so after a failure it keeps its earlier value, null at the start of a test.
    TestPanelView* Prepare(const char* address) {
        auto* view = Await(manager->PreparePanelAsync<TestPanelView>("TestPanel", address, CanvasType::PopUp, {}));
        if (view) group = view->Group();
        return view;
    }

    // Owned by the prepared panel, not by the fixture.
    platform::CanvasGroup* group = nullptr;
};

// No frame runs between Start and the checks, so both tasks must finish within the call itself.
// Hiding also resets opacity and input, leaving the group as it was before the first show.
TEST_F(BasePanelViewTest, WithoutAFadeShowAndHideHappenAtOnce) {
    TestPanelView* view = Prepare(kPlain);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(group->Alpha(), 0.0f);  // prepared, not seen
    auto show = Start(manager->ShowPreparedPanelAsync("TestPanel", {}));
    EXPECT_TRUE(show.Done());
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());

    auto hide = Start(manager->HidePanelAsync("TestPanel", {}));
    EXPECT_TRUE(hide.Done());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
}

// Going live is checked after a frame, but after hiding the look must already be Disabled with no
// further frame. The second show proves that the buttons recover from a hide.
TEST_F(BasePanelViewTest, ButtonsLookLiveOnceThePanelTakesInputAndDisabledWhileItDoesNot) {
    TestPanelView* view = Prepare(kPlain);
    ASSERT_NE(view->CloseButton(), nullptr);
    auto* close = view->CloseButton()->GetGameObject().GetComponent<CustomButtonView>();
    Frame();  // the buttons come alive while the prepared panel takes no input
    EXPECT_EQ(close->CurrentLook(), ButtonState::Disabled);

    Await(manager->ShowPreparedPanelAsync("TestPanel", {}));
    Frame();
    EXPECT_EQ(close->CurrentLook(), ButtonState::Normal);
    Await(manager->HidePanelAsync("TestPanel", {}));
    EXPECT_EQ(close->CurrentLook(), ButtonState::Disabled);
    Await(manager->ShowPreparedPanelAsync("TestPanel", {}));
    Frame();
    EXPECT_EQ(close->CurrentLook(), ButtonState::Normal);
}

// A fade of 0.3 s takes 18 frames, so each full step adds 1/18, about 0.056, to the opacity; one
// frame either way is allowed for the total.
TEST_F(BasePanelViewTest, TheFadeInIsLinearOverItsDurationAndEndsOpaque) {
    Prepare(kFading);
    Frame();
    auto show = Start(manager->ShowPreparedPanelAsync("TestPanel", {}));
    std::vector<float> alphas{group->Alpha()};
    int frames = 0;
    // The limit of 60 frames keeps a fade that never ends from hanging the test.
    while (!show.Done() && frames < 60) {
        Frame();
        ++frames;
        alphas.push_back(group->Alpha());
    }
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 19);
    EXPECT_EQ(alphas.back(), 1.0f);
    // The last step is left out because it may be cut short when the opacity reaches 1.
    for (std::size_t i = 1; i + 1 < alphas.size(); ++i) {
        EXPECT_NEAR(alphas[i] - alphas[i - 1], 1.0f / 18.0f, 0.002f) << "step " << i;
    }
    EXPECT_TRUE(manager->GetPanelInfo("TestPanel")->IsVisible);

    // The fade-out starts from full opacity and takes no input from its first frame.
    auto hide = Start(manager->HidePanelAsync("TestPanel", {}));
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    Frame();
    EXPECT_LT(group->Alpha(), 1.0f);
    FramesUntil([&] { return hide.Done(); }, 30);
    EXPECT_FALSE(manager->GetPanelInfo("TestPanel")->IsVisible);
    EXPECT_FALSE(group->GetGameObject().ActiveSelf());
}

// A cancelled fade does not stop at a partial opacity. Whether it was fading in or out, the panel
// ends inactive at opacity 0, and the task completes normally one frame after the cancel.
TEST_F(BasePanelViewTest, CancellingAFadeLeavesThePanelHiddenWithoutAnError) {
    TestPanelView* view = Prepare(kFading);
    CancellationTokenSource showing;
    auto show = Start(view->ShowAsync(showing.Token()));
    Frames(5);
    showing.Cancel();
    Frame();
    ASSERT_TRUE(show.Done());
    EXPECT_FALSE(*show.error);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());

    // Shows the panel fully again, so that the fade-out below starts from a visible panel; it also
    // proves that a cancelled show does not block a later one.
    Await(view->ShowAsync({}));
    CancellationTokenSource hiding;
    auto hide = Start(view->HideAsync(hiding.Token()));
    Frames(3);
    hiding.Cancel();
    Frame();
    ASSERT_TRUE(hide.Done());
    EXPECT_FALSE(*hide.error);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.0f);

    // A token cancelled beforehand differs from one cancelled during the fade: the task itself
    // ends as cancelled, and the panel never becomes active.
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(Start(view->ShowAsync(cancelled.Token())).Canceled());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

// The group sits on a child here instead of on the root, so it can be destroyed while the view
// lives on. The clean-up after a cancel must then hide the panel without touching the group.
TEST_F(BasePanelViewTest, AFadeInCancelledAfterItsGroupWentAwayStillHidesThePanel) {
    PanelTemplate::Register("Assets/Project/UIParts/Test/Inner.prefab", "Inner", [](platform::GameObject& root) {
        platform::UIFactory::Rect(root).Stretch();
        platform::GameObject* content = platform::UIFactory::CreateRect(&root, "Content");
        auto* view = root.AddComponent<TestPanelView>(true, true);
        view->SetCanvasGroup(PanelStyle::MakePanelRoot(*content));
    });
    auto* view = Await(manager->PreparePanelAsync<TestPanelView>("Inner", "Assets/Project/UIParts/Test/Inner.prefab",
                                                                 CanvasType::PopUp, {}));
    ASSERT_NE(view, nullptr);
    CancellationTokenSource showing;
    auto show = Start(view->ShowAsync(showing.Token()));
    Frames(3);
    // Destroyed at once, so the group is already gone when the cancel is handled in the next
    // frame.
    platform::GameObject::DestroyImmediate(&view->Group()->GetGameObject());
    showing.Cancel();
    Frame();
    ASSERT_TRUE(show.Done());
    EXPECT_FALSE(*show.error);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

// The three sources feed one stream, so both counters rise by one for each of them: 1, 2, then 3.
// The stream only reports a request; nothing here hides the panel, which is why the later sources
// can still fire.
TEST_F(BasePanelViewTest, CloseButtonBackgroundAndCancelAllReachEverySubscriberOnce) {
    TestPanelView* view = Prepare(kPlain);
    Await(manager->ShowPreparedPanelAsync("TestPanel", {}));
    int first = 0, second = 0;
    platform::CompositeDisposable subscriptions;
    view->OnCloseButtonClicked().Subscribe([&] { ++first; }).AddTo(subscriptions);
    view->OnCloseButtonClicked().Subscribe([&] { ++second; }).AddTo(subscriptions);

    Click(view->CloseButton()->GetGameObject());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    Click(view->PanelBackgroundButton()->GetGameObject());
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    Frames(6);
    PressCancel();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    // The handlers refer to local counters, so they are detached before those go out of scope.
    subscriptions.Dispose();
}

// The click on the close button shows that the stream works, so the zero before it comes from the
// cancel setting and not from a dead subscription.
TEST_F(BasePanelViewTest, WithoutCloseOnCancelTheCancelInputIsNotACloseRequest) {
    TestPanelView* view = Prepare(kNoCancel);
    Await(manager->ShowPreparedPanelAsync("TestPanel", {}));
    int closes = 0;
    auto subscription = view->OnCloseButtonClicked().Subscribe([&] { ++closes; });
    PressCancel();
    EXPECT_EQ(closes, 0);
    Click(view->CloseButton()->GetGameObject());
    EXPECT_EQ(closes, 1);
}

// The view asks for a fade but has no group to fade and no buttons. The show must still return the
// view, with its rectangle found and the absent parts null, and the panel must be destroyable
// afterwards.
TEST_F(BasePanelViewTest, AViewWithoutAnOpacityGroupInitialisesButNeverShows) {
    PanelTemplate::Register("Assets/Project/UIParts/Test/Bare.prefab", "Bare", [](platform::GameObject& root) {
        platform::UIFactory::Rect(root).Stretch();
        root.AddComponent<TestPanelView>(true, true);
    });
    auto* view = Await(manager->ShowPanelAsync<TestPanelView>("Bare", "Assets/Project/UIParts/Test/Bare.prefab",
                                                              CanvasType::Main, {}));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Group(), nullptr);
    EXPECT_NE(view->PanelRect(), nullptr);
    EXPECT_EQ(view->CloseButton(), nullptr);
    Await(manager->DestroyPanelAsync("Bare", {}));
}

}  // namespace
}  // namespace game::testing
