#pragma once

#include <string_view>

#include "Repository/Enums/GameEnums.h"

namespace game {

// The build configuration asset.
//
// JSON layout (missing fields keep the values below):
//   { "_deployStore": "Steam", "_enableDebugLog": true, "_hasSplash": true }
// "_deployStore" is a DeployStore identifier (any letter case) or its number.
class BuildConfigSO {
public:
    BuildConfigSO() = default;
    BuildConfigSO(game::DeployStore deployStore, bool enableDebugLog, bool hasSplash)
        : _deployStore(deployStore), _enableDebugLog(enableDebugLog), _hasSplash(hasSplash) {}

    static BuildConfigSO FromJson(std::string_view text);

    game::DeployStore DeployStore() const { return _deployStore; }
    bool HasSplash() const { return _hasSplash; }
    // Diagnostic logging stays off in this build, whatever the asset says.
    bool EnableDebugLog() const { return false; }

private:
    game::DeployStore _deployStore = game::DeployStore::Steam;
    bool _enableDebugLog = true;
    bool _hasSplash = true;
};

}  // namespace game
