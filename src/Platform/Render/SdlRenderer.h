#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Render/FontCatalog.h"
#include "Platform/Render/IRenderer.h"

struct SDL_Window;

namespace game::platform {

class SdlStreamingTextureCache;
class SdlTextRenderer;

// The SDL_Renderer backend: into a window, or into a memory surface with the software
// renderer (no display needed: screenshots on build machines). Images come from PNG files
// found through AssetFileResolver and stay cached by address while they are drawn; past a byte
// budget, images that no frame drew for a while are let go and read again when drawn again
// (images an asset handle holds stay, see ImagePins). A missing image is drawn as a labelled
// placeholder.
class SdlRenderer final : public IRenderer {
public:
    static constexpr std::size_t DefaultImageBudgetBytes = 16u << 20;
    static constexpr std::uint64_t DefaultImageIdleFrames = 300;

    // Null (and a logged reason) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderer> CreateSoftware(int width, int height,
                                                       const FontCatalog& fonts = FontCatalog::System());
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool vsync,
                                                        const FontCatalog& fonts = FontCatalog::System());
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SizeI OutputSize() const override;
    IFontMetrics& Fonts() override;

    void BeginFrame(Color clear) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawRectOutline(const RectF& rect, Color color, float thickness) override;
    void DrawImage(const std::string& imageAddress, const RectF& dest, Color tint,
                   const ImageDrawOptions& options = {}) override;
    void DrawText(std::string_view utf8, float x, float y, const FontSpec& font, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    std::optional<SizeI> ImageSize(const std::string& imageAddress) override;
    bool BeginRenderTarget(const std::string& address, SizeI size) override;
    void EndRenderTarget() override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    // Presents a window frame; a software frame stays in its surface for SaveScreenshot.
    void EndFrame() override;
    // Software renderer only: a window's frame is gone once presented.
    bool SaveScreenshot(const std::string& path) override;
    // Streaming textures: uploaded when the picture's version changes, stretched with the tint.
    void DrawStreamingTexture(const StreamingPicture& picture, const RectF& dest, Color tint) override;

    // A filled box with rounded corners (placeholders, cards, bars).
    void FillRoundedRect(const RectF& rect, float radius, Color color);

    // The bytes of image textures kept before idle images are let go, and how many frames an
    // image must go undrawn to count as idle.
    void SetImageBudget(std::size_t bytes, std::uint64_t idleFrames);
    std::size_t ImageBytes() const;
    bool IsImageLoaded(const std::string& imageAddress) const;
    std::size_t StreamingTextureCount() const;
    SdlTextRenderer& Text();

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    void DrawPlaceholder(const std::string& address, const RectF& dest, Color tint);
    void ApplyClip();
    std::unique_ptr<Impl> _impl;
    // Declared after _impl: its textures go before the SDL renderer that made them.
    std::unique_ptr<SdlStreamingTextureCache> _streamingTextures;
};

}  // namespace game::platform
