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
    void SetSortOrder(int order);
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
    // What a layer shows, as a count that moves on whenever something in it may have changed
    // place or look: a rectangle set or scaled, an object shown or hidden, a group crossing half
    // opacity or changing its interaction, a control's state, a text. Cheap to read each frame, so
    // an overlay that keeps clear of what a layer shows looks at it again only when it moved.
    // Kept per area of the screen (a grid of ShownAreaColumns x ShownAreaRows): a change of an
    // object with nothing below it counts in the areas its rectangle (and half its height around,
    // for letters that reach past it) reaches, and not at all when it is a bare picture (no
    // control, no text); any other change counts in every area. So a gauge that moves at one edge
    // leaves the count of the other edge alone.
    static constexpr int ShownAreaColumns = 8;
    static constexpr int ShownAreaRows = 8;
    // The areas a screen rectangle (output pixels) reaches, one bit each.
    static std::uint64_t ShownAreasOf(const RectF& screenRect);
    // The count of the areas given.
    std::uint64_t ShownVersion(std::uint64_t areas);
    // Moves on when layers come, go, change order or parent, and when the output changes size:
    // every layer's rectangles may then be elsewhere.
    static std::uint64_t LayersVersion();
    // Tells the layers that hold `object` that what they show may have changed; `memo` keeps where
    // they were found for the next change of the same object.
    static void MarkShownChanged(const GameObject& object);
    static void MarkShownChanged(const GameObject& object, struct LayerMemo& memo);
    // A UI rectangle is going: changed objects noted so far may be gone.
    static void NoteRectDestroyed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int _sortOrder = 0;
    bool _overrideSorting = false;
    std::uint64_t _creationIndex;
    bool _layoutDirty = true;
    static_assert(ShownAreaColumns * ShownAreaRows <= 64, "one bit per area");
    std::uint64_t _shownVersions[ShownAreaColumns * ShownAreaRows]{};
    std::uint64_t _shownEverywhere = 0;
    // Changed objects with nothing below them, whose areas are worked out only when someone asks:
    // most changes (a stream's comments, a gauge) are asked about by no one. Past a few, the
    // change counts everywhere instead.
    // Kept as plain pointers, good while no UI rectangle was destroyed since the first of them.
    std::vector<const GameObject*> _changedLeaves;
    std::uint64_t _changedLeavesAt = 0;
    static constexpr std::size_t ChangedLeavesKept = 32;
    std::uint64_t _layoutEpoch = 0;  // of the last MarkAllLayoutsDirty this canvas was laid out after
};

}  // namespace game::platform
