/*
 * Shows a short "+amount" popup over the map for a production result whose type has an icon.
 * InitializeAsync has to run first: it builds the icon parent, the label canvas and the pool, and
 * until then both show calls return quietly. A shown popup comes from the pool, is listed in
 * _activePopups under a fresh generation number and is played by a detached task. That list is the
 * shared state: a task goes on only while its number is in it, so removing an entry is what stops
 * a popup. LateUpdate keeps the overlay amounts beside their icons.
 */
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"

#include <algorithm>

#include "UI/PanelSystem/CanvasType.h"
#include "GameFlow/GameFlowManager.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectPool.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/World/Camera2D.h"
#include "Platform/World/SpriteRenderer.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupView.h"
#include "Utilities/CommissionTexts.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"

namespace game {

namespace {

// Keeps reads and writes inside the eight entries of _sprites. A type of 5 gives slot 5, while 8
// or more gives slot 0, so SetSprite with such a type replaces the first entry.
std::size_t Slot(ResidentProductionType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < 8 ? index : 0;  // any other value shows money
}

// World units: the icon's side, and the amount's height beside it.
constexpr float IconSize = 0.4f;
constexpr float LabelHeight = 0.3f;
// Floor for the amount's font size, so that it stays readable when the camera is zoomed far out.
constexpr float MinFontSize = 12.0f;

// The pool's factory. The icon is a child of the popup in the world, but the amount lives on the
// overlay canvas, so hiding, moving or destroying the popup does not reach it by itself; the view
// and PlaceLabel do that. Without a canvas the popup is built with an icon alone.
platform::GameObject* BuildPopup(platform::GameObject* parent, int sortingOrder, platform::GameObject* labelCanvas) {
    platform::GameObject* popup = platform::GameObject::Create("ProductionResultPopup", parent);
    platform::GameObject* iconObject = platform::GameObject::Create("Icon", popup);
    auto* icon = iconObject->AddComponent<platform::SpriteRenderer>();
    icon->size = {IconSize, IconSize};
    icon->sortingOrder = sortingOrder;
    auto* view = popup->AddComponent<ProductionResultPopupView>();
    view->SetIcon(icon);
    if (labelCanvas) {
        platform::Text* label = platform::UIFactory::CreateText(labelCanvas, "Amount", {}, 24.0f);
        platform::UIFactory::Rect(label->GetGameObject()).Place({0.0f, 0.0f}, {0.0f, 0.0f}, {160.0f, 40.0f});
        // With the pivot at the left middle, the position PlaceLabel sets is the text's left edge,
        // and longer amounts grow away from the icon.
        platform::UIFactory::Rect(label->GetGameObject()).SetPivot({0.0f, 0.5f});
        label->SetAlignment(platform::TextAnchor::MiddleLeft);
        label->SetBold(true);
        // Hidden until Initialize gives it a text, as a pooled popup that is not in use would
        // otherwise leave its label on the overlay.
        label->GetGameObject().SetActive(false);
        view->SetLabel(label);
    }
    return popup;
}

}  // namespace

// The table must follow the numeric order of ResidentProductionType, because Slot uses the raw
// value as the index.
void ProductionResultPopupManager::Awake() {
    SceneSingleton::Awake();
    // The shipped icons of each type: money, power, the four statuses, fans, mental.
    _sprites = {CommissionTexts::IconAddress(CommissionIcon::Money),    CommissionTexts::IconAddress(CommissionIcon::Power),
                CommissionTexts::IconAddress(CommissionIcon::Planning), CommissionTexts::IconAddress(CommissionIcon::Talk),
                CommissionTexts::IconAddress(CommissionIcon::Gameplay), CommissionTexts::IconAddress(CommissionIcon::Voice),
                CommissionTexts::IconAddress(CommissionIcon::Fan),      CommissionTexts::IconAddress(CommissionIcon::Mental)};
}

// A second call builds nothing while the first canvas is still alive.
platform::Task<> ProductionResultPopupManager::InitializeAsync() {
    if (!_canvas) CreateCanvas();
    co_return;
}

void ProductionResultPopupManager::CreateCanvas() {
    platform::GameObject* canvas = platform::GameObject::Create("ProductionResultCanvas", &GetGameObject());
    canvas->GetTransform().localPosition = {};
    _canvas = canvas->Ref();
    // The amounts belong to the map: drawn over the world but under every panel layer, so a
    // question or a panel is never covered by a "+N" rising behind it.
    platform::GameObject* labels =
        platform::UIFactory::CreateCanvas("ProductionResultTextCanvas", SortingOrderOf(CanvasType::Main) - 1);
    labels->SetParent(&GetGameObject());
    _labelCanvas = labels->Ref();
    // The factory gets its own copy of the order and a weak reference to the canvas, not the
    // manager itself. A later change of _sortingOrder therefore does not reach popups this pool
    // builds.
    const int order = _sortingOrder;
    platform::WeakRef<platform::GameObject> labelCanvas = _labelCanvas;
    platform::ObjectPool* pool = platform::ObjectPool::Create(
        "ProductionResultPopupPool",
        [order, labelCanvas](platform::GameObject* parent) { return BuildPopup(parent, order, labelCanvas.Get()); });
    if (pool) {
        pool->GetGameObject().SetParent(&GetGameObject());
        _pool = platform::RefOf(pool);
    }
}

std::string ProductionResultPopupManager::GetSpriteForProductionType(ResidentProductionType type) const {
    return _sprites[Slot(type)];
}

void ProductionResultPopupManager::SetSprite(ResidentProductionType type, std::string sprite) {
    _sprites[Slot(type)] = std::move(sprite);
}

// The target's position is read once, so the popup rises from where the target stood and does not
// follow it. A field or flow manager that does not exist blocks nothing.
void ProductionResultPopupManager::ShowPopup(platform::GameObject* followTarget, const ResidentProductionResult& result) {
    if (!_canvas || !_pool || !followTarget) return;
    if (FieldManager* fields = FieldManager::ExistingInstance()) {
        if (fields->CurrentFieldType().Value() != CameraViewType::World) return;
    }
    if (GameFlowManager* flow = GameFlowManager::ExistingInstance()) {
        if (flow->CurrentState() == GameState::Streaming) return;
    }
    ShowPopupInternal(followTarget->WorldPosition(), result);
}

// Leaves out the checks on the current view and on streaming; a caller that needs them has to make
// them.
void ProductionResultPopupManager::ShowPopupAtPosition(platform::Vector3 worldPosition, const ResidentProductionResult& result) {
    if (!_canvas || !_pool) return;
    ShowPopupInternal(worldPosition, result);
}

void ProductionResultPopupManager::ShowPopupInternal(platform::Vector3 position, const ResidentProductionResult& result) {
    const std::string sprite = GetSpriteForProductionType(result.ProductionType);
    platform::ObjectPool* pool = _pool.Get();
    // Checked before the pool is asked, so there is no popup to hand back on this path.
    if (sprite.empty() || !pool) return;
    platform::GameObject* popup = pool->Get(_canvas.Get());
    if (!popup) return;
    auto* view = popup->GetComponent<ProductionResultPopupView>();
    if (!view) {
        pool->Release(popup);
        return;
    }
    // Counting up first makes 1 the first number used, which leaves the default 0 of ActivePopup
    // free. A reused object gets a new number, so a task from its earlier showing no longer finds
    // itself in the list.
    const std::uint64_t generation = ++_nextGeneration;
    _activePopups.push_back({popup->Ref(), _offset, generation});
    platform::Vector3 at = position;
    at.x += _offset.x;
    at.y += _offset.y;
    at.z += _offset.z;
    // World coordinates are used as local ones, which agree while the manager and its canvas sit
    // unrotated and unscaled at the origin. With the default offset a target at (2, 1, 0) gives
    // (2, 1.5, 0). ShowAsync reads this as the start of the rise, so it must be set before the
    // task starts.
    popup->GetTransform().localPosition = at;
    view->Initialize(sprite, result.Amount, ProductionTypeColor);
    // Placed here as well, since LateUpdate may already have run this frame and the label would
    // show at its previous spot.
    if (WorldController* world = WorldController::Instance()) PlaceLabel(*popup, world->MainCamera());

    auto self = Ref<ProductionResultPopupManager>();
    auto popupRef = popup->Ref();
    // The play task acts only while its own request is the popup's current one.
    auto isCurrent = [self, generation]() {
        const ProductionResultPopupManager* manager = self.Get();
        if (!manager) return false;
        return std::any_of(manager->_activePopups.begin(), manager->_activePopups.end(),
                           [generation](const ActivePopup& p) { return p._generation == generation; });
    };
    // Everything the coroutine needs is passed as a parameter, which is kept in its frame.
    // Captures would belong to the temporary lambda and be gone after the first suspension.
    platform::Forget([](platform::WeakRef<ProductionResultPopupView> viewRef,
                        platform::WeakRef<ProductionResultPopupManager> owner, platform::WeakRef<platform::GameObject> object,
                        std::uint64_t gen, std::function<bool()> current, float duration, float rise,
                        float fade) -> platform::Task<> {
        // An exception from the animation is logged here, so the popup still reaches the clean-up
        // below and returns to the pool.
        try {
            if (viewRef) co_await viewRef->ShowAsync(duration, rise, fade, current);
        } catch (const std::exception& error) {
            platform::Log::Warning("A production popup stopped: {}", error.what());
        }
        ProductionResultPopupManager* manager = owner.Get();
        // If the entry has gone, ClearAllPopups or LateUpdate has already dealt with the popup,
        // and the object may be out again for another result.
        if (!manager || !current()) co_return;
        auto& list = manager->_activePopups;
        list.erase(std::remove_if(list.begin(), list.end(), [gen](const ActivePopup& p) { return p._generation == gen; }),
                   list.end());
        platform::ObjectPool* pool = manager->_pool.Get();
        if (platform::GameObject* o = object.Get(); o && pool && pool->IsHandedOut(o)) pool->Release(o);
    }(view->Ref<ProductionResultPopupView>(), self, popupRef, generation, isCurrent, _displayDuration, _riseSpeed,
      _fadeStartTime));
}

// Emptying the list also ends the running play tasks, whose isCurrent check then fails. The
// IsHandedOut test keeps an object from being released twice.
void ProductionResultPopupManager::ClearAllPopups() {
    platform::ObjectPool* pool = _pool.Get();
    for (const ActivePopup& popup : _activePopups) {
        platform::GameObject* object = popup._popupTransform.Get();
        if (object && pool && pool->IsHandedOut(object)) pool->Release(object);
    }
    _activePopups.clear();
}

// The amount sits right of the icon's middle, at the icon's scale for the camera's zoom.
void ProductionResultPopupManager::PlaceLabel(platform::GameObject& popup, const platform::Camera2D& camera) const {
    auto* view = popup.GetComponent<ProductionResultPopupView>();
    platform::Text* label = view ? view->Label() : nullptr;
    if (!label) return;
    platform::Vector3 at = popup.WorldPosition();
    at.x += IconSize * 0.5f + 0.02f;
    at.y += IconSize * 0.5f;
    // Canvas units per world unit. At 100 pixels per unit and a canvas scale of 2 this is 50, so
    // the font size is 0.3 * 50 = 15 and the box below 90 by 24; at 60 pixels the result of 9 is
    // raised to 12.
    const float scale = camera.PixelsPerUnit() / platform::Canvas::ScaleFactor();
    label->SetFontSize(std::max(MinFontSize, LabelHeight * scale));
    platform::RectTransform& rect = platform::UIFactory::Rect(label->GetGameObject());
    rect.SetSizeDelta({label->FontSize() * 6.0f, label->FontSize() * 1.6f});
    rect.SetAnchoredPosition(platform::Canvas::ScreenToCanvas(camera.WorldToScreenPoint(at)));
}

void ProductionResultPopupManager::LateUpdate() {
    // Undoes any local shift or turn of the icon parent, as popup positions are written as if it
    // had none.
    if (platform::GameObject* canvas = _canvas.Get()) {
        canvas->GetTransform().localPosition = {};
        canvas->GetTransform().localRotation = 0.0f;
    }
    WorldController* world = WorldController::Instance();
    for (auto it = _activePopups.rbegin(); it != _activePopups.rend();) {
        if (!it->_popupTransform) {
            // Drops the entry of a popup destroyed elsewhere. For A, B, C with B gone,
            // next(it).base() points at B, erase returns C, and a reverse iterator made from C
            // reads A, so no entry is skipped.
            it = decltype(it)(_activePopups.erase(std::next(it).base()));
        } else {
            // Repeated every frame because the popup rises and the camera may move or zoom.
            if (world) PlaceLabel(*it->_popupTransform.Get(), world->MainCamera());
            ++it;
        }
    }
}

void ProductionResultPopupManager::OnDestroy() {
    SceneSingleton::OnDestroy();
    _activePopups.clear();
}

}  // namespace game
