/*
 * Runs the drop-down as a small state machine around _isOpen: Toggle opens the list, builds a row
 * per option and lights the first. From then on Start's input subscriptions, the row streams and
 * Update move the highlight or close the list. _selectedIndex is the chosen option and
 * _itemSelectIndex the lit row; they stay apart until submit or a click passes a row's index to
 * SetValue. Close is silent, so the callers that must report a close fire _onClosed themselves.
 * Focus goes back to the open button later, in LateUpdate, when _restoreFocus asks for it.
 */
#include "UIParts/Common/CustomDropdown.h"

#include <algorithm>

#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Mouse.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/ExecuteEvents.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "Utilities/UIListHelper.h"

namespace game {

using platform::RefOf;

namespace {

// Float sums of frame times fall a hair short of a round interval; this keeps the repeat on the
// frame a person would expect.
constexpr float kTimeEpsilon = 1e-4f;

// Closes are stamped with this number and compared for equality, so a stamp holds for one frame
// and needs no reset. The stamps start at -1, which no frame count equals.
std::int64_t CurrentFrame() { return static_cast<std::int64_t>(platform::FrameLoop::Instance().FrameCount()); }

}  // namespace

// The subscriptions made here capture this, so they are cut before the subjects go. OnDestroy
// disposes the same members, so after a normal teardown this runs a second time.
CustomDropdown::~CustomDropdown() {
    _itemDisposables.Dispose();
    _disposables.Dispose();
    _onValueChanged.Dispose();
    _onOptionSelected.Dispose();
    _onClosed.Dispose();
}

void CustomDropdown::SetOpenButton(CustomButtonView* button) { _openButton = RefOf(button); }
void CustomDropdown::SetOpenButtonLabel(platform::Text* label) { _openButtonLabel = RefOf(label); }
void CustomDropdown::SetOpenIcon(platform::Image* icon) { _openIcon = RefOf(icon); }
void CustomDropdown::SetListContainer(platform::GameObject* container) {
    _listContainer = container ? container->Ref() : platform::WeakRef<platform::GameObject>();
}
void CustomDropdown::SetListContent(platform::GameObject* content) {
    _listContent = content ? content->Ref() : platform::WeakRef<platform::GameObject>();
}
void CustomDropdown::SetScrollRect(platform::ScrollRect* scrollRect) { _scrollRect = RefOf(scrollRect); }
void CustomDropdown::SetNotificationBadge(platform::GameObject* badge) {
    _notificationBadge = badge ? badge->Ref() : platform::WeakRef<platform::GameObject>();
}

CustomButtonView* CustomDropdown::OpenButtonView() const { return _openButton.Get(); }

// Covers -1 (nothing chosen) as well as an index past the end. The pointer goes straight into
// _options, so it must not be kept across a call that adds, clears or replaces options.
const CustomDropdownOption* CustomDropdown::SelectedOption() const {
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_options.size())) return nullptr;
    return &_options[static_cast<std::size_t>(_selectedIndex)];
}

bool CustomDropdown::WasClosedByCancelThisFrame() const { return _closedByCancelFrame == CurrentFrame(); }

// Rows that have died are left out, so a position in the result need not equal the option index.
// Match rows by Index(), as the loops in this class do.
std::vector<CustomDropdownItem*> CustomDropdown::Items() const {
    std::vector<CustomDropdownItem*> items;
    for (const auto& ref : _items)
        if (CustomDropdownItem* item = ref.Get()) items.push_back(item);
    return items;
}

// ---- Lifecycle ----

void CustomDropdown::Awake() {
    // Called directly because Close returns early while _isOpen is false, which would leave a
    // container that was set up visible on screen.
    SetListShown(false);
    RefreshLabel();
}

