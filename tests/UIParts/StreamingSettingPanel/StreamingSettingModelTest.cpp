/*
 * Checks the model behind the stream settings: how it stores choices, prices a policy, judges
 * whether the settings can be streamed, lists equipment and past streams, and builds the streamer
 * ranking. A test fills the master data, calls Game to install it and start a save, and then
 * constructs the model, which works against that save. Some tests install the data without a save
 * to pin down what the model does then. The ranking fixture extends the settings fixture with
 * helpers for thresholds, rivals and fan counts.
 */
#include <gtest/gtest.h>

#include "Repository/Common/TextRules.h"

#include <memory>
#include <set>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Random.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Storage/StreamingArchiveStorageData.h"
#include "Repository/Storage/SystemStorage.h"
#include "support/Game/GameTestFixture.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"

namespace game::testing {
namespace {

// Each cell needs its own x, as the other coordinates are fixed and two cells would otherwise
// share a position.
CellInfoData OfficeCell(int x, BuildingName building) {
    CellInfoData cell;
    cell.Position = {x, 0, 0};
    cell.TerrainName = TerrainName::Office_Floor;
    cell.BuildingInfoData.BuildingName = building;
    return cell;
}

EquipmentSkillData Skill(BuildingName name, std::vector<SkillEffectData> effects) {
    EquipmentSkillData skill;
    skill.BuildingName = name;
    skill.SkillEffectDataList = std::move(effects);
    return skill;
}

class StreamingSettingModelTest : public GameTestFixture {
protected:
    // One generator serves every model of a test and keeps advancing between them, so equal
    // results from two models do not come from equal seeds.
    platform::Random random{11};
    TestMasterData data;

