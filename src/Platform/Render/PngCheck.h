#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game::platform {

// A picture's bytes checked before any decoder sees them. The PNG reader we decode with does not
// stop at a short read: a file cut inside one of its chunks can make it loop for good. So every
// chunk is walked to IEND with its length and CRC, and a picture that fails is not decoded.
class PngCheck {
public:
    static constexpr std::string_view Signature = "\x89PNG\r\n\x1a\n";

    static bool IsPng(std::string_view bytes) { return bytes.starts_with(Signature); }

    // Why a PNG file's bytes cannot be decoded safely; none when every chunk up to IEND is whole.
    static std::optional<std::string> Problem(std::string_view bytes);
};

}  // namespace game::platform
