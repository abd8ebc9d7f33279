#include "Platform/Render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <unordered_map>
#include <unordered_set>

#include "Platform/App/AssetFileResolver.h"
#include "Platform/Log.h"
#include "Platform/Render/ClipStack.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/ImagePins.h"
#include "Platform/Render/PlaceholderArt.h"
#include "Platform/Render/SdlTextRenderer.h"
#include "Platform/Render/Utf8.h"
#include "Platform/Video/SdlStreamingTextureCache.h"

namespace game::platform {

namespace {

// Out-of-range values are clamped before the cast, since a value past 255 would wrap in a Uint8.
// 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Darken(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// A plain record that does not free its texture: copies share the pointer, so a texture must go
// through Impl::Destroy or the Impl destructor. An entry with a null texture is a remembered
// failure and is drawn as a placeholder.
struct Image {
    SDL_Texture* texture = nullptr;  // null: no such image (placeholder)
    int width = 0;
    int height = 0;
    bool target = false;             // a render target: its pixels exist nowhere else
    std::uint64_t lastFrame = 0;     // the frame that last drew it
    // Counts four bytes a pixel, so a 1024x1024 image is 4 MiB. It is 0 without a texture, which
    // lets placeholders be added to the total without a special case.
    std::size_t Bytes() const { return texture ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 : 0; }
};

// The size a PNG file's header gives, without decoding it; none for anything else, and for a size
// the decoder is not given (read in full, the file then says why once, and is drawn as missing).
std::optional<SizeI> PngHeaderSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char header[24] = {};
    if (!in.read(header, sizeof header)) return std::nullopt;
    return ImageFile::ReadHeaderSize(std::string_view(header, sizeof header)).size;
}

}  // namespace

