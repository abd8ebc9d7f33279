/*
 * Runs the settings screen: it takes weak references to the controls a template hands over, wires
 * their clicks and value changes, and publishes the player's choices as streams. The setters that
 * fill in the controls have to run before InitializeAsync, because binding and navigation look
 * each control up at that moment. A radio click goes through a Set method, which marks the row and
 * then publishes. A volume change travels through the slider's own stream, which also writes the
 * number text. ShowAsync repeats the first selection, and OnDestroy ends the subscriptions and
 * subjects.
 */
#include "UIParts/SettingPanel/SettingPanelView.h"

#include <string>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/RadioButton.h"
#include "UIParts/SettingPanel/SliderView.h"

namespace game {

using platform::CancellationToken;
using platform::Observable;
using platform::RefOf;
using platform::Task;
using platform::Unit;

namespace {

// A SliderView is linked through the platform slider it holds. Null comes back for a missing view
// as well as for a view without a slider, so callers need no check of their own.
platform::Selectable* SelectableOf(SliderView* view) { return view ? view->Slider() : nullptr; }

// A missing source radio is skipped, while the target is handed on as it is, null included.
// Callers that want a fallback for a missing neighbour choose it before the call.
void Link(RadioButton* radio, NavigationDirection direction, platform::Selectable* target) {
    if (radio) radio->SetNavigationTarget(direction, target);
}

void Link(SliderView* slider, NavigationDirection direction, platform::Selectable* target) {
    if (slider) slider->SetNavigationTarget(direction, target);
}

}  // namespace

// The view holds its controls weakly and does not own them. Each use therefore asks the reference
// again and checks for null.
void SettingPanelView::SetGameSpeedRadios(RadioButton* normal, RadioButton* high) {
    _speedNormalRadio = RefOf(normal);
    _speedHighRadio = RefOf(high);
}

void SettingPanelView::SetAutoSpeedRadios(RadioButton* normal, RadioButton* fast) {
    _autoSpeedNormalRadio = RefOf(normal);
    _autoSpeedFastRadio = RefOf(fast);
}

void SettingPanelView::SetVolumeRow(Volume which, const VolumeRow& row) {
    // The enum value is the index: Master 0, Bgm 1 and Se 2 fill the three entries of the array.
    // Adding a volume means growing the array and the list in InitializeAsync as well. A second
    // call for the same row replaces all four references, also those left null.
    VolumeRefs& refs = _volumes[static_cast<int>(which)];
    refs.slider = RefOf(row.slider);
    refs.zeroButton = RefOf(row.zeroButton);
    refs.maxButton = RefOf(row.maxButton);
    refs.text = RefOf(row.text);
}

void SettingPanelView::SetWindowModeRadios(RadioButton* window, RadioButton* fullscreen) {
    _windowModeRadio = RefOf(window);
    _fullscreenModeRadio = RefOf(fullscreen);
}

void SettingPanelView::SetWindowSizeRadios(RadioButton* size1280, RadioButton* size1366, RadioButton* size1600,
                                           RadioButton* size1920) {
    _size1280Radio = RefOf(size1280);
    _size1366Radio = RefOf(size1366);
    _size1600Radio = RefOf(size1600);
    _size1920Radio = RefOf(size1920);
}

void SettingPanelView::SetKeyConfigButton(CustomButtonView* button) { _keyConfigButton = RefOf(button); }

Observable<Unit> SettingPanelView::OnKeyConfigClicked() const {
    // The button is looked up when this is called, not when the stream is subscribed, so a stream
    // taken before SetKeyConfigButton stays silent for good. Never neither emits nor completes,
    // which lets a caller subscribe without asking whether the button exists.
    CustomButton* button = _keyConfigButton ? _keyConfigButton.Get()->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : Observable<Unit>::Never();
}

RadioButton* SettingPanelView::SizeRadio(WindowSize size) const {
    switch (size) {
        case WindowSize::Size_1280_720: return _size1280Radio.Get();
        case WindowSize::Size_1366_768: return _size1366Radio.Get();
        case WindowSize::Size_1600_900: return _size1600Radio.Get();
        case WindowSize::Size_1920_1080: return _size1920Radio.Get();
    }
    // Reached only by a number cast to WindowSize that names none of the four sizes.
    return nullptr;
}

SliderView* SettingPanelView::VolumeSlider(Volume which) const { return Row(which).slider.Get(); }
CustomButtonView* SettingPanelView::ZeroButton(Volume which) const { return Row(which).zeroButton.Get(); }
CustomButtonView* SettingPanelView::MaxButton(Volume which) const { return Row(which).maxButton.Get(); }
platform::Text* SettingPanelView::VolumeText(Volume which) const { return Row(which).text.Get(); }

Task<> SettingPanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    co_await BasePanelView::InitializeAsync(parameter, ct);
    // Clearing first keeps a second initialization from binding every control twice, which would
    // publish each click two times. Clear leaves the container usable, unlike the Dispose in
    // OnDestroy.
    _disposables.Clear();
    BindRadio(_speedNormalRadio.Get(), [this] { SetGameSpeed(GameSpeed::Normal); });
    BindRadio(_speedHighRadio.Get(), [this] { SetGameSpeed(GameSpeed::High); });
    BindRadio(_autoSpeedNormalRadio.Get(), [this] { SetAutoSpeed(AutoSpeed::Normal); });
    BindRadio(_autoSpeedFastRadio.Get(), [this] { SetAutoSpeed(AutoSpeed::Fast); });
    BindRadio(_windowModeRadio.Get(), [this] { SetWindowMode(WindowMode::Window); });
    BindRadio(_fullscreenModeRadio.Get(), [this] { SetWindowMode(WindowMode::Full); });
    BindRadio(_size1280Radio.Get(), [this] { SetWindowSize(WindowSize::Size_1280_720); });
    BindRadio(_size1366Radio.Get(), [this] { SetWindowSize(WindowSize::Size_1366_768); });
    BindRadio(_size1600Radio.Get(), [this] { SetWindowSize(WindowSize::Size_1600_900); });
    BindRadio(_size1920Radio.Get(), [this] { SetWindowSize(WindowSize::Size_1920_1080); });
    for (Volume which : {Volume::Master, Volume::Bgm, Volume::Se}) BindVolume(which);
    // Comes last because it also selects the first radio, by which time the handlers are in place.
    SetNavigation();
}

