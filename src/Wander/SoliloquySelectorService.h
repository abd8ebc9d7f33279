#pragma once

#include <optional>
#include <string>

#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/SoliloquyData.h"

namespace game {

// Which line a resident says: among its lines whose episode has been read and that are not on
// screen, weighted by each line's probability.
class SoliloquySelectorService {
public:
    static constexpr const char* TableName = "StringSoliloquyTable";

    static std::optional<SoliloquyData> SelectSoliloquy(game::ResidentKey residentKey);
    // The key itself when the table lacks the text.
    static std::string GetLocalizedText(const SoliloquyData& soliloquy);
};

}  // namespace game
