#pragma once

#include <cstdint>

#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

class Graphic;

// How keyboard and pad moves leave a selectable.
struct Navigation {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    // Explicit only: a direction without a target falls back to the spatial search when true.
    bool spatialFallback = true;
    WeakRef<class Selectable> selectOnUp;
    WeakRef<class Selectable> selectOnDown;
    WeakRef<class Selectable> selectOnLeft;
    WeakRef<class Selectable> selectOnRight;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Colours a transition multiplies into its target graphic per state.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control that can be selected and navigated: buttons, sliders and the game's own controls.
// Derived classes extend the handlers and call the base first.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None, ColorTint };

    bool Interactable() const { return _interactable; }
    // Every set runs a state evaluation; becoming non-interactable drops the selection.
    void SetInteractable(bool value);
    // Interactable, and every group above allows interaction.
    bool IsInteractable() const;

    const Navigation& GetNavigation() const { return _navigation; }
    void SetNavigation(Navigation navigation) { _navigation = std::move(navigation); }
    void SetNavigationMode(Navigation::Mode mode) { _navigation.mode = mode; }
    void SetNavigationTarget(MoveDirection direction, Selectable* target);

    void SetTransition(Transition transition);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors) { _colors = colors; }
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const;
    bool IsPointerInside() const { return _isPointerInside; }
    bool IsPointerDown() const { return _isPointerDown; }
    bool HasSelection() const { return _hasSelection; }

    // Makes this the event system's selection.
    virtual void Select();

    // The selectable a move in `direction` reaches: the explicit target, or the spatial search.
    Selectable* FindSelectableOnUp() { return FindSelectableOn(MoveDirection::Up); }
    Selectable* FindSelectableOnDown() { return FindSelectableOn(MoveDirection::Down); }
    Selectable* FindSelectableOnLeft() { return FindSelectableOn(MoveDirection::Left); }
    Selectable* FindSelectableOnRight() { return FindSelectableOn(MoveDirection::Right); }
    virtual Selectable* FindSelectableOn(MoveDirection direction);
    // The nearest live, interactable selectable in a direction (canvas units, y up) from this
    // one's edge, ignoring those below a live modal blocker.
    Selectable* FindSelectable(Vector2 direction);

    // Live selectables in the order they were enabled.
    static const std::vector<Selectable*>& AllSelectables();

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnMove(AxisEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Notices a group above becoming (non-)interactable and shows the new state; a derived
    // control that updates per frame calls this first.
    void Update() override;

    // Shows a state; the colour-tint transition tints the target graphic. Extended by controls
    // that draw their own states.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();

private:
    void Navigate(Selectable* target);

    bool _interactable = true;
    Navigation _navigation;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    WeakRef<Graphic> _targetGraphic;
    bool _isPointerInside = false;
    bool _isPointerDown = false;
    bool _hasSelection = false;
    bool _groupsAllow = true;
    std::uint64_t _groupsVersion = 0;  // of the groups when _groupsAllow was read
};

}  // namespace game::platform
