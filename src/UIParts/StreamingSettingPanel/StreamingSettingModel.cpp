/*
 * Holds the state behind the stream set-up and derives the rest from it. Each setter edits the one
 * shared settings object and publishes it again, and the model's own subscription then recomputes
 * the valid flag; a new policy also rebuilds the cost, which the flag depends on. The ranking and
 * the archive are filled separately, from static tables and the current save, and are cleared and
 * rebuilt on each load. Without a current save, the item counts read as missing, so the settings
 * cannot become valid.
 */
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"

#include <cmath>
#include <set>
#include <unordered_map>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Repository/Common/TextRules.h"
#include "Platform/Random.h"
#include "Platform/Render/Utf8.h"
#include "Repository/MasterData/StreamerRankingConstants.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/StreamerRankingStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

namespace {

// Looked up on each call instead of being kept, so the result follows whichever save is current.
// The pointer is borrowed, and null when there is no save.
ItemStorage* CurrentItems() {
    GameStorage* game = StoreAccess::CurrentGameStorage();
    return game ? game->GetItemStorage().get() : nullptr;
}

int CurrentFans() {
    ItemStorage* items = CurrentItems();
    return items ? items->GetItemCountRP(ItemName::Item_Fans).Value() : 0;
}

}  // namespace

StreamingSettingModel::StreamingSettingModel(platform::Random* random)
    : _random(random ? *random : platform::Random::Instance()),
      _currentSettings(std::make_shared<StreamingSettingData>()),
      _cost(std::make_shared<const StreamingCost>()) {
    // From here on each publish of the settings also refreshes the valid flag, so the setters need
    // not do it themselves.
    _currentSettings.Subscribe([this](const auto&) { UpdateValidation(); }).AddTo(_disposables);
    LoadData();
}

void StreamingSettingModel::LoadData() {
    UpdateCost();
    LoadRankingData();
    LoadArchiveData();
}

// An edit changes the object and not the pointer, so the notification is forced instead of being
// left to a comparison of values.
void StreamingSettingModel::Publish() { _currentSettings.SetValueAndForceNotify(_currentSettings.Value()); }

void StreamingSettingModel::SetTitle(std::string title) {
    _currentSettings.Value()->Title = TextRules::CutToCodePoints(title, MaxTitleLength);
    Publish();
}

void StreamingSettingModel::SetStyle(StreamingStyle style) {
    auto& settings = *_currentSettings.Value();
    settings.Style = style;
    // IsValid rejects None, so the settings stay invalid until a category is picked again.
    settings.Category = StreamingCategory::None;
    Publish();
}

void StreamingSettingModel::SetCategory(StreamingCategory category) {
    _currentSettings.Value()->Category = category;
    Publish();
}

void StreamingSettingModel::SetPolicy(StreamingPolicy policy) {
    _currentSettings.Value()->Policy = policy;
    Publish();
    // Publishing has just validated against the previous policy's cost. This replaces the cost and
    // validates again, so the flag ends up matching the new policy.
    UpdateCost();
}

void StreamingSettingModel::SetEquipmentSkills(const std::vector<BuildingName>& equipments) {
    // Clamped so that the end iterator stays in range for short lists: two names copy two, five
    // copy three.
    const std::size_t count = std::min<std::size_t>(equipments.size(), MaxEquipmentSkills);
    _currentSettings.Value()->SelectedEquipments.assign(equipments.begin(), equipments.begin() + static_cast<long>(count));
    Publish();
}

// Writes the fields directly, because SetStyle would clear the category, and publishes once for
// the whole set. The player's statuses and the trend category are not taken over. Null leaves the
// current settings as they are.
void StreamingSettingModel::RestoreSettings(const StreamingSettingData* saved) {
    if (!saved) return;
    auto& settings = *_currentSettings.Value();
    settings.Title = saved->Title;
    settings.Style = saved->Style;
    settings.Category = saved->Category;
    settings.Policy = saved->Policy;
    settings.SelectedEquipments = saved->SelectedEquipments;
    Publish();
    UpdateCost();
}

