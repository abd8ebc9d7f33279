/*
 * Mirrors a model's date and pause state into text and moon widgets. Bind subscribes to both:
 * dates go through ShowDate, while pauses set a flag that Update reads before each step of the
 * pulse. _isBlinking also serves as the bound flag, so Unbind ends the pulse along with the
 * subscriptions.
 */
#include "UIParts/Calendar/CalendarView.h"

#include <algorithm>
#include <cmath>

#include "GameFlow/CalendarModel.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Utilities/GameDateUtils.h"

namespace game {

using platform::RefOf;

namespace {

constexpr int MonthWeekNumberSize = 28;
constexpr int MonthWeekUnitSize = 20;
constexpr int YearNumberSize = 20;
constexpr int YearUnitSize = 16;
constexpr float Pi = 3.1415927f;

}  // namespace

void CalendarView::SetMonthWeekText(platform::Text* text) { _monthWeekText = RefOf(text); }
void CalendarView::SetYearText(platform::Text* text) { _yearText = RefOf(text); }
void CalendarView::SetMoonCanvasGroup(platform::CanvasGroup* group) { _moonCanvasGroup = RefOf(group); }

void CalendarView::SetMoonPhases(const std::array<platform::GameObject*, MoonPhaseCount>& phases) {
    for (int i = 0; i < MoonPhaseCount; ++i)
        _moonPhases[i] = phases[i] ? phases[i]->Ref() : platform::WeakRef<platform::GameObject>();
}

void CalendarView::Bind(CalendarModel* calendarModel) {
    if (!calendarModel) return;
    // Releases the earlier model first, so two models never drive the same widgets. Unbind leaves
    // the composite disposed, hence the Reopen before anything is added.
    Unbind();
    _disposables.Reopen();
    _isBlinking = true;
    _blinkTimer = 0.0f;
    _disposables.Add(calendarModel->CurrentDate().Subscribe([this](const GameDate& date) { ShowDate(date); }));
    _disposables.Add(calendarModel->IsPaused().Subscribe([this](bool paused) {
        _isPaused = paused;
        // Stopped time shows a still, full moon.
        if (paused)
            if (platform::CanvasGroup* group = _moonCanvasGroup.Get()) group->SetAlpha(1.0f);
    }));
}

void CalendarView::Unbind() {
    _isBlinking = false;
    _disposables.Dispose();
}

// Day 2 lights index 0 and day 7 index 5; day 1 gives -1, which matches no index.
void CalendarView::ShowDate(const GameDate& date) {
    const int count = date.ToDateCount();
    if (platform::Text* text = _monthWeekText.Get())
        text->SetText(GameDateUtils::FormatMonthWeekOnly(count, MonthWeekNumberSize, MonthWeekUnitSize));
    if (platform::Text* text = _yearText.Get())
        text->SetText(GameDateUtils::FormatYearOnly(count, YearNumberSize, YearUnitSize));
    // The first day of a week is a new moon: none of the six shows.
    for (int i = 0; i < MoonPhaseCount; ++i)
        if (platform::GameObject* phase = _moonPhases[i].Get()) phase->SetActive(i == date.Day - 2);
}

void CalendarView::Update() {
    if (!_isBlinking || _isPaused) return;
    platform::CanvasGroup* group = _moonCanvasGroup.Get();
    if (!group) return;
    _blinkTimer += platform::FrameLoop::Instance().DeltaTime();
    // One cycle a second, scaled to 0..1 here and to 0.5..1 below: alpha is 0.75 at 0 s, 1.0 at
    // 0.25 s and 0.5 at 0.75 s.
    const float pulse = std::clamp((std::sin(2.0f * Pi * _blinkTimer) + 1.0f) * 0.5f, 0.0f, 1.0f);
    group->SetAlpha(pulse * 0.5f + 0.5f);
}

}  // namespace game
