/*
 * Handles what the chosen equipment does for a running stream: its action rewards, and the skills
 * that fire in a phase or at the end. GetEquipmentDataList turns names into slots and Begin takes
 * them over with the model, view and settings; from then on a slot's index stands for the
 * equipment, towards the view as well. Phase and end skills share RunSkillsAsync, which plays them
 * one after another: condition, sound and animation, effect on the model, then one use taken from
 * the placed building. Equipment that breaks is collected until TakeBrokenEquipments hands it
 * over.
 */
#include "GameFlow/SubPanelHandlers/StreamingSkills.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "Platform/Async/Awaitables.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/UI/RectTransform.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/Building.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Map.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/StreamingPanel/StreamingModel.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"
#include "Utilities/EquipmentUsageConstants.h"

namespace game {

namespace {

// These are the statuses that GetScoreByStatus can read. An effect on all statuses and the test
// for the highest score both walk this list, so a new status has to be added in both places.
constexpr std::array<StreamStatus, 4> kSkillStatuses{StreamStatus::Status_Planning, StreamStatus::Status_Talk,
                                                     StreamStatus::Status_Voice, StreamStatus::Status_Gameplay};

// The first placed copy of an equipment in the office, in the map's order: the one whose charges a
// skill uses.
std::shared_ptr<Cell> FirstPlacedEquipmentCell(BuildingName name) {
    GameStorage* game = StoreAccess::CurrentGameStorage();
    if (!game || !game->GetMapStorage() || !game->GetMapStorage()->GetOfficeMap()) return nullptr;
    for (const auto& cell : game->GetMapStorage()->GetOfficeMap()->GetAllCells()) {
        // Only a parent cell with a building can match. Its grid position is also the one recorded
        // when the equipment breaks.
        if (!cell || !cell->IsParentCell() || !cell->HasBuilding()) continue;
        if (const auto building = cell->CurrentBuilding(); building && building->BuildingName() == name) return cell;
    }
    return nullptr;
}

}  // namespace

// Beginning and Early share the early phase. End has no phase and yields nullopt, which is why end
// skills are gathered by their own method.
std::optional<StreamingPhase> StreamingSkills::MapTimingToPhase(SkillActivationTiming timing) {
    switch (timing) {
        case SkillActivationTiming::Beginning:
        case SkillActivationTiming::Early: return StreamingPhase::Early;
        case SkillActivationTiming::Middle: return StreamingPhase::Middle;
        case SkillActivationTiming::Final: return StreamingPhase::Late;
        default: return std::nullopt;
    }
}

// Anything but the four single statuses reads as 0, Status_All included, so an effect on all
// statuses has to be split up before asking here.
int StreamingSkills::GetScoreByStatus(const StreamingScoreData& score, StreamStatus status) {
    switch (status) {
        case StreamStatus::Status_Planning: return score.Planning;
        case StreamStatus::Status_Talk: return score.Talk;
        case StreamStatus::Status_Voice: return score.Voice;
        case StreamStatus::Status_Gameplay: return score.Game;
        default: return 0;
    }
}

// A name without equipment data is skipped and the later ones move up: from A, B and C with no
// data for B, A gets slot 0 and C slot 1. A slot's index is therefore not the position in the
// player's selection.
std::vector<StreamingEquipmentSlot> StreamingSkills::GetEquipmentDataList(const std::vector<BuildingName>& names) {
    std::vector<StreamingEquipmentSlot> slots;
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics) return slots;
    for (BuildingName name : names) {
        const EquipmentData* row = statics->EquipmentDataDictionary().Find(name);
        if (!row) continue;
        StreamingEquipmentSlot slot{name, *row, std::nullopt, std::nullopt};
        // The count stays empty for equipment with unlimited use and for equipment not placed in
        // the office, so empty does not mean used up.
        if (!EquipmentUsageConstants::IsUnlimitedUsage(name))
            if (const auto cell = FirstPlacedEquipmentCell(name)) slot.SkillUsesLeft = cell->CurrentBuilding()->SkillUsageRemaining();
        if (const EquipmentSkillData* skill = statics->EquipmentSkillDataDictionary().Find(name)) slot.Skill = *skill;
        slots.push_back(std::move(slot));
    }
    return slots;
}

// Starts from a clean state: broken equipment that was not taken after an earlier stream is
// dropped here.
void StreamingSkills::Begin(std::shared_ptr<StreamingModel> model, platform::WeakRef<StreamingPanelView> view,
                            std::shared_ptr<StreamingSettingData> settings, std::vector<StreamingEquipmentSlot> slots) {
    _model = std::move(model);
    _view = std::move(view);
    _settings = std::move(settings);
    _selectedEquipments = std::move(slots);
    _isProcessingPhaseSkill = false;
    _brokenEquipmentsAfterStreaming.clear();
}

