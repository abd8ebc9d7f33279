#pragma once

#include <cstdint>

#include "Platform/Math/Vector3.h"

namespace game {

// The global tuning values of the master data.
struct CommonConstants {
    std::int32_t NormalInterval = 0;
    std::int32_t HighSpeedInterval = 0;
    // The two ends of the residents' walking-speed range per game speed, in either order.
    float NormalInhabitantMaxSpeed = 0.0f;
    float NormalInhabitantMinSpeed = 0.0f;
    float HighInhabitantMaxSpeed = 0.0f;
    float HighInhabitantMinSpeed = 0.0f;
    platform::Vector3 InitCameraPosition;
    float InitCameraSize = 0.0f;
    std::int32_t MoveBuildingCost = 0;
    std::int32_t DeleteBuildingCost = 0;
    std::int32_t MaxSayingSoliloquySecond = 0;
    std::int32_t SoliloquyPercentPerWalk = 0;
    std::int32_t MentalBreakRestingPeriodDays = 2;

    CommonConstants Clone() const { return *this; }
    friend bool operator==(const CommonConstants&, const CommonConstants&) = default;
};

}  // namespace game