Task<> SettingPanelView::ShowAsync(CancellationToken ct) {
    // The panel can be destroyed while the base class is still showing it, so the members are
    // touched only after this reference has been checked.
    auto self = Ref<SettingPanelView>();
    co_await BasePanelView::ShowAsync(ct);
    if (!self) co_return;
    RadioButton* first = _speedNormalRadio.Get();
    platform::EventSystem* events = platform::EventSystem::Current();
    if (!first || !events || !VolumeSlider(Volume::Master)) co_return;
    platform::GameObject* current = events->CurrentSelectedGameObject();
    // If the selection has moved to another control during the showing, it is left there. Only an
    // empty selection or the first radio itself goes on.
    if (current && current != &first->GetGameObject()) co_return;
    // Emptying the selection first makes the Select below a real change, even when the first radio
    // already holds the selection.
    events->SetSelectedGameObject(nullptr);
    first->Select();
}

void SettingPanelView::BindRadio(RadioButton* radio, std::function<void()> onClick) {
    if (!radio) return;
    // The handlers capture the view by plain pointer, so each subscription goes into _disposables
    // and ends with the view.
    radio->OnClickAsObservable().Subscribe([onClick = std::move(onClick)](const Unit&) { onClick(); }).AddTo(_disposables);
}

void SettingPanelView::BindVolume(Volume which) {
    const VolumeRefs& row = Row(which);
    // The stream starts with the slider's present value, so the text is right as soon as this is
    // bound. The cast cuts off the fraction: 49.9 shows as "49".
    if (row.slider)
        VolumeStream(which)
            .Subscribe([this, which](const float& value) { UpdateVolumeText(which, static_cast<int>(value)); })
            .AddTo(_disposables);
    // The button only moves the slider, with notification. The text and outside listeners then
    // follow through the slider's stream, so a row without a slider has a button that changes
    // nothing.
    if (CustomButtonView* zero = row.zeroButton.Get(); zero && zero->GetCustomButton())
        zero->GetCustomButton()
            ->OnClickAsObservable()
            .Subscribe([this, which](const Unit&) { SetVolume(which, k_VolumeMin, true); })
            .AddTo(_disposables);
    if (CustomButtonView* max = row.maxButton.Get(); max && max->GetCustomButton())
        max->GetCustomButton()
            ->OnClickAsObservable()
            .Subscribe([this, which](const Unit&) { SetVolume(which, k_VolumeMax, true); })
            .AddTo(_disposables);
}

