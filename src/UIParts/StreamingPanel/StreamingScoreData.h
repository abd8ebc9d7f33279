#pragma once

#include <cstdint>

#include "Platform/Math/Vector3.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class RectTransform;
}

namespace game {

// The four status scores of a stream. Handed around by reference; a published record is never
// changed: a new score is a new record.
struct StreamingScoreData {
    std::int32_t Planning = 0;
    std::int32_t Voice = 0;
    std::int32_t Game = 0;
    std::int32_t Talk = 0;

    std::int64_t Total() const { return std::int64_t{Planning} + Voice + Game + Talk; }
    friend bool operator==(const StreamingScoreData&, const StreamingScoreData&) = default;
};

// One score popup event: the points count only once the popup has landed.
struct ScorePopupData {
    StreamStatus StatusType = StreamStatus::None;
    std::int32_t Value = 0;
    platform::Vector3 WorldPosition{};
    bool IsFromSkillCard = false;
    platform::WeakRef<platform::RectTransform> SkillCardTransform;
    bool IsAdviceBonus = false;
};

}  // namespace game
