/*
 * Fills the HUD's widgets from the bound models, hands out click streams and moves pad focus along
 * the menu row. The template sets the widgets first; InitializeAsync then gathers the usable
 * buttons in _menuButtons, links them for the pad and starts remembering the last selected one.
 * SetMenuButtonInputMode switches that list's navigation on or off, fades the overlay and picks
 * the button to select. The tutorial setters change which buttons are live and relink the row
 * afterwards, because links run between live buttons only. Widgets are held weakly, so methods
 * look them up when needed and skip those that are gone.
 */
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"

#include <algorithm>

#include "GameInputs/InputProvider.h"
#include "GameFlow/CalendarModel.h"
#include "Localization/LocalizationHelper.h"
#include "Manager/UnlockManager.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Math/SaturatingMath.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/Calendar/CalendarView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/MainMenuPanel/RuviCameraView.h"
#include "UIParts/MainMenuPanel/StreamingPowerView.h"
#include "UIParts/MainMenuPanel/TimeStatusRadioButtonView.h"
#include "UIParts/MainMenuPanel/TrendView.h"

namespace game {

using platform::Observable;
using platform::Unit;


// Groups the digits in threes from the right and puts the sign back at the end, so the grouping
// never counts it: -1234567 becomes "-1,234,567".
std::string MainMenuPanelView::FormatNumber(std::int64_t value) {
    const bool negative = value < 0;
    // Written from the unsigned magnitude so the smallest value keeps its digits.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // The test counts the digits still to write. With 7 digits it holds at i = 1 (6 left) and
        // i = 4 (3 left); i > 0 keeps a 6-digit number from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    return negative ? "-" + out : out;
}

void MainMenuPanelView::SetStatusTexts(platform::Text* money, platform::Text* fans, platform::Text* power) {
    _moneyText = platform::RefOf(money);
    _fansText = platform::RefOf(fans);
    _powerText = platform::RefOf(power);
}
void MainMenuPanelView::SetStreamingPowerView(StreamingPowerView* view) { _streamingPowerView = platform::RefOf(view); }
void MainMenuPanelView::SetCalendarView(CalendarView* calendar) { _calendarView = platform::RefOf(calendar); }
void MainMenuPanelView::SetTrendView(TrendView* view) { _trendView = platform::RefOf(view); }
void MainMenuPanelView::SetRuviCameraView(RuviCameraView* view) { _ruviCameraView = platform::RefOf(view); }
// The one mapping from Button to member, shared by SetButton and GetButton. TimeStatus leaves the
// switch for the final return, so a new enum value without its own case would land in the time
// status slot too.
platform::WeakRef<CustomButtonView>& MainMenuPanelView::ButtonSlot(Button which) {
    switch (which) {
        case Button::Streaming: return _streamingButton;
        case Button::Building: return _buildingButton;
        case Button::Story: return _storyButton;
        case Button::Achievement: return _achievementButton;
        case Button::SystemMenu: return _systemMenuButton;
        case Button::AutoMode: return _autoModeButton;
        case Button::TimeStatus: break;
    }
    return _timeStatusButton;
}
void MainMenuPanelView::SetButton(Button which, CustomButtonView* button) { ButtonSlot(which) = platform::RefOf(button); }
void MainMenuPanelView::SetTimeStatusRadioButton(TimeStatusRadioButtonView* control) {
    _timeStatusRadioButton = platform::RefOf(control);
}
void MainMenuPanelView::SetAutoModeIcon(platform::Image* icon) { _autoModeIconImage = platform::RefOf(icon); }
void MainMenuPanelView::SetMenuActiveOverlay(platform::Image* overlay) { _menuActiveOverlay = platform::RefOf(overlay); }

// The cast lets a const getter reuse ButtonSlot; the slot is only read here. The result is null
// when the slot was not set or its view is gone, so callers check it.
CustomButtonView* MainMenuPanelView::GetButton(Button which) const {
    return const_cast<MainMenuPanelView*>(this)->ButtonSlot(which).Get();
}

void MainMenuPanelView::Awake() {
    BasePanelView::Awake();
    // Starts from the running state without a transition. The flag is set even when no control has
    // been assigned yet.
    SetTimeStatusPausedImmediate(false);
}

// The order matters after the base is ready: the navigation pass skips views that are not in
// _menuButtons, and the select handlers are attached by walking the same list, so the list has to
// be built first.
platform::Task<> MainMenuPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    SetMenuButtonMap();
    UpdateNavigationForInteractableButtons();
    BindMenuButtonEvent();
}

