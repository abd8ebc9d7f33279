#pragma once

#include <memory>
#include <string>

#include "Platform/Assets/AssetFile.h"

namespace game::platform {

// A PNG image kept as its encoded bytes with its size; the renderer decodes it when it first
// draws it, so loading stays cheap and free of any graphics backend.
class ImageAsset {
public:
    ImageAsset(std::string address, std::string pngBytes, int width, int height)
        : _address(std::move(address)), _bytes(std::move(pngBytes)), _width(width), _height(height) {}
    // Checks the PNG signature and header; anything else fails the load.
    static std::shared_ptr<ImageAsset> FromFile(const AssetFile& file);
    // An image listed in the catalogue whose art does not exist yet: the renderer draws it as a
    // labelled placeholder, so screens work before their art does.
    static std::shared_ptr<ImageAsset> Placeholder(const std::string& address) {
        return std::make_shared<ImageAsset>(address, std::string(), 0, 0);
    }
    bool IsPlaceholder() const { return _bytes.empty(); }

    const std::string& Address() const { return _address; }
    const std::string& PngBytes() const { return _bytes; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    std::string _address;
    std::string _bytes;
    int _width;
    int _height;
};

}  // namespace game::platform
