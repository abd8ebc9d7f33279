/*
 * Drives the story stage's view frame by frame and checks what a player would see and hear: text
 * revealed step by step, characters, pictures, screen effects, emote icons and sounds. The fixture
 * supplies the opened panel as `view`, along with helpers that start a call, wait for it or
 * advance frames. A test uses `Start` when the states in between matter and `Await` when only the
 * end state does. Tests that use the fixture's `view` first assert that `Open()` gave a panel,
 * because everything after that dereferences it. Counts of live handles and played sounds are
 * compared before and after, so leaks and stray plays show up as plain number differences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Async/Async.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/RichText.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StoryStagePanel/CharacterBlinkController.h"
#include "UIParts/StoryStagePanel/EmoteIconClipAddress.h"
#include "UIParts/StoryStagePanel/StoryEmoteIconPlayer.h"
#include "UIParts/StoryStagePanel/StoryStagePanelTemplate.h"
#include "UIParts/StoryStagePanel/StoryStageTestSupport.h"

namespace game::testing {
namespace {

using Units = std::vector<std::string>;

// The table pairs an input line with the exact steps it is split into. For
// `x<color=#ff0000>red</color>` that is six steps: the letter x, the opening tag, three letters
// and the closing tag. Steps follow characters and not bytes, which is why the accented letter and
// the emoji, both longer than one byte in UTF-8, count as one step each.
TEST(StoryTextUnitsTest, ARubyWordAndARichTextTagAreOneStepAndEveryCharacterIsOne) {
    struct Case {
        const char* text;
        Units units;
    };
    const Case cases[] = {
        {"ab", {"a", "b"}},
        {"a<r=\"かん\">漢</r>b", {"a", "<r=\"かん\">漢</r>", "b"}},
        {"<r=よみ>読</r>", {"<r=よみ>読</r>"}},
        {"<R=\"X\">Y</R>!", {"<R=\"X\">Y</R>", "!"}},
        // Without its closing tag the ruby is plain text, revealed character by character.
        {"<r=x>y", {"<", "r", "=", "x", ">", "y"}},
        // A line break in the reading or the base: still a ruby, as the label draws it.
        {"<r=\"a\nb\">c</r>", {"<r=\"a\nb\">c</r>"}},
        {"x<r=よ>読\nみ</r>", {"x", "<r=よ>読\nみ</r>"}},
        // A closing tag with nothing open, which the label drops, is one step.
        {"Ax</r>", {"A", "x", "</r>"}},
        // Markup the label does not know stands as text.
        {"<i>a", {"<", "i", ">", "a"}},
        {"x<color=#ff0000>red</color>", {"x", "<color=#ff0000>", "r", "e", "d", "</color>"}},
        {"<b>太</b>", {"<b>", "太", "</b>"}},
        {"é😀", {"é", "😀"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Units units = StoryStagePanelView::GetTextDisplayUnits(c.text);
        // Joining the steps must give the input back, so no byte may be dropped, doubled or
        // rewritten on the way. For the empty line there are no steps and the join is empty too.
        // The comparison after it then checks where the cuts fall.
        std::string joined;
        for (const auto& unit : units) joined += unit;
        EXPECT_EQ(joined, c.text);
        EXPECT_EQ(units, c.units);
    }
}

// Adds nothing to the fixture; it gives these tests their own suite name while they share its
// set-up, helpers and members.
class StoryStagePanelViewTest : public StoryStagePanelFixture {};

// Every step of the reveal shows the start of what the label shows once the line stands whole:
// no step shows a piece of markup as text, and a ruby is drawn as ruby at every step.
TEST_F(StoryStagePanelViewTest, EveryStepOfTheRevealShowsTheStartOfTheWholeLine) {
    ASSERT_NE(Open(), nullptr);
    platform::Text* content = view->GetParts().contentText;
    // Each of these lines has markup that could go wrong halfway: a closer with nothing open, a
    // line break inside a reading or a base, and a tag closed by a different one.
    for (const char* line : {"Ax</r>", "a<r=\"よ\nみ\">読</r>b", "<r=よ>読\nみ</r>!", "<color=#ff0000>赤</color></b>x"}) {
        SCOPED_TRACE(line);
        auto reveal = Start(view->DisplayContentTextAsync(TextDisplay::Message, "", line, {}));
        // Seeding the list with the text already on the label keeps `back()` valid in the loop
        // below and captures the first step, which is there before a frame has been advanced.
        std::vector<std::string> seen{content->GetText()};
        FramesUntil([&] {
            // A text is recorded only when it differs from the last one, so frames that hold the
            // same step add nothing and the list does not depend on how many frames a step lasts.
            if (seen.back() != content->GetText()) seen.push_back(content->GetText());
            return reveal.Done();
        });
        // The finished line and each step go through the same parser, so the comparison is between
        // drawn characters and not between markup strings.
        const platform::RichTextDocument whole = platform::RichText::Parse(line, {});
        for (const std::string& step : seen) {
            SCOPED_TRACE(step);
            const platform::RichTextDocument shown = platform::RichText::Parse(step, {});
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. If the whole line draws as "Ax", a step drawing "A" gives 0, while one
            // drawing "x" gives npos and fails.
            EXPECT_EQ(whole.PlainText().rfind(shown.PlainText(), 0), 0u) << "shows " << shown.PlainText();
            EXPECT_LE(shown.rubyReadings.size(), whole.rubyReadings.size());
            // Readings are compared by index, so a step may lack later rubies but may not show a
            // reading cut short or out of order.
            for (std::size_t i = 0; i < shown.rubyReadings.size(); ++i) EXPECT_EQ(shown.rubyReadings[i], whole.rubyReadings[i]);
        }
        // The label ends up holding the source line with its markup, not the plain text that is
        // drawn from it.
        EXPECT_EQ(content->GetText(), line);
    }
}

// Follows one reveal from its first character to the bouncing pointer, then cuts a second, longer
// one short.
TEST_F(StoryStagePanelViewTest, TheRevealStepsOverTheRubyWordWholeAndCompletesOnRequest) {
    ASSERT_NE(Open(), nullptr);
    platform::Text* content = view->GetParts().contentText;
    auto reveal = Start(view->DisplayContentTextAsync(TextDisplay::Message, "Ruvi", "a<r=\"よ\">読</r>bc", {}));
    // Checked before a frame is advanced: starting the call must already mark the view as
    // displaying and hide the pointer that invites the next page.
    EXPECT_TRUE(view->IsTextDisplaying());
    EXPECT_FALSE(view->GetParts().nextPointer->GetGameObject().ActiveSelf());
    std::vector<std::string> seen{content->GetText()};
    FramesUntil([&] {
        if (seen.back() != content->GetText()) seen.push_back(content->GetText());
        return reveal.Done();
    });
    // The step count equals the number of units: "a", the ruby with its tags, "b", "c". A reveal
    // that walked through the markup would add entries such as "a<" to this list and fail.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a<r=\"よ\">読</r>", "a<r=\"よ\">読</r>b", "a<r=\"よ\">読</r>bc"}));
    EXPECT_EQ(view->GetParts().speakerNameText->GetText(), "Ruvi");
    EXPECT_FALSE(view->IsTextDisplaying());
    // The pointer's bounce begins without a call from the test, as part of the reveal coming to
    // its end.
    EXPECT_TRUE(view->IsPointerBouncing());

    // A long line completed on request stands whole within a frame.
    auto second = Start(view->DisplayContentTextAsync(TextDisplay::Message, "", std::string(60, 'z'), {}));
    // Sixty characters make the line long enough that three frames should leave the reveal still
    // running; had it finished by itself, the request to complete it would prove nothing.
    Frames(3);
    view->CompleteTextDisplay();
    Frame();
    EXPECT_TRUE(second.Done());
    // Completing on request is a normal end. Code awaiting the reveal carries on as if the line
    // had run its full length.
    EXPECT_FALSE(second.Canceled());
    EXPECT_EQ(content->GetText(), std::string(60, 'z'));
}

// Cancelling the caller's token shortens the reveal but does not surface as a cancellation: the
// operation is done, not cancelled, and the label holds the full ten characters. Sprite loading
// treats its token differently and does report the cancellation.
TEST_F(StoryStagePanelViewTest, ACallerCancellingMidwayStillEndsWithTheWholeText) {
    ASSERT_NE(Open(), nullptr);
    platform::CancellationTokenSource cts;
    auto reveal = Start(view->DisplayContentTextAsync(TextDisplay::Message, "", "abcdefghij", cts.Token()));
    Frames(3);
    cts.Cancel();
    Frame();
    EXPECT_TRUE(reveal.Done());
    EXPECT_FALSE(reveal.Canceled());
    EXPECT_EQ(view->GetParts().contentText->GetText(), "abcdefghij");
}

// The display mode picks the label. A message goes to the content text with its speaker's name,
// and a choice line goes to the option box.
TEST_F(StoryStagePanelViewTest, NarrationGoesToTheOptionBoxAndAnEmptyLineClearsItsLabel) {
    ASSERT_NE(Open(), nullptr);
    const auto& parts = view->GetParts();
    Await(view->DisplayContentTextAsync(TextDisplay::Message, "Ruvi", "hi", {}));
    // The speaker passed with a choice line must not reach the name label, and the message shown
    // before must stay. The checks below still find "Ruvi" and "hi" after this call.
    Await(view->DisplayContentTextAsync(TextDisplay::Choice, "ignored", "thinking", {}));
    EXPECT_TRUE(parts.optionContentObject->ActiveSelf());
    EXPECT_EQ(parts.optionContentText->GetText(), "thinking");
    EXPECT_EQ(parts.contentText->GetText(), "hi");
    EXPECT_EQ(parts.speakerNameText->GetText(), "Ruvi");
    // Going back to a message closes the option box. With no text there are no steps to reveal,
    // yet the call must still clear the old "hi", finish, and leave the view not displaying.
    Await(view->DisplayContentTextAsync(TextDisplay::Message, "", "", {}));
    EXPECT_FALSE(parts.optionContentObject->ActiveSelf());
    EXPECT_EQ(parts.contentText->GetText(), "");
    EXPECT_FALSE(view->IsTextDisplaying());
}

// Builds a view by hand on a bare object, without opening the panel, and gives it a content label
// only. The calls that follow must each cope with the parts left unset in `Parts`.
TEST_F(StoryStagePanelViewTest, AStageMissingMostOfItsPartsStillResetsAndShowsItsText) {
    platform::GameObject* root = platform::UIFactory::CreateRect(&canvases[0]->GetGameObject(), "BareStage");
    platform::Text* text = platform::UIFactory::CreateText(root, "Content", "old");
    auto* bare = root->AddComponent<StoryStagePanelView>();
    StoryStagePanelView::Parts parts;
    parts.contentText = text;
    // The parts go in before `Initialize`, since that is what blanks the label's "old" text; in
    // the other order there would be no label for it to reset.
    bare->SetParts(parts);
    bare->Initialize(StoryEpisodeKey::Ep02);
    EXPECT_EQ(text->GetText(), "");
    Await(bare->DisplayContentTextAsync(TextDisplay::Message, "Ruvi", "hello", {}));
    EXPECT_EQ(text->GetText(), "hello");
    // No option box: a narration line has nowhere to go and changes nothing.
    Await(bare->DisplayContentTextAsync(TextDisplay::Choice, "", "aside", {}));
    EXPECT_EQ(text->GetText(), "hello");
    // These calls are awaited, so doing nothing is not enough: each has to finish even though the
    // image it would fade or fill is absent.
    Await(bare->ApplyScreenEffectAsync(ScreenEffect::Vignette, {}));
    Await(bare->DisplayBackgroundImageAsync(BackgroundDisplay::ViewBackground, "Background_Test", 0.5f, {}));
    Await(bare->DisplayCharacterAsync(Slots(Chara(StoryCharaKey::Chara_Ruvi), true, Chara(StoryCharaKey::Chara_None), false,
                                            Chara(StoryCharaKey::Chara_None), false), 0.2f, {}));
    // With no place on the stage to put a character, the slot stays empty instead of recording an
    // object.
    EXPECT_FALSE(bare->Slot(0).obj);
    bare->ApplyBackgroundMotion(BackgroundMotion::SlowPanLeft);
    bare->ShowNextPointer();
    bare->UpdateAutoModeDisplay(true);
    // A pan asked for without a background must not leave the view believing that one is running.
    EXPECT_FALSE(bare->IsBackgroundPanning());
}

TEST_F(StoryStagePanelViewTest, KeysAndTapsReachTheStagesRequests) {
    ASSERT_NE(Open(), nullptr);
    std::vector<std::string> heard;
    // Holds the four subscriptions so that they can be ended together. The handlers capture
    // `heard` by reference, so the test disposes them while the list still exists.
    platform::CompositeDisposable subscriptions;
    view->OnNextPageRequested().Subscribe([&] { heard.push_back("page"); }).AddTo(subscriptions);
    view->OnSkipButtonClicked().Subscribe([&] { heard.push_back("skip"); }).AddTo(subscriptions);
    view->OnAutoButtonClicked().Subscribe([&] { heard.push_back("auto"); }).AddTo(subscriptions);
    view->OnSettingButtonClicked().Subscribe([&] { heard.push_back("settings"); }).AddTo(subscriptions);
    struct Case {
        const char* key;
        const char* request;
    };
    for (const Case& c : {Case{"f", "page"}, Case{"e", "skip"}, Case{"t", "auto"}, Case{"escape", "settings"}}) {
        heard.clear();
        Tap(c.key);
        Frames(6);
        // Comparing the whole list, not just its first entry, also fails a key that raises its
        // request twice or sets off a second one.
        EXPECT_EQ(heard, (std::vector<std::string>{c.request})) << c.key;
    }
    // A click on the stage itself is a page request; one on a button is that button's.
    heard.clear();
    // The tap area is looked up by name as a sibling of the option box, through their common
    // parent.
    PointAt(*view->GetParts().optionContentObject->Parent()->FindChild("TapArea"));
    // Press and release fall in separate frames, so the input handling sees the button held before
    // it is let go.
    pointer.Press();
    Frame();
    pointer.Release();
    Frame();
    Click(view->GetParts().skipButton->GetGameObject());
    // The exact order and length matter: had the click on the skip button also reached the stage
    // beneath it, a second "page" would be in the list.
    EXPECT_EQ(heard, (std::vector<std::string>{"page", "skip"}));
    subscriptions.Dispose();
}

TEST_F(StoryStagePanelViewTest, ThePointerBouncesOnceAndHidesAtItsRest) {
    ASSERT_NE(Open(), nullptr);
    platform::RectTransform* pointer = view->GetParts().nextPointer;
    // Asked for twice on purpose. A second bounce measured from an already raised pointer could
    // climb past the 20 units above rest that are allowed below.
    view->ShowNextPointer();
    view->ShowNextPointer();
    Frames(20);
    EXPECT_GT(pointer->AnchoredPosition().y, view->PointerRestPosition().y);
    EXPECT_LE(pointer->AnchoredPosition().y, view->PointerRestPosition().y + 20.0f + 1e-3f);
    view->HideNextPointer();
    // Hiding puts the pointer back at exactly its rest position, whatever height the bounce had
    // reached. The check after five more frames shows that no leftover loop goes on moving it.
    EXPECT_EQ(pointer->AnchoredPosition(), view->PointerRestPosition());
    Frames(5);
    EXPECT_EQ(pointer->AnchoredPosition(), view->PointerRestPosition());
}

// Slots are numbered in the order in which the characters are passed: 0 is the left, 1 the middle
// and 2 the right.
TEST_F(StoryStagePanelViewTest, AKeyWithoutATemplateEmptiesItsSlot) {
    ASSERT_NE(Open(), nullptr);
    const StageCharaData none = Chara(StoryCharaKey::Chara_None);
    Await(view->DisplayCharacterAsync(Slots(Chara(StoryCharaKey::Chara_Ruvi), true, none, false,
                                            Chara(StoryCharaKey::Chara_Manager), true), 0.0f, {}));
    ASSERT_TRUE(view->Slot(0).obj);
    ASSERT_TRUE(view->Slot(2).obj);
    // A town resident has no stage template: the left slot empties rather than keep Ruvi there.
    Await(view->DisplayCharacterAsync(Slots(Chara(StoryCharaKey::Chara_TownPeople), true, none, false,
                                            Chara(StoryCharaKey::Chara_Manager), false), 0.2f, {}));
    EXPECT_FALSE(view->Slot(0).obj);
    // The flag beside the manager went from true to false between the two calls and the slot is
    // still filled, so the flag alone does not empty a slot.
    EXPECT_TRUE(view->Slot(2).obj);
}

// Compares the object's identity to tell a kept character from a new one. The same character with
// another face and direction must reuse the object, and a different character must replace it.
TEST_F(StoryStagePanelViewTest, AKeptCharacterOnlyTurnsAndANewOneFadesIn) {
    ASSERT_NE(Open(), nullptr);
    const StageCharaData none = Chara(StoryCharaKey::Chara_None);
    Await(view->DisplayCharacterAsync(Slots(Chara(StoryCharaKey::Chara_Ruvi), true, none, false, none, false), 0.0f, {}));
    platform::GameObject* ruvi = view->Slot(0).obj.Get();
    ASSERT_NE(ruvi, nullptr);
    // A duration of zero skips the fade, so the character is opaque as soon as the call ends.
    EXPECT_EQ(view->Slot(0).image->Alpha(), 1.0f);
    Await(view->DisplayCharacterAsync(
        Slots(Chara(StoryCharaKey::Chara_Ruvi, Face::Smiling, Direction::Right), false, none, false, none, false), 0.2f, {}));
    EXPECT_EQ(view->Slot(0).obj.Get(), ruvi);
    // Facing right is drawn by mirroring the picture, which shows as a negative x scale.
    EXPECT_LT(ruvi->GetTransform().localScale.x, 0.0f);

    // A new character fades in over the duration from its template's transparency.
    auto entrance = Start(view->DisplayCharacterAsync(
        Slots(Chara(StoryCharaKey::Chara_Ravurada), true, none, false, none, false), 0.2f, {}));
    // Waits for the slot to hold an object other than the earlier one, since an alpha read before
    // the swap would still be that of the old character.
    FramesUntil([&] { return view->Slot(0).obj.Get() != ruvi; });
    ASSERT_TRUE(view->Slot(0).obj);
    EXPECT_LT(view->Slot(0).image->Alpha(), 1.0f);
    FramesUntil([&] { return entrance.Done(); });
    EXPECT_EQ(view->Slot(0).image->Alpha(), 1.0f);
}

// Dimming halves the colour and leaves the alpha alone, so a dimmed character does not turn
// see-through.
TEST_F(StoryStagePanelViewTest, WithTwoOnStageTheOneNotSpeakingIsDimmed) {
    ASSERT_NE(Open(), nullptr);
    const StageCharaData ruvi = Chara(StoryCharaKey::Chara_Ruvi);
    const StageCharaData none = Chara(StoryCharaKey::Chara_None);
    const StageCharaData manager = Chara(StoryCharaKey::Chara_Manager);
    Await(view->DisplayCharacterAsync(Slots(ruvi, true, none, false, manager, true), 0.0f, {}));
    struct Case {
        StoryCharaKey speaker;
        float left, right;
    };
    // The last two rows differ although neither speaker is on stage. No speaker at all leaves both
    // at 1.0, while a named speaker who is elsewhere dims both to 0.5.
    for (const Case& c : {Case{StoryCharaKey::Chara_Ruvi, 1.0f, 0.5f}, Case{StoryCharaKey::Chara_Manager, 0.5f, 1.0f},
                          Case{StoryCharaKey::Chara_None, 1.0f, 1.0f}, Case{StoryCharaKey::Chara_Producer, 0.5f, 0.5f}}) {
        view->HighlightSpeaker(c.speaker, ruvi, none, manager);
        EXPECT_EQ(view->Slot(0).image->GetColor().r, c.left);
        EXPECT_EQ(view->Slot(2).image->GetColor().r, c.right);
        EXPECT_EQ(view->Slot(2).image->Alpha(), 1.0f);
    }
    // With one character named, nobody is dimmed.
    view->HighlightSpeaker(StoryCharaKey::Chara_Manager, ruvi, none, none);
    EXPECT_EQ(view->Slot(0).image->GetColor().r, 1.0f);
}

TEST_F(StoryStagePanelViewTest, EachAddressLoadsOncePerStageAndIsReleasedWithIt) {
    ASSERT_NE(Open(), nullptr);
    // Taken after the panel has opened, so handles held by the opening itself do not count; the
    // totals below are relative to it.
    const std::size_t before = LiveHandles();
    // Two requests that overlap share one load.
    auto a = Start(view->LoadSpriteAsync(PictureA, {}));
    auto b = Start(view->LoadSpriteAsync(PictureA, {}));
    FramesUntil([&] { return a.Done() && b.Done(); });
    ASSERT_TRUE(a.Value());
    EXPECT_EQ(*a.Value(), PictureA);
    EXPECT_EQ(b.Value(), a.Value());
    // Ten more requests for the same address are answered from the cache: the count stays one
    // above the baseline instead of growing with each call.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Await(view->LoadSpriteAsync(PictureA, {})));
    EXPECT_EQ(LiveHandles(), before + 1);
    EXPECT_EQ(view->CachedHandleCount(), 1u);

    // A failed address is answered at once from then on, without a new load.
    EXPECT_FALSE(Await(view->LoadSpriteAsync(MissingPicture, {})));
    EXPECT_TRUE(view->IsFailedAddress(MissingPicture));
    // The load count is read after the first failure, so it already includes that attempt. If it
    // is unchanged below, neither the failed address nor the empty one reached the store.
    const std::size_t loads = platform::AssetStore::Instance().LoadCount();
    EXPECT_FALSE(Await(view->LoadSpriteAsync(MissingPicture, {})));
    EXPECT_FALSE(Await(view->LoadSpriteAsync("", {})));
    EXPECT_EQ(platform::AssetStore::Instance().LoadCount(), loads);

    // A cancellation during the load releases it.
    platform::CancellationTokenSource cts;
    auto cancelled = Start(view->LoadSpriteAsync(PictureB, cts.Token()));
    cts.Cancel();
    FramesUntil([&] { return cancelled.Done(); });
    EXPECT_TRUE(cancelled.Canceled());
    // Still only the first picture's handle: the cancelled load left none behind, and the missing
    // address holds none either.
    EXPECT_EQ(LiveHandles(), before + 1);

    view->ReleaseAllAssets();
    EXPECT_EQ(LiveHandles(), before);
    // Releasing the assets also forgets the failures, so the address is no longer answered as
    // failed.
    EXPECT_FALSE(view->IsFailedAddress(MissingPicture));
}

TEST_F(StoryStagePanelViewTest, DestroyingThePanelStopsItsLoopsAndReleasesWhatItHeld) {
    // Taken before the panel opens, unlike in the previous test, because destroying it has to give
    // back what the opening loaded as well.
    const std::size_t before = LiveHandles();
    ASSERT_NE(Open(), nullptr);
    Await(view->DisplayCharacterAsync(Slots(Chara(StoryCharaKey::Chara_Ruvi), true, Chara(StoryCharaKey::Chara_None), false,
                                            Chara(StoryCharaKey::Chara_None), false), 0.0f, {}));
    Await(view->DisplayBackgroundImageAsync(BackgroundDisplay::ViewBackground, "Background_Test", 0.0f, {}));
    // A pan and a long reveal are left running on purpose, so that the panel is destroyed with
    // loops still in flight.
    view->ApplyBackgroundMotion(BackgroundMotion::SlowPanLeft);
    auto reveal = Start(view->DisplayContentTextAsync(TextDisplay::Message, "", std::string(50, 'q'), {}));
    Frames(3);
    EXPECT_GT(LiveHandles(), before);
    Await(manager->DestroyPanelAsync(std::string(PanelNames::StoryStage), {}));
    Frames(3);
    // The reveal must come to an end with its panel; otherwise whoever awaited it would wait
    // forever.
    EXPECT_TRUE(reveal.Done());
    EXPECT_EQ(LiveHandles(), before);
}

TEST_F(StoryStagePanelViewTest, PicturesShowCutOrFadeAndNamesWithoutArtKeepThePicture) {
    ASSERT_NE(Open(), nullptr);
    platform::Image* background = view->GetParts().backgroundImage;
    Await(view->DisplayBackgroundImageAsync(BackgroundDisplay::ViewBackground, "Background_Test", 0.0f, {}));
    EXPECT_TRUE(background->Enabled());
    EXPECT_EQ(background->Sprite(), PictureA);
    // Four ways to have no picture to show: a name for none, an empty key, a key that is not
    // listed and one whose picture does not load. In each case the old picture stays, visible and
    // unchanged.
    for (const char* key : {"Background_None", "", "Background_NotListed", "Background_Broken"}) {
        Await(view->DisplayBackgroundImageAsync(BackgroundDisplay::ViewBackground, key, 0.5f, {}));
        EXPECT_EQ(background->Sprite(), PictureA) << key;
        EXPECT_TRUE(background->Enabled()) << key;
    }
    // Over a visible picture the new one cuts in at once.
    auto swap = Start(view->DisplayBackgroundImageAsync(BackgroundDisplay::ViewBackground, "Background_Other", 0.5f, {}));
    FramesUntil([&] { return background->Sprite() == PictureB; });
    // Read in the first frame that shows the new sprite. Despite the half second passed in, the
    // alpha is already full, so the background is never seen through during the change.
    EXPECT_EQ(background->Alpha(), 1.0f);
    FramesUntil([&] { return swap.Done(); });
    // After a removal the next picture fades in from nothing.
    Await(view->DisplayBackgroundImageAsync(BackgroundDisplay::DeleteBackground, "", 0.0f, {}));
    EXPECT_FALSE(background->Enabled());
    auto show = Start(view->DisplayBackgroundImageAsync(BackgroundDisplay::ViewBackground, "Background_Test", 0.5f, {}));
    FramesUntil([&] { return background->Enabled(); });
    // Five frames land inside the half-second fade, so the alpha has left 0 but not yet reached 1.
    Frames(5);
    EXPECT_GT(background->Alpha(), 0.0f);
    EXPECT_LT(background->Alpha(), 1.0f);
    FramesUntil([&] { return show.Done(); });
    EXPECT_EQ(background->Alpha(), 1.0f);
}

// A hidden picture or effect keeps the alpha it had: its fade starts there, not from nothing.
TEST_F(StoryStagePanelViewTest, AHiddenPictureOrEffectFadesInFromTheAlphaItHas) {
    ASSERT_NE(Open(), nullptr);
    platform::Image* still = view->GetParts().stillImage;
    platform::Image* lines = view->GetParts().concentrationLineImage;
    struct Case {
        const char* what;
        float alpha;
    };
    // The opaque case must show no fade at all, since it starts at 1.0. The half case may climb
    // only from 0.5 to 1.0; a fade that restarted at 0 would fall below the starting alpha and
    // fail.
    for (const Case& c : {Case{"opaque", 1.0f}, Case{"half", 0.5f}}) {
        SCOPED_TRACE(c.what);
        // The two kinds of picture are hidden by different switches: the still by disabling its
        // image, the effect by deactivating its object. Each half of the test hides its part in
        // that way.
        still->SetEnabled(false);
        still->SetAlpha(c.alpha);
        auto show = Start(view->DisplayStillImageAsync(StillDisplay::ShowStill, "Still_Test", 1.0f, {}));
        FramesUntil([&] { return still->Enabled(); });
        EXPECT_GE(still->Alpha(), c.alpha);
        FramesUntil([&] { return show.Done(); });
        EXPECT_EQ(still->Alpha(), 1.0f);

        lines->GetGameObject().SetActive(false);
        lines->SetAlpha(c.alpha);
        auto effect = Start(view->ApplyScreenEffectAsync(ScreenEffect::ConcentrationLine, {}));
        // The effect has to be active as soon as the call has started, with no frame in between,
        // whereas the still above is waited for.
        EXPECT_TRUE(lines->GetGameObject().ActiveSelf());
        EXPECT_GE(lines->Alpha(), c.alpha);
        FramesUntil([&] { return effect.Done(); });
        EXPECT_EQ(lines->Alpha(), 1.0f);
    }
}

TEST_F(StoryStagePanelViewTest, APanReturnsTheBackgroundAndTheCharactersWhereItFoundThem) {
    ASSERT_NE(Open(), nullptr);
    Await(view->DisplayBackgroundImageAsync(BackgroundDisplay::ViewBackground, "Background_Test", 0.0f, {}));
    Await(view->DisplayCharacterAsync(Slots(Chara(StoryCharaKey::Chara_Ruvi), true, Chara(StoryCharaKey::Chara_None), false,
                                            Chara(StoryCharaKey::Chara_None), false), 0.0f, {}));
    platform::RectTransform* background = view->GetParts().backgroundImage->GetRectTransform();
    platform::RectTransform* ruvi = platform::RectTransform::Of(*view->Slot(0).obj.Get());
    // Remembered before the first motion, because the characters travel with the background and
    // the reset has to bring them back to exactly this point.
    const platform::Vector2 ruviStart = ruvi->AnchoredPosition();
    view->ApplyBackgroundMotion(BackgroundMotion::SlowPanLeft);
    // A second motion replaces the one already running. Enlarging again would give 1.1 × 1.1 =
    // 1.21 instead of the 1.1 checked below, and the direction must now be that of the later call.
    view->ApplyBackgroundMotion(BackgroundMotion::SlowPanRight);
    // Enlarged once, not twice.
    EXPECT_NEAR(background->GetGameObject().GetTransform().localScale.x, 1.1f, 1e-5f);
    Frames(120);
    EXPECT_GT(background->AnchoredPosition().x, 0.0f);
    EXPECT_GT(ruvi->AnchoredPosition().x, ruviStart.x);
    view->ApplyBackgroundMotion(BackgroundMotion::ResetToDefault);
    // Positions are compared exactly, not within a tolerance: the reset restores the stored place,
    // and drift left by the pan would fail here.
    EXPECT_EQ(background->AnchoredPosition(), (platform::Vector2{0, 0}));
    EXPECT_NEAR(background->GetGameObject().GetTransform().localScale.x, 1.0f, 1e-5f);
    EXPECT_EQ(ruvi->AnchoredPosition(), ruviStart);
    EXPECT_FALSE(view->IsBackgroundPanning());
}

TEST_F(StoryStagePanelViewTest, ScreenEffectsFadeInOnceAndResetTogether) {
    ASSERT_NE(Open(), nullptr);
    platform::Image* lines = view->GetParts().concentrationLineImage;
    platform::Image* vignette = view->GetParts().vignetteImage;
    Await(view->ApplyScreenEffectAsync(ScreenEffect::ConcentrationLine, {}));
    Await(view->ApplyScreenEffectAsync(ScreenEffect::Vignette, {}));
    // Both are active at once: turning on the second effect does not turn off the first.
    EXPECT_TRUE(lines->GetGameObject().ActiveSelf());
    EXPECT_TRUE(vignette->GetGameObject().ActiveSelf());
    // Again on the next line: it stays fully shown, with no second fade.
    auto again = Start(view->ApplyScreenEffectAsync(ScreenEffect::ConcentrationLine, {}));
    FramesUntil([&] {
        // Checked inside the wait, so the alpha is tested each time the condition runs; a
        // restarted fade would show up as a dip even if it ended at 1.0 again.
        EXPECT_EQ(lines->Alpha(), 1.0f);
        return again.Done();
    });
    Await(view->ApplyScreenEffectAsync(ScreenEffect::ResetToDefault, {}));
    EXPECT_FALSE(lines->GetGameObject().ActiveSelf());
    EXPECT_FALSE(vignette->GetGameObject().ActiveSelf());
}

// `played` gathers what was started during the test, so its size reveals sounds that nobody asked
// for as well as missing ones.
TEST_F(StoryStagePanelViewTest, MusicAndSoundPlayByTheirNamesAndUnlistedNamesPlayNothing) {
    ASSERT_NE(Open(), nullptr);
    view->PlayBGM(BGMMode::BgmStart, BGMName::BGM_Story_Main, 0.0f);
    Frames(2);
    EXPECT_EQ(PlayedCount("Audio/BGM/BGM_Story_Main"), 1);
    // The main theme's member plays the shipped main theme.
    view->PlayBGM(BGMMode::BgmStart, BGMName::BGM_MAIN, 0.0f);
    Frames(2);
    EXPECT_EQ(PlayedCount("Audio/BGM/BGM_Main"), 1);
    // No change and no track start nothing.
    view->PlayBGM(BGMMode::NoChange, BGMName::BGM_Story_Main, 0.0f);
    view->PlayBGM(BGMMode::BgmStart, BGMName::BGM_None, 0.0f);
    Frames(2);
    EXPECT_EQ(played->size(), 2u);

    for (const char* key : {"SE_None", "", "SE_STORY_NotListed"}) view->PlaySE(key, 0.0f);
    // The second argument is a wait before the sound. After 10 frames it has not played, and after
    // 40 in total it has, exactly once.
    view->PlaySE("SE_STORY_Door_Open", 0.5f);
    Frames(10);
    EXPECT_EQ(PlayedCount("Audio/SE/SE_STORY_Door_Open"), 0);
    Frames(30);
    EXPECT_EQ(PlayedCount("Audio/SE/SE_STORY_Door_Open"), 1);
    // A wait cut by the next line never plays.
    view->PlaySE("SE_STORY_Door_Open", 0.5f);
    Frames(5);
    view->StopSE();
    // Waits longer than the delay would have needed, so a stop that only postponed the sound would
    // be noticed.
    Frames(40);
    EXPECT_EQ(PlayedCount("Audio/SE/SE_STORY_Door_Open"), 1);
    // Two tracks and one door sound. This total also settles the three sound keys tried above,
    // none of which may have added a play.
    EXPECT_EQ(played->size(), 3u);
}

TEST_F(StoryStagePanelViewTest, ACharacterBlinksWithItsEyesClosedFaceAndEmotesUntilStopped) {
    ASSERT_NE(Open(), nullptr);
    // Both names are registered before the character is displayed, so that the open and closed
    // faces can be found by then. The one ending in `_2` is the face with its eyes closed.
    names["Chara_Ruvi_Face_Normal_image"] = PictureA;
    names["Chara_Ruvi_Face_Normal_image_2"] = PictureB;
    StageCharaData ruvi = Chara(StoryCharaKey::Chara_Ruvi);
    const StageCharaData none = Chara(StoryCharaKey::Chara_None);
    Await(view->DisplayCharacterAsync(Slots(ruvi, true, none, false, none, false), 0.0f, {}));
    CharacterBlinkController* blink = view->Slot(0).blink.Get();
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->IsBlinkEnabled());
    EXPECT_EQ(view->Slot(0).image->Sprite(), PictureA);
    // The time of the blink is not fixed, so the wait is bounded by 200 frames. The eyes then have
    // to open again within 20, which tells a blink from a face that stays shut.
    FramesUntil([&] { return view->Slot(0).image->Sprite() == PictureB; }, 200);
    EXPECT_EQ(view->Slot(0).image->Sprite(), PictureB);
    FramesUntil([&] { return view->Slot(0).image->Sprite() == PictureA; }, 20);
    EXPECT_EQ(view->Slot(0).image->Sprite(), PictureA);

    ruvi.EmoteIcon = EmoteIcon::_45_HeartA;
    StoryEmoteIconPlayer* player = view->Slot(0).emotePlayer.Get();
    ASSERT_NE(player, nullptr);
    // The call returns once the icon has started, not when it ends; the icon is still playing
    // afterwards and runs on until it is stopped.
    Await(view->PlayEmoteIconsAsync(ruvi, none, none, {}));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->IsGraphPlaying());
    view->StopAllEmoteIcons();
    EXPECT_FALSE(player->IsPlaying());
    // Stopping also lets go of the clip, so an idle player does not keep it held.
    EXPECT_FALSE(player->HoldsClip());
}

// Each clip plays as its own: its pictures in order, then either round again or held still on the
// last one; a falling sign comes down into place.
TEST_F(StoryStagePanelViewTest, EachEmoteClipShowsItsPicturesInOrderAndLoopsOrHoldsAsItsClipDoes) {
    ASSERT_NE(Open(), nullptr);
    const StageCharaData none = Chara(StoryCharaKey::Chara_None);
    StageCharaData ruvi = Chara(StoryCharaKey::Chara_Ruvi);
    Await(view->DisplayCharacterAsync(Slots(none, false, ruvi, true, none, false), 0.0f, {}));
    struct Case {
        EmoteIcon icon;
        // An empty suffix stands for the main picture itself. A looping clip with several pictures
        // lists `_1` again at the end, which shows that it wrapped: `_15_Dots` goes `_1`, `_2`,
        // main, `_1`.
        std::vector<std::string> pictures;  // the first ones seen, by suffix of the main picture
        bool loops;
    };
    const Case cases[] = {
        {EmoteIcon::_15_Dots, {"_1", "_2", "", "_1"}, true},
        {EmoteIcon::_03_QuestionB_Dots, {"_1", "_2", "_3", "", "_1"}, true},
        {EmoteIcon::_53_SleepA_Zzz, {"_1", "_2", "", "_1"}, true},
        {EmoteIcon::_57_ConfusionStar, {"_1", "_2", "_3", "_4", "_5", ""}, false},
        {EmoteIcon::_57_ConfusionStar_Loop, {"_1", "_2", "_3", "_4", "_5", "", "_1"}, true},
        {EmoteIcon::_58_Dizzy, {"_1", "_2", "_3", "_4", "_5", ""}, false},
        {EmoteIcon::_48_HeartD_Break, {"_1", ""}, false},
        {EmoteIcon::_27_LightBulb, {"_1", ""}, false},
        {EmoteIcon::_08_ExclamationB_Fall, {""}, false},
        {EmoteIcon::_07_ExclamationA, {""}, false},
        {EmoteIcon::_22_Sweat, {""}, true},
        {EmoteIcon::_45_HeartA, {""}, true},
    };
    StoryEmoteIconPlayer* player = view->Slot(1).emotePlayer.Get();
    ASSERT_NE(player, nullptr);
    platform::Image* image = player->GetGameObject().GetComponent<platform::Image>();
    ASSERT_NE(image, nullptr);
    platform::RectTransform& rect = platform::UIFactory::Rect(player->GetGameObject());
    // One frame's appearance of the icon. Clips with a single picture, such as `_22_Sweat`, can
    // loop only through position, scale or alpha, so the sprite name alone would not show that
    // they move. The comparison is exact, so a held clip must stand perfectly still.
    struct Look {
        std::string sprite;
        float x, y, scale, alpha;
        bool operator==(const Look&) const = default;
    };
    auto look = [&] {
        return Look{image->Sprite(), rect.AnchoredPosition().x, rect.AnchoredPosition().y,
                    player->GetGameObject().GetTransform().localScale.x, image->Alpha()};
    };
    for (const Case& c : cases) {
        std::string address;
        ASSERT_TRUE(EmoteIconClipAddress::TryGetAddress(c.icon, address));
        SCOPED_TRACE(address);
        // Drops the clip's extension at the last dot; a picture's name is this stem, its suffix
        // and ".png".
        const std::string stem = address.substr(0, address.rfind('.'));
        ruvi.EmoteIcon = c.icon;
        Await(view->PlayEmoteIconsAsync(none, ruvi, none, {}));
        // Kept from before a frame is advanced, so the falling sign can be compared with where it
        // comes to rest.
        const Look first = look();
        std::vector<std::string> seen{image->Sprite()};
        // Stops as soon as enough pictures have been seen, or after 180 frames if they never come.
        // With one expected picture the loop does not run, since the first is already in the list.
        for (int frame = 0; frame < 180 && seen.size() < c.pictures.size(); ++frame) {
            Frame();
            if (image->Sprite() != seen.back()) seen.push_back(image->Sprite());
        }
        std::vector<std::string> expected;
        for (const std::string& suffix : c.pictures) expected.push_back(stem + suffix + ".png");
        EXPECT_EQ(seen, expected);
        // Long past one pass: a looping clip still moves, a held one stands on its last picture.
        Frames(180);
        const Look settled = look();
        if (c.icon == EmoteIcon::_08_ExclamationB_Fall) {
            // From above (as far as the stage's top lets it), fading in.
            EXPECT_GT(first.y, settled.y + 10.0f) << "it falls into place";
            EXPECT_LT(first.alpha, 1.0f);
        }
        bool moved = false;
        // Sampling 90 frames and remembering a single difference catches a loop even if some of
        // those frames happen to match the settled look.
        for (int frame = 0; frame < 90; ++frame) {
            Frame();
            moved = moved || !(look() == settled);
        }
        EXPECT_EQ(moved, c.loops);
        if (!c.loops) {
            EXPECT_EQ(settled.sprite, stem + ".png");
        }
        EXPECT_TRUE(player->IsPlaying()) << "the icon plays until it is stopped";
        // The same player serves every row, so its icon is stopped before the next clip starts.
        view->StopAllEmoteIcons();
    }
}

// Most of the shipped script's emotes are on the right-hand slot, under the corner buttons: on every
// slot, facing either way, zoomed or not, the icon is drawn inside the stage and over no button.
TEST_F(StoryStagePanelViewTest, AnEmoteIconStaysInsideTheStageAndClearOfItsButtonsOnEverySlot) {
    ASSERT_NE(Open(), nullptr);
    const StageCharaData none = Chara(StoryCharaKey::Chara_None);
    const platform::RectF stage = platform::UIFactory::Rect(view->GetGameObject()).ScreenRect();
    const auto& parts = view->GetParts();
    for (int slot = 0; slot < 3; ++slot)
        for (Direction direction : {Direction::Left, Direction::Right})
            for (CharacterZoom zoom : {CharacterZoom::None, CharacterZoom::BustUp, CharacterZoom::FaceUp}) {
                SCOPED_TRACE(::testing::Message() << "slot " << slot << " facing " << static_cast<int>(direction)
                                                  << " zoom " << static_cast<int>(zoom));
                StageCharaData ruvi = Chara(StoryCharaKey::Chara_Ruvi, Face::Normal, direction);
                std::vector<StageCharaData> line{none, none, none};
                // Only the slot under test gets a character; the other two stay empty, so the
                // icon's position depends on that slot alone.
                line[static_cast<std::size_t>(slot)] = ruvi;
                Await(view->DisplayCharacterAsync(Slots(line[0], slot == 0, line[1], slot == 1, line[2], slot == 2), 0.0f, {}));
                // The zoom is set once the character is on stage and applied without an animation,
                // so the icon starts over a body that is already in its final size and place.
                line[static_cast<std::size_t>(slot)].Zoom = zoom;
                view->ApplyCharacterZoomImmediate(line[0], line[1], line[2]);
                // The plain pop and the clips that move furthest: falling in, coming in large,
                // shooting off to the side, drifting and rising.
                for (EmoteIcon emote : {EmoteIcon::_07_ExclamationA, EmoteIcon::_08_ExclamationB_Fall, EmoteIcon::_31_Impact,
                                        EmoteIcon::_37_ShootingStar, EmoteIcon::_59_ColdWind, EmoteIcon::_60_AngerSmoke,
                                        EmoteIcon::_64_Ghost, EmoteIcon::_01_QuestionA}) {
                    SCOPED_TRACE(static_cast<int>(emote));
                    line[static_cast<std::size_t>(slot)].EmoteIcon = emote;
                    Await(view->PlayEmoteIconsAsync(line[0], line[1], line[2], {}));
                    // Fetched anew in each round, because the slot is emptied and refilled between
                    // combinations and an earlier pointer would belong to a character that is
                    // gone.
                    StoryEmoteIconPlayer* player = view->Slot(slot).emotePlayer.Get();
                    ASSERT_NE(player, nullptr);
                    // Through the clip's first pass, or a cycle and more of a looping one.
                    for (int frame = 0; frame < 80; ++frame) {
                        Frame();
                        // Brings the layout up to date, so the rectangles read next belong to this
                        // frame and not to an earlier one.
                        platform::Canvas::ForceUpdateCanvases();
                        const platform::RectF icon = platform::UIFactory::Rect(player->GetGameObject()).ScreenRect();
                        // Fatal checks here, so that one icon out of place ends the test instead
                        // of repeating the same failure over thousands of frames.
                        ASSERT_GE(icon.x, stage.x);
                        ASSERT_GE(icon.y, stage.y);
                        ASSERT_LE(icon.x + icon.width, stage.x + stage.width);
                        ASSERT_LE(icon.y + icon.height, stage.y + stage.height);
                        for (CustomButtonView* button : {parts.autoButton, parts.skipButton, parts.settingButton}) {
                            const platform::RectF r = platform::UIFactory::Rect(button->GetGameObject()).ScreenRect();
                            ASSERT_FALSE(platform::Overlaps(icon, r)) << button->GetGameObject().Name() << " at frame " << frame;
                        }
                    }
                }
                view->StopAllEmoteIcons();
                // Emptying the slot makes the next combination bring in a fresh character;
                // otherwise it would be kept and only turned, carrying over its earlier zoom.
                Await(view->DisplayCharacterAsync(Slots(none, slot == 0, none, slot == 1, none, slot == 2), 0.0f, {}));
            }
}

}  // namespace
}  // namespace game::testing