void MainMenuPanelView::Dispose() {
    BasePanelView::Dispose();
    // Cancelling first makes a fade that is waiting for its next frame stop there instead of
    // writing to the overlay again.
    if (_overlayFadeCts) {
        _overlayFadeCts->Cancel();
        _overlayFadeCts.reset();
    }
    _selectDisposables.Dispose();
    UnbindStatus();
    UnbindTrend();
}

// The pad's list, in the order a first selection looks for a live button; auto mode comes last.
void MainMenuPanelView::SetMenuButtonMap() {
    _menuButtons.clear();
    for (Button which : {Button::Streaming, Button::Building, Button::Story, Button::Achievement, Button::SystemMenu,
                         Button::AutoMode}) {
        CustomButtonView* view = GetButton(which);
        // Views without an inner button are left out, which is why later loops over this list call
        // GetCustomButton() without testing it. The play/pause control is not part of the list.
        if (view && view->GetCustomButton()) _menuButtons.push_back(platform::RefOf(view));
    }
}

// The live buttons in their order along the bar, left to right: Down and Right go on to the next,
// Up and Left back, both wrapping. A button that is not live keeps no target.
void MainMenuPanelView::UpdateNavigationForInteractableButtons() {
    // Holds the buttons that will be linked, in screen order. This differs from the order of
    // _menuButtons, where auto mode is last.
    std::vector<CustomButtonView*> cycle;
    for (Button which : {Button::AutoMode, Button::Streaming, Button::Building, Button::Story, Button::Achievement,
                         Button::SystemMenu}) {
        CustomButtonView* view = GetButton(which);
        if (!view || !view->GetCustomButton() ||
            std::none_of(_menuButtons.begin(), _menuButtons.end(), [&](const auto& r) { return r.Get() == view; }))
            continue;
        // Old targets are cleared on live and locked buttons alike, so a button that has just been
        // locked cannot keep leading the pad into the row.
        for (NavigationDirection d : {NavigationDirection::Up, NavigationDirection::Down, NavigationDirection::Left,
                                      NavigationDirection::Right})
            view->SetNavigationTarget(d, nullptr);
        if (view->GetCustomButton()->Interactable()) cycle.push_back(view);
    }
    const std::size_t n = cycle.size();
    for (std::size_t j = 0; j < n; ++j) {
        // With Story locked the cycle is AutoMode, Streaming, Building, Achievement, SystemMenu,
        // so Right from Building goes to Achievement and Right from SystemMenu wraps to AutoMode.
        // A single live button points to itself, and with none the loop does not run.
        CustomButton* next = cycle[(j + 1) % n]->GetCustomButton();
        // Adding n before subtracting keeps the unsigned index from wrapping below zero: for n = 5
        // and j = 0 it gives 4, the last button.
        CustomButton* previous = cycle[(j + n - 1) % n]->GetCustomButton();
        cycle[j]->SetNavigationTarget(NavigationDirection::Down, next);
        cycle[j]->SetNavigationTarget(NavigationDirection::Right, next);
        cycle[j]->SetNavigationTarget(NavigationDirection::Up, previous);
        cycle[j]->SetNavigationTarget(NavigationDirection::Left, previous);
    }
}

// The button selected last is the one menu mode comes back to.
void MainMenuPanelView::BindMenuButtonEvent() {
    // Dispose closes this group, so it is opened again before handlers are added; a panel
    // initialized again after Dispose gets working subscriptions.
    _selectDisposables.Reopen();
    for (const auto& ref : _menuButtons) {
        CustomButtonView* view = ref.Get();
        if (!view) continue;
        // The handler keeps a weak copy, so remembering a button does not keep it alive.
        auto weak = ref;
        view->GetCustomButton()->OnSelectAsObservable().Subscribe([this, weak](Unit) { _selectButton = weak; }).AddTo(_selectDisposables);
    }
}

