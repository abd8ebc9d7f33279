/*
 * Plays the settings screen and checks when a change takes effect and when it is kept. Volumes and
 * window settings go to the audio and screen managers at once, speeds wait in the screen, and a
 * normal close puts all of them into the record and the file. A cancelled showing takes the
 * applied ones back. Tests open the screen as a running task, work its controls, then close or
 * cancel it and compare the managers, the store and a fresh reading of the file. Further tests
 * follow focus, the key configuration page above the screen, and hovering after a resize.
 */
#include <gtest/gtest.h>

#include "Bootstrap/GameSingletons.h"
#include "GameFlow/StateHandlers/StoryStageHandOffs.h"
#include "GameFlow/SubPanelHandlers/SettingPanelHandler.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Screen/Screen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Slider.h"
#include "UIParts/Common/RadioButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelTemplate.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelView.h"
#include "UIParts/SettingPanel/OptionsTestSupport.h"
#include "UIParts/SettingPanel/SettingPanelView.h"
#include "UIParts/SettingPanel/SliderView.h"
#include "UIParts/SettingPanel/WindowSettingApplier.h"

namespace game::testing {
namespace {

using Volume = SettingPanelView::Volume;

class SettingPanelHandlerTest : public OptionsFixture {
protected:
    // Starts the showing without awaiting it and waits for the panel; the tests check the view for
    // null. The sound list is emptied last, so the counts begin with the open screen.
    SettingPanelView* Open() {
        handler = std::make_unique<SettingPanelHandler>(CanvasType::PopUp, store.get());
        showing = Start(handler->ShowAsync(cts.Token()));
        SettingPanelView* view = WaitForPanel<SettingPanelView>(PanelNames::Setting);
        played->clear();
        return view;
    }
    void ClickRadio(RadioButton* radio) {
        ASSERT_NE(radio, nullptr);
        Click(radio->GetGameObject());
    }
    // Sets the slider's value directly, with no pointer events, so its change handling runs
    // without a real drag.
    static void Drag(SettingPanelView* view, Volume which, float value) { view->VolumeSlider(which)->Slider()->SetValue(value); }
    // The record as a fresh start reads it from the file.
    std::shared_ptr<Setting> Reread() {
        // A repository made anew for each reading, so that nothing the store holds in memory can
        // stand in for the file.
        SaveDataRepository reader(statics, *files, SavedAt, [] { return Language::en; });
        return reader.FetchSettingData();
    }
    platform::CancellationTokenSource cts;
    std::unique_ptr<SettingPanelHandler> handler;
    Running<bool> showing;
};

TEST_F(SettingPanelHandlerTest, OpensOnTheCurrentSettingsWithoutAPreview) {
    SettingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->SpeedNormalRadio()->IsSelected());
    EXPECT_FALSE(view->SpeedHighRadio()->IsSelected());
    EXPECT_TRUE(view->AutoSpeedNormalRadio()->IsSelected());
    EXPECT_TRUE(view->WindowModeRadio()->IsSelected());
    EXPECT_FALSE(view->FullscreenModeRadio()->IsSelected());
    EXPECT_TRUE(view->SizeRadio(WindowSize::Size_1600_900)->IsSelected());
    // Master starts at 100, the other two at 10. Later tests expect these back as 1.0 and 0.1 in
    // the audio manager.
    const std::pair<Volume, const char*> volumes[] = {{Volume::Master, "100"}, {Volume::Bgm, "10"}, {Volume::Se, "10"}};
    for (const auto& [which, text] : volumes) EXPECT_EQ(view->VolumeText(which)->GetText(), text);
    // The focus starts on the selected radio of the first row, where the pad test below begins its
    // way down.
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->SpeedNormalRadio()->GetGameObject());
    EXPECT_EQ(PlayedCount(SettingPanelHandler::PreviewSound), 0);
}

