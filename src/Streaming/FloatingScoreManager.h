#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Random.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingPanel/StreamingScoreData.h"

namespace game::platform {
class GameObject;
class RectTransform;
}  // namespace game::platform

namespace game {

class FloatingScoreView;
class StreamingModel;

// Shows every score event of the stream as a popup that counts up over the head of a member of the
// crowd (or leaves from its skill card) and flies to its status score, with its status's sound; the
// value counts when it lands. A member carries one popup at a time. While an advice buff runs, the
// crowd's popups are scaled by it. A score whose popup cannot be shown (no free member, the
// popups stopped) counts at once, so what the stream earned never depends on the screen or the
// crowd.
class FloatingScoreManager {
public:
    // One member of the crowd a popup can stand over.
    struct AudiencePresenter {
        // Who it is, for the members that carry a popup now.
        const void* Id = nullptr;
        // Where its head is on the screen now; none once it has gone.
        std::function<std::optional<platform::Vector2>()> Head;
        // Called when a popup rises over it.
        std::function<void()> Cheer;
    };
    // The crowd as it stands when asked, so members that arrive later can carry popups too.
    using AudiencePresenters = std::function<std::vector<AudiencePresenter>()>;
    using ScoreAdded = std::function<void(int score, StreamStatus status)>;

    // The sound of each status's popup; none for a status without one.
    static const char* ScoreSound(StreamStatus status);
    // What a popup shows and adds: the buff scales the crowd's popups, never an advice bonus or a
    // skill's.
    static int FinalValue(const ScorePopupData& popup, const StreamingModel& model);

    // Draws from the given random, or its own: never the stream's, so where a popup shows never
    // changes what the stream earns.
    explicit FloatingScoreManager(platform::Random* random = nullptr);
    ~FloatingScoreManager();
    FloatingScoreManager(const FloatingScoreManager&) = delete;
    FloatingScoreManager& operator=(const FloatingScoreManager&) = delete;

    // Popups are made under `worldCanvas`; every score of the model counts through `onScoreAdded`
    // from here on, shown or not.
    platform::Task<> InitializeAsync(platform::GameObject* worldCanvas, std::map<StreamStatus, std::string> categoryIcons,
                                     std::shared_ptr<StreamingModel> model, ScoreAdded onScoreAdded);
    bool IsInitialized() const { return _isInitialized; }
    // None keeps the rectangles it has.
    void SetScoreTargetRects(std::optional<std::map<StreamStatus, platform::RectTransform*>> targets);
    // Shows popups from here on, over the members `audiencePresenters` gives (none: the crowd is
    // not there, and the crowd's popups rise from the stage).
    void StartScorePopups(AudiencePresenters audiencePresenters);
    // No more popups; those in flight are taken down and their values count at once.
    void StopScorePopups();
    // No new popups; ends once every popup in flight has landed.
    platform::Task<> WaitForAllPopupsAsync(platform::CancellationToken ct);
    void Dispose();

    void OnScorePopupReceived(const ScorePopupData& popup);
    // A member of the crowd who carries no popup now, at random; none when all do.
    std::optional<AudiencePresenter> SelectAvailablePresenter();
    platform::Task<> ShowScorePopupAsync(AudiencePresenter presenter, int score, StreamStatus category,
                                         bool isAdviceBonus, platform::CancellationToken ct);
    platform::Task<> ShowScorePopupFromSkillCardAsync(platform::WeakRef<platform::RectTransform> skillCardTransform,
                                                      int score, StreamStatus category, platform::CancellationToken ct);
    // Takes down every popup in flight; their values count at once.
    void ClearAllScoreViews();

    bool IsRunning() const { return _isRunning; }
    int BusyPresenterCount() const { return static_cast<int>(_presentersWithActivePopup.size()); }

private:
    static constexpr std::size_t c_maxIdleViews = 16;

    // A popup in flight and what it adds when it lands.
    struct ActiveScore {
        platform::WeakRef<FloatingScoreView> View;
        int Value = 0;
        StreamStatus Status = StreamStatus::None;
        const void* Presenter = nullptr;
        bool Counted = false;
    };

    std::shared_ptr<ActiveScore> Spawn(int value, StreamStatus status, const void* presenter);
    platform::Task<> FlyAndLandAsync(std::shared_ptr<ActiveScore> active, platform::CancellationToken ct);
    void Finish(ActiveScore& active, std::optional<std::pair<int, StreamStatus>> landed);
    void Recycle(FloatingScoreView& view);
    void Count(int score, StreamStatus status);
    platform::RectTransform* TargetRect(StreamStatus status) const;
    void Decorate(FloatingScoreView& view, StreamStatus status) const;
    platform::CancellationToken Token() const;

    platform::Random _ownRandom{0x5C0E5u};
    platform::Random* _random;
    std::shared_ptr<StreamingModel> _model;
    // The canvas popups are made under: the stream panel's.
    platform::WeakRef<platform::GameObject> _worldCanvas;
    std::vector<std::shared_ptr<ActiveScore>> _activeScoreViews;
    // Popups that landed, switched off under the canvas for the next score: a stream shows hundreds.
    std::vector<platform::WeakRef<FloatingScoreView>> _idleViews;
    std::unordered_set<const void*> _presentersWithActivePopup;
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _cts;
    bool _isRunning = false;
    bool _isInitialized = false;
    std::map<StreamStatus, platform::RectTransform*> _scoreTargetRects;
    ScoreAdded _onScoreAdded;
    std::map<StreamStatus, std::string> _categoryIcons;
    AudiencePresenters _audiencePresenters;
    // Popups still flying when the manager goes stop touching it.
    platform::Liveness _liveness;
};

}  // namespace game
