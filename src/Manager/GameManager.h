#pragma once

#include <memory>
#include <vector>

#include "GameFlow/IStateHandler.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Canvas;
}

namespace game {

// The one object of the game scene that starts the game: on each load of the scene it sets the
// frame rate, checks the five layers, sets up the flow and the panels, registers the state
// handlers and starts the flow.
class GameManager : public platform::Component {
public:
    static constexpr int DefaultTargetFrameRate = 60;

    void SetCanvases(platform::Canvas* mainCanvas, platform::Canvas* mainCoverCanvas, platform::Canvas* popupCanvas,
                     platform::Canvas* loadingCanvas, platform::Canvas* transitionCanvas);
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    bool ValidateCanvases() const;
    // The handlers of the states built so far, in the flow's order of states.
    static std::vector<std::shared_ptr<IStateHandler>> CreateStateHandlers();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeManagers();
    void RegisterStateHandlers();
    platform::Task<> StartRoutineAsync();

    platform::WeakRef<platform::Canvas> _mainCanvas;
    platform::WeakRef<platform::Canvas> _mainCoverCanvas;
    platform::WeakRef<platform::Canvas> _popupCanvas;
    platform::WeakRef<platform::Canvas> _loadingCanvas;
    platform::WeakRef<platform::Canvas> _transitionCanvas;
    int _targetFrameRate = DefaultTargetFrameRate;
};

}  // namespace game
