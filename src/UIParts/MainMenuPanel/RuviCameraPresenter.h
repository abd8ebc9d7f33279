#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Stores/CommissionCompletedData.h"

namespace game {

class CalendarModel;
class RuviCameraView;

// Feeds the camera window: her mental gauge from the item storage, a comment for what she is
// doing, and while she is on a commission a progress gauge that fills with the clock and ticks a
// sound every five percent. It changes nothing in the game.
class RuviCameraPresenter {
public:
    static constexpr const char* CommentTable = "StringRuviCameraCommentTable";
    // Her bubble while she rests: how many days are left.
    static constexpr const char* RestDaysCommentKey = "RuviCameraComment18";
    static constexpr const char* ProgressSound = "Audio/SE/SE_Common_CommissionProgress";

    explicit RuviCameraPresenter(RuviCameraView* view);
    ~RuviCameraPresenter();
    RuviCameraPresenter(const RuviCameraPresenter&) = delete;
    RuviCameraPresenter& operator=(const RuviCameraPresenter&) = delete;

    void SetCalendarModel(CalendarModel* calendar);
    void Dispose();

    // The building's name as the comments show it.
    static std::string BuildingDisplayName(BuildingName building);

private:
    void Initialize();
    void UpdateFukidashi();
    std::string CommissionComment() const;
    void OnCommissionStarted();
    void OnCommissionCompleted(const CommissionCompletedData& data);
    // A commission that ended without completing (a break cancelled it) takes its gauge with it.
    void HideProgressOfEndedCommission();
    void UpdateSmoothProgress(float deltaTime);
    void StartSoundQueue();

    platform::WeakRef<RuviCameraView> _view;
    CalendarModel* _calendarModel = nullptr;
    platform::CompositeDisposable _disposables;
    float _smoothProgress = 0.0f;
    bool _isSmoothUpdateActive = false;
    float _startDayFraction = 0.0f;
    std::int32_t _lastDisplayPercent = 0;
    std::int32_t _pendingSECount = 0;
    bool _isSEPlaying = false;
    // The sound queue may outlive a presenter dropped while a sound plays.
    platform::Liveness _liveness;
};

}  // namespace game