Observable<float> SettingPanelView::VolumeStream(Volume which) const {
    SliderView* slider = Row(which).slider.Get();
    // Empty completes at once, so a subscriber gets no value for a row without a slider.
    return slider ? slider->OnValueChangedAsObservable() : Observable<float>::Empty();
}

void SettingPanelView::UpdateGameSpeedRadios(GameSpeed value) {
    // Both radios are written every time, so the old mark goes as the new one appears: High gives
    // false to the first and true to the second. The other rows work the same way.
    if (RadioButton* r = _speedNormalRadio.Get()) r->SetSelected(value == GameSpeed::Normal);
    if (RadioButton* r = _speedHighRadio.Get()) r->SetSelected(value == GameSpeed::High);
}

void SettingPanelView::UpdateAutoSpeedRadios(AutoSpeed value) {
    if (RadioButton* r = _autoSpeedNormalRadio.Get()) r->SetSelected(value == AutoSpeed::Normal);
    if (RadioButton* r = _autoSpeedFastRadio.Get()) r->SetSelected(value == AutoSpeed::Fast);
}

void SettingPanelView::UpdateWindowModeRadios(WindowMode value) {
    if (RadioButton* r = _windowModeRadio.Get()) r->SetSelected(value == WindowMode::Window);
    if (RadioButton* r = _fullscreenModeRadio.Get()) r->SetSelected(value == WindowMode::Full);
}

void SettingPanelView::UpdateWindowSizeRadios(WindowSize value) {
    for (WindowSize size : {WindowSize::Size_1280_720, WindowSize::Size_1366_768, WindowSize::Size_1600_900,
                            WindowSize::Size_1920_1080})
        if (RadioButton* r = SizeRadio(size)) r->SetSelected(value == size);
}

void SettingPanelView::SetGameSpeed(GameSpeed value) {
    // Marking comes before publishing, so a handler that looks at the radios already finds the new
    // state. The value is not compared with the previous one; setting the same speed again
    // publishes again.
    UpdateGameSpeedRadios(value);
    _onGameSpeedChanged.OnNext(value);
}

void SettingPanelView::SetAutoSpeed(AutoSpeed value) {
    UpdateAutoSpeedRadios(value);
    _onAutoSpeedChanged.OnNext(value);
}

void SettingPanelView::SetWindowMode(WindowMode value) {
    UpdateWindowModeRadios(value);
    _onWindowModeChanged.OnNext(value);
}

void SettingPanelView::SetWindowSize(WindowSize value) {
    UpdateWindowSizeRadios(value);
    _onWindowSizeChanged.OnNext(value);
}

// Callers keep the value between k_VolumeMin and k_VolumeMax, as no limit is applied here. With
// notify, SetVolume(Bgm, 100, true) moves the slider, whose stream then writes "100" through the
// subscription made in BindVolume. Without it, SetVolume(Bgm, 30, false) sets the slider silently
// and has to write "30" itself.
void SettingPanelView::SetVolume(Volume which, int value, bool notify) {
    SliderView* view = Row(which).slider.Get();
    platform::Slider* slider = view ? view->Slider() : nullptr;
    if (!slider) {
        // With no slider there is no stream to notify, but a silent update can still show its
        // number.
        if (!notify) UpdateVolumeText(which, value);
        return;
    }
    if (notify) {
        slider->SetValue(static_cast<float>(value));
    } else {
        slider->SetValueWithoutNotify(static_cast<float>(value));
        UpdateVolumeText(which, value);
    }
}

void SettingPanelView::UpdateVolumeText(Volume which, int value) {
    if (platform::Text* text = Row(which).text.Get()) text->SetText(std::to_string(value));
}

