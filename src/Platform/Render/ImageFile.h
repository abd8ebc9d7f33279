#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"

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
};

}  // namespace game::platform
