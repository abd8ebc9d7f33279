#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Render/ClipStack.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Render/NullFontMetrics.h"

namespace game::platform {

// One draw call as the null renderer saw it, with the clip that was in force.
struct RecordedDraw {
    enum class Kind { FillRect, RectOutline, Image, Text, StreamingTexture, Polygon };
    Kind kind = Kind::FillRect;
    RectF rect;             // text: origin and measured size
    Color color;
    std::string content;    // image address or text
    FontSpec font;
    ImageDrawOptions image;
    float thickness = 0.0f;
    std::optional<RectF> clip;
    // Streaming textures: the picture's size and version (its key is the content, in decimal).
    SizeI pictureSize;
    std::uint64_t pictureVersion = 0;
    std::vector<Vector2> points;  // polygon corners
    std::string target;           // render target in force, empty for the screen
};

// Draws nothing and remembers everything: the backend of headless runs and of UI tests.
class NullRenderer final : public IRenderer {
public:
    explicit NullRenderer(SizeI size = {1600, 900}) : _size(size) {}

    void SetOutputSize(SizeI size) { _size = size; }
    SizeI OutputSize() const override { return _size; }
    IFontMetrics& Fonts() override { return _fonts; }

    void BeginFrame(Color clear) override;
    void FillRect(const RectF& rect, Color color) override;
    void DrawRectOutline(const RectF& rect, Color color, float thickness) override;
    void DrawImage(const std::string& imageAddress, const RectF& dest, Color tint,
                   const ImageDrawOptions& options = {}) override;
    void DrawText(std::string_view utf8, float x, float y, const FontSpec& font, Color color) override;
    void FillPolygon(const std::vector<Vector2>& points, Color color) override;
    // Images registered with AddImage have a size; every other address is missing.
    std::optional<SizeI> ImageSize(const std::string& imageAddress) override;
    void AddImage(const std::string& imageAddress, SizeI size) { _images[imageAddress] = size; }
    bool BeginRenderTarget(const std::string& address, SizeI size) override;
    void EndRenderTarget() override;
    void PushClip(const RectF& rect) override;
    void PopClip() override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    // Keeps only the picture's size and version; the pixels are not read.
    void DrawStreamingTexture(const StreamingPicture& picture, const RectF& dest, Color tint) override;

    // The draws of the frame in progress, or of the last finished one once it ended.
    const std::vector<RecordedDraw>& Draws() const { return _inFrame ? _current : _lastFrame; }
    Color ClearColor() const { return _clear; }
    int FramesFinished() const { return _framesFinished; }
    std::size_t ClipDepth() const { return _clips.Depth(); }

private:
    void Record(RecordedDraw draw);

    SizeI _size;
    NullFontMetrics _fonts;
    ClipStack _clips;
    std::vector<RecordedDraw> _current;
    std::vector<RecordedDraw> _lastFrame;
    Color _clear = Color::Black();
    bool _inFrame = false;
    std::unordered_map<std::string, SizeI> _images;
    std::string _target;
    int _framesFinished = 0;
};

}  // namespace game::platform
