#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Streaming/StreamingEquipmentSlot.h"
#include "UIParts/StreamingPanel/StreamingScoreData.h"

namespace game::platform {
class RectTransform;
}

namespace game {

class StreamingModel;
class StreamingPanelView;
struct SkillConditionData;
struct StreamingSettingData;

// The equipment a stream was set up with: each one's action rewards in every phase, and its skill
// fired once at the moment its data names, as a card that slides in, then its effects and one
// use of the placed equipment's charges. What a skill broke stays placed until the stream is over.
class StreamingSkills {
public:
    static constexpr float SkillSettleSeconds = 0.3f;
    static constexpr float SkillShowSeconds = 2.3f;
    static constexpr const char* SkillSound = "Audio/SE/SE_Common_SkillActivate";

    StreamingSkills() = default;
    StreamingSkills(const StreamingSkills&) = delete;
    StreamingSkills& operator=(const StreamingSkills&) = delete;

    // The slots of the set-up's equipment, in its order; names without an equipment row get none.
    static std::vector<StreamingEquipmentSlot> GetEquipmentDataList(const std::vector<BuildingName>& names);
    static std::optional<StreamingPhase> MapTimingToPhase(SkillActivationTiming timing);
    static int GetScoreByStatus(const StreamingScoreData& score, StreamStatus status);

    void Begin(std::shared_ptr<StreamingModel> model, platform::WeakRef<StreamingPanelView> view,
               std::shared_ptr<StreamingSettingData> settings, std::vector<StreamingEquipmentSlot> slots);
    void SetView(platform::WeakRef<StreamingPanelView> view) { _view = std::move(view); }
    void End();

    const std::vector<StreamingEquipmentSlot>& SelectedEquipments() const { return _selectedEquipments; }
    std::vector<int> GetSkillIndicesForPhase(StreamingPhase phase) const;
    bool IsProcessingPhaseSkill() const { return _isProcessingPhaseSkill; }
    // What skills broke in this stream, to be removed once it is over.
    std::vector<std::pair<BuildingName, platform::Vector3Int>> TakeBrokenEquipments();

    void ApplyEquipmentActionRewards();
    platform::Task<> ActivatePhaseSkillsAsync(StreamingPhase phase, platform::CancellationToken ct);
    platform::Task<> ActivateEndTimingSkillsAsync(platform::CancellationToken ct);
    platform::Task<> ActivateSingleSkillAsync(int index, platform::CancellationToken ct);
    bool CheckSkillCondition(const SkillConditionData& condition) const;
    void ApplySkillEffect(const EquipmentSkillData& skill, platform::RectTransform* card);
    // Uses one skill charge of the slot's placed equipment; a charge that breaks it is noted.
    void ConsumeEquipmentSkillUsage(int index);

private:
    platform::Task<> RunSkillsAsync(std::vector<int> indices, platform::CancellationToken ct);

    std::shared_ptr<StreamingModel> _model;
    platform::WeakRef<StreamingPanelView> _view;
    std::shared_ptr<StreamingSettingData> _settings;
    std::vector<StreamingEquipmentSlot> _selectedEquipments;
    bool _isProcessingPhaseSkill = false;
    std::vector<std::pair<BuildingName, platform::Vector3Int>> _brokenEquipmentsAfterStreaming;
};

}  // namespace game