void StreamingSettingModel::UpdateCost() {
    // A new object for each change: the published cost is shared as const with its readers, so it
    // is replaced and never edited.
    auto cost = std::make_shared<StreamingCost>();
    const StaticDataStore* data = StoreAccess::Static();
    const StreamingPolicyData* policy =
        data ? data->StreamingPolicyDataDictionary().Find(_currentSettings.Value()->Policy) : nullptr;
    // Without data for the policy, a fixed preview is shown: no money, 50 power and a mental cost
    // of 10.
    if (!policy) {
        cost->MentalLabel = "小";
        cost->Power = 50;
        cost->Mental = 10;
    } else {
        // Repeated entries for one item add up, as the charge at the stream's start does.
        std::int64_t money = 0, power = 0;
        for (const ItemValue& entry : policy->ConsumptionList) {
            if (entry.Value <= 0) continue;
            if (entry.ItemName == ItemName::Item_Money) money += entry.Value;
            else if (entry.ItemName == ItemName::Item_Power) power += entry.Value;
        }
        // Summed in 64 bits and then capped: two entries of 1,500,000,000 make 3,000,000,000 and
        // show as 2,147,483,647 instead of wrapping to a negative cost, which would pass as free.
        cost->Money = static_cast<std::int32_t>(std::min<std::int64_t>(money, INT32_MAX));
        cost->Power = static_cast<std::int32_t>(std::min<std::int64_t>(power, INT32_MAX));
        // If the band is not found, Mental stays 0 and the label stays empty.
        if (const auto* band = data->MentalConsumptionRangeDataDictionary().Find(policy->MentalCostKey)) {
            cost->Mental = band->MinConsumption;
            cost->MentalLabel = LocalizationHelper::GetString("StringMentalConsumptionTable", band->TitleKey);
        }
    }
    _cost.SetValue(std::move(cost));
    // Has to follow the SetValue above, since the affordability check reads the published cost.
    UpdateValidation();
}

void StreamingSettingModel::UpdateValidation() {
    // Money and power are read at this moment and nothing here watches them, so after a change in
    // either the flag is only right once this has run again.
    _isSettingsValid.SetValue(_currentSettings.Value()->IsValid() && CanAffordStreamingCost());
}

// Compares the items held with the published cost; holding exactly the price is enough, so 50
// power covers a cost of 50. The mental cost plays no part. No item storage counts as unable to
// pay, while a null cost counts as nothing to pay.
bool StreamingSettingModel::CanAffordStreamingCost() const {
    ItemStorage* items = CurrentItems();
    if (!items) return false;
    const auto& cost = _cost.Value();
    if (!cost) return true;
    if (cost->Money > 0 && items->GetItemCountRP(ItemName::Item_Money).Value() < cost->Money) return false;
    if (cost->Power > 0 && items->GetItemCountRP(ItemName::Item_Power).Value() < cost->Power) return false;
    return true;
}

bool StreamingSettingModel::HasValidSkillEffect(const EquipmentSkillData& skill) {
    for (const SkillEffectData& effect : skill.SkillEffectDataList) {
        // NaN counts as a value; only zero means that the effect has none.
        const bool hasValue = effect.Value != 0.0f || std::isnan(effect.Value);
        const bool hasTarget = effect.Category != ItemCategory::None || effect.Style != StreamStatus::None ||
                               effect.ItemName != ItemName::None;
        // Both must be met by the same effect: a value in one entry and a target in another do not
        // add up to a working skill.
        if (hasValue && hasTarget) return true;
    }
    return false;
}

std::vector<AvailableEquipment> StreamingSettingModel::GetAvailableEquipments() const {
    std::vector<AvailableEquipment> result;
    const StaticDataStore* data = StoreAccess::Static();
    GameStorage* game = StoreAccess::CurrentGameStorage();
    if (!data || !game || !game->GetMapStorage() || !game->GetMapStorage()->GetOfficeMap()) return result;
    std::set<BuildingName> seen;
    for (const auto& cell : game->GetMapStorage()->GetOfficeMap()->GetAllCells()) {
        // Only the parent cell speaks for a building, so its other cells are passed over.
        if (!cell || !cell->HasBuilding() || !cell->IsParentCell()) continue;
        const BuildingName name = cell->CurrentBuilding()->BuildingName();
        const EquipmentData* equipment = data->EquipmentDataDictionary().Find(name);
        // The name is marked as seen before its skill is checked. That loses nothing, because the
        // skill is looked up by name and a second copy would give the same answer.
        if (!equipment || !seen.insert(name).second) continue;
        const EquipmentSkillData* skill = data->EquipmentSkillDataDictionary().Find(name);
        if (!skill || !HasValidSkillEffect(*skill)) continue;
        result.push_back({name, *equipment, *skill});
    }
    return result;
}

