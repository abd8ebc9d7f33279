#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"

struct SDL_Surface;

namespace game::platform {

// An image file read into plain RGBA bytes (checking screenshots, reading thumbnails).
struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    Color At(int x, int y) const;
};

class ImageFile {
public:
    // None (and a logged reason) when the file is missing or is no image.
    static std::optional<ImagePixels> Load(const std::string& path);

    // The decoded picture (the caller frees it), or null with the reason in `why`. The file is read
    // once, and a PNG whose chunks are not whole is refused before it reaches the decoder.
    static SDL_Surface* Decode(const std::string& path, std::string& why);
};

}  // namespace game::platform
