#include "Tutorial/TutorialStep.h"

#include "GameFlow/CalendarModel.h"
#include "Localization/LocalizationHelper.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Utilities/CommissionTexts.h"

namespace game {

namespace {

// The seconds a day lasts at the game speed the player chose.
std::string DaySeconds() {
    const SaveDataStore* save = StoreAccess::Save();
    const bool high = save && save->Setting() && save->Setting()->CurrentGameSpeed().Value() == GameSpeed::High;
    return std::to_string(static_cast<int>(high ? CalendarModel::FastDayDuration : CalendarModel::NormalDayDuration));
}

}  // namespace

std::string TutorialStep::GetLocalizedText() const {
    std::string text = LocalizationHelper::GetString(TextTable, _textKey);
    if (text.empty()) return _textKey;
    // A text about the clock says how long a day is now ("{0}").
    if (text.find("{0}") != std::string::npos) text = CommissionTexts::FillPositional(text, {DaySeconds()});
    return text;
}

}  // namespace game