    // The data must be filled before this call. Calling it again starts a different save, which
    // the ranking test uses to compare two of them.
    std::shared_ptr<GameStorage> Game() {
        Install(data);
        return StartNewGame();
    }
    // Takes away whatever the new game started with before adding, so the save ends up with
    // exactly the given amounts.
    void SetItems(ItemStorage& items, int money, int power) {
        items.SubtractItemCount(ItemName::Item_Money, items.GetItemCountRP(ItemName::Item_Money).Value());
        items.AddItemCount(ItemName::Item_Money, money);
        items.SubtractItemCount(ItemName::Item_Power, items.GetItemCountRP(ItemName::Item_Power).Value());
        items.AddItemCount(ItemName::Item_Power, power);
    }
    // The category has to come last, because setting a style clears it.
    void Choose(StreamingSettingModel& model) {
        model.SetTitle("雑談");
        model.SetStyle(StreamingStyle::Talk);
        model.SetCategory(StreamingCategory::Talk01);
    }
};

TEST_F(StreamingSettingModelTest, TitlesAreCutToTwentyCharactersNeverInsideOne) {
    // Length is counted in code points, not bytes. The first title has 25 characters and loses its
    // last five. The musical note takes four bytes but counts as one, so after 19 digits it is the
    // twentieth and stays, and only the x behind it is dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"あいうえおかきくけこさしすせそたちつてとなにぬねの", "あいうえおかきくけこさしすせそたちつてと"},
        {"12345678901234567890", "12345678901234567890"},
        // A character beyond the basic plane is one character, kept whole.
        {"1234567890123456789\xF0\x9F\x8E\xB5", "1234567890123456789\xF0\x9F\x8E\xB5"},
        {"1234567890123456789\xF0\x9F\x8E\xB5x", "1234567890123456789\xF0\x9F\x8E\xB5"},
        {"", ""},
    };
    for (const auto& [title, stored] : cases) EXPECT_EQ(TextRules::CutToCodePoints(title, 20), stored);
    StreamingSettingModel model(&random);
    model.SetTitle(cases[0].first);
    // The stored title is already cut, so the limit is applied when the title is set and not left
    // to the reader.
    EXPECT_EQ(model.CurrentSettings().Value()->Title, cases[0].second);
}

TEST_F(StreamingSettingModelTest, AStyleClearsTheCategoryAndValidityFollowsEveryChange) {
    data.Policies = {StreamingPolicyData{}};  // Standard, free
    auto game = Game();
    StreamingSettingModel model(&random);
    // Subscribing delivers the current value at once, which is the first false. Choosing a title
    // and a style adds nothing, the category brings the true, and clearing it brings the second
    // false.
    std::vector<bool> validity;
    auto subscription = model.IsSettingsValid().Subscribe([&](bool v) { validity.push_back(v); });
    Choose(model);
    EXPECT_TRUE(model.IsSettingsValid().Value());
    // Setting the same style again clears the category too, so this call is not a no-op.
    model.SetStyle(StreamingStyle::Talk);
    EXPECT_EQ(model.CurrentSettings().Value()->Category, StreamingCategory::None);
    EXPECT_FALSE(model.IsSettingsValid().Value());
    EXPECT_EQ(validity, (std::vector{false, true, false}));
    auto settings = model.CurrentSettings().Value();
    model.SetCategory(StreamingCategory::Talk03);
    // Compares the pointers, so whoever holds the settings object sees later changes without
    // fetching it again.
    EXPECT_EQ(model.CurrentSettings().Value(), settings) << "one settings object, changed in place";
}

TEST_F(StreamingSettingModelTest, ThePoliciesCostComesFromItsRowAndBand) {
    // The band runs from 5 to 15, and the preview below takes its lower end, 5, together with its
    // label.
    data.MentalRanges = {{MentalCostKey::MentalCost_01, "Mental_Low", 5, 15}};
    StreamingPolicyData quality;
    quality.Policy = StreamingPolicy::QualityPriority;
    quality.MentalCostKey = MentalCostKey::MentalCost_01;
    // Money appears twice and adds up to 60 + 40 = 100, while the zero entry leaves power at 20.
    // The fans entry has no place in the cost and is passed over.
    quality.ConsumptionList = {{ItemName::Item_Money, 60}, {ItemName::Item_Power, 20}, {ItemName::Item_Money, 40},
                               {ItemName::Item_Fans, 99}, {ItemName::Item_Power, 0}};
    StreamingPolicyData saving;
    saving.Policy = StreamingPolicy::PowerSaving;
    // No band is defined for this key, so the mental cost falls back to zero with an empty label,
    // while the power from the row still counts.
    saving.MentalCostKey = MentalCostKey::MentalCost_05;
    saving.ConsumptionList = {{ItemName::Item_Power, 10}};
    data.Policies = {quality, saving};
    auto game = Game();
    StreamingSettingModel model(&random);

    model.SetPolicy(StreamingPolicy::QualityPriority);
    auto cost = model.Cost().Value();
    EXPECT_EQ(cost->Money, 100) << "repeated entries add up as the charge does";
    EXPECT_EQ(cost->Power, 20);
    EXPECT_EQ(cost->Mental, 5);
    EXPECT_EQ(cost->MentalLabel, "Mental_Low");

    model.SetPolicy(StreamingPolicy::PowerSaving);
    cost = model.Cost().Value();
    EXPECT_EQ(cost->Money, 0);
    EXPECT_EQ(cost->Power, 10);
    EXPECT_EQ(cost->Mental, 0) << "a missing band";
    EXPECT_EQ(cost->MentalLabel, "");

    // Script has no row in this data, so the model uses a built-in cost instead of treating the
    // policy as free.
    model.SetPolicy(StreamingPolicy::Script);
    cost = model.Cost().Value();
    EXPECT_EQ(cost->Money, 0);
    EXPECT_EQ(cost->Power, 50);
    EXPECT_EQ(cost->Mental, 10);
    EXPECT_EQ(cost->MentalLabel, "小");
}

TEST_F(StreamingSettingModelTest, HavingExactlyTheCostIsEnough) {
    StreamingPolicyData policy;
    policy.Policy = StreamingPolicy::QualityPriority;
    policy.ConsumptionList = {{ItemName::Item_Money, 100}, {ItemName::Item_Power, 50}};
    StreamingPolicyData free;
    free.Policy = StreamingPolicy::Comments;
    data.Policies = {policy, free};
    auto game = Game();
    ItemStorage& items = *game->GetItemStorage();
    struct Case {
        StreamingPolicy policy;
        int money, power;
        bool affordable;
    };
    // The first row has exactly the price, and the next two are one short in money and in power.
    // The free policy can be paid with nothing at all.
    const Case cases[] = {{StreamingPolicy::QualityPriority, 100, 50, true},
                          {StreamingPolicy::QualityPriority, 99, 50, false},
                          {StreamingPolicy::QualityPriority, 100, 49, false},
                          {StreamingPolicy::Comments, 0, 0, true}};
    for (const Case& c : cases) {
        // The items are set before the model is made, and each case gets a fresh model, so no
        // earlier choice or balance carries over.
        SetItems(items, c.money, c.power);
        StreamingSettingModel model(&random);
        Choose(model);
        model.SetPolicy(c.policy);
        EXPECT_EQ(model.CanAffordStreamingCost(), c.affordable) << c.money << "/" << c.power;
        // Everything else is chosen, so validity here depends on the cost alone.
        EXPECT_EQ(model.IsSettingsValid().Value(), c.affordable);
    }
}

TEST_F(StreamingSettingModelTest, WithoutASaveNothingCanBeStreamed) {
    // Installs the master data but starts no game. The full set of choices below is still not
    // valid, and the lists that depend on a save are empty rather than an error.
    Install(data);
    StreamingSettingModel model(&random);
    Choose(model);
    EXPECT_FALSE(model.IsSettingsValid().Value());
    EXPECT_TRUE(model.GetAvailableEquipments().empty());
    EXPECT_EQ(model.Archives().Count(), 0);
}

TEST_F(StreamingSettingModelTest, EachPlacedEquipmentWithAWorkingSkillIsListedOnce) {
    // Three kinds of effect: one with a target and a value, one whose value is zero, and one with
    // a value but no target. Only the first makes a skill count as working.
    const SkillEffectData works{ItemCategory::StreamingScore, StreamStatus::Status_Talk, ItemName::None,
                                EffectValueType::Multiplier, 0.2f};
    const SkillEffectData zero{ItemCategory::StreamingScore, StreamStatus::Status_Talk, ItemName::None,
                               EffectValueType::Multiplier, 0.0f};
    const SkillEffectData aimless{ItemCategory::None, StreamStatus::None, ItemName::None, EffectValueType::RealValue, 5.0f};
    // Each cell probes one rule. The simple desk is placed twice but listed once, and its zero
    // effect does no harm beside a working one. The luxury and cyber desks have no working effect,
    // the boxes have no skill at all, and the path has a working skill but no equipment row.
    data.OfficeCells = {OfficeCell(0, BuildingName::Building_LuxuryDesk), OfficeCell(1, BuildingName::Building_SimpleDesk),
                        OfficeCell(2, BuildingName::Building_SimpleDesk), OfficeCell(3, BuildingName::Building_CyberDesk),
                        OfficeCell(4, BuildingName::Building_StackOfCardboardBoxes02),
                        OfficeCell(5, BuildingName::Building_Path)};
    for (BuildingName name : {BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk,
                              BuildingName::Building_LuxuryDesk, BuildingName::Building_StackOfCardboardBoxes02}) {
        EquipmentData row;
        row.BuildingName = name;
        data.Equipment.push_back(row);
    }
    data.EquipmentSkills = {Skill(BuildingName::Building_SimpleDesk, {zero, works}),
                            Skill(BuildingName::Building_CyberDesk, {zero}),
                            Skill(BuildingName::Building_LuxuryDesk, {aimless}),
                            Skill(BuildingName::Building_Path, {works})};
    auto game = Game();
    StreamingSettingModel model(&random);
    const auto available = model.GetAvailableEquipments();
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0].Name, BuildingName::Building_SimpleDesk);
    ASSERT_TRUE(available[0].Skill);

    // The choice is cut to the first three, so the path and the repeated desk at the end are
    // dropped. The cyber and luxury desks are kept although they are not on offer, so this setter
    // does not check availability.
    model.SetEquipmentSkills({BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk,
                              BuildingName::Building_LuxuryDesk, BuildingName::Building_Path,
                              BuildingName::Building_SimpleDesk});
    EXPECT_EQ(model.CurrentSettings().Value()->SelectedEquipments,
              (std::vector{BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk,
                           BuildingName::Building_LuxuryDesk}));
}

