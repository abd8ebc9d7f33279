/*
 * Keeps the enabled canvases in global lists and works out which need a new layout, the order they
 * draw in and how canvas units map to output pixels. Changes mark canvases through
 * MarkLayoutDirty, or all of them at once by raising the layout epoch, and both set g_anyDirty.
 * ForceUpdateCanvases returns at once while that flag is clear, and otherwise rebuilds the stale
 * layers in drawing order. The shared state has no lock, so callers must stay on one thread.
 */
#include "Platform/UI/Canvas.h"

#include <algorithm>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

namespace game::platform {
namespace {

std::uint64_t g_nextCanvas = 0;
SizeI g_output{1600, 900};
std::vector<Canvas*> g_live;
// The objects of g_live, side by side, so marking walks up a tree comparing pointers only.
std::vector<const GameObject*> g_liveObjects;
// Starts above the 0 a canvas is created with, so a new canvas counts as stale.
std::uint64_t g_layoutEpoch = 1;
bool g_anyDirty = true;  // some canvas may need a layout

void OnHierarchyChanged(GameObject& object) {
    Canvas::MarkLayoutDirty(object);
    // Another parent may mean other groups above.
    CanvasGroup::InteractionChanged();
}

}  // namespace

Canvas::Canvas() : _creationIndex(g_nextCanvas++) {
    // A new parent, sibling order or pending destroy changes what layout groups hold.
    WatchHierarchy();
}

void Canvas::WatchHierarchy() { GameObject::SetHierarchyListener(&OnHierarchyChanged); }

void Canvas::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>()->Stretch();
}

void Canvas::OnEnable() {
    g_live.push_back(this);
    g_liveObjects.push_back(&GetGameObject());
    _layoutDirty = true;
    g_anyDirty = true;
}

void Canvas::OnDisable() {
    std::erase(g_live, this);
    std::erase(g_liveObjects, &GetGameObject());
    // What lay out around a nested canvas may have leant on it.
    if (GameObject* parent = GetGameObject().Parent()) MarkLayoutDirty(*parent);
}

void Canvas::SetOverrideSorting(bool value) {
    if (value == _overrideSorting) return;
    _overrideSorting = value;
    MarkLayoutDirty(GetGameObject());
}

void Canvas::MarkLayoutDirty(const GameObject& object) {
    if (g_liveObjects.empty()) return;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        // The walk goes on past the first canvas found, so a nested canvas and those around it are
        // all marked.
        if (std::find(g_liveObjects.begin(), g_liveObjects.end(), o) == g_liveObjects.end()) continue;
        for (Canvas* canvas : g_live)
            if (&canvas->GetGameObject() == o) canvas->_layoutDirty = true;
        g_anyDirty = true;
    }
}

void Canvas::MarkAllLayoutsDirty() {
    // Raising the epoch makes each canvas's own copy stale without visiting it, which also covers
    // canvases that are disabled now and enabled later.
    ++g_layoutEpoch;
    g_anyDirty = true;
}

bool Canvas::IsLayer() const {
    if (_overrideSorting) return true;
    for (GameObject* p = GetGameObject().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::SetOutputSize(SizeI size) {
    if (size.width <= 0 || size.height <= 0 || (size.width == g_output.width && size.height == g_output.height)) return;
    g_output = size;
    MarkAllLayoutsDirty();
}

SizeI Canvas::OutputSize() { return g_output; }

float Canvas::ScaleFactor() {
    // The smaller ratio wins so the reference area fits both ways. At 1920 x 1200 the ratios are
    // 1.2 and 1.33, so the scale is 1.2 and CanvasSize gives 1600 x 1000.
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
    // Canvas y runs up and screen y down, so the top edge is measured from the output height. At
    // 1920 x 1080 a rectangle with y 0 and height 100 starts at 1080 - 120 = 960.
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
        // The creation index breaks ties, since std::sort need not keep equal elements in order.
        if (a->_sortOrder != b->_sortOrder) return a->_sortOrder < b->_sortOrder;
        return a->_creationIndex < b->_creationIndex;
    });
    return layers;
}

void Canvas::ForceUpdateCanvases() {
    if (!g_anyDirty) return;
    // Cleared before the loop so a mark made during a rebuild survives to the next call.
    g_anyDirty = false;
    for (Canvas* layer : SortedLayers()) {
        if (!layer->_layoutDirty && layer->_layoutEpoch == g_layoutEpoch) continue;
        // Cleared first: whatever the layout itself moves marks the canvas again, for one more run.
        layer->_layoutDirty = false;
        layer->_layoutEpoch = g_layoutEpoch;
        LayoutRebuilder::Rebuild(layer->GetGameObject());
    }
}

}  // namespace game::platform
