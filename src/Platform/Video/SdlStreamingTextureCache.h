#pragma once

#include <cstdint>
#include <list>

#include "Platform/Render/IRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace game::platform {

// The SDL textures behind streaming pictures, a few at a time: a picture is uploaded when its
// version changes, and the one drawn longest ago makes room for a new one. Pictures never tell
// the renderer that they are gone, so a small cap bounds the memory, and a texture no frame drew
// for IdleFrames frames is let go (a picture drawn again is uploaded again from its pixels).
class SdlStreamingTextureCache {
public:
    static constexpr std::size_t Capacity = 4;
    static constexpr std::uint64_t IdleFrames = 30;

    explicit SdlStreamingTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlStreamingTextureCache();
    SdlStreamingTextureCache(const SdlStreamingTextureCache&) = delete;
    SdlStreamingTextureCache& operator=(const SdlStreamingTextureCache&) = delete;

    // The texture showing the picture's current pixels; null for an empty picture or when SDL
    // cannot make one.
    SDL_Texture* Upload(const StreamingPicture& picture);
    // Ends a frame: textures that have not been drawn for IdleFrames frames are destroyed.
    void EndFrame();
    std::size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::uint64_t key = 0;
        std::uint64_t version = 0;
        SizeI size;
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
    };

    SDL_Renderer* _renderer;
    std::uint64_t _frame = 0;
    std::list<Entry> _entries;  // most recently drawn first
};

}  // namespace game::platform
