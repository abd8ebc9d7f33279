#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingPanel/StreamingScoreData.h"

namespace game::platform {
class Random;
class RectTransform;
}

namespace game {

class FloatingScoreView;
class StreamingModel;
class StreamingPanelView;

// Shows every score event of the stream as a popup that counts up over the head of whoever in the
// crowd cheered (or on its skill card) and flies to its status score, with its status's sound; it
// counts on the model when it lands. While an advice buff runs, the crowd's popups are scaled by
// it. A popup that cannot be shown lands at once, so what the stream earned never depends on the
// screen or the crowd.
class FloatingScoreManager {
public:
    // The sound of each status's popup; none for a status without one.
    static const char* ScoreSound(StreamStatus status);
    // What a popup shows and adds: the buff scales the crowd's popups, never an advice bonus or a
    // skill's.
    static int FinalValue(const ScorePopupData& popup, const StreamingModel& model);

    // The screen point over the head of the crowd member who cheers for a score, or none.
    using HeadOrigin = std::function<std::optional<platform::Vector2>()>;

    FloatingScoreManager(std::shared_ptr<StreamingModel> model, platform::WeakRef<StreamingPanelView> view,
                         platform::Random* random = nullptr, HeadOrigin headOrigin = {});
    ~FloatingScoreManager() { Dispose(); }
    FloatingScoreManager(const FloatingScoreManager&) = delete;
    FloatingScoreManager& operator=(const FloatingScoreManager&) = delete;

    int InFlightCount() const { return _state ? _state->inFlight : 0; }
    // Ends when no popup is in flight.
    platform::Task<> WaitForAllPopupsAsync(platform::CancellationToken ct);
    // Lands what is still flying, then stops listening.
    void Dispose();

private:
    struct Flight {
        ScorePopupData popup;
        int value = 0;
        bool landed = false;
    };
    struct State {
        int inFlight = 0;
        std::vector<std::shared_ptr<Flight>> flights;
    };
    static void Land(State& state, StreamingModel& model, Flight& flight);
    void OnScorePopup(const ScorePopupData& popup);
    static platform::Task<> FlyAsync(std::shared_ptr<State> state, std::shared_ptr<StreamingModel> model,
                                     platform::WeakRef<FloatingScoreView> popup,
                                     platform::WeakRef<platform::RectTransform> target, std::shared_ptr<Flight> flight,
                                     platform::CancellationToken ct);

    std::shared_ptr<StreamingModel> _model;
    platform::WeakRef<StreamingPanelView> _view;
    platform::Random* _random;
    HeadOrigin _headOrigin;
    std::shared_ptr<State> _state = std::make_shared<State>();
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _cts = std::make_unique<platform::CancellationTokenSource>();
};

}  // namespace game
