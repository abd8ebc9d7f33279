/*
 * Drives the loading screen's bar, percentage and texts. An animated change runs a tween from the
 * value now shown, and its callback stores each step before writing it to the widgets; an
 * immediate change does the same in one go. Both stop the running tween first, so two never write
 * the shown value at once. Widgets are held weakly, and one that was not set or is gone is
 * skipped.
 */
#include "UIParts/LoadingPanel/LoadingPanelView.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace game {

using platform::CancellationToken;
using platform::Task;

// Passing null clears the reference, after which updates leave the bar out; the other setters work
// the same way.
void LoadingPanelView::SetProgressBar(platform::Slider* bar) {
    _progressBar = bar ? bar->Ref<platform::Slider>() : platform::WeakRef<platform::Slider>();
}
void LoadingPanelView::SetProgressText(platform::Text* text) {
    _progressText = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}
void LoadingPanelView::SetLoadingMessageText(platform::Text* text) {
    _loadingMessageText = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}
void LoadingPanelView::SetLoadingIndicator(platform::GameObject* indicator) {
    _loadingIndicator = indicator ? indicator->Ref() : platform::WeakRef<platform::GameObject>();
}

void LoadingPanelView::SetDetailText(platform::Text* text) {
    _detailText = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}

Task<> LoadingPanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    // Uses the immediate form because SetProgress refuses to go below the value shown, which would
    // leave a reused panel at its last progress.
    SetProgressImmediate(0.0f);
    SetLoadingMessage(LocalizationHelper::UiText(InitialMessage));
    SetDetailMessage({});
}

// The time grows with the distance and reaches `longest` at half the bar. With `longest` 0.3, a
// step from 0 to 0.25 has share 0.5 and takes 0.25 * 0.5 + 0.05 = 0.175 seconds; no distance at
// all still takes 0.05.
float LoadingPanelView::AnimationDuration(float longest, float current, float target) {
    const float share = std::clamp(2.0f * std::abs(target - current), 0.0f, 1.0f);
    return (longest - 0.05f) * share + 0.05f;
}

std::string LoadingPanelView::PercentText(float progress) {
    const float percent = progress * 100.0f;
    // Halves go to the even neighbour under the default rounding mode: 0.125 gives 12.5 and shows
    // "12%", 0.375 gives 37.5 and shows "38%".
    return fmt::format("{}%", static_cast<int>(std::nearbyint(percent)));
}

void LoadingPanelView::SetProgress(float progress) {
    StopAnimation();
    const float current = _currentDisplayProgress;
    // Compared with what shows now, not with an earlier target: a smaller request freezes the bar.
    float target = std::isnan(progress) ? current : std::clamp(progress, 0.0f, 1.0f);
    if (target < current) target = current;
    const float duration = AnimationDuration(_progressAnimationDuration, current, target);
    // The callback holds a weak reference rather than `this`, so a step that arrives after the
    // view is gone does nothing.
    auto self = Ref<LoadingPanelView>();
    _progressTween = platform::Tween::To(current, target, duration, [self](float value) {
                         if (LoadingPanelView* view = self.Get()) {
                             view->_currentDisplayProgress = value;
                             view->UpdateProgressUI(value);
                         }
                     })
                         .SetEase(_progressEase)
                         .SetLink(GetGameObject());
}

void LoadingPanelView::SetProgressImmediate(float progress) {
    StopAnimation();
    // There is no earlier value to hold on to here, so NaN becomes 0.
    _currentDisplayProgress = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    UpdateProgressUI(_currentDisplayProgress);
}

void LoadingPanelView::SetLoadingMessage(const std::string& message) {
    if (platform::Text* text = _loadingMessageText.Get()) text->SetText(message);
}

void LoadingPanelView::SetDetailMessage(const std::string& message) {
    if (platform::Text* text = _detailText.Get()) text->SetText(message);
}

void LoadingPanelView::SetIndicatorVisible(bool visible) {
    if (platform::GameObject* indicator = _loadingIndicator.Get()) indicator->SetActive(visible);
}

void LoadingPanelView::UpdateProgressUI(float progress) {
    if (platform::Slider* bar = _progressBar.Get()) bar->SetValue(progress);
    if (platform::Text* text = _progressText.Get()) text->SetText(PercentText(progress));
}

void LoadingPanelView::StopAnimation() {
    if (_progressTween.IsActive()) _progressTween.Kill();
    _progressTween = platform::Tween();
}

void LoadingPanelView::OnDestroy() {
    // The tween ends before the base class tears down, so no further step writes to the widgets
    // meanwhile.
    StopAnimation();
    BasePanelView::OnDestroy();
}

}  // namespace game
