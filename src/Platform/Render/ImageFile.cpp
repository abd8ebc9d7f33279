/*
 * Turns an image file into tightly packed RGBA bytes. Decode reads the whole file into memory,
 * checks PNG data there and hands the same buffer to SDL_image; Load converts the resulting
 * surface and copies it out row by row. Decode reports a failure through `why`, which Load logs
 * before it returns an empty optional.
 */
#include "Platform/Render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <fstream>
#include <sstream>

#include "Platform/Log.h"
#include "Platform/Render/PngCheck.h"

namespace game::platform {

// Outside the image the answer is transparent black, so callers may probe past an edge. Inside a
// picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Color ImagePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

SDL_Surface* ImageFile::Decode(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open it";
        return nullptr;
    }
    std::ostringstream read;
    read << in.rdbuf();
    if (in.bad()) {
        why = "cannot read it";
        return nullptr;
    }
    const std::string bytes = std::move(read).str();
    // SDL takes the buffer size as an int, so the cast further down relies on this limit.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        why = "too large";
        return nullptr;
    }
    // A PNG by its first bytes (the decoder's own test), or cut before its signature ends.
    if (bytes.starts_with(PngCheck::Signature.substr(0, 4)) || PngCheck::Signature.starts_with(bytes)) {
        // An empty file also gets here, because every string starts with the empty one.
        if (auto problem = PngCheck::Problem(bytes)) {
            why = "damaged PNG: " + *problem;
            return nullptr;
        }
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The stream only borrows `bytes`, which must outlive this call; freesrc makes SDL_image close
    // the stream even when decoding fails.
    SDL_Surface* decoded = source ? IMG_Load_RW(source, /*freesrc=*/1) : nullptr;
    if (!decoded) why = IMG_GetError();
    return decoded;
}

std::optional<ImagePixels> ImageFile::Load(const std::string& path) {
    std::string why;
    SDL_Surface* loaded = Decode(path, why);
    if (!loaded) {
        Log::Warning("Image {} could not be read: {}", path, why);
        return std::nullopt;
    }
    // RGBA32 means the byte order R, G, B, A in memory on either endianness, which At relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Warning("Image {} could not be converted: {}", path, SDL_GetError());
        return std::nullopt;
    }
    ImagePixels pixels;
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    pixels.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface row may be padded, so the source steps by pitch and the destination by width *
        // 4.
        std::memcpy(&pixels.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace game::platform
