/*
 * Draws the UI for one frame by walking its nodes with a visitor that renders each node's active
 * graphics. The visitor keeps the renderer's clip stack in step with the walk, so Enter and Leave
 * must stay balanced.
 */
#include "Platform/UI/UIRenderer.h"

#include <vector>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITraversal.h"

namespace game::platform {
namespace {

class DrawVisitor final : public UITraversal::Visitor {
public:
    explicit DrawVisitor(IRenderer& renderer, const RectF& screen) : _renderer(renderer) { _clips.push_back(screen); }

    bool Enter(const UINode& node) override {
        // Nothing below a transparent group can show.
        if (node.alpha <= 0.0f) return false;
        // Pushes only when the clip differs from the one in force. The screen rectangle at the
        // bottom of `_clips` is never popped, so `back()` is always valid.
        bool clipped = node.clip != _clips.back();
        if (clipped) {
            _renderer.PushClip(node.clip);
            _clips.push_back(node.clip);
        }
        // Recorded before the empty-clip return below, because Leave pops an entry for every node
        // with alpha above 0.
        _pushed.push_back(clipped);
        if (node.clip.width <= 0.0f || node.clip.height <= 0.0f) return false;
        for (auto* graphic : node.object->GetComponents<Graphic>()) {
            if (!graphic->IsActiveAndEnabled()) continue;
            // Text may overflow its rectangle; everything else is culled to the visible area.
            if (!dynamic_cast<Text*>(graphic) && !Overlaps(node.screenRect, node.clip)) continue;
            graphic->Render(_renderer, node);
        }
        return true;
    }

    void Leave(const UINode& node) override {
        // Mirrors the first return in Enter, which pushed nothing for such a node.
        if (node.alpha <= 0.0f) return;
        if (_pushed.back()) {
            _renderer.PopClip();
            _clips.pop_back();
        }
        _pushed.pop_back();
    }

private:
    IRenderer& _renderer;
    std::vector<RectF> _clips;
    std::vector<bool> _pushed;
};

}  // namespace

void UIRenderer::Draw(IRenderer& renderer) {
    SizeI size = renderer.OutputSize();
    // The output size and font metrics are set first, so the forced canvas update works with this
    // frame's values.
    Canvas::SetOutputSize(size);
    Text::SetFontMetrics(&renderer.Fonts());
    Canvas::ForceUpdateCanvases();
    DrawVisitor visitor(renderer, RectF{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
    UITraversal::Walk(visitor);
}

}  // namespace game::platform
