/*
 * Walks the keyboard focus through the equipment popup and checks that the list scrolls along with
 * it. The fixture fills the office with equipment, starts a game and keeps the set-up panel's
 * handler running in the background; the test opens the popup from the settings page, then moves
 * down past the last row to Close and back up to the first. Frames must pass between key presses,
 * because the scroll is eased and positions are read from the laid-out screen. Screenshots are a
 * by-product and do not affect the checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectItemView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "UIParts/StreamingSettingPanel/StreamScreenshotSupport.h"
#include "UIParts/StreamingSettingPanel/StreamSetupTestSupport.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"

namespace game::testing {
namespace {

// Eight pieces of equipment in the office, more than the popup shows at once.
class EquipmentPopupScrollTest : public StreamScreenFixture {
protected:
    // The order matters: the base fixture comes first, then the data tables are filled, and only
    // then does NewGame run, so that the game starts with the equipment in place. The handler is
    // started last.
    void SetUp() override {
        StreamScreenFixture::SetUp();
        const BuildingName pieces[] = {BuildingName::Building_SimpleDesk, BuildingName::Building_Sofa,
                                       BuildingName::Building_Bookshelf,  BuildingName::Building_CyberDesk,
                                       BuildingName::Building_LuxuryDesk, BuildingName::Building_TV,
                                       BuildingName::Building_LargeTV,    BuildingName::Building_GrandPiano};
        int x = 0;
        for (BuildingName piece : pieces) {
            CellInfoData cell;
            // Gives the eight pieces cells 0 to 7 along x, so no two share a position.
            cell.Position = {x++, 0, 0};
            cell.TerrainName = TerrainName::Office_Floor;
            cell.BuildingInfoData.BuildingName = piece;
            data.OfficeCells.push_back(cell);
            EquipmentData row;
            row.BuildingName = piece;
            row.TitleKey = EnumUtility::ToString(piece) + "_name";
            data.Equipment.push_back(row);
            // The skills are identical on purpose; the rows differ only in the piece they belong
            // to.
            EquipmentSkillData skill;
            skill.BuildingName = piece;
            skill.SkillEffectDataList = {{ItemCategory::StreamingScore, StreamStatus::Status_Talk, ItemName::None,
                                          EffectValueType::Multiplier, 0.1f}};
            data.EquipmentSkills.push_back(skill);
        }
        NewGame();
        // The callback for the finished settings does nothing, since the test never gets as far as
        // starting a stream.
        handler = std::make_unique<StreamingSettingPanelHandler>([](std::shared_ptr<StreamingSettingData>) {}, &random);
        // ShowAsync is started but not awaited here, because it goes on while the panel is open.
        // Awaiting it would block SetUp; its result is held in running instead.
        running = std::make_unique<Running<bool>>(Start(handler->ShowAsync(cts.Token())));
        FramesUntil([&] { return handler->IsActive(); }, 120);
        Frames(30);
    }
    // Cancelling ends the pending ShowAsync, and the frames after it give that call time to unwind
    // while the handler still exists. Only then is the handler released, and the base fixture
    // last.
    void TearDown() override {
        cts.Cancel();
        Frames(30);
        handler.reset();
        StreamScreenFixture::TearDown();
    }
    // The focused row lies wholly inside the list's visible window.
    static bool InView(EquipmentSelectPanelView& popup, EquipmentSelectItemView& row) {
        // Layout changes are applied lazily, so without this the rects could still describe the
        // previous frame.
        platform::Canvas::ForceUpdateCanvases();
        const platform::RectF window = popup.ScrollView()->Viewport()->ScreenRect();
        const platform::RectF r = ScreenRectOf(row.GetGameObject());
        // Only the vertical extent counts, with half a unit of slack for rounding. With a window
        // from 100 to 400, a row from 350 to 400 passes, while one ending at 401 fails.
        return r.y >= window.y - 0.5f && r.y + r.height <= window.y + window.height + 0.5f;
    }

    platform::CancellationTokenSource cts;
    std::unique_ptr<StreamingSettingPanelHandler> handler;
    std::unique_ptr<Running<bool>> running;
};

TEST_F(EquipmentPopupScrollTest, TheFocusMovedDownByKeysStaysInViewToTheLastRowAndGoesOnToClose) {
    UIScreenshots shots;
    const bool drawn = shots.Open();
    SettingsPageView* page = handler->View()->SettingsPage();
    Click(page->EquipmentSelectButton()->GetGameObject());
    // Looks the popup up afresh on each call, since it does not exist until the click has been
    // handled; a null result is what the wait below polls for.
    auto popup = [&] { return PanelManager::Instance()->GetPanel<EquipmentSelectPanelView>("EquipmentSelectPanel"); };
    ASSERT_TRUE(FramesUntil([&] { return popup() != nullptr; }, 60));
    Frames(30);
    const auto rows = popup()->Rows();
    ASSERT_EQ(rows.size(), 8u);
    ASSERT_NE(popup()->ScrollView(), nullptr);
    // Sets a known starting point, so that after i presses the focus should be on row i.
    rows[0]->GetCustomButton()->Select();
    Frames(2);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        Navigate({0.0f, -1.0f});
        Frames(30);  // the scroll eases in over a few frames
        // ASSERT ends the test at the first wrong step, as a lost focus would put all later rows
        // out by one and bury the real cause.
        ASSERT_EQ(events->CurrentSelectedGameObject(), &rows[i]->GetGameObject());
        EXPECT_TRUE(InView(*popup(), *rows[i])) << "the focused row is scrolled into view";
    }
    if (drawn) shots.Take("EquipmentPopup_ScrolledToLastRowByKeys.png");
    // Down from the last row reaches Close below the list, and Up comes back.
    Navigate({0.0f, -1.0f});
    Frames(10);
    ASSERT_NE(popup()->CloseButton(), nullptr);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &popup()->CloseButton()->GetGameObject());
    Navigate({0.0f, 1.0f});
    Frames(30);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &rows.back()->GetGameObject());
    // And back up to the top.
    for (std::size_t i = rows.size() - 1; i > 0; --i) {
        Navigate({0.0f, 1.0f});
        Frames(30);
    }
    EXPECT_EQ(events->CurrentSelectedGameObject(), &rows.front()->GetGameObject());
    EXPECT_TRUE(InView(*popup(), *rows.front()));
    shots.Close();
}

}  // namespace
}  // namespace game::testing