void StreamingSettingModel::LoadRankingData() {
    _streamerRanking.Clear();
    LoadDummyRankingData();
}

void StreamingSettingModel::LoadArchiveData() {
    // Cleared before the storage is checked, so without a save the list ends up empty instead of
    // keeping the rows of an earlier load.
    _archives.Clear();
    GameStorage* game = StoreAccess::CurrentGameStorage();
    SystemStorage* system = game ? game->GetSystemStorage().get() : nullptr;
    if (!system) return;
    for (const auto& entry : system->GetStreamingArchives()) {
        StreamingArchiveData row;
        row.Title = entry.Title();
        row.Style = entry.Style();
        row.Category = entry.Category();
        row.Policy = entry.Policy();
        row.Rank = entry.Rank();
        row.ViewerCount = entry.ViewerCount();
        row.FanCount = entry.FanCount();
        row.Money = entry.Money();
        row.ScorePlanning = entry.ScorePlanning();
        row.ScoreVoice = entry.ScoreVoice();
        row.ScoreGame = entry.ScoreGame();
        row.ScoreTalk = entry.ScoreTalk();
        // Stored as the distance from the archive's own epoch, in the units of that time
        // difference.
        row.StreamedAtTicks = (entry.StreamedAt() - StreamingArchiveStorageData::Epoch()).count();
        _archives.Add(std::move(row));
    }
}

// --- the streamer ranking ---

void StreamingSettingModel::LoadDummyRankingData() {
    const StaticDataStore* data = StoreAccess::Static();
    std::vector<StreamerRankingData> rows;
    // The built-in list stands in only when the streamer table is missing or empty. With streamers
    // but an empty ranking table, the conversion returns no rows and the ranking stays empty.
    if (data && !data->StreamerDataDictionary().empty()) {
        std::vector<StreamerData> streamers;
        for (const auto& [id, row] : data->StreamerDataDictionary()) streamers.push_back(row);
        rows = ConvertToRankingData(streamers);
    } else {
        rows = GetDummyStreamerList();
    }
    for (auto& row : rows) _streamerRanking.Add(std::move(row));
}

// Fisher-Yates from the back: each round draws one of the first n slots and swaps it into the last
// of them, which is then settled. With n = 3, k is 0 to 2 and slot 2 is filled. It relies on Range
// leaving out its upper bound, since k = n would index past the end. Lists of zero or one entry
// draw no random number.
template <typename T>
void StreamingSettingModel::ShuffleList(std::vector<T>& list) {
    // The game's own random, so a seeded run shuffles alike; the saved order keeps it for the save.
    std::size_t n = list.size();
    while (n > 1) {
        const auto k = static_cast<std::size_t>(_random.Range(0, static_cast<int>(n)));
        --n;
        std::swap(list[k], list[n]);
    }
}

// Finds the player's place by walking the table from rank 1 and taking the first threshold the fan
// count reaches. With thresholds of 1000, 500 and 100, 600 fans give place 2 and 50 fans give
// place 4, one below the table. This needs thresholds that fall as the rank number rises;
// otherwise an earlier, lower one would win.
StreamerRankingData StreamingSettingModel::GetPlayerRankingData(std::optional<int> maxRank) const {
    const int fans = CurrentFans();
    const StaticDataStore* data = StoreAccess::Static();
    const auto* table = data && !data->StreamerRankingDataDictionary().empty() ? &data->StreamerRankingDataDictionary()
                                                                               : nullptr;
    int place;
    if (!maxRank && !table) {
        place = StreamerRankingConstants::MaxRank + 1;
    } else {
        // A given maxRank sets how many ranks are searched even without a table; the place is then
        // maxRank + 1.
        const int n = maxRank ? *maxRank : static_cast<int>(table->size());
        place = n + 1;
        if (table)
            for (int key = 1; key <= n; ++key)
                if (const auto* row = table->Find(key); row && fans >= row->FanThreshold) {
                    place = key;
                    break;
                }
    }
    StreamerRankingData player;
    player.Rank = place;
    player.Name = LocalizationHelper::GetString("StringStreamerNameTable", StreamerRankingConstants::PlayerNameKey);
    // An empty localised text falls back to the built-in constant, so the player's row still gets
    // a name; the description below works the same way.
    if (player.Name.empty()) player.Name = StreamerRankingConstants::PlayerName;
    player.Description =
        LocalizationHelper::GetString("StringStreamerDescriptionTable", StreamerRankingConstants::PlayerDescriptionKey);
    if (player.Description.empty()) player.Description = StreamerRankingConstants::PlayerDescription;
    player.FanCount = fans;
    player.ThumbnailKey = StreamerRankingConstants::GetThumbnailKey(StreamerRankingConstants::PlayerId);
    player.IsPlayer = true;
    return player;
}

