/*
 * Keeps SDL textures in a list ordered by last use. Upload looks a picture up by key, makes a
 * texture when none fits, moves the entry to the front and copies pixels only when the version
 * differs. EndFrame has to run once a frame, because its counter is what ages the entries. The
 * cache owns the textures, so callers must not destroy what Upload returns.
 */
#include "Platform/Video/SdlStreamingTextureCache.h"

#include <SDL.h>

#include "Platform/Log.h"

namespace game::platform {

SdlStreamingTextureCache::~SdlStreamingTextureCache() {
    // SDL_DestroyRenderer also frees the textures made from its renderer, so the cache has to be
    // destroyed before the renderer.
    for (Entry& entry : _entries) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlStreamingTextureCache::Upload(const StreamingPicture& picture) {
    if (!picture.rgba || picture.size.width <= 0 || picture.size.height <= 0) return nullptr;
    auto it = _entries.begin();
    while (it != _entries.end() && it->key != picture.key) ++it;
    if (it != _entries.end() && (it->size.width != picture.size.width || it->size.height != picture.size.height)) {
        // An SDL texture cannot be resized, so the entry is dropped and the branch below makes a
        // new one.
        SDL_DestroyTexture(it->texture);
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) {
        if (_entries.size() >= Capacity) {
            SDL_DestroyTexture(_entries.back().texture);
            _entries.pop_back();
        }
        // Static: pictures are replaced whole with SDL_UpdateTexture, and a streaming texture would
        // keep a second copy of the pixels for locking.
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 picture.size.width, picture.size.height);
        if (!texture) {
            Log::Warning("Renderer: no {}x{} streaming texture: {}", picture.size.width, picture.size.height,
                         SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Version 0 of a new entry never matches, so the first draw always uploads.
        _entries.push_front(Entry{picture.key, picture.version + 1, picture.size, texture, _frame});
    } else if (it != _entries.begin()) {
        _entries.splice(_entries.begin(), _entries, it);
    }
    Entry& entry = _entries.front();
    entry.lastFrame = _frame;
    // A new entry starts at picture.version + 1: a picture at version 7 is stored as 8, differs
    // here and is uploaded. The version is recorded only on success, so a failed upload is tried
    // again on the next call.
    if (entry.version != picture.version) {
        if (SDL_UpdateTexture(entry.texture, nullptr, picture.rgba, picture.size.width * 4) != 0) {
            Log::Warning("Renderer: cannot upload a streaming picture: {}", SDL_GetError());
            return nullptr;
        }
        entry.version = picture.version;
    }
    return entry.texture;
}

}  // namespace game::platform

namespace game::platform {

void SdlStreamingTextureCache::EndFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        // A texture last drawn in frame 10 stays while the counter is at most 40 and goes when it
        // reaches 41.
        if (_frame - it->lastFrame > IdleFrames) {
            SDL_DestroyTexture(it->texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace game::platform
