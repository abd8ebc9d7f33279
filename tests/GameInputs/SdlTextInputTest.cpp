/*
 * Checks how SDL text, composition and key events are shared out between the TextInput queue and
 * the Keyboard device. Tests push events, Pump feeds them to the backend and advances the input
 * system by one frame, and the results are read through Taken and Keys. Whether text entry has
 * been started, and whether an IME is composing, decides where a key goes. TextInput and
 * InputSystem are process-wide, so both are reset around each test.
 */
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Input/SdlInputBackend.h"
#include "Platform/Input/TextInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace game::platform;

namespace {

// Real SDL events through the platform's SDL backend into text entry, headless (the event subsystem needs no display).
class SdlTextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::Instance().Reset();
        TextInput::Instance().Reset();
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        backend = std::make_unique<SdlInputBackend>(InputSystem::Instance());
        backend->Initialize();
    }
    void TearDown() override {
        backend.reset();
        SDL_Quit();
        TextInput::Instance().Reset();
        InputSystem::Instance().Reset();
    }

    // Makes exactly one input update, so WasPressedThisFrame answers only for events pushed since
    // the previous Pump.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) backend->FeedSdlEvent(event);
        time += 1.0 / 60.0;
        InputSystem::Instance().Update(time);
    }
    static void PushKey(SDL_Scancode code, bool down, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = code;
        SDL_PushEvent(&event);
    }
    static void PushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The event is zeroed and one byte is held back, so the text stays null-terminated; longer
        // text is cut. "ルヴィ" takes 9 bytes in UTF-8 and fits.
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        SDL_PushEvent(&event);
    }
    static void PushEditing(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTEDITING;
        std::strncpy(event.edit.text, text, sizeof(event.edit.text) - 1);
        SDL_PushEvent(&event);
    }
    // Empties the queue as it reads, so each call returns only what came in since the last one, in
    // order of arrival.
    static std::vector<std::string> Taken() {
        std::vector<std::string> out;
        for (const TextInputEvent& e : TextInput::Instance().TakeEvents())
            out.push_back(e.type == TextInputEvent::Type::Commit ? "commit:" + e.text : "backspace");
        return out;
    }
    // Usable only between SetUp and TearDown, while the backend exists.
    Keyboard& Keys() const { return *backend->KeyboardDevice(); }

    std::unique_ptr<SdlInputBackend> backend;
    double time = 0.0;
};

TEST_F(SdlTextInputTest, TypingReachesTheQueueOnlyWhileTextEntryIsOn) {
    PushText("a");
    Pump();
    EXPECT_TRUE(Taken().empty()) << "no field has focus";

    TextInput::Instance().Start();
    // The two texts stay separate commits and keep their place ahead of the backspaces; nothing is
    // merged.
    PushText("ab");
    PushText("ルヴィ");
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    PushKey(SDL_SCANCODE_BACKSPACE, true, 1);  // a held backspace keeps erasing
    Pump();
    EXPECT_EQ(Taken(), (std::vector<std::string>{"commit:ab", "commit:ルヴィ", "backspace", "backspace"}));
    EXPECT_TRUE(Taken().empty()) << "taking empties the queue";

    PushText("late");
    // "late" is still in SDL's queue at this point, so it reaches the backend only once text entry
    // is off.
    TextInput::Instance().Stop();
    Pump();
    EXPECT_TRUE(Taken().empty()) << "stopping drops what the old focus had not read";
}

TEST_F(SdlTextInputTest, ImeTextIsShownWhileComposedAndCommittedOnlyWhenFinal) {
    TextInput::Instance().Start();
    PushEditing("る");
    Pump();
    EXPECT_EQ(TextInput::Instance().Composition(), "る");
    // Each editing event carries the whole composition so far and replaces the last one.
    PushEditing("るゔぃ");
    PushKey(SDL_SCANCODE_RETURN, true);  // the IME's own confirm key
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    Pump();
    EXPECT_TRUE(Taken().empty()) << "nothing is committed while composing";
    EXPECT_FALSE(Keys().WasPressedThisFrame("enter")) << "the IME's keys are not the game's";
    // An empty editing event ends the composition; the final text then arrives as ordinary input
    // and is committed once.
    PushEditing("");
    PushText("ルヴィ");
    Pump();
    EXPECT_EQ(Taken(), std::vector<std::string>{"commit:ルヴィ"});
    EXPECT_FALSE(TextInput::Instance().IsComposing());
}

TEST_F(SdlTextInputTest, TypingKeysAreTheFieldsButControlKeysAndReleasesStillReachTheKeyboard) {
    PushKey(SDL_SCANCODE_Q, true);
    Pump();
    EXPECT_TRUE(Keys().IsPressed("q")) << "without focus a letter is a game key";

    TextInput::Instance().Start();
    // Were this release swallowed along with the typing keys, Q would stay pressed for the game
    // for as long as the field had focus.
    PushKey(SDL_SCANCODE_Q, false);  // held from before: its release must pass
    PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_SPACE, true);
    PushKey(SDL_SCANCODE_BACKSPACE, true);
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Pump();
    EXPECT_FALSE(Keys().IsPressed("q"));
    EXPECT_FALSE(Keys().IsPressed("w"));
    EXPECT_FALSE(Keys().IsPressed("space"));
    EXPECT_FALSE(Keys().IsPressed("backspace"));
    // Escape types nothing, so it still reaches the game while a field has focus.
    EXPECT_TRUE(Keys().WasPressedThisFrame("escape"));
    PushKey(SDL_SCANCODE_ESCAPE, false);
    PushKey(SDL_SCANCODE_RETURN, true);
    Pump();
    // Return passes here but not in the IME test, because no composition is open.
    EXPECT_TRUE(Keys().WasPressedThisFrame("enter"));
}

}  // namespace
