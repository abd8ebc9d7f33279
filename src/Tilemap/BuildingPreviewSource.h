#pragma once

#include <optional>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/BuildingData.h"

namespace game {

enum class RelocationStep : std::int32_t { Pick = 0, Relocate = 1 };

// What the building controls choose, as far as the placement preview reads it: the building to
// place (or the picked one while moving), its orientation and the relocation step.
struct BuildingPreviewSource {
    platform::ReactiveProperty<std::optional<BuildingData>> CurrentBuildingData;
    platform::ReactiveProperty<Orientation> CurrentBuildingDirection{Orientation::BR};
    platform::ReactiveProperty<RelocationStep> CurrentRelocationStep{RelocationStep::Pick};
};

}  // namespace game
