/*
 * Tracks the enabled canvases: which need a new layout, in what order their layers draw, and
 * whether what they show may have changed. Changes mostly just set flags, raise counters or note
 * an object, and the costly work waits until ForceUpdateCanvases or ShownVersion is called.
 * Marking walks from the changed object up its parents and touches the live canvases found on the
 * way. The live lists, the output size and the counters are shared by all canvases without a lock.
 */
#include "Platform/UI/Canvas.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Text.h"

namespace game::platform {
namespace {

std::uint64_t g_nextCanvas = 0;
SizeI g_output{1600, 900};
std::vector<Canvas*> g_live;
// The objects of g_live, side by side, so marking walks up a tree comparing pointers only.
std::vector<const GameObject*> g_liveObjects;
// ForceUpdateCanvases compares this with each layer's own epoch, so one increment makes every
// layer stale without a walk over the list.
std::uint64_t g_layoutEpoch = 1;
bool g_anyDirty = true;  // some canvas may need a layout
std::uint64_t g_layersVersion = 1;
// Moves on with every change of the scene tree and of the live canvases.
std::uint64_t g_treeVersion = 1;
std::uint64_t g_rectsDestroyed = 1;

void OnHierarchyChanged(GameObject& object) {
    ++g_treeVersion;
    // Told before and after the change, so the layers left and the layers joined both hear it.
    if (object.GetComponent<Canvas>()) ++g_layersVersion;
    Canvas::MarkShownChanged(object);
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

std::uint64_t Canvas::LayersVersion() { return g_layersVersion; }
void Canvas::NoteRectDestroyed() { ++g_rectsDestroyed; }

// Builds a run of column bits and repeats it for each row, eight bits apart. At 1600 x 900, x 300
// and width 200 reach columns 1 to 2, so the run is 6; y 100 and height 100 reach rows 0 to 1,
// giving 6 | 6 << 8 = 0x606.
std::uint64_t Canvas::ShownAreasOf(const RectF& r) {
    const float columnsPerPixel = ShownAreaColumns / static_cast<float>(g_output.width);
    const float rowsPerPixel = ShownAreaRows / static_cast<float>(g_output.height);
    const auto cell = [](float at, float perPixel, int count) {
        // Positions off the screen are clamped to the edge cells, which keeps every shift below
        // within 64 bits. A rectangle wholly outside therefore still counts in an edge area.
        const int c = at <= 0.0f ? 0 : static_cast<int>(at * perPixel);
        return c < count ? c : count - 1;
    };
    const int column0 = cell(r.x, columnsPerPixel, ShownAreaColumns);
    const int column1 = cell(r.x + r.width, columnsPerPixel, ShownAreaColumns);
    const int row0 = cell(r.y, rowsPerPixel, ShownAreaRows);
    const int row1 = cell(r.y + r.height, rowsPerPixel, ShownAreaRows);
    const std::uint64_t columns = ((std::uint64_t{1} << (column1 + 1)) - 1) & ~((std::uint64_t{1} << column0) - 1);
    std::uint64_t areas = 0;
    for (int row = row0; row <= row1; ++row) areas |= columns << (row * ShownAreaColumns);
    return areas;
}

// Settles the pending leaves first, then adds up the counters. The destroy check has to come
// before the loop, because the loop follows the stored pointers.
std::uint64_t Canvas::ShownVersion(std::uint64_t areas) {
    // Some of them may be gone: the change counts everywhere instead.
    if (!_changedLeaves.empty() && _changedLeavesAt != g_rectsDestroyed) {
        ++_shownEverywhere;
        _changedLeaves.clear();
    }
    for (const GameObject* object : _changedLeaves) {
        // A picture with nothing below it is no control and no text: nothing keeps clear of it.
        if (!object->GetComponent<Selectable>() && !object->GetComponent<Text>()) continue;
        const RectTransform* rect = RectTransform::Of(*object);
        if (!rect) continue;
        const RectF r = rect->ScreenRect();
        const std::uint64_t reached = ShownAreasOf({r.x - r.height * 0.5f, r.y - r.height * 0.5f, r.width + r.height, r.height * 2.0f});
        // Each pass handles the lowest set bit and clears it, so 0x606 raises counters 1, 2, 9 and
        // 10.
        for (std::uint64_t left = reached; left; left &= left - 1) ++_shownVersions[std::countr_zero(left)];
    }
    _changedLeaves.clear();
    std::uint64_t version = _shownEverywhere;
    // The counters only go up, so a sum for the same areas stays equal only while none of them
    // moved. Sums for different areas cannot be compared.
    for (; areas; areas &= areas - 1) version += _shownVersions[std::countr_zero(areas)];
    return version;
}

void Canvas::MarkShownChanged(const GameObject& object) {
    LayerMemo memo;
    MarkShownChanged(object, memo);
}

void Canvas::MarkShownChanged(const GameObject& object, LayerMemo& memo) {
    // The layers found stay valid until the tree or the live canvases change, so repeated changes
    // of one object skip the walk.
    if (memo.at != g_treeVersion) {
        // g_live and g_liveObjects go side by side; most objects lie under one layer.
        memo.count = 0;
        for (const GameObject* o = &object; o && memo.count < static_cast<int>(std::size(memo.layers)); o = o->Parent()) {
            const auto at = std::find(g_liveObjects.begin(), g_liveObjects.end(), o);
            if (at != g_liveObjects.end()) memo.layers[memo.count++] = g_live[static_cast<std::size_t>(at - g_liveObjects.begin())];
        }
        memo.at = g_treeVersion;
    }
    const bool leaf = object.ChildCount() == 0;
    for (int i = 0; i < memo.count; ++i) {
        Canvas& canvas = *memo.layers[i];
        if (leaf && canvas._changedLeaves.size() < ChangedLeavesKept) {
            // Stamped only for the first leaf: a rectangle destroyed at any later point then makes
            // the stamp differ, and ShownVersion drops the whole list without following a pointer.
            if (canvas._changedLeaves.empty()) canvas._changedLeavesAt = g_rectsDestroyed;
            if (canvas._changedLeaves.empty() || canvas._changedLeaves.back() != &object) canvas._changedLeaves.push_back(&object);
        } else {
            ++canvas._shownEverywhere;
            // The change just counted everywhere covers the leaves still waiting, so a full list
            // can be dropped. For an object with children the list stays and is settled later.
            if (leaf) canvas._changedLeaves.clear();
        }
    }
}

void Canvas::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>()->Stretch();
}

void Canvas::OnEnable() {
    // Both lists gain their entry together, because MarkShownChanged uses an index found in one to
    // read the other.
    g_live.push_back(this);
    g_liveObjects.push_back(&GetGameObject());
    ++g_layersVersion;
    ++g_treeVersion;
    _layoutDirty = true;
    g_anyDirty = true;
}

void Canvas::OnDisable() {
    std::erase(g_live, this);
    std::erase(g_liveObjects, &GetGameObject());
    ++g_layersVersion;
    ++g_treeVersion;
    // What lay out around a nested canvas may have leant on it.
    if (GameObject* parent = GetGameObject().Parent()) MarkLayoutDirty(*parent);
}

void Canvas::SetSortOrder(int order) {
    if (order == _sortOrder) return;
    _sortOrder = order;
    ++g_layersVersion;
}

void Canvas::SetOverrideSorting(bool value) {
    if (value == _overrideSorting) return;
    _overrideSorting = value;
    ++g_layersVersion;
    // Marks this canvas and those above it, since the switch can change which of them lays out
    // this subtree.
    MarkLayoutDirty(GetGameObject());
}

void Canvas::MarkLayoutDirty(const GameObject& object) {
    if (g_liveObjects.empty()) return;
    // The walk does not stop at the first canvas: a nested one that is no layer is laid out only
    // through the layer above it, which must be marked too.
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (std::find(g_liveObjects.begin(), g_liveObjects.end(), o) == g_liveObjects.end()) continue;
        for (Canvas* canvas : g_live)
            if (&canvas->GetGameObject() == o) canvas->_layoutDirty = true;
        g_anyDirty = true;
    }
}

void Canvas::MarkAllLayoutsDirty() {
    ++g_layersVersion;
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
    // Refusing empty sizes keeps the scale factor above zero, and the conversions here divide by
    // it.
    if (size.width <= 0 || size.height <= 0 || (size.width == g_output.width && size.height == g_output.height)) return;
    g_output = size;
    MarkAllLayoutsDirty();
}

SizeI Canvas::OutputSize() { return g_output; }

float Canvas::ScaleFactor() {
    return std::min(static_cast<float>(g_output.width) / ReferenceWidth,
                    static_cast<float>(g_output.height) / ReferenceHeight);
}

// The axis that does not limit the scale gets extra room: 1920 x 1200 scales by 1.2 and gives 1600
// x 1000 units.
Vector2 Canvas::CanvasSize() {
    float s = ScaleFactor();
    return {static_cast<float>(g_output.width) / s, static_cast<float>(g_output.height) / s};
}

UIFrame Canvas::RootFrame() {
    Vector2 size = CanvasSize();
    return UIFrame{{0, 0}, {1, 1}, {0, 0, size.x, size.y}};
}

// Canvas y runs up and screen y runs down, so the top edge becomes the screen y. At 1920 x 1080, y
// 100 and height 50 give 1080 - 150 * 1.2 = 900.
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
        // Creation indices are unique, so canvases of equal sort order keep the same order on
        // every call.
        return a->_creationIndex < b->_creationIndex;
    });
    return layers;
}

void Canvas::ForceUpdateCanvases() {
    if (!g_anyDirty) return;
    // Reset before the loop, so a mark made during a rebuild survives and the next call does not
    // return early.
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
