#pragma once

#include <optional>

#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/Subscription.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class SpriteRenderer;
}

namespace game {

// The bouncing icon over a town building with a waiting commission. It bounces on frame time, so
// it goes on while world time stands still.
class ProjectIconView : public platform::Component {
public:
    static constexpr float c_bounceSpeed = 3.0f;   // radians per second
    static constexpr float c_bounceHeight = 0.15f; // world units
    static constexpr float c_yOffset = -0.45f;     // added to every position it is given

    void Initialize(BuildingName buildingName) { _buildingName = buildingName; }
    BuildingName Building() const { return _buildingName; }
    void SetWorldPosition(platform::Vector3 position);
    void SetSortingOrder(int order);
    void StartBouncing();
    void StopBouncing();
    bool IsBouncing() const { return _bounceDisposable.has_value(); }
    platform::Vector3 BasePosition() const { return _basePosition; }
    // Whether a world point lies on the icon's picture anywhere along its bounce, so a click on it
    // lands whatever the moment.
    bool ContainsWorldPoint(platform::Vector3 point) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void MoveTo(platform::Vector3 position);

    platform::WeakRef<platform::SpriteRenderer> _spriteRenderer;
    BuildingName _buildingName = BuildingName::None;
    platform::Vector3 _basePosition;
    std::optional<platform::Subscription> _bounceDisposable;
};

}  // namespace game
