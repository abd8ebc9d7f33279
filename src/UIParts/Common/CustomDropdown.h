#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/Common/CustomDropdownOption.h"

namespace game::platform {
class GameObject;
class Image;
class ScrollRect;
class Text;
}

namespace game {

class CustomButtonView;
class CustomDropdownItem;

// The game's drop-down list: an open button whose label shows the chosen option, and a list of
// rows built when it opens and destroyed when it closes. Pointer, keyboard and pad all work
// (navigation with hold-to-repeat, wrapping at both ends); submit, cancel, a row click and the
// open button close it, as does a mouse press outside it (silently). It reports choices and
// closes as streams and never acts on them.
//
// An owner that closes its panel on Cancel asks IsOpen() || WasClosedByCancelThisFrame() first,
// so the Cancel that closes the list does not close the panel too.
class CustomDropdown : public platform::Component {
public:
    static constexpr float NavigateRepeatDelay = 0.4f;     // hold time before repeating
    static constexpr float NavigateRepeatInterval = 0.1f;  // time between repeat steps
    static constexpr const char* PlaceholderTable = "StringUITable";
    static constexpr const char* PlaceholderKey = "選択";

    // Builds one row under the given parent (the list content).
    using ItemTemplate = std::function<CustomDropdownItem*(platform::GameObject& parent)>;

    CustomDropdown() = default;
    ~CustomDropdown() override;

    // Template set-up, before the object first becomes active.
    void SetOpenButton(CustomButtonView* button);
    void SetOpenButtonLabel(platform::Text* label);
    void SetOpenIcon(platform::Image* icon);
    void SetListContainer(platform::GameObject* container);
    void SetListContent(platform::GameObject* content);
    // Optional: keeps the highlighted row in view.
    void SetScrollRect(platform::ScrollRect* scrollRect);
    void SetItemTemplate(ItemTemplate itemTemplate) { _itemPrefab = std::move(itemTemplate); }
    void SetNotificationBadge(platform::GameObject* badge);
    // Optional: the list container shrinks to its rows plus `padding`, up to `maxHeight`.
    void SetListHeightFit(float maxHeight, float padding) {
        _listMaxHeight = maxHeight;
        _listPadding = padding;
    }

    // The new chosen index (-1: none).
    platform::Observable<int> OnValueChanged() const { return _onValueChanged.AsObservable(); }
    platform::Observable<CustomDropdownOption> OnOptionSelected() const { return _onOptionSelected.AsObservable(); }
    // The list was closed by a choice, submit, cancel or the open button (not by a click outside).
    platform::Observable<platform::Unit> OnClosed() const { return _onClosed.AsObservable(); }

    int SelectedIndex() const { return _selectedIndex; }
    // None when nothing is chosen.
    const CustomDropdownOption* SelectedOption() const;
    const std::vector<CustomDropdownOption>& Options() const { return _options; }
    bool IsOpen() const { return _isOpen; }
    bool WasClosedByCancelThisFrame() const;
    CustomButtonView* OpenButtonView() const;
    // The row highlighted by navigation, and the rows while open (tests, owners' tutorials).
    int HighlightedIndex() const { return _itemSelectIndex; }
    std::vector<CustomDropdownItem*> Items() const;

    void ClearOptions();
    // Appends one option; the label is not refreshed.
    void AddOption(std::string text, std::any value = {});
    void SetOptions(const std::vector<CustomDropdownOption>& options);
    // -1 <= index < option count; no stream fires. Other indexes are ignored.
    void SetValueWithoutNotify(int index);
    void RefreshList();
    void UpdateOptionText(int index, std::string text);
    void Toggle();
    void SetInteractable(bool interactable);
    void SetNotificationBadgeActive(bool active);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RefreshLabel();
    void SetListShown(bool shown);
    void Open();
    void Close();
    void BuildItems();
    void DestroyItems();
    void FitListHeight();
    void SetValue(int index);
    void OnItemClicked(int index);
    void OnItemHovered(int index);
    void MoveHighlight(int delta);
    void Highlight(int index);
    void OnNavigate(float vertical);
    void StepNavigateRepeat();
    void TestClickOutside();
    bool IsOwnObject(const platform::GameObject* object) const;
    // Keyboard and pad closes hand the focus back to the open button.
    void CloseByInput(bool byCancel);

    platform::WeakRef<CustomButtonView> _openButton;
    platform::WeakRef<platform::Text> _openButtonLabel;
    platform::WeakRef<platform::Image> _openIcon;
    platform::WeakRef<platform::GameObject> _listContainer;
    platform::WeakRef<platform::GameObject> _listContent;
    platform::WeakRef<platform::ScrollRect> _scrollRect;
    ItemTemplate _itemPrefab;
    platform::WeakRef<platform::GameObject> _notificationBadge;
    platform::Subject<int> _onValueChanged;
    platform::Subject<CustomDropdownOption> _onOptionSelected;
    platform::Subject<platform::Unit> _onClosed;
    std::vector<CustomDropdownOption> _options;
    std::vector<platform::WeakRef<CustomDropdownItem>> _items;
    int _selectedIndex = -1;
    int _itemSelectIndex = 0;
    bool _isOpen = false;
    platform::CompositeDisposable _disposables;
    platform::CompositeDisposable _itemDisposables;
    float _navigateHoldTime = 0.0f;
    float _lastNavigateRepeatTime = 0.0f;
    int _navigateDirection = 0;
    std::int64_t _closedByCancelFrame = -1;
    std::int64_t _closedFrame = -1;
    bool _restoreFocus = false;
    float _listMaxHeight = 0.0f;
    float _listPadding = 0.0f;
};

}  // namespace game
