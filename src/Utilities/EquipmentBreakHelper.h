#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Math/Vector3Int.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// Takes broken equipment out of the office, tells the player, and recomputes the bonuses.
class EquipmentBreakHelper {
public:
    using BrokenEquipment = std::pair<BuildingName, platform::Vector3Int>;
    // Display text by table and key; the key itself when the text is missing.
    using TextLookup = std::function<std::string(std::string_view table, std::string_view key)>;

    static constexpr float NoticeDurationSeconds = 3.0f;

    // Replaces the text look-up (nullptr: the game's localised texts).
    static void SetTextLookup(TextLookup lookup);

    // Breaks one placed piece now; an equipment action passes stopAutoMode = true.
    static void BreakEquipment(BuildingName buildingName, const platform::Vector3Int& cellPosition, bool stopAutoMode);
    // Breaks the pieces a stream used up: one notice each, one bonus recalculation at the end.
    static void ProcessBrokenEquipmentsAfterStreaming(const std::vector<BrokenEquipment>& brokenEquipments);
    static std::string GetEquipmentLocalizedName(BuildingName buildingName);

private:
    static void PostBreakNotice(const std::string& equipmentName);
};

}  // namespace game
