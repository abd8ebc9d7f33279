/*
 * Turns the model's score events into flying popups and passes their values to one callback.
 * OnScorePopupReceived picks the route: count at once, or rise from a skill card, a crowd member
 * or the stage. A shown popup goes through Spawn, the view's setup and FlyAndLandAsync to Finish,
 * which frees the member, recycles the view and counts the value. The flight and the active list
 * share one ActiveScore whose Counted flag keeps a landing and a takedown from both counting.
 * InitializeAsync must run before StartScorePopups, which otherwise does nothing.
 */
#include "Streaming/FloatingScoreManager.h"

#include <cmath>

#include <algorithm>
#include <string>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Streaming/FloatingScoreView.h"
#include "UIParts/StreamingPanel/StreamingModel.h"

namespace game {

namespace {

platform::Vector2 PopupRectCentre(const platform::RectF& rect) {
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

}  // namespace

// Without a random from outside, the pointer refers to this object's own member, so a copied
// manager would draw from the one it was copied from.
FloatingScoreManager::FloatingScoreManager(platform::Random* random) : _random(random ? random : &_ownRandom) {}

FloatingScoreManager::~FloatingScoreManager() {
    Dispose();
    // Comes after Dispose has counted the popups in flight. A flight that resumes later finds its
    // token dead and leaves without touching the manager.
    _liveness.Invalidate();
}

const char* FloatingScoreManager::ScoreSound(StreamStatus status) {
    switch (status) {
        case StreamStatus::Status_Planning:
        case StreamStatus::Status_All: return "Audio/SE/SE_Stream_ScorePlanning";
        case StreamStatus::Status_Talk: return "Audio/SE/SE_Stream_ScoreTalk";
        case StreamStatus::Status_Voice: return "Audio/SE/SE_Stream_ScoreVoice";
        case StreamStatus::Status_Gameplay: return "Audio/SE/SE_Stream_ScoreGame";
        // Null means silence; the caller tests for it before playing anything.
        default: return nullptr;
    }
}

int FloatingScoreManager::FinalValue(const ScorePopupData& popup, const StreamingModel& model) {
    if (popup.IsAdviceBonus || popup.IsFromSkillCard || !model.IsAdviceBuffActive()) return popup.Value;
    // Rounds to the nearest whole number, with halves going to the even one in the default
    // rounding mode: at a multiplier of 1.5, a value of 3 gives 4.5 and counts as 4, while 5 gives
    // 7.5 and counts as 8.
    return static_cast<int>(std::nearbyint(model.AdviceBuffScoreMultiplier() * static_cast<float>(popup.Value)));
}

platform::Task<> FloatingScoreManager::InitializeAsync(platform::GameObject* worldCanvas,
                                                       std::map<StreamStatus, std::string> categoryIcons,
                                                       std::shared_ptr<StreamingModel> model, ScoreAdded onScoreAdded) {
    _worldCanvas = platform::RefOf(worldCanvas);
    _categoryIcons = std::move(categoryIcons);
    _model = std::move(model);
    _onScoreAdded = std::move(onScoreAdded);
    _disposables.Reopen();
    // Every score is heard from here on, so one that no popup can show still counts.
    if (_model)
        _model->OnScorePopup()
            .Subscribe([this](const ScorePopupData& popup) { OnScorePopupReceived(popup); })
            .AddTo(_disposables);
    _isInitialized = true;
    co_return;
}

void FloatingScoreManager::SetScoreTargetRects(std::optional<std::map<StreamStatus, platform::RectTransform*>> targets) {
    // The rectangles are kept as plain pointers and read when a flight starts, so they must still
    // exist then or have been replaced by another call.
    if (targets) _scoreTargetRects = std::move(*targets);
}

void FloatingScoreManager::StartScorePopups(AudiencePresenters audiencePresenters) {
    // A second start while running is ignored together with the presenters it brings; stop first
    // to change the crowd.
    if (_isRunning || !_isInitialized || !_model) return;
    _isRunning = true;
    _audiencePresenters = std::move(audiencePresenters);
    _cts = std::make_unique<platform::CancellationTokenSource>();
}

void FloatingScoreManager::StopScorePopups() {
    _isRunning = false;
    if (_cts) {
        // Cancelled before the views are cleared, so the flights are told to end. Whichever side
        // reaches Finish first counts the value, and the other finds it counted.
        _cts->Cancel();
        _cts.reset();
    }
    ClearAllScoreViews();
}

platform::Task<> FloatingScoreManager::WaitForAllPopupsAsync(platform::CancellationToken ct) {
    // Scores that arrive during the wait now count directly and add no popup, so the active list
    // can only shrink. The token source is left alone, which lets the flights finish normally.
    _isRunning = false;
    // The manager may be destroyed between two polls, so the token is tested before the list is
    // read.
    const platform::LivenessToken alive = _liveness.Token();
    while (alive.IsAlive() && !_activeScoreViews.empty()) co_await platform::Delay(0.1, ct);
}

void FloatingScoreManager::Dispose() {
    // Must come before the callback is cleared below, or the values of the popups taken down here
    // would be lost.
    StopScorePopups();
    for (const auto& idle : _idleViews)
        if (FloatingScoreView* view = idle.Get()) platform::GameObject::Destroy(&view->GetGameObject());
    // Idle views are children of the canvas, not owned by this list; clearing the weak references
    // alone would leave the switched-off objects there.
    _idleViews.clear();
    _disposables.Dispose();
    _onScoreAdded = nullptr;
    _audiencePresenters = nullptr;
    _worldCanvas = {};
}

platform::CancellationToken FloatingScoreManager::Token() const {
    return _cts ? _cts->Token() : platform::CancellationToken::None();
}

void FloatingScoreManager::Count(int score, StreamStatus status) {
    if (_onScoreAdded) _onScoreAdded(score, status);
}

void FloatingScoreManager::OnScorePopupReceived(const ScorePopupData& popup) {
    if (!_model) return;
    if (!_isRunning) {
        // No popup any more: the score counts as it is.
        Count(FinalValue(popup, *_model), popup.StatusType);
        return;
    }
    // Reached only while popups run, so scores after a stop count silently. A score that finds no
    // free member still has its sound.
    if (const char* sound = ScoreSound(popup.StatusType)) platform::AudioManager::Instance().PlaySe(sound);
    if (popup.IsFromSkillCard && popup.SkillCardTransform.Get()) {
        platform::Forget(ShowScorePopupFromSkillCardAsync(popup.SkillCardTransform, popup.Value, popup.StatusType, Token()));
        return;
    }
    if (!_audiencePresenters) {
        // No crowd at the venue: the score rises from the stage.
        platform::Forget(ShowScorePopupAsync({}, popup.Value, popup.StatusType, popup.IsAdviceBonus, Token()));
        return;
    }
    const std::optional<AudiencePresenter> presenter = SelectAvailablePresenter();
    if (!presenter) {
        // Everyone carries a popup already.
        Count(FinalValue(popup, *_model), popup.StatusType);
        return;
    }
    // The unscaled value is handed over because ShowScorePopupAsync applies the buff itself;
    // passing the result of FinalValue would scale it twice.
    platform::Forget(ShowScorePopupAsync(*presenter, popup.Value, popup.StatusType, popup.IsAdviceBonus, Token()));
}

std::optional<FloatingScoreManager::AudiencePresenter> FloatingScoreManager::SelectAvailablePresenter() {
    if (!_audiencePresenters) return std::nullopt;
    std::vector<AudiencePresenter> free = _audiencePresenters();
    // Drops members that cannot give a head position and those already carrying a popup. The crowd
    // is asked afresh for each score, so the list may be edited freely.
    std::erase_if(free, [this](const AudiencePresenter& member) {
        return !member.Head || _presentersWithActivePopup.contains(member.Id);
    });
    if (free.empty()) return std::nullopt;
    return free[static_cast<std::size_t>(_random->Range(0, static_cast<int>(free.size())))];
}

std::shared_ptr<FloatingScoreManager::ActiveScore> FloatingScoreManager::Spawn(int value, StreamStatus status,
                                                                             const void* presenter) {
    platform::GameObject* canvas = _worldCanvas.Get();
    // Null tells the callers to count the score at once, without a popup.
    if (!canvas) return nullptr;
    FloatingScoreView* view = nullptr;
    // Takes the view that was put away last and drops entries that can't be used: those already
    // gone, those about to be destroyed, and those left under an earlier canvas, which are
    // destroyed here.
    while (!view && !_idleViews.empty()) {
        view = _idleViews.back().Get();
        _idleViews.pop_back();
        if (view && view->GetGameObject().IsPendingDestroy()) view = nullptr;
        if (view && view->GetGameObject().Parent() != canvas) {
            platform::GameObject::Destroy(&view->GetGameObject());
            view = nullptr;
        }
    }
    if (view) {
        // A reused view keeps its old place among its siblings, so it is moved to the end to be
        // drawn over the others, as a new one would be.
        view->GetGameObject().SetAsLastSibling();
        view->GetGameObject().SetActive(true);
    } else {
        view = FloatingScoreView::Create(*canvas);
    }
    auto active = std::make_shared<ActiveScore>();
    active->View = view->Ref<FloatingScoreView>();
    active->Value = value;
    active->Status = status;
    active->Presenter = presenter;
    _activeScoreViews.push_back(active);
    // Popups from the stage or a skill card pass null and occupy nobody, so several of them can
    // fly at once.
    if (presenter) _presentersWithActivePopup.insert(presenter);
    return active;
}

void FloatingScoreManager::Decorate(FloatingScoreView& view, StreamStatus status) const {
    // A status without an icon of its own (all four at once) shows none rather than an empty square.
    const auto it = _categoryIcons.find(status);
    view.SetIcon(it != _categoryIcons.end() ? it->second : std::string());
}

platform::RectTransform* FloatingScoreManager::TargetRect(StreamStatus status) const {
    // An entry holding null counts as missing. The Planning rectangle is tried next, and if that
    // fails too the view chooses its own point.
    if (auto it = _scoreTargetRects.find(status); it != _scoreTargetRects.end() && it->second) return it->second;
    if (auto it = _scoreTargetRects.find(StreamStatus::Status_Planning); it != _scoreTargetRects.end() && it->second)
        return it->second;
    return nullptr;
}

platform::Task<> FloatingScoreManager::ShowScorePopupAsync(AudiencePresenter presenter, int score, StreamStatus category,
                                                           bool isAdviceBonus, platform::CancellationToken ct) {
    int value = score;
    if (!isAdviceBonus && _model && _model->IsAdviceBuffActive())
        value = static_cast<int>(std::nearbyint(_model->AdviceBuffScoreMultiplier() * static_cast<float>(score)));
    // A presenter without a head function is the stage case, and its Id is not marked as busy.
    const std::shared_ptr<ActiveScore> active = Spawn(value, category, presenter.Head ? presenter.Id : nullptr);
    if (!active) {
        Count(value, category);
        co_return;
    }
    // Valid only until the first suspension, since the view can be destroyed during the flight;
    // FlyAndLandAsync looks it up again through the weak reference.
    FloatingScoreView& view = *active->View.Get();
    std::optional<platform::Vector2> start = presenter.Head ? presenter.Head() : std::nullopt;
    if (!start) {
        // From the stage in the lower middle of the screen.
        const platform::RectF screen = platform::UIFactory::Rect(*_worldCanvas.Get()).ScreenRect();
        // Screen y grows downwards. On a 1000 by 1000 screen at the origin, x falls between 380
        // and 620 and y is 720.
        start = platform::Vector2{screen.x + screen.width * _random->Range(0.38f, 0.62f), screen.y + screen.height * 0.72f};
    }
    if (presenter.Cheer) presenter.Cheer();
    view.Setup(presenter.Head, *start, value, category);
    // Only the advice's own bonus stands out; every other popup keeps the template's colour.
    if (isAdviceBonus && _model)
        if (const std::optional<platform::Color> color = _model->ConsumeAdviceBonusColor(value)) view.SetScoreColor(*color);
    Decorate(view, category);
    co_await FlyAndLandAsync(active, ct);
}

platform::Task<> FloatingScoreManager::ShowScorePopupFromSkillCardAsync(
    platform::WeakRef<platform::RectTransform> skillCardTransform, int score, StreamStatus category,
    platform::CancellationToken ct) {
    // The card may have gone by now; its score then counts at once, like one without a canvas.
    const std::shared_ptr<ActiveScore> active = skillCardTransform.Get() ? Spawn(score, category, nullptr) : nullptr;
    if (!active) {
        Count(score, category);
        co_return;
    }
    FloatingScoreView& view = *active->View.Get();
    // From the card that earned it.
    view.SetupAtPosition(PopupRectCentre(skillCardTransform.Get()->ScreenRect()), score, category);
    Decorate(view, category);
    co_await FlyAndLandAsync(active, ct);
}

platform::Task<> FloatingScoreManager::FlyAndLandAsync(std::shared_ptr<ActiveScore> active,
                                                       platform::CancellationToken ct) {
    // Taken before the wait, because afterwards the manager itself may be gone and its members
    // can't be read.
    const platform::LivenessToken alive = _liveness.Token();
    std::optional<std::pair<int, StreamStatus>> landed;
    try {
        // An empty result means the view did not finish its flight, and Finish then falls back on
        // the value stored in the ActiveScore.
        if (FloatingScoreView* view = active->View.Get()) landed = co_await view->PlayAnimationAsync(TargetRect(active->Status), ct);
    } catch (...) {
        // Taken down on the way: its value still counts below.
    }
    if (!alive.IsAlive()) co_return;  // the manager went and counted it
    Finish(*active, landed);
}

void FloatingScoreManager::Finish(ActiveScore& active, std::optional<std::pair<int, StreamStatus>> landed) {
    // Both the end of a flight and ClearAllScoreViews come here; the second caller stops at this
    // line. Setting the flag first also covers a callback that leads back here.
    if (active.Counted) return;
    active.Counted = true;
    // Drops the list's share of the popup, so the caller must hold its own shared pointer while
    // this runs.
    std::erase_if(_activeScoreViews, [&active](const std::shared_ptr<ActiveScore>& a) { return a.get() == &active; });
    if (active.Presenter) _presentersWithActivePopup.erase(active.Presenter);
    if (FloatingScoreView* view = active.View.Get()) Recycle(*view);
    // Counting comes last, so the callback meets a manager that has already released the member
    // and the view.
    if (landed) Count(landed->first, landed->second);
    else Count(active.Value, active.Status);
}

void FloatingScoreManager::Recycle(FloatingScoreView& view) {
    // One still animating would go on moving once taken again; it goes instead.
    if (view.IsAnimating() || _idleViews.size() >= c_maxIdleViews || view.GetGameObject().IsPendingDestroy()) {
        platform::GameObject::Destroy(&view.GetGameObject());
        return;
    }
    // Releases the follow function and whatever it captured while the view lies idle.
    view.StopFollowing();
    view.GetGameObject().SetActive(false);
    _idleViews.push_back(view.Ref<FloatingScoreView>());
}

void FloatingScoreManager::ClearAllScoreViews() {
    // Finish erases from the active list, so the loop runs over a copy, which also keeps each
    // popup alive until its turn is done.
    const auto flying = _activeScoreViews;
    for (const auto& active : flying) Finish(*active, std::nullopt);
    _activeScoreViews.clear();
    _presentersWithActivePopup.clear();
}

}  // namespace game
