/*
 * Drives the ranking and archive pages inside a shown set-up panel, with lists handed to the pages
 * directly and time moved on by counted frames. One test toggles archive rows and watches height,
 * detail alpha, marker angle and the selection event. The other sends up and down moves through
 * the event system and checks which object is selected and how far the ranking list has scrolled.
 * Both need a new game first, then the opened panel, before they touch a page.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/UIFactory.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/StreamingArchiveItemView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingPageView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingScrollbar.h"
#include "UIParts/StreamingSettingPanel/StreamSetupTestSupport.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"

namespace game::testing {
namespace {

// The ranking and archive pages of the set-up panel's template, without its handler.
class ListPagesTest : public StreamScreenFixture {
protected:
    // Preparing and showing are separate steps; when preparing yields null the show is skipped and
    // null is returned, so callers assert on the result before using `panel`.
    StreamingSettingPanelView* Open() {
        panel = Await(manager->PreparePanelAsync<StreamingSettingPanelView>(
            "StreamingSettingPanel", PanelCatalog::TemplateAddress("StreamingSettingPanel"), CanvasType::Main, false, {}));
        if (panel) Await(manager->ShowPreparedPanelAsync("StreamingSettingPanel", {}));
        return panel;
    }
    // Titles count down while viewer counts go up: for 3 rows, "Stream 3" with 100, "Stream 2"
    // with 200, "Stream 1" with 300.
    static std::vector<StreamingArchiveData> Archives(int count) {
        std::vector<StreamingArchiveData> list;
        for (int i = 0; i < count; ++i) {
            StreamingArchiveData row;
            row.Title = "Stream " + std::to_string(count - i);
            row.Style = StreamingStyle::Talk;
            row.Category = StreamingCategory::Talk01;
            row.ViewerCount = 100 * (i + 1);
            list.push_back(row);
        }
        return list;
    }
    // Null until Open() has run.
    StreamingSettingPanelView* panel = nullptr;
};

TEST_F(ListPagesTest, AnArchiveRowOpensAndClosesOnItsOwnAndASecondPressTurnsBackMidWay) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    ArchivePageView* archive = panel->ArchivePage();
    archive->SetArchiveList(Archives(3));
    std::vector<StreamingArchiveItemView*> rows;
    for (const auto& ref : archive->Rows()) rows.push_back(ref.Get());
    ASSERT_EQ(rows.size(), 3u);
    // Taken before any toggle, as the baseline that later heights are compared with.
    const float closed = rows[0]->Height();
    for (StreamingArchiveItemView* row : rows) {
        EXPECT_FALSE(row->IsOpen());
        EXPECT_EQ(row->DetailAlpha(), 0.0f);
        EXPECT_EQ(row->MarkerAngle(), StreamingArchiveItemView::ClosedMarkerAngle);
    }
    std::vector<StreamingArchiveData> picked;
    platform::CompositeDisposable subscriptions;
    archive->OnArchiveItemSelected().Subscribe([&](const StreamingArchiveData& d) { picked.push_back(d); }).AddTo(subscriptions);
    // The offset is negated so that a row pushed further down gives a larger number.
    auto topOf = [](StreamingArchiveItemView* row) { return -platform::UIFactory::Rect(row->GetGameObject()).OffsetMax().y; };
    const float thirdTop = topOf(rows[2]);

    rows[1]->ToggleOpen();
    Frames(30);  // past the quarter second
    EXPECT_TRUE(rows[1]->IsOpen());
    EXPECT_FALSE(rows[0]->IsOpen()) << "opening one leaves the others as they are";
    EXPECT_GT(rows[1]->Height(), closed);
    EXPECT_FLOAT_EQ(rows[1]->DetailAlpha(), 1.0f);
    EXPECT_EQ(rows[1]->MarkerAngle(), StreamingArchiveItemView::OpenMarkerAngle);
    EXPECT_FLOAT_EQ(topOf(rows[2]), thirdTop + rows[1]->Height() - closed) << "the row below moves along";
    // One toggle gives one selection event; the middle row is index 1 of 3, hence title number 3 -
    // 1 = 2.
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].Title, "Stream 2");

    // Closed again before the opening ends: it turns back from where it got to.
    rows[0]->ToggleOpen();
    Frames(5);
    const float partway = rows[0]->Height();
    EXPECT_GT(partway, closed);
    rows[0]->ToggleOpen();
    // A single frame is enough to tell: had the second press waited for the opening to finish, the
    // height would still be growing here.
    Frames(1);
    EXPECT_LT(rows[0]->Height(), partway);
    Frames(30);
    EXPECT_FLOAT_EQ(rows[0]->Height(), closed);
    EXPECT_FLOAT_EQ(rows[0]->DetailAlpha(), 0.0f);
    // Ends the subscription while `picked`, which the lambda captures by reference, is still in
    // scope.
    subscriptions.Dispose();
}

TEST_F(ListPagesTest, ArchiveHeadersWrapAndTheRankingBarStepsThroughTheList) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    ArchivePageView* archive = panel->ArchivePage();
    archive->SetArchiveList(Archives(3));
    // Two steps from the first tab reach the archive, whose tab button is index 2.
    panel->NextTab();
    panel->NextTab();
    Frames(3);
    platform::GameObject& first = archive->Rows()[0].Get()->Header()->GetGameObject();
    platform::GameObject& last = archive->Rows()[2].Get()->Header()->GetGameObject();
    EXPECT_EQ(events->CurrentSelectedGameObject(), &first);
    // Negative y is down; with three rows, two presses go from the first header to the last.
    Navigate({0.0f, -1.0f});
    Navigate({0.0f, -1.0f});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &last);
    Navigate({0.0f, -1.0f});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &first) << "down from the last wraps to the first";
    // Wrapping is one-way: up from the first header leaves the list and does not go round to the
    // last.
    Navigate({0.0f, 1.0f});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &panel->TabButton(2)->GetGameObject()) << "up from the first reaches its tab";
    Navigate({0.0f, -1.0f});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &first);

    std::vector<StreamerRankingData> ranking(30);
    for (int i = 0; i < 30; ++i) {
        ranking[static_cast<std::size_t>(i)].Rank = i + 1;
        ranking[static_cast<std::size_t>(i)].Name = "Streamer " + std::to_string(i + 1);
    }
    panel->RankingPage()->SetRankingList(ranking);
    panel->PreviousTab();  // the ranking
    Frames(3);
    RankingScrollbar* bar = panel->RankingPage()->Scrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &bar->GetGameObject());
    // The step count is not the row count: 30 rows, yet 50 stops, which leave 49 equal moves
    // between top and bottom.
    EXPECT_EQ(bar->NumberOfSteps(), 50);
    platform::ScrollRect* list = bar->ScrollRect();
    ASSERT_NE(list, nullptr);
    // 1 is the top of the list and 0 the bottom, so a press down lowers the position by 1/49, to
    // about 0.98.
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.0f);
    Navigate({0.0f, -1.0f});
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f - 1.0f / 49.0f, 1e-4f);
    // Only 48 moves remain after the first, so the extra presses test that the position stops at
    // 0.
    for (int i = 0; i < 60; ++i) Navigate({0.0f, -1.0f});
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 0.0f) << "the bottom holds";
    Navigate({0.0f, 1.0f});
    EXPECT_NEAR(list->VerticalNormalizedPosition(), 1.0f / 49.0f, 1e-4f);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &bar->GetGameObject()) << "up and down scroll, they do not leave";
    // One press up has already been made, so 48 more complete the 49 moves to the top. The bar
    // must still be selected on arrival; it takes one further press to leave it.
    for (int i = 0; i < 48; ++i) Navigate({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &bar->GetGameObject());
    Navigate({0.0f, 1.0f});
    EXPECT_EQ(events->CurrentSelectedGameObject(), &panel->TabButton(1)->GetGameObject()) << "up at the top reaches its tab";
}

}  // namespace
}  // namespace game::testing