// Builds the ranking in three steps: split the rivals into fixed and free, settle the order of the
// free ones, then fill the ranks from the top and slip the player in. The lists hold pointers into
// `streamers`, which must stay unchanged until the rows are built.
std::vector<StreamerRankingData> StreamingSettingModel::ConvertToRankingData(const std::vector<StreamerData>& streamers) {
    const StaticDataStore* data = StoreAccess::Static();
    if (!data || data->StreamerRankingDataDictionary().empty()) return {};
    const auto& table = data->StreamerRankingDataDictionary();
    const int n = static_cast<int>(table.size());
    const StreamerRankingData player = GetPlayerRankingData(n);

    std::set<std::string> fixedIds;
    for (const auto& [key, row] : table)
        if (!row.FixedStreamerId.empty()) fixedIds.insert(row.FixedStreamerId);
    std::unordered_map<std::string, const StreamerData*> candidates;
    std::vector<const StreamerData*> free;
    for (const auto& streamer : streamers) {
        // The player's row is inserted separately at the end, so a table entry for the player must
        // not also take a rival's place.
        if (streamer.Id == StreamerRankingConstants::PlayerId) continue;
        // For a repeated id, the first entry wins.
        if (!candidates.emplace(streamer.Id, &streamer).second) continue;
        // Rivals tied to a rank stay out of the free list, or they could appear a second time.
        if (!fixedIds.contains(streamer.Id)) free.push_back(&streamer);
    }

    GameStorage* game = StoreAccess::CurrentGameStorage();
    StreamerRankingStorage* ranking = game ? game->GetStreamerRankingStorage().get() : nullptr;
    if (!ranking) {
        ShuffleList(free);
    } else if (ranking->HasNpcRankingOrder()) {
        std::vector<const StreamerData*> ordered;
        std::set<std::string> placed;
        for (const std::string& id : ranking->GetNpcRankingOrder())
            for (const auto* rival : free)
                if (rival->Id == id && placed.insert(id).second) ordered.push_back(rival);
        std::vector<const StreamerData*> newcomers;
        for (const auto* rival : free)
            if (!placed.contains(rival->Id)) newcomers.push_back(rival);
        // Newcomers go behind the known rivals in random order, so they push nobody down. The
        // saved order is not rewritten here.
        ShuffleList(newcomers);
        ordered.insert(ordered.end(), newcomers.begin(), newcomers.end());
        free = std::move(ordered);
    } else {
        ShuffleList(free);
        std::vector<std::string> ids;
        for (const auto* rival : free) ids.push_back(rival->Id);
        // The first order drawn for a save is stored, so later loads take the branch above and the
        // rivals keep their places.
        ranking->SaveNpcRankingOrder(ids);
    }

    auto rivalRow = [](const StreamerData& rival, int key, int fans) {
        StreamerRankingData row;
        row.Rank = key;
        row.Name = LocalizationHelper::GetString("StringStreamerNameTable", rival.NameKey);
        row.FanCount = fans;
        row.Description = LocalizationHelper::GetString("StringStreamerDescriptionTable", rival.DescriptionKey);
        row.ThumbnailKey = StreamerRankingConstants::GetThumbnailKey(rival.Id);
        return row;
    };
    std::vector<StreamerRankingData> rows;
    std::size_t nextFree = 0;
    for (int key = 1; key <= n; ++key) {
        const StreamerRankingStaticData* place = table.Find(key);
        if (!place) continue;
        // A fixed id that matches no streamer gives end(), and the rank then goes to the next free
        // rival like any other.
        auto fixed = place->FixedStreamerId.empty() ? candidates.end() : candidates.find(place->FixedStreamerId);
        if (fixed != candidates.end()) {
            rows.push_back(rivalRow(*fixed->second, key, place->FanThreshold));
        } else if (nextFree < free.size()) {
            rows.push_back(rivalRow(*free[nextFree++], key, place->FanThreshold));
        } else {
            // More ranks than rivals: the rank keeps its threshold and gets a numbered name, with
            // key 7 padded to 07.
            StreamerRankingData placeholder;
            placeholder.Rank = key;
            placeholder.Name = fmt::format("配信者{:02}", key);
            placeholder.FanCount = place->FanThreshold;
            rows.push_back(std::move(placeholder));
        }
    }
    // Place 1 is index 0. The clamp to the row count covers a player below the last rank, and a
    // table with gaps, which yields fewer rows than its highest place.
    const auto at = std::min<std::size_t>(static_cast<std::size_t>(std::max(player.Rank - 1, 0)), rows.size());
    rows.insert(rows.begin() + static_cast<long>(at), player);
    // The insertion moves the rows behind the player down by one, so the ranks are numbered
    // afresh: with the player at 2, the former 2 becomes 3. This also closes gaps left by missing
    // keys.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Rank = static_cast<int>(i) + 1;
    return rows;
}