// Without the model, a skill activated later returns at once. The broken list is left alone, so it
// can still be taken after the stream has ended.
void StreamingSkills::End() {
    _model.reset();
    _settings.reset();
}

std::vector<std::pair<BuildingName, platform::Vector3Int>> StreamingSkills::TakeBrokenEquipments() {
    // The exchange leaves an empty list behind, so a second call returns nothing and no breakage
    // is handed out twice.
    return std::exchange(_brokenEquipmentsAfterStreaming, {});
}

std::vector<int> StreamingSkills::GetSkillIndicesForPhase(StreamingPhase phase) const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < _selectedEquipments.size(); ++i) {
        const auto& skill = _selectedEquipments[i].Skill;
        // An empty optional never equals a phase, so skills timed for the end are not picked here.
        if (skill && MapTimingToPhase(skill->Condition.ActivationTiming) == phase) indices.push_back(static_cast<int>(i));
    }
    return indices;
}

// Rewards name their target as text, which is tried as a score status first and as an item second.
// Of the items only Item_Mental has an effect; the others are passed over. No skill condition is
// tested and no use is spent.
void StreamingSkills::ApplyEquipmentActionRewards() {
    const StaticDataStore* statics = StoreAccess::Static();
    if (_selectedEquipments.empty() || !statics || !_model) return;
    for (const StreamingEquipmentSlot& slot : _selectedEquipments) {
        const EquipmentAction* action = statics->EquipmentActionDataDictionary().Find(slot.Name);
        if (!action) continue;
        for (const EquipmentActionReward& reward : action->ActionRewardList) {
            if (reward.Value == 0) continue;
            if (auto status = EnumUtility::TryParse<StreamStatus>(reward.Category, false);
                status && EnumUtility::IsDefined(*status) && *status != StreamStatus::None) {
                _model->AddScore(*status, reward.Value);
            } else if (auto item = EnumUtility::TryParse<ItemName>(reward.Category, false);
                       item && *item == ItemName::Item_Mental) {
                _model->RecoverMental(reward.Value);
            }
        }
    }
}

platform::Task<> StreamingSkills::ActivatePhaseSkillsAsync(StreamingPhase phase, platform::CancellationToken ct) {
    co_await RunSkillsAsync(GetSkillIndicesForPhase(phase), ct);
}

platform::Task<> StreamingSkills::ActivateEndTimingSkillsAsync(platform::CancellationToken ct) {
    std::vector<int> indices;
    for (std::size_t i = 0; i < _selectedEquipments.size(); ++i) {
        const auto& skill = _selectedEquipments[i].Skill;
        if (skill && skill->Condition.ActivationTiming == SkillActivationTiming::End)
            indices.push_back(static_cast<int>(i));
    }
    co_await RunSkillsAsync(std::move(indices), ct);
}

// The list is taken by value, so it lives in the coroutine and not in the caller's temporary. An
// empty list returns before the busy flag goes up. A skill that throws ends the run for those
// after it, but the flag is lowered before the error goes on.
platform::Task<> StreamingSkills::RunSkillsAsync(std::vector<int> indices, platform::CancellationToken ct) {
    if (indices.empty()) co_return;
    _isProcessingPhaseSkill = true;
    std::exception_ptr error;
    try {
        for (int index : indices) co_await ActivateSingleSkillAsync(index, ct);
    } catch (...) {
        error = std::current_exception();
    }
    _isProcessingPhaseSkill = false;
    if (error) std::rethrow_exception(error);
}

platform::Task<> StreamingSkills::ActivateSingleSkillAsync(int index, platform::CancellationToken ct) {
    if (!_model || index < 0 || index >= static_cast<int>(_selectedEquipments.size())) co_return;
    // A copy, so the awaits below do not depend on the slot list staying unchanged. The condition
    // is tested when the skill's turn comes, so score gained from an earlier skill in the same run
    // can count towards it.
    const StreamingEquipmentSlot slot = _selectedEquipments[static_cast<std::size_t>(index)];
    if (!slot.Skill || !CheckSkillCondition(slot.Skill->Condition)) co_return;
    platform::AudioManager::Instance().PlaySe(SkillSound);
    if (StreamingPanelView* view = _view.Get()) co_await view->PlaySkillActivationAsync(index, ct);
    co_await platform::Delay(SkillSettleSeconds, ct);
    // Asked for again after the delay, since the panel may have closed. Without a view the
    // animation is skipped, but the effect still applies, with no card passed along.
    StreamingPanelView* view = _view.Get();
    ApplySkillEffect(*slot.Skill, view ? view->GetLastSkillItemTransform() : nullptr);
    co_await platform::Delay(SkillShowSeconds, ct);
    // By its own name: the slots skip equipment without data, so positions can differ.
    _model->ActivateEquipmentSkill(slot.Name);
    ConsumeEquipmentSkillUsage(index);
    if (GameStorage* game = StoreAccess::CurrentGameStorage(); game && game->GetSystemStorage())
        game->GetSystemStorage()->AddActivatedEquipmentSkill(EnumUtility::ToString(slot.Name));
}

