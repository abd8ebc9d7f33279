/*
 * Takes the glyph service through its life: loading its table from the asset store, looking up an
 * icon by action and device kind, failing to load, and being destroyed. Initialize() turns the
 * coroutine load into a plain blocking call by running frames until it ends, and hands back the
 * error text, so an empty string stands for success. The asset store is one shared instance. Tests
 * therefore either compare its handle counts with a baseline taken first, or configure a store of
 * their own and put the shipped catalogue back at the end.
 */
#include "Platform/BuildPaths.h"
#include "GameInputs/InputGlyphService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "support/Game/GlyphTestSupport.h"
#include "Platform/Assets/AssetCatalog.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "UIParts/InputGlyph/InputGuidePreset.h"

namespace game::testing {
namespace {

using platform::ScopedLogCapture;

class InputGlyphServiceTest : public GlyphFixture {
protected:
    // Runs the load to its end on the frame loop; answers the error it failed with, if any.
    std::string Initialize() {
        // Held jointly by this function and the coroutine, so a load that outlasts the wait below
        // still writes into live memory.
        struct Outcome {
            bool done = false;
            std::string error;
        };
        auto outcome = std::make_shared<Outcome>();
        // The lambda captures nothing on purpose: parameters are copied into the coroutine frame,
        // while captures would live in a closure that dies at the end of this statement, with the
        // load possibly still suspended.
        platform::Forget([](InputGlyphService* service, std::shared_ptr<Outcome> outcome) -> platform::Task<> {
            try {
                co_await service->InitializeAsync();
            } catch (const std::exception& e) {
                // Nobody awaits a forgotten task, so the exception has to become text here to
                // reach the test.
                outcome->error = e.what();
            }
            // Set last on both paths: whoever sees done also sees the final error.
            outcome->done = true;
        }(&Service(), outcome));
        // EXPECT rather than ASSERT, because ASSERT macros need a function that returns void.
        EXPECT_TRUE(FramesUntil([&] { return outcome->done; }, 30));
        return outcome->error;
    }
};

TEST_F(InputGlyphServiceTest, TheShippedTableGivesEachKindItsOwnIconAndTouchTheKeyboardOne) {
    // Opened before the load, so lines logged while loading and while looking up both end up in
    // the check at the bottom.
    ScopedLogCapture log;
    ASSERT_EQ(Initialize(), "");
    ASSERT_TRUE(Service().IsInitialized());
    struct Case {
        InputDeviceType kind;
        const char* icon;
    };
    for (const Case& c : {Case{InputDeviceType::KeyboardMouse, "Glyph_Keyboard_F"}, Case{InputDeviceType::Touch, "Glyph_Keyboard_F"},
                          Case{InputDeviceType::Switch, "Glyph_Switch_A"}, Case{InputDeviceType::Xbox, "Glyph_Xbox_A"},
                          Case{InputDeviceType::PlayStation, "Glyph_PS_Cross"}}) {
        EXPECT_EQ(Service().GetSprite("Submit", c.kind), Glyph(c.icon)) << static_cast<int>(c.kind);
    }
    // Every icon the table names is catalogued, so nothing was reported missing.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

TEST_F(InputGlyphServiceTest, EveryActionOfEveryGuidePresetHasAnIconOnEveryKind) {
    ASSERT_EQ(Initialize(), "");
    // A set, since presets share actions and each needs looking up only once per kind.
    std::set<std::string> actions;
    // The elements are functions, called below to get their entries. A new preset is covered only
    // once it is added to this list.
    for (auto preset : {InputGuidePreset::MainIdle, InputGuidePreset::MainMenuActive, InputGuidePreset::SubPanelDefault,
                        InputGuidePreset::BuildingPanel, InputGuidePreset::StreamingSettingPanel, InputGuidePreset::SystemMenu,
                        InputGuidePreset::BuildingModeBuild, InputGuidePreset::BuildingModeRelocationPick,
                        InputGuidePreset::BuildingModeRelocationPlace, InputGuidePreset::BuildingModeRemoval,
                        InputGuidePreset::AchievementPanel, InputGuidePreset::StoryPanel}) {
        for (const InputGuideEntry& entry : preset())
            for (const std::string& action : entry.ActionTypes) actions.insert(action);
    }
    for (const std::string& action : actions) {
        // Touch is left out because it answers with the keyboard icon, as the test above shows.
        for (auto kind : {InputDeviceType::KeyboardMouse, InputDeviceType::Switch, InputDeviceType::Xbox, InputDeviceType::PlayStation}) {
            EXPECT_NE(Service().GetSprite(action, kind), "") << action << " on kind " << static_cast<int>(kind);
        }
    }
}

TEST_F(InputGlyphServiceTest, MissingRowsAndIconsGiveNoIconWithoutFallingBack) {
    EXPECT_EQ(Service().GetSprite("Submit", InputDeviceType::KeyboardMouse), "");  // nothing loaded yet
    ScopedLogCapture log;
    // The table is handed over directly, without a load. The second Cancel row does have a
    // PlayStation icon, L1, so the empty answer for that kind proves that the lookup stops at the
    // first row.
    Service().UseDataList(KeyIconDataListSO({
        Row("Cancel", "Esc", "B", "B", ""),
        Row("Cancel", "Q", "L", "LB", "L1"),  // a second row of the same action is never read
        {"Zoom", "CameraZoom", "Glyph_NotCatalogued", "", "", ""},
    }));
    EXPECT_EQ(Service().GetSprite("Cancel", InputDeviceType::Xbox), Glyph("Glyph_Xbox_B"));
    EXPECT_EQ(Service().GetSprite("Cancel", InputDeviceType::PlayStation), "");  // no PlayStation icon, no fallback
    EXPECT_EQ(Service().GetSprite("cancel", InputDeviceType::Xbox), "");         // names are case-sensitive
    EXPECT_EQ(Service().GetSprite("Submit", InputDeviceType::Xbox), "");         // no row
    // The row exists and names an icon, but one outside the catalogue: the answer is empty and the
    // warning checked next names the culprit.
    EXPECT_EQ(Service().GetSprite("CameraZoom", InputDeviceType::KeyboardMouse), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Glyph_NotCatalogued"));
}

TEST_F(InputGlyphServiceTest, DestructionForgetsTheTableAndReleasesItsHandle) {
    auto& store = platform::AssetStore::Instance();
    // Other users of the shared store may hold handles already, so only differences from here on
    // count.
    const std::size_t before = store.LiveHandleCount();
    const std::size_t releasesBefore = store.ReleaseCount();
    ASSERT_EQ(Initialize(), "");
    EXPECT_EQ(store.LiveHandleCount(), before + 1);
    ASSERT_EQ(Initialize(), "");  // once only
    EXPECT_EQ(store.LiveHandleCount(), before + 1);
    // Destroy is finished by the frame that follows, so the counts are read only after it.
    platform::GameObject::Destroy(&Service().GetGameObject());
    Frames(1);
    EXPECT_EQ(store.LiveHandleCount(), before);
    EXPECT_EQ(store.ReleaseCount(), releasesBefore + 1);  // given back, not dropped
    EXPECT_FALSE(Service().IsInitialized());  // a fresh service, created on demand
}

TEST_F(InputGlyphServiceTest, AFailedLoadFailsTheCallerAndLeavesTheServiceFreeToTryAgain) {
    // Two broken stores: one without the table, one whose table is not JSON.
    const auto folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "glyphs_broken_store";
    std::filesystem::create_directories(folder);
    // The temporary streams close at the end of their statements, so the files are complete on
    // disk before Configure reads them.
    std::ofstream(folder / "none.catalog") << platform::AssetCatalog::Write({});
    std::ofstream(folder / "broken.catalog")
        << platform::AssetCatalog::Write({{std::string(InputGlyphService::DataListAddress), "broken.json"}});
    std::ofstream(folder / "broken.json") << "{\"Data\": [";
    for (const char* catalogue : {"none.catalog", "broken.catalog"}) {
        platform::AssetStore::Configure(folder / catalogue, folder);
        std::string error;
        {
            ScopedLogCapture quiet;
            error = Initialize();
        }
        // Both causes, an unknown address and unreadable JSON, must give an error that names the
        // table.
        EXPECT_NE(error.find("KeyIconDataListSO"), std::string::npos) << catalogue << ": " << error;
        EXPECT_FALSE(Service().IsInitialized()) << catalogue;
        // The failed load's handle went back (the store is fresh for each catalogue).
        const auto& assets = platform::AssetStore::Instance();
        EXPECT_EQ(assets.LoadCount(), assets.ReleaseCount()) << catalogue;
        EXPECT_EQ(assets.LiveHandleCount(), 0u) << catalogue;
    }
    // Needed by the successful retry below and by later tests, which share this store. The checks
    // in the loop are EXPECTs, so a failed one does not return before this line.
    platform::AssetStore::Configure(RUVI_ASSET_CATALOG, RUVI_ASSET_ROOT);
    ASSERT_EQ(Initialize(), "");
    EXPECT_TRUE(Service().IsInitialized());
}

}  // namespace
}  // namespace game::testing
