#pragma once

#include <cstdint>

#include "Repository/Enums/GameEnums.h"

namespace game {

// A resident character; a unique one is recorded once it has been created.
struct ResidentCharaData {
    ResidentKey Key = ResidentKey::Resident_None;
    bool IsUnique = false;
    bool IsVeteran = false;

    ResidentCharaData Clone() const { return *this; }
    friend bool operator==(const ResidentCharaData&, const ResidentCharaData&) = default;
};

}  // namespace game