// Works on the slot itself and not a copy, because the new count is written back to it. If the
// equipment is no longer placed, nothing is spent.
void StreamingSkills::ConsumeEquipmentSkillUsage(int index) {
    if (index < 0 || index >= static_cast<int>(_selectedEquipments.size())) return;
    StreamingEquipmentSlot& slot = _selectedEquipments[static_cast<std::size_t>(index)];
    if (EquipmentUsageConstants::IsUnlimitedUsage(slot.Name)) return;
    const std::shared_ptr<Cell> anchor = FirstPlacedEquipmentCell(slot.Name);
    const std::shared_ptr<Building> building = anchor ? anchor->CurrentBuilding() : nullptr;
    if (!building) return;
    const bool broken = building->ConsumeSkillUsage();
    slot.SkillUsesLeft = building->SkillUsageRemaining();
    StreamingPanelView* view = _view.Get();
    if (view) view->SetSkillUsesLeft(index, slot.SkillUsesLeft);
    // A broken one stays placed until the stream is over.
    if (broken) {
        // The position is kept with the name, because the same equipment can be placed more than
        // once and only this copy is broken.
        _brokenEquipmentsAfterStreaming.emplace_back(slot.Name, anchor->GridPosition());
        if (view) view->AddBrokenEquipment(slot.Equipment.TitleKey);
    }
}

bool StreamingSkills::CheckSkillCondition(const SkillConditionData& condition) const {
    const std::shared_ptr<const StreamingScoreData> score = _model ? _model->Score().Value() : nullptr;
    const StreamingScoreData current = score ? *score : StreamingScoreData{};
    switch (condition.ConditionType) {
        // Strictly over: a score of 100 does not pass a threshold of 100.
        case SkillConditionType::StatusOver:
            return GetScoreByStatus(current, condition.ConditionTargetStatus) > condition.ConditionThreshold;
        // A tie counts as highest, so the condition also holds while all four scores are still 0.
        case SkillConditionType::StatusIsHighest: {
            const int own = GetScoreByStatus(current, condition.ConditionTargetStatus);
            return std::all_of(kSkillStatuses.begin(), kSkillStatuses.end(),
                               [&](StreamStatus s) { return own >= GetScoreByStatus(current, s); });
        }
        case SkillConditionType::IsTrend: return _settings && _settings->IsTrendCategory();
        // A condition type not handled above does not hold the skill back.
        default: return true;
    }
}

void StreamingSkills::ApplySkillEffect(const EquipmentSkillData& skill, platform::RectTransform* card) {
    if (!_model) return;
    for (const SkillEffectData& effect : skill.SkillEffectDataList) {
        if (effect.Category == ItemCategory::StreamingScore && effect.Style != StreamStatus::None) {
            std::vector<StreamStatus> targets;
            if (effect.Style == StreamStatus::Status_All)
                targets.assign(kSkillStatuses.begin(), kSkillStatuses.end());
            else
                targets.push_back(effect.Style);
            for (StreamStatus status : targets) {
                float amount = 0.0f;
                if (effect.ValueType == EffectValueType::RealValue) {
                    amount = effect.Value;
                } else if (effect.ValueType == EffectValueType::Multiplier) {
                    // The multiplier works on the current score of the same status and the result
                    // is added to it: 0.5 on a score of 200 adds 100. With Status_All each status
                    // is scaled by its own score.
                    const auto score = _model->Score().Value();
                    amount = effect.Value * static_cast<float>(score ? GetScoreByStatus(*score, status) : 0);
                }
                // Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2
                // and 3.5 becomes 4. A result of zero or less is skipped, so a skill cannot lower
                // a score.
                const int value = static_cast<int>(std::nearbyint(amount));
                if (value <= 0) continue;
                if (card)
                    _model->AddScoreFromSkillCard(status, value, card->Ref<platform::RectTransform>());
                else
                    _model->AddScore(status, value);
            }
        } else if (effect.Category == ItemCategory::Reward && effect.ItemName != ItemName::None) {
            // Reward bonuses are not worked out here; type and value go to the model as they are.
            // Item_Status takes its own path because it raises status gains, not an item's reward.
            if (effect.ItemName == ItemName::Item_Status)
                _model->AddStatusGainBonus(effect.ValueType, effect.Value);
            else
                _model->AddRewardBonus(effect.ItemName, effect.ValueType, effect.Value);
        }
    }
}

}  // namespace game