// A missing button yields a stream that never fires, so callers can subscribe without a null
// check. The button is looked up at the call, so one assigned later does not reach a stream
// already handed out.
Observable<Unit> MainMenuPanelView::OnClicked(Button which) const {
    CustomButtonView* view = GetButton(which);
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : Observable<Unit>::Never();
}

Observable<Unit> MainMenuPanelView::OnTimeStatusToggleClicked() const {
    if (TimeStatusRadioButtonView* control = _timeStatusRadioButton.Get()) return control->OnClickAsObservable();
    return Observable<Unit>::Never();
}

// Drops the previous binding first, so binding twice does not leave two models writing to the same
// texts. The handlers capture this and stay subscribed until UnbindStatus empties the group; each
// looks up its text when a value arrives, so a destroyed text is skipped.
void MainMenuPanelView::BindStatus(const BaseStatus& baseStatus, const StreamingPower& power) {
    UnbindStatus();
    auto& group = _statusDisposables;
    baseStatus.Money.Subscribe([this](std::int64_t v) {
        if (platform::Text* t = _moneyText.Get()) t->SetText(FormatNumber(v));
    }).AddTo(group);
    baseStatus.Fans.Subscribe([this](int v) {
        if (platform::Text* t = _fansText.Get()) t->SetText(FormatNumber(v));
    }).AddTo(group);
    baseStatus.Power.Subscribe([this](int v) {
        if (platform::Text* t = _powerText.Get()) t->SetText(FormatNumber(v));
    }).AddTo(group);
    if (StreamingPowerView* powers = _streamingPowerView.Get()) powers->Bind(&power);
}

void MainMenuPanelView::UnbindStatus() {
    // Clear rather than Dispose, because BindStatus adds to this same group again without
    // reopening it.
    _statusDisposables.Clear();
    if (StreamingPowerView* powers = _streamingPowerView.Get()) powers->Unbind();
}

void MainMenuPanelView::BindCalendar(CalendarModel* calendar) {
    if (CalendarView* view = _calendarView.Get()) view->Bind(calendar);
}

void MainMenuPanelView::UnbindCalendar() {
    if (CalendarView* view = _calendarView.Get()) view->Unbind();
}

// Without a trend view the stream is simply dropped; it is not kept for a view that is set later.
void MainMenuPanelView::BindTrend(Observable<StreamingCategory> trend) {
    if (TrendView* view = _trendView.Get()) view->Bind(std::move(trend));
}

void MainMenuPanelView::UnbindTrend() {
    if (TrendView* view = _trendView.Get()) view->Unbind();
}

std::string MainMenuPanelView::MoneyText() const { return _moneyText ? _moneyText->GetText() : std::string(); }
std::string MainMenuPanelView::TrendText() const {
    TrendView* view = _trendView.Get();
    return view && view->CategoryText() ? view->CategoryText()->GetText() : std::string();
}
// The row is cast straight to RowIndex, so callers pass values of that enum. A missing view or
// text gives an empty string, which looks the same as a text that is empty.
std::string MainMenuPanelView::PowerText(int row) const {
    StreamingPowerView* view = _streamingPowerView.Get();
    platform::Text* t = view ? view->BaseText(static_cast<StreamingPowerView::RowIndex>(row)) : nullptr;
    return t ? t->GetText() : std::string();
}
std::string MainMenuPanelView::RankSprite(int row) const {
    StreamingPowerView* view = _streamingPowerView.Get();
    platform::Image* icon = view ? view->RankIcon(static_cast<StreamingPowerView::RowIndex>(row)) : nullptr;
    return icon ? icon->Sprite() : std::string();
}

// Stores the flag whether or not the control exists, so IsTimeStatusPaused answers with the last
// requested state. SetTimeStatusPaused does the same but lets the control make its ordinary
// change.
void MainMenuPanelView::SetTimeStatusPausedImmediate(bool isPaused) {
    _isPaused = isPaused;
    if (TimeStatusRadioButtonView* control = _timeStatusRadioButton.Get()) control->SetPausedImmediate(isPaused);
}

