#include "Platform/Render/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Log.h"
#include "Platform/Render/NullFontMetrics.h"
#include "Platform/Render/Utf8.h"

namespace game::platform {

namespace {

constexpr int MaxPixelSize = 512;
constexpr std::size_t MaxCachedRuns = 1024;
// Rendered runs are kept up to this many bytes of pixels; a screen's own text stays even past it
// (what the current frame drew is never dropped), so only text no screen shows any more goes.
constexpr std::size_t MaxCachedRunBytes = 8u << 20;
constexpr std::size_t MaxCachedLayouts = 4096;

int PixelSize(const FontSpec& fontSpec) {
    if (!(fontSpec.size > 0.0f)) return 1;
    return std::clamp(static_cast<int>(std::lround(fontSpec.size)), 1, MaxPixelSize);
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// One open face of a font file, set to the pixel size it was last used at. A face is opened once
// for every size: each open face of a CJK collection holds megabytes, and the UI sets text in
// dozens of sizes.
struct OpenFace {
    TTF_Font* font = nullptr;
    int px = 0;
};

struct Run {
    OpenFace* face = nullptr;
    int px = 0;
    std::string fontKey;
    std::string text;
    int width = 0;
    int ascent = 0;
};

struct Layout {
    std::vector<Run> runs;
    int width = 0;
};

struct CachedRun {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::list<std::string>::iterator age;
    std::uint64_t lastFrame = 0;
    std::size_t Bytes() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
};

}  // namespace

struct SdlTextRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    const FontCatalog& catalog;
    bool ttfReady = false;
    NullFontMetrics fallbackMetrics;

    std::unordered_map<std::string, OpenFace> fonts;  // by face; a null font: it could not be opened
    std::unordered_map<std::string, Layout> layouts;
    std::unordered_map<std::string, CachedRun> runs;
    std::list<std::string> runAges;  // front: most recently used
    std::size_t runBytes = 0;
    std::uint64_t frame = 1;

    Impl(SDL_Renderer* r, const FontCatalog& c) : renderer(r), catalog(c) {
        ttfReady = TTF_Init() == 0;
        if (!ttfReady) Log::Warning("Fonts: SDL_ttf failed to start: {}", TTF_GetError());
    }

    ~Impl() {
        for (auto& [key, run] : runs) SDL_DestroyTexture(run.texture);
        for (auto& [key, face] : fonts)
            if (face.font) TTF_CloseFont(face.font);
        if (ttfReady) TTF_Quit();
    }

    static std::string FaceKey(const FontFace& face, int px) {
        return face.file + '#' + std::to_string(face.index) + '@' + std::to_string(px) + (face.syntheticBold ? "b" : "");
    }

    OpenFace* Open(const FontFace& face, int px) {
        std::string key = face.file + '#' + std::to_string(face.index) + (face.syntheticBold ? "b" : "");
        if (auto it = fonts.find(key); it != fonts.end()) return it->second.font ? &it->second : nullptr;
        TTF_Font* font = ttfReady ? TTF_OpenFontIndex(face.file.c_str(), px, face.index) : nullptr;
        if (font) {
            TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
            if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        } else if (ttfReady) {
            Log::Warning("Fonts: cannot open {} (face {}): {}", face.file, face.index, TTF_GetError());
        }
        OpenFace& opened = fonts.emplace(std::move(key), OpenFace{font, px}).first->second;
        return font ? &opened : nullptr;
    }

    static TTF_Font* SizedTo(OpenFace& face, int px) {
        if (face.px != px && TTF_SetFontSize(face.font, px) == 0) face.px = px;
        return face.font;
    }

    // A place in a language's chain. A face after the first is opened only when a character is
    // met that the faces before it lack: each open face of a CJK collection holds megabytes, and
    // the regional faces of one collection rarely differ in what they cover.
    struct Face {
        FontFace file;
        int px = 0;
        std::string key;
        OpenFace* face = nullptr;
        bool tried = false;
    };
    using Chain = std::vector<Face>;

