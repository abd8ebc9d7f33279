#pragma once

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class GameObject;
}

namespace game {

class ProjectIconView;

// One bouncing icon over every town building whose commission is waiting, kept in step with the
// commission statuses. Lives while the main screen shows the town.
class ProjectIconPresenter {
public:
    static constexpr float IconYOffset = 1.5f;
    static constexpr int IconSortingOrder = 100;

    // Makes one icon object under the given parent (the loaded icon template).
    using IconTemplate = std::function<platform::GameObject*(platform::GameObject& parent)>;
    // The world position of a town cell, or none without the town's building tile map.
    using CellToWorld = std::function<std::optional<platform::Vector3>(platform::Vector3Int cell)>;

    // The shipped icon: the commission case, drawn over the building.
    static constexpr const char* IconSprite = "Assets/Project/UIParts/Common/Image/RewardIcon/Reward_Item.png";
    static IconTemplate DefaultIconTemplate();

    ProjectIconPresenter(platform::GameObject* containerObject, IconTemplate iconTemplate, CellToWorld cellToWorld = {});
    ~ProjectIconPresenter();
    ProjectIconPresenter(const ProjectIconPresenter&) = delete;
    ProjectIconPresenter& operator=(const ProjectIconPresenter&) = delete;

    void Initialize();
    void RefreshAllIcons();
    void Dispose();

    int DisplayedIconCount() const { return static_cast<int>(_iconViews.size()); }
    ProjectIconView* IconFor(BuildingName building) const;
    // The anchor cell of the building whose icon is drawn at a world point (the front one where
    // icons overlap), or none: pointing at an icon is pointing at its building.
    std::optional<platform::Vector3Int> CellAtWorldPoint(platform::Vector3 point) const;

private:
    void Follow(BuildingName building);
    void UpdateIcon(BuildingName building, CommissionStatus status);
    void UpdateAllIcons();
    void ShowIconForBuilding(BuildingName building);
    void HideIconForBuilding(BuildingName building);
    void ClearAllIcons();

    platform::WeakRef<platform::GameObject> _containerObject;
    IconTemplate _iconTemplate;
    CellToWorld _cellToWorld;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::unordered_map<BuildingName, platform::WeakRef<ProjectIconView>> _iconViews;
    std::unordered_map<BuildingName, platform::Vector3Int> _iconCells;  // each icon's anchor cell
    std::unordered_set<BuildingName> _subscribedCommissions;
};

}  // namespace game
