#pragma once

#include <string>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

class CalendarModel;
class RuviCameraView;

// Feeds the camera window: her mental gauge from the item storage and a comment for what she is
// doing from the protagonist's action state.
class RuviCameraPresenter {
public:
    static constexpr const char* CommentTable = "StringRuviCameraCommentTable";

    explicit RuviCameraPresenter(RuviCameraView* view);
    ~RuviCameraPresenter() { Dispose(); }
    RuviCameraPresenter(const RuviCameraPresenter&) = delete;
    RuviCameraPresenter& operator=(const RuviCameraPresenter&) = delete;

    void SetCalendarModel(CalendarModel* calendar) { _calendarModel = calendar; }
    void Dispose() { _disposables.Dispose(); }
    // The comment shown for the protagonist's state now.
    static std::string CurrentComment();

private:
    void UpdateFukidashi();
    void UpdateMental();

    platform::WeakRef<RuviCameraView> _view;
    CalendarModel* _calendarModel = nullptr;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
