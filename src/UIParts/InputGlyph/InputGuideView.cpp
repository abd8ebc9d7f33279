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

std::vector<InputGuideView::Place> InputGuideView::Places() const {
    std::vector<Place> places;
    const platform::GameObject& strip = GetGameObject();
    auto* rect = platform::RectTransform::Of(strip);
    platform::RectTransform* parent = platform::RectTransform::ParentOf(strip);
    if (!rect || !parent) return places;
    // Asked every few frames: the parent's frame is worked out once for both rectangles.
    const platform::UIFrame parentFrame = parent->Frame();
    const platform::UIFrame frame = platform::RectTransform::ChildFrame(parentFrame, *rect);
    const platform::Vector2 size = frame.rect.Size();
    const platform::Vector2 room = parentFrame.rect.Size();
    const platform::RectF now = platform::Canvas::CanvasToScreen(frame.CanvasRect());
    if (size.x <= 0.0f || size.y <= 0.0f || now.width <= 0.0f) return places;
    const float scale = now.height / size.y;
    // Anchored at the lower-right corner, pivot there: offsets are negative leftward, positive upward.
    const float left = -(room.x - size.x - _cornerMargin);
    const float centre = -(room.x - size.x) * 0.5f;
    const float top = room.y - _cornerMargin - size.y;
    const platform::Vector2 offsets[] = {
        {-_cornerMargin, _cornerMargin + (_raised ? _raiseBy : 0.0f)},
        {-_cornerMargin, _cornerMargin},
        {centre, top},
        // Below the HUD's top row, where a wide strip does not fit between its cards; a little to
        // the left, where the right-hand cards reach lower.
        {centre, top - size.y * 0.5f},
        {centre, top - size.y},
        {centre, top - size.y * 1.5f},
        {centre - size.y, top - size.y},
        {centre - size.y, top - size.y * 1.5f},
        {left, _cornerMargin + _raiseBy},
        {left, _cornerMargin},
        {centre, _cornerMargin},
    };
    const platform::Vector2 at = rect->AnchoredPosition();
    for (const platform::Vector2& c : offsets)
        places.push_back({c, {now.x + (c.x - at.x) * scale, now.y - (c.y - at.y) * scale, now.width, now.height}, scale});
    return places;
}

std::uint64_t InputGuideView::ShownNear(const std::vector<Place>& places) const {
    std::vector<platform::RectF> areas;
    for (const Place& place : places) {
        const float ring = FocusRing * place.scale;
        areas.push_back({place.onScreen.x - ring, place.onScreen.y - ring, place.onScreen.width + 2 * ring,
                         place.onScreen.height + 2 * ring});
    }
    return ShownLayersVersion(LowestPanelLayer, OwnLayer(), areas);
}

int InputGuideView::OwnLayer() const {
    if (_ownLayerAt != platform::Canvas::LayersVersion()) {
        _ownLayer = LayerSortOrderOf(GetGameObject());
        _ownLayerAt = platform::Canvas::LayersVersion();
    }
    return _ownLayer;
}

void InputGuideView::LateUpdate() {
    if (_framesUntilKeepClear-- > 0) return;
    _framesUntilKeepClear = KeepClearEveryFrames - 1;
    if (!GetGameObject().ActiveInHierarchy()) return;
    const std::vector<Place> places = Places();
    // Nothing the panels show near any of its places has moved, come or gone since the last look:
    // the place still holds.
    if (places.empty() || ShownNear(places) == _shownLookedAt) return;
    KeepClearOfControls(places);
    // The strip's own move is part of what was looked at.
    _shownLookedAt = ShownNear(places);
}

void InputGuideView::KeepClearOfControls(const std::vector<Place>& places) {
    platform::GameObject& strip = GetGameObject();
    auto* rect = platform::RectTransform::Of(strip);
    if (!rect || places.empty()) return;
    // A disabled button still shows its label: it is kept clear too, with the reach of its focus
    // frame; a text, with a little air around its letters.
    const float scale = places.front().scale;
    const ShownRects shown = ShownPanelRects(LowestPanelLayer, OwnLayer(), &strip, FocusRing * scale, 4.0f * scale);
    const auto covered = [&](const platform::RectF& r) {
        float area = 0.0f;
        for (const auto* list : {&shown.controls, &shown.texts})
            for (const platform::RectF& other : *list) {
                const platform::RectF both = platform::Intersect(r, other);
                area += both.width * both.height;
            }
        return area;
    };
    // The first place that covers nothing; when every place covers something, the one that covers least.
    platform::Vector2 best = places.front().offset;
    float least = -1.0f;
    for (const Place& place : places) {
        const float area = covered(place.onScreen);
        if (least < 0.0f || area < least) {
            best = place.offset;
            least = area;
        }
        if (area <= 0.0f) break;
    }
    const platform::Vector2 at = rect->AnchoredPosition();
    if (best.x != at.x || best.y != at.y) rect->SetAnchoredPosition(best);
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
