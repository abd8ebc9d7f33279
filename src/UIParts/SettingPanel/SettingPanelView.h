#pragma once

#include <cstdint>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Repository/Enums/GameEnums.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class Selectable;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;
class RadioButton;
class SliderView;

// The settings screen: radio rows for the speeds and the window, three volume sliders with their
// zero and maximum buttons and number texts, and explicit pad navigation between them. Every
// control may be missing from the template; what is missing is skipped.
class SettingPanelView : public BasePanelView {
public:
    static constexpr int k_VolumeMin = 0;
    static constexpr int k_VolumeMax = 100;

    // One volume row of the template.
    struct VolumeRow {
        SliderView* slider = nullptr;
        CustomButtonView* zeroButton = nullptr;
        CustomButtonView* maxButton = nullptr;
        platform::Text* text = nullptr;
    };
    enum class Volume { Master, Bgm, Se };

    // Template set-up.
    void SetGameSpeedRadios(RadioButton* normal, RadioButton* high);
    void SetAutoSpeedRadios(RadioButton* normal, RadioButton* fast);
    void SetVolumeRow(Volume which, const VolumeRow& row);
    void SetWindowModeRadios(RadioButton* window, RadioButton* fullscreen);
    void SetWindowSizeRadios(RadioButton* size1280, RadioButton* size1366, RadioButton* size1600, RadioButton* size1920);
    // The way to the key configuration page; optional like every control.
    void SetKeyConfigButton(CustomButtonView* button);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    // The first radio was selected while the panel was still hidden: once shown it is selected
    // again, so its focus look appears.
    platform::Task<> ShowAsync(platform::CancellationToken ct) override;

    platform::Observable<GameSpeed> OnGameSpeedChanged() const { return _onGameSpeedChanged.AsObservable(); }
    platform::Observable<AutoSpeed> OnAutoSpeedChanged() const { return _onAutoSpeedChanged.AsObservable(); }
    platform::Observable<WindowMode> OnWindowModeChanged() const { return _onWindowModeChanged.AsObservable(); }
    platform::Observable<WindowSize> OnWindowSizeChanged() const { return _onWindowSizeChanged.AsObservable(); }
    platform::Observable<platform::Unit> OnKeyConfigClicked() const;
    // The slider's value now and at every change; empty without the slider.
    platform::Observable<float> OnMasterVolumeChanged() const { return VolumeStream(Volume::Master); }
    platform::Observable<float> OnBgmVolumeChanged() const { return VolumeStream(Volume::Bgm); }
    platform::Observable<float> OnSeVolumeChanged() const { return VolumeStream(Volume::Se); }

    // Marks only; no event.
    void UpdateGameSpeedRadios(GameSpeed value);
    void UpdateAutoSpeedRadios(AutoSpeed value);
    void UpdateWindowModeRadios(WindowMode value);
    void UpdateWindowSizeRadios(WindowSize value);
    // Marks, then publishes the value.
    void SetGameSpeed(GameSpeed value);
    void SetAutoSpeed(AutoSpeed value);
    void SetWindowMode(WindowMode value);
    void SetWindowSize(WindowSize value);

    // Without notification, then the number text.
    void SetMasterVolume(int value) { SetVolume(Volume::Master, value, false); }
    void SetBgmVolume(int value) { SetVolume(Volume::Bgm, value, false); }
    void SetSeVolume(int value) { SetVolume(Volume::Se, value, false); }
    // With notification: the text and the handler follow through the value stream.
    void SetMasterVolumeWithNotify(int value) { SetVolume(Volume::Master, value, true); }
    void SetBgmVolumeWithNotify(int value) { SetVolume(Volume::Bgm, value, true); }
    void SetSeVolumeWithNotify(int value) { SetVolume(Volume::Se, value, true); }
    void UpdateMasterVolumeText(int value) { UpdateVolumeText(Volume::Master, value); }
    void UpdateBgmVolumeText(int value) { UpdateVolumeText(Volume::Bgm, value); }
    void UpdateSeVolumeText(int value) { UpdateVolumeText(Volume::Se, value); }

    // Inspection, for tests and hosts.
    RadioButton* SpeedNormalRadio() const { return _speedNormalRadio.Get(); }
    RadioButton* SpeedHighRadio() const { return _speedHighRadio.Get(); }
    RadioButton* AutoSpeedNormalRadio() const { return _autoSpeedNormalRadio.Get(); }
    RadioButton* AutoSpeedFastRadio() const { return _autoSpeedFastRadio.Get(); }
    RadioButton* WindowModeRadio() const { return _windowModeRadio.Get(); }
    RadioButton* FullscreenModeRadio() const { return _fullscreenModeRadio.Get(); }
    RadioButton* SizeRadio(WindowSize size) const;
    SliderView* VolumeSlider(Volume which) const;
    CustomButtonView* ZeroButton(Volume which) const;
    CustomButtonView* MaxButton(Volume which) const;
    platform::Text* VolumeText(Volume which) const;
    CustomButtonView* KeyConfigButton() const { return _keyConfigButton.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    void OnDestroy() override;

private:
    struct VolumeRefs {
        platform::WeakRef<SliderView> slider;
        platform::WeakRef<CustomButtonView> zeroButton;
        platform::WeakRef<CustomButtonView> maxButton;
        platform::WeakRef<platform::Text> text;
    };
    const VolumeRefs& Row(Volume which) const { return _volumes[static_cast<int>(which)]; }
    platform::Observable<float> VolumeStream(Volume which) const;
    void SetVolume(Volume which, int value, bool notify);
    void UpdateVolumeText(Volume which, int value);
    void BindRadio(RadioButton* radio, std::function<void()> onClick);
    void BindVolume(Volume which);
    void SetNavigation();

    platform::WeakRef<RadioButton> _speedNormalRadio, _speedHighRadio;
    platform::WeakRef<RadioButton> _autoSpeedNormalRadio, _autoSpeedFastRadio;
    VolumeRefs _volumes[3];
    platform::WeakRef<RadioButton> _windowModeRadio, _fullscreenModeRadio;
    platform::WeakRef<RadioButton> _size1280Radio, _size1366Radio, _size1600Radio, _size1920Radio;
    platform::WeakRef<CustomButtonView> _keyConfigButton;

    platform::Subject<GameSpeed> _onGameSpeedChanged;
    platform::Subject<AutoSpeed> _onAutoSpeedChanged;
    platform::Subject<WindowMode> _onWindowModeChanged;
    platform::Subject<WindowSize> _onWindowSizeChanged;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
