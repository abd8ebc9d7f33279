#pragma once

#include "GameInputs/IInputPreferences.h"

namespace game {

// The input provider's preferences in the game's preference store.
class StoredInputPreferences final : public IInputPreferences {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
};

}  // namespace game
