/*
 * Reads the build configuration from JSON; the fallbacks passed here repeat the header's field
 * initialisers, so the two must be changed together.
 */
#include "Repository/Config/BuildConfigSO.h"

#include "Repository/Common/JsonAssetReader.h"

namespace game {

BuildConfigSO BuildConfigSO::FromJson(std::string_view text) {
    const JsonAssetReader reader("BuildConfigSO");
    const nlohmann::json document = reader.Parse(text);
    return BuildConfigSO(reader.Enum(document, "_deployStore", game::DeployStore::Steam),
                         reader.Bool(document, "_enableDebugLog", true), reader.Bool(document, "_hasSplash", true));
}

}  // namespace game