TEST_F(SettingPanelHandlerTest, VolumesAndWindowApplyAtOnceWhileSpeedsWaitForTheCloseThatSavesEverything) {
    SettingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    auto& audio = platform::AudioManager::Instance();
    // A template whose slider allows fractions: the value is cut toward zero.
    view->VolumeSlider(Volume::Master)->Slider()->SetWholeNumbers(false);
    // 37.9 becomes 37 in the text and 0.37 in the audio manager; rounding would have given 38.
    Drag(view, Volume::Master, 37.9f);
    Drag(view, Volume::Bgm, 55);
    ClickRadio(view->FullscreenModeRadio());
    ClickRadio(view->SizeRadio(WindowSize::Size_1920_1080));
    ClickRadio(view->SpeedHighRadio());
    ClickRadio(view->AutoSpeedFastRadio());
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.37f);
    EXPECT_FLOAT_EQ(audio.BgmVolume(), 0.55f);
    EXPECT_EQ(view->VolumeText(Volume::Master)->GetText(), "37");
    EXPECT_TRUE(platform::Screen::Instance().IsFullScreen());
    EXPECT_EQ(platform::Screen::Instance().Width(), 1920);
    // The speeds stay as they were until the screen closes.
    EXPECT_EQ(store->Setting()->CurrentGameSpeed().Value(), GameSpeed::Normal);
    // The file still has the old volume although the audio manager already plays at the new one:
    // applying and saving are separate steps.
    EXPECT_EQ(Reread()->CurrentMasterVolume().Value(), 100);

    PressCancel();
    WaitFor(showing);
    ASSERT_TRUE(showing.Done());
    // The result is false even though the settings were changed and saved.
    EXPECT_FALSE(showing.Value());
    EXPECT_EQ(PlayedCount(SettingPanelHandler::CancelSound), 1);
    EXPECT_FALSE(manager->HasPanel(PanelNames::Setting));
    const Setting& now = *store->Setting();
    EXPECT_EQ(now.CurrentGameSpeed().Value(), GameSpeed::High);
    EXPECT_EQ(now.CurrentAutoSpeed().Value(), AutoSpeed::Fast);
    EXPECT_EQ(now.CurrentMasterVolume().Value(), 37);

    // The next start reads the file and opens the window as it was left.
    std::shared_ptr<Setting> saved = Reread();
    EXPECT_EQ(saved->CurrentMasterVolume().Value(), 37);
    EXPECT_EQ(saved->CurrentBGMVolume().Value(), 55);
    EXPECT_EQ(saved->CurrentGameSpeed().Value(), GameSpeed::High);
    EXPECT_EQ(saved->CurrentWindowMode().Value(), WindowMode::Full);
    EXPECT_EQ(saved->CurrentWindowSize().Value(), WindowSize::Size_1920_1080);
    // Drops the window state the screen left behind, so the size and mode checked below can come
    // from ApplySavedSetting alone.
    platform::Screen::Instance().Reset();
    WindowSettingApplier::ApplySavedSetting();
    EXPECT_TRUE(platform::Screen::Instance().IsFullScreen());
    // The stored mode Full is carried out as a borderless window.
    EXPECT_EQ(platform::Screen::Instance().Mode(), platform::FullScreenMode::Borderless);
    EXPECT_EQ(platform::Screen::Instance().Width(), 1920);
    EXPECT_EQ(platform::Screen::Instance().Height(), 1080);
}

TEST_F(SettingPanelHandlerTest, EveryWayOfClosingSavesTheSameWithOneSound) {
    for (const char* way : {"Cancel", "CloseButton", "Background"}) {
        SCOPED_TRACE(way);
        SettingPanelView* view = Open();
        ASSERT_NE(view, nullptr);
        ClickRadio(view->SpeedHighRadio());
        const std::string w = way;
        if (w == "Cancel") {
            PressCancel();
        } else if (w == "CloseButton") {
            Click(*FindDeep(view->GetGameObject(), "CloseButton"));
        } else {
            // A point near the corner of the output, outside the panel, so the click lands on the
            // background.
            pointer.pointerPosition = {12, 12};
            // The move gets its own frame, and so do the press and the release; the press then
            // meets what lies under the new position.
            Frame();
            pointer.Press();
            Frame();
            pointer.Release();
            Frame();
        }
        WaitFor(showing);
        ASSERT_TRUE(showing.Done());
        EXPECT_EQ(PlayedCount(SettingPanelHandler::CancelSound), 1);
        EXPECT_EQ(Reread()->CurrentGameSpeed().Value(), GameSpeed::High);
        // Normal is put back and written, so the next way of closing has to save High itself.
        // Otherwise the reading would find the value of the round before.
        store->Setting()->SetGameSpeed(GameSpeed::Normal);
        store->SaveSettingData(*store->Setting());
        // The finished handler is gone before Open makes the next one.
        handler.reset();
    }
}

TEST_F(SettingPanelHandlerTest, AnEndedShowingTakesBackWhatItAppliedAndSavesNothing) {
    SettingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // Changes of both kinds are made before the cancel: volumes and window settings that are
    // already applied, and a speed that is still waiting.
    Drag(view, Volume::Se, 80);
    Drag(view, Volume::Master, 20);
    ClickRadio(view->FullscreenModeRadio());
    ClickRadio(view->SizeRadio(WindowSize::Size_1280_720));
    ClickRadio(view->SpeedHighRadio());
    cts.Cancel();
    WaitFor(showing);
    ASSERT_TRUE(showing.Done());
    EXPECT_TRUE(showing.Canceled());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Setting));
    auto& audio = platform::AudioManager::Instance();
    // The volumes are back at what the showing started with: 100 gives 1.0 and 10 gives 0.1.
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.SeVolume(), 0.1f);
    EXPECT_FALSE(platform::Screen::Instance().IsFullScreen());
    EXPECT_EQ(platform::Screen::Instance().Width(), 1600);
    EXPECT_EQ(store->Setting()->CurrentSEVolume().Value(), 10);
    EXPECT_EQ(store->Setting()->CurrentGameSpeed().Value(), GameSpeed::Normal);
    // The file is read as well, as a correct store alone would not show that nothing was written.
    EXPECT_EQ(Reread()->CurrentSEVolume().Value(), 10);
}

