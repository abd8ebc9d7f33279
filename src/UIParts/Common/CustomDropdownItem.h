/*
 * Keeps what one list row needs to know about itself: the option index, four flags and weak links
 * to the images and label it paints. Pointer events come in through the five handler interfaces,
 * and the option index goes out through two subjects, which outsiders can watch but not fire. The
 * looks live in a settings struct held by value, so each row has its own copy. The template hands
 * over images, label and looks, and Setup then gives the row its index, text and selected flag.
 */
#pragma once

#include <string>

#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/EventHandlers.h"
#include "UIParts/Common/DropdownItemState.h"
#include "UIParts/Common/DropdownItemVisualSettings.h"

namespace game::platform {
// Named here solely through pointers and weak links, so the full UI headers are not needed.
class Image;
class Text;
}

namespace game {

// One row of an open drop-down: its label, a pair of radio marks telling whether it is the
// chosen option, and per-state looks. It only reports; the drop-down decides.
class CustomDropdownItem : public platform::Component,
                           public platform::IPointerEnterHandler,
                           public platform::IPointerExitHandler,
                           public platform::IPointerDownHandler,
                           public platform::IPointerUpHandler,
                           public platform::IPointerClickHandler {
public:
    CustomDropdownItem() = default;
    ~CustomDropdownItem() override;

    // Template set-up.
    void SetBackgroundImage(platform::Image* image);
    void SetNormalRadioImage(platform::Image* image);
    void SetSelectedRadioImage(platform::Image* image);
    void SetLabelText(platform::Text* label);
    // Copies the whole struct, sprite names included; later edits to the caller's struct do not
    // reach this row.
    void SetVisualSettings(const DropdownItemVisualSettings& settings) { _visualSettings = settings; }
    // Writable access to the row's own copy. Changing a colour through it repaints nothing by
    // itself.
    DropdownItemVisualSettings& VisualSettings() { return _visualSettings; }

    // The row's option index, on every click.
    platform::Observable<int> OnClicked() const { return _onClicked.AsObservable(); }
    // The row's option index, whenever the pointer comes onto the row.
    platform::Observable<int> OnHovered() const { return _onHovered.AsObservable(); }

    void Setup(int index, const std::string& text, bool isSelected);
    void UpdateVisual();

    int Index() const { return _index; }
    bool IsSelected() const { return _isSelected; }
    // Stores the flag alone: no look is applied and no event is raised here. The same holds for
    // SetIsHovering.
    void SetIsSelected(bool selected) { _isSelected = selected; }
    bool IsHovering() const { return _isHovering; }
    void SetIsHovering(bool hovering) { _isHovering = hovering; }
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable);
    void SetText(const std::string& text);
    std::string Text() const;
    // The state the row shows now.
    DropdownItemState CurrentState() const;

    void OnPointerEnter(platform::PointerEventData& e) override;
    void OnPointerExit(platform::PointerEventData& e) override;
    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyState(DropdownItemState state);

    // The row does not keep its parts alive, so a link can come back null and has to be checked at
    // each use.
    platform::WeakRef<platform::Image> _backgroundImage;
    platform::WeakRef<platform::Image> _normalRadioImage;
    platform::WeakRef<platform::Image> _selectedRadioImage;
    platform::WeakRef<platform::Text> _labelText;
    DropdownItemVisualSettings _visualSettings;
    // Zero is also the first option's index, so it does not tell whether Setup has run.
    int _index = 0;
    bool _isSelected = false;
    bool _isHovering = false;
    bool _isPressed = false;
    bool _isInteractable = true;
    platform::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
    platform::Subject<int> _onClicked;
    platform::Subject<int> _onHovered;
};

}  // namespace game