void CustomDropdown::Start() {
    if (CustomButtonView* view = _openButton.Get()) {
        if (CustomButton* button = view->GetCustomButton())
            button->OnClickAsObservable().Subscribe([this] { Toggle(); }).AddTo(_disposables);
    }
    InputProvider* input = InputProvider::Instance();
    if (!input) return;  // the application is quitting
    input->OnNavigateAsObservable()
        .Subscribe([this](const platform::Vector2& v) {
            // A purely sideways move has y == 0 and must be dropped here, since OnNavigate treats
            // whatever is not positive as down.
            if (_isOpen && v.y != 0.0f) OnNavigate(v.y);
        })
        .AddTo(_disposables);
    input->OnSubmitAsObservable()
        .Subscribe([this] {
            if (!_isOpen) return;
            // The choice is made while the list is still open, so IsOpen() is true inside the
            // value streams and false by the time OnClosed fires. With no options the index 0 is
            // out of range: nothing is chosen, but the list still closes.
            SetValue(_itemSelectIndex);
            CloseByInput(false);
        })
        .AddTo(_disposables);
    input->OnCancelAsObservable()
        .Subscribe([this] {
            if (_isOpen) CloseByInput(true);
        })
        .AddTo(_disposables);
}

void CustomDropdown::Update() {
    if (!_isOpen) return;
    TestClickOutside();
    // _isOpen is read again because the click test just above may have closed the list.
    if (_isOpen && _navigateDirection != 0) StepNavigateRepeat();
}

void CustomDropdown::LateUpdate() {
    if (!_restoreFocus) return;
    // Cleared before the checks below, so a request gets one attempt and is dropped if the button
    // cannot take the focus in this frame. Waiting until LateUpdate lets this frame's other
    // handlers move the focus first.
    _restoreFocus = false;
    platform::EventSystem* events = platform::EventSystem::Current();
    CustomButtonView* view = _openButton.Get();
    if (!events || !view || _isOpen) return;
    // Only a focus the list took away is handed back; one moved elsewhere meanwhile stays there.
    platform::GameObject* selected = events->CurrentSelectedGameObject();
    if (selected && !selected->IsPendingDestroy() && selected->ActiveInHierarchy()) return;
    CustomButton* button = view->GetCustomButton();
    if (button && button->IsInteractable() && button->GetGameObject().ActiveInHierarchy()) view->Select();
}

void CustomDropdown::OnDestroy() {
    // The rows go with the tree being torn down; moving them out now would orphan them.
    _itemDisposables.Clear();
    for (const auto& ref : _items)
        if (CustomDropdownItem* item = ref.Get()) platform::GameObject::Destroy(&item->GetGameObject());
    _items.clear();
    _onValueChanged.Dispose();
    _onOptionSelected.Dispose();
    _onClosed.Dispose();
    _itemDisposables.Dispose();
    _disposables.Dispose();
}

// ---- Options ----

void CustomDropdown::ClearOptions() {
    // Silent: the choice falls back to -1 without a value event. An open list stays open but empty
    // until RefreshList or the next opening builds rows again.
    _options.clear();
    DestroyItems();
    _selectedIndex = -1;
    _itemSelectIndex = 0;
    RefreshLabel();
}

void CustomDropdown::AddOption(std::string text, std::any value) { _options.emplace_back(std::move(text), std::move(value)); }

// Replacing the options also drops the choice, even if the same option is in the new list. An
// owner that wants to keep it sets the index again afterwards.
void CustomDropdown::SetOptions(const std::vector<CustomDropdownOption>& options) {
    ClearOptions();
    for (const auto& option : options) _options.push_back(option);
    RefreshLabel();
}

void CustomDropdown::SetValueWithoutNotify(int index) {
    if (index < -1 || index >= static_cast<int>(_options.size())) return;
    _selectedIndex = index;
    RefreshLabel();
    // Rows exist only while the list is open, so on a closed list this loop does nothing and
    // BuildItems marks the chosen row later.
    for (CustomDropdownItem* item : Items()) {
        item->SetIsSelected(item->Index() == _selectedIndex);
        item->UpdateVisual();
    }
}

void CustomDropdown::RefreshList() {
    if (_isOpen) {
        BuildItems();
        // New rows start unlit, so the highlight is applied again, held to the last row: index 5
        // with 3 rows left becomes 2.
        if (!_items.empty()) Highlight(std::min(_itemSelectIndex, static_cast<int>(_items.size()) - 1));
    }
    RefreshLabel();
}

