#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/SceneSingleton.h"
#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/ImageAsset.h"
#include "Platform/Async/Task.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// Building, equipment and streamer thumbnails, loaded once and shared by every screen. Building
// thumbnails are preloaded in the background and read synchronously; streamer thumbnails load on
// request and can be awaited. Outlives scene reloads; the return to title empties it.
class ThumbnailCache : public SceneSingleton<ThumbnailCache> {
public:
    using Image = std::shared_ptr<platform::ImageAsset>;

    Image GetThumbnail(BuildingName buildingName) const;
    void PreloadThumbnails(const std::vector<BuildingName>& buildingNames);
    Image GetStreamerThumbnail(const std::string& thumbnailKey) const;
    platform::Task<Image> GetStreamerThumbnailAsync(std::string thumbnailKey);
    void ClearAll();

    bool IsLoading(BuildingName buildingName) const { return _loadingSet.contains(buildingName); }

protected:
    void OnDestroy() override;

private:
    platform::Task<> LoadThumbnailAsync(BuildingName buildingName);
    platform::Task<> LoadStreamerThumbnailAsync(std::string thumbnailKey);

    std::map<BuildingName, platform::AssetHandle<platform::ImageAsset>> _thumbnailHandles;
    std::map<BuildingName, Image> _thumbnailCache;
    std::set<BuildingName> _loadingSet;
    std::unordered_map<std::string, platform::AssetHandle<platform::ImageAsset>> _streamerThumbnailHandles;
    std::unordered_map<std::string, Image> _streamerThumbnailCache;
    std::set<std::string> _streamerLoadingSet;
};

}  // namespace game
