/*
 * Drives the tutorial guide view frame by frame and checks its typed messages, taps, action mode,
 * movies and cancellation. A test gets its view from ShowGuide, then either starts a task and
 * steps frames beside it to look at it halfway, or awaits it to the end. Movies go through a fake
 * that records loads, releases and plays and can be told to fail, so the tests can count what the
 * view asked of it.
 */
#include <gtest/gtest.h>

#include "Platform/Async/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "UIParts/Common/PanelStyle.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "TutorialTestSupport.h"

namespace game::testing {
namespace {

class TutorialGuideViewTest : public TutorialFixture {
protected:
    // Two different addresses, so that a repeated request for one movie can be told from a change
    // to another.
    const std::string movieA = "Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_Scenario_en.mp4";
    const std::string movieB = "Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_Commission_en.mp4";
};

TEST_F(TutorialGuideViewTest, AMessageTypesOutAtThirtyCharactersASecondBeforeThePointerShows) {
    TutorialGuideView* view = ShowGuide();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->DialogRoot()->ActiveSelf());
    // At thirty characters a second, 90 take three seconds, or 180 frames. ASCII keeps the byte
    // count of size() equal to the number of characters.
    const std::string message(90, 'a');
    auto typing = Start(view->ShowMessageAsync(message, {}));
    Frames(60);  // one second: about a third stands
    EXPECT_TRUE(view->IsTypewriting());
    EXPECT_FALSE(view->IsNextIndicatorShown());
    const auto third = view->MessageText()->GetText().size();
    // Thirty characters are due after 60 frames; two either way are allowed for where the frame
    // steps fall.
    EXPECT_GE(third, 28u);
    EXPECT_LE(third, 32u);
    // 175 frames have now passed, just short of the 180 needed, so typing must still run; the ten
    // after that carry it over the end.
    Frames(115);
    EXPECT_FALSE(typing.Done());
    Frames(10);
    EXPECT_TRUE(typing.Done());
    EXPECT_EQ(view->MessageText()->GetText(), message);
    EXPECT_TRUE(view->IsNextIndicatorShown());

    // The pointer bounces above where it rests, never below, and rests again when hidden.
    const platform::Vector2 rest = view->NextIndicator()->AnchoredPosition();
    // Lift is measured from the resting place. The peak over 40 frames must come above 15 but not
    // pass 20, so a pointer that stands still fails as well as one that jumps too far; the small
    // margins absorb float rounding.
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Frame();
        const float lift = view->NextIndicator()->AnchoredPosition().y - rest.y;
        EXPECT_GE(lift, -0.001f);
        highest = std::max(highest, lift);
    }
    EXPECT_GT(highest, 15.0f);
    EXPECT_LE(highest, 20.001f);
    view->HideMessage();
    EXPECT_FALSE(view->IsNextIndicatorShown());
    EXPECT_FALSE(view->DialogRoot()->ActiveSelf());
    EXPECT_EQ(view->MessageText()->GetText(), "");
}

TEST_F(TutorialGuideViewTest, ATapWhileTypingShowsTheWholeTextAndTheNextTapEndsTheWait) {
    TutorialGuideView* view = ShowGuide();
    const std::string message(120, 'b');
    auto typing = Start(view->ShowMessageAsync(message, {}));
    // The wait starts while the text still types, so it is there for both taps: the first must
    // only finish the text, the second must end the wait.
    auto waiting = Start(view->WaitForTapAsync({}));
    Frames(10);
    PressSubmit();
    Frames(3);
    // Untouched, 120 characters would need four seconds, so being done after 13 frames can only
    // come from the tap.
    EXPECT_TRUE(typing.Done());
    EXPECT_EQ(view->MessageText()->GetText(), message);
    EXPECT_FALSE(waiting.Done());
    Frames(6);
    PressSubmit();
    Frames(2);
    EXPECT_TRUE(waiting.Done());
}

TEST_F(TutorialGuideViewTest, TheRevealStepsOverWholeTagsAndWholeCharacters) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> units;
    } cases[] = {
        {"plain", "ab", {"a", "b"}},
        {"tag leads into its character", "<b>x</b>y", {"<b>x", "</b>y"}},
        {"closing tag at the end", "<color=#ff0000>z</color>", {"<color=#ff0000>z</color>"}},
        {"multibyte", "日本", {"日", "本"}},
        {"stray brace", "a<b", {"a", "<", "b"}},
        {"empty", "", {}},
    };
    // Joined together, the units give back the original text. A tag travels with the character
    // after it, or with the last one if none follows, so half a tag is never shown as text; a
    // multibyte character is never cut between its bytes. A brace that opens no complete tag
    // counts as a character of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TutorialGuideView::RevealUnits(c.text), c.units);
    }
    // An empty message shows the pointer at once.
    TutorialGuideView* view = ShowGuide();
    // No frame is stepped before the checks, so the task has to finish within the start itself.
    auto typing = Start(view->ShowMessageAsync("", {}));
    EXPECT_TRUE(typing.Done());
    EXPECT_TRUE(view->IsNextIndicatorShown());
}

