#include "Manager/AutoSaveManager.h"

#include <exception>

#include "Platform/Log.h"
#include "Repository/Storage/SystemStorage.h"

namespace game {

AutoSaveManager::AutoSaveManager(std::shared_ptr<SystemStorage> systemStorage, SaveAction saveAutoSlot)
    : _systemStorage(std::move(systemStorage)), _saveAutoSlot(std::move(saveAutoSlot)) {
    if (!_systemStorage) return;
    _lastMonth = MonthIndexOf(_systemStorage->CurrentDateCount().Value());
    _systemStorage->CurrentDateCount().Subscribe([this](int day) { OnDateCountChanged(day); }).AddTo(_disposables);
}

int AutoSaveManager::MonthIndexOf(int dateCount) {
    constexpr int DaysPerMonth = 28;
    constexpr int MonthsPerYear = 12;
    constexpr int FirstMonthOffset = 3;  // day 0 is month 4
    const int months = (dateCount >= 0 ? dateCount / DaysPerMonth : (dateCount - DaysPerMonth + 1) / DaysPerMonth) +
                       FirstMonthOffset;
    const int yearIndex = months >= 0 ? months / MonthsPerYear : (months - MonthsPerYear + 1) / MonthsPerYear;
    const int year = yearIndex + 1;
    const int month = months - yearIndex * MonthsPerYear + 1;
    return year * MonthsPerYear + month;
}

void AutoSaveManager::OnDateCountChanged(int dateCount) {
    const int month = MonthIndexOf(dateCount);
    if (month == _lastMonth) return;
    _lastMonth = month;
    if (_isSaving || !_saveAutoSlot) return;
    _isSaving = true;
    try {
        _saveAutoSlot();
    } catch (const std::exception& error) {
        platform::Log::Error("Automatic save failed: {}", error.what());
    } catch (...) {
        platform::Log::Error("Automatic save failed");
    }
    _isSaving = false;
}

}  // namespace game
