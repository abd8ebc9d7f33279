#pragma once

#include <memory>
#include <string_view>

#include "Platform/Render/FontCatalog.h"
#include "Platform/Render/IRenderer.h"

struct SDL_Renderer;

namespace game::platform {

// Sets text with SDL_ttf through a language's font chain, one face per run of characters, and
// keeps the rendered runs as textures (least recently used go first) so a steady screen costs
// no rasterising.
class SdlTextRenderer final : public IFontMetrics {
public:
    // `renderer` may be null for metrics only. The catalogue must outlive this object.
    SdlTextRenderer(SDL_Renderer* renderer, const FontCatalog& catalog);
    ~SdlTextRenderer() override;
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    float MeasureWidth(std::string_view utf8, const FontSpec& font) override;
    float LineHeight(const FontSpec& font) override;
    float Ascent(const FontSpec& font) override;
    bool HasGlyphs(std::string_view utf8, const FontSpec& font) override;

    // False when no face could be opened for the language: the caller shows a stand-in.
    bool Draw(std::string_view utf8, float x, float y, const FontSpec& font, Color color);
    std::size_t CachedRunCount() const;
    // Pixel bytes of the runs kept; bounded, except that what one frame draws always stays.
    std::size_t CachedRunBytes() const;
    // Marks a frame's end: runs drawn before it may make room for new ones.
    void EndFrame();
    // Faces opened so far: a chain opens a face only when its text needs it.
    std::size_t OpenFaceCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace game::platform
