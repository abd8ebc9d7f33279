/*
 * Checks the calendar's date texts, the moon image of the day and the pulse of the moon while time
 * runs. The fixture builds the view's elements by hand and passes them in through its setters, and
 * each test binds a CalendarModel made from the shared storage and state. A new date count in the
 * storage shows in the view at once, while the pulse moves only as frames pass. The last test
 * repeats this with elements left out or destroyed.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "GameFlow/CalendarModel.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StateStore.h"
#include "UIParts/Calendar/CalendarView.h"
#include "Utilities/GameDateUtils.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

class CalendarViewTest : public PanelViewFixture {
protected:
    // The test keeps its own pointers to the same objects the view is given, so it can read what
    // the view did to them. The elements are handed over before any Bind().
    void SetUp() override {
        PanelViewFixture::SetUp();
        root = platform::UIFactory::CreateRect(&canvases[0]->GetGameObject(), "Calendar");
        view = root->AddComponent<CalendarView>();
        monthWeek = platform::UIFactory::CreateText(root, "MonthWeek", "", 28);
        year = platform::UIFactory::CreateText(root, "Year", "", 20);
        auto* moon = platform::UIFactory::CreateRect(root, "Moon");
        group = moon->AddComponent<platform::CanvasGroup>();
        std::array<platform::GameObject*, CalendarView::MoonPhaseCount> phases{};
        for (int i = 0; i < CalendarView::MoonPhaseCount; ++i)
            phases[i] = moons[i] = platform::UIFactory::CreateRect(moon, CalendarView::MoonImageAddresses[i]);
        view->SetMonthWeekText(monthWeek);
        view->SetYearText(year);
        view->SetMoonPhases(phases);
        view->SetMoonCanvasGroup(group);
    }
    // Gives the days of the week whose moon is visible. The first image belongs to day 2, hence i
    // + 2; day 1 has no moon.
    std::vector<int> ShownMoons() const {
        std::vector<int> shown;
        for (int i = 0; i < CalendarView::MoonPhaseCount; ++i)
            if (moons[i]->ActiveSelf()) shown.push_back(i + 2);
        return shown;
    }

    std::shared_ptr<SystemStorage> storage = std::make_shared<SystemStorage>();
    StateStore state;
    platform::GameObject* root = nullptr;
    CalendarView* view = nullptr;
    platform::Text* monthWeek = nullptr;
    platform::Text* year = nullptr;
    platform::CanvasGroup* group = nullptr;
    std::array<platform::GameObject*, CalendarView::MoonPhaseCount> moons{};
};

TEST_F(CalendarViewTest, ShowsTheDateAndTheMoonOfTheDay) {
    CalendarModel model(storage, state);
    view->Bind(&model);
    struct Case {
        int count;
        std::vector<int> moons;
    };
    // The day of the week is the count modulo 7, plus 1. Counts 0 and 7 are both day 1 and show no
    // moon, 6 is day 7, and 319 is 45 weeks and 4 days, so day 5.
    for (const Case& c : std::vector<Case>{{0, {}}, {1, {2}}, {6, {7}}, {7, {}}, {319, {5}}}) {
        SCOPED_TRACE(c.count);
        storage->SetDateCount(c.count);
        // The first size matches the one each text was created with in SetUp: 28 for the month and
        // week, 20 for the year.
        EXPECT_EQ(monthWeek->GetText(), GameDateUtils::FormatMonthWeekOnly(c.count, 28, 20));
        EXPECT_EQ(year->GetText(), GameDateUtils::FormatYearOnly(c.count, 20, 16));
        EXPECT_EQ(ShownMoons(), c.moons);
    }
}

TEST_F(CalendarViewTest, TheMoonPulsesOnlyWhileTimeRuns) {
    state.SetIsWorldTimeRunning(false);
    CalendarModel model(storage, state);
    // An odd value set beforehand, so that the 1.0 read after binding shows that the view itself
    // put the group back to full while time stands still.
    group->SetAlpha(0.3f);
    view->Bind(&model);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    state.SetIsWorldTimeRunning(true);
    Frames(1, 0.25f);  // a quarter of the one-second swing: the brightest point
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4);
    // Two more quarters bring the swing to three quarters, its dimmest point at half opacity.
    Frames(2, 0.25f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);

    // Unbinding leaves the opacity where the pulse had it, and later frames no longer move it.
    view->Unbind();
    Frames(1, 0.25f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4);
    storage->SetDateCount(1);
    EXPECT_EQ(ShownMoons(), std::vector<int>{});  // no longer follows
}

// A null model is ignored and does not unbind: the new count of 2 still reaches the view and shows
// the moon of day 3.
TEST_F(CalendarViewTest, BindingToNoneKeepsThePreviousModel) {
    CalendarModel model(storage, state);
    view->Bind(&model);
    view->Bind(nullptr);
    EXPECT_TRUE(view->IsBound());
    storage->SetDateCount(2);
    EXPECT_EQ(ShownMoons(), std::vector<int>{3});
}

// A template that lacks some elements, or loses one later, still shows what it has and follows
// every new day with it.
TEST_F(CalendarViewTest, MissingTemplateElementsAreSkipped) {
    enum class Missing { MonthWeek, Year, SomeMoons, MoonGroup, Everything, DestroyedLater };
    for (Missing missing : {Missing::MonthWeek, Missing::Year, Missing::SomeMoons, Missing::MoonGroup,
                            Missing::Everything, Missing::DestroyedLater}) {
        SCOPED_TRACE(static_cast<int>(missing));
        // The storage is shared by all rounds, so the count goes back to 0 before each new view is
        // bound.
        storage->SetDateCount(0);
        auto* bareRoot = platform::UIFactory::CreateRect(&canvases[0]->GetGameObject(), "Bare");
        auto* bare = bareRoot->AddComponent<CalendarView>();
        platform::Text* ownMonthWeek = platform::UIFactory::CreateText(bareRoot, "MonthWeek", "", 28);
        platform::Text* ownYear = platform::UIFactory::CreateText(bareRoot, "Year", "", 20);
        auto* moon = platform::UIFactory::CreateRect(bareRoot, "Moon");
        auto* ownGroup = moon->AddComponent<platform::CanvasGroup>();
        std::array<platform::GameObject*, CalendarView::MoonPhaseCount> ownMoons{};
        for (int i = 0; i < CalendarView::MoonPhaseCount; ++i)
            ownMoons[i] = platform::UIFactory::CreateRect(moon, CalendarView::MoonImageAddresses[i]);
        const bool all = missing == Missing::Everything;
        if (!all && missing != Missing::MonthWeek) bare->SetMonthWeekText(ownMonthWeek);
        if (!all && missing != Missing::Year) bare->SetYearText(ownYear);
        // The view gets this copy with its gaps, while ownMoons keeps every image so that the ones
        // held back can be checked as well.
        std::array<platform::GameObject*, CalendarView::MoonPhaseCount> given = ownMoons;
        if (missing == Missing::SomeMoons) given[1] = given[4] = nullptr;  // days 3 and 6
        if (!all) bare->SetMoonPhases(given);
        if (!all && missing != Missing::MoonGroup) bare->SetMoonCanvasGroup(ownGroup);
        // The view was already given these objects and now holds elements that are gone. The frame
        // lets the destruction finish before Bind().
        if (missing == Missing::DestroyedLater) {
            platform::GameObject::Destroy(&ownYear->GetGameObject());
            platform::GameObject::Destroy(ownMoons[0]);
            Frames(1);
        }

        CalendarModel model(storage, state);
        bare->Bind(&model);
        EXPECT_TRUE(bare->IsBound());
        // The counts are picked to hit the gaps: 2 and 5 call for the images at 1 and 4, missing
        // in SomeMoons, and 1 calls for the image at 0, gone in DestroyedLater.
        for (int count : {1, 2, 5}) {
            storage->SetDateCount(count);
            Frames(3, 0.1f);
            const std::string monthWeek = GameDateUtils::FormatMonthWeekOnly(count, 28, 20);
            const std::string yearText = GameDateUtils::FormatYearOnly(count, 20, 16);
            const bool monthWeekShown = !all && missing != Missing::MonthWeek;
            EXPECT_EQ(ownMonthWeek->GetText(), monthWeekShown ? monthWeek : "") << count;
            // The year text no longer exists in that round and must not be read.
            if (missing != Missing::DestroyedLater) {
                const bool yearShown = !all && missing != Missing::Year;
                EXPECT_EQ(ownYear->GetText(), yearShown ? yearText : "") << count;
            }
            // The moon of the day shows when it was given and is still there; the others stay as they were.
            for (int i = 0; i < CalendarView::MoonPhaseCount; ++i) {
                if (missing == Missing::DestroyedLater && i == 0) continue;
                const bool held = !all && !(missing == Missing::SomeMoons && (i == 1 || i == 4));
                // An image the view never received stays active, as it was created.
                if (!held) {
                    EXPECT_TRUE(ownMoons[i]->ActiveSelf()) << "untouched " << i;
                    continue;
                }
                // Here the count stays below 7, so count - 1 is the index of the day's image:
                // count 2 shows the one at 1.
                EXPECT_EQ(ownMoons[i]->ActiveSelf(), i == count - 1) << "day " << count << " moon " << i;
            }
        }
        // The moon pulses only through a group it was given.
        const bool pulses = !all && missing != Missing::MoonGroup;
        // The pulse was seen to swing between 0.5 and 1, so 0.25 lies outside it and any change
        // shows that the view wrote to the group.
        ownGroup->SetAlpha(0.25f);
        Frames(1, 0.25f);
        EXPECT_EQ(ownGroup->Alpha() != 0.25f, pulses);
        // The model lives only for this round, so the view lets go of it before both are gone.
        bare->Unbind();
        EXPECT_FALSE(bare->IsBound());
        platform::GameObject::Destroy(bareRoot);
        Frames(1);
    }
}

}  // namespace
}  // namespace game::testing
