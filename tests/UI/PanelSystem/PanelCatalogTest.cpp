/*
 * Checks the panel catalogue and the parameter bag handed to panels. The catalogue tests ask for
 * template addresses by name and bonus flag, walk the entries looking for duplicates, and look
 * some entries up by name. The bag test stores values under string keys and reads them back with
 * matching and mismatched types, where a mismatch yields the caller's fallback. No manager, canvas
 * or frame loop takes part, so the tests run synchronously.
 */
#include <gtest/gtest.h>

#include <set>

#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelParameter.h"

namespace game {
namespace {

// Most rows repeat the folder name as the file name, as in ConfirmPanel/ConfirmPanel.prefab.
// Setting departs from that with SettingPanel/SettingPanel_Mobile.prefab, so its address cannot be
// derived from the folder.
TEST(PanelCatalog, TemplateAddressesFollowTheRuleWithFourExceptions) {
    struct Case {
        std::string_view name;
        bool bonus;
        const char* address;
    } cases[] = {
        {PanelNames::Confirm, false, "Assets/Project/UIParts/ConfirmPanel/ConfirmPanel.prefab"},
        {PanelNames::GlobalFade, false, "Assets/Project/UIParts/GlobalFade/GlobalFade.prefab"},
        {PanelNames::Loading, false, "Assets/Project/UIParts/LoadingPanel/LoadingPanel.prefab"},
        {PanelNames::Title, false, "Assets/Project/UIParts/TitleScreen/TitleScreen.prefab"},
        {PanelNames::EquipmentSelect, false,
         "Assets/Project/UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanel.prefab"},
        {PanelNames::Setting, false, "Assets/Project/UIParts/SettingPanel/SettingPanel_Mobile.prefab"},
        {PanelNames::Video, false, "Assets/Project/UIParts/VideoPanel/VideoPlayerPanel.prefab"},
        {PanelNames::ProjectComplete, false, "Assets/Project/UIParts/ProjectCompletePanel/ProjectCompletePanel.prefab"},
        {PanelNames::ProjectComplete, true,
         "Assets/Project/UIParts/ProjectCompletePanel/ProjectCompletePanel_With_Bounus.prefab"},
        // The bonus variant belongs to the commission-complete panel alone.
        {PanelNames::Confirm, true, "Assets/Project/UIParts/ConfirmPanel/ConfirmPanel.prefab"},
    };
    for (const auto& c : cases) EXPECT_EQ(PanelCatalog::TemplateAddress(c.name, c.bonus), c.address) << c.name;
}

TEST(PanelCatalog, EveryPanelIsListedOnceWithItsLayerAndCameraFlag) {
    std::set<std::string_view> names;
    // insert returns false in second for a name already in the set, so a duplicate entry is
    // reported by name at the point where it occurs.
    for (const auto& entry : PanelCatalog::Entries()) EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    // Adding or removing a catalogue entry means changing this count as well.
    EXPECT_EQ(names.size(), 31u);

    struct Case {
        std::string_view name;
        CanvasType layer;
        bool camera;
    } cases[] = {
        {PanelNames::GlobalFade, CanvasType::Transition, true}, {PanelNames::Loading, CanvasType::Loading, true},
        {PanelNames::Confirm, CanvasType::PopUp, false},        {PanelNames::Building, CanvasType::Main, false},
        {PanelNames::BaseFrame, CanvasType::MainCover, true},   {PanelNames::Clear, CanvasType::PopUp, false},
        {PanelNames::EquipmentSelect, CanvasType::PopUp, false},
    };
    for (const auto& c : cases) {
        const PanelCatalogEntry* entry = PanelCatalog::Find(c.name);
        // ASSERT leaves the test here, because the next two lines dereference entry.
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->layer, c.layer) << c.name;
        EXPECT_EQ(entry->allowCameraControl, c.camera) << c.name;
    }
    EXPECT_FALSE(PanelCatalog::Find(PanelNames::NoticeBox)->affectsFocus);
    EXPECT_TRUE(PanelCatalog::Find(PanelNames::Confirm)->fades);
    EXPECT_FALSE(PanelCatalog::Find(PanelNames::GlobalFade)->fades);
    EXPECT_EQ(PanelCatalog::Find("NoSuchPanel"), nullptr);
}

TEST(PanelParameter, ValuesComeBackOnlyAsTheTypeTheyWereStoredAs) {
    enum class Kind { A, B };
    enum class Other { A };
    PanelParameter bag;
    bag.Set("showCancelButton", "true").Set("count", 3).Set("flag", true).Set("kind", Kind::B).SetNone("nothing");
    // Setting a key again replaces its value, so title must read back as "second".
    bag.Set("title", std::string("first")).Set("title", std::string("second"));

    EXPECT_FALSE(bag.Get<bool>("showCancelButton", false));  // a text is not a bool
    EXPECT_EQ(bag.Get<std::string>("showCancelButton", ""), "true");
    EXPECT_EQ(bag.Get<int>("count", -1), 3);
    EXPECT_EQ(bag.Get<long long>("count", -1), -1);  // no widening
    EXPECT_EQ(bag.Get<float>("count", 0.5f), 0.5f);
    EXPECT_TRUE(bag.Get<bool>("flag", false));
    EXPECT_EQ(bag.Get<Kind>("kind", Kind::A), Kind::B);
    // Kind::B has the value 1 and Other::A the value 0, so a bag that compared just the underlying
    // integer would return something other than Other::A here.
    EXPECT_EQ(bag.Get<Other>("kind", Other::A), Other::A);
    EXPECT_EQ(bag.Get<std::string>("title", ""), "second");
    // A key stored with SetNone counts as present, yet it holds no int, so the read below falls
    // back to 7.
    EXPECT_TRUE(bag.Has("nothing"));
    EXPECT_EQ(bag.Get<int>("nothing", 7), 7);
    EXPECT_FALSE(bag.Has("missing"));
    EXPECT_EQ(bag.Get("missing", "fallback"), "fallback");
}

}  // namespace
}  // namespace game
