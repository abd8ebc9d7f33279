/*
 * Keeps the HUD's widget references together with the few flags that outlast a widget. Setters for
 * the template fill the references, InitializeAsync turns the assigned buttons into a navigable
 * row, and the Bind methods connect models that the matching Unbind methods release. Clicks leave
 * as observables, while pause, auto mode, badges and menu mode come in through setters, so a click
 * changes nothing here by itself.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Render/IRenderer.h"
#include "Repository/Enums/GameEnums.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/MainMenuPanel/BaseStatus.h"
#include "Constants/CommonSounds.h"
#include "Tutorial/TutorialStep.h"

namespace game::platform {
class Image;
class Text;
}

namespace game {

// This header uses these types only through pointers and weak references, so declarations are
// enough and their headers stay in the source file.
class CalendarModel;
class CalendarView;
class CustomButtonView;
class RuviCameraView;
class StreamingPowerView;
class TimeStatusRadioButtonView;
class TrendView;

// The main screen's HUD: holdings, the four stream powers with their rank, the calendar with the
// play/pause control, the trend, the protagonist's camera window and the menu buttons. It only
// shows what it is bound to and publishes its clicks; the main state decides.
class MainMenuPanelView : public BasePanelView {
public:
    // Names a button slot, not a position on screen; the navigation code lists its own orders.
    // TimeStatus has a slot but takes no part in the menu row or the tutorial locks.
    enum class Button { Streaming, Building, Story, Achievement, SystemMenu, AutoMode, TimeStatus };
    static constexpr platform::Color AutoModeOnColor{0.3f, 1.0f, 0.3f, 1.0f};
    static constexpr platform::Color AutoModeOffColor{1.0f, 1.0f, 1.0f, 1.0f};
    // About 0.78, the alpha at full fade-in, so the screen behind still shows through.
    static constexpr float MenuOverlayAlpha = 200.0f / 255.0f;
    // In seconds, for the whole fade whatever alpha it starts from.
    static constexpr float OverlayFadeDuration = 0.2f;
    static constexpr const char* TrendChangeSound = CommonSounds::Load;

    // Template set-up.
    void SetStatusTexts(platform::Text* money, platform::Text* fans, platform::Text* power);
    void SetStreamingPowerView(StreamingPowerView* view);
    void SetCalendarView(CalendarView* calendar);
    void SetTrendView(TrendView* view);
    void SetRuviCameraView(RuviCameraView* view);
    // Has to be called for the menu buttons before InitializeAsync, which builds the list once; a
    // button assigned later joins neither the navigation nor the selection memory.
    void SetButton(Button which, CustomButtonView* button);
    void SetTimeStatusRadioButton(TimeStatusRadioButtonView* control);
    void SetAutoModeIcon(platform::Image* icon);
    // Optional: without an overlay the fade is skipped and menu mode works as usual.
    void SetMenuActiveOverlay(platform::Image* overlay);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    // Gives a stream that never fires when the button is missing, so the result can be subscribed
    // to in any case.
    platform::Observable<platform::Unit> OnClicked(Button which) const;
    platform::Observable<platform::Unit> OnBuildingButtonClicked() const { return OnClicked(Button::Building); }
    platform::Observable<platform::Unit> OnStreamingButtonClicked() const { return OnClicked(Button::Streaming); }
    platform::Observable<platform::Unit> OnStoryButtonClicked() const { return OnClicked(Button::Story); }
    platform::Observable<platform::Unit> OnAchievementButtonClicked() const { return OnClicked(Button::Achievement); }
    platform::Observable<platform::Unit> OnSystemMenuButtonClicked() const { return OnClicked(Button::SystemMenu); }
    platform::Observable<platform::Unit> OnAutoModeButtonClicked() const { return OnClicked(Button::AutoMode); }
    // The control's clicks merged with the StopTime input.
    platform::Observable<platform::Unit> OnTimeStatusToggleClicked() const;

    // Replaces an earlier binding, so no UnbindStatus is needed in between. UnbindTrend and
    // UnbindStatus also run from Dispose.
    void BindStatus(const BaseStatus& baseStatus, const StreamingPower& streamingPower);
    void UnbindStatus();
    void BindCalendar(CalendarModel* calendar);
    void UnbindCalendar();
    void BindTrend(platform::Observable<StreamingCategory> trend);
    void UnbindTrend();
    // Both pause setters update only what is shown; the calendar itself is not paused here. The
    // immediate one is what Awake uses for the first state.
    void SetTimeStatusPaused(bool isPaused);
    void SetTimeStatusPausedImmediate(bool isPaused);
    void SetAutoModeVisual(bool isOn);
    void SetStoryNotificationBadge(bool active);
    void SetAchievementNotificationBadge(bool active);
    // An open sub-panel overrides isMenuActive and switches the row's navigation off.
    void SetMenuButtonInputMode(bool isMenuActive, bool isOpenSubPanel);
    void SetTutorialBlockingButtons(bool blocked);
    // An action step of the tutorial: only the buttons that lead to the action stay live, and the
    // system menu stays reachable from them.
    void SetTutorialActionButtons(TutorialActionType actionType);

    RuviCameraView* GetRuviCameraView() const { return _ruviCameraView.Get(); }
    StreamingPowerView* GetStreamingPowerView() const { return _streamingPowerView.Get(); }
    TrendView* GetTrendView() const { return _trendView.Get(); }
    CustomButtonView* GetButton(Button which) const;
    // The last state passed to a pause setter, not read back from the control.
    bool IsTimeStatusPaused() const { return _isPaused; }
    TimeStatusRadioButtonView* TimeStatusControl() const { return _timeStatusRadioButton.Get(); }
    bool IsStoryBadgeShown() const { return _storyBadge; }
    bool IsAchievementBadgeShown() const { return _achievementBadge; }
    // True only after SetMenuButtonInputMode entered menu mode with at least one usable button.
    bool IsMenuModeActive() const { return _menuMode; }
    // The texts written last, for tests and the screenshots' checks.
    std::string MoneyText() const;
    std::string TrendText() const;
    std::string PowerText(int row) const;
    // The rank image of a power row (Planning, Talk, Gameplay, Voice), by address.
    std::string RankSprite(int row) const;
    // Adds thousands separators: 0 gives "0", 1000 gives "1,000".
    static std::string FormatNumber(std::int64_t value);

protected:
    void Awake() override;
    // A cancel input does not close this panel.
    bool CloseOnCancel() const override { return false; }

private:
    void SetMenuButtonMap();
    void UpdateNavigationForInteractableButtons();
    void BindMenuButtonEvent();
    void SelectButton();
    void FadeMenuOverlay(bool fadeIn);
    platform::Task<> FadeMenuOverlayAsync(bool fadeIn, platform::CancellationToken ct);
    // Returns the slot by reference, so the same lookup serves writing and reading.
    platform::WeakRef<CustomButtonView>& ButtonSlot(Button which);

    // Weak throughout: the view does not own its widgets, and one that has been destroyed reads as
    // null.
    platform::WeakRef<platform::Text> _moneyText, _fansText, _powerText;
    platform::WeakRef<StreamingPowerView> _streamingPowerView;
    platform::WeakRef<TrendView> _trendView;
    platform::WeakRef<CalendarView> _calendarView;
    platform::WeakRef<RuviCameraView> _ruviCameraView;
    platform::WeakRef<TimeStatusRadioButtonView> _timeStatusRadioButton;
    platform::WeakRef<CustomButtonView> _buildingButton, _streamingButton, _storyButton, _achievementButton,
        _systemMenuButton;
    platform::WeakRef<CustomButtonView> _autoModeButton;
    // The play/pause control's own button, for the template and the tests.
    platform::WeakRef<CustomButtonView> _timeStatusButton;
    platform::WeakRef<platform::Image> _autoModeIconImage;
    // Per-instance copies of the constants; SetAutoModeVisual reads these.
    platform::Color _autoModeOnColor = AutoModeOnColor;
    platform::Color _autoModeOffColor = AutoModeOffColor;
    platform::WeakRef<platform::Image> _menuActiveOverlay;
    float _overlayFadeDuration = OverlayFadeDuration;
    // The buttons that were usable at initialization, locked ones included, in the order
    // SelectButton searches. UpdateNavigationForInteractableButtons picks the live ones out of it.
    std::vector<platform::WeakRef<CustomButtonView>> _menuButtons;
    // Follows each selection in the row. Once its button is gone it reads as null and SelectButton
    // falls back to the first live one.
    platform::WeakRef<CustomButtonView> _selectButton;
    // Two groups because their lifetimes differ: the select handlers last from initialization to
    // Dispose, while the status handlers are renewed at each BindStatus.
    platform::CompositeDisposable _selectDisposables;
    platform::CompositeDisposable _statusDisposables;
    // Null until the first fade; afterwards it belongs to the newest fade, which alone may write
    // the overlay's alpha.
    std::unique_ptr<platform::CancellationTokenSource> _overlayFadeCts;
    bool _isPaused = false;
    bool _storyBadge = false;
    bool _achievementBadge = false;
    bool _menuMode = false;
};

}  // namespace game