TEST_F(StreamingSettingModelTest, TheArchiveListsPastStreamsNewestFirst) {
    auto game = Game();
    SystemStorage& system = *game->GetSystemStorage();
    // Both streams get the same time, so the order checked below comes from the order of adding
    // and not from the timestamp.
    auto at = StreamingArchiveStorageData::Epoch() + std::chrono::hours(24 * 365 * 2000);
    system.AddStreamingArchive({"one", StreamingStyle::Talk, StreamingCategory::Talk01, StreamingPolicy::Standard,
                                StreamingRank::C, 10, 1, 2, 3, 4, 5, 6, at});
    system.AddStreamingArchive({"two", StreamingStyle::Voice, StreamingCategory::Voice01, StreamingPolicy::Script,
                                StreamingRank::A, 20, 1, 2, 3, 4, 5, 6, at});
    StreamingSettingModel model(&random);
    ASSERT_EQ(model.Archives().Count(), 2);
    EXPECT_EQ(model.Archives()[0].Title, "two");
    EXPECT_EQ(model.Archives()[1].ScoreTalk, 6);
    // The time is kept as a count of ticks since the storage's own epoch, so it is compared
    // through that epoch.
    EXPECT_EQ(model.Archives()[1].StreamedAtTicks, (at - StreamingArchiveStorageData::Epoch()).count());
}

