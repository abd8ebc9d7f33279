/*
 * Turns day-count changes into automatic saves, at most one under way at a time. Each day is
 * reduced to a month index; a new index starts the save action, whose write is then awaited in a
 * detached task. The busy flag spans both stages, and a failure in either ends in the same report.
 */
#include "Manager/AutoSaveManager.h"

#include <cstdint>
#include <exception>
#include <optional>

#include "GameFlow/CalendarModel.h"
#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeManager.h"
#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Repository/Save/SaveConstants.h"
#include "Repository/Storage/SystemStorage.h"
#include "Utilities/GameDateUtils.h"

namespace game {

AutoSaveManager::AutoSaveManager(std::shared_ptr<SystemStorage> systemStorage, SaveAction saveAutoSlot)
    : _systemStorage(std::move(systemStorage)), _saveAutoSlot(std::move(saveAutoSlot)) {
    // Without storage, or with automatic saving off, nothing is subscribed and the manager stays
    // idle.
    if (!SaveConstants::IsAutoSaveEnabled || !_systemStorage) return;
    _lastSavedMonth = MonthIndexOf(_systemStorage->CurrentDateCount().Value());
    // The value replayed now has the month just remembered and saves nothing.
    _systemStorage->CurrentDateCount().Subscribe([this](int day) { OnDateCountChanged(day); }).AddTo(_disposables);
}

int AutoSaveManager::MonthIndexOf(int dateCount) {
    // The calendar's own date, so the save's months are the months the player sees.
    const GameDate date = GameDate::FromDateCount(dateCount);
    // Neighbouring months differ by one even across a year's end: year 1 month 12 gives 24, year 2
    // month 1 gives 25. The product is taken in 64 bits so that it cannot overflow before the
    // cast.
    return static_cast<int>(std::int64_t{date.Year} * GameDateUtils::MonthsPerYear + date.Month);
}

void AutoSaveManager::OnDateCountChanged(int dateCount) {
    // Returns before the month is remembered, so after re-enabling, the next day change in a
    // different month saves.
    if (!IsEnabled || !SaveConstants::IsAutoSaveEnabled) return;
    const int month = MonthIndexOf(dateCount);
    if (month == _lastSavedMonth) return;
    // Remembered first: a failed save is not retried before the next month.
    _lastSavedMonth = month;
    Save();
}

void AutoSaveManager::Save() {
    // A month that begins while a save is under way gets no save of its own, as its index is
    // already remembered.
    if (_isSaving || !_saveAutoSlot) return;
    _isSaving = true;
    platform::WriteHandle write;
    try {
        write = _saveAutoSlot();
    } catch (const std::exception& error) {
        _isSaving = false;
        ReportFailure(error.what());
        return;
    } catch (...) {
        _isSaving = false;
        ReportFailure({});
        return;
    }
    // Ends at once when the write already has (or there was none).
    platform::Forget(FinishSaveAsync(std::move(write)));
}

platform::Task<> AutoSaveManager::FinishSaveAsync(platform::WriteHandle write) {
    // Taken before the first suspension: the manager may be gone when the write ends, and members
    // may be touched only after this token is checked.
    const platform::LivenessToken alive = _liveness.Token();
    std::optional<std::string> failure;
    try {
        co_await platform::WaitForWriteAsync(std::move(write));
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        // An empty string still counts as a failure, one without a known reason; no value at all
        // means success.
        failure = std::string();
    }
    if (!alive) co_return;
    _isSaving = false;
    if (failure) ReportFailure(*failure);
}

void AutoSaveManager::ReportFailure(const std::string& reason) {
    if (reason.empty()) platform::Log::Error("Automatic save failed");
    else platform::Log::Error("Automatic save failed: {}", reason);
    if (NoticeManager* notices = NoticeManager::Instance()) {
        notices->Show(LocalizationHelper::GetString("StringUITable", FailureNoticeKey), NoticeType::Error,
                      FailureNoticeSeconds);
    }
}

}  // namespace game
