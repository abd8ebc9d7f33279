/*
 * Carries out the breaking of office equipment: the building leaves the world, the equipment bonus
 * is worked out again and the player sees a notice with the localized name. One entry point
 * handles a single break, the other a batch after a stream. Both skip world steps when no world
 * controller exists, yet still post the notice. The text lookup is the one piece of state kept
 * here.
 */
#include "Utilities/EquipmentBreakHelper.h"

#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeManager.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "World/WorldController.h"

namespace game {

namespace {

// A function-local static is created on first use, so the lookup can be set or read at any point
// of start-up.
EquipmentBreakHelper::TextLookup& Lookup() {
    static EquipmentBreakHelper::TextLookup lookup;
    return lookup;
}

// A lookup that has been set replaces the localization tables completely; its answer is used even
// if it is empty.
std::string GetText(std::string_view table, std::string_view key) {
    if (const auto& lookup = Lookup()) return lookup(table, key);
    return LocalizationHelper::GetString(table, key);
}

// Translations carry "{0}", each filled in one pass so a name holding "{0}" stays whole; only a
// text without it (the key itself, the table's fallback) has its first "X" filled, so a
// translation's own capital X stays.
std::string FillName(std::string_view text, std::string_view name) {
    constexpr std::string_view Placeholder = "{0}";
    std::string out;
    out.reserve(text.size() + name.size());
    if (text.find(Placeholder) == std::string_view::npos) {
        const std::size_t x = text.find('X');
        if (x == std::string_view::npos) return std::string(text);
        out.append(text.substr(0, x)).append(name).append(text.substr(x + 1));
        return out;
    }
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, Placeholder.size()) == Placeholder) {
            out += name;
            i += Placeholder.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

void EquipmentBreakHelper::SetTextLookup(TextLookup lookup) { Lookup() = std::move(lookup); }

// Falls back to the enum member name when the static data is not there or has no entry for the
// building.
std::string EquipmentBreakHelper::GetEquipmentLocalizedName(BuildingName buildingName) {
    if (const StaticDataStore* data = StoreAccess::Static()) {
        if (const EquipmentData* equipment = data->EquipmentDataDictionary().Find(buildingName)) {
            return GetText("StringEquipmentNameTable", equipment->TitleKey);
        }
    }
    return EnumUtility::ToString(buildingName);
}

void EquipmentBreakHelper::PostBreakNotice(const std::string& equipmentName) {
    // The key itself (the table's fallback) carries "X", translations "{0}".
    std::string text = FillName(GetText("StringUITable", "Xが壊れました"), equipmentName);
    if (NoticeManager* notices = NoticeManager::Instance()) {
        notices->Show(std::move(text), NoticeType::EquipmentBreak, NoticeDurationSeconds);
    }
}

// The bonus is recalculated after the removal, so the broken building no longer counts towards it.
void EquipmentBreakHelper::BreakEquipment(BuildingName buildingName, const platform::Vector3Int& cellPosition,
                                          bool stopAutoMode) {
    const std::string name = GetEquipmentLocalizedName(buildingName);
    if (WorldController* world = WorldController::Instance()) world->RemoveOfficeBuilding(cellPosition);
    if (WorldController* world = WorldController::Instance()) world->RecalculateAndApplyEquipmentBonus();
    PostBreakNotice(name);
    if (stopAutoMode) RuviAutoModeManager::Instance().StopAutoMode();
}

// The bonus is recalculated once, after all removals: three broken items give three notices but
// one recalculation. Auto mode is left as it is.
void EquipmentBreakHelper::ProcessBrokenEquipmentsAfterStreaming(const std::vector<BrokenEquipment>& brokenEquipments) {
    if (brokenEquipments.empty()) return;
    for (const auto& [buildingName, cellPosition] : brokenEquipments) {
        const std::string name = GetEquipmentLocalizedName(buildingName);
        if (WorldController* world = WorldController::Instance()) world->RemoveOfficeBuilding(cellPosition);
        PostBreakNotice(name);
    }
    if (WorldController* world = WorldController::Instance()) world->RecalculateAndApplyEquipmentBonus();
}

}  // namespace game
