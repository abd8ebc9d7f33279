/*
 * Declares the gauge component with its stored numbers, displayed share, effect settings and tween
 * handles. SetParts comes first, SetGaugeImmediate gives the starting value, and UpdateGauge then
 * animates each later change. The parts are held weakly and checked at each use, so a gauge with
 * some of them missing still runs the rest.
 */
#pragma once

#include "Platform/Math/Vector2.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Ease.h"
#include "Platform/UI/Tween.h"

namespace game::platform {
class Image;
class Slider;
class Text;
}

namespace game {

// A value gauge: a fill from 0 to 1 and "current/max"; a change flashes the fill, punches it,
// pulses the text and floats "+n" or "-n" up. The fill can take the colour of a mental band.
class GaugeView : public platform::Component {
public:
    // Defaults for the member colours of the same names below, which are what the effects read.
    static constexpr platform::Color IncreaseTextColor{0.2f, 0.8f, 0.2f, 1.0f};
    static constexpr platform::Color DecreaseTextColor{0.9f, 0.2f, 0.2f, 1.0f};
    static constexpr platform::Color IncreaseFlashColor{0.5f, 1.0f, 0.5f, 1.0f};
    static constexpr platform::Color DecreaseFlashColor{1.0f, 0.5f, 0.5f, 1.0f};
    static constexpr platform::Color HighMentalColor{0.3f, 0.8f, 0.3f, 1.0f};
    static constexpr platform::Color MediumMentalColor{1.0f, 0.7f, 0.2f, 1.0f};
    static constexpr platform::Color LowMentalColor{0.9f, 0.2f, 0.2f, 1.0f};
    static constexpr const char* ChangeAmountTextName = "ChangeAmountText";

    // Template set-up; any part may be left unset.
    void SetParts(platform::Slider* slider, platform::Text* valueText, platform::Image* fillImage,
                  platform::Image* backgroundImage);

    void UpdateGauge(int current, int max);
    void SetGaugeImmediate(int current, int max);
    void UpdateMentalColor(int mentalValue, bool animate);
    void SetSliderValueDirect(float normalizedValue);
    void UpdateValueText(int current, int max);
    // The camera window's smooth progress writes the numbers itself before it writes the text.
    void SetValues(int current, int max) {
        // Writes the numbers alone: no text, slider or effect follows. The next UpdateGauge
        // measures its change from the value set here, so 60 set here and then an update to 70
        // floats "+10".
        _currentValue = current;
        _maxValue = max;
    }

    int CurrentValue() const { return _currentValue; }
    int MaxValue() const { return _maxValue; }
    // The share shown last, which can lie outside 0 to 1 when the current value does not fit the
    // maximum.
    float DisplayValue() const { return _currentDisplayValue; }
    // Becomes true in SetGaugeImmediate and stays so.
    bool IsInitialized() const { return _isInitialized; }
    platform::Text* ValueText() const { return _valueText.Get(); }
    // The floating change text, once the gauge has started.
    platform::Text* ChangeAmountText() const { return _changeAmountText.Get(); }

protected:
    void Start() override { EnsureStarted(); }
    void OnDestroy() override;

private:
    void EnsureStarted();
    void SetDisplayValue(float value);
    void PlayFlash(bool rise);
    void PlayPunch();
    void PlayChangeText(int delta, bool rise);
    void PulseValueText();
    void StopAllEffects();

    platform::WeakRef<platform::Slider> _slider;
    platform::WeakRef<platform::Text> _valueText;
    platform::WeakRef<platform::Image> _fillImage;
    platform::WeakRef<platform::Image> _backgroundImage;
    // Position and travel are in UI units, durations in seconds.
    float _changeTextOffsetX = 80.0f;
    float _changeTextMoveDistance = 30.0f;
    float _changeTextDuration = 1.0f;
    float _changeTextFontSize = 24.0f;
    platform::WeakRef<platform::Text> _changeAmountText;
    float _animationDuration = 0.5f;
    platform::Ease _easeType = platform::Ease::OutQuad;
    // The time of one round, out and back; two rounds of 0.15 take 0.3 s in all.
    float _flashDuration = 0.15f;
    int _flashCount = 2;
    // Added to the rest scale of 1, unlike _textScaleMultiplier, which is the peak scale itself.
    float _punchScale = 0.1f;
    float _punchDuration = 0.3f;
    float _colorTransitionDuration = 0.3f;
    float _textScaleMultiplier = 1.3f;
    float _textScaleDuration = 0.2f;
    float _currentDisplayValue = 0.0f;
    int _currentValue = 0;
    int _maxValue = 0;
    bool _isInitialized = false;
    // Guards the one-time set-up and is separate from _isInitialized: a gauge can have started
    // without having received its first value.
    bool _started = false;
    platform::Color _increaseTextColor = IncreaseTextColor;
    platform::Color _decreaseTextColor = DecreaseTextColor;
    platform::Color _increaseFlashColor = IncreaseFlashColor;
    platform::Color _decreaseFlashColor = DecreaseFlashColor;
    platform::Color _highMentalColor = HighMentalColor;
    platform::Color _mediumMentalColor = MediumMentalColor;
    platform::Color _lowMentalColor = LowMentalColor;
    // The fill's rest colour: white until set-up reads the real one, then replaced by each new
    // mental band.
    platform::Color _originalFillColor = platform::Color::White();
    // Where the change text rests, without the sideways shift of a single float.
    platform::Vector2 _changeTextOriginalPosition{};
    // One handle per effect, so restarting one leaves the others running.
    platform::Tween _sliderTween, _colorTween, _scaleTween, _textScaleTween, _changeTextSequence;
};

}  // namespace game
