/*
 * Drives the stream settings page and its equipment popup on test panels and checks what they
 * show, which events they raise and how focus and navigation are linked. The two fixtures follow
 * one pattern: a test adjusts the master data, calls NewGame and then Open, which prepares and
 * shows the panel and records its events in a vector that the test compares later. Picks and
 * clicks take the route of a player's input, while setters called directly on the page play the
 * handler's part. The order matters, because NewGame builds the stores from the master data, and
 * UseStaticData and the popup's list of equipment read the stores it made current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Localization/LocalizationHelper.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectItemView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelParameter.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSlotView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "UIParts/StreamingSettingPanel/StreamSetupTestSupport.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"
#include "Utilities/ColorPalette.h"

namespace game::testing {
namespace {

using Style = StreamingStyle;
using Category = StreamingCategory;
using Policy = StreamingPolicy;

// The settings page of the set-up panel's template, prepared and shown without its handler, so
// that what the page itself raises and draws is seen.
class SettingsPageViewTest : public StreamScreenFixture {
protected:
    // The recording lambdas capture this fixture, so they are cut off before the base class resets
    // the save, the stores and the locale. Nothing raised during that teardown reaches the vector.
    void TearDown() override {
        subscriptions.Dispose();
        StreamScreenFixture::TearDown();
    }
    // Returns null when the panel could not be prepared, which is why each test asserts on the
    // result before touching the page. The subscriptions are made after the panel is shown, so
    // whatever the page raises while it is being shown is not in the record.
    SettingsPageView* Open() {
        panel = Await(manager->PreparePanelAsync<StreamingSettingPanelView>(
            "StreamingSettingPanel", PanelCatalog::TemplateAddress("StreamingSettingPanel"), CanvasType::Main, false, {}));
        if (!panel) return nullptr;
        Await(manager->ShowPreparedPanelAsync("StreamingSettingPanel", {}));
        page = panel->SettingsPage();
        // Style and category are recorded with their enum number so that a test can tell which
        // value was raised. A policy change is recorded as a bare word, so tests on it can count
        // events but not read the value.
        page->OnStyleChanged().Subscribe([this](Style s) { raised.push_back("style " + std::to_string(static_cast<int>(s))); }).AddTo(subscriptions);
        page->OnCategoryChanged().Subscribe([this](Category c) { raised.push_back("category " + std::to_string(static_cast<int>(c))); }).AddTo(subscriptions);
        page->OnPolicyChanged().Subscribe([this](Policy) { raised.push_back("policy"); }).AddTo(subscriptions);
        return page;
    }
    // What a player does: opens the list and clicks its row.
    void Pick(CustomDropdown* dropdown, int row) {
        Frame();
        // The list is toggled only when it is closed, since toggling an open one would shut it
        // before the click.
        if (!dropdown->IsOpen()) dropdown->Toggle();
        Frame();
        // A fatal assertion here leaves Pick but not the test that called it, so a failed pick
        // also shows up in the checks that follow the call.
        ASSERT_TRUE(dropdown->IsOpen()) << dropdown->GetGameObject().Name();
        ASSERT_LT(row, static_cast<int>(dropdown->Items().size()));
        Click(dropdown->Items()[static_cast<std::size_t>(row)]->GetGameObject());
    }
    // Needs both NewGame and Open to have run: the first fills the store read here, the second
    // sets the page. The page receives the addresses of the store's own tables.
    void UseStaticData() {
        const StaticDataStore& statics = *GameStore::Instance()->Static;
        page->SetStaticData(&statics.StreamingCategoryDataDictionary(), &statics.StreamingPolicyDataDictionary());
    }

    StreamingSettingPanelView* panel = nullptr;
    SettingsPageView* page = nullptr;
    std::vector<std::string> raised;
    platform::CompositeDisposable subscriptions;
};

// The master data holds rows for Standard, QualityPriority and PowerSaving, and the last carries
// AfterStreamRandom as its unlock. Handing over the tables therefore shortens the list from three
// policies to two, while the chosen row stays at index 0.
TEST_F(SettingsPageViewTest, PoliciesOfferedFollowTheTablesAndTheirUnlocks) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    // Before the tables arrive: the three fixed policies, the first chosen.
    EXPECT_EQ(page->PolicyOptions(), (std::vector{Policy::Standard, Policy::QualityPriority, Policy::PowerSaving}));
    EXPECT_EQ(page->PolicyDropdown()->SelectedIndex(), 0);
    // With them: only what is unlocked, in the tables' order; a policy streams unlock is never offered.
    UseStaticData();
    EXPECT_EQ(page->PolicyOptions(), (std::vector{Policy::Standard, Policy::QualityPriority}));
    EXPECT_EQ(page->PolicyDropdown()->SelectedIndex(), 0);
    // Row 1 is QualityPriority. The first pick changes the policy and raises one event, and the
    // second lands on the row already chosen, so the count stays at one.
    Pick(page->PolicyDropdown(), 1);
    EXPECT_EQ(raised, (std::vector<std::string>{"policy"}));
    Pick(page->PolicyDropdown(), 1);
    EXPECT_EQ(raised.size(), 1u) << "the row already chosen raises nothing";
}

TEST_F(SettingsPageViewTest, AStyleFillsItsCategoriesInOrderAndNoneTakesTheListAway) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    UseStaticData();
    // The category is unlocked after the tables were handed over and still appears below, so the
    // page does not depend on the unlocks being complete when UseStaticData runs.
    storage->GetSystemStorage()->UnlockStreamingCategory(Category::Game02);
    // With no style chosen there is nothing to list, so the button that opens the category list is
    // disabled.
    EXPECT_FALSE(page->CategoryDropdown()->OpenButtonView()->GetCustomButton()->Interactable());
    Pick(page->StyleDropdown(), 1);  // Planning, Game, Talk, Voice
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], "style " + std::to_string(static_cast<int>(Style::Game)));
    // The master data lists Game02 before Game01, yet the options come out as Game01, Game02, so
    // the row order of the test data does not decide this list.
    EXPECT_EQ(page->CategoryOptions(), (std::vector{Category::Game01, Category::Game02}));
    // A new style leaves the category unchosen, shown as index -1, and the single event counted
    // above proves that no category event came with it.
    EXPECT_EQ(page->CategoryDropdown()->SelectedIndex(), -1);
    EXPECT_TRUE(page->CategoryDropdown()->OpenButtonView()->GetCustomButton()->Interactable());
    Pick(page->CategoryDropdown(), 1);
    EXPECT_EQ(raised.back(), "category " + std::to_string(static_cast<int>(Category::Game02)));

    // Set by the handler: no event, and None empties the list and takes it out of the chain.
    raised.clear();
    platform::Selectable* start = panel->StartButton()->GetCustomButton();
    // Navigation is set up once, while a style is still chosen. The checks after it rely on the
    // page relinking its controls when the style or the start button's state changes.
    page->SetupNavigation(start);
    panel->SetStartButtonInteractable(false);
    page->SetStyle(Style::None);
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(page->CategoryOptions().empty());
    platform::Selectable* style = page->StyleDropdown()->OpenButtonView()->GetCustomButton();
    platform::Selectable* policy = page->PolicyDropdown()->OpenButtonView()->GetCustomButton();
    // Down from the style goes straight to the policy, because the emptied category list between
    // them is skipped.
    EXPECT_EQ(style->GetNavigation().selectOnDown.Get(), policy);
    // Start is not live: no control leads right to it.
    EXPECT_EQ(style->GetNavigation().selectOnRight.Get(), nullptr);
    // Enabling the button restores the link in both directions without another call to
    // SetupNavigation: right from the style reaches start, and left from start returns to the
    // style.
    panel->SetStartButtonInteractable(true);
    EXPECT_EQ(style->GetNavigation().selectOnRight.Get(), start);
    EXPECT_EQ(start->GetNavigation().selectOnLeft.Get(), style);
}

TEST_F(SettingsPageViewTest, CostAndEquipmentSlotsShowWhatTheyAreGiven) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    // The mental cost is shown as its label when there is one and as its number otherwise: the
    // first case has an empty label and shows 12, the second has the number 5 but shows Light.
    struct Case {
        StreamingCost cost;
        bool moneyShort;
        const char* mental;
    } cases[] = {
        {{300, 4, 12, ""}, true, "12"},
        {{0, 0, 5, "Light"}, false, "Light"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mental);
        // Of the three flags only the one for money varies here. It decides both the colour of the
        // money text and whether the alert icon is enabled.
        page->SetCost(&c.cost, c.moneyShort, false, false);
        EXPECT_EQ(page->CostMoneyText()->GetText(), std::to_string(c.cost.Money));
        EXPECT_EQ(page->CostMentalText()->GetText(), c.mental);
        EXPECT_EQ(page->CostMoneyText()->GetColor(), c.moneyShort ? ColorPalette::ResourceColor::InsufficientColor
                                                                   : ColorPalette::ResourceColor::NormalColor);
        EXPECT_EQ(page->CostMoneyAlertIcon()->Enabled(), c.moneyShort);
    }
    // All three flags are set along with the null cost, and the label of the last case must still
    // be there.
    page->SetCost(nullptr, true, true, true);
    EXPECT_EQ(page->CostMentalText()->GetText(), "Light") << "no cost changes nothing";

    const std::vector<BuildingName> two{BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk};
    page->UpdateSelectedEquipmentDisplay(&two);
    std::vector<bool> filled;
    for (EquipmentSlotView* slot : page->EquipmentSlots()) filled.push_back(slot->HasEquipment());
    // The page has three slots and fills them from the front in the order of the list, so two
    // buildings leave the third slot empty.
    EXPECT_EQ(filled, (std::vector{true, true, false}));
    EXPECT_EQ(page->EquipmentSlots()[1]->CurrentBuildingName(), BuildingName::Building_CyberDesk);
    // A null list counts as no selection and empties the slots, unlike a null cost, which leaves
    // the text as it was.
    page->UpdateSelectedEquipmentDisplay(nullptr);
    for (EquipmentSlotView* slot : page->EquipmentSlots()) EXPECT_FALSE(slot->HasEquipment());

    page->SetThumbnailForStyle(Style::Voice);
    EXPECT_TRUE(page->ThumbnailImage()->Enabled());
    // Style None has no picture, so the image is disabled rather than left showing the one for
    // Voice.
    page->SetThumbnailForStyle(Style::None);
    EXPECT_FALSE(page->ThumbnailImage()->Enabled());
}

// Style and category are set through the setters before the locale changes, so the empty record at
// the end covers both steps: neither the setters nor the renaming of the rows may raise an event.
// The base fixture puts the locale back to English afterwards.
TEST_F(SettingsPageViewTest, ALanguageChangeRenamesTheRowsAndKeepsTheChoice) {
    NewGame();
    ASSERT_NE(Open(), nullptr);
    UseStaticData();
    page->SetStyle(Style::Talk);
    page->SetCategory(Category::Talk01);
    UseLocale("ja");
    Frame();
    // Index 2 is Talk, as the styles are listed in the order Planning, Game, Talk, Voice.
    EXPECT_EQ(page->StyleDropdown()->Options()[2].Text, "トーク");
    EXPECT_EQ(page->StyleDropdown()->SelectedIndex(), 2);
    EXPECT_EQ(page->CategoryDropdown()->Options()[0].Text,
              LocalizationHelper::GetString("StringStreamingCategoryTable", "Talk01_name"));
    EXPECT_EQ(page->CategoryDropdown()->SelectedIndex(), 0);
    EXPECT_TRUE(raised.empty());
}

// ---- the equipment popup ----

class EquipmentSelectPanelViewTest : public StreamScreenFixture {
protected:
    // Needs a current game, because the model made here supplies the list of equipment on offer.
    // The earlier choice travels in the same parameter. Unlike the page's fixture, this one
    // subscribes before the panel is shown.
    EquipmentSelectPanelView* Open(std::vector<BuildingName> selected) {
        StreamingSettingModel model(&random);
        auto parameter = std::make_shared<EquipmentSelectPanelParameter>(model.GetAvailableEquipments(), std::move(selected));
        popup = Await(manager->PreparePanelAsync<EquipmentSelectPanelView>(
            "EquipmentSelectPanel", PanelCatalog::TemplateAddress("EquipmentSelectPanel"), CanvasType::PopUp, false, {},
            parameter));
        if (!popup) return nullptr;
        popup->OnSelectionCompleted().Subscribe([this](const std::vector<BuildingName>& list) { completed.push_back(list); }).AddTo(subscriptions);
        Await(manager->ShowPreparedPanelAsync("EquipmentSelectPanel", {}));
        return popup;
    }
    void TearDown() override {
        subscriptions.Dispose();
        StreamScreenFixture::TearDown();
    }
    EquipmentSelectPanelView* popup = nullptr;
    // One entry for each time the popup reports its selection, so the size tells how often it did
    // and the entry what it handed over.
    std::vector<std::vector<BuildingName>> completed;
    platform::CompositeDisposable subscriptions;
};

TEST_F(EquipmentSelectPanelViewTest, UpToThreeAreChosenInOrderAndClosingHandsTheChoiceOnOnce) {
    // The desks must be in the master data before NewGame, which builds the office from it.
    PlaceSkilledDesks(data);
    const BuildingName extra = BuildingName::Building_SimpleFuton;  // chosen earlier, no row of its own
    NewGame();
    ASSERT_NE(Open({extra}), nullptr);
    const std::vector<EquipmentSelectItemView*> rows = popup->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &rows[0]->GetGameObject());
    // The futon counts towards the limit although no row shows it, so only two more can be chosen.
    // The clicks below lead from 1 to 3 with the third and first rows, the second row is turned
    // away, and giving up the third leaves the futon and the first row.
    EXPECT_EQ(popup->SelectedCountText()->GetText(), "1/3");
    Click(rows[2]->GetGameObject());
    Click(rows[0]->GetGameObject());
    EXPECT_EQ(popup->SelectedCountText()->GetText(), "3/3");
    Click(rows[1]->GetGameObject());  // a fourth is refused
    EXPECT_FALSE(rows[1]->IsChosen());
    EXPECT_FALSE(rows[1]->SelectedIcon()->ActiveSelf());
    Click(rows[2]->GetGameObject());  // and a choice taken back
    EXPECT_EQ(popup->SelectedEquipments(), (std::vector{extra, rows[0]->Building()}));
    Await(manager->DestroyPanelAsync("EquipmentSelectPanel", {}));
    ASSERT_EQ(completed.size(), 1u);
    // Destroying the panel is what reports the selection. The futon comes first because it was
    // chosen first, and it survives although it could not be seen or clicked in the popup.
    EXPECT_EQ(completed[0], (std::vector{extra, BuildingName::Building_SimpleDesk}));
}

TEST_F(EquipmentSelectPanelViewTest, WithNothingToOfferTheCloseButtonHasTheFocusAndTheChoiceComesBackAsItWas) {
    // No desks are placed, so there is nothing to list and the focus falls to the close button.
    // The desk chosen earlier is still counted and handed back unchanged.
    NewGame();
    const std::vector<BuildingName> before{BuildingName::Building_CyberDesk};
    ASSERT_NE(Open(before), nullptr);
    EXPECT_TRUE(popup->Rows().empty());
    EXPECT_EQ(events->CurrentSelectedGameObject(), &popup->CloseButton()->GetGameObject());
    EXPECT_EQ(popup->SelectedCountText()->GetText(), "1/3");
    Await(manager->DestroyPanelAsync("EquipmentSelectPanel", {}));
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], before);
}

TEST_F(EquipmentSelectPanelViewTest, TheUsesLeftAddUpOverThePlacedCopiesAndRunLowAtAQuarter) {
    PlaceSkilledDesks(data);
    // A second simple desk, and uses for both simple desks; the cyber desk keeps unlimited uses.
    CellInfoData copy = data.OfficeCells[0];
    copy.Position = {5, 0, 0};
    // The simple desk now stands twice with five uses per copy, which gives the total of 10 seen
    // in the checks below.
    data.OfficeCells.push_back(copy);
    data.Equipment[0].SkillUsageMax = 5;
    // The luxury desk acts instead: three uses of a rewarding action, no skill.
    data.Equipment[2].ActionUsageMax = 3;
    // Removes the skill added last, which is the luxury desk's, so that its uses can only come
    // from the action.
    data.EquipmentSkills.pop_back();
    EquipmentAction action;
    action.BuildingName = BuildingName::Building_LuxuryDesk;
    action.ActionRewardList = {{"Item_Money", 10}};
    data.EquipmentActions.push_back(action);
    // A futon placed with a use limit but neither a skill nor an action that gives anything.
    EquipmentData futon;
    futon.BuildingName = BuildingName::Building_SimpleFuton;
    futon.SkillUsageMax = 4;
    data.Equipment.push_back(futon);
    EquipmentAction idle;
    idle.BuildingName = BuildingName::Building_SimpleFuton;
    // The reward is present but its amount is zero, so the action gives nothing and the futon's
    // limit of 4 must not be shown.
    idle.ActionRewardList = {{"Item_Money", 0}};
    data.EquipmentActions.push_back(idle);
    CellInfoData futonCell = data.OfficeCells[0];
    futonCell.Position = {7, 0, 0};
    futonCell.BuildingInfoData.BuildingName = BuildingName::Building_SimpleFuton;
    data.OfficeCells.push_back(futonCell);
    NewGame();
    // Uses up skill charges on the placed copies of one building, taking the number for each copy
    // from the list in the order the map returns its cells. The list needs an entry for every
    // placed copy, since it is indexed without a check.
    auto use = [&](BuildingName name, std::vector<int> times) {
        std::size_t copyIndex = 0;
        for (const auto& cell : storage->GetMapStorage()->GetOfficeMap()->GetAllCells()) {
            if (!cell->HasBuilding() || cell->CurrentBuilding()->BuildingName() != name) continue;
            for (int i = 0; i < times[copyIndex]; ++i) cell->CurrentBuilding()->ConsumeSkillUsage();
            ++copyIndex;
        }
    };
    using Info = EquipmentSelectPanelView::UsageInfo;
    auto info = [](BuildingName name) { return EquipmentSelectPanelView::GetUsageInfo(name); };
    auto same = [](const Info& a, const Info& b) { return a.Text == b.Text && a.IsLow == b.IsLow; };
    EXPECT_TRUE(same(info(BuildingName::Building_SimpleDesk), Info{"10 / 10", false}));
    use(BuildingName::Building_SimpleDesk, {2, 4});  // 3 and 1 left
    // Four of ten is 40 percent, above the quarter at which the text turns to the danger colour.
    EXPECT_TRUE(same(info(BuildingName::Building_SimpleDesk), Info{"4 / 10", false}));
    EXPECT_TRUE(same(info(BuildingName::Building_CyberDesk), Info{"∞", false}));
    EXPECT_TRUE(same(info(BuildingName::Building_LuxuryDesk), Info{"3 / 3", false})) << "an action's uses when there is no skill";
    EXPECT_TRUE(same(info(BuildingName::Building_SimpleFuton), Info{"", false}));
    EXPECT_TRUE(same(info(BuildingName::Building_FountainPlaza), Info{"∞", false})) << "no row: unlimited";

    ASSERT_NE(Open({}), nullptr);
    const std::vector<EquipmentSelectItemView*> rows = popup->Rows();
    // Only the simple and the cyber desk have a row. The luxury desk and the futon are placed too
    // but have no skill, which the list of available equipment requires.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->UsageContainer()->ActiveSelf());
    EXPECT_EQ(rows[0]->UsageText()->GetText(), "4 / 10");
    EXPECT_EQ(rows[0]->UsageText()->GetColor(), (platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(rows[1]->UsageText()->GetText(), "∞");
    // The first popup is destroyed and given time to go before another is opened under the same
    // name, so the second one shows the uses as they stand by then.
    Await(manager->DestroyPanelAsync("EquipmentSelectPanel", {}));
    Frames(30);

    // Exactly a quarter left already counts as low: 2 of 10 here, then the danger colour.
    use(BuildingName::Building_SimpleDesk, {2, 0});
    EXPECT_TRUE(same(info(BuildingName::Building_SimpleDesk), Info{"2 / 10", true}));
    ASSERT_NE(Open({}), nullptr);
    EXPECT_EQ(popup->Rows()[0]->UsageText()->GetColor(), ColorPalette::HPColor::DangerColor);
}

}  // namespace
}  // namespace game::testing