// Builds 30 rivals without the player or the saved order. It is static and draws nothing at
// random, so the same tables give the same list.
std::vector<StreamerRankingData> StreamingSettingModel::GetDummyStreamerList() {
    static constexpr const char* Descriptions[30] = {
        "トップ配信者", "人気急上昇中", "ゲーム実況の達人", "雑談配信のプロ", "歌ってみた専門", "ASMRの女王",
        "ホラーゲーマー", "企画系配信者", "料理配信者", "お絵描き配信", "筋トレ配信", "勉強配信",
        "ニュース解説", "音楽配信者", "ダンス配信", "ペット配信", "アウトドア系", "DIY配信者",
        "メイク配信", "ファッション系", "グルメレポーター", "レトロゲーム専門", "インディーゲーム", "VR配信者",
        "eスポーツ選手", "声優系配信者", "ラジオ風配信", "朗読配信", "ビジネス系", "新人配信者"};
    const StaticDataStore* data = StoreAccess::Static();
    std::vector<StreamerRankingData> rows;
    for (int i = 1; i <= 30; ++i) {
        StreamerRankingData row;
        row.Rank = i;
        const StreamerRankingStaticData* place = data ? data->StreamerRankingDataDictionary().Find(i) : nullptr;
        // Without a table row, the counts fall in steps of 300,000, from 10,000,000 at rank 1 to
        // 1,300,000 at rank 30.
        row.FanCount = place ? place->FanThreshold : 10'000'000 - 300'000 * (i - 1);
        row.ThumbnailKey = StreamerRankingConstants::GetThumbnailKey(fmt::format("Streamer{:02}", i));
        if (i == 1) row.Name = "星森ミラ";
        else if (i == 2) row.Name = "陽向ソラ";
        else if (i == 22) row.Name = "灯野レトロ";
        else if (i <= 26) row.Name = std::string("配信者") + static_cast<char>('A' + i - 1);
        else row.Name = std::string("配信者") + std::string(2, static_cast<char>('A' + i - 27));
        row.Description = Descriptions[i - 1];
        rows.push_back(std::move(row));
    }
    return rows;
}

void StreamingSettingModel::Dispose() {
    // The destructor calls this too, so an explicit earlier call must turn the second one into a
    // no-op.
    if (_disposed) return;
    _disposed = true;
    // The subscription captures this model and leads back into UpdateValidation, so it is dropped
    // before the properties it touches.
    _disposables.Dispose();
    _currentSettings.Dispose();
    _trendCategory.Dispose();
    _isSettingsValid.Dispose();
    _cost.Dispose();
    _archives.Clear();
    _streamerRanking.Clear();
}

}  // namespace game
