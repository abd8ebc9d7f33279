#pragma once

#include <array>
#include <memory>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class CanvasGroup;
class GameObject;
class Text;
}

namespace game {

class CalendarModel;
struct GameDate;

// The calendar of the main screen's menu: month and week, year, and a moon whose shape follows the
// day of the week and which pulses while world time runs. It only shows the model it is bound to.
class CalendarView : public platform::Component {
public:
    static constexpr int MoonPhaseCount = 6;
    // The moon images of days 2 to 7 of a week, by asset address (placeholders until art exists).
    static constexpr std::array<const char*, MoonPhaseCount> MoonImageAddresses{
        "UI/Calendar/Moon_Day02", "UI/Calendar/Moon_Day03", "UI/Calendar/Moon_Day04",
        "UI/Calendar/Moon_Day05", "UI/Calendar/Moon_Day06", "UI/Calendar/Moon_Day07"};

    // Template set-up; every element may be absent, and an absent one is skipped.
    void SetMonthWeekText(platform::Text* text);
    void SetYearText(platform::Text* text);
    // The moon objects of days 2 to 7, in that order.
    void SetMoonPhases(const std::array<platform::GameObject*, MoonPhaseCount>& phases);
    void SetMoonCanvasGroup(platform::CanvasGroup* group);

    // Follows a model (none: nothing changes, a previous binding stays).
    void Bind(CalendarModel* calendarModel);
    // Stops following; what is shown stays as it was.
    void Unbind();
    bool IsBound() const { return _isBlinking; }

    void Update() override;
    void OnDestroy() override { Unbind(); }

private:
    void ShowDate(const GameDate& date);

    platform::WeakRef<platform::Text> _monthWeekText;
    platform::WeakRef<platform::Text> _yearText;
    std::array<platform::WeakRef<platform::GameObject>, MoonPhaseCount> _moonPhases;
    platform::WeakRef<platform::CanvasGroup> _moonCanvasGroup;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    float _blinkTimer = 0.0f;
    bool _isBlinking = false;
    bool _isPaused = false;
};

}  // namespace game
