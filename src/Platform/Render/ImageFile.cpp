/*
 * Turns a picture file into pixels in stages, so that cheap checks on the raw bytes come before
 * the costly decode. Load calls Decode, which reads the whole file into memory, checks PNG data,
 * asks ReadHeaderSize for acceptable dimensions, and only then hands the same bytes to SDL_image.
 * Load copies the resulting surface into tightly packed rows and frees it. Failures travel upward
 * as a reason string, which Load logs. The only state kept between calls is the decode observer.
 */
#include "Platform/Render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <fstream>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "Platform/Log.h"
#include "Platform/Render/PngCheck.h"

namespace game::platform {

// Coordinates outside the picture give transparent black instead of reading past the buffer.
// Channels are scaled from 0..255 to 0..1, so a byte of 51 becomes 0.2.
Color ImagePixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

namespace {

// A function-local static, empty until SetDecodeObserver fills it, which is why Decode tests it
// before calling.
ImageFile::DecodeObserver& DecodeWatcher() {
    static ImageFile::DecodeObserver observer;
    return observer;
}

// The caller must have checked that `count` bytes exist from `at`; a count above 4 would push the
// high bytes out. The cast keeps a byte of 0x80 or more from sign-extending over the others. Bytes
// 0x01 0x2C give 300.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | std::uint8_t(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// A JPEG's size is in its frame header (SOF0 to SOF15 but DHT, JPG and DAC), after any segments
// before it; none when the scan starts first or the bytes end.
std::optional<std::pair<std::uint32_t, std::uint32_t>> JpegSize(std::string_view bytes) {
    // Starts after the two-byte start-of-image marker that ReadHeaderSize has already matched.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (std::uint8_t(bytes[at]) != 0xFF) return std::nullopt;
        const std::uint8_t marker = std::uint8_t(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length of its own
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        const std::uint32_t length = BigEndian(bytes, at + 2, 2);
        // The length counts its own two bytes, so a smaller one is malformed.
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes of length cover the length itself, the sample precision, the height and
            // the width, which ends at offset 9 from the marker.
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            // The header stores height before width; the pair is returned width first.
            return std::pair{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 puts the next
        // marker at 20. A length running past the end stops the loop, and no size is found.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

ImageFile::HeaderSize ImageFile::ReadHeaderSize(std::string_view bytes) {
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    if (PngCheck::IsPng(bytes)) {
        // The 8-byte signature, the chunk length and the chunk type come first, so width sits at
        // 16 and height at 20, and 24 bytes are enough. A shorter file leaves `size` empty and is
        // refused below.
        if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") size = std::pair{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
    } else if (bytes.size() >= 3 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8 &&
               std::uint8_t(bytes[2]) == 0xFF) {
        size = JpegSize(bytes);
    } else {
        return {std::nullopt, "not a PNG or JPEG picture"};
    }
    if (!size || size->first == 0 || size->second == 0) return {std::nullopt, "no size in its header"};
    const auto [width, height] = *size;
    if (width > static_cast<std::uint32_t>(MaxSide) || height > static_cast<std::uint32_t>(MaxSide))
        return {std::nullopt, fmt::format("too large to decode: {}x{}, more than {} pixels a side", width, height, MaxSide)};
    // The side limit alone would let 16384x16384 through, which takes 1 GB at 4 bytes a pixel.
    // Exactly the budget is accepted, such as 16384x1024.
    const std::uint64_t decoded = std::uint64_t{width} * height * 4;
    // The message rounds megabytes up, so a picture just over the limit doesn't appear to equal
    // it: 4097x4096 reads as 65 MB against 64.
    if (decoded > DecodedBytesBudget)
        return {std::nullopt, fmt::format("too large to decode: {}x{} takes {} MB, more than the {} MB allowed", width, height,
                                          (decoded + (1u << 20) - 1) >> 20, DecodedBytesBudget >> 20)};
    return {SizeI{static_cast<int>(width), static_cast<int>(height)}, {}};
}

void ImageFile::SetDecodeObserver(DecodeObserver observer) { DecodeWatcher() = std::move(observer); }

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
    // SDL takes the buffer's length as an int, so the cast further down relies on this check.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        why = "too large";
        return nullptr;
    }
    // A PNG by its first bytes (the decoder's own test), or cut before its signature ends.
    if (bytes.starts_with(PngCheck::Signature.substr(0, 4)) || PngCheck::Signature.starts_with(bytes)) {
        if (auto problem = PngCheck::Problem(bytes)) {
            why = "damaged PNG: " + *problem;
            return nullptr;
        }
    }
    // The decoder takes the header's size at its word and asks for all of it at once.
    if (HeaderSize header = ReadHeaderSize(bytes); !header.size) {
        why = std::move(header.problem);
        return nullptr;
    }
    // Called before decoding, so a file that the decoder then rejects is reported too.
    if (DecodeWatcher()) DecodeWatcher()(path);
    // SDL reads from `bytes` without copying it, so the string must stay alive until decoding
    // ends. IMG_Load_RW closes the source even when it fails.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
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
    // RGBA32 means the bytes lie in R, G, B, A order on either endianness, as At expects. The
    // conversion makes a new surface, so the loaded one is freed before the result is tested and
    // neither path leaks it.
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
        // Copied row by row because a surface's pitch may include padding after the pixels, while
        // the destination rows are exactly width * 4 bytes.
        std::memcpy(&pixels.rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace game::platform
