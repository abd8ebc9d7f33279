#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"

namespace game {

class StateStore;
class SystemStorage;

// A date of the game's calendar, every field counted from 1. The day counter is the only stored
// form; a date is always derived from it.
struct GameDate {
    std::int32_t Year = 1;
    std::int32_t Month = 1;
    std::int32_t Week = 1;
    std::int32_t Day = 1;

    static GameDate FromDateCount(int dateCount);
    std::int32_t ToDateCount() const;

    bool operator==(const GameDate&) const = default;
};

// The clock of the main screen: turns frame time into new days while world time runs and mirrors
// the slot's day counter and its date. One lives from an entry into the main state to its exit.
class CalendarModel {
public:
    static constexpr float NormalDayDuration = 8.0f;
    static constexpr float FastDayDuration = 4.0f;

    // Binds to the slot's system storage and to the game store's state store.
    explicit CalendarModel(std::shared_ptr<SystemStorage> systemStorage);
    // The same, with the state store given (the world-time flag's owner).
    CalendarModel(std::shared_ptr<SystemStorage> systemStorage, StateStore& stateStore);
    ~CalendarModel() { Dispose(); }
    CalendarModel(const CalendarModel&) = delete;
    CalendarModel& operator=(const CalendarModel&) = delete;

    platform::ReadOnlyReactiveProperty<int> CurrentDateCount() const { return _currentDateCount; }
    platform::ReadOnlyReactiveProperty<GameDate> CurrentDate() const { return _currentDate; }
    platform::ReadOnlyReactiveProperty<bool> IsFastMode() const { return _isFastMode; }
    platform::ReadOnlyReactiveProperty<bool> IsPaused() const { return _isPaused; }
    // The date whenever its (month, week) differs from the one before, after every observer of
    // CurrentDate has heard of it; the week at construction is not sent. A Week of 1 is a new month.
    platform::Observable<GameDate> OnNewWeek() const { return _onNewWeek.AsObservable(); }

    float CurrentDayDuration() const { return _isFastMode.Value() ? FastDayDuration : NormalDayDuration; }
    float DayProgressFraction() const;

    // Advances the clock by one frame's time in seconds; each whole day raises the counter once.
    void Update(float deltaTime);
    void SetFastMode(bool isFast) { _isFastMode.SetValue(isFast); }
    // Stop and restart world time: the one flag every pause of the game shares.
    void Pause();
    void Resume();
    void Dispose();

private:
    void OnDateCountChanged(int dateCount);

    platform::ReactiveProperty<int> _currentDateCount{0};
    platform::ReactiveProperty<GameDate> _currentDate{GameDate{}};
    platform::ReactiveProperty<bool> _isFastMode{false};
    platform::ReactiveProperty<bool> _isPaused{false};
    platform::Subject<GameDate> _onNewWeek;
    float _elapsedTime = 0.0f;
    platform::CompositeDisposable _disposables;
    std::shared_ptr<SystemStorage> _systemStorage;
    StateStore* _stateStore = nullptr;
    bool _disposed = false;
};

}  // namespace game