TEST_F(SettingPanelHandlerTest, TheEffectPreviewSoundsOncePerWindowAndZeroAtZeroDoesNothing) {
    SettingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    Click(view->ZeroButton(Volume::Master)->GetGameObject());
    // The second press finds the volume already at zero and changes nothing.
    Click(view->ZeroButton(Volume::Master)->GetGameObject());
    EXPECT_FLOAT_EQ(platform::AudioManager::Instance().MasterVolume(), 0.0f);
    EXPECT_EQ(view->VolumeText(Volume::Master)->GetText(), "0");
    played->clear();
    // Dragged without pause: one preview, then one after the window has passed.
    for (int v = 20; v <= 26; ++v) {
        // Seven values from 20 to 26, a frame apart, all within one preview window, so a single
        // sound is expected.
        Drag(view, Volume::Se, static_cast<float>(v));
        Frame();
    }
    EXPECT_EQ(PlayedCount(SettingPanelHandler::PreviewSound), 1);
    // Lets the preview window run out, so the next change may sound again.
    Frames(20);
    Drag(view, Volume::Se, 40);
    // Checked with no frame in between: the preview is played while the slider's value is being
    // set.
    EXPECT_EQ(PlayedCount(SettingPanelHandler::PreviewSound), 2);
    Frames(20);
    // The button changes the volume like a drag does and so brings its own preview.
    Click(view->MaxButton(Volume::Se)->GetGameObject());
    EXPECT_EQ(PlayedCount(SettingPanelHandler::PreviewSound), 3);
    EXPECT_FLOAT_EQ(platform::AudioManager::Instance().SeVolume(), 1.0f);
    EXPECT_EQ(view->VolumeText(Volume::Se)->GetText(), "100");
}

TEST_F(SettingPanelHandlerTest, PadMovesFollowTheRowsAndLeftRightMoveASlider) {
    SettingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // Negative y is down: from the game speed row to the auto speed row, then to the master
    // slider.
    Navigate({0, -1});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->AutoSpeedNormalRadio()->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->VolumeSlider(Volume::Master)->GetGameObject());
    // On a slider, left lowers the value and the focus stays where it is; up and down leave the
    // row.
    Navigate({-1, 0});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->VolumeSlider(Volume::Master)->GetGameObject());
    EXPECT_LT(platform::AudioManager::Instance().MasterVolume(), 1.0f);
    // Three steps down from the master slider: past the other two volumes to the window mode row.
    for (int i = 0; i < 3; ++i) Navigate({0, -1});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->WindowModeRadio()->GetGameObject());
    Navigate({1, 0});
    Navigate({0, -1});
    // Down keeps to the column: the right-hand mode leads to 1366 by 768, and from there to 1920
    // by 1080.
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->SizeRadio(WindowSize::Size_1366_768)->GetGameObject());
    Navigate({0, -1});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->SizeRadio(WindowSize::Size_1920_1080)->GetGameObject());
}

TEST_F(SettingPanelHandlerTest, TheStoryStageReachesTheScreenThroughItsHandOffOnThePopUpLayer) {
    // Puts the game's services in place first, since the hand-off below has to lead to the real
    // settings screen.
    InstallGameServices();
    // This screen comes from the hand-off, so the fixture's own handler and showing play no part
    // in this test.
    Running<bool> screen = Start(StoryStageHandOffs::SettingsScreen().ShowAsync({}));
    SettingPanelView* view = WaitForPanel<SettingPanelView>(PanelNames::Setting);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(manager->GetPanelInfo(PanelNames::Setting)->CanvasType, CanvasType::PopUp);
    PressCancel();
    FramesUntil([&] { return screen.Done(); }, 180);
    EXPECT_TRUE(screen.Done());
    EXPECT_FALSE(manager->HasPanel(PanelNames::Setting));
    // The hand-offs are static, so they are reset and do not reach into the tests that follow.
    StoryStageHandOffs::Reset();
}

