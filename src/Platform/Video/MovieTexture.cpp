/*
 * Keeps one RGBA picture in memory for a renderer to stream. The stored picture may have another
 * size than the texture, and At maps between the two. Clear and each accepted Write raise the
 * version, so a change can be told without comparing pixels. Picture hands out a bare pointer,
 * which a Clear or a Write of another size can invalidate.
 */
#include "Platform/Video/MovieTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace game::platform {

namespace {

// Unique among textures for the life of the process, from whichever thread they are made.
std::uint64_t NextKey() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

MovieTexture::MovieTexture(SizeI size, std::string name)
    : _key(NextKey()),
      _size{std::max(size.width, 1), std::max(size.height, 1)},
      _name(std::move(name)),
      _pixels(4, 0) {}

void MovieTexture::Clear(Color color) {
    // One colour stretched is the same picture as a whole buffer of it.
    _pixelSize = {1, 1};
    _pixels.assign({Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)});
    _pixels.shrink_to_fit();
    ++_version;
}

void MovieTexture::Write(const std::uint8_t* rgba) { Write(rgba, _size); }

void MovieTexture::Write(const std::uint8_t* rgba, SizeI size) {
    if (!rgba || size.width <= 0 || size.height <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
    if (size.width != _pixelSize.width || size.height != _pixelSize.height) {
        _pixels.assign(bytes, 0);
        _pixels.shrink_to_fit();
        _pixelSize = size;
    }
    std::memcpy(_pixels.data(), rgba, bytes);
    ++_version;
}

Color MovieTexture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _size.width || y >= _size.height) return Color::Clear();
    // Scales to the stored picture: with a width of 1920 over 960 stored pixels, x 1919 reads
    // column 959. The 64-bit product cannot overflow.
    const auto px = static_cast<std::size_t>(static_cast<std::int64_t>(x) * _pixelSize.width / _size.width);
    const auto py = static_cast<std::size_t>(static_cast<std::int64_t>(y) * _pixelSize.height / _size.height);
    const std::size_t i = (py * static_cast<std::size_t>(_pixelSize.width) + px) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

StreamingPicture MovieTexture::Picture() const { return {_key, _version, _pixelSize, _pixels.data()}; }

}  // namespace game::platform