void CustomDropdown::UpdateOptionText(int index, std::string text) {
    if (index < 0 || index >= static_cast<int>(_options.size())) return;
    _options[static_cast<std::size_t>(index)].Text = std::move(text);
    if (index == _selectedIndex) RefreshLabel();
    if (!_isOpen) return;
    for (CustomDropdownItem* item : Items())
        if (item->Index() == index) item->SetText(_options[static_cast<std::size_t>(index)].Text);
}

void CustomDropdown::SetInteractable(bool interactable) {
    // A list left open on a control that no longer takes input could still be chosen from.
    if (!interactable && _isOpen) Close();
    if (CustomButtonView* view = _openButton.Get()) view->SetInteractable(interactable);
}

void CustomDropdown::SetNotificationBadgeActive(bool active) {
    if (platform::GameObject* badge = _notificationBadge.Get()) badge->SetActive(active);
}

void CustomDropdown::RefreshLabel() {
    platform::Text* label = _openButtonLabel.Get();
    if (!label) return;
    const CustomDropdownOption* option = SelectedOption();
    label->SetText(option ? option->Text : LocalizationHelper::GetString(PlaceholderTable, PlaceholderKey));
}

// ---- Open and close ----

void CustomDropdown::SetListShown(bool shown) {
    _isOpen = shown;
    if (platform::GameObject* container = _listContainer.Get()) {
        if (shown) {
            // A list with a canvas of its own draws just above the layer the drop-down is on.
            if (auto* canvas = container->GetComponent<platform::Canvas>(); canvas && canvas->OverrideSorting()) {
                // The search starts at the parent and stops at the nearest canvas marked as a
                // layer. A layer at order 20 puts the list at 21; with no layer above, the list
                // gets 1.
                int below = 0;
                for (platform::GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
                    if (auto* layer = o->GetComponent<platform::Canvas>(); layer && layer->IsLayer()) {
                        below = layer->SortOrder();
                        break;
                    }
                canvas->SetSortOrder(below + 1);
            }
        }
        container->SetActive(shown);
    }
    if (platform::Image* icon = _openIcon.Get()) {
        platform::Vector3& scale = icon->GetGameObject().GetTransform().localScale;
        // A negative y scale turns the arrow upside down while the list is open. The y scale is
        // overwritten with 1 or -1, so a different height scale on the icon is not kept.
        scale.y = shown ? -1.0f : 1.0f;
    }
}

void CustomDropdown::Open() {
    // The click that closed the list in this frame must not open it again.
    if (_isOpen || _closedFrame == CurrentFrame()) return;
    SetListShown(true);
    BuildItems();
}

// Shared by all ways of closing, and fires no stream. The held direction is cleared so that a list
// opened again does not go on repeating an old move.
void CustomDropdown::Close() {
    if (!_isOpen) return;
    _closedFrame = CurrentFrame();
    _navigateDirection = 0;
    SetListShown(false);
    DestroyItems();
}

void CustomDropdown::CloseByInput(bool byCancel) {
    // Stamped before OnClosed fires, so a subscriber that asks WasClosedByCancelThisFrame()
    // already gets true.
    if (byCancel) _closedByCancelFrame = CurrentFrame();
    Close();
    _restoreFocus = true;
    _onClosed.OnNext();
}

void CustomDropdown::Toggle() {
    if (_isOpen) {
        Close();
        _onClosed.OnNext();
        return;
    }
    Open();
    // Open may have refused, having closed in this same frame, or built no rows; there is then
    // nothing to light or focus.
    if (!_isOpen || _items.empty()) return;
    // The highlight starts at the top, whatever is chosen.
    Highlight(0);
    CustomButtonView* view = _openButton.Get();
    platform::GameObject* buttonObject =
        view && view->GetCustomButton() ? &view->GetCustomButton()->GetGameObject() : nullptr;
    platform::EventSystem* events = platform::EventSystem::Current();
    // Must be read before the selection moves to the first row, as afterwards the event system no
    // longer tells whether the button held it.
    const bool buttonWasSelected = events && buttonObject && events->CurrentSelectedGameObject() == buttonObject;
    // While a selection change is already under way a second one is not started; the focus stays
    // where it is and the button gets its deselect event by hand below.
    if (events && !events->AlreadySelecting()) {
        if (CustomDropdownItem* first = _items.front().Get()) events->SetSelectedGameObject(&first->GetGameObject());
    }
    // Moving the selection off a selected button already deselected it; any other button gets the
    // event here, so that it shows its Normal look behind the list.
    const bool deselected = buttonWasSelected && events->CurrentSelectedGameObject() != buttonObject;
    if (buttonObject && !deselected) {
        platform::BaseEventData data;
        data.eventSystem = events;
        platform::ExecuteEvents::Execute<platform::IDeselectHandler>(buttonObject, data,
                                                                     &platform::IDeselectHandler::OnDeselect);
    }
}

void CustomDropdown::BuildItems() {
    platform::GameObject* content = _listContent.Get();
    if (!_itemPrefab || !content) return;
    // Comes after the guard, so without a template or content the existing rows are left alone. It
    // also makes rebuilding an open list replace its rows instead of doubling them.
    DestroyItems();
    for (std::size_t i = 0; i < _options.size(); ++i) {
        CustomDropdownItem* item = _itemPrefab(*content);
        if (!item) continue;
        const int index = static_cast<int>(i);
        // The row carries its option index, not its place in _items; the two differ once the
        // template returns null for an earlier option.
        item->Setup(index, _options[i].Text, index == _selectedIndex);
        item->OnClicked().Subscribe([this](int clicked) { OnItemClicked(clicked); }).AddTo(_itemDisposables);
        item->OnHovered().Subscribe([this](int hovered) { OnItemHovered(hovered); }).AddTo(_itemDisposables);
        _items.push_back(item->Ref<CustomDropdownItem>());
    }
    // The height is settled before the scroll position is set, because 1 (the top) is relative to
    // the size of the visible area.
    FitListHeight();
    if (platform::ScrollRect* scroll = _scrollRect.Get()) {
        platform::Canvas::ForceUpdateCanvases();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void CustomDropdown::FitListHeight() {
    platform::GameObject* container = _listContainer.Get();
    platform::GameObject* content = _listContent.Get();
    // A maximum of 0, the default, turns the fit off and the container keeps its own height.
    if (_listMaxHeight <= 0.0f || !container || !content) return;
    platform::Canvas::ForceUpdateCanvases();
    auto* contentRect = content->GetComponent<platform::RectTransform>();
    auto* containerRect = container->GetComponent<platform::RectTransform>();
    if (!contentRect || !containerRect) return;
    const float wanted = contentRect->Size().y + _listPadding;
    // With padding 10 and a maximum of 250, rows 120 high give 130, while rows 300 high give 250
    // and the rest is reached by scrolling.
    containerRect->SetSizeWithCurrentAnchors(1, std::min(wanted, _listMaxHeight));
}

void CustomDropdown::DestroyItems() {
    // Cut first, so that a row still alive until the end of the frame can no longer report clicks
    // or hovers here.
    _itemDisposables.Clear();
    for (const auto& ref : _items) {
        CustomDropdownItem* item = ref.Get();
        if (!item) continue;
        platform::GameObject* row = &item->GetGameObject();
        if (row->IsPendingDestroy()) continue;
        // Out of the list at once (the layout and the scroll count children); gone at frame end,
        // since a row may be the one whose click is being handled.
        row->SetActive(false);
        row->SetParent(nullptr);
        platform::GameObject::Destroy(row);
    }
    _items.clear();
}

// ---- Choosing ----

void CustomDropdown::SetValue(int index) {
    // Choosing the current option again is ignored and fires nothing, though the callers still
    // close the list. -1 is accepted and clears the choice.
    if (index < -1 || index >= static_cast<int>(_options.size()) || index == _selectedIndex) return;
    _selectedIndex = index;
    RefreshLabel();
    for (CustomDropdownItem* item : Items()) {
        item->SetIsSelected(item->Index() == _selectedIndex);
        item->UpdateVisual();
    }
    // Index, label and rows are updated by now, so subscribers read the new state. The option
    // stream comes second and is skipped for -1, which has no option to hand over.
    _onValueChanged.OnNext(index);
    if (index != -1) _onOptionSelected.OnNext(_options[static_cast<std::size_t>(index)]);
}

void CustomDropdown::OnItemClicked(int index) {
    SetValue(index);
    Close();
    // The clicked row goes with the list: keys and pad go on from the drop-down's own button.
    _restoreFocus = true;
    _onClosed.OnNext();
}

void CustomDropdown::OnItemHovered(int index) {
    // One highlight: the pointer takes it over, so Submit chooses the row the player sees lit.
    if (index >= 0 && index < static_cast<int>(_items.size())) Highlight(index);
}

// ---- Navigation ----

void CustomDropdown::Highlight(int index) {
    _itemSelectIndex = index;
    for (CustomDropdownItem* item : Items()) {
        const bool lit = item->Index() == _itemSelectIndex;
        // Rows already in the right state are not redrawn. A row the pointer has just entered has
        // lit itself before reporting, so here only the previously lit row changes.
        if (item->IsHovering() == lit) continue;
        item->SetIsHovering(lit);
        item->UpdateVisual();
    }
}

void CustomDropdown::MoveHighlight(int delta) {
    const int count = static_cast<int>(_items.size());
    if (count == 0) return;
    // Wraps at both ends: with 5 rows, 4 + 1 gives 5 and becomes 0, and 0 - 1 gives -1 and becomes
    // 4.
    int index = _itemSelectIndex + delta;
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    Highlight(index);
    if (platform::ScrollRect* scroll = _scrollRect.Get())
        UIListHelper::ScrollToIndex(index, scroll, nullptr, GetCancellationTokenOnDestroy());
}

void CustomDropdown::OnNavigate(float vertical) {
    // Each navigate event steps at once and restarts both timers, so a new press waits the full
    // delay before it repeats.
    _navigateHoldTime = 0.0f;
    _lastNavigateRepeatTime = 0.0f;
    // Up is positive on the input axis while row indexes grow downwards, hence the reversed sign.
    const int d = vertical > 0.0f ? -1 : 1;
    _navigateDirection = d;
    MoveHighlight(d);
}

void CustomDropdown::StepNavigateRepeat() {
    const InputProvider* input = InputProvider::Instance();
    const float vertical = input ? input->CurrentNavigateValue().y : 0.0f;
    // The input must still point the way the repeat started; letting go or reversing ends it.
    const bool stillHeld = _navigateDirection < 0 ? vertical > 0.0f : vertical < 0.0f;
    if (!stillHeld) {
        _navigateDirection = 0;
        return;
    }
    // Unscaled time keeps the repeat running at the same pace when game time is slowed or stopped.
    const float dt = platform::FrameLoop::Instance().UnscaledDeltaTime();
    _navigateHoldTime += dt;
    if (_navigateHoldTime < NavigateRepeatDelay - kTimeEpsilon) return;
    // The interval starts counting on the update that completes the delay. At 60 updates a second
    // that is the 24th, so the first repeat comes on the 29th, about 0.48 s in, and then every
    // 6th.
    _lastNavigateRepeatTime += dt;
    if (_lastNavigateRepeatTime < NavigateRepeatInterval - kTimeEpsilon) return;
    _lastNavigateRepeatTime = 0.0f;
    MoveHighlight(_navigateDirection);
}

// ---- Click outside ----

void CustomDropdown::TestClickOutside() {
    const platform::Mouse* mouse = platform::InputSystem::Instance().CurrentMouse();
    if (!mouse || !mouse->WasPressedThisFrame(mouse->ButtonControl(platform::MouseButton::Left))) return;
    // Every object under the pointer is tested, not just the topmost, so a press on the list
    // counts as inside even when something else covers it.
    for (const auto& hit : platform::EventSystem::RaycastAll(mouse->Position()))
        if (IsOwnObject(hit.gameObject.Get())) return;
    Close();
    // The focus was on a row that is gone now: keys and pad go on from the drop-down's own button,
    // unless the click gave the focus to another control.
    _restoreFocus = true;
}

// Walks up the parents, so the open button and the list count as inside only if they sit below
// this component's object. A null object gives false.
bool CustomDropdown::IsOwnObject(const platform::GameObject* object) const {
    const platform::GameObject* self = &GetGameObject();
    for (const platform::GameObject* o = object; o; o = o->Parent())
        if (o == self) return true;
    return false;
}

}  // namespace game
