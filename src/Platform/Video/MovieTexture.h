#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Render/IRenderer.h"

namespace game::platform {

// A picture a video player draws into and an image shows, drawn by the renderer as a streaming
// texture stretched over the image. Size() is the picture's size as laid out; the pixels are kept
// at the size they were written at (a small movie is not blown up into a large buffer, a cleared
// picture is one pixel), and At() reads them in laid-out coordinates. Every change bumps the
// version, so the renderer uploads the pixels only when they changed.
class MovieTexture {
public:
    MovieTexture(SizeI size, std::string name);
    MovieTexture(const MovieTexture&) = delete;
    MovieTexture& operator=(const MovieTexture&) = delete;

    SizeI Size() const { return _size; }
    const std::string& Name() const { return _name; }
    std::uint64_t Version() const { return _version; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // The size the pixels are kept at.
    SizeI PixelSize() const { return _pixelSize; }

    void Clear(Color color);
    // `rgba` holds Size().width * Size().height pixels, rows packed.
    void Write(const std::uint8_t* rgba);
    // `rgba` holds `size.width * size.height` pixels, rows packed; shown stretched over Size().
    void Write(const std::uint8_t* rgba, SizeI size);
    // One pixel, for tests and screenshots; transparent outside.
    Color At(int x, int y) const;
    StreamingPicture Picture() const;

private:
    std::uint64_t _key;
    std::uint64_t _version = 1;
    SizeI _size;
    SizeI _pixelSize{1, 1};
    std::string _name;
    std::vector<std::uint8_t> _pixels;
};

}  // namespace game::platform
