#include "Platform/UI/Canvas.h"

#include <algorithm>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {
namespace {

std::uint64_t g_nextCanvas = 0;
SizeI g_output{1600, 900};
std::vector<Canvas*> g_live;

}  // namespace

Canvas::Canvas() : _creationIndex(g_nextCanvas++) {}

void Canvas::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>()->Stretch();
}

void Canvas::OnEnable() { g_live.push_back(this); }

void Canvas::OnDisable() { std::erase(g_live, this); }

bool Canvas::IsLayer() const {
    if (_overrideSorting) return true;
    for (GameObject* p = GetGameObject().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::SetOutputSize(SizeI size) {
    if (size.width > 0 && size.height > 0) g_output = size;
}

SizeI Canvas::OutputSize() { return g_output; }

float Canvas::ScaleFactor() {
    return std::min(static_cast<float>(g_output.width) / ReferenceWidth,
                    static_cast<float>(g_output.height) / ReferenceHeight);
}

Vector2 Canvas::CanvasSize() {
    float s = ScaleFactor();
    return {static_cast<float>(g_output.width) / s, static_cast<float>(g_output.height) / s};
}

UIFrame Canvas::RootFrame() {
    Vector2 size = CanvasSize();
    return UIFrame{{0, 0}, {1, 1}, {0, 0, size.x, size.y}};
}

RectF Canvas::CanvasToScreen(const UIRect& r) {
    float s = ScaleFactor();
    return {r.x * s, static_cast<float>(g_output.height) - (r.y + r.height) * s, r.width * s, r.height * s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) {
    float s = ScaleFactor();
    return {p.x / s, (static_cast<float>(g_output.height) - p.y) / s};
}

std::vector<Canvas*> Canvas::SortedLayers() {
    std::vector<Canvas*> layers;
    for (Canvas* c : g_live)
        if (c->IsLayer()) layers.push_back(c);
    std::sort(layers.begin(), layers.end(), [](const Canvas* a, const Canvas* b) {
        if (a->_sortOrder != b->_sortOrder) return a->_sortOrder < b->_sortOrder;
        return a->_creationIndex < b->_creationIndex;
    });
    return layers;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* layer : SortedLayers()) LayoutRebuilder::Rebuild(layer->GetGameObject());
}

}  // namespace game::platform