// Owns all the SDL objects, so a factory that gives up halfway only has to drop it. Its map
// entries are nodes, so a reference to an Image stays valid while other images are added, until
// its own entry is erased.
struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // software target, owned
    // Set only when `surface` is the target. It decides between flushing and presenting in
    // EndFrame, and whether SaveScreenshot has pixels to write.
    bool software = false;
    std::unique_ptr<SdlTextRenderer> text;
    ClipStack clips;
    ClipStack savedClips;          // the screen's clips while a render target is bound
    SDL_Texture* target = nullptr;  // bound render target, owned by `images`
    std::unordered_map<std::string, Image> images;
    // Filled by ImageSize alone. An address leaves it once `images` has an entry with the real
    // answer.
    std::unordered_map<std::string, std::optional<SizeI>> headerSizes;  // images sized but not loaded
    std::unordered_set<std::string> reportedMissing;
    bool warnedNoFont = false;
    // Compared with Image::lastFrame to tell how long an image has gone undrawn; it moves on at
    // the very end of EndFrame.
    std::uint64_t frame = 1;
    // Must equal the sum of Bytes() over `images`. Load and BeginRenderTarget add to it and
    // Destroy subtracts, so a texture made or freed elsewhere has to keep it in step.
    std::size_t imageBytes = 0;  // pixels of the loaded images' textures, render targets included
    std::size_t imageBudget = SdlRenderer::DefaultImageBudgetBytes;
    std::uint64_t idleFrames = SdlRenderer::DefaultImageIdleFrames;

    // The order matters: textures go before the renderer that made them, and the surface goes last
    // because the software renderer draws into it.
    ~Impl() {
        for (auto& [address, image] : images)
            if (image.texture) SDL_DestroyTexture(image.texture);
        text.reset();  // its textures belong to the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    void SetColor(Color c) {
        SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    }

    // Gives the cached image or reads it from its file. A failure is cached too, and Trim passes
    // over entries without a texture, so later draws do not look for the file again.
    Image& Load(const std::string& address) {
        if (auto it = images.find(address); it != images.end()) return it->second;
        Image image;
        // Without this stamp an image loaded only to learn its size would keep frame 0 and could
        // count as idle at the next Trim.
        image.lastFrame = frame;
        if (auto file = AssetFileResolver::Resolve(address)) {
            // Kept as a placeholder like a missing picture, so it is reported once.
            std::string why;
            if (SDL_Surface* loaded = ImageFile::Decode(*file, why)) {
                image.texture = SDL_CreateTextureFromSurface(renderer, loaded);
                image.width = loaded->w;
                image.height = loaded->h;
                SDL_FreeSurface(loaded);
                if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
            } else {
                Log::Warning("Image {} ({}) could not be read: {}; drawing a placeholder", address, *file, why);
            }
        } else if (reportedMissing.insert(address).second) {
            Log::Debug("Image {} is not in the assets; drawing a placeholder", address);
        }
        // Added after the texture and its size are set, since Bytes() needs both; a placeholder
        // adds 0.
        imageBytes += image.Bytes();
        // ImageSize looks in `images` first, so the header's answer is no longer needed.
        headerSizes.erase(address);
        return images.emplace(address, image).first->second;
    }

    // Frees the texture but leaves the map entry, which the caller must erase or refill; left as
    // it is, it would pass for a missing picture.
    void Destroy(Image& image) {
        if (!image.texture) return;
        // Subtracted while the texture is still set, because Bytes() turns 0 once it is null.
        imageBytes -= image.Bytes();
        SDL_DestroyTexture(image.texture);
        image.texture = nullptr;
    }

    // Past the budget, the textures of images no frame drew for `idleFrames` frames go, longest
    // undrawn first, until the rest fit. Art drawn every frame, render targets and images an asset
    // handle holds stay whatever the total; an image let go is read again when next drawn.
    void Trim() {
        if (imageBytes <= imageBudget) return;
        // Points at the map's own keys instead of copying them. Erasing one entry leaves the other
        // keys in place, and each pointer is used only before its own entry goes.
        std::vector<std::pair<std::uint64_t, const std::string*>> idle;
        for (auto& [address, image] : images) {
            // With 300 idle frames, an image last drawn in frame 10 can go from frame 311 on, when
            // the difference is 301. The unsigned subtraction cannot wrap, as lastFrame is only
            // ever set from the current frame. Render targets are passed over because no file
            // could bring their pixels back.
            if (!image.texture || image.target || frame - image.lastFrame <= idleFrames) continue;
            if (ImagePins::IsPinned(address)) continue;
            idle.emplace_back(image.lastFrame, &address);
        }
        // Equal ages are ordered by address, so the choice does not depend on the hash map's
        // order.
        std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : *a.second < *b.second;
        });
        for (const auto& [lastFrame, address] : idle) {
            if (imageBytes <= imageBudget) break;
            auto it = images.find(*address);
            Destroy(it->second);
            images.erase(it);
        }
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Defined here, where Impl and the streaming cache are complete types; the header only declares
// them, and unique_ptr cannot delete an incomplete type.
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateSoftware(int width, int height, const FontCatalog& fonts) {
    if (width <= 0 || height <= 0) {
        Log::Error("Software renderer: invalid size {}x{}", width, height);
        return nullptr;
    }
    // The early returns below need no cleanup of their own: Impl's destructor frees whatever was
    // made so far.
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface) {
        Log::Error("Software renderer: no {}x{} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        Log::Error("Software renderer could not be created: {}", SDL_GetError());
        return nullptr;
    }
    impl->software = true;
    impl->text = std::make_unique<SdlTextRenderer>(impl->renderer, fonts);
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync, const FontCatalog& fonts) {
    auto impl = std::make_unique<Impl>();
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl->renderer = SDL_CreateRenderer(window, -1, flags);
    if (!impl->renderer) {
        Log::Warning("No accelerated renderer ({}); trying any renderer", SDL_GetError());
        // The second try asks for nothing special, so vsync is no longer requested either.
        // `software` stays false even if SDL picks its own software renderer, as there is no
        // surface of ours to save.
        impl->renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (!impl->renderer) {
        Log::Error("The window has no renderer: {}", SDL_GetError());
        return nullptr;
    }
    impl->text = std::make_unique<SdlTextRenderer>(impl->renderer, fonts);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SizeI SdlRenderer::OutputSize() const {
    SizeI size;
    SDL_GetRendererOutputSize(_impl->renderer, &size.width, &size.height);
    return size;
}

IFontMetrics& SdlRenderer::Fonts() { return *_impl->text; }

// Starts with no clips, so a clip left from before cannot cut this frame. Blending is switched
// back on after the clear because the fills rely on it for translucent colours.
void SdlRenderer::BeginFrame(Color clear) {
    _impl->clips.Clear();
    SDL_RenderSetClipRect(_impl->renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_NONE);
    _impl->SetColor(clear);
    SDL_RenderClear(_impl->renderer);
    SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::FillRect(const RectF& rect, Color color) {
    if (_impl->clips.IsEmpty() || color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    _impl->SetColor(color);
    SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(_impl->renderer, &r);
}

// Builds the shape from strips that do not overlap, so a translucent colour is not laid twice on
// the same pixels.
void SdlRenderer::FillRoundedRect(const RectF& rect, float radius, Color color) {
    if (_impl->clips.IsEmpty() || color.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    // The radius is at most half the shorter side and whole, as the corners are drawn in rows one
    // pixel high. A 40x10 box with radius 8 gets 5.
    float r = std::floor(std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2.0f));
    if (r < 1.0f) {
        FillRect(rect, color);
        return;
    }
    _impl->SetColor(color);
    // The middle band, then one row pair per pixel of the corner arcs.
    SDL_FRect middle{rect.x, rect.y + r, rect.width, rect.height - 2 * r};
    SDL_RenderFillRectF(_impl->renderer, &middle);
    for (int row = 0; row < static_cast<int>(r); ++row) {
        // Measured from the arc's centre to the middle of the row. With r = 4 the four rows have
        // dy 3.5, 2.5, 1.5 and 0.5, and insets that round to 2, 1, 0 and 0.
        float dy = r - static_cast<float>(row) - 0.5f;
        float inset = r - std::sqrt(std::max(0.0f, r * r - dy * dy));
        inset = std::round(inset);
        SDL_FRect top{rect.x + inset, rect.y + static_cast<float>(row), rect.width - 2 * inset, 1.0f};
        SDL_FRect bottom{top.x, rect.y + rect.height - 1.0f - static_cast<float>(row), top.w, 1.0f};
        SDL_RenderFillRectF(_impl->renderer, &top);
        SDL_RenderFillRectF(_impl->renderer, &bottom);
    }
}

void SdlRenderer::DrawRectOutline(const RectF& rect, Color color, float thickness) {
    // Limited to half of each side so that opposite bars meet but do not cross. A 10x6 box with
    // thickness 4 gets 3: the top and bottom bars fill it, and the side bars have height 0, which
    // FillRect skips.
    float t = std::min({std::max(thickness, 0.0f), rect.width / 2.0f, rect.height / 2.0f});
    if (t <= 0.0f) return;
    FillRect({rect.x, rect.y, rect.width, t}, color);
    FillRect({rect.x, rect.y + rect.height - t, rect.width, t}, color);
    // The side bars run between the top and bottom ones, so a translucent outline has no darker
    // corners.
    FillRect({rect.x, rect.y + t, t, rect.height - 2 * t}, color);
    FillRect({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}, color);
}

void SdlRenderer::DrawImage(const std::string& imageAddress, const RectF& dest, Color tint,
                            const ImageDrawOptions& options) {
    if (_impl->clips.IsEmpty() || tint.a <= 0.0f || dest.width <= 0.0f || dest.height <= 0.0f) return;
    Image& image = _impl->Load(imageAddress);
    // Marks the image as in use, also when it was already cached; Trim judges idleness by this
    // alone.
    image.lastFrame = _impl->frame;
    if (!image.texture) {
        DrawPlaceholder(imageAddress, dest, tint);
        return;
    }
    SDL_Rect cell{0, 0, image.width, image.height};
    if (options.source) {
        // The end is clamped from the start upwards, so the cell never has a negative size. In an
        // image 64 wide, x = -8 with width 24 gives 0 to 16.
        const int x0 = std::clamp(options.source->x, 0, image.width);
        const int y0 = std::clamp(options.source->y, 0, image.height);
        const int x1 = std::clamp(options.source->x + options.source->width, x0, image.width);
        const int y1 = std::clamp(options.source->y + options.source->height, y0, image.height);
        cell = {x0, y0, x1 - x0, y1 - y0};
        if (cell.w <= 0 || cell.h <= 0) return;
    }
    RectF target = dest;
    if (options.preserveAspect && cell.w > 0 && cell.h > 0) {
        // The smaller ratio makes the whole cell fit, and the rest is split evenly on both sides.
        // A 100x50 cell in a 200x200 box is scaled by 2 to 200x100 and sits 50 lower.
        float scale = std::min(dest.width / static_cast<float>(cell.w), dest.height / static_cast<float>(cell.h));
        float w = static_cast<float>(cell.w) * scale;
        float h = static_cast<float>(cell.h) * scale;
        target = {dest.x + (dest.width - w) / 2.0f, dest.y + (dest.height - h) / 2.0f, w, h};
    }
    float fill = std::clamp(options.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    // The filled part is cut from the source by the same share as from the destination, so it is
    // revealed and not squeezed. A cell 200 wide at 0.25 shows its first 50 columns; at least one
    // column is kept so that a tiny fill still has a source.
    SDL_Rect source{cell.x, cell.y, std::max(1, static_cast<int>(std::lround(static_cast<float>(cell.w) * fill))), cell.h};
    SDL_FRect to{target.x, target.y, target.width * fill, target.height};
    // Rotation stays about the centre of the whole image, not of its filled part.
    SDL_FPoint centre{target.width / 2.0f, target.height / 2.0f};
    // The tint is stored in the texture, which all draws of this address share, so it is set again
    // before each copy.
    SDL_SetTextureColorMod(image.texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(image.texture, Channel(tint.a));
    // Mirrored, the left part of the destination shows the right part of the image.
    if (options.flipX) source.x = cell.x + cell.w - source.w;
    SDL_RenderCopyExF(_impl->renderer, image.texture, &source, &to, options.rotationDegrees, &centre,
                      options.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// A dark box with a lighter one inset on top makes the rim. A 100x50 box gets radius 6 and border
// 2, leaving the inner box radius 4.
void SdlRenderer::DrawPlaceholder(const std::string& address, const RectF& dest, Color tint) {
    Color base = Multiply(PlaceholderArt::ColorFor(address), tint);
    float radius = std::min(dest.width, dest.height) * 0.12f;
    float border = std::clamp(std::min(dest.width, dest.height) * 0.04f, 1.0f, 4.0f);
    FillRoundedRect(dest, radius, Darken(base, 0.55f));
    FillRoundedRect({dest.x + border, dest.y + border, dest.width - 2 * border, dest.height - 2 * border},
                    std::max(0.0f, radius - border), base);
    // Smaller boxes stay plain colour, with no label.
    if (dest.width < 24.0f || dest.height < 16.0f) return;

    // The name, as large as fits, shortened with an ellipsis when even the smallest size is too wide.
    std::string label = PlaceholderArt::LabelFor(address);
    // Leaves the border and as much padding again on each side.
    float maxWidth = dest.width - 4 * border;
    FontSpec font{std::clamp(dest.height * 0.2f, 10.0f, 26.0f), true, "en"};
    IFontMetrics& metrics = *_impl->text;
    while (font.size > 10.0f && metrics.MeasureWidth(label, font) > maxWidth) font.size -= 1.0f;
    // A small box tells its image apart by the last word of the name ("Glyph_Xbox_A" -> "A"),
    // set larger since it is short.
    if (auto underscore = label.find_last_of('_');
        metrics.MeasureWidth(label, font) > maxWidth && underscore != std::string::npos && underscore + 1 < label.size()) {
        label = label.substr(underscore + 1);
        font.size = std::clamp(dest.height * 0.42f, 10.0f, 26.0f);
        while (font.size > 10.0f && metrics.MeasureWidth(label, font) > maxWidth) font.size -= 1.0f;
    }
    if (metrics.MeasureWidth(label, font) > maxWidth) {
        // Holds the byte offset where each character starts, so cutting at one never splits a
        // multi-byte character. The last offset is tried first, which drops one character, then
        // two, and so on.
        std::vector<std::size_t> starts;
        for (Utf8Reader reader(label); !reader.AtEnd(); reader.Next()) starts.push_back(reader.Position());
        while (!starts.empty() && metrics.MeasureWidth(label.substr(0, starts.back()) + "…", font) > maxWidth) starts.pop_back();
        // Empty when not even the ellipsis alone fits; then no label is drawn.
        label = starts.empty() ? std::string() : label.substr(0, starts.back()) + "…";
    }
    if (label.empty()) return;
    float width = metrics.MeasureWidth(label, font);
    float height = metrics.LineHeight(font);
    float x = dest.x + (dest.width - width) / 2.0f;
    float y = dest.y + (dest.height - height) / 2.0f;
    // A dark copy one pixel down and right keeps the white label readable on light colours. Both
    // scale with the tint's alpha, so the label fades with its box.
    DrawText(label, x + 1.0f, y + 1.0f, font, Color{0, 0, 0, 0.45f * tint.a});
    DrawText(label, x, y, font, Color{1, 1, 1, 0.95f * tint.a});
}

void SdlRenderer::DrawText(std::string_view utf8, float x, float y, const FontSpec& font, Color color) {
    if (_impl->clips.IsEmpty() || color.a <= 0.0f || utf8.empty()) return;
    // False means no font of the chain could be opened; a true result needs nothing more here.
    if (_impl->text->Draw(utf8, x, y, font, color)) return;
    if (!_impl->warnedNoFont) {
        // Warned once per renderer, whatever languages follow, as this would otherwise repeat with
        // every text of every frame.
        _impl->warnedNoFont = true;
        Log::Warning("Fonts: no font for \"{}\" text; drawing text as bars (install fonts-noto-cjk)", font.language);
    }
    // Without a font each word shows as a soft bar of its measured width, so layouts stay legible.
    IFontMetrics& metrics = *_impl->text;
    float barHeight = std::max(2.0f, font.size * 0.55f);
    float barY = y + (metrics.LineHeight(font) - barHeight) / 2.0f;
    std::size_t start = 0;
    float penX = x;
    // Each pass moves past one space, and the last word ends at size(), which puts start beyond it
    // and ends the loop. For "ab cd" the words start at 0 and 3, then start is 6. Repeated spaces
    // give empty words that only move the pen.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find(' ', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view word = utf8.substr(start, end - start);
        float w = metrics.MeasureWidth(word, font);
        if (w > 0.0f) FillRoundedRect({penX, barY, w, barHeight}, barHeight / 2.0f, color.WithAlpha(color.a * 0.5f));
        penX += w + metrics.MeasureWidth(" ", font);
        start = end + 1;
    }
}

// Hands the stack's current clip to SDL; call it after every change to `clips`, or SDL goes on
// cutting with the old one. No current clip means the whole target.
void SdlRenderer::ApplyClip() {
    auto clip = _impl->clips.Current();
    if (!clip) {
        SDL_RenderSetClipRect(_impl->renderer, nullptr);
        return;
    }
    // Rounded outwards, so pixels the clip only partly covers are kept. From x = 10.4 with width
    // 5.2 the clip runs from 10 to 16.
    int left = static_cast<int>(std::floor(clip->x));
    int top = static_cast<int>(std::floor(clip->y));
    int right = static_cast<int>(std::ceil(clip->x + clip->width));
    int bottom = static_cast<int>(std::ceil(clip->y + clip->height));
    SDL_Rect rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(_impl->renderer, &rect);
}

void SdlRenderer::FillPolygon(const std::vector<Vector2>& points, Color color) {
    if (_impl->clips.IsEmpty() || color.a <= 0.0f || points.size() < 3) return;
    SDL_Color c{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vector2& p : points) vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0.0f, 0.0f}});
    // A fan from the first corner covers any convex polygon.
    std::vector<int> indices;
    // A polygon of n corners gives n - 2 triangles. Five corners give 0-1-2, 0-2-3 and 0-3-4, nine
    // indices in all.
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(_impl->renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

std::optional<SizeI> SdlRenderer::ImageSize(const std::string& imageAddress) {
    // Asked first because a render target has no file, and because a picture that failed to load
    // must report no size even if its header looked fine.
    if (auto it = _impl->images.find(imageAddress); it != _impl->images.end()) {
        if (!it->second.texture) return std::nullopt;
        return SizeI{it->second.width, it->second.height};
    }
    // Sizing is asked of every image a scene might draw, culled ones included: the file's header
    // answers it, and only what is drawn is decoded.
    if (auto it = _impl->headerSizes.find(imageAddress); it != _impl->headerSizes.end()) return it->second;
    std::optional<SizeI> size;
    if (auto file = AssetFileResolver::Resolve(imageAddress)) size = PngHeaderSize(*file);
    // No usable header: the file is missing, is not a PNG, or has a size out of range. The full
    // load settles it, and since its result is cached, a failure too, the next call ends at the
    // first check above.
    if (!size) {
        const Image& image = _impl->Load(imageAddress);
        return image.texture ? std::optional<SizeI>(SizeI{image.width, image.height}) : std::nullopt;
    }
    return _impl->headerSizes.emplace(imageAddress, size).first->second;
}

// Binds a texture as the place drawing goes to, cleared to transparent. Targets do not nest: it
// returns false while one is bound, and EndRenderTarget is due only after true.
bool SdlRenderer::BeginRenderTarget(const std::string& address, SizeI size) {
    if (address.empty() || size.width <= 0 || size.height <= 0 || _impl->target) return false;
    Image& image = _impl->images[address];
    image.lastFrame = _impl->frame;
    // A target of the same size is reused from frame to frame; another size needs a new texture,
    // and the entry is reset so nothing of the old one remains.
    if (image.texture && (image.width != size.width || image.height != size.height)) {
        _impl->Destroy(image);
        image = Image{};
    }
    if (!image.texture) {
        image.texture = SDL_CreateTexture(_impl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          size.width, size.height);
        if (!image.texture) {
            Log::Warning("Render target {} could not be made: {}", address, SDL_GetError());
            // An empty entry left here would make Load take the address for a missing picture and
            // never look for a file.
            _impl->images.erase(address);
            return false;
        }
        image.width = size.width;
        image.height = size.height;
        image.target = true;
        image.lastFrame = _impl->frame;
        _impl->imageBytes += image.Bytes();
        _impl->headerSizes.erase(address);
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    }
    if (SDL_SetRenderTarget(_impl->renderer, image.texture) != 0) {
        Log::Warning("Render target {} could not be bound: {}", address, SDL_GetError());
        return false;
    }
    // Recorded only once SDL has accepted the target, so after a failed bind EndRenderTarget does
    // nothing.
    _impl->target = image.texture;
    // The screen's clips are in screen coordinates and would cut the target's drawing in the wrong
    // place.
    _impl->savedClips = _impl->clips;
    _impl->clips.Clear();
    ApplyClip();
    SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_impl->renderer, 0, 0, 0, 0);
    SDL_RenderClear(_impl->renderer);
    SDL_SetRenderDrawBlendMode(_impl->renderer, SDL_BLENDMODE_BLEND);
    return true;
}

// Does nothing when no target is bound. The screen is bound again before its clips are applied,
// and clips pushed on the target and not popped are dropped with it.
void SdlRenderer::EndRenderTarget() {
    if (!_impl->target) return;
    SDL_SetRenderTarget(_impl->renderer, nullptr);
    _impl->target = nullptr;
    _impl->clips = _impl->savedClips;
    ApplyClip();
}

void SdlRenderer::PushClip(const RectF& rect) {
    _impl->clips.Push(rect);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // An extra pop leaves the stack empty and is only logged, so drawing goes on unclipped.
    if (!_impl->clips.Pop()) Log::Warning("Renderer: PopClip without a matching PushClip");
    ApplyClip();
}

void SdlRenderer::EndFrame() {
    if (_impl->clips.Depth() != 0) {
        Log::Warning("Renderer: {} clip(s) still pushed at the end of the frame", _impl->clips.Depth());
        // Cleared after the warning, so an unmatched push costs one frame and not the following
        // ones.
        _impl->clips.Clear();
        ApplyClip();
    }
    // SDL may queue draw commands; the flush makes sure they have reached the surface before
    // SaveScreenshot reads it.
    if (_impl->software) SDL_RenderFlush(_impl->renderer);
    else SDL_RenderPresent(_impl->renderer);
    // Runs before the counter moves on, so what this frame drew has age 0 and stays even with an
    // idle limit of 0.
    _impl->Trim();
    _impl->text->EndFrame();
    if (_streamingTextures) _streamingTextures->EndFrame();
    ++_impl->frame;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    if (!_impl->software) {
        Log::Warning("Cannot save {}: a window's frame is gone once presented; use the software renderer", path);
        return false;
    }
    // Reads the surface directly, so call it after EndFrame has flushed the frame.
    if (IMG_SavePNG(_impl->surface, path.c_str()) != 0) {
        Log::Error("Screenshot {} could not be written: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

// Only stores the limits; nothing is let go until the Trim of the next EndFrame.
void SdlRenderer::SetImageBudget(std::size_t bytes, std::uint64_t idleFrames) {
    _impl->imageBudget = bytes;
    _impl->idleFrames = idleFrames;
}

std::size_t SdlRenderer::ImageBytes() const { return _impl->imageBytes; }

// False for a placeholder as well, since its entry has no texture.
bool SdlRenderer::IsImageLoaded(const std::string& imageAddress) const {
    auto it = _impl->images.find(imageAddress);
    return it != _impl->images.end() && it->second.texture;
}

std::size_t SdlRenderer::StreamingTextureCount() const { return _streamingTextures ? _streamingTextures->Count() : 0; }

SdlTextRenderer& SdlRenderer::Text() { return *_impl->text; }

// --- Streaming textures (movies).

void SdlRenderer::DrawStreamingTexture(const StreamingPicture& picture, const RectF& dest, Color tint) {
    if (_impl->clips.IsEmpty() || tint.a <= 0.0f || dest.width <= 0.0f || dest.height <= 0.0f) return;
    // Made with the first movie picture, so a renderer that shows none has no cache; the other
    // users of it check for null.
    if (!_streamingTextures) _streamingTextures = std::make_unique<SdlStreamingTextureCache>(_impl->renderer);
    SDL_Texture* texture = _streamingTextures->Upload(picture);
    // Without a texture nothing is drawn, not even a placeholder.
    if (!texture) return;
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    SDL_FRect to{dest.x, dest.y, dest.width, dest.height};
    SDL_RenderCopyF(_impl->renderer, texture, nullptr, &to);
}

}  // namespace game::platform