TEST_F(StreamingSettingModelTest, RestoredSettingsKeepEverySavedEquipment) {
    auto game = Game();
    StreamingSettingModel model(&random);
    StreamingSettingData saved;
    saved.Title = "前回";
    saved.Policy = StreamingPolicy::Comments;
    // Four entries, one more than SetEquipmentSkills keeps, show that restoring copies the saved
    // list without the limit.
    saved.SelectedEquipments = {BuildingName::Building_SimpleDesk, BuildingName::Building_CyberDesk,
                                BuildingName::Building_LuxuryDesk, BuildingName::Building_Path};
    saved.PlayerTalkStatus = 999;
    model.RestoreSettings(&saved);
    // Restoring from null must leave the settings just restored untouched, as the checks after it
    // read the values of the first call.
    model.RestoreSettings(nullptr);
    const auto& settings = *model.CurrentSettings().Value();
    EXPECT_EQ(settings.Title, "前回");
    EXPECT_EQ(settings.SelectedEquipments.size(), 4u);
    EXPECT_EQ(settings.PlayerTalkStatus, 0) << "statuses are the stream's to write";
}

// --- the streamer ranking ---

class StreamerRankingTest : public StreamingSettingModelTest {
protected:
    // Adds threshold rows with keys counted from 1, each asking for a million fans divided by its
    // key, so a higher key is easier to reach. The loop runs further by the number of skipped keys
    // so that the given count of rows still results, provided the skipped keys lie in that range.
    void Ranks(int count, std::initializer_list<int> skipped = {}) {
        for (int key = 1; key <= count + static_cast<int>(skipped.size()); ++key) {
            if (std::find(skipped.begin(), skipped.end(), key) != skipped.end()) continue;
            data.Ranking.push_back({key, 1'000'000 / key, ""});
        }
    }
    // The number is padded to two digits, so the ids read Rival01, Rival02 and so on. The names
    // are left empty, which is why Names compares thumbnail keys.
    void Rivals(int count) {
        for (int i = 1; i <= count; ++i) data.Streamers.push_back({fmt::format("Rival{:02}", i), "", ""});
    }
    static std::vector<std::string> Names(const StreamingSettingModel& model) {
        std::vector<std::string> names;
        for (const auto& row : model.StreamerRanking()) names.push_back(row.ThumbnailKey);
        return names;
    }
    // Returns 0 when the player is not in the ranking, which cannot be mistaken for a place
    // because places start at 1.
    static int PlayerPlace(const StreamingSettingModel& model) {
        for (const auto& row : model.StreamerRanking())
            if (row.IsPlayer) return row.Rank;
        return 0;
    }
    void SetFans(GameStorage& game, int fans) {
        ItemStorage& items = *game.GetItemStorage();
        items.SubtractItemCount(ItemName::Item_Fans, items.GetItemCountRP(ItemName::Item_Fans).Value());
        items.AddItemCount(ItemName::Item_Fans, fans);
    }
};

TEST_F(StreamerRankingTest, ThePlacesAreFilledAndTheRivalsOrderIsKeptForTheSave) {
    Ranks(30);
    Rivals(40);
    data.Streamers.push_back({"StreamerRyv", "", ""});
    auto game = Game();
    StreamingSettingModel first(&random);
    // Thirty thresholds give thirty rivals, and the player takes a row of her own, which makes 31.
    // The ten rivals left over are not shown.
    ASSERT_EQ(first.StreamerRanking().Count(), 31);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(first.StreamerRanking()[i].Rank, i + 1);
    EXPECT_EQ(PlayerPlace(first), 31) << "below every threshold";
    // Building the first model writes the order of the rivals into the save. The second model
    // reads it back and so shows the same names, although the generator has moved on.
    EXPECT_TRUE(game->GetStreamerRankingStorage()->HasNpcRankingOrder());
    StreamingSettingModel again(&random);
    EXPECT_EQ(Names(again), Names(first));

    auto other = Game();
    StreamingSettingModel fresh(&random);
    EXPECT_NE(Names(fresh), Names(first)) << "another save, another order";
}