    std::unordered_map<std::string, Chain> chains;  // by language, size and weight

    Chain& Faces(const FontSpec& fontSpec) {
        int px = PixelSize(fontSpec);
        std::string key = fontSpec.language + '|' + std::to_string(px) + (fontSpec.bold ? "b" : "");
        if (auto it = chains.find(key); it != chains.end()) return it->second;
        Chain faces;
        for (const auto& face : catalog.Chain(fontSpec.language, fontSpec.bold))
            faces.push_back({face, px, FaceKey(face, px)});
        return chains.emplace(std::move(key), std::move(faces)).first->second;
    }

    // The chain's face at `i`, opened on first use; null when it cannot be opened.
    OpenFace* At(Chain& faces, std::size_t i) {
        Face& face = faces[i];
        if (!face.tried) {
            face.tried = true;
            face.face = Open(face.file, face.px);
        }
        return face.face;
    }

    // The first face that opens; -1 when none does.
    int First(Chain& faces) {
        for (std::size_t i = 0; i < faces.size(); ++i)
            if (At(faces, i)) return static_cast<int>(i);
        return -1;
    }

    // The first face of the chain that has the character; -1 when none has it.
    int FaceFor(Chain& faces, char32_t c) {
        for (std::size_t i = 0; i < faces.size(); ++i) {
            OpenFace* face = At(faces, i);
            if (face && TTF_GlyphIsProvided32(face->font, static_cast<Uint32>(c))) return static_cast<int>(i);
        }
        return -1;
    }

    const Layout* LayoutOf(std::string_view utf8, const FontSpec& fontSpec) {
        std::string cacheKey = fontSpec.language + '|' + std::to_string(PixelSize(fontSpec)) + (fontSpec.bold ? "b|" : "|");
        cacheKey.append(utf8);
        if (auto it = layouts.find(cacheKey); it != layouts.end()) return &it->second;

        Chain& faces = Faces(fontSpec);
        const int first = First(faces);
        if (first < 0) return nullptr;
        Layout layout;
        int current = -1;
        std::string pending;
        auto flush = [&] {
            if (pending.empty()) return;
            const Face& face = faces[static_cast<std::size_t>(current)];
            TTF_Font* font = SizedTo(*face.face, face.px);
            Run run{face.face, face.px, face.key, pending, 0, TTF_FontAscent(font)};
            int h = 0;
            TTF_SizeUTF8(font, run.text.c_str(), &run.width, &h);
            layout.width += run.width;
            layout.runs.push_back(std::move(run));
            pending.clear();
        };
        for (Utf8Reader reader(utf8); !reader.AtEnd();) {
            char32_t c = reader.Next();
            if (NeedsNoGlyph(c)) continue;
            int face;
            // Spaces stay with the run they are in, so words are not split into runs.
            if (c == U' ' && current >= 0) face = current;
            else face = FaceFor(faces, c);
            if (face < 0) face = current >= 0 ? current : first;  // the face's own missing-glyph box
            if (face != current) {
                flush();
                current = face;
            }
            AppendUtf8(pending, c);
        }
        flush();
        if (layouts.size() >= MaxCachedLayouts) layouts.clear();
        return &layouts.emplace(std::move(cacheKey), std::move(layout)).first->second;
    }

