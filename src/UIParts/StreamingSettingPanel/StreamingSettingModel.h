#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveCollection.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/MasterData/EquipmentData.h"
#include "Repository/MasterData/EquipmentSkillData.h"
#include "Repository/MasterData/StreamerData.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::platform {
class Random;
}

namespace game {

// A placed equipment that may fire its skill in a stream.
struct AvailableEquipment {
    BuildingName Name = BuildingName::None;
    EquipmentData Equipment;
    std::optional<EquipmentSkillData> Skill;
};

// The model of the stream set-up panel: the settings being edited, whether they may be streamed,
// the chosen policy's cost, the equipment whose skills may be chosen, the streamer ranking and the
// archive. It previews and charges nothing; the only save write is the rivals' order.
class StreamingSettingModel {
public:
    static constexpr int MaxTitleLength = 20;
    static constexpr int MaxEquipmentSkills = 3;

    explicit StreamingSettingModel(platform::Random* random = nullptr);
    ~StreamingSettingModel() { Dispose(); }
    StreamingSettingModel(const StreamingSettingModel&) = delete;
    StreamingSettingModel& operator=(const StreamingSettingModel&) = delete;

    // One object for the model's whole life, changed in place and published again after each change.
    platform::ReadOnlyReactiveProperty<std::shared_ptr<StreamingSettingData>> CurrentSettings() const {
        return _currentSettings;
    }
    platform::ReadOnlyReactiveProperty<StreamingCategory> TrendCategory() const { return _trendCategory; }
    const platform::ReactiveCollection<StreamingArchiveData>& Archives() const { return _archives; }
    const platform::ReactiveCollection<StreamerRankingData>& StreamerRanking() const { return _streamerRanking; }
    platform::ReadOnlyReactiveProperty<bool> IsSettingsValid() const { return _isSettingsValid; }
    platform::ReadOnlyReactiveProperty<std::shared_ptr<const StreamingCost>> Cost() const { return _cost; }

    void LoadData();
    // Cut to 20 UTF-16 units, never inside a character.
    void SetTitle(std::string title);
    // Clears the category, even for the style already chosen.
    void SetStyle(StreamingStyle style);
    void SetCategory(StreamingCategory category);
    void SetPolicy(StreamingPolicy policy);
    // Keeps the first three.
    void SetEquipmentSkills(const std::vector<BuildingName>& equipments);
    // Title, style, category, policy and equipment of a set-up remembered between openings.
    void RestoreSettings(const StreamingSettingData* saved);

    void UpdateCost();
    void UpdateValidation();
    bool CanAffordStreamingCost() const;
    // Each kind of equipment placed in the office once, in the order first met, if its skill does something.
    std::vector<AvailableEquipment> GetAvailableEquipments() const;
    static bool HasValidSkillEffect(const EquipmentSkillData& skill);

    void LoadRankingData();
    void LoadArchiveData();

    // The ranking rows: from the tables when there are streamers, else the built-in rivals.
    void LoadDummyRankingData();
    std::vector<StreamerRankingData> ConvertToRankingData(const std::vector<StreamerData>& streamers);
    StreamerRankingData GetPlayerRankingData(std::optional<int> maxRank) const;
    static std::vector<StreamerRankingData> GetDummyStreamerList();
    template <typename T>
    void ShuffleList(std::vector<T>& list);

    void Dispose();

private:
    void Publish();

    platform::Random& _random;
    platform::ReactiveProperty<std::shared_ptr<StreamingSettingData>> _currentSettings;
    platform::ReactiveProperty<StreamingCategory> _trendCategory{StreamingCategory::Game01};
    platform::ReactiveCollection<StreamingArchiveData> _archives;
    platform::ReactiveCollection<StreamerRankingData> _streamerRanking;
    platform::ReactiveProperty<bool> _isSettingsValid{false};
    platform::ReactiveProperty<std::shared_ptr<const StreamingCost>> _cost;
    platform::CompositeDisposable _disposables;
    bool _disposed = false;
};

}  // namespace game
