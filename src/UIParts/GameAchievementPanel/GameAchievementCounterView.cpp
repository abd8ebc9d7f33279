/*
 * Writes a counter such as "3/12" into a text and keeps the maximum, so later updates pass only
 * the current value.
 */
#include "UIParts/GameAchievementPanel/GameAchievementCounterView.h"

#include "Platform/UI/Text.h"

namespace game {

void GameAchievementCounterView::SetCurrentText(platform::Text* text) { _currentText = platform::RefOf(text); }

void GameAchievementCounterView::SetAchievementRate(int currentValue, int maxValue) {
    _maxValue = maxValue;
    UpdateAchievementRate(currentValue);
}

// Before SetAchievementRate has run the maximum is 0, and 3 shows as "3/0".
void GameAchievementCounterView::UpdateAchievementRate(int currentValue) {
    if (platform::Text* text = _currentText.Get()) text->SetText(std::to_string(currentValue) + "/" + std::to_string(_maxValue));
}

std::string GameAchievementCounterView::Text() const { return _currentText ? _currentText->GetText() : std::string(); }

}  // namespace game