    CachedRun* Texture(const Run& run) {
        std::string key = run.fontKey + '|' + run.text;
        if (auto it = runs.find(key); it != runs.end()) {
            runAges.splice(runAges.begin(), runAges, it->second.age);
            it->second.lastFrame = frame;
            return &it->second;
        }
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended(SizedTo(*run.face, run.px), run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        int w = surface->w, h = surface->h;
        SDL_FreeSurface(surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        while (!runAges.empty() && (runs.size() >= MaxCachedRuns || runBytes + bytes > MaxCachedRunBytes)) {
            auto oldest = runs.find(runAges.back());
            if (oldest->second.lastFrame == frame) break;  // the rest were drawn this frame too
            DropRun(oldest);
        }
        runAges.push_front(key);
        runBytes += bytes;
        return &runs.emplace(key, CachedRun{texture, w, h, runAges.begin(), frame}).first->second;
    }

    void DropRun(std::unordered_map<std::string, CachedRun>::iterator it) {
        SDL_DestroyTexture(it->second.texture);
        runBytes -= it->second.Bytes();
        runAges.erase(it->second.age);
        runs.erase(it);
    }

    TTF_Font* Primary(const FontSpec& fontSpec) {
        Chain& faces = Faces(fontSpec);
        const int first = First(faces);
        if (first < 0) return nullptr;
        const Face& face = faces[static_cast<std::size_t>(first)];
        return SizedTo(*face.face, face.px);
    }

    std::size_t OpenFaceCount() const {
        std::size_t count = 0;
        for (const auto& [key, face] : fonts) count += face.font ? 1 : 0;
        return count;
    }
};

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, const FontCatalog& catalog)
    : _impl(std::make_unique<Impl>(renderer, catalog)) {}

SdlTextRenderer::~SdlTextRenderer() = default;

float SdlTextRenderer::MeasureWidth(std::string_view utf8, const FontSpec& font) {
    if (const Layout* layout = _impl->LayoutOf(utf8, font)) return static_cast<float>(layout->width);
    return _impl->fallbackMetrics.MeasureWidth(utf8, font);
}

float SdlTextRenderer::LineHeight(const FontSpec& font) {
    if (TTF_Font* primary = _impl->Primary(font)) return static_cast<float>(TTF_FontLineSkip(primary));
    return _impl->fallbackMetrics.LineHeight(font);
}

float SdlTextRenderer::Ascent(const FontSpec& font) {
    if (TTF_Font* primary = _impl->Primary(font)) return static_cast<float>(TTF_FontAscent(primary));
    return _impl->fallbackMetrics.Ascent(font);
}

bool SdlTextRenderer::HasGlyphs(std::string_view utf8, const FontSpec& font) {
    auto& faces = _impl->Faces(font);
    for (Utf8Reader reader(utf8); !reader.AtEnd();) {
        char32_t c = reader.Next();
        if (NeedsNoGlyph(c)) continue;
        if (c == Utf8Reader::Replacement || _impl->FaceFor(faces, c) < 0) return false;
    }
    return true;
}

bool SdlTextRenderer::Draw(std::string_view utf8, float x, float y, const FontSpec& font, Color color) {
    const Layout* layout = _impl->LayoutOf(utf8, font);
    if (!layout) return false;
    if (!_impl->renderer || color.a <= 0.0f) return true;
    // Runs from different faces share one baseline: that of the chain's first face.
    float baseline = y + Ascent(font);
    float penX = x;
    for (const Run& run : layout->runs) {
        if (CachedRun* cached = _impl->Texture(run)) {
            SDL_SetTextureColorMod(cached->texture, Channel(color.r), Channel(color.g), Channel(color.b));
            SDL_SetTextureAlphaMod(cached->texture, Channel(color.a));
            SDL_FRect dest{std::round(penX), std::round(baseline - static_cast<float>(run.ascent)),
                           static_cast<float>(cached->width), static_cast<float>(cached->height)};
            SDL_RenderCopyF(_impl->renderer, cached->texture, nullptr, &dest);
        }
        penX += static_cast<float>(run.width);
    }
    return true;
}

std::size_t SdlTextRenderer::CachedRunCount() const { return _impl->runs.size(); }

std::size_t SdlTextRenderer::CachedRunBytes() const { return _impl->runBytes; }

void SdlTextRenderer::EndFrame() { ++_impl->frame; }

std::size_t SdlTextRenderer::OpenFaceCount() const { return _impl->OpenFaceCount(); }

}  // namespace game::platform
