#include "UIParts/InputGlyph/InputGuideView.h"
#include "UIParts/Common/ShownControls.h"

#include "GameInputs/InputProvider.h"
#include <algorithm>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIGeometry.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"

namespace game {

using platform::UIFactory;

InputGuideView* InputGuideView::Create(platform::GameObject& parent, float raiseBy) {
    constexpr float height = 60.0f;
    const float margin = platform::UIStyle::Current().screenMargin;
    platform::Image* bar = UIFactory::CreateImage(&parent, "InputGuide", {}, {0.05f, 0.06f, 0.10f, 0.72f});
    bar->SetRaycastTarget(false);
    platform::GameObject& strip = bar->GetGameObject();
    // Anchored at the lower-right corner with the pivot there, so a wider strip grows leftward.
    platform::UILayout::AtCorner(strip, platform::Corner::BottomRight, {0.0f, height}, {margin, margin + raiseBy});
    platform::UILayout::Row(strip, 30.0f, platform::TextAnchor::MiddleRight, {22.0f, 24.0f, 10.0f, 10.0f});
    strip.AddComponent<platform::ContentSizeFitter>()->SetHorizontalFit(platform::ContentSizeFitter::FitMode::PreferredSize);

    auto* view = strip.AddComponent<InputGuideView>();
    view->_cornerMargin = margin;
    view->_raiseBy = raiseBy;
    view->SetContainer(strip.Ref());
    view->SetRowTemplate([](platform::GameObject& container) { return InputGuideItemView::Create(container); });
    strip.SetActive(false);
    return view;
}

void InputGuideView::SetRaised(bool raised) {
    _raised = raised;
    platform::RectTransform& rect = UIFactory::Rect(GetGameObject());
    rect.SetAnchoredPosition({-_cornerMargin, _cornerMargin + (raised ? _raiseBy : 0.0f)});
}

platform::Vector2 InputGuideView::Placement() const {
    const platform::RectTransform* rect = platform::RectTransform::Of(GetGameObject());
    return rect ? rect->AnchoredPosition() : platform::Vector2{};
}

void InputGuideView::LateUpdate() {
    if (_framesUntilKeepClear-- > 0) return;
    _framesUntilKeepClear = KeepClearEveryFrames - 1;
    KeepClearOfControls();
}

void InputGuideView::KeepClearOfControls() {
    platform::GameObject& strip = GetGameObject();
    if (!strip.ActiveInHierarchy()) return;
    auto* rect = platform::RectTransform::Of(strip);
    platform::RectTransform* parent = platform::RectTransform::ParentOf(strip);
    if (!rect || !parent) return;
    const platform::Vector2 size = rect->Size();
    const platform::Vector2 room = parent->Size();
    const platform::RectF now = rect->ScreenRect();
    if (size.x <= 0.0f || size.y <= 0.0f || now.width <= 0.0f) return;
    const float scale = now.height / size.y;

    // Anchored at the lower-right corner, pivot there: offsets are negative leftward, positive upward.
    const platform::Vector2 own{-_cornerMargin, _cornerMargin + (_raised ? _raiseBy : 0.0f)};
    const platform::Vector2 candidates[] = {
        own,
        {-_cornerMargin, _cornerMargin},
        {-(room.x - size.x) * 0.5f, room.y - _cornerMargin - size.y},
        {-(room.x - size.x - _cornerMargin), _cornerMargin + _raiseBy},
        {-(room.x - size.x - _cornerMargin), _cornerMargin},
    };
    const platform::Vector2 at = rect->AnchoredPosition();
    const auto placed = [&](const platform::Vector2& c) {
        return platform::RectF{now.x + (c.x - at.x) * scale, now.y - (c.y - at.y) * scale, now.width, now.height};
    };
    // A disabled button still shows its label: it is kept clear too, with the reach of its focus ring.
    // This runs every frame, so only controls near one of the places are looked at closely.
    const float ring = 10.0f * scale;
    const auto ringed = [ring](const platform::RectF& r) {
        return platform::RectF{r.x - ring, r.y - ring, r.width + 2 * ring, r.height + 2 * ring};
    };
    std::vector<platform::RectF> controls = ShownControlRects(true, &strip, [&](const platform::RectF& r) {
        const platform::RectF reach = ringed(r);
        return std::any_of(std::begin(candidates), std::end(candidates),
                           [&](const platform::Vector2& c) { return platform::Overlaps(placed(c), reach); });
    });
    for (platform::RectF& r : controls) r = ringed(r);
    for (const platform::Vector2& c : candidates) {
        const platform::RectF r = placed(c);
        const bool clear = std::none_of(controls.begin(), controls.end(),
                                        [&](const platform::RectF& control) { return platform::Overlaps(r, control); });
        if (!clear) continue;
        if (c.x != at.x || c.y != at.y) rect->SetAnchoredPosition(c);
        return;
    }
    // Nowhere is clear: its own place.
    if (own.x != at.x || own.y != at.y) rect->SetAnchoredPosition(own);
}

void InputGuideView::Awake() { FollowDeviceType(); }

void InputGuideView::FollowDeviceType() {
    // Also from SetGuides: a strip built hidden wakes only once shown, and guides set while on a
    // touch screen keep it hidden, so it must hear the next device to come up at all.
    if (_followsDeviceType) return;
    InputProvider* input = InputProvider::Instance();
    if (!input) return;
    _followsDeviceType = true;
    _disposables.Add(input->CurrentDeviceType().Subscribe([this](InputDeviceType type) { OnDeviceTypeChanged(type); }));
}

void InputGuideView::OnDestroy() { _disposables.Dispose(); }

InputDeviceType InputGuideView::CurrentDeviceType() {
    InputProvider* input = InputProvider::Instance();
    return input ? input->CurrentDeviceType().Value() : InputDeviceType::Touch;
}

void InputGuideView::SetGuides(const std::vector<InputGuideEntry>& entries) {
    ClearGuides();
    _currentEntries = entries;
    FollowDeviceType();
    const InputDeviceType deviceType = CurrentDeviceType();
    if (entries.empty() || deviceType == InputDeviceType::Touch) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    BuildRows(deviceType);
}

void InputGuideView::BuildRows(InputDeviceType deviceType) {
    platform::GameObject* container = _container.Get();
    // Built once per SetGuides (showing the strip may already have built them through its first
    // device delivery).
    if (!container || !_rowTemplate || !_currentEntries || !_activeItems.empty()) return;
    const std::vector<InputGuideEntry>& entries = *_currentEntries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const InputGuideEntry& entry = entries[i];
        if (entry.ActionTypes.empty()) continue;
        InputGuideItemView* row = _rowTemplate(*container);
        if (!row) continue;
        row->GetGameObject().SetActive(true);
        row->Setup(entry.ActionTypes, entry.Label, deviceType);
        _activeItems.push_back(row->Ref<InputGuideItemView>());
        _entryOfItem.push_back(i);
    }
}