TEST_F(TutorialGuideViewTest, ActionModeLetsInputThroughAndStaysSoWhenShownAgain) {
    TutorialGuideView* view = ShowGuide();
    view->SetGuideMode();
    EXPECT_TRUE(view->BackgroundRoot()->ActiveSelf());
    EXPECT_TRUE(view->Group()->BlocksRaycasts());
    view->SetActionMode("Place a bookshelf.");
    EXPECT_FALSE(view->BackgroundRoot()->ActiveSelf());
    EXPECT_FALSE(view->Group()->BlocksRaycasts());
    EXPECT_FALSE(view->Group()->Interactable());
    EXPECT_EQ(view->MessageText()->GetText(), "Place a bookshelf.");
    EXPECT_FALSE(view->IsNextIndicatorShown());
    // Hiding works through the alpha alone. Showing the panel again must bring back the alpha
    // without bringing back the blocking, or the player could not carry out the instruction.
    view->SetPanelVisible(false);
    EXPECT_EQ(view->Group()->Alpha(), 0.0f);
    view->SetPanelVisible(true);
    EXPECT_EQ(view->Group()->Alpha(), 1.0f);
    EXPECT_FALSE(view->Group()->BlocksRaycasts());

    // A click on the main screen below reaches it.
    int mainScreenClicks = 0;
    auto* behind = PanelStyle::MakeFill(&canvases[0]->GetGameObject(), "MainScreen", {0.2f, 0.2f, 0.2f, 1.0f});
    // Index 0 puts the fill behind its siblings, so a guide that still blocked raycasts would keep
    // the click from it.
    behind->GetGameObject().SetSiblingIndex(0);
    auto* button = behind->GetGameObject().AddComponent<platform::Button>();
    button->OnClick().AddListener([&] { ++mainScreenClicks; });
    Click(behind->GetGameObject());
    EXPECT_EQ(mainScreenClicks, 1);
}

TEST_F(TutorialGuideViewTest, AMovieLoadsOnceIsReleasedForAnotherAndGoesBlackWhenHidden) {
    TutorialGuideView* view = ShowGuide();
    EXPECT_TRUE(Await(view->ShowVideoAsync(movieA, {})));
    EXPECT_TRUE(view->VideoRoot()->ActiveSelf());
    EXPECT_EQ(movies.playing, movieA);
    EXPECT_EQ(view->VideoDisplay()->GetColor(), platform::Color::White());
    view->HideVideo();
    EXPECT_FALSE(view->VideoRoot()->ActiveSelf());
    EXPECT_EQ(view->VideoDisplay()->GetColor(), (platform::Color{0, 0, 0, 1}));
    // Hiding keeps the clip, so showing the same movie again must add no second load.
    EXPECT_TRUE(Await(view->ShowVideoAsync(movieA, {})));
    EXPECT_EQ(movies.loads, (std::vector<std::string>{movieA}));

    // Another movie replaces the one held: A is released as B is loaded, so the view does not hold
    // both.
    EXPECT_TRUE(Await(view->ShowVideoAsync(movieB, {})));
    EXPECT_EQ(movies.loads, (std::vector<std::string>{movieA, movieB}));
    EXPECT_EQ(movies.releases, (std::vector<std::string>{movieA}));
    // A preload of the movie already loaded loads nothing.
    Await(view->PreloadVideoAsync(movieB, {}));
    EXPECT_EQ(movies.loads.size(), 2u);
    view->ReleaseVideo();
    EXPECT_FALSE(view->IsVideoClipLoaded());
    EXPECT_EQ(movies.releases.back(), movieB);
}

TEST_F(TutorialGuideViewTest, AMovieThatCannotBeLoadedOrPreparedIsLeftOut) {
    TutorialGuideView* view = ShowGuide();
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"missing file", [&] { movies.missing.insert(movieA); }},
        {"preparation fails", [&] { movies.prepareFails = true; }},
        {"never ready", [&] { movies.neverPrepared = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake is reset before the case arranges its failure, since the reset would wipe the
        // setting. Releasing the view's clip afterwards keeps a movie held from the previous case
        // from hiding a load that should fail.
        movies = FakeMovies{};
        c.arrange();
        view->ReleaseVideo();
        // The limit of 900 leaves the never-ready case room to end by the view giving up on the
        // movie.
        EXPECT_FALSE(Await(view->ShowVideoAsync(movieA, {}), 900));
        EXPECT_FALSE(view->VideoRoot()->ActiveSelf());
        EXPECT_EQ(view->VideoDisplay()->GetColor(), (platform::Color{0, 0, 0, 1}));
        EXPECT_EQ(movies.plays, 0);
    }
    // A panel without a player shows no movie at all.
    view->SetVideoPlayer(nullptr);
    EXPECT_FALSE(Await(view->ShowVideoAsync(movieA, {})));
}

TEST_F(TutorialGuideViewTest, CancellingTheCallerEndsEachWaitByThrowing) {
    TutorialGuideView* view = ShowGuide();
    platform::CancellationTokenSource source;
    // Sixty characters need two seconds, so the cancel after five frames meets the typing midway;
    // the tap wait shares the token and must end with it.
    auto typing = Start(view->ShowMessageAsync(std::string(60, 'c'), source.Token()));
    auto tap = Start(view->WaitForTapAsync(source.Token()));
    Frames(5);
    source.Cancel();
    Frames(2);
    // Asserted rather than expected, because the lines below dereference the errors that the ended
    // tasks leave; rethrowing them lets their type be checked.
    ASSERT_TRUE(typing.Done());
    ASSERT_TRUE(tap.Done());
    EXPECT_THROW(std::rethrow_exception(*typing.error), platform::OperationCanceledException);
    EXPECT_THROW(std::rethrow_exception(*tap.error), platform::OperationCanceledException);
}

}  // namespace
}  // namespace game::testing