TEST_F(SettingPanelHandlerTest, TheKeyConfigurationOpensAboveAndCancelClosesOnlyThePageOnTop) {
    SettingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->KeyConfigButton(), nullptr);
    Click(view->KeyConfigButton()->GetGameObject());
    ASSERT_NE(WaitForPanel<KeyConfigPanelView>(KeyConfigPanelTemplate::PanelName), nullptr);
    // Waited for through the panel, then asked of the handler, whose flag is what the wait after
    // the cancel relies on.
    EXPECT_TRUE(handler->IsKeyConfigOpen());
    PressCancel();
    FramesUntil([&] { return !handler->IsKeyConfigOpen(); }, 180);
    EXPECT_FALSE(manager->HasPanel(KeyConfigPanelTemplate::PanelName));
    EXPECT_TRUE(manager->HasPanel(PanelNames::Setting));
    // The first cancel was used up by the page on top; the settings screen did not see it.
    EXPECT_FALSE(showing.Done());
    // The focus returns to the button that opened the page, so a pad user goes on from there.
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view->KeyConfigButton()->GetGameObject());
    Frames(6);
    PressCancel();
    WaitFor(showing);
    EXPECT_TRUE(showing.Done());
}

// The window as the platform's would be: a new size lays the screen out anew.
class ResizingWindow final : public platform::IScreenBackend {
public:
    // Passes on the size and leaves the window mode aside, which is enough to make the canvases
    // lay out again.
    void Apply(const platform::ScreenState& requested) override {
        platform::Canvas::SetOutputSize({requested.width, requested.height});
    }
};

// A size picked with the mouse resizes the window under the resting pointer: the controls move,
// not the pointer, so nothing is hovered until it moves, and only the focused control is lit.
TEST_F(SettingPanelHandlerTest, AfterAResizeUnderTheRestingPointerOnlyTheFocusedControlIsLit) {
    // Set before the screen opens, so that picking a size really changes the output.
    platform::Screen::Instance().SetBackend(std::make_shared<ResizingWindow>());
    SettingPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    // Lists the hovered radios in a fixed order. Comparing the whole list with a single entry
    // checks that the expected one is lit and that no other is.
    const auto lit = [&] {
        std::vector<RadioButton*> shown;
        for (RadioButton* radio : {view->SpeedNormalRadio(), view->SpeedHighRadio(), view->AutoSpeedNormalRadio(),
                                   view->AutoSpeedFastRadio(), view->WindowModeRadio(), view->FullscreenModeRadio(),
                                   view->SizeRadio(WindowSize::Size_1280_720), view->SizeRadio(WindowSize::Size_1366_768),
                                   view->SizeRadio(WindowSize::Size_1600_900), view->SizeRadio(WindowSize::Size_1920_1080)})
            if (radio && radio->IsHoverShown()) shown.push_back(radio);
        return shown;
    };
    // One step up from 1600 to 1920 and one down to 1280, so the controls move under the pointer
    // in both directions.
    for (WindowSize size : {WindowSize::Size_1920_1080, WindowSize::Size_1280_720}) {
        SCOPED_TRACE(static_cast<int>(size));
        RadioButton* picked = view->SizeRadio(size);
        // The click leaves the pointer where the picked radio was before the new layout; nothing
        // moves it again inside the loop.
        ClickRadio(picked);
        Frames(10);
        EXPECT_EQ(platform::Canvas::OutputSize().width, platform::Screen::Instance().Width()) << "the window took the size";
        EXPECT_EQ(lit(), std::vector<RadioButton*>{picked}) << "the pointer did not move onto anything";
        // The keys move the focus on; the resting pointer still lights nothing.
        Navigate({0, 1});
        // Where the focus lands depends on the size picked, so the radios that can lie above it
        // are compared with the current selection. Null means that the focus went elsewhere, and
        // the ASSERT stops the test.
        RadioButton* focused = nullptr;
        for (RadioButton* radio : {view->WindowModeRadio(), view->FullscreenModeRadio(), view->SizeRadio(WindowSize::Size_1280_720),
                                   view->SizeRadio(WindowSize::Size_1366_768)})
            if (events->CurrentSelectedGameObject() == &radio->GetGameObject()) focused = radio;
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(lit(), std::vector<RadioButton*>{focused});
    }
    // A pointer that really moves hovers again.
    RadioButton* full = view->FullscreenModeRadio();
    // A real movement, unlike the resize, so the radio under the pointer must light up even though
    // the focus is elsewhere.
    PointAt(full->GetGameObject());
    Frame();
    EXPECT_TRUE(full->IsHoverShown());
    // The screen and the canvas size are shared by the whole process, so the backend is taken out
    // and the output goes back to 1600 by 900 for later tests.
    platform::Screen::Instance().SetBackend(nullptr);
    platform::Canvas::SetOutputSize({1600, 900});
}

}  // namespace
}  // namespace game::testing
