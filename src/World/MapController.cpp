#include "World/MapController.h"

#include <string_view>

#include "Repository/Enums/EnumUtility.h"

namespace game {

int MapController::GetAreaNumberFromTerrain(TerrainName terrainName) {
    const std::string_view identifier = EnumUtility::ToIdentifier(terrainName);
    constexpr std::string_view prefixes[] = {"Area01", "Area02", "Area03", "Area04"};
    for (int i = 0; i < 4; ++i) {
        if (identifier.starts_with(prefixes[i])) return i + 1;
    }
    return 0;
}

}  // namespace game