void InputGuideView::ClearGuides() {
    for (const auto& ref : _activeItems) {
        if (InputGuideItemView* row = ref.Get()) {
            // Destruction waits for the end of the frame; out of the layout and the drawing now.
            row->GetGameObject().SetActive(false);
            platform::GameObject::Destroy(&row->GetGameObject());
        }
    }
    _activeItems.clear();
    _entryOfItem.clear();
    _currentEntries.reset();
    SetVisible(false);
}

std::vector<InputGuideItemView*> InputGuideView::ActiveItems() const {
    std::vector<InputGuideItemView*> rows;
    for (const auto& ref : _activeItems) {
        if (InputGuideItemView* row = ref.Get()) rows.push_back(row);
    }
    return rows;
}

void InputGuideView::OnDeviceTypeChanged(InputDeviceType deviceType) {
    if (!_currentEntries || _currentEntries->empty()) return;
    if (deviceType == InputDeviceType::Touch) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    // Guides set while on a touch screen have no rows yet: the first other device builds them,
    // rather than showing an empty strip until the screen sets its guides again.
    if (_activeItems.empty()) {
        BuildRows(deviceType);
        return;
    }
    // Each row keeps the icons of its own entry, also when an entry before it built no row.
    const std::vector<InputGuideEntry>& entries = *_currentEntries;
    for (std::size_t i = 0; i < _activeItems.size(); ++i) {
        InputGuideItemView* row = _activeItems[i].Get();
        if (row && _entryOfItem[i] < entries.size()) row->UpdateIcons(entries[_entryOfItem[i]].ActionTypes, deviceType);
    }
}

void InputGuideView::SetVisible(bool visible) {
    platform::GameObject& object = GetGameObject();
    if (object.ActiveSelf() != visible) object.SetActive(visible);
}

}  // namespace game
