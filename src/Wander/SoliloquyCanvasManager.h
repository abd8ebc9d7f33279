#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "Common/SceneSingleton.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class ObjectPool;
class Camera2D;
}  // namespace game::platform

namespace game {

// The residents' speech bubbles: one canvas over the town, pooled bubbles that follow their
// speakers each frame, a limit that grows with the town, none while a stream runs or the office
// is shown.
class SoliloquyCanvasManager : public SceneSingleton<SoliloquyCanvasManager> {
public:
    struct ActiveBubble {
        platform::WeakRef<platform::GameObject> _followTarget;
        platform::WeakRef<platform::GameObject> _bubbleTransform;
        platform::Vector3 _offset;
        // The show this entry belongs to: a bubble cleared and shown again is another entry.
        std::uint64_t _request = 0;
        bool IsValid() const { return _followTarget && _bubbleTransform; }
        platform::GameObject* BubbleTransform() const { return _bubbleTransform.Get(); }
    };

    // Drawn under every panel and over the town.
    int _sortingOrder = -10;
    float _displayDuration = 3.0f;
    float _fadeInDuration = 0.2f;
    float _fadeOutDuration = 0.3f;
    platform::Vector3 _offset{0.0f, 1.5f, 0.0f};
    int _residentsPerBubble = 20;
    int _minBubbles = 1;
    int _maxBubbles = 8;

    platform::Task<> InitializeAsync();
    platform::Task<> ShowSoliloquyAsync(platform::GameObject* followTarget, std::string soliloquyKey, std::string text);
    void ClearAllBubbles();
    int CalculateMaxBubbles() const;
    // The limit for a town of that many residents.
    int CalculateMaxBubblesFor(int residentCount) const;
    const std::unordered_set<std::string>& DisplayingSoliloquyKeys() const { return _displayingSoliloquyKeys; }
    const std::vector<ActiveBubble>& ActiveBubbles() const { return _activeBubbles; }
    platform::ObjectPool* Pool() const { return _pool.Get(); }
    // The camera bubbles are placed through; by default the world's main camera.
    void SetCamera(const platform::Camera2D* camera) { _camera = camera; }

    void LateUpdate() override;
    void OnDestroy() override;

protected:
    bool dontDestroyOnLoad() const override { return false; }

private:
    void CreateCanvas();
    void Place(const ActiveBubble& bubble) const;
    const platform::Camera2D* Camera() const;

    platform::WeakRef<platform::GameObject> _canvas;
    platform::WeakRef<platform::ObjectPool> _pool;
    std::vector<ActiveBubble> _activeBubbles;
    std::unordered_set<std::string> _displayingSoliloquyKeys;
    platform::CompositeDisposable _disposables;
    const platform::Camera2D* _camera = nullptr;
    std::unordered_set<std::uint64_t> _liveRequests;
    std::uint64_t _nextRequest = 0;
};

}  // namespace game
