#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "GameFlow/SubPanelHandlers/StoryPanelHandler.h"
#include "GameFlow/SubPanelHandlers/StreamingSettingPanelHandler.h"
#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"
#include "GameFlow/SubPanelRegistry.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/SaveDisplay.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/SavePanel/SavePanelView.h"
#include "UIParts/StoryPanel/StoryButtonView.h"
#include "UIParts/StoryPanel/StoryPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"
#include "UIParts/SystemMenuPanel/SystemMenuPanelView.h"
#include "Utilities/CommissionTexts.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using Button = MainMenuPanelView::Button;
constexpr const char* Locales[] = {"en", "ja", "ko", "zh-CN", "zh-TW"};

// The main screen over the shipped tables, every episode read but the first: the panels a player
// opens from it, in every language, drawn with the real fonts.
class TextsShownWholeTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        UseStatics(StaticDataLoader::BuildStore(StaticDataLoader::AssetStoreTextSource()));
        for (int e = static_cast<int>(StoryEpisodeKey::Ep02); e <= static_cast<int>(StoryEpisodeKey::Ep25); ++e)
            System().AddReadStoryName(static_cast<StoryEpisodeKey>(e));
        StreamingSettingPanelHandler::RegisterSubPanel();
        SubPanelRegistry::Instance().Register(SubPanelKind::Story, [] { return std::make_shared<StoryPanelHandler>(); });
        SubPanelRegistry::Instance().Register(SubPanelKind::SystemMenu, [] { return std::make_shared<SystemMenuPanelHandler>(); });
        Enter();
        Frames(10);
    }
    void TearDown() override {
        shots.Close();
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        platform::Text::SetUILanguage("ja");
        MainScreenFixture::TearDown();
    }
    void UseLocale(const char* locale) {
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
        Frames(2);
    }
    void Open(Button button) {
        ClickButton(button);
        ASSERT_TRUE(FramesUntil([&] { return handler->IsSubPanelOpen(); }, 120));
        Frames(40);
    }
    void CloseSubPanel() {
        PressCancel();
        ASSERT_TRUE(FramesUntil([&] { return !handler->IsSubPanelOpen(); }, 120));
        Frames(10);
    }
    StoryPanelView* Stories() { return PanelManager::Instance()->GetPanel<StoryPanelView>(PanelNames::Story); }
    // Every episode of the tab shown, selected in turn: its row and the detail pane.
    template <typename F>
    void EachEpisode(F&& f) {
        StoryPanelView* view = Stories();
        ASSERT_NE(view, nullptr);
        for (std::size_t i = 0; i < view->StoryButtons().size(); ++i) {
            StoryButtonView* button = view->StoryButton(i);
            // Focused as the arrows focus it, so the list scrolls it into view.
            button->Select();
            Frames(4);
            f(*button);
        }
    }

    UIScreenshots shots;
};

// The story list's release conditions write only what asks something: a requirement of 0 fans is
// no requirement, every other one names its figure with the thousands comma.
TEST_F(TextsShownWholeTest, TheStoryListsConditionsNameTheFansOnlyWhenTheyAreAsked) {
    const std::regex zeroFigure("(^|[^0-9,])0([^0-9,]|$)");
    for (const char* locale : Locales) {
        SCOPED_TRACE(locale);
        UseLocale(locale);
        Open(Button::Story);
        for (ToggleButtonView* tab : {Stories()->MainButton(), Stories()->BonusButton()}) {
            Click(tab->GetGameObject());
            Frames(4);
            EachEpisode([&](StoryButtonView& button) {
                const StoryData* row = GameStore::Instance()->Static->StoryDataDictionary().Find(button.StoryEpisodeKey());
                ASSERT_NE(row, nullptr);
                const std::string condition = Stories()->ReleaseConditionText()->GetText();
                SCOPED_TRACE(EnumUtility::ToString(row->StoryEpisodeKey) + ": " + condition);
                EXPECT_FALSE(condition.empty());
                if (row->RequiredFans > 0)
                    EXPECT_NE(condition.find(CommissionTexts::FormatN0(row->RequiredFans)), std::string::npos);
                else
                    EXPECT_FALSE(std::regex_search(condition, zeroFigure)) << "a requirement of 0 fans is written";
            });
        }
        CloseSubPanel();
    }
}

// What the Parts show whole is never cut short with "…": every episode's row and detail pane on
// both tabs of the story list, every page of the stream set-up, the achievements, the system menu
// and the save screen with its widest dates, in every language.
TEST_F(TextsShownWholeTest, NoPanelCutsATextShortInAnyLanguage) {
    SaveDataStore& saves = *GameStore::Instance()->Save;
    const std::pair<int, const char*> slots[] = {{1, "2026/12/29 05:02:09"}, {2, "2026/12/29 12:59:59"}};
    for (const auto& [slot, date] : slots) {
        saves.SaveGameStorage(slot, saves.CurrentGameStorage());
        saves.SaveSaveDisplayData(slot, SaveDisplay(slot, 400, true, false, date, 987654321, 1234567));
    }
    Frames(10);
    for (const char* locale : Locales) {
        SCOPED_TRACE(locale);
        UseLocale(locale);
        const std::string at = std::string("_") + locale;
        shots.Check("main screen" + at);

        Open(Button::Story);
        for (ToggleButtonView* tab : {Stories()->MainButton(), Stories()->BonusButton()}) {
            Click(tab->GetGameObject());
            Frames(4);
            // A list rebuilt for the other tab starts at its top, wherever the last one was scrolled.
            platform::Canvas::ForceUpdateCanvases();
            const platform::RectF first = platform::UIFactory::Rect(Stories()->StoryButton(0)->GetGameObject()).ScreenRect();
            const platform::RectF list = platform::UIFactory::Rect(*Stories()->GetGameObject().FindChild("CardEdge")).ScreenRect();
            EXPECT_GE(first.y, list.y);
            EXPECT_LE(first.y + first.height, list.y + list.height / 2) << "the first episode is shown at the list's top";
            EachEpisode([&](StoryButtonView& button) { shots.Check("story list " + EnumUtility::ToString(button.StoryEpisodeKey()) + at); });
        }
        shots.Take("TextsWhole_StoryBonus" + at + ".png");
        CloseSubPanel();

        Open(Button::Streaming);
        auto* setup = PanelManager::Instance()->GetPanel<StreamingSettingPanelView>(PanelNames::StreamingSetting);
        ASSERT_NE(setup, nullptr);
        for (int page = 0; page < 3; ++page) {
            shots.Check("stream set-up page " + std::to_string(page) + at);
            setup->NextTab();
            Frames(10);
        }
        CloseSubPanel();

        Open(Button::Achievement);
        shots.Check("achievements" + at);
        CloseSubPanel();

        Open(Button::SystemMenu);
        auto* menu = PanelManager::Instance()->GetPanel<SystemMenuPanelView>(PanelNames::SystemMenu);
        ASSERT_NE(menu, nullptr);
        shots.Check("system menu" + at);
        Click(menu->SaveButton()->GetGameObject());
        ASSERT_TRUE(FramesUntil([] { return PanelManager::Instance()->GetPanel<SavePanelView>(PanelNames::Save) != nullptr; }, 120));
        Frames(40);
        shots.Take("TextsWhole_Save" + at + ".png");
        PressCancel();
        ASSERT_TRUE(FramesUntil([] { return !PanelManager::Instance()->HasPanel(PanelNames::Save); }, 120));
        Frames(10);
        CloseSubPanel();
    }
}

}  // namespace
}  // namespace game::testing
