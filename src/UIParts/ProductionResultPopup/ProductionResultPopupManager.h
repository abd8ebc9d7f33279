#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Common/SceneSingleton.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/MasterData/ResidentProductionResult.h"

namespace game::platform {
class GameObject;
class ObjectPool;
class Camera2D;
}  // namespace game::platform

namespace game {

// The popups that rise over the map when a resident produces or an equipment action pays: one
// pooled popup per result, each playing on frame time and handed back when it ends.
class ProductionResultPopupManager : public SceneSingleton<ProductionResultPopupManager> {
public:
    static constexpr platform::Color ProductionTypeColor{1.0f, 0.922f, 0.016f, 1.0f};

    struct ActivePopup {
        platform::WeakRef<platform::GameObject> _popupTransform;
        platform::Vector3 _offset;
        // Bumped when the popup is taken back, so its old play task leaves a reused object alone.
        std::uint64_t _generation = 0;
    };

    platform::Task<> InitializeAsync();
    // At the target's position, unless the town is not on screen or a stream runs.
    void ShowPopup(platform::GameObject* followTarget, const ResidentProductionResult& result);
    void ShowPopupAtPosition(platform::Vector3 worldPosition, const ResidentProductionResult& result);
    void ClearAllPopups();
    std::string GetSpriteForProductionType(ResidentProductionType type) const;
    // Empty: that type shows no popup.
    void SetSprite(ResidentProductionType type, std::string sprite);

    const std::vector<ActivePopup>& ActivePopups() const { return _activePopups; }
    platform::ObjectPool* Pool() const { return _pool.Get(); }
    // The screen overlay the amounts are drawn on.
    platform::GameObject* LabelCanvas() const { return _labelCanvas.Get(); }

    float _displayDuration = 1.5f;
    float _riseSpeed = 0.5f;
    float _fadeStartTime = 0.8f;
    platform::Vector3 _offset{0.0f, 0.5f, 0.0f};
    int _sortingOrder = 150;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    bool dontDestroyOnLoad() const override { return false; }

private:
    void ShowPopupInternal(platform::Vector3 position, const ResidentProductionResult& result);
    void CreateCanvas();
    void PlaceLabel(platform::GameObject& popup, const platform::Camera2D& camera) const;

    platform::WeakRef<platform::GameObject> _canvas;
    platform::WeakRef<platform::GameObject> _labelCanvas;
    platform::WeakRef<platform::ObjectPool> _pool;
    std::array<std::string, 8> _sprites;
    std::vector<ActivePopup> _activePopups;
    std::uint64_t _nextGeneration = 0;
};

}  // namespace game
