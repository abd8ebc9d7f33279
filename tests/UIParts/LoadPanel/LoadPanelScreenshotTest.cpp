#include <gtest/gtest.h>

#include <filesystem>

#include "Localization/LocalizationHelper.h"
#include "Platform/Render/ImageFile.h"
#include "support/UITestSupport.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/UIRenderer.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StateStore.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/LoadPanel/LoadPanelTestSupport.h"

namespace game::testing {
namespace {

// The load screen with three saved slots and the automatic one, drawn by the software renderer
// in every language, and what it drew checked region by region.
class LoadPanelScreenshotTest : public LoadPanelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        LoadPanelFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        // The in-game dates follow the player's language setting, so the game store has this one.
        GameStore::Instance()->SetStoresForTesting(statics, store, std::make_shared<StateStore>());
    }
    void SetPlayerLanguage(const std::string& locale) {
        const std::pair<const char*, Language> languages[] = {
            {"en", Language::en}, {"ja", Language::ja}, {"ko", Language::ko}, {"zh-CN", Language::zh_CN}, {"zh-TW", Language::zh_TW}};
        for (const auto& [code, language] : languages)
            if (locale == code) store->Setting()->SetLanguage(language);
    }
    void TearDown() override {
        shots.Close();
        LoadPanelFixture::TearDown();
    }
    platform::ImagePixels Snapshot(const std::string& name) { return shots.Take(name); }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }
    static platform::Text* TextIn(CustomButtonView* button, const char* name) {
        platform::GameObject* object = FindDeep(button->GetGameObject(), name);
        return object ? object->GetComponent<platform::Text>() : nullptr;
    }
    // The text drew ink inside its own box, laid out on one line that fits the box.
    void ExpectTextDrawnInside(const platform::ImagePixels& shot, platform::Text* text, const platform::RectF& within,
                               int minInk = 30) {
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
        const platform::RectF box = RectOf(text->GetGameObject());
        EXPECT_GE(box.x, within.x - 0.5f);
        EXPECT_LE(box.x + box.width, within.x + within.width + 0.5f);
        EXPECT_GT(Pixels::Count(shot, box, Pixels::Ink(text->GetColor(), 0.12f)), minInk);
        ASSERT_EQ(text->Layout().lines.size(), 1u);
        EXPECT_FALSE(text->Layout().lines[0].ellipsis);
        EXPECT_LE(text->Layout().width, box.width + 0.5f);
    }

    UIScreenshots shots;
};

TEST_P(LoadPanelScreenshotTest, ThreeSavedSlotsAndTheAutomaticSlot) {
    const std::string locale = GetParam();
    UseLanguage(locale.c_str());
    SetPlayerLanguage(locale);
    SaveSlot(-1, 200, 1250000, 98765);
    SaveSlot(1, 30, 12345, 678);
    // The widest dates and times a slot shows: two-digit month, day and hour.
    SaveSlotAt(2, "2026/12/29 05:02:09", 95, 480000, 15200);
    SaveSlotAt(4, "2026/12/29 12:59:59", 150, 9990000, 250000);
    LoadPanelView* view = Open();
    ASSERT_NE(view, nullptr);
    Frames(20);
    std::string file = "LoadPanel_" + locale + ".png";
    const platform::ImagePixels shot = Snapshot(file);
    ASSERT_EQ(shot.width, 1600);

    platform::GameObject& root = view->GetGameObject();
    const platform::RectF card = RectOf(*root.FindChild("CardEdge")->FindChild("Card"));
    // The sky around the card, darker at the top; the card's surface and its accent edge.
    EXPECT_LT(Pixels::At(shot, 800, 4).b, Pixels::At(shot, 800, 896).b);
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, card.x + 12, card.y + card.height / 2), PanelStyle::Surface));
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, card.x + card.width / 2, card.y + 2), PanelStyle::Accent));

    // The title, centred in its box.
    platform::Text* title = view->TitleText();
    ExpectTextDrawnInside(shot, title, card, 200);
    const platform::RectF titleBox = RectOf(title->GetGameObject());
    const platform::RectF titleInk = Pixels::LightBounds(shot, titleBox);
    EXPECT_NEAR(titleInk.x + titleInk.width / 2, titleBox.x + titleBox.width / 2, 8.0f);

    // Saved slots: number, in-game date, save date, money and fans drawn inside the button.
    // The automatic slot is named in the player's language.
    const std::string autoName = LocalizationHelper::UiText("SaveSlot_Auto");
    const std::pair<const char*, const char*> autoNames[] = {
        {"en", "Auto"}, {"ja", "オート"}, {"ko", "자동"}, {"zh-CN", "自动"}, {"zh-TW", "自動"}};
    for (const auto& [code, name] : autoNames) {
        if (locale == code) { EXPECT_EQ(autoName, name); }
    }
    struct Slot {
        CustomButtonView* button;
        std::string number;
        bool filled;
    } slots[] = {{view->AutoSaveButton(), autoName, true}, {view->SlotButton(0), "01", true}, {view->SlotButton(1), "02", true},
                 {view->SlotButton(2), "03", false},     {view->SlotButton(3), "04", true},  {view->SlotButton(4), "05", false}};
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.number);
        const platform::RectF button = RectOf(slot.button->GetGameObject());
        EXPECT_GE(button.x, card.x);
        EXPECT_LE(button.x + button.width, card.x + card.width);
        EXPECT_EQ(TextIn(slot.button, "SlotNumber")->GetText(), slot.number);
        ExpectTextDrawnInside(shot, TextIn(slot.button, "SlotNumber"), button);
        // The pink edge that marks a slot.
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, button.x + 3, button.y + button.height / 2), PanelStyle::Accent, 0.05f));
        if (slot.filled) {
            for (const char* part : {"GameTime", "SaveDate", "Money", "Fans", "MoneyCaption", "FansCaption"})
                ExpectTextDrawnInside(shot, TextIn(slot.button, part), button);
        } else {
            ExpectTextDrawnInside(shot, TextIn(slot.button, "NoData"), button);
            // A quiet label on a disabled button: muted, never white.
            EXPECT_EQ(Pixels::Count(shot, RectOf(TextIn(slot.button, "NoData")->GetGameObject()),
                                    [](platform::Color c) { return std::min({c.r, c.g, c.b}) > 0.9f; }),
                      0);
        }
    }
    EXPECT_NE(TextIn(view->SlotButton(3), "Money")->GetText().find("9,990,000"), std::string::npos);
    // The whole date and time, the minutes and seconds included.
    EXPECT_NE(TextIn(view->SlotButton(3), "SaveDate")->GetText().find("12:59:59"), std::string::npos);
    EXPECT_NE(TextIn(view->SlotButton(1), "SaveDate")->GetText().find("5:02:09"), std::string::npos);
    // The page row: both arrows and "1 / 10" between them.
    platform::Text* page = FindDeep(root, "PageText")->GetComponent<platform::Text>();
    EXPECT_EQ(page->GetText(), "1 / 10");
    EXPECT_GT(Pixels::CountLight(shot, RectOf(page->GetGameObject())), 40);
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, RectOf(view->NextButton()->GetGameObject()).x + 4,
                                        RectOf(view->NextButton()->GetGameObject()).y + 4),
                             PanelStyle::Accent, 0.08f));
}

INSTANTIATE_TEST_SUITE_P(Languages, LoadPanelScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