TEST_F(StreamerRankingTest, SheTakesTheBestPlaceWhoseThresholdSheReaches) {
    Ranks(30);
    Rivals(40);
    auto game = Game();
    // The threshold of key 5 is 200,000, exactly what she has, and a tie goes to her. She takes
    // place 5, and the rival with the same count moves to index 5, which is place 6.
    SetFans(*game, 1'000'000 / 5);
    StreamingSettingModel model(&random);
    EXPECT_EQ(PlayerPlace(model), 5);
    EXPECT_EQ(model.StreamerRanking()[5].FanCount, 1'000'000 / 5) << "the rival of key 5 follows her";
    EXPECT_FALSE(model.StreamerRanking()[5].IsPlayer);
}

TEST_F(StreamerRankingTest, MissingRivalsArePlaceholdersAndFixedPlacesKeepTheirRival) {
    Ranks(5);
    // The first place names a rival who exists and the second one who does not. Rival02 is used up
    // by the first, so Rival01 is the only one left for the second, and places 3 to 5 get
    // placeholders numbered by place.
    data.Ranking[0].FixedStreamerId = "Rival02";
    data.Ranking[1].FixedStreamerId = "Nobody";
    Rivals(2);
    // No game is started, so the ranking is built without a save and she stands last with no fans.
    Install(data);
    StreamingSettingModel model(&random);
    ASSERT_EQ(model.StreamerRanking().Count(), 6);
    EXPECT_EQ(model.StreamerRanking()[0].ThumbnailKey, "Rival02");
    EXPECT_EQ(model.StreamerRanking()[1].ThumbnailKey, "Rival01") << "a fixed id nobody has takes a free rival";
    EXPECT_EQ(model.StreamerRanking()[2].Name, "配信者03");
    EXPECT_EQ(model.StreamerRanking()[4].Name, "配信者05");
    EXPECT_TRUE(model.StreamerRanking()[5].IsPlayer) << "no save: no fans";
    EXPECT_EQ(model.StreamerRanking()[5].Name, LocalizationHelper::GetString("StringStreamerNameTable", "StreamerRyv_name"));
}

TEST_F(StreamerRankingTest, AGapInTheRankKeysShortensTheWalk) {
    // This makes 29 rows with the keys 1 to 30 except 10. Counting up to 29, the number of rows,
    // meets 28 of them, because 10 is missing and 30 is not reached.
    Ranks(29, {10});
    Rivals(40);
    auto game = Game();
    StreamingSettingModel model(&random);
    EXPECT_EQ(model.StreamerRanking().Count(), 29) << "28 rivals and her";
    // The places shown stay consecutive despite the gap, so the last of the 29 rows has rank 29.
    EXPECT_EQ(model.StreamerRanking()[28].Rank, 29);
}

TEST_F(StreamerRankingTest, WithoutStreamersTheBuiltInRivalsStandIn) {
    auto game = Game();
    StreamingSettingModel model(&random);
    // With no streamers in the data a fixed list of 30 is used. The names run from A to Z and then
    // double the letter, so index 25 is Z and index 29 is DD.
    ASSERT_EQ(model.StreamerRanking().Count(), 30);
    EXPECT_EQ(model.StreamerRanking()[2].Name, "配信者C");
    EXPECT_EQ(model.StreamerRanking()[25].Name, "配信者Z");
    EXPECT_EQ(model.StreamerRanking()[29].Name, "配信者DD");
    EXPECT_EQ(model.StreamerRanking()[29].FanCount, 1'300'000);
    EXPECT_EQ(model.StreamerRanking()[0].ThumbnailKey, "Streamer01");
    EXPECT_EQ(model.StreamerRanking()[29].Description, "新人配信者");
    // The built-in list has no row for the player, hence the 0.
    EXPECT_EQ(PlayerPlace(model), 0);
}

}  // namespace
}  // namespace game::testing
