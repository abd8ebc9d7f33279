/*
 * Turns frame time into game days. Update gathers seconds and asks the system storage to raise its
 * day counter; the subscription to that counter leads back into OnDateCountChanged, which mirrors
 * the count, derives the date and reports a changed week. Pausing takes a similar round trip
 * through the state store's world-time flag. The properties here are copies of what the two stores
 * hold, until Dispose cuts the subscriptions.
 */
#include "GameFlow/CalendarModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Utilities/GameDateUtils.h"

namespace game {

GameDate GameDate::FromDateCount(int dateCount) {
    return GameDate{GameDateUtils::GetYear(dateCount), GameDateUtils::GetMonth(dateCount),
                    GameDateUtils::GetWeek(dateCount), GameDateUtils::GetDayOfWeek(dateCount)};
}

// Every field counts from 1, so one unit of each is taken off along with the start offset: year,
// month, week and day all 1 give -TotalStartDayOffset. Results outside 32 bits are clamped to the
// nearest limit.
std::int32_t GameDate::ToDateCount() const {
    // In 64 bits: a date far past the last counter must not wrap on its way back.
    const std::int64_t count = std::int64_t{Year} * GameDateUtils::DaysPerYear +
                               std::int64_t{Month} * GameDateUtils::DaysPerMonth +
                               std::int64_t{Week} * GameDateUtils::DaysPerWeek + Day -
                               (GameDateUtils::DaysPerYear + GameDateUtils::DaysPerMonth +
                                GameDateUtils::DaysPerWeek + 1 + GameDateUtils::TotalStartDayOffset);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

namespace {

StateStore& GameStateStore() {
    StateStore* state = StoreAccess::State();
    if (!state) throw std::logic_error("CalendarModel: the game store has no state store");
    return *state;
}

}  // namespace

CalendarModel::CalendarModel(std::shared_ptr<SystemStorage> systemStorage)
    : CalendarModel(std::move(systemStorage), GameStateStore()) {}

CalendarModel::CalendarModel(std::shared_ptr<SystemStorage> systemStorage, StateStore& stateStore)
    : _systemStorage(std::move(systemStorage)), _stateStore(&stateStore) {
    if (!_systemStorage) throw std::invalid_argument("CalendarModel: no system storage");
    // Seeded before subscribing, because OnDateCountChanged compares with _currentDate and would
    // otherwise measure the first change against the default date.
    const int count = _systemStorage->CurrentDateCount().Value();
    _currentDateCount.SetValue(count);
    _currentDate.SetValue(GameDate::FromDateCount(count));
    _disposables.Add(_systemStorage->CurrentDateCount().Subscribe([this](int n) { OnDateCountChanged(n); }));
    _disposables.Add(_stateStore->IsWorldTimeRunning().Subscribe([this](bool running) { _isPaused.SetValue(!running); }));
}

void CalendarModel::OnDateCountChanged(int dateCount) {
    const GameDate previous = _currentDate.Value();
    // The counter first, so its observers hear of a new day before those of the date.
    _currentDateCount.SetValue(dateCount);
    const GameDate date = GameDate::FromDateCount(dateCount);
    _currentDate.SetValue(date);
    // The year is not compared: a jump to the same month and week of another year sends nothing.
    if (date.Month != previous.Month || date.Week != previous.Week) _onNewWeek.OnNext(date);
}

// Switching to fast mode keeps the elapsed seconds, so 6 of 8 seconds become 6 of 4; the clamp
// shows that as a full day until the next Update turns it over.
float CalendarModel::DayProgressFraction() const {
    const float duration = CurrentDayDuration();
    if (duration <= 0.0f) return 0.0f;
    return std::clamp(_elapsedTime / duration, 0.0f, 1.0f);
}

void CalendarModel::Update(float deltaTime) {
    if (_disposed || _isPaused.Value()) return;
    // A frame time below zero, or no number at all, passes no time.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
    const double duration = CurrentDayDuration();
    double elapsed = static_cast<double>(_elapsedTime) + deltaTime;
    if (elapsed < duration) {
        _elapsedTime = static_cast<float>(elapsed);
        return;
    }
    // Whole days first, so a long frame neither loses days to rounding nor loops past the last one.
    const double days = std::floor(elapsed / duration);
    elapsed -= days * duration;
    // Rounding in the product can leave a tiny negative rest.
    if (elapsed < 0.0) elapsed = 0.0;
    const std::int64_t room =
        std::int64_t{std::numeric_limits<int>::max()} - _systemStorage->CurrentDateCount().Value();
    // The minimum is taken as a double, so a huge day count is cut to the room left before it
    // becomes an integer.
    const std::int64_t steps = static_cast<std::int64_t>(std::min(days, static_cast<double>(room)));
    // Stored before the counter moves, so observers of the new day already read its own progress.
    _elapsedTime = static_cast<float>(elapsed);
    for (std::int64_t i = 0; i < steps && !_disposed; ++i) {
        // Each day runs all its observers before the next.
        _systemStorage->IncreaseDateCount();
    }
}

// Sets only the shared flag; _isPaused follows through the subscription.
void CalendarModel::Pause() {
    if (_stateStore) _stateStore->SetIsWorldTimeRunning(false);
}

void CalendarModel::Resume() {
    if (_stateStore) _stateStore->SetIsWorldTimeRunning(true);
}

void CalendarModel::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Subscriptions go first, so no store change reaches a property already disposed.
    _disposables.Dispose();
    _currentDateCount.Dispose();
    _currentDate.Dispose();
    _isFastMode.Dispose();
    _isPaused.Dispose();
    _onNewWeek.Dispose();
}

}  // namespace game
