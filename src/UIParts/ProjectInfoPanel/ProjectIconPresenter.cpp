/*
 * Keeps one icon per building with a waiting commission, driven by the statuses in the state
 * store. Initialize follows the commissions already known and those added later, and each status
 * change goes through UpdateIcon, which makes or destroys the icon. The view map and the cell map
 * share their keys, so they must be filled and emptied together. Pointer lookups read both maps to
 * turn a world point into a building's cell.
 */
#include "UIParts/ProjectInfoPanel/ProjectIconPresenter.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "Repository/Storage/Cell.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/MapStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/ProjectInfoPanel/ProjectIconView.h"

namespace game {

ProjectIconPresenter::ProjectIconPresenter(platform::GameObject* containerObject, IconTemplate iconTemplate,
                                           CellToWorld cellToWorld)
    : _containerObject(containerObject ? containerObject->Ref() : platform::WeakRef<platform::GameObject>()),
      _iconTemplate(std::move(iconTemplate)),
      _cellToWorld(std::move(cellToWorld)) {}

ProjectIconPresenter::~ProjectIconPresenter() { Dispose(); }

ProjectIconPresenter::IconTemplate ProjectIconPresenter::DefaultIconTemplate() {
    return [](platform::GameObject& parent) {
        platform::GameObject* icon = platform::GameObject::Create("ProjectIcon", &parent);
        auto* sprite = icon->AddComponent<platform::SpriteRenderer>();
        sprite->sprite = IconSprite;
        sprite->size = {0.55f, 0.55f};
        // Added after the sprite renderer because the view looks for its renderer in Awake.
        icon->AddComponent<ProjectIconView>();
        return icon;
    };
}

void ProjectIconPresenter::Initialize() {
    StateStore* state = StoreAccess::State();
    if (!state) return;
    for (const auto& [building, status] : state->PickCommissionStatusMap()) Follow(building);
    state->OnCommissionAdded()
        .Subscribe([this](BuildingName building) {
            // The store is fetched afresh at each event instead of being captured, since it may
            // have gone by then.
            StateStore* s = StoreAccess::State();
            auto status = s ? s->GetCommissionStatusRP(building) : std::nullopt;
            if (!status) return;
            Follow(building);
            // Follow does nothing for a building it already follows, so the icon is brought up to
            // date here too.
            UpdateIcon(building, status->Value());
        })
        .AddTo(_disposables);
    // Draws the present statuses without relying on Subscribe to deliver a current value. A repeat
    // is harmless, as a building that has an icon is skipped.
    UpdateAllIcons();
}

// Subscribes at most once per building. One without a status is not marked as followed, so a later
// call can try again.
void ProjectIconPresenter::Follow(BuildingName building) {
    if (_subscribedCommissions.contains(building)) return;
    StateStore* state = StoreAccess::State();
    auto status = state ? state->GetCommissionStatusRP(building) : std::nullopt;
    if (!status) return;
    _subscribedCommissions.insert(building);
    status->Subscribe([this, building](CommissionStatus value) { UpdateIcon(building, value); }).AddTo(_disposables);
}

void ProjectIconPresenter::UpdateIcon(BuildingName building, CommissionStatus status) {
    if (status == CommissionStatus::Waiting) {
        ShowIconForBuilding(building);
    } else {
        HideIconForBuilding(building);
    }
}

void ProjectIconPresenter::UpdateAllIcons() {
    StateStore* state = StoreAccess::State();
    if (!state) return;
    for (const auto& [building, status] : state->PickCommissionStatusMap()) UpdateIcon(building, status->Value());
}

// Clearing comes first because ShowIconForBuilding skips buildings that have an entry; without it
// an icon would keep its old cell.
void ProjectIconPresenter::RefreshAllIcons() {
    ClearAllIcons();
    UpdateAllIcons();
}

ProjectIconView* ProjectIconPresenter::IconFor(BuildingName building) const {
    auto it = _iconViews.find(building);
    return it == _iconViews.end() ? nullptr : it->second.Get();
}

// Resting heights are compared, not the bouncing ones, so the choice does not flicker. If icons
// resting at 3.05 and 2.55 both contain the point, the one at 2.55 wins.
std::optional<platform::Vector3Int> ProjectIconPresenter::CellAtWorldPoint(platform::Vector3 point) const {
    std::optional<platform::Vector3Int> found;
    float frontY = 0.0f;
    for (const auto& [building, ref] : _iconViews) {
        const ProjectIconView* view = ref.Get();
        auto cell = _iconCells.find(building);
        if (!view || cell == _iconCells.end() || !view->ContainsWorldPoint(point)) continue;
        // The lower of two overlapping icons stands in front.
        const float y = view->BasePosition().y;
        if (!found || y < frontY) {
            found = cell->second;
            frontY = y;
        }
    }
    return found;
}

void ProjectIconPresenter::ShowIconForBuilding(BuildingName building) {
    if (_iconViews.contains(building)) return;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    MapStorage* maps = storage ? storage->GetMapStorage().get() : nullptr;
    if (!maps) return;
    std::shared_ptr<Cell> anchor;
    // A building can cover several cells; the first parent cell found is its anchor. With no such
    // cell no icon is made.
    for (const auto& cell : maps->GetCellListForBuildingName(building)) {
        if (cell && cell->IsParentCell()) {
            anchor = cell;
            break;
        }
    }
    platform::GameObject* parent = _containerObject.Get();
    if (!anchor || !_iconTemplate || !parent) return;
    platform::GameObject* icon = _iconTemplate(*parent);
    if (!icon) return;
    ProjectIconView* view = icon->GetComponent<ProjectIconView>();
    if (!view) view = icon->AddComponent<ProjectIconView>();
    view->Initialize(building);
    view->SetSortingOrder(IconSortingOrder);
    _iconViews[building] = view->Ref<ProjectIconView>();
    _iconCells[building] = anchor->GridPosition();
    // The icon is recorded before it is placed, so one without a world position still counts and
    // can still be hidden.
    if (!_cellToWorld) return;
    if (auto position = _cellToWorld(anchor->GridPosition())) {
        // The view lowers what it is given by 0.45, so a cell at height 2.0 gives 3.5 here and an
        // icon resting at 3.05.
        position->y += IconYOffset;
        view->SetWorldPosition(*position);
    }
}

void ProjectIconPresenter::HideIconForBuilding(BuildingName building) {
    auto it = _iconViews.find(building);
    if (it == _iconViews.end()) return;
    if (ProjectIconView* view = it->second.Get()) platform::GameObject::Destroy(&view->GetGameObject());
    _iconViews.erase(it);
    _iconCells.erase(building);
}

void ProjectIconPresenter::ClearAllIcons() {
    for (auto& [building, ref] : _iconViews) {
        if (ProjectIconView* view = ref.Get()) platform::GameObject::Destroy(&view->GetGameObject());
    }
    _iconViews.clear();
    _iconCells.clear();
}

// The presenter destroys the container it was given. The subscriptions capture this, so they must
// be released before the presenter goes. The destructor calls this again after an explicit
// Dispose; by then the maps are empty and the container reference is reset.
void ProjectIconPresenter::Dispose() {
    ClearAllIcons();
    _disposables.Dispose();
    if (platform::GameObject* container = _containerObject.Get()) platform::GameObject::Destroy(container);
    _containerObject.Reset();
}

}  // namespace game
