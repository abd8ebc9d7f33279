#include "Tutorial/TutorialStep.h"

#include "Localization/LocalizationHelper.h"

namespace game {

std::string TutorialStep::GetLocalizedText() const {
    std::string text = LocalizationHelper::GetString(TextTable, _textKey);
    return text.empty() ? _textKey : text;
}

}  // namespace game
