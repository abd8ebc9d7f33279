#include "Manager/AutoSaveManager.h"

#include <cstdint>
#include <exception>

#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeManager.h"
#include "Platform/Log.h"
#include "Repository/Save/SaveConstants.h"
#include "Repository/Storage/SystemStorage.h"

namespace game {

AutoSaveManager::AutoSaveManager(std::shared_ptr<SystemStorage> systemStorage, SaveAction saveAutoSlot)
    : _systemStorage(std::move(systemStorage)), _saveAutoSlot(std::move(saveAutoSlot)) {
    if (!SaveConstants::IsAutoSaveEnabled || !_systemStorage) return;
    _lastSavedMonth = MonthIndexOf(_systemStorage->CurrentDateCount().Value());
    // The value replayed now has the month just remembered and saves nothing.
    _systemStorage->CurrentDateCount().Subscribe([this](int day) { OnDateCountChanged(day); }).AddTo(_disposables);
}

int AutoSaveManager::MonthIndexOf(int dateCount) {
    constexpr std::int64_t DaysPerMonth = 28;
    constexpr std::int64_t MonthsPerYear = 12;
    constexpr std::int64_t FirstMonthOffset = 3;  // day 0 is month 4
    // In 64 bits, so the floor of the most negative count cannot overflow; the result fits again.
    const std::int64_t day = dateCount;
    const std::int64_t months =
        (day >= 0 ? day / DaysPerMonth : (day - DaysPerMonth + 1) / DaysPerMonth) + FirstMonthOffset;
    const std::int64_t yearIndex = months >= 0 ? months / MonthsPerYear : (months - MonthsPerYear + 1) / MonthsPerYear;
    const std::int64_t year = yearIndex + 1;
    const std::int64_t month = months - yearIndex * MonthsPerYear + 1;
    return static_cast<int>(year * MonthsPerYear + month);
}

void AutoSaveManager::OnDateCountChanged(int dateCount) {
    if (!IsEnabled || !SaveConstants::IsAutoSaveEnabled) return;
    const int month = MonthIndexOf(dateCount);
    if (month == _lastSavedMonth) return;
    // Remembered first: a failed save is not retried before the next month.
    _lastSavedMonth = month;
    Save();
}

void AutoSaveManager::Save() {
    if (_isSaving || !_saveAutoSlot) return;
    _isSaving = true;
    bool failed = false;
    try {
        _saveAutoSlot();
    } catch (const std::exception& error) {
        platform::Log::Error("Automatic save failed: {}", error.what());
        failed = true;
    } catch (...) {
        platform::Log::Error("Automatic save failed");
        failed = true;
    }
    _isSaving = false;
    if (failed) {
        if (NoticeManager* notices = NoticeManager::Instance()) {
            notices->Show(LocalizationHelper::GetString("StringUITable", FailureNoticeKey), NoticeType::Error,
                          FailureNoticeSeconds);
        }
    }
}

}  // namespace game
