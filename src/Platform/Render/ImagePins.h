#pragma once

#include <cstddef>
#include <string>

namespace game::platform {

// Images that something holds through an asset handle. The renderer lets go of the texture of an
// image that no frame has drawn for a while; an image pinned here keeps its texture however long
// it goes undrawn, so art a screen has loaded to show is ready when it shows. Counted: one pin per
// holder, released by each holder once. Main thread only.
class ImagePins {
public:
    static void Pin(const std::string& address);
    static void Unpin(const std::string& address);
    static bool IsPinned(const std::string& address);
    static std::size_t Count(const std::string& address);
};

}  // namespace game::platform
