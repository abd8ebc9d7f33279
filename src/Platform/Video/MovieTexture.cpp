#include "Platform/Video/MovieTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace game::platform {

namespace {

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
      _pixels(static_cast<std::size_t>(_size.width) * static_cast<std::size_t>(_size.height) * 4, 0) {}

void MovieTexture::Clear(Color color) {
    const std::uint8_t px[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (std::size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], px, 4);
    ++_version;
}

void MovieTexture::Write(const std::uint8_t* rgba) {
    if (!rgba) return;
    std::memcpy(_pixels.data(), rgba, _pixels.size());
    ++_version;
}

Color MovieTexture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _size.width || y >= _size.height) return Color::Clear();
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(_size.width) + static_cast<std::size_t>(x)) * 4;
    return {_pixels[i] / 255.0f, _pixels[i + 1] / 255.0f, _pixels[i + 2] / 255.0f, _pixels[i + 3] / 255.0f};
}

StreamingPicture MovieTexture::Picture() const { return {_key, _version, _size, _pixels.data()}; }

}  // namespace game::platform
