#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace game::platform {

// A picture a video player draws into and an image shows: RGBA pixels of a fixed size, drawn by
// the renderer as a streaming texture. Every change bumps the version, so the renderer uploads
// the pixels only when they changed.
class MovieTexture {
public:
    MovieTexture(SizeI size, std::string name);
    MovieTexture(const MovieTexture&) = delete;
    MovieTexture& operator=(const MovieTexture&) = delete;

    SizeI Size() const { return _size; }
    const std::string& Name() const { return _name; }
    std::uint64_t Version() const { return _version; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }

    void Clear(Color color);
    // `rgba` holds Size().width * Size().height pixels, rows packed.
    void Write(const std::uint8_t* rgba);
    // One pixel, for tests and screenshots; transparent outside.
    Color At(int x, int y) const;
    StreamingPicture Picture() const;

private:
    std::uint64_t _key;
    std::uint64_t _version = 1;
    SizeI _size;
    std::string _name;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace game::platform
