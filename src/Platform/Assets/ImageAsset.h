#pragma once

#include <memory>
#include <string>

#include "Platform/Assets/AssetFile.h"
#include "Platform/Render/ImagePins.h"

namespace game::platform {

// A PNG image known by its address and size; the renderer decodes the file when it first draws
// it, so loading stays cheap and free of any graphics backend, and no copy of the file is kept.
// While an image asset lives (a handle holds it), the renderer keeps its texture once drawn.
class ImageAsset {
public:
    ImageAsset(std::string address, const std::string& pngBytes, int width, int height)
        : _address(std::move(address)), _placeholder(pngBytes.empty()), _width(width), _height(height) {
        if (!_placeholder) ImagePins::Pin(_address);
    }
    ~ImageAsset() {
        if (!_placeholder) ImagePins::Unpin(_address);
    }
    ImageAsset(const ImageAsset&) = delete;
    ImageAsset& operator=(const ImageAsset&) = delete;
    // Checks the PNG signature and header; anything else fails the load.
    static std::shared_ptr<ImageAsset> FromFile(const AssetFile& file);
    // An image listed in the catalogue whose art does not exist yet: the renderer draws it as a
    // labelled placeholder, so screens work before their art does.
    static std::shared_ptr<ImageAsset> Placeholder(const std::string& address) {
        return std::make_shared<ImageAsset>(address, std::string(), 0, 0);
    }

    const std::string& Address() const { return _address; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    std::string _address;
    bool _placeholder;
    int _width;
    int _height;
};

}  // namespace game::platform
