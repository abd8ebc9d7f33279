#include "Platform/Render/NullRenderer.h"

#include "Platform/Log.h"

namespace game::platform {

void NullRenderer::BeginFrame(Color clear) {
    _clear = clear;
    _current.clear();
    _clips.Clear();
    _inFrame = true;
}

void NullRenderer::Record(RecordedDraw draw) {
    draw.clip = _clips.Current();
    _current.push_back(std::move(draw));
}

void NullRenderer::FillRect(const RectF& rect, Color color) {
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::FillRect;
    draw.rect = rect;
    draw.color = color;
    Record(std::move(draw));
}

void NullRenderer::DrawRectOutline(const RectF& rect, Color color, float thickness) {
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::RectOutline;
    draw.rect = rect;
    draw.color = color;
    draw.thickness = thickness;
    Record(std::move(draw));
}

void NullRenderer::DrawImage(const std::string& imageAddress, const RectF& dest, Color tint,
                             const ImageDrawOptions& options) {
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::Image;
    draw.rect = dest;
    draw.color = tint;
    draw.content = imageAddress;
    draw.image = options;
    Record(std::move(draw));
}

void NullRenderer::DrawText(std::string_view utf8, float x, float y, const FontSpec& font, Color color) {
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::Text;
    draw.rect = {x, y, _fonts.MeasureWidth(utf8, font), _fonts.LineHeight(font)};
    draw.color = color;
    draw.content = std::string(utf8);
    draw.font = font;
    Record(std::move(draw));
}

void NullRenderer::PushClip(const RectF& rect) { _clips.Push(rect); }

void NullRenderer::PopClip() {
    if (!_clips.Pop()) Log::Warning("Renderer: PopClip without a matching PushClip");
}

void NullRenderer::EndFrame() {
    if (_clips.Depth() != 0) Log::Warning("Renderer: {} clip(s) still pushed at the end of the frame", _clips.Depth());
    _clips.Clear();
    _lastFrame = std::move(_current);
    _current.clear();
    _inFrame = false;
    ++_framesFinished;
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Warning("Cannot save a screenshot to {}: the null renderer draws no pixels", path);
    return false;
}

}  // namespace game::platform

namespace game::platform {

void NullRenderer::DrawStreamingTexture(const StreamingPicture& picture, const RectF& dest, Color tint) {
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::StreamingTexture;
    draw.rect = dest;
    draw.color = tint;
    draw.content = std::to_string(picture.key);
    draw.pictureSize = picture.size;
    draw.pictureVersion = picture.version;
    Record(std::move(draw));
}

}  // namespace game::platform
