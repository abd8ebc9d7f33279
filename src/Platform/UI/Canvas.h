#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

// A screen-space layer of UI. Canvases draw in order of their sort order, then of their creation;
// a canvas inside another one is part of it unless it overrides the sorting.
//
// Layout works at the reference resolution 1600 x 900: the canvas is scaled by the largest factor
// that fits that area into the output, so at 1920 x 1080 one canvas unit is 1.2 pixels.
class Canvas : public Component {
public:
    static constexpr float ReferenceWidth = 1600.0f;
    static constexpr float ReferenceHeight = 900.0f;

    Canvas();

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value);
    // Draws as a layer of its own (a root canvas, or a nested one that overrides the sorting).
    bool IsLayer() const;

    // The output every canvas is laid out for (set by the UI renderer each frame; 1600 x 900 until then).
    static void SetOutputSize(SizeI size);
    static SizeI OutputSize();
    static float ScaleFactor();
    // The whole canvas area in canvas units.
    static Vector2 CanvasSize();
    static UIFrame RootFrame();
    static RectF CanvasToScreen(const UIRect& rect);
    static Vector2 ScreenToCanvas(Vector2 screenPoint);

    // The live layers in drawing order (bottom first).
    static std::vector<Canvas*> SortedLayers();
    // Runs the layout of every live canvas that something changed since its last layout, so
    // rectangles are current before raycasts or drawing. A layout that moved anything is run once
    // more on the next call, which finds it settled.
    static void ForceUpdateCanvases();
    // Asks for a new layout of every canvas that holds `object` (it and its ancestors).
    static void MarkLayoutDirty(const GameObject& object);
    // Asks for a new layout everywhere (the output or the text metrics changed).
    static void MarkAllLayoutsDirty();
    // Follows changes of the scene tree from now on (new parents, sibling orders, pending destroys).
    static void WatchHierarchy();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortOrder = 0;
    bool _overrideSorting = false;
    std::uint64_t _creationIndex;
    bool _layoutDirty = true;
    std::uint64_t _layoutEpoch = 0;  // of the last MarkAllLayoutsDirty this canvas was laid out after
};

}  // namespace game::platform
