#include "Platform/Video/VideoClip.h"

#include <stdexcept>

namespace game::platform {

std::shared_ptr<VideoClip> VideoClip::Open(const std::filesystem::path& file, std::string& error) {
    auto decoder = MovieDecoder::Open(file, error);
    if (!decoder) return nullptr;
    // The first picture must decode too: a file whose header survived but whose data did not is
    // as unplayable as one that does not open.
    if (decoder->DecodeNextFrame() != MovieDecoder::Result::Frame) {
        error = file.string() + ": no picture decodes" +
                (decoder->LastError().empty() ? std::string() : " (" + decoder->LastError() + ")");
        return nullptr;
    }
    return std::make_shared<VideoClip>(file, decoder->Info());
}

std::shared_ptr<VideoClip> VideoClip::FromFile(const AssetFile& file) {
    std::string error;
    auto clip = Open(file.path, error);
    if (!clip) throw std::runtime_error(error);
    return clip;
}

}  // namespace game::platform
