/*
 * Plays the main screen through simulated keys, clicks and wheel notches, then compares the
 * on-screen rectangle of the input guide strip, or of the tutorial's dialog, with what the open
 * panels show. The fixture replaces the base fixture's tables with the shipped ones and adds a
 * world and the building state handler; each test writes its saved progress first and then calls
 * Enter(). Most waits are bounded frame counts, because panels, building mode and tutorials open
 * over several frames. The overlap helpers demand a visible strip before they measure it. Pictures
 * are saved where screenshots are switched on, and the code that takes them swaps the global font
 * metrics and puts the fixture's own back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UI/PanelSystem/PanelNames.h"

#include <fstream>
#include <sstream>
#include <string>

#include "GameFlow/StateHandlers/BuildingStateHandler.h"
#include "GameFlow/SubPanelHandlers/BuildingPanelHandler.h"
#include "GameFlow/SubPanelHandlers/StoryPanelHandler.h"
#include "GameFlow/SubPanelRegistry.h"
#include "GameFlow/SubPanelHandlers/StreamingSettingPanelHandler.h"
#include "GameInputs/InputGlyphService.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRenderer.h"
#include "Platform/UI/Text.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Tutorial/TutorialManager.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/BuildingControllerPanel/BuildingControllerPanelView.h"
#include "UIParts/InputGlyph/InputGuideView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/ProjectInfoPanel/ProjectIconPresenter.h"
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelView.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"
#include "World/WorldController.h"
#include "support/Game/CoveredControlsSupport.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;

// The main screen over the shipped town and office, played by keys: on every screen the input
// guide strip and the tutorial's instruction box leave every control they are drawn over usable.
class CoveredControlsTest : public MainScreenFixture {
protected:
    // Enter() is left to the tests, so that each can write story, achievement or tutorial progress
    // and register more sub-panels before the main screen opens.
    void SetUp() override {
        MainScreenFixture::SetUp();
        UseStatics(StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource()));
        // The shipped key icons, so the guide's rows and the glyphs have their real sizes.
        std::ifstream file(std::string(RUVI_ASSET_ROOT) + "/Project/Repository/Config/KeyIconDataListSO.json");
        std::stringstream text;
        text << file.rdbuf();
        InputGlyphService::Instance()->UseDataList(KeyIconDataListSO::FromJson(text.str()));
        // The game object owns the component; the fixture keeps a plain pointer for drawing and
        // for Cleanup().
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        BuildingPanelHandler::RegisterSubPanel();
        GameFlowManager::Instance().RegisterHandler(std::make_shared<BuildingStateHandler>());
    }
    // The tutorial singleton and the world are taken down while the base fixture's services still
    // exist. GoogleTest runs TearDown even when SetUp stopped early, so the world may still be
    // null here.
    void TearDown() override {
        TutorialManager::ResetForTesting();
        if (world) world->Cleanup();
        shots.Close();
        MainScreenFixture::TearDown();
    }
    // Looks the strip up through the base frame on each call instead of caching it. The base frame
    // panel has to be open, so call this after Enter().
    platform::GameObject& GuideStrip() {
        BaseFrameView* frame = PanelManager::Instance()->GetPanel<BaseFrameView>(PanelNames::BaseFrame);
        EXPECT_NE(frame, nullptr);
        return frame->GetInputGuideView()->GetGameObject();
    }
    // The guide strip shown, with rows, and over no usable control.
    void ExpectGuideClear(const char* screen) {
        SCOPED_TRACE(screen);
        platform::GameObject& strip = GuideStrip();
        // A hidden or empty strip would cover nothing and pass the overlap check without proving
        // anything, so both cases are ruled out first. A failed ASSERT leaves this helper, not the
        // calling test.
        ASSERT_TRUE(strip.ActiveInHierarchy()) << "the guide is shown";
        EXPECT_GT(strip.ChildCount(), 0u);
        const std::vector<std::string> covered = ControlsCoveredBy(strip);
        EXPECT_TRUE(covered.empty()) << "the input guide covers " << ::testing::PrintToString(covered);
    }
    // The key stays down until a second call with false, so calls come in pairs. Two frames pass
    // after each change before the caller looks at the screen.
    void Hold(const char* key, bool down) {
        keyboard->QueueKey(key, down);
        Frame();
        Frame();
    }
    bool InBuildingMode() { return GameFlowManager::Instance().CurrentState() == GameState::Building; }
    // Draws the world and the UI, saves the picture and gives the test its own text metrics back.
    void DrawAndSave(platform::SdlRenderer& renderer, const std::string& name) {
        renderer.BeginFrame(platform::Color::Black());
        // The world is drawn before the UI so that the panels end up on top of it. A world that is
        // not initialized is left out of the picture.
        if (world->IsInitialized()) world->Render(renderer);
        platform::UIRenderer::Draw(renderer);
        renderer.EndFrame();
        EXPECT_TRUE(renderer.SaveScreenshot((UIScreenshots::Folder() / name).string()));
        // The callers change the global font metrics before drawing. Putting the fixture's metrics
        // back and marking the layouts dirty makes later overlap checks measure with the same
        // fonts as before the picture.
        platform::Text::SetFontMetrics(&metrics);
        platform::Canvas::MarkAllLayoutsDirty();
    }
    // Does nothing when screenshots are off. It lays the canvases out again but runs no frames, so
    // anything that updates per frame stays as it was; SettledShot is the variant that runs
    // frames.
    void Shot(const std::string& name) {
        if (!shots.Open()) return;
        platform::Text::SetFontMetrics(nullptr);
        platform::Canvas::MarkAllLayoutsDirty();
        platform::Canvas::ForceUpdateCanvases();
        auto renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
        DrawAndSave(*renderer, name);
    }
    // Returns the first building in map order whose commission is waiting and which has an icon on
    // the map, or None when there is none. The icons must exist already, so wait for the main
    // screen to build them before calling.
    BuildingName AWaitingBuilding() {
        for (const auto& [building, status] : GameStore::Instance()->State->PickCommissionStatusMap())
            if (status->Value() == CommissionStatus::Waiting && handler->ProjectIcons() &&
                handler->ProjectIcons()->IconFor(building))
                return building;
        return BuildingName::None;
    }

    // One notch of the wheel (down for a negative count) with the pointer over `object`.
    void Wheel(platform::GameObject& object, float notches) {
        // The pointer is moved and given a frame of its own first, so the notch arrives when the
        // pointer is already over the list.
        PointAt(object);
        Frame();
        pointer.scrollDelta = {0.0f, notches};
        Frame();
    }
    // Returns the first active object of that name, or null. Inactive objects with the same name
    // are passed over, and returning false from the callback ends the walk at the first match.
    platform::GameObject* Find(const std::string& name) {
        platform::GameObject* found = nullptr;
        platform::SceneManager::Instance().ForEachObject([&](platform::GameObject& object) {
            if (object.Name() == name && object.ActiveInHierarchy()) found = &object;
            return found == nullptr;
        });
        return found;
    }
    // Once the screen has settled: one guide strip in sight, over nothing a panel shows.
    void ExpectNothingUnderTheGuide(const std::string& where) {
        SCOPED_TRACE(where);
        Frames(8);
        // GuideStrip() knows just the strip in the base frame. Counting every active strip in the
        // scene also catches a second one shown by a panel; the callback returns true each time so
        // that the walk reaches all objects.
        int strips = 0;
        platform::SceneManager::Instance().ForEachObject([&](platform::GameObject& object) {
            if (object.GetComponent<InputGuideView>() && object.ActiveInHierarchy()) ++strips;
            return true;
        });
        EXPECT_EQ(strips, 1) << "guide strips shown";
        platform::GameObject& strip = GuideStrip();
        ASSERT_TRUE(strip.ActiveInHierarchy()) << "the guide is shown";
        const std::vector<std::string> under = ShownUnder(strip);
        EXPECT_TRUE(under.empty()) << "the input guide lies over " << ::testing::PrintToString(under);
    }
    // A picture as the player sees it: laid out with the drawn fonts, and the guide given the frames
    // it takes to look again.
    void SettledShot(const std::string& name) {
        if (!shots.Open()) return;
        auto renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
        // These metrics belong to the local renderer. DrawAndSave puts the fixture's metrics back
        // before the renderer is destroyed, so the global pointer does not outlive it.
        platform::Text::SetFontMetrics(&renderer->Fonts());
        platform::Canvas::MarkAllLayoutsDirty();
        Frames(8);
        platform::Canvas::ForceUpdateCanvases();
        // Text can take a different size with the drawn fonts than with the test metrics, so the
        // overlap is checked again in the layout that is about to be saved.
        EXPECT_TRUE(ShownUnder(GuideStrip()).empty()) << name << ": the input guide lies over " << ::testing::PrintToString(ShownUnder(GuideStrip()));
        DrawAndSave(*renderer, name);
        // The layouts were marked dirty when the test metrics came back; these frames let panel
        // and guide settle before the next step.
        Frames(8);
    }

    WorldController* world = nullptr;
    UIScreenshots shots;
};

TEST_F(CoveredControlsTest, TheInputGuideCoversNoControlOnTheMainScreenItsPanelsAndInBuildingMode) {
    Enter();
    ASSERT_TRUE(world->IsInitialized());
    Frames(10);
    Tap("x");  // a key: the guide follows the keyboard
    Tap("x");
    ExpectGuideClear("main screen");
    // The guide is measured while shift is still down. The release comes before the next click, so
    // that the menu is no longer held open.
    Hold("leftShift", true);
    ExpectGuideClear("main menu held open");
    Hold("leftShift", false);

    ClickButton(Button::Achievement);
    // Opening and closing both take several frames. FramesUntil gives up after the stated number,
    // and the extra frames afterwards let the panel come to rest before it is measured.
    ASSERT_TRUE(FramesUntil([&] { return handler->IsSubPanelOpen(); }, 60));
    Frames(30);
    ExpectGuideClear("achievements");
    PressCancel();
    ASSERT_TRUE(FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 60));
    Frames(10);

    ClickButton(Button::Building);
    ASSERT_TRUE(FramesUntil([&] { return handler->CurrentSubHandler() != nullptr; }, 120));
    Frames(30);
    ExpectGuideClear("building list");
    Tap("r");  // moving a piece: building mode without a pick
    ASSERT_TRUE(FramesUntil([&] { return InBuildingMode(); }, 240));
    Frames(30);
    // The state can change before its panel is up. Without the panel the guide would be measured
    // against a screen that lacks building mode's controls.
    ASSERT_NE(PanelManager::Instance()->GetPanel<BuildingControllerPanelView>(PanelNames::BuildingController), nullptr);
    ExpectGuideClear("building mode, moving");
    Shot("building_mode_guide_moving.png");
    Tap("t");
    Frames(10);
    ExpectGuideClear("building mode, removing");
    Shot("building_mode_guide_removing.png");
}

// The sub-panels whose main button sits low on their card, in every language: the stream set-up's
// Go Live, the story list's Play and the achievements' Claim Reward keep their labels and focus
// frames in sight, with the guide showing.
TEST_F(CoveredControlsTest, TheInputGuideLeavesEveryPanelsPrimaryButtonInSightInEveryLanguage) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    System().AddClearedGameAchievement(GameAchievementName::GameAchievement01);
    // Both sub-panels must be registered before their buttons are clicked. The story entry is a
    // factory that makes a new handler each time it is called.
    StreamingSettingPanelHandler::RegisterSubPanel();
    SubPanelRegistry::Instance().Register(SubPanelKind::Story, [] { return std::make_shared<StoryPanelHandler>(); });
    Enter();
    ASSERT_TRUE(world->IsInitialized());
    Frames(10);
    Tap("x");
    Tap("x");
    for (const char* locale : {"en", "ja", "ko", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(locale);
        // The localization service and the text language are separate settings, so they are
        // changed together here and set back together after the loop.
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        for (Button button : {Button::Streaming, Button::Story, Button::Achievement}) {
            SCOPED_TRACE(static_cast<int>(button));
            ClickButton(button);
            ASSERT_TRUE(FramesUntil([&] { return handler->IsSubPanelOpen(); }, 120));
            Frames(40);
            ExpectGuideClear("a sub-panel");
            // Buttons not yet usable (Go Live before the set-up is complete) keep their labels in sight too.
            platform::Canvas::ForceUpdateCanvases();
            // Read after the forced layout and again for each panel, since label lengths and the
            // guide's rows differ between languages and screens.
            const platform::RectF strip = platform::UIFactory::Rect(GuideStrip()).ScreenRect();
            for (const platform::Selectable* control : platform::Selectable::AllSelectables()) {
                const platform::GameObject& object = control->GetGameObject();
                // Inactive controls and those faded below half opacity are not in sight, so the
                // guide may lie over them.
                if (!object.ActiveInHierarchy() || platform::CanvasGroup::CombinedAlpha(object) < 0.5f) continue;
                const platform::RectF r = platform::RectTransform::Of(object)->ScreenRect();
                // A control that fills the whole 1600 x 900 screen would overlap the strip
                // wherever it stood, so it is skipped. One at (0, 0) sized 1600 x 900 is passed
                // over; one at (0, 100) sized 1600 x 800 is still checked.
                if (r.x <= 0 && r.y <= 0 && r.width >= 1600 && r.height >= 900) continue;
                EXPECT_FALSE(RectsOverlap(strip, r)) << "the guide covers " << object.Name();
            }
            // Two of the five languages are pictured, giving six files for the three buttons. The
            // number in the file name is the button's enum value.
            if (std::string(locale) == "en" || std::string(locale) == "ja")
                Shot(std::string("guide_clear_") + std::to_string(static_cast<int>(button)) + "_" + locale + ".png");
            PressCancel();
            ASSERT_TRUE(FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120));
            Frames(10);
        }
    }
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
    platform::Text::SetUILanguage("ja");
}

TEST_F(CoveredControlsTest, TheFirstCommissionsInstructionLeavesThePanelItAsksForUsableAndNamesTheKey) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    Enter();
    ASSERT_TRUE(world->IsInitialized());
    ASSERT_TRUE(FramesUntil([&] { return handler->ProjectPanel() != nullptr; }));
    // The stored progress decides where the run begins, so it is written before RunAsync starts.
    System().SetTutorialProgress("Tutorial01", 8);
    // The run is started without being awaited; the frames advanced below carry it forward until
    // it waits for the player.
    auto run = Start(TutorialManager::Instance()->RunAsync("Tutorial01", {}));
    ASSERT_TRUE(FramesUntil([&] { return TutorialManager::Instance()->IsWaitingForAction(); }, 120));
    ASSERT_EQ(TutorialManager::Instance()->CurrentExpectedAction(), TutorialActionType::CompleteCommission);
    Tap("x");
    Tap("x");
    const BuildingName offered = AWaitingBuilding();
    ASSERT_NE(offered, BuildingName::None);
    // Names the building under the cursor directly, so the panel opens without the pointer having
    // to find the icon in the world.
    handler->ProjectPanel()->UpdateCursorBuilding(offered);
    Frames(10);
    ASSERT_TRUE(handler->ProjectPanel()->IsShowing());

    platform::GameObject* dialog = TutorialManager::Instance()->GuideView()->DialogRoot();
    ASSERT_NE(dialog, nullptr);
    // A hidden dialog would cover nothing, so it has to be in sight before its overlap means
    // anything.
    ASSERT_TRUE(dialog->ActiveInHierarchy());
    const std::vector<std::string> covered = ControlsCoveredBy(*dialog);
    EXPECT_TRUE(covered.empty()) << "the instruction covers " << ::testing::PrintToString(covered);
    ExpectGuideClear("the first commission");
    // The start button names the key that starts the commission.
    ProjectInfoPanelView* panel = PanelManager::Instance()->GetPanel<ProjectInfoPanelView>(PanelNames::ProjectInfo);
    ASSERT_NE(panel, nullptr);
    platform::GameObject* key = nullptr;
    platform::SceneManager::Instance().ForEachObject([&](platform::GameObject& object) {
        // Unlike Find(), this accepts an inactive object, so a missing glyph and a hidden one fail
        // at different assertions.
        if (object.Name() == "StartKeyGlyph") key = &object;
        return key == nullptr;
    });
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->ActiveInHierarchy()) << "no key shown on the start button";
    ASSERT_NE(key->GetComponent<platform::Image>(), nullptr);
    EXPECT_FALSE(key->GetComponent<platform::Image>()->Sprite().empty());
    Shot("tutorial_first_commission.png");
    // The tutorial is still waiting for the commission. It is reset and given two frames before
    // the local run goes out of scope.
    TutorialManager::Instance()->ResetState();
    Frames(2);
}

TEST_F(CoveredControlsTest, ATutorialMovieIsNotCoveredByTheFieldSwitchOrTheObjective) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    Enter();
    ASSERT_TRUE(world->IsInitialized());
    Frames(5);
    // Step 6 shows the commission movie.
    System().SetTutorialProgress("Tutorial01", 5);
    auto run = Start(TutorialManager::Instance()->RunAsync("Tutorial01", {}));
    ASSERT_TRUE(FramesUntil([&] { return TutorialManager::Instance()->IsShowingGuide(); }, 120));
    Frames(10);
    BaseFrameView* frame = PanelManager::Instance()->GetPanel<BaseFrameView>(PanelNames::BaseFrame);
    ASSERT_NE(frame, nullptr);
    // The camera switcher must exist but be hidden while the guide is up; the end of the test
    // checks that the same object returns.
    EXPECT_FALSE(frame->GetCameraSwitcherView()->GetGameObject().ActiveInHierarchy());
    TutorialGuideView& guide = *TutorialManager::Instance()->GuideView();
    ASSERT_TRUE(FramesUntil([&] { return !guide.IsTypewriting(); }, 900));
    Frames(6);
    PressSubmit();
    // Messages go on; the frame's parts come back once the guide hands over to the player.
    for (int i = 0; i < 6 && !TutorialManager::Instance()->IsWaitingForAction(); ++i) {
        // The result is ignored on purpose: the loop ends after six rounds at the latest, and the
        // assertion behind it decides whether the guide handed over.
        FramesUntil([&] { return !guide.IsTypewriting(); }, 900);
        Frames(6);
        PressSubmit();
        Frames(4);
    }
    ASSERT_TRUE(FramesUntil([&] { return TutorialManager::Instance()->IsWaitingForAction(); }, 120));
    EXPECT_TRUE(frame->GetCameraSwitcherView()->GetGameObject().ActiveInHierarchy());
    TutorialManager::Instance()->ResetState();
    Frames(2);
}

// Every panel whose list scrolls, scrolled as a player scrolls it (keys, the wheel), in every
// language: after each step the input guide shows once and lies over no control and no text.
TEST_F(CoveredControlsTest, TheInputGuideLiesOverNothingAPanelShowsAfterItsListScrolls) {
    System().AddReadStoryName(StoryEpisodeKey::Ep01);
    System().AddClearedGameAchievement(GameAchievementName::GameAchievement01);
    // A fixed base time of 2025 spans of 365 days after the epoch. Each archive entry adds i
    // hours, so the twelve entries have distinct, rising times.
    const auto at = StreamingArchiveStorageData::Epoch() + std::chrono::hours(24 * 365 * 2025);
    for (int i = 0; i < 12; ++i)
        System().AddStreamingArchive({"Stream " + std::to_string(i + 1), StreamingStyle::Talk, StreamingCategory::Talk01,
                                      StreamingPolicy::Standard, StreamingRank::C, 100 + i, 10, 200, 1, 2, 3, 4,
                                      at + std::chrono::hours(i)});
    StreamingSettingPanelHandler::RegisterSubPanel();
    SubPanelRegistry::Instance().Register(SubPanelKind::Story, [] { return std::make_shared<StoryPanelHandler>(); });
    Enter();
    ASSERT_TRUE(world->IsInitialized());
    Frames(10);
    Tap("x");  // a key: the guide follows the keyboard
    Tap("x");

    using Step = std::function<void()>;
    // Steps are built here and run later, so they capture the name and look nothing up yet.
    const auto key = [this](const char* name) { return Step([this, name] { Tap(name); }); };
    const auto wheel = [this](const char* list) {
        return Step([this, list] {
            // The list does not exist until its panel is open, so it is looked up when the step
            // runs. A failed ASSERT returns from this lambda alone, and the test goes on to the
            // next check.
            platform::GameObject* object = Find(list);
            ASSERT_NE(object, nullptr) << list;
            Wheel(*object, -1.0f);
        });
    };
    const auto tab = [this](const char* name) {
        return Step([this, name] {
            platform::GameObject* object = Find(name);
            ASSERT_NE(object, nullptr) << name;
            Click(*object);
        });
    };
    // One panel's run: the button that opens it, the steps to its scrolling page, which are not
    // checked one by one, and the steps that are each followed by a check.
    struct Case {
        const char* panel;
        const char* shot;
        Button opens;
        std::vector<Step> first;  // to the page that scrolls
        std::vector<Step> steps;  // each scrolls or moves the selection; the guide is checked after each
    };
    std::vector<Step> storyDown(19, key("downArrow"));
    std::vector<Step> equipment(9, key("downArrow"));
    // Nine presses down and eight up: with one row per press the selection ends one row below its
    // start, having scrolled in both directions.
    equipment.insert(equipment.end(), 8, key("upArrow"));  // up to the Luxury Desk
    // The steps keep no state, so one table serves all languages. It holds 19 + 12 + 12 + 16 + 17
    // = 76 steps; with a check after each of the five openings, that makes 81 checks per language.
    const std::vector<Case> cases = {
        {"story list", "story", Button::Story, {}, storyDown},
        {"achievements", "achievements", Button::Achievement, {}, std::vector<Step>(12, wheel("AchievementList"))},
        {"stream archive", "archive", Button::Streaming, {tab("ArchiveTab")}, std::vector<Step>(12, wheel("ArchiveList"))},
        {"streamer ranking", "ranking", Button::Streaming, {tab("RankingTab")}, std::vector<Step>(16, wheel("RankingList"))},
        {"equipment list", "equipment", Button::Building, {}, equipment},
    };
    for (const char* locale : {"en", "ja", "ko", "zh-CN", "zh-TW"}) {
        SCOPED_TRACE(locale);
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.panel);
            ClickButton(c.opens);
            ASSERT_TRUE(FramesUntil([&] { return handler->IsSubPanelOpen(); }, 120));
            Frames(40);
            for (const Step& step : c.first) step();
            // The steps before this may have clicked a tab with the pointer; a key press turns the
            // guide back to the keyboard before it is measured.
            Tap("x");
            ExpectNothingUnderTheGuide("opened");
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                c.steps[i]();
                ExpectNothingUnderTheGuide("step " + std::to_string(i + 1));
            }
            // Taken after the last step, with the list still scrolled. Simplified Chinese goes
            // through the same checks but gets no picture.
            if (std::string(locale) != "zh-CN")
                SettledShot(std::string("guide_after_scroll_") + c.shot + "_" + locale + ".png");
            // Each panel is closed before the next case, whose button is on the main screen.
            PressCancel();
            ASSERT_TRUE(FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120));
            Frames(10);
        }
    }
    // Both settings are global and would carry over into the next test.
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
    platform::Text::SetUILanguage("ja");
}

}  // namespace
}  // namespace game::testing
