#pragma once

#include <filesystem>
#include <memory>

#include "Platform/Assets/AssetFile.h"
#include "Platform/Video/MovieDecoder.h"

namespace game::platform {

// A movie file known to open: its path and what it holds. Loading checks the file, so a damaged
// movie fails its load instead of its playback.
class VideoClip {
public:
    VideoClip(std::filesystem::path file, MovieInfo info) : _file(std::move(file)), _info(info) {}
    // Throws with the reason when the file is no movie with a picture.
    static std::shared_ptr<VideoClip> FromFile(const AssetFile& file);
    // The same check on a file outside the asset store; null with the reason in `error`.
    static std::shared_ptr<VideoClip> Open(const std::filesystem::path& file, std::string& error);

    const std::filesystem::path& File() const { return _file; }
    const MovieInfo& Info() const { return _info; }

private:
    std::filesystem::path _file;
    MovieInfo _info;
};

}  // namespace game::platform