// The controls form a grid, from top to bottom: game speed, auto speed, the three volumes, window
// mode, and the sizes in two rows of two. Without the first speed radio or the master slider
// nothing is linked and nothing is selected.
void SettingPanelView::SetNavigation() {
    RadioButton* speedNormal = _speedNormalRadio.Get();
    SliderView* master = VolumeSlider(Volume::Master);
    if (!speedNormal || !master || !master->Slider()) return;
    RadioButton* speedHigh = _speedHighRadio.Get();
    RadioButton* autoNormal = _autoSpeedNormalRadio.Get();
    RadioButton* autoFast = _autoSpeedFastRadio.Get();
    SliderView* bgm = VolumeSlider(Volume::Bgm);
    SliderView* se = VolumeSlider(Volume::Se);
    RadioButton* window = _windowModeRadio.Get();
    RadioButton* full = _fullscreenModeRadio.Get();
    RadioButton* s1280 = _size1280Radio.Get();
    RadioButton* s1366 = _size1366Radio.Get();
    RadioButton* s1600 = _size1600Radio.Get();
    RadioButton* s1920 = _size1920Radio.Get();
    platform::Selectable* masterSel = master->Slider();

    // When the auto speed row is missing, Down goes straight to the master slider.
    Link(speedNormal, NavigationDirection::Down, autoNormal ? static_cast<platform::Selectable*>(autoNormal) : masterSel);
    Link(speedNormal, NavigationDirection::Right, speedHigh);
    if (speedHigh) {
        Link(speedHigh, NavigationDirection::Down, autoFast ? static_cast<platform::Selectable*>(autoFast) : masterSel);
        Link(speedHigh, NavigationDirection::Left, speedNormal);
    }
    if (autoNormal) {
        Link(autoNormal, NavigationDirection::Up, speedNormal);
        Link(autoNormal, NavigationDirection::Down, masterSel);
        Link(autoNormal, NavigationDirection::Right, autoFast);
    }
    if (autoFast) {
        Link(autoFast, NavigationDirection::Up, speedHigh);
        Link(autoFast, NavigationDirection::Down, masterSel);
        Link(autoFast, NavigationDirection::Left, autoNormal);
    }
    // A slider spans both columns but has one target for Up, so the way back always uses the left
    // column: Down from the fast radio reaches master, and Up from there reaches the normal one.
    // The SE slider treats the window radios below it alike.
    Link(master, NavigationDirection::Up, autoNormal ? static_cast<platform::Selectable*>(autoNormal) : speedNormal);
    if (bgm && bgm->Slider()) Link(master, NavigationDirection::Down, bgm->Slider());
    if (bgm && se) {
        Link(bgm, NavigationDirection::Up, masterSel);
        Link(bgm, NavigationDirection::Down, SelectableOf(se));
    }
    if (se) {
        Link(se, NavigationDirection::Up, SelectableOf(bgm));
        if (window) Link(se, NavigationDirection::Down, window);
    }
    if (window && full) {
        Link(window, NavigationDirection::Up, SelectableOf(se));
        Link(window, NavigationDirection::Down, s1280);
        Link(window, NavigationDirection::Right, full);
        Link(full, NavigationDirection::Up, SelectableOf(se));
        Link(full, NavigationDirection::Down, s1366);
        Link(full, NavigationDirection::Left, window);
    }
    // The sizes are linked only as a full set, with 1280 and 1366 above 1600 and 1920. Down from
    // 1366 gives 1920, Left gives 1600, and Up gives 1280.
    if (s1280 && s1366 && s1600 && s1920) {
        Link(s1280, NavigationDirection::Up, window);
        Link(s1280, NavigationDirection::Down, s1600);
        Link(s1280, NavigationDirection::Right, s1366);
        Link(s1366, NavigationDirection::Up, full);
        Link(s1366, NavigationDirection::Down, s1920);
        Link(s1366, NavigationDirection::Left, s1280);
        Link(s1600, NavigationDirection::Up, s1280);
        Link(s1600, NavigationDirection::Right, s1920);
        Link(s1920, NavigationDirection::Up, s1366);
        Link(s1920, NavigationDirection::Left, s1600);
    }
    // The close button in the card's corner, above the first row.
    if (CustomButton* close = CloseButton()) {
        // These links complete the top row, whose radios have had no Up target until now. Left
        // from the close button prefers the right-hand speed radio, the nearer one in the grid.
        Link(speedNormal, NavigationDirection::Up, close);
        Link(speedHigh, NavigationDirection::Up, close);
        close->SetNavigationTarget(NavigationDirection::Down, speedNormal);
        close->SetNavigationTarget(NavigationDirection::Left, speedHigh ? static_cast<platform::Selectable*>(speedHigh) : speedNormal);
    }
    speedNormal->Select();
}

void SettingPanelView::OnDestroy() {
    // The subscriptions end before the subjects are disposed, so a late click cannot publish into
    // a disposed subject. The base class cleans up last.
    _disposables.Dispose();
    _onGameSpeedChanged.Dispose();
    _onAutoSpeedChanged.Dispose();
    _onWindowModeChanged.Dispose();
    _onWindowSizeChanged.Dispose();
    BasePanelView::OnDestroy();
}

}  // namespace game