void MainMenuPanelView::SetTimeStatusPaused(bool isPaused) {
    _isPaused = isPaused;
    if (TimeStatusRadioButtonView* control = _timeStatusRadioButton.Get()) control->SetPaused(isPaused);
}

void MainMenuPanelView::SetAutoModeVisual(bool isOn) {
    if (platform::Image* icon = _autoModeIconImage.Get()) icon->SetColor(isOn ? _autoModeOnColor : _autoModeOffColor);
}

void MainMenuPanelView::SetStoryNotificationBadge(bool active) {
    // Kept apart from the button, so IsStoryBadgeShown reports the request even when no button is
    // there to show it.
    _storyBadge = active;
    if (CustomButtonView* b = GetButton(Button::Story)) b->SetNotificationBadgeActive(active);
}

void MainMenuPanelView::SetAchievementNotificationBadge(bool active) {
    _achievementBadge = active;
    if (CustomButtonView* b = GetButton(Button::Achievement)) b->SetNotificationBadgeActive(active);
}

// Menu mode needs an active menu and no open sub-panel. (true, false) fades the overlay in and
// selects a button; (true, true) fades it out and leaves the selection alone; (false, false) fades
// it out and clears the selection. With no usable buttons it returns before touching _menuMode,
// which keeps its earlier value.
void MainMenuPanelView::SetMenuButtonInputMode(bool isMenuActive, bool isOpenSubPanel) {
    if (_menuButtons.empty()) return;
    const bool menuMode = isMenuActive && !isOpenSubPanel;
    _menuMode = menuMode;
    FadeMenuOverlay(menuMode);
    if (menuMode) {
        for (const auto& ref : _menuButtons)
            if (CustomButtonView* v = ref.Get()) v->GetCustomButton()->SetNavigationMode(platform::Navigation::Mode::Explicit);
        // Runs after the modes are set to Explicit, so the selected button can already follow the
        // targets laid down by UpdateNavigationForInteractableButtons.
        SelectButton();
        return;
    }
    for (const auto& ref : _menuButtons)
        if (CustomButtonView* v = ref.Get()) v->GetCustomButton()->SetNavigationMode(platform::Navigation::Mode::None);
    // While a sub-panel is open it owns the selection.
    if (!isOpenSubPanel)
        if (platform::EventSystem* events = platform::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
    // The remembered selection is dropped here as well, on leaving menu mode and while a sub-panel
    // is open.
    if (InputProvider* input = InputProvider::ExistingInstance()) input->ClearLastSelected();
}

// Tries three choices in turn: the button selected last if it is still listed and live, then the
// first live one in list order, then the first entry even if locked. Coming back after Story was
// locked, for example, lands on Streaming if that is live.
void MainMenuPanelView::SelectButton() {
    CustomButtonView* target = nullptr;
    if (CustomButtonView* last = _selectButton.Get())
        if (last->GetCustomButton() && last->GetCustomButton()->Interactable() &&
            std::any_of(_menuButtons.begin(), _menuButtons.end(), [&](const auto& r) { return r.Get() == last; }))
            target = last;
    if (!target)
        for (const auto& ref : _menuButtons)
            if (CustomButtonView* v = ref.Get(); v && v->GetCustomButton()->Interactable()) {
                target = v;
                break;
            }
    // Needs a list that is not empty; SetMenuButtonInputMode has checked this before calling.
    if (!target) target = _menuButtons.front().Get();
    if (target) target->Select();
}

// Sets the six menu buttons to the same state, so unblocking makes them all live whatever they
// were before. Play/pause is not touched. The row is relinked because the set of live buttons has
// changed.
void MainMenuPanelView::SetTutorialBlockingButtons(bool blocked) {
    // The system menu waits for the message too, and looks it.
    for (Button which : {Button::Building, Button::Streaming, Button::Story, Button::Achievement, Button::AutoMode,
                         Button::SystemMenu})
        if (CustomButtonView* v = GetButton(which)) v->SetInteractable(!blocked);
    UpdateNavigationForInteractableButtons();
}

// Locks five buttons and then reopens those the step needs, so nothing stays live from an earlier
// step. PlaceEquipment leaves Building, CompleteStreaming leaves Streaming, CompleteCommission
// leaves none of the five and None reopens them all. SystemMenu keeps the state it had.
void MainMenuPanelView::SetTutorialActionButtons(TutorialActionType actionType) {
    constexpr Button Locked[] = {Button::Building, Button::Streaming, Button::Story, Button::Achievement, Button::AutoMode};
    for (Button which : Locked)
        if (CustomButtonView* v = GetButton(which)) v->SetInteractable(false);
    const auto live = [this](Button which) {
        if (CustomButtonView* v = GetButton(which)) v->SetInteractable(true);
    };
    switch (actionType) {
        case TutorialActionType::None:
            for (Button which : Locked) live(which);
            break;
        case TutorialActionType::PlaceEquipment:
            live(Button::Building);
            break;
        case TutorialActionType::CompleteStreaming:
            live(Button::Streaming);
            break;
        case TutorialActionType::CompleteCommission:
            break;
    }
    // The system menu is never locked: it stays in the cycle with what is live.
    UpdateNavigationForInteractableButtons();
}

void MainMenuPanelView::FadeMenuOverlay(bool fadeIn) {
    platform::Image* overlay = _menuActiveOverlay.Get();
    if (!overlay) return;
    // Switched at once rather than at the end of the fade, so the overlay stops taking pointer
    // hits as soon as it begins to fade out.
    overlay->SetRaycastTarget(fadeIn);
    // The running fade is cancelled before a new one starts; otherwise two loops would write
    // different alphas to the same image. The new source is linked to the destroy token, so
    // destroying the panel ends the fade too.
    if (_overlayFadeCts) _overlayFadeCts->Cancel();
    _overlayFadeCts = std::make_unique<platform::CancellationTokenSource>(
        platform::CancellationTokenSource::CreateLinked(GetCancellationTokenOnDestroy()));
    platform::Forget(FadeMenuOverlayAsync(fadeIn, _overlayFadeCts->Token()));
}

// Linear from the alpha it has now, so a quick reversal turns back from where it is.
platform::Task<> MainMenuPanelView::FadeMenuOverlayAsync(bool fadeIn, platform::CancellationToken ct) {
    // These weak references are locals of the coroutine, so they can still be tested after a wait
    // in which the panel or the image was destroyed.
    const platform::WeakRef<platform::Image> overlay = _menuActiveOverlay;
    const platform::WeakRef<MainMenuPanelView> self = Ref<MainMenuPanelView>();
    platform::Image* image = overlay.Get();
    if (!image) co_return;
    const float target = fadeIn ? MenuOverlayAlpha : 0.0f;
    const float start = image->GetColor().a;
    // Copied before the first wait, so the loop reads no member of a panel that may be gone by
    // then.
    const float duration = _overlayFadeDuration;
    // Changes alpha alone and keeps the overlay's color. It uses the image without a check, so
    // each call follows a test that the image exists.
    const auto setAlpha = [&overlay](float a) {
        platform::Color c = overlay->GetColor();
        c.a = a;
        overlay->SetColor(c);
    };
    if (duration <= 0.0f) {
        setAlpha(target);
        co_return;
    }
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Tested at the top of each pass, since the wait below may have outlived the panel, the
        // image or this fade's turn.
        if (!overlay || !self || ct.IsCancellationRequested()) co_return;
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        // Fading in from 0 over 0.2 seconds, 0.1 seconds gives half of 200/255, about 0.39. A
        // reversal from there goes from 0.39 to 0 and again takes the full duration. The clamp
        // keeps a long frame from overshooting.
        setAlpha(start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await platform::Yield();
    }
    // Sets the exact target once more, free of rounding, unless a newer fade took over during the
    // last wait.
    if (overlay && !ct.IsCancellationRequested()) setAlpha(target);
}

}  // namespace game
