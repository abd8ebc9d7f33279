/*
 * Builds the face of a save slot from plain texts and objects and checks how it shows slot
 * numbers, dates, money and fans, and how it swaps between its empty and its filled state. The
 * fixture hands the elements to the view through setters; tests then feed it data and read the
 * texts back by name through T. The formatting functions are static and are also called directly.
 * Some of them read the selected locale, which all tests share, so SetUp chooses "en" and TearDown
 * puts "ja" in place.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "Platform/Localization/LocalizationService.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

class SaveDataButtonViewTest : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        // The localization must be ready before a locale is chosen, since the expected texts
        // depend on it.
        platform::LocalizationService::Instance().WaitForInitialization();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
        root = platform::UIFactory::CreateRect(&canvases[0]->GetGameObject(), "Slot");
        face = root->AddComponent<SaveDataButtonView>();
        for (const char* name : {"Number", "Date", "GameTime", "Money", "Fans"})
            texts[name] = platform::UIFactory::CreateText(root, name, "", 24);
        empty = platform::UIFactory::CreateRect(root, "Empty");
        dataState = platform::UIFactory::CreateRect(root, "Data");
        face->SetSlotNumberText(texts["Number"]);
        face->SetSaveDateText(texts["Date"]);
        face->SetGameTimeText(texts["GameTime"]);
        face->SetMoneyText(texts["Money"]);
        face->SetFanCountText(texts["Fans"]);
        face->SetEmptyStateObject(empty);
        face->SetDataStateObject(dataState);
    }
    void TearDown() override {
        // The service is a singleton and outlives the test, so a locale left behind would change
        // the texts of later tests.
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        PanelViewFixture::TearDown();
    }
    // The name must be one of the five created in SetUp: the map's operator[] would insert a null
    // pointer for any other, and it is dereferenced at once.
    std::string T(const char* name) { return texts[name]->GetText(); }

    platform::GameObject* root = nullptr;
    SaveDataButtonView* face = nullptr;
    std::map<std::string, platform::Text*> texts;
    platform::GameObject* empty = nullptr;
    platform::GameObject* dataState = nullptr;
};

TEST_F(SaveDataButtonViewTest, AMissingSummaryShowsTheEmptyStateAndDashes) {
    // Filling the face first proves that the missing summary really overwrites old values and
    // switches the state objects back.
    face->SetData(7, "x", "y", 1, 2);
    face->SetFromSaveDisplay(7, std::nullopt);
    EXPECT_EQ(face->SlotNumber(), 7);
    EXPECT_EQ(T("Number"), "07");
    EXPECT_TRUE(empty->ActiveSelf());
    EXPECT_FALSE(dataState->ActiveSelf());
    for (const char* name : {"Date", "GameTime", "Money", "Fans"}) EXPECT_EQ(T(name), "---") << name;
    // Slot -1 is shown by name and not as a number.
    face->SetEmpty(-1);
    EXPECT_EQ(T("Number"), "Auto");
}

TEST_F(SaveDataButtonViewTest, ASummaryShowsItsDatesMoneyAndFans) {
    face->SetFromSaveDisplay(-1, SaveDisplay(-1, 30, false, false, "2026/03/07 14:05:09", 1234567, 89012));
    EXPECT_EQ(T("Number"), "Auto");
    EXPECT_FALSE(empty->ActiveSelf());
    EXPECT_TRUE(dataState->ActiveSelf());
    EXPECT_EQ(T("Date"), "3/7/2026 2:05:09 PM");
    // The first check ties the view to the shared formatter, and the next makes sure that its size
    // markup reaches the text.
    EXPECT_EQ(T("GameTime"), SaveDataButtonView::FormatGameTime(30));
    EXPECT_NE(T("GameTime").find("<size=48>"), std::string::npos);
    EXPECT_EQ(T("Money"), "1,234,567 G");
    EXPECT_EQ(T("Fans"), "89,012");
    // A stored date that is not a date and time is shown as stored.
    for (const char* stored : {"yesterday", "2026/02/30 10:00:00", "2026/03/07 14:05:09 extra", ""}) {
        face->SetFromSaveDisplay(4, SaveDisplay(4, 0, false, false, stored, 0, 0));
        EXPECT_EQ(T("Date"), stored);
        EXPECT_EQ(T("Number"), "04");
    }
}

TEST_F(SaveDataButtonViewTest, TheSaveDateFollowsTheCultureOfTheLanguage) {
    // The results are dereferenced without a check, which is fine for these two valid literals.
    // 14:05 shows how an afternoon hour is written, and 00:30 shows midnight, which is 12 on a
    // 12-hour clock and 0 on a 24-hour one.
    const std::tm afternoon = *SaveDataButtonView::ParseSaveDate("2026/03/07 14:05:09");
    const std::tm morning = *SaveDataButtonView::ParseSaveDate("2026/11/21 00:30:00");
    // The cultures differ in padding too: "ja" pads month and day but not the hour, and "zh-TW"
    // pads its 12-hour clock to 02. "fr" has no format of its own and comes out like "ja".
    struct Case {
        const char* locale;
        const char* afternoon;
        const char* morning;
    } cases[] = {
        {"en", "3/7/2026 2:05:09 PM", "11/21/2026 12:30:00 AM"},
        {"ja", "2026/03/07 14:05:09", "2026/11/21 0:30:00"},
        {"ko", "2026. 3. 7. 오후 2:05:09", "2026. 11. 21. 오전 12:30:00"},
        {"zh-CN", "2026/3/7 14:05:09", "2026/11/21 0:30:00"},
        {"zh-TW", "2026/3/7 下午 02:05:09", "2026/11/21 上午 12:30:00"},
        {"fr", "2026/03/07 14:05:09", "2026/11/21 0:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(SaveDataButtonView::FormatSaveDate(afternoon, c.locale), c.afternoon);
        EXPECT_EQ(SaveDataButtonView::FormatSaveDate(morning, c.locale), c.morning);
    }
    // Without a locale argument the selected locale decides.
    platform::LocalizationService::Instance().SetSelectedLocale("ko");
    EXPECT_EQ(SaveDataButtonView::FormatSaveDate(afternoon), "2026. 3. 7. 오후 2:05:09");
}

TEST_F(SaveDataButtonViewTest, NumbersAreGroupedAndSlotNumbersHaveTwoDigits) {
    // The sign takes no part in the grouping, so no comma follows the minus. INT64_MIN is the edge
    // case: its magnitude is one more than the largest int64_t, so it cannot simply be negated in
    // that type.
    const std::pair<std::int64_t, const char*> grouped[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {-1234567, "-1,234,567"}, {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& [value, text] : grouped) EXPECT_EQ(SaveDataButtonView::GroupDigits(value), text);
    // Only -1 becomes "Auto". Padding counts digits without the sign, so -2 gives "-02", and three
    // digits are kept whole.
    const std::pair<std::int32_t, const char*> slots[] = {{1, "01"}, {9, "09"}, {50, "50"}, {-1, "Auto"}, {-2, "-02"}, {123, "123"}};
    for (const auto& [slot, text] : slots) EXPECT_EQ(SaveDataButtonView::FormatSlotNumber(slot), text);
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
    // Japanese joins the unit to the number, where English puts a space before the G.
    EXPECT_EQ(SaveDataButtonView::FormatMoney(25000), "25,000G");
    EXPECT_EQ(SaveDataButtonView::FormatFanCount(1200), "1,200人");
}

TEST_F(SaveDataButtonViewTest, AMissingElementLeavesTheOthersWorking) {
    // The map still holds the pointer to the destroyed text, so T("Fans") must not be called from
    // here on.
    platform::GameObject::Destroy(&texts["Fans"]->GetGameObject());
    platform::GameObject::Destroy(dataState);
    // The frame lets the destruction take effect before the view is filled again.
    Frames(1);
    face->SetFromSaveDisplay(3, SaveDisplay(3, 10, false, false, "2026/03/07 14:05:09", 500, 9));
    EXPECT_EQ(T("Number"), "03");
    EXPECT_EQ(T("Money"), "500 G");
    EXPECT_FALSE(empty->ActiveSelf());
    face->SetEmpty(3);
    EXPECT_EQ(T("Money"), "---");
    EXPECT_TRUE(empty->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
