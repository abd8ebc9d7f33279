/*
 * Records draw calls as data instead of producing pixels. Each draw method fills a RecordedDraw
 * and passes it to Record, which adds the clip and render target in force and appends it to the
 * current frame. EndFrame moves that list into the last frame, which Draws() then returns until
 * the next BeginFrame. Image sizes are kept across frames.
 */
#include "Platform/Render/NullRenderer.h"

#include <algorithm>

#include "Platform/Log.h"

namespace game::platform {

void NullRenderer::BeginFrame(Color clear) {
    _clear = clear;
    _current.clear();
    _clips.Clear();
    _inFrame = true;
}

// Clip and target are copied at the time of the call, so a later PopClip or EndRenderTarget does
// not alter draws already recorded.
void NullRenderer::Record(RecordedDraw draw) {
    draw.clip = _clips.Current();
    draw.target = _target;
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
    // The box comes from the fixed metrics: four ASCII letters at size 20 measure 40 by 25.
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
    // Leftover clips are reported and then dropped.
    if (_clips.Depth() != 0) Log::Warning("Renderer: {} clip(s) still pushed at the end of the frame", _clips.Depth());
    _clips.Clear();
    _lastFrame = std::move(_current);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    _current.clear();
    _inFrame = false;
    ++_framesFinished;
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Warning("Cannot save a screenshot to {}: the null renderer draws no pixels", path);
    return false;
}

void NullRenderer::FillPolygon(const std::vector<Vector2>& points, Color color) {
    // Fewer than three points enclose no area and leave no record; the check also keeps points[0]
    // valid below.
    if (points.size() < 3) return;
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::Polygon;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The rect is the bounding box: corners (2, 3), (6, 3) and (4, 8) give x 2, y 3, width 4,
    // height 5.
    draw.rect = {minX, minY, maxX - minX, maxY - minY};
    draw.color = color;
    draw.points = points;
    Record(std::move(draw));
}

std::optional<SizeI> NullRenderer::ImageSize(const std::string& imageAddress) {
    auto it = _images.find(imageAddress);
    if (it == _images.end()) return std::nullopt;
    return it->second;
}

bool NullRenderer::BeginRenderTarget(const std::string& address, SizeI size) {
    // A refused call leaves the current target as it was.
    if (address.empty() || size.width <= 0 || size.height <= 0) return false;
    _target = address;
    // From here on ImageSize answers for the target as for an image registered with AddImage, even
    // after EndRenderTarget.
    _images[address] = size;
    return true;
}

// An empty name stands for the screen, which is why BeginRenderTarget refuses an empty address.
void NullRenderer::EndRenderTarget() { _target.clear(); }

}  // namespace game::platform

namespace game::platform {

void NullRenderer::DrawStreamingTexture(const StreamingPicture& picture, const RectF& dest, Color tint) {
    RecordedDraw draw;
    draw.kind = RecordedDraw::Kind::StreamingTexture;
    draw.rect = dest;
    draw.color = tint;
    // Draws of one picture share this content; a changed pictureVersion tells a rewritten picture
    // from a repeated one.
    draw.content = std::to_string(picture.key);
    draw.pictureSize = picture.size;
    draw.pictureVersion = picture.version;
    Record(std::move(draw));
}

}  // namespace game::platform
