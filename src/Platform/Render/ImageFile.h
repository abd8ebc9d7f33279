#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
    // The largest picture decoded. No texture can be made past the renderer's side, and one file
    // must not take the game's memory: the largest shipped picture decodes to under 7 MB.
    static constexpr int MaxSide = 16384;
    static constexpr std::uint64_t DecodedBytesBudget = std::uint64_t{64} * 1024 * 1024;

    // What a picture's first bytes say of its size before anything is decoded: the size, or why it
    // is not decoded (none readable, a side past MaxSide, or more than the budget decoded).
    struct HeaderSize {
        std::optional<SizeI> size;
        std::string problem;
    };
    static HeaderSize ReadHeaderSize(std::string_view bytes);

    // None (and a logged reason) when the file is missing or is no image.
    static std::optional<ImagePixels> Load(const std::string& path);

    // The decoded picture (the caller frees it), or null with the reason in `why`. The file is read
    // once; a picture whose header size is refused, or a PNG whose chunks are not whole, never
    // reaches the decoder.
    static SDL_Surface* Decode(const std::string& path, std::string& why);

    // Told the path of each file handed to the decoder (tests watch what is decoded); main thread.
    using DecodeObserver = std::function<void(const std::string& path)>;
    static void SetDecodeObserver(DecodeObserver observer);
};

}  // namespace game::platform
