#pragma once

#include <filesystem>
#include <memory>

#include "Repository/Config/BuildConfigSO.h"
#include "Repository/MasterData/StaticDataRepository.h"
#include "Repository/Stores/StaticDataStore.h"

namespace game {

// Builds the master data from the texts of the loaded data assets. The start-up loads the assets
// by their addresses (StaticDataAssetAddress) and hands their texts in through a text source.
class StaticDataLoader {
public:
    // The 34 assets of the reader (all but the build configuration), each parsed from its text.
    static StaticDataRepositoryAssets ParseAssets(const TextSource& textOfAddress);
    static BuildConfigSO ParseBuildConfig(const TextSource& textOfAddress);

    // Reader and store in one step. The terrain table is read through the same text source.
    static std::unique_ptr<StaticDataStore> BuildStore(const TextSource& textOfAddress,
                                                       std::filesystem::path persistentDataPath = {});

    // Reads assets from a folder laid out like assets/, data assets from the files they alias (tests, tools).
    static TextSource FolderTextSource(std::filesystem::path assetRoot);
    // Reads through the asset store: a blocking load whose handle is released as soon as the text is taken.
    static TextSource AssetStoreTextSource();
};

}  // namespace game
